#pragma once

#include "TestFolder.h"
#include "app/frmMain.h"
#include "platform/Modal.h"
#include "commands/StoreMessages.h"
#include "store/Config.h"
#include "store/DataFolders.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

#include <unistd.h>

// Widget tests need the browser engine set up before the application exists.
// Chromium's sandbox cannot run as root, so a root test run turns it off.
// File dialogs are Qt's own here, so that the tests can answer them.
// An import's progress dialog while it is on the screen; none otherwise.
inline QProgressDialog *shownImportProgress()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *progress = qobject_cast<QProgressDialog *>(w);
        if (progress && progress->isVisible() && progress->objectName() == "importProgress")
            return progress;
    }
    return nullptr;
}

#define LUMBROOK_WIDGET_TEST_MAIN(TestClass)                                                      \
    int main(int argc, char *argv[])                                                              \
    {                                                                                             \
        if (geteuid() == 0)                                                                       \
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");                                          \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                               \
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);                              \
        QApplication app(argc, argv);                                                             \
        TestClass test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                   \
    }

// HOME for a while: a folder of the test's, so that what the program looks
// for under the user's home (browser profiles) is what the test put there.
class HomeFolder
{
public:
    explicit HomeFolder(const QString &path) : m_old(qgetenv("HOME"))
    {
        QDir().mkpath(path);
        qputenv("HOME", path.toUtf8());
    }
    ~HomeFolder() { qputenv("HOME", m_old); }
    HomeFolder(const HomeFolder &) = delete;
    HomeFolder &operator=(const HomeFolder &) = delete;

private:
    QByteArray m_old;
};

// Writes a small used installation: a tree file, search files and a probe page.
inline void writeUsedInstallation()
{
    TestFolder::write("SEARCHTreeview.dat", "\"R\",4,\"kA\",\"Animals\"\r\n"
                                            "\"kA\",4,\"kA1\",\"Birds\"\r\n"
                                            "\"R\",4,\"kB\",\"Books, films\"\r\n");
    TestFolder::write("SearchFiles/R.dat", "\"Top search\",\"top words\",\"Mon, Jan 5, 2004 14:05\"\r\n");
    TestFolder::write("SearchFiles/kA.dat", "\"Owls\",\"owl facts\",\"Tue, Sep 2, 2014 16:53:07\"\r\n"
                                            "\"Cats, big\",\"lion\r\ntiger\",\"\"\r\n");
}

// A control of a window, found by its name; the test stops when there is none.
template <typename T>
T *control(const QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no control named %s", name);
    return found;
}

// The rows of the search list as "name|last search|keyword text".
inline QStringList rowsOf(const SearchListModel &list)
{
    QStringList rows;
    for (const SearchItem &item : list.items())
        rows << item.name + u'|' + item.lastSearch + u'|' + item.keywords;
    return rows;
}

// Answers the modal dialogs of a test in turn, one function each; a dialog
// beyond the script is rejected and counted.
class DialogScript
{
public:
    using Step = std::function<void(QDialog &)>;
    DialogScript(std::initializer_list<Step> steps) : m_steps(steps)
    {
        Modal::setHandler([this](QDialog &dialog) {
            ++m_shown;
            if (m_steps.isEmpty()) {
                dialog.reject();
                return;
            }
            m_steps.takeFirst()(dialog);
        });
    }
    ~DialogScript() { Modal::setHandler({}); }
    int shown() const { return m_shown; }
    bool done() const { return m_steps.isEmpty(); }

private:
    QList<Step> m_steps;
    int m_shown = 0;
};

// The dialog of a script's step, as its own class.
template <typename T>
T &as(QDialog &dialog)
{
    auto *typed = qobject_cast<T *>(&dialog);
    if (!typed)
        qFatal("unexpected dialog %s", dialog.metaObject()->className());
    return *typed;
}

// Tests that compare a date stamped "now" to the time they read later start
// well inside a minute, so that both fall in the same one.
inline void awayFromTheMinuteEdge()
{
    while (QTime::currentTime().second() >= 55)
        QTest::qWait(200);
}

// Reads the display options into the session, as the start does.
inline void readConfigAsTheStartDoes(Session &session = TestFolder::session())
{
    StoreResult read;
    session.AppConfig = ReadConfig(session.data(), read);
    showProblems(read);
}

// A loaded main window over the current test folder, not yet shown.
inline std::unique_ptr<frmMain> loadedMainWindow(Session &session = TestFolder::session())
{
    auto window = std::make_unique<frmMain>(session);
    window->Form_Load();
    return window;
}

// A loaded and shown main window over a small used installation.
struct MainFixture
{
    std::unique_ptr<frmMain> main;
    // `more` adds to the installation's files before the window loads them.
    explicit MainFixture(const std::function<void()> &more = {})
    {
        writeUsedInstallation();
        if (more)
            more();
        main = loadedMainWindow();
        main->show();
    }
    void trigger(const char *name);
    // "Add a new Search" on the list on show, its dialog filled and saved.
    void addSearch(const QString &name, const QString &keywords)
    {
        DialogScript script{[name, keywords](QDialog &d) {
            control<QLineEdit>(d, "Text1")->setText(name);
            control<QPlainTextEdit>(d, "Text2")->setPlainText(keywords);
            control<QPushButton>(d, "OKButton")->click();
        }};
        trigger("mnuAddWeb");
    }
    void select(const char *key) { main->selectCategory(main->categories().find(key)); }
    void show(const char *key)
    {
        select(key);
        main->ShowSelectedCategory();
    }
};

inline void MainFixture::trigger(const char *name)
{
    control<QAction>(*main, name)->trigger();
}
