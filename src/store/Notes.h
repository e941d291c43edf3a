#pragma once

#include <QString>

#include <optional>

class DataFolder;

// Notes files: one note each, one record holding the text between double
// quotes. A missing file is an empty note; there is no empty notes file.
namespace Notes {
// folder + "/SearchCatNotes/" + SafeFileName(key) + ".dat", in the program folder `folder`
QString categoryNotePath(const QString &folder, const QString &categoryKey);
// The name of a search's notes file, from its keyword text cut before its
// first "?": the letters, digits and marks of every script, blanks, "-" and
// "_". Searches with the same keywords share a note. Where nothing is left of
// a text that is not plain ASCII, "~" and a short hash of the cut text.
// For keyword texts whose letters and digits are all ASCII this is the name
// that earlier versions gave (SafeFileName).
QString WebNoteKey(const QString &keywords);
// The name earlier versions gave: SafeFileName, which drops every letter and
// digit that is not ASCII, so that, for one, all-Chinese keyword texts shared
// one file. A note stored under it is still read until it is saved again.
QString legacyWebNoteKey(const QString &keywords);
// WebNoteKey + ".dat": the file's name in the search notes folder.
QString searchNoteFileName(const QString &keywords);
QString legacySearchNoteFileName(const QString &keywords);
// folder + "/SearchNotes/" + searchNoteFileName
QString searchNotePath(const QString &folder, const QString &keywords);
QString legacySearchNotePath(const QString &folder, const QString &keywords);

// The longest WebNoteKey a search note may have, in bytes of its file name.
constexpr int MaxWebNoteKey = 251;

// A search's note: from its own file, else from the file of the name earlier
// versions gave; nullopt when neither can be read.
std::optional<QString> readSearchNote(DataFolder &data, const QString &keywords);

// The note in a file: nullopt when the file cannot be read or holds no record.
std::optional<QString> readNote(DataFolder &data, const QString &path);
// The same for a file whose way inside the program folder is known.
std::optional<QString> readNoteFile(const QString &path);
// Writes the note (double quotes made apostrophes), replacing the file.
bool writeNote(const DataFolder &data, const QString &path, const QString &text);

// A search's note saved empty: its file goes. Where a note under the name
// earlier versions gave would show instead, an empty note of its own is
// written, and the shared file stays for the other searches. False on a
// failed write or delete.
bool clearSearchNote(const DataFolder &data, const QString &keywords);

// A search's note follows its keyword text: moved to the new keywords' file,
// or deleted when `newKeywords` is nullopt. A note that other searches share
// (`shared`) stays where it is, and the changed search takes a copy along.
// Nothing to do without a note, or when both name the same file. False when a
// copy or delete failed.
bool moveSearchNote(const DataFolder &data, const QString &oldKeywords,
                    const std::optional<QString> &newKeywords, bool shared = false);
} // namespace Notes
