#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class Dialog5;
class Dialog6;
} // namespace Ui

// "Add Subject Category Notes".
class Dialog5 : public QDialog
{
    Q_OBJECT
public:
    Dialog5(const QString &categoryText, const QString &note, QWidget *parent = nullptr);
    ~Dialog5() override;

    // Set only by Save; `note` then holds the text with apostrophes for quotes.
    bool confirmed = false;
    QString note;
    // Called by Save with that text; when it returns false (the note could
    // not be written, and that was said), the dialog stays open with the text.
    std::function<bool(const QString &)> save;

private:
    std::unique_ptr<Ui::Dialog5> ui;
};

// "Add Search Notes"; without a search the box is greyed.
class Dialog6 : public QDialog
{
    Q_OBJECT
public:
    Dialog6(bool searchSelected, const QString &searchName, const QString &note,
            QWidget *parent = nullptr);
    ~Dialog6() override;

    bool confirmed = false;
    QString note;
    // As Dialog5's.
    std::function<bool(const QString &)> save;

private:
    std::unique_ptr<Ui::Dialog6> ui;
};
