#pragma once

#include <QString>

#include <optional>

class DataFolder;

// Notes files: one note each, one record holding the text between double
// quotes. A missing file is an empty note; there is no empty notes file.
namespace Notes {
// folder + "/SearchCatNotes/" + SafeFileName(key) + ".dat", in the program folder `folder`
QString categoryNotePath(const QString &folder, const QString &categoryKey);
// SafeFileName of the keyword text: searches with the same keywords share a note.
QString WebNoteKey(const QString &keywords);
// folder + "/SearchNotes/" + WebNoteKey + ".dat"
QString searchNotePath(const QString &folder, const QString &keywords);

// The longest WebNoteKey a search note may have.
constexpr int MaxWebNoteKey = 251;

// The note in a file: nullopt when the file cannot be read or holds no record.
std::optional<QString> readNote(DataFolder &data, const QString &path);
// Writes the note (double quotes made apostrophes), replacing the file.
bool writeNote(const DataFolder &data, const QString &path, const QString &text);

// A search's note follows its keyword text: moved to the new keywords' file,
// or deleted when `newKeywords` is nullopt. Nothing to do without a note, or
// when both name the same file. False when a copy or delete failed.
bool moveSearchNote(const DataFolder &data, const QString &oldKeywords,
                    const std::optional<QString> &newKeywords);
} // namespace Notes
