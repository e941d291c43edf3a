#pragma once

#include <QDialog>

class QListWidget;

// "Import from browser": which browser profile to read, or a bookmark file.
class ImportSourceDialog : public QDialog
{
    Q_OBJECT
public:
    // `profiles`: each profile's label; the last entry is "A bookmark file…".
    explicit ImportSourceDialog(const QStringList &profiles, QWidget *parent = nullptr);

    static inline const QString BookmarkFileEntry = QStringLiteral("A bookmark file\u2026");

    // The profile chosen by its place in the list; -1 for a bookmark file.
    int chosenProfile() const;

private:
    QListWidget *m_list;
    int m_profiles;
};
