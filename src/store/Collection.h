#pragma once

#include "store/CategoryTree.h"
#include "store/DataWatch.h"
#include "store/SearchFile.h"
#include "store/StoreResult.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class DataFolder;

// A category as its record in the tree file has it.
struct CategoryRecord
{
    QString parentKey;
    QString key;
    QString text;
};

// The data of the program folder during a session: the category tree, the
// search files and the notes, and every write to them. A change is on the
// disk when its call returns; a change of the tree whose write fails is taken
// back, so that the tree on show is the tree on the disk. Each change is
// reported once, as one batch, after it was written.
//
// Once watching, the collection takes in what changes outside the program
// (another machine's changes brought by a file-sync tool, a hand edit): the
// tree is read anew, and the rest is reported. A file changed outside is
// never overwritten blindly: the tree is read in before a change of it is
// made, and a list of searches is merged with its outside version.
class Collection : public QObject
{
    Q_OBJECT
public:
    explicit Collection(DataFolder &data, QObject *parent = nullptr);
    ~Collection() override;

    CategoryTree &tree() { return m_tree; }
    const CategoryTree &tree() const { return m_tree; }
    DataFolder &data() { return m_data; }
    const DataFolder &data() const { return m_data; }

    // The tree as the tree file has it; without one, the first-run examples,
    // written to a new tree file at once.
    StoreResult readTree(const QDateTime &now = QDateTime::currentDateTime());
    // The whole tree file written anew, as the exit does, over what changed outside.
    StoreResult writeTree();

    // From now on, changes made outside come in.
    void startWatching();
    // Reads the tree anew when its file changed outside; the problem of a
    // file that cannot be read whole, which is then left as it is.
    StoreResult takeInOutsideTree();

    // A category and its sub-categories, parents first.
    static std::vector<CategoryRecord> recordsOf(const SubjectCategory *node);

    // Categories added, parents first: all of them or none. One category is
    // appended to the tree file; more rewrite it once.
    StoreResult addCategories(const std::vector<CategoryRecord> &records);
    // A category with its sub-categories; never the root.
    StoreResult removeCategory(const QString &key);
    StoreResult renameCategory(const QString &key, const QString &text);
    // Refused under the category itself or one of its own.
    StoreResult moveCategory(const QString &key, const QString &parentKey);

    // Whether the category's search file changed outside since it was last
    // read or written here.
    bool listChangedOutside(const QString &key) const;
    // The searches of a category as its file holds them; nullopt without a
    // file. The list a later save merges with when the file changed outside.
    std::optional<SearchList> loadSearches(const QString &key, StoreResult &result);
    // The searches of a category written anew; `items` as they now stand.
    // When the file changed outside since it was loaded or written here,
    // `items` becomes the merge of both, which is what is written.
    StoreResult saveSearches(const QString &key, SearchList &items);
    // The searches of many categories to come, written at once: one
    // synchronisation of the disk for all of them. `goOn`, when given, is
    // asked after each file with the number written; when it says no, the
    // files written are removed again and nothing is reported.
    StoreResult saveSearchLists(const QList<std::pair<QString, SearchList>> &lists,
                                const std::function<bool(qsizetype)> &goOn = {});
    // The search files of categories taken out by an undo, moved aside so
    // that the data folders are as they were before the categories came;
    // put back when they come again. Whatever is still aside goes with the
    // collection.
    StoreResult holdSearchFiles(const QStringList &keys);
    StoreResult putBackSearchFiles(const QStringList &keys);
    // One search appended to its category's file; `items` the list with it,
    // merged as saveSearches() does when the file changed outside.
    StoreResult appendSearch(const QString &key, const SearchItem &item, SearchList &items);
    // A transfer file's searches, copied in as the file of a category to come;
    // `eachPiece`, when given, sees the file piece by piece and may stop the
    // copy, which then leaves no file.
    bool copySearchesIn(const QString &from, const QString &key, const PieceCheck &eachPiece = {});

    // A note written; an empty one removes its file.
    bool writeNote(const QString &path, const QString &text);
    // A search's note saved empty, as Notes::clearSearchNote has it.
    bool clearSearchNote(const QString &keywords);
    // A search's note follows its keyword text, as Notes::moveSearchNote has it.
    bool moveSearchNote(const QString &oldKeywords, const std::optional<QString> &newKeywords,
                        bool shared = false);
    // Whether the note of these keywords exists and more than one search of
    // the tree's categories, as their files now hold them, has it.
    bool noteShared(const QString &keywords) const;
    // A note file put back as it was: these bytes, or no file.
    bool restoreNote(const QString &path, const std::optional<QByteArray> &bytes);

signals:
    // Parents first.
    void categoriesAdded(const QStringList &keys);
    // The category named and every category below it.
    void categoriesRemoved(const QStringList &keys);
    // The categories renamed or moved; what lies below them comes along.
    void categoriesRenamed(const QStringList &keys);
    void categoriesMoved(const QStringList &keys);
    // The tree was read anew.
    void reloaded();
    // A category's search file was written; `items` is what it now holds.
    void searchesChanged(const QString &key, const SearchList &items);
    // A note file was written or removed.
    void noteWritten(const QString &path);
    // The tree is about to be read anew; reloaded() follows.
    void aboutToReload();
    // Changed outside: a category's search file; a note file; the options file.
    void searchesChangedOutside(const QString &key);
    void noteChangedOutside(const QString &path);
    void optionsChangedOutside();
    // Searches of this file changed both here and outside: this side's
    // version was written, and the outside's kept beside it.
    void conflictsKept(const QString &file, int count);
    // The tree file changed outside and could not be read; it is left as it is.
    void treeNotTakenIn(const StoreResult &problem);

private:
    // The first `count` records' categories taken out again, last first.
    void takeBack(const std::vector<CategoryRecord> &records, size_t count);
    StoreResult writeTreeFile();
    void takeInOutside(const QStringList &paths);
    // The list as written or read here last, when `key`'s.
    SearchList *knownList(const QString &key);
    QString searchFile(const QString &key) const;

    DataFolder &m_data;
    // Where an undo sets search files aside.
    QString m_heldFolder;
    CategoryTree m_tree;
    DataWatch m_watch;
    // The list on show, as it was last read or written here.
    QString m_knownKey;
    SearchList m_knownItems;
};
