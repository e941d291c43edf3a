#pragma once

#include <QString>

#include <optional>

class CategoryTree;
class EditHistory;
class MainWindowOps;
class SearchIndex;
class Session;
class ShownList;

// "Category Notes" and "Search Notes": the note of the selected category or
// search, edited in its dialog.
class NoteCommands
{
public:
    NoteCommands(Session &session, MainWindowOps &main, const CategoryTree &tree,
                 const ShownList &shown, SearchIndex &index, EditHistory &history)
        : m_session(session), m_main(main), m_tree(tree), m_shown(shown), m_index(index),
          m_history(history)
    {
    }

    void mnuCatNote_Click();
    void mnuWebNote_Click();

private:
    Session &m_session;
    MainWindowOps &m_main;
    const CategoryTree &m_tree;
    const ShownList &m_shown;
    SearchIndex &m_index;
    EditHistory &m_history;
};

// Moves a search's note to the file of its new keyword text, or deletes it
// (`newKeywords` none). On a failure it says so and ends the program at once,
// without the saving steps of the exit; it then returns false, and the caller
// must stop. The index learns where the note went.
bool Move_WebNote_File(Session &session, SearchIndex &index, const QString &oldKeywords,
                       const std::optional<QString> &newKeywords);
