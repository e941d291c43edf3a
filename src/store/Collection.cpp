/*
 * Keeps the category tree, the search lists and the notes in step with their files. A tree change
 * first takes in a tree file changed outside, then changes the tree in memory, writes the file,
 * and takes the change back if the write fails; its signal follows only a successful write. The
 * search list loaded last is remembered as the common base for merging when its file is changed
 * outside. After writing a file this code marks it as its own with the watch, so that the
 * outside-change checks compare against the program's own write.
 */
#include "Collection.h"

#include "core/DataFolder.h"
#include "platform/FileOps.h"
#include "store/DataFolders.h"
#include "store/Notes.h"
#include "store/SearchMerge.h"
#include "store/TreeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
// Where search files held by an undo wait: inside the program folder, so that
// a move there is a rename, apart from every data folder.
QString heldFolder(const DataFolder &data)
{
    return data.path() + QStringLiteral("/.undone");
}

// A note file removed; the reason of a failure is kept for the message.
bool removeFile(const QString &path)
{
    QFile file(path);
    if (file.remove())
        return true;
    // The reason is held by this QFile, so it is read before the object goes.
    noteFileProblem(file.errorString());
    return false;
}
} // namespace

namespace {
QStringList keysOf(const std::vector<CategoryRecord> &records)
{
    QStringList keys;
    keys.reserve(qsizetype(records.size()));
    for (const CategoryRecord &record : records)
        keys << record.key;
    return keys;
}
} // namespace

Collection::Collection(DataFolder &data, QObject *parent)
    : QObject(parent), m_data(data), m_heldFolder(heldFolder(data)), m_watch(data.path())
{
    connect(&m_watch, &DataWatch::changed, this, &Collection::takeInOutside);
}

Collection::~Collection()
{
    // Files held for a redo that can no longer come. The session may have
    // gone already: only the folder's name, kept, is used.
    if (QFileInfo::exists(m_heldFolder))
        QDir(m_heldFolder).removeRecursively();
}

StoreResult Collection::readTree(const QDateTime &now)
{
    // Asked before the load, so that nothing the load does to the folder can change the answer.
    const bool firstStart = !QFileInfo::exists(m_data.file(DataFiles::TreeFile));
    StoreResult result = Load_TreeView(m_data, m_tree, now);
    // The first start's examples are on the disk from the first second.
    if (firstStart && result.ok())
        result += writeTreeFile();
    m_watch.own(m_data.file(DataFiles::TreeFile));
    emit reloaded();
    return result;
}

StoreResult Collection::writeTree()
{
    // A tree file that was changed outside but cannot be read stops the save here, before anything
    // is written over it.
    const StoreResult taken = takeInOutsideTree();
    if (!taken.ok())
        return taken;
    return writeTreeFile();
}

// Writes without looking for outside changes. The callers that change the tree have taken those in
// first; readTree comes here only when there was no tree file. The file is marked as own after a
// failed write as well.
StoreResult Collection::writeTreeFile()
{
    const StoreResult written = Save_TreeView_Items(m_data, m_tree);
    m_watch.own(m_data.file(DataFiles::TreeFile));
    return written;
}

void Collection::startWatching()
{
    m_watch.start();
}

// An empty result means there was nothing to take in or it has been taken in. On a failed one
// callers return without writing. After a successful take-in the tree may have been loaded again,
// so node pointers from before must be looked up anew.
StoreResult Collection::takeInOutsideTree()
{
    const QString file = m_data.file(DataFiles::TreeFile);
    if (!m_watch.changedOutside(file))
        return {};
    // A tree file gone (or no file) brings nothing in: the tree here is
    // written in its place.
    if (!QFileInfo(file).isFile())
        return {};
    // Read on the side first: a file that cannot be read whole is not taken
    // in, and no change is written over it.
    CategoryTree outside;
    StoreResult read = Load_TreeView(m_data, outside);
    if (!read.ok())
        return read;
    // Sent while m_tree still has its old content, so that listeners can act on it before the
    // load.
    emit aboutToReload();
    // The file is read a second time, now into the live tree. The result of this second read is
    // the one returned, as the file may have changed since the first.
    read = Load_TreeView(m_data, m_tree);
    m_watch.own(file);
    emit reloaded();
    return read;
}

void Collection::takeInOutside(const QStringList &paths)
{
    // Under this folder a path ending in "/K12.dat" gives the key "K12". A path elsewhere gives an
    // empty key and is treated below as the configuration file or a note.
    const QString searchFolder = m_data.path() + u'/' + DataFiles::SearchFiles + u'/';
    for (const QString &path : paths) {
        if (path == m_data.file(DataFiles::TreeFile)) {
            // The tree file is marked as own in there when it is taken in, so the marking below is
            // skipped. A failure has no caller to return to and goes out as a signal.
            const StoreResult taken = takeInOutsideTree();
            if (!taken.ok())
                emit treeNotTakenIn(taken);
            continue;
        }
        // The list on show is taken in when it is read again or merged.
        const QString key = path.startsWith(searchFolder) ? QFileInfo(path).completeBaseName() : QString();
        // Marking the known list as own would hide the outside change from saveSearches, which
        // would then write over it instead of merging.
        if (key.isEmpty() || !knownList(key))
            m_watch.own(path);
        if (path == m_data.file(DataFiles::ConfigFile))
            emit optionsChangedOutside();
        else if (!key.isEmpty())
            emit searchesChangedOutside(key);
        else
            emit noteChangedOutside(path);
    }
}

QString Collection::searchFile(const QString &key) const
{
    return DataFiles::searchFilePath(m_data.path(), key);
}

SearchList *Collection::knownList(const QString &key)
{
    // An empty m_knownKey means that no list has been loaded yet, so an empty key must not match
    // it. The pointer is to the member itself: writing through it changes the remembered base.
    return !key.isEmpty() && key == m_knownKey ? &m_knownItems : nullptr;
}

// Lists a node and its subtree with each parent ahead of its children, so that adding the records
// in this order finds each parent in place. It uses its own stack instead of recursion, so deep
// nesting does not use up the call stack.
std::vector<CategoryRecord> Collection::recordsOf(const SubjectCategory *node)
{
    std::vector<CategoryRecord> records;
    std::vector<const SubjectCategory *> pending{node};
    while (!pending.empty()) {
        const SubjectCategory *current = pending.back();
        pending.pop_back();
        records.push_back({current->parent ? current->parent->key : QString(), current->key,
                           current->text});
        // Pushed last to first, because the stack hands them out in reverse: a node A with
        // children B and C gives A, B, C.
        for (auto child = current->children.rbegin(); child != current->children.rend(); ++child)
            pending.push_back(child->get());
    }
    return records;
}

// Undoes the first `count` records, the last one first, so that a child goes before the parent it
// was added under.
void Collection::takeBack(const std::vector<CategoryRecord> &records, size_t count)
{
    while (count > 0)
        m_tree.removeCategory(records[--count].key);
}

// Adds all the records or none. A record may name an earlier one as its parent, so parents have to
// come before their children.
StoreResult Collection::addCategories(const std::vector<CategoryRecord> &records)
{
    if (records.empty())
        return {};
    if (const StoreResult taken = takeInOutsideTree(); !taken.ok())
        return taken;
    for (size_t i = 0; i < records.size(); ++i) {
        const CategoryRecord &record = records[i];
        if (m_tree.addCategory(record.parentKey, record.key, record.text)
            != CategoryTree::AddResult::Added) {
            // Record i was refused, so only those before it are in the tree. A refusal at i = 2
            // removes record 1, then record 0.
            takeBack(records, i);
            return StoreProblem::AddCategory;
        }
    }
    // A single category is only appended to the file; for several the whole tree is written once.
    const StoreResult written =
        records.size() == 1
            ? AppendCategoryRecord(m_data, records.front().parentKey, records.front().key,
                                   records.front().text)
            : writeTreeFile();
    m_watch.own(m_data.file(DataFiles::TreeFile));
    if (!written.ok()) {
        takeBack(records, records.size());
        return written;
    }
    emit categoriesAdded(keysOf(records));
    return {};
}

StoreResult Collection::removeCategory(const QString &key)
{
    if (const StoreResult taken = takeInOutsideTree(); !taken.ok())
        return taken;
    // Looked up after the take-in, since that may have loaded the tree again.
    const SubjectCategory *node = m_tree.find(key);
    if (!node || !node->parent)
        return StoreProblem::UpdateTree;
    // Copied out before the removal destroys the node and its subtree. The records serve to put it
    // back if the write fails, and to name the removed keys in the signal.
    const std::vector<CategoryRecord> records = recordsOf(node);
    m_tree.removeCategory(key);
    const StoreResult written = writeTreeFile();
    if (!written.ok()) {
        // Parents come first in the records, so each one finds its parent already back in the
        // tree.
        for (const CategoryRecord &record : records)
            m_tree.addCategory(record.parentKey, record.key, record.text);
        return written;
    }
    emit categoriesRemoved(keysOf(records));
    return {};
}

StoreResult Collection::renameCategory(const QString &key, const QString &text)
{
    if (const StoreResult taken = takeInOutsideTree(); !taken.ok())
        return taken;
    const SubjectCategory *node = m_tree.find(key);
    if (!node || !node->parent)
        return StoreProblem::UpdateTree;
    // A copy, because the rename overwrites the text in the node and a failed write needs the old
    // one.
    const QString before = node->text;
    // The same text again causes no write and no signal.
    if (before == text)
        return {};
    m_tree.renameCategory(key, text);
    const StoreResult written = writeTreeFile();
    if (!written.ok()) {
        // Renaming back also returns the category to its sorted place.
        m_tree.renameCategory(key, before);
        return written;
    }
    emit categoriesRenamed({key});
    return {};
}

StoreResult Collection::moveCategory(const QString &key, const QString &parentKey)
{
    if (const StoreResult taken = takeInOutsideTree(); !taken.ok())
        return taken;
    const SubjectCategory *node = m_tree.find(key);
    if (!node || !node->parent)
        return StoreProblem::UpdateTree;
    // The parent's key is kept rather than its node, as moveCategory works with keys when the move
    // has to be taken back.
    const QString before = node->parent->key;
    if (before == parentKey)
        return {};
    // Refused for an unknown parent, the category itself or one below it; nothing has been written
    // by then.
    if (!m_tree.moveCategory(key, parentKey))
        return StoreProblem::UpdateTree;
    const StoreResult written = writeTreeFile();
    if (!written.ok()) {
        m_tree.moveCategory(key, before);
        return written;
    }
    emit categoriesMoved({key});
    return {};
}

bool Collection::listChangedOutside(const QString &key) const
{
    return m_watch.changedOutside(searchFile(key));
}

// Makes this the known list, the one that later saves are compared and merged with. Only one list
// is known at a time, so the file of the previous one is no longer followed.
std::optional<SearchList> Collection::loadSearches(const QString &key, StoreResult &result)
{
    const QString file = searchFile(key);
    if (!m_knownKey.isEmpty() && m_knownKey != key)
        m_watch.unfollow(searchFile(m_knownKey));
    m_knownKey = key;
    m_watch.follow(file);
    // Marked before the read, so that a change made while the file is being read still counts as
    // one from outside.
    m_watch.own(file);
    std::optional<SearchList> items = LoadSearchList(m_data, key, result);
    // When the load gives no list the base is an empty one, while the caller still gets the empty
    // optional.
    m_knownItems = items.value_or(SearchList());
    return items;
}

// Saves a whole list and, when the known list's file was changed outside, merges that change in
// first. `items` goes both ways: after a merge it holds the merged list, which is what was written
// and what the caller has to show.
StoreResult Collection::saveSearches(const QString &key, SearchList &items)
{
    const QString file = searchFile(key);
    SearchList *known = knownList(key);
    // Outside changes are looked for only in the known list, since there is no base to merge any
    // other list against.
    const bool changedOutside = known && m_watch.changedOutside(file);
    // The list as it was read or written here last is still written, in the
    // form the program writes, but there is nothing new for the finder.
    const bool changed = !known || changedOutside || !(*known == items);
    if (changedOutside) {
        StoreResult read;
        const std::optional<SearchList> outside = LoadSearchList(m_data, key, read);
        // An outside file that cannot be read is not written over.
        if (!read.ok())
            return read;
        // A three-way merge: the list as last read or written here is the base, `items` is this
        // side and the file is the other. A read that succeeds without giving a list counts as an
        // empty one.
        const MergedSearches merged = mergeSearches(*known, items, outside.value_or(SearchList()),
                                                    conflictMark(QDateTime::currentDateTime()));
        items = merged.items;
        if (merged.conflicts > 0)
            emit conflictsKept(file, merged.conflicts);
    }
    StoreResult written = SaveSearchList(m_data, key, items);
    m_watch.own(file);
    if (written.ok()) {
        // The base moves on only after a successful write. After a failed one the next save still
        // compares with the old base and so still counts the list as changed.
        if (known)
            *known = items;
        if (changed)
            emit searchesChanged(key, items);
    }
    return written;
}

// Writes many lists, with one sync at the end instead of one for each file. `goOn` may be empty;
// otherwise it is called after each file with the number written so far, and false stops the work.
StoreResult Collection::saveSearchLists(const QList<std::pair<QString, SearchList>> &lists,
                                        const std::function<bool(qsizetype)> &goOn)
{
    StoreResult written;
    for (qsizetype i = 0; i < lists.size(); ++i) {
        const QString &key = lists[i].first;
        written += SaveSearchList(m_data, key, lists[i].second, Durable::Later);
        m_watch.own(searchFile(key));
        // The file just written is removed too: a stop at i = 2 deletes files 0, 1 and 2. The
        // result is then an empty one, so a stop does not count as a problem, and no signal is
        // sent.
        if (goOn && !goOn(i + 1)) {
            // Files of categories that never came.
            for (qsizetype j = 0; j <= i; ++j)
                QFile::remove(searchFile(lists[j].first));
            return {};
        }
    }
    if (!lists.isEmpty())
        written.check(syncFileSystem(m_data.path()), StoreProblem::SaveSearches);
    // The signals wait until the files are written and synced; if one list fails, none is
    // announced.
    if (written.ok()) {
        for (const auto &[key, items] : lists)
            emit searchesChanged(key, items);
    }
    return written;
}

namespace {
// Moves each key's search file from one folder to the other, then makes the
// moves durable at once.
StoreResult moveSearchFiles(const DataFolder &data, const QStringList &keys, bool aside)
{
    StoreResult result;
    if (keys.isEmpty())
        return result;
    const QString held = heldFolder(data);
    // The held folder is needed only on the way out. mkpath also succeeds when the folder is
    // already there.
    if (aside && !result.check(QDir().mkpath(held), StoreProblem::SaveSearches, held))
        return result;
    // A failed move is recorded and the loop goes on, so a result with problems can still mean
    // that some files have moved. A key without a file at its starting place counts as a failure
    // too.
    for (const QString &key : keys) {
        const QString file = DataFiles::searchFilePath(data.path(), key);
        // The key "K5" waits as "K5.dat" in the held folder, and `aside` only decides which of the
        // two paths is the source.
        const QString away = held + u'/' + key + QStringLiteral(".dat");
        const QString from = aside ? file : away;
        const QString to = aside ? away : file;
        if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
            // Read straight after the rename, as a later library call may overwrite errno.
            noteFileProblem(QString::fromLocal8Bit(std::strerror(errno)));
            result.check(false, StoreProblem::SaveSearches, from);
        }
    }
    // One sync covers all the moves, and it is made even when some of them failed.
    result.check(syncFileSystem(data.path()), StoreProblem::SaveSearches, data.path());
    return result;
}
} // namespace

StoreResult Collection::holdSearchFiles(const QStringList &keys)
{
    const StoreResult moved = moveSearchFiles(m_data, keys, true);
    // Each key's file is marked, after a failure as well, because some of the files may have
    // moved. Without it their going would look like a change from outside.
    for (const QString &key : keys)
        m_watch.own(searchFile(key));
    return moved;
}

StoreResult Collection::putBackSearchFiles(const QStringList &keys)
{
    const StoreResult moved = moveSearchFiles(m_data, keys, false);
    // The files are in place again, which the watch would otherwise take for an outside change.
    for (const QString &key : keys)
        m_watch.own(searchFile(key));
    return moved;
}

// Adds one record at the end of the file instead of writing the whole list. `items` must already
// contain `item`, because it becomes the new base, is sent with the signal, and is what gets saved
// when the file was changed outside.
StoreResult Collection::appendSearch(const QString &key, const SearchItem &item,
                                     SearchList &items)
{
    // Appended to a file changed outside, the list would not be what is on show.
    if (knownList(key) && m_watch.changedOutside(searchFile(key)))
        return saveSearches(key, items);
    StoreResult written = AppendSearchRecord(m_data, key, item.name, item.lastSearch, item.keywords);
    m_watch.own(searchFile(key));
    if (written.ok()) {
        // The base follows only a successful append, and only if this list is the known one.
        if (SearchList *known = knownList(key))
            *known = items;
        emit searchesChanged(key, items);
    }
    return written;
}

// Only copies the file and marks it as own: searchesChanged is not sent, and the known list keeps
// its content.
bool Collection::copySearchesIn(const QString &from, const QString &key, const PieceCheck &eachPiece)
{
    const bool copied = copyIntoDataFile(m_data, from, searchFile(key), eachPiece);
    m_watch.own(searchFile(key));
    return copied;
}

// An empty text means no note, so the file is removed. If there is none, that is already the
// wanted state and counts as done.
bool Collection::writeNote(const QString &path, const QString &text)
{
    bool done = true;
    if (!text.isEmpty())
        done = Notes::writeNote(m_data, path, text);
    else if (QFileInfo::exists(path))
        done = removeFile(path);
    m_watch.own(path);
    // Sent after a failure too, so that listeners can look at what is really on the disk.
    emit noteWritten(path);
    return done;
}

bool Collection::clearSearchNote(const QString &keywords)
{
    const bool done = Notes::clearSearchNote(m_data, keywords);
    m_watch.own(Notes::searchNotePath(m_data.path(), keywords));
    emit noteWritten(Notes::searchNotePath(m_data.path(), keywords));
    return done;
}

bool Collection::moveSearchNote(const QString &oldKeywords,
                                const std::optional<QString> &newKeywords, bool shared)
{
    const bool done = Notes::moveSearchNote(m_data, oldKeywords, newKeywords, shared);
    // The file of the old keywords is marked and announced in either case, since the move may have
    // removed or kept it. Without new keywords it is the only path concerned.
    m_watch.own(Notes::searchNotePath(m_data.path(), oldKeywords));
    emit noteWritten(Notes::searchNotePath(m_data.path(), oldKeywords));
    if (newKeywords) {
        m_watch.own(Notes::searchNotePath(m_data.path(), *newKeywords));
        emit noteWritten(Notes::searchNotePath(m_data.path(), *newKeywords));
    }
    return done;
}

// Puts a note back exactly as it was. No bytes means that there was no file, so one that exists
// now is removed; an empty byte array writes an empty file, where writeNote would remove it for an
// empty text.
bool Collection::restoreNote(const QString &path, const std::optional<QByteArray> &bytes)
{
    bool done = true;
    if (bytes)
        done = writeDataFile(m_data, path, *bytes);
    else if (QFileInfo::exists(path))
        done = removeFile(path);
    m_watch.own(path);
    emit noteWritten(path);
    return done;
}

// Tells whether more than one search uses the note of these keywords. The search that the caller
// has in hand is counted as well, so a single use is not sharing.
bool Collection::noteShared(const QString &keywords) const
{
    // Without a note file there is nothing to share, and this check saves reading the search files
    // of the whole tree.
    const QString fileName = Notes::searchNoteFileName(keywords);
    if (!QFileInfo::exists(m_data.path() + u'/' + DataFiles::SearchNotes + u'/' + fileName))
        return false;
    // Encoded once here, so that records given as bytes can be compared without decoding each of
    // them.
    const QByteArray utf8 = keywords.toUtf8();
    int uses = 0;
    for (const SubjectCategory *node : m_tree.nodesInIndexOrder()) {
        const FileBytes file(DataFiles::searchFilePath(m_data.path(), node->key));
        // A search file that cannot be opened, or is not there, adds no uses.
        if (!file.ok())
            continue;
        // A search has the note when its keyword text is the same, or names the same file.
        scanSearchFile(
            file.bytes(),
            [&](const RecordBytes &record) {
                // Field 1 holds the keyword text, so shorter records are passed over. The direct
                // comparison comes first because building a file name costs more. Different
                // keywords can still share a note when they lead to the same file name.
                if (record.fields.size() > 1
                    && (record.fields[1] == utf8
                        || Notes::searchNoteFileName(QString::fromUtf8(record.fields[1])) == fileName))
                    ++uses;
            },
            [&](const RecordView &record) {
                // The same test for records that arrive as text instead of bytes.
                if (record.fields.size() > 1
                    && (record.fields[1] == keywords
                        || Notes::searchNoteFileName(record.fields[1].toString()) == fileName))
                    ++uses;
            });
        // Asked after each file, so the remaining files are not read once the answer is clear. Two
        // uses may lie in one file or in two: one in the first category and one in the fifth stops
        // the loop at the fifth.
        if (uses > 1)
            return true;
    }
    return false;
}
