#pragma once

class MainWindowOps;
class Session;
class ShownList;

// The Web Searches menu: add, modify and delete, on the shown list.
class SearchCommands
{
public:
    SearchCommands(Session &session, MainWindowOps &main, ShownList &shown)
        : m_session(session), m_main(main), m_shown(shown)
    {
    }

    void mnuAddWeb_Click();
    void mnuEditWeb_Click();
    void mnuDelWeb_Click();

private:
    Session &m_session;
    MainWindowOps &m_main;
    ShownList &m_shown;
};
