/*
 * Opens pages in built-in browser windows or in the user's own browser. A built-in window is
 * created and noted in the session, given its properties, and then shown by the frame. The
 * properties must come first, because showing the window triggers its load. The frame calls back
 * here when a page asks for a new window or an address is to open outside.
 */
#include "SearchLaunch.h"

#include "core/MessageTitles.h"
#include "core/Session.h"
#include "platform/MessageBox.h"
#include "browser/BrowserComponent.h"
#include "browser/MDIForm1.h"
#include "browser/frmBrowser.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

frmBrowser *NewBrowserWindow(Session &session)
{
    // Has no parent yet; showBrowserWindow() places it in the frame's area.
    auto *window = new frmBrowser;
    session.CurrentBrowserWindow = window;
    session.BrowserWindowCreated = true;
    return window;
}

frmBrowser *OpenBrowserWindow(Session &session, const QString &startingAddress,
                              const QString &title)
{
    frmBrowser *window = NewBrowserWindow(session);
    window->StartingAddress = startingAddress;
    window->SearchTitle = title;
    MDIForm1::showBrowserWindow(session, window);
    return window;
}

BrowserComponent *OpenRequestedWindow(Session &session)
{
    frmBrowser *window = NewBrowserWindow(session);
    // StartingAddress stays empty, so the window loads nothing itself; the returned component is
    // where the requested page opens.
    window->CaptionFromPage = true;
    MDIForm1::showBrowserWindow(session, window);
    return window->browser();
}

bool OpenInOwnBrowser(const Session &session, const QString &address)
{
    // Strict parsing turns down a malformed address instead of repairing it.
    const QUrl url = QUrl::fromEncoded(address.toUtf8(), QUrl::StrictMode);
    const bool web = url.isValid()
                     && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    // Only a web address goes out, as one argument that cannot read as an option.
    bool started = false;
    if (web) {
        const QString encoded = QString::fromUtf8(url.toEncoded());
        // Without a detected browser the desktop chooses the program.
        started = session.DefaultBrowserPath.isEmpty()
                      ? QDesktopServices::openUrl(url)
                      : QProcess::startDetached(session.DefaultBrowserPath, {encoded});
    }
    // A refused address ends here too, with the same message as a failed start.
    if (!started)
        MessageBox::show(QStringLiteral("Problem launching the Web Browser."),
                         MessageTitles::Serious, MessageBox::Critical);
    return started;
}
