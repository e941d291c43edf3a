#pragma once

class CategoryCommands;
class MainWindowOps;
class QString;
class Session;
class ShownList;

// The Tools menu's exports of the shown category (an HTML page, a transfer
// file) and the import of a transfer file as a new category.
class ExchangeCommands
{
public:
    ExchangeCommands(Session &session, MainWindowOps &main, const ShownList &shown,
                     CategoryCommands &categories)
        : m_session(session), m_main(main), m_shown(shown), m_categories(categories)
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
    const ShownList &m_shown;
    CategoryCommands &m_categories;
};
