#pragma once

#include <QString>

#include <optional>

class MainWindowOps;
class Session;

// "Category Notes" and "Search Notes": the note of the selected category or
// search, edited in its dialog.
class NoteCommands
{
public:
    NoteCommands(Session &session, MainWindowOps &main) : m_session(session), m_main(main) {}

    void mnuCatNote_Click();
    void mnuWebNote_Click();

private:
    Session &m_session;
    MainWindowOps &m_main;
};

// Moves a search's note to the file of its new keyword text, or deletes it
// (`newKeywords` none). On a failure it says so and ends the program at once,
// without the saving steps of the exit; it then returns false, and the caller
// must stop.
bool Move_WebNote_File(Session &session, const QString &oldKeywords,
                       const std::optional<QString> &newKeywords);
