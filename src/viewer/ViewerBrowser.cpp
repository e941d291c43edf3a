/*
 * Adds a toolbar to the base browser window and turns its buttons into page commands. The
 * constructor builds the actions from one table and stores a key in each; a click carries that key
 * to tbToolBar_ButtonClick(), which drives brwWebBrowser directly or through SavePage() and
 * PrintPage(). layOut() stacks toolbar, address strip and page by hand, with measures given in
 * twips.
 */
#include "ViewerBrowser.h"

#include "core/Twips.h"
#include "browser/BrowserComponent.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace viewer {

namespace {
// Each key is the button's label, the action's data and the string that tbToolBar_ButtonClick()
// compares, so a key changed here must change there too.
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
    : BrowserWindow(LoadingCaption, parent), m_folder(folder), tbToolBar(new QToolBar(this))
{
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    for (const auto &b : Buttons) {
        QAction *action = tbToolBar->addAction(QApplication::style()->standardIcon(b.image),
                                               QString::fromLatin1(b.key));
        action->setToolTip(QString::fromLatin1(b.toolTip));
        action->setData(QString::fromLatin1(b.key));
    }
    connect(tbToolBar, &QToolBar::actionTriggered, this,
            [this](QAction *button) { tbToolBar_ButtonClick(button->data().toString()); });
    resize(900, 650);
}

void frmBrowser::prepareLoad()
{
    tbToolBar->update();
}

void frmBrowser::layOut()
{
    const double inner = pixelsToTwips(width());
    tbToolBar->setGeometry(0, 0, width(), twipsToPixels(750));
    // Each part is placed from the pixel position of the one above, so the order of these calls
    // matters. At 15 twips to the pixel, 750 and 345 give 50 and 23, and the page begins at 73.
    picAddress->setGeometry(0, tbToolBar->height(), width(), twipsToPixels(345));
    cboAddress->setGeometry(0, 0, qMax(0, twipsToPixels(inner - 100)), twipsToPixels(315));
    const double stripBottom = pixelsToTwips(picAddress->y() + picAddress->height());
    // The qMax() calls keep a very small window from giving a negative size.
    brwWebBrowser->setGeometry(0, picAddress->y() + picAddress->height(),
                               qMax(0, twipsToPixels(inner - 100)),
                               qMax(0, twipsToPixels(pixelsToTwips(height()) - stripBottom - 100)));
}

void frmBrowser::tbToolBar_ButtonClick(const QString &key)
{
    // Runs for every button ahead of its command; a key that matches no branch has no further
    // effect.
    watchLoading();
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
        // The timer is stopped first, so that it is no longer running when the page is halted and
        // the caption replaced.
        timTimer->stop();
        brwWebBrowser->Stop();
        showCaption(loadedCaption());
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
