#pragma once

#include <QString>

class EditHistory;
class MainWindowOps;
class Collection;
class Session;
class ShownList;

// The Web Searches menu: add, modify and delete, on the shown list; the index
// learns where a search's note went.
class SearchCommands
{
public:
    SearchCommands(Session &session, MainWindowOps &main, ShownList &shown, Collection &collection,
                   EditHistory &history)
        : m_session(session), m_main(main), m_shown(shown), m_collection(collection), m_history(history)
    {
    }

    void mnuAddWeb_Click();
    void mnuEditWeb_Click();
    void mnuDelWeb_Click();

    // Adds a search to the list on show, as "Add a new Search" does, and
    // records it for undo under `text`.
    void addSearch(const QString &name, const QString &keywords, const QString &text);

private:
    Session &m_session;
    MainWindowOps &m_main;
    ShownList &m_shown;
    Collection &m_collection;
    EditHistory &m_history;
};
