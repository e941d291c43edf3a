#include "BrowserComponent.h"

#include "core/MessageTitles.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "browser/SilentPage.h"

#include <QApplication>
#include <QChildEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineView>

BrowserComponent::BrowserComponent(QWidget *parent)
    : QWidget(parent), m_view(new QWebEngineView(this)), m_page(new SilentPage(m_view))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setPage(m_page);
    setFocusProxy(m_view);
    // The page starts blank at once, so that the window the component sits in
    // is made for a browser view from its first showing: one added later makes
    // the toolkit make the window anew, which drops its maximised state. Until
    // the first Navigate the component reports nothing of that blank page.
    m_page->load(QUrl(QStringLiteral("about:blank")));
    connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
        if (m_navigated)
            m_busy = true;
        emit StateChanged();
    });
    connect(m_page, &QWebEnginePage::urlChanged, this, &BrowserComponent::StateChanged);
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (!m_navigated)
            return;
        m_busy = false;
        if (ok) {
            m_reloadedAfterStop = false;
            emit NavigateComplete();
        }
        emit DownloadComplete();
        emit StateChanged();
    });
    m_page->setNewWindow([this]() -> QWebEnginePage * {
        BrowserComponent *opened = m_newWindow ? m_newWindow() : nullptr;
        if (!opened)
            return nullptr;
        // The page the engine puts there is loading already.
        opened->m_navigated = true;
        opened->m_busy = true;
        return opened->m_page;
    });
    connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            loadFailed(info.url(), int(info.errorDomain()));
    });
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                rendererStopped(int(status));
            });
    saveDownloadsOf(m_page->profile());
}

void BrowserComponent::saveDownloadsOf(QWebEngineProfile *profile)
{
    // One handler for every page of the profile. It does not ask which page a
    // download came from: the engine answers that with a crash when the page
    // was closed while the download was on its way.
    static const char *const Watched = "lumbrookSavesDownloads";
    if (profile->property(Watched).toBool())
        return;
    profile->setProperty(Watched, true);
    connect(profile, &QWebEngineProfile::downloadRequested, profile,
            [](QWebEngineDownloadRequest *download) {
                // A page saved through SaveAsPrompt has its place already.
                if (!download->isSavePageDownload())
                    saveDownload(download);
            });
}

void BrowserComponent::rendererStopped(int status)
{
    if (status == QWebEnginePage::NormalTerminationStatus)
        return;
    if (!m_reloadedAfterStop) {
        m_reloadedAfterStop = true;
        // Not from inside the engine's own notice.
        QTimer::singleShot(0, this, [this] {
            m_busy = true;
            m_page->triggerAction(QWebEnginePage::Reload);
        });
        return;
    }
    QTimer::singleShot(0, this, [this] { m_page->setHtml(RendererFailedPage); });
}

void BrowserComponent::loadFailed(const QUrl &address, int domain)
{
    // Only an address that did not answer; a stopped load or a page the
    // server refused shows as the engine shows it.
    if (domain != QWebEngineLoadingInfo::ConnectionErrorDomain
        && domain != QWebEngineLoadingInfo::DnsErrorDomain)
        return;
    // Not from inside the engine's own notice. The page keeps the address, so
    // that reloading it tries again.
    QTimer::singleShot(0, this, [this, address] {
        if (m_page->requestedUrl() == address || m_page->url() == address) {
            m_unanswered = address;
            m_page->setHtml(unreachablePage(address.toString()), address);
        }
    });
}

QString BrowserComponent::unreachablePage(const QString &address)
{
    return QStringLiteral("<html><head><title>%1</title></head><body>"
                          "<h3>%1</h3>"
                          "<p>Nothing answered at this address:</p><p><code>%2</code></p>"
                          "<p>The computer may be offline, or the search service may not be "
                          "running. To run your searches on another search engine, choose "
                          "<b>Tools &rarr; Settings</b> in Lumbrook Search and pick one under "
                          "<b>Search engines</b>.</p></body></html>")
        .arg(UnreachableTitle.toHtmlEscaped(), address.toHtmlEscaped());
}

void BrowserComponent::saveDownload(QWebEngineDownloadRequest *download)
{
    const std::optional<QString> chosen = FileDialogs::askSaveReplacing(
        QApplication::activeWindow(), QStringLiteral("Save Download"), download->downloadDirectory(),
        download->downloadFileName());
    if (!chosen || chosen->isEmpty()) {
        download->cancel();
        return;
    }
    const QFileInfo target(*chosen);
    download->setDownloadDirectory(target.absolutePath());
    download->setDownloadFileName(target.fileName());
    // Nothing here cancels an accepted download: the engine cancels one that
    // it cannot write, so that counts as failed too.
    connect(download, &QWebEngineDownloadRequest::stateChanged, download, [download, target] {
        const auto state = download->state();
        if (state != QWebEngineDownloadRequest::DownloadInterrupted
            && state != QWebEngineDownloadRequest::DownloadCancelled)
            return;
        const QString reason = state == QWebEngineDownloadRequest::DownloadInterrupted
                                   ? download->interruptReasonString()
                                   : QStringLiteral("the file could not be written there.");
        MessageBox::show(QStringLiteral("Problem saving the download to %1: %2")
                             .arg(QDir::toNativeSeparators(target.absoluteFilePath()), reason),
                         MessageTitles::Serious, MessageBox::Critical);
    });
    download->accept();
}

BrowserComponent::~BrowserComponent()
{
    disconnect(m_view, nullptr, this, nullptr);
    if (!m_printer) {
        delete m_view;
        return;
    }
    // A print job still runs: the engine stops the program when its view goes
    // in the middle of one, so the view and its printer stay, out of sight,
    // until it has finished.
    m_view->hide();
    m_view->setParent(nullptr);
    QPrinter *printer = m_printer.release();
    QWebEngineView *view = m_view;
    connect(view, &QWebEngineView::printFinished, view, [view, printer] {
        view->deleteLater();
        delete printer;
    });
}

void BrowserComponent::Navigate(const QString &address)
{
    // Loading starts now, not when the engine gets round to it.
    m_navigated = true;
    m_busy = true;
    m_page->load(QUrl::fromEncoded(address.toUtf8(), QUrl::TolerantMode));
}

void BrowserComponent::Stop()
{
    m_page->triggerAction(QWebEnginePage::Stop);
}

int BrowserComponent::backSteps() const
{
    // The unreachable page stands in for the failed address's own entry just
    // before it: back skips both.
    const QWebEngineHistory *history = m_page->history();
    const bool standIn = !m_unanswered.isEmpty() && m_page->url() == m_unanswered
                         && history->canGoBack() && history->backItem().url() == m_unanswered;
    return standIn ? 2 : 1;
}

bool BrowserComponent::GoBack()
{
    QWebEngineHistory *history = m_page->history();
    const int to = history->currentItemIndex() - backSteps();
    if (!history->canGoBack() || to < 0)
        return false;
    history->goToItem(history->itemAt(to));
    return true;
}

bool BrowserComponent::GoForward()
{
    if (!m_page->history()->canGoForward())
        return false;
    m_page->history()->forward();
    return true;
}

bool BrowserComponent::CanGoBack() const
{
    return m_page->history()->canGoBack()
           && m_page->history()->currentItemIndex() - backSteps() >= 0;
}

bool BrowserComponent::CanGoForward() const
{
    return m_page->history()->canGoForward();
}

void BrowserComponent::Refresh()
{
    if (!m_unanswered.isEmpty() && m_page->url() == m_unanswered) {
        m_busy = true;
        m_page->load(m_unanswered);
        return;
    }
    m_page->triggerAction(QWebEnginePage::Reload);
}

void BrowserComponent::PrintPrompt()
{
    // One print job at a time; the printer lives until it has finished, or
    // until the component goes.
    if (m_printer)
        return;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), this);
    if (Modal::exec(dialog) != QDialog::Accepted)
        return;
    m_printer = std::move(printer);
    connect(m_view, &QWebEngineView::printFinished, this, [this] { m_printer.reset(); },
            Qt::SingleShotConnection);
    m_view->print(m_printer.get());
}

void BrowserComponent::SaveAsPrompt(const QString &folder)
{
    QFileDialog dialog(this, QString(), folder, QStringLiteral("Web page (*.htm *.html)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("htm"));
    dialog.selectFile(LocationName());
    const bool chosen = Modal::exec(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (chosen)
        m_page->save(dialog.selectedFiles().first());
}

QString BrowserComponent::LocationName() const
{
    return m_page->title();
}

QString BrowserComponent::LocationURL() const
{
    return QString::fromUtf8(m_page->url().toEncoded(QUrl::FullyEncoded));
}

void BrowserComponent::setSilent(bool silent)
{
    m_page->setSilent(silent);
}

bool BrowserComponent::isSilent() const
{
    return m_page->isSilent();
}

namespace {
void clickFocusOnly(QWidget *widget)
{
    if (widget->focusPolicy() & Qt::TabFocus)
        widget->setFocusPolicy(Qt::ClickFocus);
}
} // namespace

void BrowserComponent::keepOutOfTabChain()
{
    m_outOfTabChain = true;
    setFocusPolicy(Qt::ClickFocus);
    clickFocusOnly(m_view);
    for (QWidget *child : m_view->findChildren<QWidget *>())
        clickFocusOnly(child);
    // The engine makes its widgets anew, after a renderer stopped for one.
    m_view->installEventFilter(this);
}

bool BrowserComponent::eventFilter(QObject *watched, QEvent *event)
{
    if (m_outOfTabChain && watched == m_view && event->type() == QEvent::ChildPolished) {
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            clickFocusOnly(child);
    }
    return QWidget::eventFilter(watched, event);
}
