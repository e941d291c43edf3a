#pragma once

#include <QString>

#include <optional>

class QWidget;

// The program's own Open and Save dialogs, run through Modal so that tests
// answer them. Nothing when the user cancels; the name may be empty.
namespace FileDialogs {
std::optional<QString> askSave(QWidget *parent, const QString &title, const QString &folder,
                               const QString &fileName, const QString &filter);
std::optional<QString> askOpen(QWidget *parent, const QString &title, const QString &folder,
                               const QString &fileName, const QString &filter);
// A Save dialog for any file, which asks before it replaces one.
std::optional<QString> askSaveReplacing(QWidget *parent, const QString &title,
                                        const QString &folder, const QString &fileName);
} // namespace FileDialogs
