#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class QPrinter;
class QWebEngineDownloadRequest;
class QWebEngineProfile;
class QWebEngineView;
class SilentPage;

// The embedded web browser: what the preview and the browser windows use of
// it. Calls never report failures; the caller skips what did not work.
class BrowserComponent : public QWidget
{
    Q_OBJECT
public:
    explicit BrowserComponent(QWidget *parent = nullptr);
    ~BrowserComponent() override;

    // Starts loading the address as given (no decoding first) and returns at once.
    void Navigate(const QString &address);
    void Stop();
    // False at either end of the history.
    bool GoBack();
    bool GoForward();
    bool CanGoBack() const;
    bool CanGoForward() const;
    void Refresh();
    // Ask the user first, with the platform's dialogs; saving starts in `folder`.
    void PrintPrompt();
    void SaveAsPrompt(const QString &folder);

    bool Busy() const { return m_busy; }
    QString LocationName() const;
    // The address in fully encoded form, as sent: "%20" stays "%20".
    QString LocationURL() const;
    void setSilent(bool silent);
    bool isSilent() const;
    // The page takes the focus from a click only; Tab passes it by.
    void keepOutOfTabChain();

    QWebEngineView *view() const { return m_view; }

    // Where a page's request for a new window (a link to a new window,
    // window.open) opens: the component of a new window, or none.
    using NewWindowHandler = std::function<BrowserComponent *()>;
    void setNewWindowHandler(NewWindowHandler handler) { m_newWindow = std::move(handler); }

    // Shown when the page's renderer has stopped twice in a row.
    static inline const QString RendererFailedPage = QStringLiteral(
        "<html><head><title>Page not shown</title></head><body>"
        "<h3>This page could not be shown.</h3>"
        "<p>The browser stopped while showing it, and again when it was loaded anew. "
        "Run the search again to try once more.</p></body></html>");

    // Shown instead of the engine's own error page when an address does not
    // answer: names the address and where another search engine is chosen.
    static QString unreachablePage(const QString &address);
    static inline const QString UnreachableTitle = QStringLiteral("No answer from the search engine");

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void DownloadComplete();
    void NavigateComplete();
    // The address, the history or the busy state changed.
    void StateChanged();

private:
    static void saveDownloadsOf(QWebEngineProfile *profile);
    static void saveDownload(QWebEngineDownloadRequest *download);
    void rendererStopped(int status);
    void loadFailed(const QUrl &address, int domain);
    int backSteps() const;

    QWebEngineView *m_view;
    SilentPage *m_page;
    bool m_busy = false;
    bool m_navigated = false;
    // A stopped renderer is reloaded once; stopping again shows the error page.
    bool m_reloadedAfterStop = false;
    NewWindowHandler m_newWindow;
    // The address the unreachable page stands for; reloading tries it again.
    QUrl m_unanswered;
    bool m_outOfTabChain = false;
    std::unique_ptr<QPrinter> m_printer;
};
