#pragma once

#include <QWidget>

class QWebEngineView;
class SilentPage;

// The embedded web browser: what the preview and the browser windows use of
// it. Calls never report failures; the caller skips what did not work.
class BrowserComponent : public QWidget
{
    Q_OBJECT
public:
    explicit BrowserComponent(QWidget *parent = nullptr);

    // Starts loading the address as given (no decoding first) and returns at once.
    void Navigate(const QString &address);
    void Stop();
    // False at either end of the history.
    bool GoBack();
    bool GoForward();
    void Refresh();
    // Ask the user first, with the platform's dialogs. Saving keeps the
    // program's working folder as it was.
    void PrintPrompt();
    void SaveAsPrompt();

    bool Busy() const { return m_busy; }
    QString LocationName() const;
    // The address in fully encoded form, as sent: "%20" stays "%20".
    QString LocationURL() const;
    void setSilent(bool silent);
    bool isSilent() const;

    QWebEngineView *view() const { return m_view; }

signals:
    void DownloadComplete();
    void NavigateComplete();

private:
    QWebEngineView *m_view;
    SilentPage *m_page;
    bool m_busy = false;
};
