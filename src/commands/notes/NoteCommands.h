#pragma once

#include <QString>

#include <optional>

class Collection;
class EditHistory;
class MainWindowOps;
class Session;
class ShownList;

// "Category Notes" and "Search Notes": the note of the selected category or
// search, edited in its dialog.
class NoteCommands
{
public:
    NoteCommands(Session &session, MainWindowOps &main, Collection &collection,
                 const ShownList &shown, EditHistory &history)
        : m_session(session), m_main(main), m_collection(collection), m_shown(shown),
          m_history(history)
    {
    }

    void mnuCatNote_Click();
    void mnuWebNote_Click();

private:
    Session &m_session;
    MainWindowOps &m_main;
    Collection &m_collection;
    const ShownList &m_shown;
    EditHistory &m_history;
};

// Moves a search's note to the file of its new keyword text, or deletes it
// (`newKeywords` none); a note that other searches have too (`shared`) stays
// and is copied. On a failure it says so and ends the program at once,
// without the saving steps of the exit; it then returns false, and the caller
// must stop.
bool Move_WebNote_File(Session &session, Collection &collection, const QString &oldKeywords,
                       const std::optional<QString> &newKeywords, bool shared = false);
