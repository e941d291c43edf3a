#pragma once

#include "store/CategoryTree.h"
#include "store/SearchFile.h"

#include <QMainWindow>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QTimer;
class QTreeView;
class QTreeWidget;
class QWebEngineView;
class SubjectCategory;
class ErrorTrap;

// The main window: the category tree on the left, the searches of the selected
// category on the right, the notes pane under them.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    void Form_Load();
    void Form_Activate();
    void Form_Unload();

    void ShowSelectedCategory();
    void ShowSelectedSearch();
    void ListView_Title_Display();
    void ApplyTreeStyle();
    void Init_ListView();
    void Load_ListView_Items(const QString &key);
    void Save_ListView_Items(const QString &key);
    void dispWebNotes(bool show);

    // Font size and boldness of the tree, the list and the two notes boxes.
    void setControlFonts(int pointSize, bool bold);

    SubjectCategory *selectedCategory() const;
    void selectCategory(const SubjectCategory *node);
    SearchList shownSearches() const;

    void mnuOptions_Click();

    CategoryTree categories;
    QString CurrentCategoryKey;

    QWidget *picTitles = nullptr;
    QLabel *lblTitle[2] = {nullptr, nullptr};
    QTreeView *tvTreeView = nullptr;
    QTreeWidget *lvListView = nullptr;
    QWidget *notesPane = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    QPlainTextEdit *Text2 = nullptr;
    QWebEngineView *WebBrowserPreview = nullptr;
    QTimer *Timer1 = nullptr;

    QMenu *mnuFile = nullptr;
    QAction *mnuFileClose = nullptr;
    QMenu *mnuTools = nullptr;
    QAction *mnuOptions = nullptr;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void restorePlacement(const ErrorTrap &trap);
    bool storePlacement();
    void makeBackup(const ErrorTrap &trap);

    bool m_unloaded = false;
};
