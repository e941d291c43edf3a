/*
 * Opens the note of the selected category or search in a dialog and sends the edited text through
 * the edit history. Each command works out the note's path, reads the present text and gives the
 * dialog a save callback, so nothing is written here directly. Moving a note when its search's
 * keywords change goes through the collection instead, and a failure there ends the program.
 */
#include "NoteCommands.h"

#include "core/MessageTitles.h"
#include "core/Session.h"
#include "browse/ShownList.h"
#include "commands/EditHistory.h"
#include "commands/MainWindowOps.h"
#include "commands/notes/NoteDialogs.h"
#include "store/Notes.h"
#include "platform/ErrorTrap.h"
#include "platform/Modal.h"
#include "store/CategoryTree.h"
#include "store/Collection.h"
#include "store/SearchListModel.h"

#include <QCoreApplication>
#include <QFileInfo>

void NoteCommands::mnuCatNote_Click()
{
    const ErrorTrap trap(QStringLiteral("Problem with Category Notes."), MessageTitles::Serious);
    const SubjectCategory *node = m_main.selectedCategory();
    // Without a selected category the note of the tree's root is edited.
    if (!node)
        node = m_collection.tree().root();
    const QString path = Notes::categoryNotePath(m_session.programFolder(), node->key);
    QString note;
    const bool existed = QFileInfo::exists(path);
    // A category without a note file is no failure: the dialog starts empty. Only a file that
    // exists but cannot be read counts as a failed step.
    if (existed) {
        const std::optional<QString> read = Notes::readNote(m_session.data(), path);
        note = read.value_or(QString());
        trap.step(read.has_value());
    }
    Dialog5 dialog(node->text, note, m_main.dialogParent());
    // A note that cannot be written keeps its dialog open with the text.
    dialog.save = [&](const QString &text) {
        return m_history.pushNote(QStringLiteral("Edit Category Note"), path, text, std::nullopt);
    };
    Modal::exec(dialog);
}

void NoteCommands::mnuWebNote_Click()
{
    // Load_WebNotes: its failures pass silently.
    const SearchListModel &list = m_shown.model();
    const int row = m_main.selectedSearchRow();
    // Without a selected search the dialog still opens, but with no text and no save callback.
    const bool selected = list.count() > 0 && row >= 0;
    QString name, path, note;
    if (selected) {
        const SearchItem &search = list.at(row);
        name = search.name;
        path = Notes::searchNotePath(m_session.programFolder(), search.keywords);
        // The limit counts UTF-8 bytes, not characters, so "é" uses two of them. The check comes
        // before the dialog, so no text is typed that could not be kept.
        if (Notes::WebNoteKey(search.keywords).toUtf8().size() > Notes::MaxWebNoteKey) {
            MessageBox::show(QStringLiteral("Web Search is too long for Web Notes."),
                             MessageTitles::Serious, MessageBox::Critical);
            return;
        }
        note = Notes::readSearchNote(m_session.data(), search.keywords).value_or(QString());
    }
    Dialog6 dialog(selected, name, note, m_main.dialogParent());
    // A copy of the keywords, so that the callback does not go back to the list by row when it
    // saves.
    const QString keywords = selected ? list.at(row).keywords : QString();
    if (selected)
        dialog.save = [&](const QString &text) {
            return m_history.pushNote(QStringLiteral("Edit Search Note"), path, text, keywords);
        };
    Modal::exec(dialog);
}

bool Move_WebNote_File(Session &session, Collection &collection, const QString &oldKeywords,
                       const std::optional<QString> &newKeywords, bool shared)
{
    if (collection.moveSearchNote(oldKeywords, newKeywords, shared))
        return true;
    MessageBox::show(QStringLiteral("Problem deleting old Web Note file."), MessageTitles::Serious,
                     MessageBox::Critical);
    // Nothing more is written: not the list, not the exit's files.
    session.EndingNow = true;
    // This only asks the event loop to end and then returns, so the caller goes on running; the
    // false result is what tells it to stop.
    QCoreApplication::exit(EXIT_FAILURE);
    return false;
}
