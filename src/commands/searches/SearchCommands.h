#pragma once

#include <QString>

class EditHistory;
class MainWindowOps;
class Collection;
class Session;
class ShownList;

// The Web Searches menu: add, modify and delete, on the shown list, each one
// step of the edit history.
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

    // Adds a search to the list on show, as "Add a new Search" does: one
    // step for undo, named `text`.
    void AddSearchItem(const QString &name, const QString &keywords, const QString &text);

private:
    Session &m_session;
    MainWindowOps &m_main;
    ShownList &m_shown;
    Collection &m_collection;
    EditHistory &m_history;
};
