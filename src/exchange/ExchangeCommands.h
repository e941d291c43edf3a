#pragma once

class CategoryCommands;
class MainWindowOps;
class QString;
class Session;

// The Tools menu's exports of the shown category (an HTML page, a transfer
// file) and the import of a transfer file as a new category.
class ExchangeCommands
{
public:
    ExchangeCommands(Session &session, MainWindowOps &main, CategoryCommands &categories)
        : m_session(session), m_main(main), m_categories(categories)
    {
    }

    void mnuExport_Click();
    void mnuExport2_Click();
    void mnuImport_Click();

private:
    struct Export;
    void exportList(const Export &kind);

    Session &m_session;
    MainWindowOps &m_main;
    CategoryCommands &m_categories;
};
