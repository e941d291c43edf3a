#pragma once

#include <QMainWindow>

class QHelpEngine;
class QTextBrowser;

// The program's help: contents, index and search beside the page, from the
// help file in the program folder. One window for the whole program.
class HelpWindow : public QMainWindow
{
    Q_OBJECT
public:
    static inline const QString HelpFile = QStringLiteral("SEARCHHelp2.qch");
    static inline const QString StartTopic =
        QStringLiteral("qthelp://software.lumbrook.websearch/doc/html/lkyh1gc3.htm");

    // Reads the help file of `programFolder`; opens at the start topic.
    HelpWindow(const QString &programFolder, QWidget *owner);

    void showStartTopic();
    // The line under the page that names the search engine in use.
    void setEngineLine(const QString &text);

    QTextBrowser *page() const { return m_page; }
    QHelpEngine *engine() const { return m_engine; }

private:
    void showTopic(const QUrl &url);

    QString m_file;
    QHelpEngine *m_engine = nullptr;
    QTextBrowser *m_page = nullptr;
};
