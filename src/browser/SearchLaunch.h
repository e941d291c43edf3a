#pragma once

#include <QString>

class BrowserComponent;
class Session;
class frmBrowser;

// A new built-in browser window, not shown yet; it becomes the current
// browser window. MDIForm1::showBrowserWindow shows it, which loads its page.
frmBrowser *NewBrowserWindow(Session &session);

// Opens a new built-in browser window in the frame at an address ("" for a
// blank window), captioned with `title` once its page has loaded. The window
// becomes the current browser window.
frmBrowser *OpenBrowserWindow(Session &session, const QString &startingAddress,
                              const QString &title = QString());

// A new browser window in the frame for a page that asked for one; its
// component, which the page's request then loads.
BrowserComponent *OpenRequestedWindow(Session &session);

// Starts the user's own default browser on `address`: the one found at start,
// else whatever the desktop opens web addresses with. Says so when it fails.
bool OpenInOwnBrowser(const Session &session, const QString &address);
