#include "SearchLaunch.h"

#include "core/Session.h"
#include "browser/BrowserComponent.h"
#include "browser/MDIForm1.h"
#include "browser/frmBrowser.h"

frmBrowser *NewBrowserWindow(Session &session)
{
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
    window->CaptionFromPage = true;
    MDIForm1::showBrowserWindow(session, window);
    return window->browser();
}
