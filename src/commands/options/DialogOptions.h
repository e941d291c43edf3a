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

// The settings dialog: preview option, font type, font size and the search
// engines. It opens on what the main window shows now; "OK" hands the chosen
// options to `apply`, which puts them on the main window, and stores them. An
// engine without a name, with a name taken, or whose address is not an http or
// https template with "{searchTerms}" is refused, and the dialog stays open.
class EngineTable;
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
    EngineTable *m_engines = nullptr;
    std::unique_ptr<Ui::DialogOptions> ui;
};
