#pragma once

#include <QWebEnginePage>

#include <functional>

// A page that, while silent, raises no dialogs of its own.
class SilentPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit SilentPage(QObject *parent = nullptr);

    // Gives the page for a window that this page asks for (a link to a new
    // window, window.open), or none when no window can open.
    using NewWindow = std::function<QWebEnginePage *()>;
    void setNewWindow(NewWindow newWindow) { m_newWindow = std::move(newWindow); }

    void setSilent(bool silent) { m_silent = silent; }
    bool isSilent() const { return m_silent; }

protected:
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl &origin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &origin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &origin, const QString &msg, const QString &defaultValue,
                          QString *result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceID) override;

private:
    bool m_silent = false;
    NewWindow m_newWindow;
};
