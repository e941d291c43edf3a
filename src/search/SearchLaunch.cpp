/*
 * Creates browser windows and hands them to the MDI frame, either with a start address and title
 * or blank for a page that asked for a new window. The fields are set before the window is shown,
 * because its first show event reads StartingAddress.
 */
#include "SearchLaunch.h"

#include "core/ProcessState.h"
#include "search/BrowserComponent.h"
#include "search/MDIForm1.h"
#include "search/frmBrowser.h"

frmBrowser *NewBrowserWindow()
{
    auto *window = new frmBrowser;
    ProcessState &process = Process();
    process.CurrentBrowserWindow = window;
    process.BrowserWindowCreated = true;
    return window;
}

frmBrowser *OpenBrowserWindow(const QString &startingAddress, const QString &title)
{
    frmBrowser *window = NewBrowserWindow();
    window->StartingAddress = startingAddress;
    window->SearchTitle = title;
    MDIForm1::showBrowserWindow(window);
    return window;
}

BrowserComponent *OpenRequestedWindow()
{
    frmBrowser *window = NewBrowserWindow();
    window->CaptionFromPage = true;
    MDIForm1::showBrowserWindow(window);
    return window->browser();
}
