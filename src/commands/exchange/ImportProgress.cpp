/*
 * Builds the dialog of a long import on a scale of 0 to 1000 and hands its ownership to the
 * caller.
 */
#include "ImportProgress.h"

#include <QProgressDialog>

std::unique_ptr<QProgressDialog> ImportProgress::open(QWidget *parent, const QString &title,
                                                      const QString &label)
{
    auto progress = std::make_unique<QProgressDialog>(label, QStringLiteral("Cancel"), 0, 1000, parent);
    progress->setObjectName(QStringLiteral("importProgress"));
    progress->setWindowTitle(title);
    // Wide enough for its title beside the window manager's buttons.
    progress->setMinimumWidth(progress->fontMetrics().horizontalAdvance(title) + 160);
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(AfterMs);
    // Without these two settings the dialog would reset and hide itself on reaching 1000, before
    // its owner deletes it.
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setValue(0);
    return progress;
}
