#pragma once

#include <QProxyStyle>

#include <memory>

// The look of the category tree's branches: connecting lines between the
// nodes and boxed plus and minus expanders, as the classic tree control draws
// them. Everything else is drawn by the application's own style.
class TreeBranchStyle : public QProxyStyle
{
public:
    TreeBranchStyle();
    ~TreeBranchStyle() override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

private:
    std::unique_ptr<QStyle> m_lines;
};
