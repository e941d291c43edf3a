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
// engine. It opens on what the main window shows now; "OK" hands the chosen
// options to `apply`, which puts them on the main window, and stores them. An
// engine that is not the Lumbrook service nor an http or https template with
// "{searchTerms}" is refused, and the dialog stays open.
class Session;

class DialogOptions : public QDialog
{
    Q_OBJECT
public:
    using Apply = std::function<void(const DisplayOptions &)>;

    DialogOptions(Session &session, const DisplayOptions &shown, Apply apply,
                  QWidget *parent = nullptr);
    ~DialogOptions() override;


    // The first entry of the engine choice.
    static inline const QString LumbrookService = QStringLiteral("Lumbrook service");

    static constexpr int LargerSize = 12;
    static constexpr int SmallerSize = 10;

private:
    void OKButton_Click();

    Session &m_session;
    Apply m_apply;
    std::unique_ptr<Ui::DialogOptions> ui;
};
