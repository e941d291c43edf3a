/*
 * Carries out creating, renaming and deleting a category, from the dialog or question to the
 * refreshed window. A command changes the tree in memory first, then writes the tree file, then
 * records the change in the history, and last has the main window show the result. The history
 * comes after the change because it takes a step as already done. Deleting also saves the list on
 * show beforehand where that list stays, and leaves the removal of search files to the exit.
 */
#include "CategoryCommands.h"

#include "core/MessageTitles.h"
#include "core/Session.h"
#include "browse/ShownList.h"
#include "edit/CategoryDialogs.h"
#include "edit/EditHistory.h"
#include "edit/MainWindowOps.h"
#include "find/SearchIndex.h"
#include "platform/ErrorTrap.h"
#include "platform/FileOps.h"
#include "platform/Modal.h"
#include "search/StoreMessages.h"
#include "store/CategoryTree.h"
#include "store/DataFolders.h"
#include "store/SearchFile.h"
#include "store/TextRules.h"
#include "store/TreeFile.h"

#include <QDateTime>
#include <QFileInfo>

void CategoryCommands::mnuAddCat_Click()
{
    Dialog1 dialog(m_main.dialogParent());
    Modal::exec(dialog);
    if (dialog.created)
        CreateCategory(dialog.categoryName);
}

// The tree decides first; the search file, the tree file and the history follow only once it has
// accepted the key. The new category goes below the selected one, or below the root when nothing
// is selected.
bool CategoryCommands::CreateCategory(const QString &name, bool fromFile, const QString &path)
{
    const ErrorTrap trap(QStringLiteral("Problem Creating New Category."), MessageTitles::Critical);
    CategoryTree &tree = m_tree;
    const QString key = CategoryKeyText(QDateTime::currentDateTime());
    const SubjectCategory *parent = m_main.selectedCategory();
    if (!parent)
        parent = tree.root();
    const QString parentKey = parent->key;

    // A category the tree refuses gets no record and no search file.
    if (!trap.step(tree.addCategory(parentKey, key, name) == CategoryTree::AddResult::Added))
        return false;
    m_main.revealCategory(tree.find(key));
    // Stays true when there is nothing to copy, as with an empty transfer file. After a failed
    // copy the category is still recorded and shown, and only the return value tells the caller.
    bool copied = true;
    const QString folder = m_session.programFolder();
    if (fromFile && QFileInfo(path).size() > 0)
        copied = trap.step(
            copyIntoDataFile(m_session.data(), path, DataFiles::searchFilePath(folder, key)));
    showProblems(AppendCategoryRecord(m_session.data(), parentKey, key, name));
    m_history.categoryAdded({parentKey, key, name}, fromFile ? QStringLiteral("Import Category")
                                                             : QStringLiteral("Create Category"));
    // Comes after the copy, so that imported searches are in their file when the category is
    // shown.
    m_main.ShowSelectedCategory();
    // Every node is drawn in the colour of "Top" by the tree's own style.
    return copied;
}

void CategoryCommands::mnuRenameCat_Click()
{
    SubjectCategory *node = m_main.selectedCategory();
    if (!node || node == m_tree.root()) {
        MessageBox::show(QStringLiteral("Cannot modify the TOP level Category."),
                         QStringLiteral("Error trying to Modify"), MessageBox::Warning);
        return;
    }
    // Copies, because the rename below changes the node's text and the history needs the old one.
    const QString key = node->key;
    const QString oldText = node->text;
    Dialog2 dialog(oldText, m_main.dialogParent());
    Modal::exec(dialog);
    if (!dialog.renamed)
        return;
    m_tree.renameCategory(key, dialog.categoryName);
    // On the disk before the command ends, not only at the exit.
    showProblems(Save_TreeView_Items(m_session.data(), m_tree));
    m_history.categoryRenamed(key, oldText, dialog.categoryName);
    m_main.revealCategory(m_tree.find(key));
    m_main.ListView_Title_Display();
}

// Walks the category and everything below it with an explicit stack, adding up the searches from
// the quickest source that has them: the list on show, the finder's index, then the file.
QString CategoryCommands::goingWith(const SubjectCategory *node)
{
    // Starts at -1 because the walk counts the category itself: one with two children, one of
    // which has a child, gives four visits and so 3 sub-categories.
    qsizetype categories = -1;
    qsizetype searches = 0;
    std::vector<const SubjectCategory *> pending{node};
    while (!pending.empty()) {
        const SubjectCategory *current = pending.back();
        pending.pop_back();
        ++categories;
        for (const auto &child : current->children)
            pending.push_back(child.get());
        if (current->key == m_shown.key()) {
            searches += m_shown.model().count();
        } else if (const std::optional<qsizetype> indexed = m_index.searchCount(current->key)) {
            searches += *indexed;
        } else {
            // Before the finder is ready: the file itself.
            StoreResult ignored;
            // A file that cannot be loaded counts as no searches, and its problem is not shown,
            // since this only words a question.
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
    CategoryTree &tree = m_tree;
    const SubjectCategory *node = m_main.selectedCategory();
    if (!node || node == tree.root()) {
        MessageBox::show(QStringLiteral("Cannot delete the TOP level Category."),
                         QStringLiteral("Error trying to Delete"), MessageBox::Warning);
        return;
    }
    const QString name = node->text.toUpper();
    const int answer = MessageBox::show(QStringLiteral("Are you sure you want to Delete the Category - ")
                                            + name + QStringLiteral(" - and its Search Items?\n")
                                            + goingWith(node),
                                        QStringLiteral("Delete a Subject Category"),
                                        MessageBox::Question, MessageBox::Yes | MessageBox::No,
                                        MessageBox::No);
    if (answer != MessageBox::Yes)
        return;

    // The list on show is written back unless its category goes with the
    // deleted ones: the dates set since it was loaded would be lost.
    bool shownSurvives = true;
    // Climbs from the category on show to the root. Meeting the doomed node on the way means the
    // list goes too, as when B is on show and its parent A is deleted.
    for (const SubjectCategory *up = tree.find(m_shown.key()); up; up = up->parent)
        shownSurvives &= up != node;
    if (shownSurvives)
        showProblems(m_shown.save());

    // Must be taken while the node is still in the tree: the records are what an undo rebuilds the
    // categories from.
    std::vector<CategoryRecord> records = EditHistory::recordsOf(node);
    tree.removeCategory(node->key);
    showProblems(Save_TreeView_Items(m_session.data(), tree));
    m_history.categoryDeleted(std::move(records));
    m_session.SyncNeeded = true;
    // Dropped before another category is shown, so the list of a deleted category is no longer the
    // current one. A list that survives was saved above.
    m_shown.forget();
    m_main.ShowSelectedCategory();
}
