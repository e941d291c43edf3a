/*
 * Shows a web page inside the browser frame, under a bar with history buttons, reload or stop, a
 * read-only address and a way out to the user's own browser. The constructor builds the bar once.
 * Its actions only pass commands to the browser component; the component's StateChanged signal
 * then runs showState, which works out the look of the whole bar afresh. The overrides give
 * BrowserWindow this window's captions and layout.
 */
#include "frmBrowser.h"

#include "core/Twips.h"
#include "browser/BrowserComponent.h"
#include "browser/BrowserLayout.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QWebEngineView>

frmBrowser::frmBrowser(QWidget *parent)
    : BrowserWindow(LoadingCaption, parent), m_navigation(new QToolBar(this)),
      m_address(new QLineEdit)
{
    buildNavigation();
    // Focus given to the window goes on to the page, so keys reach it at once.
    setFocusProxy(brwWebBrowser);
    // The history is kept, but the user does not see or reach it here.
    cboAddress->hide();
    cboAddress->setEnabled(false);
    // Only the heights count here: layOut sets both widths later and passes these heights to
    // browserWindowLayout.
    picAddress->setGeometry(0, 0, 0, twipsToPixels(345));
    cboAddress->setGeometry(0, 0, 0, twipsToPixels(315));
}

namespace {
// The desktop's icon of that name, else the style's own.
QIcon themedIcon(const char *theme, QStyle::StandardPixmap fallback)
{
    return QIcon::fromTheme(QLatin1String(theme), QApplication::style()->standardIcon(fallback));
}

QAction *navigationAction(QToolBar *bar, const char *name, const char *theme,
                          QStyle::StandardPixmap fallback, const QString &text)
{
    QAction *action = bar->addAction(themedIcon(theme, fallback), text);
    action->setObjectName(QLatin1String(name));
    // The keys act while the focus is in the widget that holds the action or in one of its
    // children, so another browser window in the frame does not answer them.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return action;
}
} // namespace

void frmBrowser::buildNavigation()
{
    m_navigation->setObjectName(QStringLiteral("navigation"));
    m_navigation->setMovable(false);
    m_navigation->setIconSize(QSize(16, 16));
    m_navigation->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_back = navigationAction(m_navigation, "navBack", "go-previous", QStyle::SP_ArrowBack,
                              QStringLiteral("Back"));
    m_back->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    m_back->setToolTip(QStringLiteral("Back (Alt+Left)"));
    m_forward = navigationAction(m_navigation, "navForward", "go-next", QStyle::SP_ArrowForward,
                                 QStringLiteral("Forward"));
    m_forward->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    m_forward->setToolTip(QStringLiteral("Forward (Alt+Right)"));
    m_reload = navigationAction(m_navigation, "navReload", "view-refresh",
                                QStyle::SP_BrowserReload, QStringLiteral("Reload"));
    m_reload->setShortcut(QKeySequence(Qt::Key_F5));
    connect(m_back, &QAction::triggered, this, [this] {
        // watchLoading comes before the command here and in the two actions below, so that the
        // load is watched from its start.
        watchLoading();
        brwWebBrowser->GoBack();
    });
    connect(m_forward, &QAction::triggered, this, [this] {
        watchLoading();
        brwWebBrowser->GoForward();
    });
    connect(m_reload, &QAction::triggered, this, [this] {
        // One button serves for both: Busy() is also what showState picks the "Stop" or "Reload"
        // text by. F5 therefore stops a page that is still loading.
        if (brwWebBrowser->Busy()) {
            brwWebBrowser->Stop();
            return;
        }
        watchLoading();
        brwWebBrowser->Refresh();
    });

    // The address is there to read and copy; the window shows what it was opened for.
    m_address->setObjectName(QStringLiteral("navAddress"));
    m_address->setReadOnly(true);
    m_address->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_address->setAccessibleName(QStringLiteral("Address"));
    m_navigation->addWidget(m_address);
    auto *toAddress = new QAction(this);
    toAddress->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    toAddress->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // This action has no button, so it must be added to the window itself for Ctrl+L to work.
    addAction(toAddress);
    connect(toAddress, &QAction::triggered, this, [this] {
        m_address->setFocus(Qt::ShortcutFocusReason);
        m_address->selectAll();
    });

    m_openOutside = navigationAction(m_navigation, "navOpenOutside", "internet-web-browser",
                                     QStyle::SP_DirLinkIcon, OpenOutsideCaption);
    // The bar shows icons only; this one button has its text beside the icon as well.
    if (auto *button = qobject_cast<QToolButton *>(m_navigation->widgetForAction(m_openOutside)))
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(m_openOutside, &QAction::triggered, this, [this] {
        const QString address = brwWebBrowser->LocationURL();
        // The address is read at the moment of the click, and a blank page sends nothing. Starting
        // the other browser is left to whoever receives the signal.
        if (!address.isEmpty() && address != QLatin1String("about:blank"))
            emit openOutsideWanted(address);
    });
    // The keys belong to the window, wherever its focus is.
    addActions({m_back, m_forward, m_reload});
    // Tab from the address goes on to the page, not round the bar's buttons.
    m_navigation->setFocusPolicy(Qt::NoFocus);
    connect(brwWebBrowser, &BrowserComponent::StateChanged, this, &frmBrowser::showState);
    // Called once by hand, so that the bar is right before the first StateChanged arrives.
    showState();
}

void frmBrowser::showState()
{
    m_back->setEnabled(brwWebBrowser->CanGoBack());
    m_forward->setEnabled(brwWebBrowser->CanGoForward());
    const bool busy = brwWebBrowser->Busy();
    m_reload->setText(busy ? QStringLiteral("Stop") : QStringLiteral("Reload"));
    m_reload->setToolTip(busy ? QStringLiteral("Stop loading this page")
                              : QStringLiteral("Reload (F5)"));
    m_reload->setIcon(busy ? themedIcon("process-stop", QStyle::SP_BrowserStop)
                           : themedIcon("view-refresh", QStyle::SP_BrowserReload));
    const QUrl url = brwWebBrowser->view()->url();
    // A blank page shows an empty address and cannot be opened outside.
    const bool page = !url.isEmpty() && url != QUrl(QStringLiteral("about:blank"));
    const QString shown = page ? url.toString() : QString();
    // Setting the text would drop the user's selection, so a state change that leaves the address
    // alone does not touch the field.
    if (m_address->text() != shown) {
        m_address->setText(shown);
        // The start of a long address, with its host, stays in view.
        m_address->setCursorPosition(0);
    }
    m_openOutside->setEnabled(page);
}

QString frmBrowser::loadedCaption() const
{
    // SearchTitle may be empty, and the caption is then empty too.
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
        // An area of 1200 by 900 pixels gives a window of 800 by 600.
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
    // The layout is reckoned in twips while widgets are placed in pixels, so sizes are converted
    // on the way in and again on the way out.
    const BrowserWindowLayout twips =
        browserWindowLayout(pixelsToTwips(width()), pixelsToTwips(height()),
                            pixelsToTwips(picAddress->y()), pixelsToTwips(picAddress->height()),
                            pixelsToTwips(cboAddress->height()));
    picAddress->resize(width(), picAddress->height());
    cboAddress->resize(twipsToPixels(twips.historyWidth), cboAddress->height());
    // The navigation bar sits above the page.
    const int bar = m_navigation->sizeHint().height();
    m_navigation->setGeometry(0, 0, width(), bar);
    // The page moves down by the bar's height and loses as much of its own, so its lower edge
    // stays put: top 0 and height 600 with a bar of 30 become 30 and 570. In a window lower than
    // the bar the height stops at 0 instead of going negative.
    brwWebBrowser->setGeometry(0, twipsToPixels(twips.componentTop) + bar,
                               qMax(0, twipsToPixels(twips.componentWidth)),
                               qMax(0, twipsToPixels(twips.componentHeight) - bar));
}
