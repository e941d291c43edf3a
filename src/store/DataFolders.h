#pragma once

#include "platform/FileOps.h"
#include "store/StoreResult.h"

#include <QString>
#include <QStringList>

// Names of the data files and folders, relative to the program folder.
namespace DataFiles {
inline const QString TreeFile = QStringLiteral("SEARCHTreeview.dat");
inline const QString TreeBackup = QStringLiteral("SEARCHTreeview.bak");
// The tree file as read, kept when its load refused records.
inline const QString TreeDamaged = QStringLiteral("SEARCHTreeview.dat.damaged");
inline const QString ConfigFile = QStringLiteral("ConfigSEARCH.dat");
inline const QString ProbePage = QStringLiteral("LKYtemp.htm");
inline const QString SearchFiles = QStringLiteral("SearchFiles");
inline const QString SearchNotes = QStringLiteral("SearchNotes");
inline const QString SearchCatNotes = QStringLiteral("SearchCatNotes");
inline const QString HoldingSearchFiles = QStringLiteral("TempSearchDat");
inline const QString HoldingCatNotes = QStringLiteral("TempSearchCat");

// folder + "/SearchFiles/" + key + ".dat"
QString searchFilePath(const QString &folder, const QString &key);
// The category's notes file name: SafeFileName of the key + ".dat".
QString categoryNotesName(const QString &key);
} // namespace DataFiles

class DataFolder;

// Creates the missing folders of the program folder `data`, puts the
// placeholder page into the holding folders and brings back what a cut-short
// synchronisation left there. A data folder that is a link, or no folder, is
// reported and left alone.
StoreResult PrepareDataFolders(const DataFolder &data);

// Writes and copies of data files that never reach outside the program folder
// (DataFolder::within): false when the way leads out.
bool writeDataFile(const DataFolder &data, const QString &path, const QByteArray &bytes,
                   Durable durable = Durable::Now);
bool copyDataFile(const DataFolder &data, const QString &from, const QString &to);
// A file from anywhere (one the user chose) into a data file; `eachPiece`
// as copyFileReplacing() has it.
bool copyIntoDataFile(const DataFolder &data, const QString &from, const QString &to,
                      const PieceCheck &eachPiece = {});
