#pragma once

class MainWindowOps;
class SearchIndex;
class Session;
class ShownList;

// The Web Searches menu: add, modify and delete, on the shown list; the index
// learns where a search's note went.
class SearchCommands
{
public:
    SearchCommands(Session &session, MainWindowOps &main, ShownList &shown, SearchIndex &index)
        : m_session(session), m_main(main), m_shown(shown), m_index(index)
    {
    }

    void mnuAddWeb_Click();
    void mnuEditWeb_Click();
    void mnuDelWeb_Click();

private:
    Session &m_session;
    MainWindowOps &m_main;
    ShownList &m_shown;
    SearchIndex &m_index;
};
