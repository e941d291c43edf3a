/*
 * Builds the help viewer around one QHelpEngine, which supplies the contents tree, the index and
 * the full-text search. The constructor does nearly all the work: it opens the engine's collection
 * in the user's cache folder, registers the help file there if needed, lays out the widgets and
 * connects them. A choice in the contents, index or search results ends in showTopic, which sets
 * the page's source; the page then asks the engine for the bytes. If the help file is absent, the
 * same window opens with an explanation in place of the start topic.
 */
#include "HelpWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// Pages come out of the help file.
class HelpPage : public QTextBrowser
{
public:
    HelpPage(QHelpEngine *engine, QWidget *parent) : QTextBrowser(parent), m_engine(engine) {}

    // Called for the page itself and also for the images and style sheets it refers to, so all of
    // these resolve inside the help file. Addresses with another scheme take QTextBrowser's usual
    // route.
    QVariant loadResource(int type, const QUrl &name) override
    {
        if (name.scheme() == QLatin1String("qthelp"))
            return m_engine->fileData(name);
        return QTextBrowser::loadResource(type, name);
    }

private:
    // Not owned: the engine and this page are both children of the window.
    QHelpEngine *m_engine;
};
} // namespace

HelpWindow::HelpWindow(const QString &programFolder, QWidget *owner)
    : QMainWindow(owner, Qt::Window), m_file(programFolder + u'/' + HelpFile)
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Closing deletes the window, so a pointer kept elsewhere must notice that, as a QPointer
    // does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lumbrook Web Search Help"));

    // The help file stays read-only; the engine keeps its own notes elsewhere.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // The collection is a database file, and it cannot be created in a folder that does not exist.
    QDir().mkpath(cache);
    m_engine = new QHelpEngine(cache + QStringLiteral("/lumbrook-help.qhc"), this);
    // Its own collection, which it fills: not read-only.
    m_engine->setReadOnly(false);
    // Opens the collection, creating it on first use; the registration queries below work on what
    // it holds.
    m_engine->setupData();
    const QString &file = m_file;
    const bool present = QFileInfo(file).isFile();
    if (present) {
        const QString ns = QHelpEngineCore::namespaceName(file);
        // The collection outlasts the program and remembers where each help file lay. If the
        // program moves from /opt/a to /opt/b, the namespace is still registered but its file name
        // differs, so the old entry is dropped and the new path registered. With an unchanged path
        // both tests are false and nothing is registered again.
        if (!m_engine->registeredDocumentations().contains(ns)
            || m_engine->documentationFileName(ns) != file) {
            m_engine->unregisterDocumentation(ns);
            m_engine->registerDocumentation(file);
        }
        // Only what changed since the last opening is indexed again.
        m_engine->searchEngine()->scheduleIndexDocumentation();
    }

    m_page = new HelpPage(m_engine, this);
    m_page->setObjectName(QStringLiteral("helpPage"));
    auto *tabs = new QTabWidget(this);
    tabs->addTab(m_engine->contentWidget(), QStringLiteral("Contents"));
    tabs->addTab(m_engine->indexWidget(), QStringLiteral("Index"));
    auto *search = new QWidget(tabs);
    auto *searchLayout = new QVBoxLayout(search);
    searchLayout->addWidget(m_engine->searchEngine()->queryWidget());
    searchLayout->addWidget(m_engine->searchEngine()->resultWidget());
    tabs->addTab(search, QStringLiteral("Search"));
    // The chosen tab takes the keys: on Search, its query box, ready to type.
    if (auto *query = m_engine->searchEngine()->queryWidget()->findChild<QLineEdit *>())
        search->setFocusProxy(query);
    connect(tabs, &QTabWidget::currentChanged, tabs, [tabs] { tabs->currentWidget()->setFocus(); });

    auto *splitter = new QSplitter(this);
    splitter->addWidget(tabs);
    splitter->addWidget(m_page);
    // Index 1 is the page; the tabs keep the default factor of 0, so extra width goes to the page.
    splitter->setStretchFactor(1, 3);
    setCentralWidget(splitter);
    auto *engineLine = new QLabel(this);
    engineLine->setObjectName(QStringLiteral("lblEngine"));
    statusBar()->addWidget(engineLine);
    resize(900, 620);

    connect(m_engine->contentWidget(), &QHelpContentWidget::linkActivated, this,
            &HelpWindow::showTopic);
    connect(m_engine->indexWidget(), &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink &link) { showTopic(link.url); });
    // A keyword can lead to several topics. The first is opened without asking, and an empty list
    // leaves the page as it is.
    connect(m_engine->indexWidget(), &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink> &links) {
                if (!links.isEmpty())
                    showTopic(links.first().url);
            });
    connect(m_engine->searchEngine()->queryWidget(), &QHelpSearchQueryWidget::search, this,
            [this] {
                // The query widget only announces that a search is wanted; the engine has to be
                // given its input here. The results then appear in the engine's own result widget.
                m_engine->searchEngine()->search(
                    m_engine->searchEngine()->queryWidget()->searchInput());
            });
    connect(m_engine->searchEngine()->resultWidget(), &QHelpSearchResultWidget::requestShowLink,
            this, &HelpWindow::showTopic);

    if (present) {
        showTopic(QUrl(StartTopic));
    } else {
        // The folder's path is escaped because it may hold characters such as "&" or "<", which
        // would otherwise be read as markup.
        m_page->setHtml(QStringLiteral("<h2>The help is not installed</h2><p>The help file <b>")
                        + HelpFile
                        + QStringLiteral("</b> was not found in the program folder <b>")
                        + QFileInfo(m_file).absolutePath().toHtmlEscaped()
                        + QStringLiteral("</b>. Installing the program again puts it there.</p>"));
    }
}

void HelpWindow::showTopic(const QUrl &url)
{
    m_page->setSource(url);
}

void HelpWindow::setEngineLine(const QString &text)
{
    // The label is found by its object name, so this must stay the same as the name set in the
    // constructor.
    findChild<QLabel *>(QStringLiteral("lblEngine"))->setText(text);
}

void HelpWindow::showStartTopic()
{
    // Checked at each call: without the file, the page keeps the explanation set by the
    // constructor.
    if (QFileInfo(m_file).isFile())
        showTopic(QUrl(StartTopic));
}
