#pragma once

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

// The progress of an import that reads a large file: shown with Cancel once
// the import has taken AfterMs, window-modal, so that setting its value keeps
// the windows painting. It stays until it is deleted.
class ImportProgress
{
public:
    static inline int AfterMs = 500;

    static std::unique_ptr<QProgressDialog> open(QWidget *parent, const QString &title,
                                                 const QString &label);
};
