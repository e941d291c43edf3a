/*
 * Runs one browser window. Its first show event lays it out and navigates to StartingAddress;
 * later addresses come from the history's signal. A timer polls the web component after each
 * navigation started here and shows the loading caption while it is busy, and the component's own
 * signals set the caption too. A finished navigation also reports its address back to the history.
 */
#include "frmBrowser.h"

#include "core/Twips.h"
#include "search/AddressHistory.h"
#include "search/BrowserComponent.h"
#include "search/BrowserLayout.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

frmBrowser::frmBrowser(QWidget *parent)
    : QWidget(parent), picAddress(new QWidget(this)), cboAddress(new QComboBox(picAddress)),
      brwWebBrowser(new BrowserComponent(this)), timTimer(new QTimer(this)),
      m_history(new AddressHistory(*cboAddress))
{
    setObjectName(QStringLiteral("frmBrowser"));
    // Closing the window deletes it, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(DesignCaption);
    picAddress->setObjectName(QStringLiteral("picAddress"));
    cboAddress->setObjectName(QStringLiteral("cboAddress"));
    brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
    timTimer->setObjectName(QStringLiteral("timTimer"));
    setFocusProxy(brwWebBrowser);

    // The history is kept, but the user does not see or reach it here.
    cboAddress->hide();
    cboAddress->setEnabled(false);
    // The zero widths last only until layOut runs; the heights stay as set here and feed into the
    // layout.
    picAddress->setGeometry(0, 0, 0, twipsToPixels(345));
    cboAddress->setGeometry(0, 0, 0, twipsToPixels(315));

    // A tick every 5 ms asks whether the component is still busy. The timer is started with each
    // Navigate here and stops itself in timTimer_Timer.
    timTimer->setInterval(5);
    connect(timTimer, &QTimer::timeout, this, &frmBrowser::timTimer_Timer);
    connect(brwWebBrowser, &BrowserComponent::DownloadComplete, this,
            [this] { setCaption(loadedCaption()); });
    connect(brwWebBrowser, &BrowserComponent::NavigateComplete, this,
            &frmBrowser::navigationFinished);
    connect(m_history, &AddressHistory::addressWanted, this, [this](const QString &address) {
        timTimer->start();
        brwWebBrowser->Navigate(address);
    });
}

QStringList frmBrowser::history() const
{
    return m_history->entries();
}

QString frmBrowser::loadedCaption() const
{
    return CaptionFromPage ? brwWebBrowser->LocationName() : SearchTitle;
}

void frmBrowser::setCaption(const QString &caption)
{
    setWindowTitle(caption);
    // The frame's window takes a child's caption only when it is not empty.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->setWindowTitle(caption);
}

QSize frmBrowser::sizeHint() const
{
    // In a frame with a viewport of 1200 by 900 this gives 800 by 600. Outside a frame the size is
    // at least 640 by 480.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        if (const QMdiArea *area = sub->mdiArea())
            return area->viewport()->size() * 2 / 3;
    }
    return QWidget::sizeHint().expandedTo(QSize(640, 480));
}

void frmBrowser::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again; the flag keeps a later one from
    // loading the start page anew.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
}

void frmBrowser::Form_Load()
{
    layOut();
    // Set ahead of Navigate so that it covers the first page as well.
    brwWebBrowser->setSilent(true);
    // A window from OpenRequestedWindow has no address: whoever asked for it works through
    // browser(), and neither the history nor the timer is started here.
    if (StartingAddress.isEmpty())
        return;
    m_history->start(StartingAddress);
    timTimer->start();
    brwWebBrowser->Navigate(StartingAddress);
}

void frmBrowser::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void frmBrowser::layOut()
{
    // The layout is worked out in twips, so pixel sizes are converted on the way in and back on
    // the way out.
    const BrowserWindowLayout twips =
        browserWindowLayout(pixelsToTwips(width()), pixelsToTwips(height()),
                            pixelsToTwips(picAddress->y()), pixelsToTwips(picAddress->height()),
                            pixelsToTwips(cboAddress->height()));
    picAddress->resize(width(), picAddress->height());
    cboAddress->resize(twipsToPixels(twips.historyWidth), cboAddress->height());
    // A negative width or height from the layout becomes 0.
    brwWebBrowser->setGeometry(0, twipsToPixels(twips.componentTop),
                               qMax(0, twipsToPixels(twips.componentWidth)),
                               qMax(0, twipsToPixels(twips.componentHeight)));
}

void frmBrowser::timTimer_Timer()
{
    // Returning here leaves the timer running, so the next tick asks again.
    if (brwWebBrowser->Busy()) {
        setCaption(LoadingCaption);
        return;
    }
    timTimer->stop();
    setCaption(loadedCaption());
}

void frmBrowser::navigationFinished()
{
    setCaption(loadedCaption());
    // The history gets the address the component reports, not the one that was asked for.
    m_history->arrived(brwWebBrowser->LocationURL());
}

