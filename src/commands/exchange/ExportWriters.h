#pragma once

#include "core/ServiceUrls.h"
#include "platform/FileOps.h"
#include "store/SearchFile.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The HTML page of a category's searches: a title line naming the category,
// one block per search with its name in bold and a link that runs it. Names
// and keywords are written as HTML text, the link's keywords percent-encoded.
QString htmlPage(const QString &categoryText, const SearchList &items,
                 const QString &resultsPrefix);
// The same page with the links that `linkFor` gives for a keyword text.
QString htmlPage(const QString &categoryText, const SearchList &items,
                 const std::function<QString(const QString &)> &linkFor);

// "&", "<", ">" and double quotes as entities, characters beyond ASCII as
// numeric references.
QString htmlText(const QString &text);

// The link to a search: the prefix, with "HTTP://" before it when it has no
// scheme of its own, and the keywords percent-encoded as UTF-8.
QString searchLink(const QString &resultsPrefix, const QString &keywords);
// The link an export writes for a search: on the Lumbrook service as above,
// with the whole keyword text but its site; elsewhere its engine's address.
QString exportLink(const SearchServiceUrls &urls, const QString &keywords);

// A file the user picked, as a message names it: its whole path, in quotes.
QString pickedName(const QString &path);

// The largest transfer file imported.
constexpr qint64 MaxTransferFileBytes = qint64(1024) * 1024 * 1024;

// Why a file cannot be opened for an import as a transfer file, as a
// sentence: a pipe, a device, a file larger than MaxTransferFileBytes.
QString transferOpenProblem(const QString &path, const FileRead &opened);
// The sentence for a file that does not hold searches as a transfer file does.
QString transferRecordsProblem();

// Why a file cannot be imported as a search file, as a sentence; empty when it
// can. It can when it is a regular file of at most MaxTransferFileBytes whose
// records SearchRecordsCheck takes. An empty file can. The file is read piece
// by piece, and no text is made.
QString transferFileProblem(const QString &path);
inline bool isTransferFile(const QString &path)
{
    return transferFileProblem(path).isEmpty();
}

// Why a file the user picked cannot take an export, as a sentence: a folder, a
// pipe or a device is never written to nor replaced. Empty when it can.
QString exportTargetProblem(const QString &path);

// Writes an export: replacing the file atomically, or after its end, on a
// line of its own. False when the whole text could not be written, or the
// target is not a file.
bool writeExport(const QString &path, const QByteArray &data, bool append);
