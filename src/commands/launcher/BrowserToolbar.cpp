#include "BrowserToolbar.h"

#include "core/MessageTitles.h"
#include "core/Session.h"
#include "commands/launcher/ToolbarSlots.h"
#include "platform/ErrorTrap.h"
#include "platform/FileOps.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "store/DataFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>
#include <unistd.h>

namespace {
// A copy of the viewer `viewer`, executable like it, put in place by a rename
// so that a copy that runs now is not disturbed.
bool copyViewer(const QString &viewer, const QString &to)
{
    // A second name for the viewer costs no space; where the file system has
    // no links, the bytes are copied.
    const QString temporary = to + QStringLiteral(".new");
    QFile::remove(temporary);
    const QByteArray target = QFile::encodeName(to);
    if (::link(QFile::encodeName(viewer).constData(), QFile::encodeName(temporary).constData()) == 0) {
        const bool renamed = ::rename(QFile::encodeName(temporary).constData(), target.constData()) == 0;
        // Renaming onto another name of the same file leaves both names.
        QFile::remove(temporary);
        if (renamed)
            return true;
    }

    QFile source(viewer);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    QSaveFile copy(to);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.flush()
        || !copy.setPermissions(source.permissions())) {
        copy.cancelWriting();
        return false;
    }
    return copy.commit();
}
} // namespace

bool CheckViewerExists(const Session &session)
{
    return QFileInfo(session.file(ViewerProgram)).isFile();
}

void CategoryToToolbar(const Session &session, const QString &categoryKey,
                       const QString &categoryText)
{
    // The entry starts the viewer, which hands searches to the default browser.
    if (!session.KnownBrowser) {
        MessageBox::show(QStringLiteral("You must set IE as the default Browser to use this feature."),
                         QStringLiteral("Operation NOT Supported"), MessageBox::Critical);
        return;
    }
    const QString &folder = session.programFolder();
    if (categoryKey.isEmpty() || !CheckViewerExists(session)
        || !QFileInfo::exists(DataFiles::searchFilePath(folder, categoryKey)))
        return;
    const int answer = MessageBox::show(QStringLiteral("Are you sure you want to Add - ")
                                            + categoryText.toUpper()
                                            + QStringLiteral(" - to the Browser Toolbar?"),
                                        QStringLiteral("Add Subject Category to Browser Toolbar"),
                                        MessageBox::Question, MessageBox::Yes | MessageBox::No,
                                        MessageBox::No);
    if (answer != MessageBox::Yes)
        return;

    const ErrorTrap trap(QStringLiteral("Problem adding Category to Browser Toolbar."),
                         MessageTitles::Serious);
    using namespace ToolbarSlots;
    const std::optional<int> slot = nextSlot(
        SettingsStore::value(SettingsApplication, SettingsSection, CounterKey, QString()).toString());
    const Registration values = registrationFor(categoryText, folder, categoryKey);
    // A key must not name one of the program's own files.
    const bool done = trap.step(
        slot && isFreeCopyName(categoryKey)
        && copyViewer(session.file(ViewerProgram), session.file(categoryKey))
        && QDir().mkpath(QFileInfo(entryPath(*slot)).path())
        && writeFileAtomic(entryPath(*slot), desktopEntry(values, folder).toUtf8()));
    // The counter moves only once the slot is written.
    if (done)
        trap.step(SettingsStore::save(SettingsApplication, SettingsSection, CounterKey,
                                      QString::number(*slot)));
}
