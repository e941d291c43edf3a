#pragma once

#include <QString>

class CategoryTree;
class QWidget;
class SearchListModel;
class SubjectCategory;

// What the editing commands use of the main window: its two models, the
// selections in its tree and list, and its shared operations.
class MainWindowOps
{
public:
    virtual ~MainWindowOps() = default;

    virtual CategoryTree &categories() = 0;
    virtual SearchListModel &searches() = 0;
    virtual SubjectCategory *selectedCategory() const = 0;
    // Selects the category, with its ancestors expanded and itself in sight.
    virtual void revealCategory(const SubjectCategory *node) = 0;
    virtual const QString &currentCategoryKey() const = 0;
    // No list on show any more: nothing will be written back.
    virtual void forgetShownList() = 0;
    // -1 when no search is selected.
    virtual int selectedSearchRow() const = 0;
    virtual void selectSearchRow(int row) = 0;
    // Turns the list's built-in sort on again, by the column last chosen.
    virtual void resortList() = 0;
    virtual void focusTree() = 0;
    virtual void focusList() = 0;
    virtual QWidget *dialogParent() = 0;

    virtual void ShowSelectedCategory() = 0;
    virtual void ListView_Title_Display() = 0;
    virtual void AddSearchItem(const QString &name, const QString &keywords) = 0;
    virtual void Save_ListView_Items(const QString &key) = 0;
};
