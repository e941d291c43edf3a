/*
 * Loads the starting address when the window is first shown, then keeps caption and history in
 * step with the embedded browser. A load begins in Form_Load() or with an address wanted by the
 * history; both start the timer first. It polls the browser every 5 ms and shows the loading
 * caption until the browser is idle. A finished navigation sets the caption and tells the history
 * the address reached.
 */
#include "BrowserWindow.h"

#include "browser/AddressHistory.h"
#include "browser/BrowserComponent.h"

#include <QComboBox>
#include <QTimer>

BrowserWindow::BrowserWindow(QString loadingCaption, QWidget *parent)
    : QWidget(parent), picAddress(new QWidget(this)), cboAddress(new QComboBox(picAddress)),
      brwWebBrowser(new BrowserComponent(this)), timTimer(new QTimer(this)),
      m_history(new AddressHistory(*cboAddress)), m_loadingCaption(std::move(loadingCaption))
{
    setObjectName(QStringLiteral("frmBrowser"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Browser Window"));
    picAddress->setObjectName(QStringLiteral("picAddress"));
    cboAddress->setObjectName(QStringLiteral("cboAddress"));
    brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
    timTimer->setObjectName(QStringLiteral("timTimer"));

    timTimer->setInterval(5);
    connect(timTimer, &QTimer::timeout, this, &BrowserWindow::timTimer_Timer);
    connect(brwWebBrowser, &BrowserComponent::DownloadComplete, this,
            [this] { showCaption(loadedCaption()); });
    connect(brwWebBrowser, &BrowserComponent::NavigateComplete, this,
            &BrowserWindow::navigationFinished);
    connect(m_history, &AddressHistory::addressWanted, this, [this](const QString &address) {
        watchLoading();
        brwWebBrowser->Navigate(address);
    });
}

QStringList BrowserWindow::history() const
{
    return m_history->entries();
}

QString BrowserWindow::loadedCaption() const
{
    return brwWebBrowser->LocationName();
}

void BrowserWindow::showCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void BrowserWindow::watchLoading()
{
    timTimer->start();
}

void BrowserWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window hidden and shown again gets another show event; the flag keeps the starting page
    // from being loaded again.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
}

void BrowserWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize can arrive before the first show, so layOut() must not rely on prepareLoad() having
    // run.
    layOut();
}

void BrowserWindow::Form_Load()
{
    prepareLoad();
    layOut();
    // A blank window never calls start(), but pages loaded into it later still reach the history
    // through navigationFinished().
    if (StartingAddress.isEmpty())
        return;
    m_history->start(StartingAddress);
    watchLoading();
    brwWebBrowser->Navigate(StartingAddress);
}

void BrowserWindow::timTimer_Timer()
{
    if (brwWebBrowser->Busy()) {
        showCaption(m_loadingCaption);
        return;
    }
    // Stops itself once the browser is idle; the next watchLoading() starts it again.
    timTimer->stop();
    showCaption(loadedCaption());
}

void BrowserWindow::navigationFinished()
{
    showCaption(loadedCaption());
    m_history->arrived(brwWebBrowser->LocationURL());
}
