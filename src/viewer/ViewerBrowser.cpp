#include "ViewerBrowser.h"

#include "core/MessageTitles.h"
#include "core/Twips.h"
#include "platform/MessageBox.h"
#include "search/AddressHistory.h"
#include "search/BrowserComponent.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace viewer {

namespace {
const struct
{
    const char *key;
    const char *toolTip;
    QStyle::StandardPixmap image;
} Buttons[] = {{"Back", "Go back to previous page", QStyle::SP_ArrowBack},
               {"Forward", "Go forward to next page", QStyle::SP_ArrowForward},
               {"Stop", "Stop loading this page", QStyle::SP_BrowserStop},
               {"Refresh", "Refresh this page", QStyle::SP_BrowserReload},
               {"Save", "Save this page to disk", QStyle::SP_DialogSaveButton},
               {"Print", "Print this page", QStyle::SP_FileDialogDetailedView}};
} // namespace

frmBrowser::frmBrowser(const QString &folder, QWidget *parent)
    : QWidget(parent), m_folder(folder), tbToolBar(new QToolBar(this)), picAddress(new QWidget(this)),
      cboAddress(new QComboBox(picAddress)), brwWebBrowser(new BrowserComponent(this)),
      timTimer(new QTimer(this)), m_history(new AddressHistory(*cboAddress))
{
    setObjectName(QStringLiteral("frmBrowser"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Browser Window"));
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    picAddress->setObjectName(QStringLiteral("picAddress"));
    cboAddress->setObjectName(QStringLiteral("cboAddress"));
    brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
    timTimer->setObjectName(QStringLiteral("timTimer"));

    for (const auto &b : Buttons) {
        QAction *action = tbToolBar->addAction(QApplication::style()->standardIcon(b.image),
                                               QString::fromLatin1(b.key));
        action->setToolTip(QString::fromLatin1(b.toolTip));
        action->setData(QString::fromLatin1(b.key));
    }
    connect(tbToolBar, &QToolBar::actionTriggered, this,
            [this](QAction *button) { tbToolBar_ButtonClick(button->data().toString()); });

    timTimer->setInterval(5);
    connect(timTimer, &QTimer::timeout, this, &frmBrowser::timTimer_Timer);
    connect(brwWebBrowser, &BrowserComponent::DownloadComplete, this,
            [this] { setWindowTitle(brwWebBrowser->LocationName()); });
    connect(brwWebBrowser, &BrowserComponent::NavigateComplete, this,
            &frmBrowser::navigationFinished);
    connect(m_history, &AddressHistory::addressWanted, this, [this](const QString &address) {
        timTimer->start();
        brwWebBrowser->Navigate(address);
    });
    resize(900, 650);
}

QStringList frmBrowser::history() const
{
    return m_history->entries();
}

void frmBrowser::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
}

void frmBrowser::Form_Load()
{
    tbToolBar->update();
    layOut();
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
    const double inner = pixelsToTwips(width());
    tbToolBar->setGeometry(0, 0, width(), twipsToPixels(750));
    picAddress->setGeometry(0, tbToolBar->height(), width(), twipsToPixels(345));
    cboAddress->setGeometry(0, 0, qMax(0, twipsToPixels(inner - 100)), twipsToPixels(315));
    const double stripBottom = pixelsToTwips(picAddress->y() + picAddress->height());
    brwWebBrowser->setGeometry(0, picAddress->y() + picAddress->height(),
                               qMax(0, twipsToPixels(inner - 100)),
                               qMax(0, twipsToPixels(pixelsToTwips(height()) - stripBottom - 100)));
}

void frmBrowser::timTimer_Timer()
{
    if (brwWebBrowser->Busy()) {
        setWindowTitle(LoadingCaption);
        return;
    }
    timTimer->stop();
    setWindowTitle(brwWebBrowser->LocationName());
}

void frmBrowser::navigationFinished()
{
    setWindowTitle(brwWebBrowser->LocationName());
    m_history->arrived(brwWebBrowser->LocationURL());
}

void frmBrowser::tbToolBar_ButtonClick(const QString &key)
{
    timTimer->start();
    if (key == QLatin1String("Back"))
        brwWebBrowser->GoBack();
    else if (key == QLatin1String("Forward"))
        brwWebBrowser->GoForward();
    else if (key == QLatin1String("Refresh"))
        brwWebBrowser->Refresh();
    else if (key == QLatin1String("Print"))
        PrintPage();
    else if (key == QLatin1String("Save"))
        SavePage();
    else if (key == QLatin1String("Stop")) {
        timTimer->stop();
        brwWebBrowser->Stop();
        setWindowTitle(brwWebBrowser->LocationName());
    }
}

void frmBrowser::SavePage()
{
    brwWebBrowser->SaveAsPrompt(m_folder);
}

void frmBrowser::PrintPage()
{
    brwWebBrowser->PrintPrompt();
}

} // namespace viewer
