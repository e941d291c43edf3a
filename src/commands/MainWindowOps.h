#pragma once

#include <QString>

class QWidget;
class SubjectCategory;

// What the editing commands use of the main window: the selections in its
// tree and list, the focus, the parent of their dialogs, and the shared
// operations that refresh what it shows. The data they change comes to them
// as models: the category tree and the shown list.
class MainWindowOps
{
public:
    virtual ~MainWindowOps() = default;

    virtual SubjectCategory *selectedCategory() const = 0;
    // Selects the category, with its ancestors expanded and itself in sight.
    virtual void revealCategory(const SubjectCategory *node) = 0;
    // -1 when no search is selected.
    virtual int selectedSearchRow() const = 0;
    virtual void selectSearchRow(int row) = 0;
    virtual void focusTree() = 0;
    virtual void focusList() = 0;
    virtual QWidget *dialogParent() = 0;

    virtual void ShowSelectedCategory() = 0;
    virtual void ListView_Title_Display() = 0;
    virtual void ShowSelectedSearch() = 0;
    // A word in the status bar, for a while.
    virtual void showStatus(const QString &text) = 0;
};
