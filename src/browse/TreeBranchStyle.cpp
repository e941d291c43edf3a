/*
 * Draws tree branches through a separate Windows style and hands other primitives to the base
 * class, which also takes the branches when that style could not be created.
 */
#include "TreeBranchStyle.h"

#include <QStyleFactory>

TreeBranchStyle::TreeBranchStyle() : m_lines(QStyleFactory::create(QStringLiteral("Windows"))) {}

TreeBranchStyle::~TreeBranchStyle() = default;

void TreeBranchStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                    QPainter *painter, const QWidget *widget) const
{
    if (element == PE_IndicatorBranch && m_lines) {
        m_lines->drawPrimitive(element, option, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
