/*
 * Declares a web engine page that takes over the script dialog and console hooks and carries a
 * flag for silence.
 */
#pragma once

#include <QWebEnginePage>

// A page that, while silent, raises no dialogs of its own.
class SilentPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit SilentPage(QObject *parent = nullptr);

    void setSilent(bool silent) { m_silent = silent; }
    bool isSilent() const { return m_silent; }

protected:
    void javaScriptAlert(const QUrl &origin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &origin, const QString &msg) override;
    // Qt reads the return value as whether the prompt was accepted, and takes the entered text
    // from result.
    bool javaScriptPrompt(const QUrl &origin, const QString &msg, const QString &defaultValue,
                          QString *result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceID) override;

private:
    // A new page is not silent until setSilent(true) is called.
    bool m_silent = false;
};
