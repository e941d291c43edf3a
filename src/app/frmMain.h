#pragma once

#include "store/CategoryTree.h"
#include "store/SearchListModel.h"

#include <QMainWindow>

class ErrorTrap;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTimer;
class QTreeView;
class QWebEngineView;
class SubjectCategory;
struct DisplayOptions;

// The main window: the category tree on the left, the searches of the selected
// category on the right, the notes pane under them. Its controls carry the
// names under which tests and the other windows find them.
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

    SubjectCategory *selectedCategory() const;
    void selectCategory(const SubjectCategory *node);

    CategoryTree &categories() { return m_categories; }
    SearchListModel &searches() { return m_searches; }
    const QString &currentCategoryKey() const { return CurrentCategoryKey; }

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void restorePlacement(const ErrorTrap &trap);
    bool storePlacement();
    void makeBackup(const ErrorTrap &trap);
    // Font size and boldness of the tree, the list and the two notes boxes.
    void setControlFonts(int pointSize, bool bold);
    DisplayOptions shownDisplayOptions() const;
    void applyDisplayOptions(const DisplayOptions &options);
    void mnuOptions_Click();

    CategoryTree m_categories;
    SearchListModel m_searches;
    QString CurrentCategoryKey;
    bool m_unloaded = false;

    QWidget *picTitles = nullptr;
    QLabel *lblTitle[2] = {nullptr, nullptr};
    QTreeView *tvTreeView = nullptr;
    QTreeView *lvListView = nullptr;
    QWidget *notesPane = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    QPlainTextEdit *Text2 = nullptr;
    QWebEngineView *WebBrowserPreview = nullptr;
    QTimer *Timer1 = nullptr;

    QMenu *mnuFile = nullptr;
    QAction *mnuFileClose = nullptr;
    QMenu *mnuTools = nullptr;
    QAction *mnuOptions = nullptr;
};
