#include "FileDialogs.h"

#include "platform/Modal.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {
std::optional<QString> ask(QWidget *parent, QFileDialog::AcceptMode mode, const QString &title,
                           const QString &folder, const QString &fileName, const QString &filter,
                           bool confirmOverwrite = false)
{
    // The desktop's own dialog where it offers one (platform theme or portal).
    QFileDialog dialog(parent, title, folder, filter);
    // Whether to replace or extend a file is asked afterwards, unless the
    // dialog itself is to ask.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    dialog.selectFile(fileName);
    if (Modal::exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    // No name typed: the dialog hands back its folder.
    if (chosen.isEmpty() || QFileInfo(chosen.first()).isDir())
        return QString();
    return chosen.first();
}
} // namespace

std::optional<QString> FileDialogs::askSave(QWidget *parent, const QString &title,
                                            const QString &folder, const QString &fileName,
                                            const QString &filter)
{
    return ask(parent, QFileDialog::AcceptSave, title, folder, fileName, filter);
}

std::optional<QString> FileDialogs::askOpen(QWidget *parent, const QString &title,
                                            const QString &folder, const QString &fileName,
                                            const QString &filter)
{
    return ask(parent, QFileDialog::AcceptOpen, title, folder, fileName, filter);
}

std::optional<QString> FileDialogs::askSaveReplacing(QWidget *parent, const QString &title,
                                                     const QString &folder, const QString &fileName)
{
    return ask(parent, QFileDialog::AcceptSave, title, folder, fileName, QString(), true);
}
