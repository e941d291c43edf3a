#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class DialogOptions;
}

// What the main window shows: the notes pane, and the font of its four controls.
struct DisplayOptions
{
    bool preview = true;
    bool bold = false;
    int pointSize = 12;
};

// The settings dialog: preview option, font type and font size. It opens on
// what the main window shows now; "OK" hands the chosen options to `apply`,
// which puts them on the main window, and stores them.
class Session;

class DialogOptions : public QDialog
{
    Q_OBJECT
public:
    using Apply = std::function<void(const DisplayOptions &)>;

    DialogOptions(Session &session, const DisplayOptions &shown, Apply apply,
                  QWidget *parent = nullptr);
    ~DialogOptions() override;


    static constexpr int LargerSize = 12;
    static constexpr int SmallerSize = 10;

private:
    void OKButton_Click();

    Session &m_session;
    Apply m_apply;
    std::unique_ptr<Ui::DialogOptions> ui;
};
