#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class DialogOptions;
}
class frmMain;

// The settings dialog: preview option, font type and font size.
class DialogOptions : public QDialog
{
    Q_OBJECT
public:
    explicit DialogOptions(frmMain &main);
    ~DialogOptions() override;

    std::unique_ptr<Ui::DialogOptions> ui;

private:
    void OKButton_Click();

    frmMain &m_main;
};
