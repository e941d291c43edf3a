#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The bookmark stores of the browsers installed for the user: Firefox's
// places.sqlite and the Bookmarks files of Chromium and the browsers built
// on it.
struct BrowserProfile
{
    enum class Kind { Firefox, Chromium };
    Kind kind = Kind::Firefox;
    QString browser; // "Firefox", "Chromium", "Google Chrome", ...
    QString profile; // the profile's name as the browser shows it
    QString path;    // places.sqlite or Bookmarks

    QString label() const { return browser + QStringLiteral(" \u2013 ") + profile; }
};

// The profiles found under `home` (~/.mozilla/firefox/*/places.sqlite,
// ~/.config/<browser>/*/Bookmarks), by browser, then profile.
QList<BrowserProfile> findBrowserProfiles(const QString &home);

// A profile's bookmarks written as a bookmark file, folders, titles and
// dates as the browser keeps them; or why they cannot be read. Firefox's
// database is read from a copy (the browser may hold a lock), read-only.
struct ProfileBookmarks
{
    QByteArray file;
    QString problem; // empty when read
};
ProfileBookmarks readProfileBookmarks(const BrowserProfile &profile);
