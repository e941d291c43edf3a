#include "frmBrowser.h"

#include "core/Twips.h"
#include "browser/BrowserComponent.h"
#include "browser/BrowserLayout.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>

frmBrowser::frmBrowser(QWidget *parent) : BrowserWindow(LoadingCaption, parent)
{
    setFocusProxy(brwWebBrowser);
    // The history is kept, but the user does not see or reach it here.
    cboAddress->hide();
    cboAddress->setEnabled(false);
    picAddress->setGeometry(0, 0, 0, twipsToPixels(345));
    cboAddress->setGeometry(0, 0, 0, twipsToPixels(315));
}

QString frmBrowser::loadedCaption() const
{
    return CaptionFromPage ? BrowserWindow::loadedCaption() : SearchTitle;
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
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        if (const QMdiArea *area = sub->mdiArea())
            return area->viewport()->size() * 2 / 3;
    }
    return QWidget::sizeHint().expandedTo(QSize(640, 480));
}

void frmBrowser::prepareLoad()
{
    brwWebBrowser->setSilent(true);
}

void frmBrowser::layOut()
{
    const BrowserWindowLayout twips =
        browserWindowLayout(pixelsToTwips(width()), pixelsToTwips(height()),
                            pixelsToTwips(picAddress->y()), pixelsToTwips(picAddress->height()),
                            pixelsToTwips(cboAddress->height()));
    picAddress->resize(width(), picAddress->height());
    cboAddress->resize(twipsToPixels(twips.historyWidth), cboAddress->height());
    brwWebBrowser->setGeometry(0, twipsToPixels(twips.componentTop),
                               qMax(0, twipsToPixels(twips.componentWidth)),
                               qMax(0, twipsToPixels(twips.componentHeight)));
}
