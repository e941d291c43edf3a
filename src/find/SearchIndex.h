#pragma once

#include <QByteArray>
#include <QFutureWatcher>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class CategoryTree;
class Collection;
class DataFolder;
class SubjectCategory;
struct IndexPart;
struct FindScan;
struct FindScanResult;
class SearchList;

// One search the finder found.
struct FoundSearch
{
    QString categoryKey;
    QString name;
    QString keywords;
    QString path; // "Science › Astronomy › Exoplanets"
    int score = 0;
};

struct FindOutcome
{
    QList<FoundSearch> rows; // best first
    qsizetype total = 0;     // every search that matches, shown or not
};

// Every saved search of every category, with its category's path and its
// note, to find searches as the user types. Each typed word must occur, case
// and accents aside, in the name, the keyword text, the category's path or the
// note; a word at a word start ranks above one inside a word, and the name
// above the keywords, the path and the note, in that order.
//
// The index reads the search files and notes once, off the GUI thread; after
// that it is told of each change: the searches of a category as they now stand
// (the shown list), a note written, a category's file changed. Changes of the
// tree it follows through the collection's reports, a batch at a time. Texts are kept as UTF-8 in
// one buffer per category, and decoded only for the rows found.
class SearchIndex : public QObject
{
    Q_OBJECT
public:
    explicit SearchIndex(const Collection &collection, QObject *parent = nullptr);
    ~SearchIndex() override;

    // Reads every category's searches and every search note on a thread of
    // its own; ready() comes when it is done. Changes told before then are
    // applied over what was read.
    void buildInBackground();
    // The same, at once.
    void build();
    bool isReady() const { return m_ready; }

    // The searches of the category on show as they now stand, in the list's
    // order. One list is on show at a time: one told before for another
    // category has been written back, and is read again from its file.
    void setSearches(const QString &key, const SearchList &items);
    // The category's search file changed while it was not on show.
    void reloadCategory(const QString &key);
    // The note of searches with this keyword text was written or removed.
    void reloadNote(const QString &keywords);

    // How many searches a category holds; nullopt until the index is ready.
    std::optional<qsizetype> searchCount(const QString &key) const;

    // The best `limit` matches of the typed text, and how many match in all.
    FindOutcome find(const QString &text, int limit = 200);
    // The same, on a thread of its own when the index holds at least
    // backgroundFrom() searches; found() brings the outcome, at once for a
    // smaller index. A find asked for before is stopped and never answered.
    void findInBackground(const QString &text, int limit = 200);
    // Stops a find in the background; it is never answered.
    void stopFinding();
    qsizetype backgroundFrom() const { return m_backgroundFrom; }
    void setBackgroundFrom(qsizetype searches) { m_backgroundFrom = searches; }
    // The path of a category: its text and its parents' below "Top", or
    // "Top" itself. With `levels`, a deeper path keeps its first and last
    // categories and an ellipsis for those between.
    QString pathOf(const QString &key, int levels = 0) const;
    // How much of a path the results show.
    static constexpr int ShownPathLevels = 6;

    struct Segment;
    struct Tables;
    // One word's score for each search, 0 where it does not occur.
    using WordScores = std::shared_ptr<const std::vector<quint8>>;

signals:
    void ready();
    // The outcome of the last findInBackground(), for its text.
    void found(const QString &text, const FindOutcome &outcome);
    // What a find gives may have changed.
    void changed();

private:
    void adopt(std::unique_ptr<Tables> tables);
    void applyPending();
    void treeChanged();
    const QByteArray &foldedText(const SubjectCategory &node);
    // The parts of a find, made again after each change, with the word
    // scores that follow their order.
    void makeParts();
    void forgetParts();
    // One word's score in the path of each part's category.
    std::vector<quint8> pathScores(const QByteArray &word) const;
    bool hasPending() const;
    // A find's words and what is known of them; null when there is nothing to look for.
    std::shared_ptr<FindScan> prepareScan(const QString &text, int limit);
    // The scores of a find's words kept for the next keys, and its rows.
    FindOutcome outcomeOf(const FindScan &scan, const FindScanResult &result);

    const DataFolder &m_data;
    const CategoryTree &m_tree;
    std::unique_ptr<Tables> m_tables;
    bool m_ready = false;
    bool m_buildPending = false;
    QFutureWatcher<Tables *> m_building;

    // Told before the build was done, or since the last find.
    QHash<QString, SearchList> m_pendingLists;
    QSet<QString> m_pendingReloads;
    QSet<QString> m_pendingNotes;

    // Each category's own text, folded.
    QHash<QString, QByteArray> m_texts;
    // The scores of the last words looked for, until the next change.
    QHash<QByteArray, WordScores> m_wordScores;
    struct PathRow
    {
        qint32 parent; // -1 at the top of a path
        QByteArray text;
    };
    bool m_partsMade = false;
    std::vector<IndexPart> m_parts;
    size_t m_count = 0;
    // The categories of the parts' paths, parents first, and each part's row.
    std::vector<PathRow> m_pathRows;
    std::vector<qint32> m_partRows;

    // The find in the background that will be answered, and every one still
    // running: nothing read by a find changes until all have ended.
    qsizetype m_backgroundFrom = 50000;
    std::shared_ptr<FindScan> m_scan;
    QString m_scanText;
    QFutureWatcher<std::shared_ptr<const FindScanResult>> m_finding;
    QList<QFuture<std::shared_ptr<const FindScanResult>>> m_running;
};
