#include "BrowserComponent.h"

#include "platform/Modal.h"
#include "search/SilentPage.h"

#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineView>

BrowserComponent::BrowserComponent(QWidget *parent)
    : QWidget(parent), m_view(new QWebEngineView(this)), m_page(new SilentPage(m_view))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setPage(m_page);
    connect(m_page, &QWebEnginePage::loadStarted, this, [this] { m_busy = true; });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_busy = false;
        if (ok)
            emit NavigateComplete();
        emit DownloadComplete();
    });
}

void BrowserComponent::Navigate(const QString &address)
{
    // Loading starts now, not when the engine gets round to it.
    m_busy = true;
    m_page->load(QUrl::fromEncoded(address.toUtf8(), QUrl::TolerantMode));
}

void BrowserComponent::Stop()
{
    m_page->triggerAction(QWebEnginePage::Stop);
}

bool BrowserComponent::GoBack()
{
    if (!m_page->history()->canGoBack())
        return false;
    m_page->history()->back();
    return true;
}

bool BrowserComponent::GoForward()
{
    if (!m_page->history()->canGoForward())
        return false;
    m_page->history()->forward();
    return true;
}

void BrowserComponent::Refresh()
{
    m_page->triggerAction(QWebEnginePage::Reload);
}

void BrowserComponent::PrintPrompt()
{
    auto *printer = new QPrinter(QPrinter::HighResolution);
    QPrintDialog dialog(printer, this);
    if (Modal::exec(dialog) != QDialog::Accepted) {
        delete printer;
        return;
    }
    // The printer must outlive the print job.
    connect(m_view, &QWebEngineView::printFinished, this, [printer] { delete printer; },
            Qt::SingleShotConnection);
    m_view->print(printer);
}

void BrowserComponent::SaveAsPrompt()
{
    const QString folder = QDir::currentPath();
    QFileDialog dialog(this, QString(), folder, QStringLiteral("Web page (*.htm *.html)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("htm"));
    dialog.selectFile(LocationName());
    const bool chosen = Modal::exec(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // The data files are named relative to the program folder.
    QDir::setCurrent(folder);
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
