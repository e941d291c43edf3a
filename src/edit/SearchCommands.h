#pragma once

class MainWindowOps;

// The Web Searches menu: add, modify and delete, on the shown list.
class SearchCommands
{
public:
    explicit SearchCommands(MainWindowOps &main) : m_main(main) {}

    void mnuAddWeb_Click();
    void mnuEditWeb_Click();
    void mnuDelWeb_Click();

private:
    MainWindowOps &m_main;
};
