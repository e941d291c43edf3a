#pragma once

#include <QString>

class QObject;
class Session;

#include <functional>
#include <optional>

// Asks the desktop which program opens ".htm" files: its absolute path, or
// nullopt when there is no answer.
using HtmlAssociation = std::function<std::optional<QString>()>;

// `xdg-mime query default text/html`, then the Exec program of that desktop file.
std::optional<QString> lookupHtmlAssociation();

// Writes the probe page "LKYtemp.htm", finds the default browser and sets
// DefaultBrowserPath and KnownBrowser of the session. Reports its own failures.
void DetectDefaultBrowser(Session &session,
                          const HtmlAssociation &lookup = lookupHtmlAssociation);

// The same for a window that must not wait: the probe page is written at
// once, and the two values are set when the desktop answers, within
// `timeoutMs`; until then, and without an answer, they stay empty and false.
void DetectDefaultBrowserInBackground(Session &session, QObject *context, int timeoutMs = 5000);

struct BrowserChoice
{
    QString path;
    bool known = false;
};

// What a found association gives: cut after the first ".exe" when there is one,
// and whether the path ends in one of the four recognised browsers. A path
// without ".exe" is kept whole, and a Linux build of those browsers (chromium,
// firefox-esr, google-chrome-stable, ...) counts as known.
BrowserChoice browserFromAssociation(const QString &program);
