/*
 * Runs the create, rename and delete commands on the category selected in the main window. The
 * menu handlers ask the user first, through a dialog or a question, then hand the change to the
 * EditHistory as one undoable step; the tree is held const here and serves only to look up keys
 * and the root. CreateCategory also takes a transfer file, whose searches are copied by a function
 * handed to the history along with the new category.
 */
#include "CategoryCommands.h"

#include "core/MessageTitles.h"
#include "core/Session.h"
#include "browse/ShownList.h"
#include "commands/categories/CategoryDialogs.h"
#include "commands/EditHistory.h"
#include "commands/MainWindowOps.h"
#include "find/SearchIndex.h"
#include "platform/ErrorTrap.h"
#include "platform/Modal.h"
#include "commands/StoreMessages.h"
#include "store/CategoryTree.h"
#include "store/Collection.h"
#include "store/DataFolders.h"
#include "store/SearchFile.h"
#include "store/TextRules.h"

#include <QDateTime>
#include <QFileInfo>

CategoryCommands::CategoryCommands(Session &session, MainWindowOps &main, Collection &collection,
                                   ShownList &shown, const SearchIndex &index,
                                   EditHistory &history)
    : m_session(session), m_main(main), m_collection(collection), m_tree(collection.tree()),
      m_shown(shown), m_index(index), m_history(history)
{
}

void CategoryCommands::mnuAddCat_Click()
{
    Dialog1 dialog(m_main.dialogParent());
    Modal::exec(dialog);
    if (dialog.created)
        CreateCategory(dialog.categoryName);
}

bool CategoryCommands::CreateCategory(const QString &name, bool fromFile, const QString &path,
                                      const PieceCheck &eachPiece)
{
    // The copy function below refers to this trap, so it has to live until the push has returned.
    const ErrorTrap trap(QStringLiteral("Problem Creating New Category."), MessageTitles::Critical);
    const QString key = CategoryKeyText(QDateTime::currentDateTime());
    // With nothing selected, the new category goes under the root.
    const SubjectCategory *parent = m_main.selectedCategory();
    if (!parent)
        parent = m_tree.root();
    if (m_tree.find(key)) {
        // One made in the same second: the tree would refuse it.
        trap.step(false);
        return false;
    }
    // A category whose searches could not be copied is not made.
    std::function<bool()> searches;
    QStringList filed;
    // An empty transfer file needs no copy: the category is made without a search file, though the
    // step is still named as an import.
    if (fromFile && QFileInfo(path).size() > 0) {
        // The path and key are copied into the function, but the trap and eachPiece are held by
        // reference, so it may be called only while CreateCategory is still running.
        searches = [this, &trap, path, key, &eachPiece] {
            // Remembers that the caller's check refused a piece, which tells a copy ended on
            // purpose from one that failed: the first returns false without passing through the
            // trap.
            bool stopped = false;
            PieceCheck seen;
            if (eachPiece)
                seen = [&](QByteArrayView piece, qint64 copied) {
                    stopped = !eachPiece(piece, copied);
                    return !stopped;
                };
            const bool copied = m_collection.copySearchesIn(path, key, seen);
            // A copy its caller stopped is no failure to report here.
            return stopped ? false : trap.step(copied);
        };
        filed.append(key);
    }
    // Every node is drawn in the colour of "Top" by the tree's own style.
    return m_history.pushNewCategories({{parent->key, key, name}},
                                       fromFile ? QStringLiteral("Import Category")
                                                : QStringLiteral("Create Category"),
                                       std::move(searches), std::move(filed));
}

void CategoryCommands::mnuRenameCat_Click()
{
    SubjectCategory *node = m_main.selectedCategory();
    // No selection is answered like the root, with the same warning.
    if (!node || node == m_tree.root()) {
        MessageBox::show(QStringLiteral("Cannot modify the TOP level Category."),
                         QStringLiteral("Error trying to Modify"), MessageBox::Warning);
        return;
    }
    // Key and name are copied before the dialog runs, and the node pointer is not used after it;
    // the history is given the key to find the category by.
    const QString key = node->key;
    const QString shown = node->text;
    Dialog2 dialog(shown, m_main.dialogParent());
    Modal::exec(dialog);
    if (!dialog.renamed)
        return;
    m_history.pushRename(key, shown, dialog.categoryName);
}

// Walks the category and its descendants with its own stack instead of recursion, so deep nesting
// uses no call stack. The order of the walk does not matter, as only totals are kept.
QString CategoryCommands::goingWith(const SubjectCategory *node)
{
    // Starts at -1 because the walk counts the category itself as well: with two children, one of
    // them having a child, four nodes are visited and the total is 3.
    qsizetype categories = -1;
    qsizetype searches = 0;
    std::vector<const SubjectCategory *> pending{node};
    while (!pending.empty()) {
        const SubjectCategory *current = pending.back();
        pending.pop_back();
        ++categories;
        for (const auto &child : current->children)
            pending.push_back(child.get());
        // The list on show is counted from its model, which can be ahead of what its file holds.
        if (current->key == m_shown.key()) {
            searches += m_shown.model().count();
        } else if (const std::optional<qsizetype> indexed = m_index.searchCount(current->key)) {
            searches += *indexed;
        } else {
            // Before the finder is ready: the file itself.
            StoreResult ignored;
            // A list that cannot be loaded counts as 0, and its problem is not shown, as the
            // number only serves the wording of the question.
            searches += LoadSearchList(m_session.data(), current->key, ignored).value_or(SearchList()).size();
        }
    }
    const auto count = [](qsizetype n, const char *one, const char *many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    return count(categories, "sub-category", "sub-categories") + QStringLiteral(" and ")
           + count(searches, "search", "searches") + QStringLiteral(" go with it.");
}

void CategoryCommands::mnuDelCat_Click()
{
    const SubjectCategory *node = m_main.selectedCategory();
    if (!node || node == m_tree.root()) {
        MessageBox::show(QStringLiteral("Cannot delete the TOP level Category."),
                         QStringLiteral("Error trying to Delete"), MessageBox::Warning);
        return;
    }
    const QString name = node->text.toUpper();
    // No is the default button, so pressing Enter at once keeps the category, and any answer but
    // Yes does too.
    const int answer = MessageBox::show(QStringLiteral("Are you sure you want to Delete the Category - ")
                                            + name + QStringLiteral(" - and its Search Items?\n")
                                            + goingWith(node),
                                        QStringLiteral("Delete a Subject Category"),
                                        MessageBox::Question, MessageBox::Yes | MessageBox::No,
                                        MessageBox::No);
    if (answer != MessageBox::Yes)
        return;

    m_history.pushDelete(node->key);
}
