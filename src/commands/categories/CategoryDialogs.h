#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class Dialog1;
class Dialog2;
} // namespace Ui

// "Create a New Subject Category": the name of the new category.
class Dialog1 : public QDialog
{
    Q_OBJECT
public:
    explicit Dialog1(QWidget *parent = nullptr);
    ~Dialog1() override;

    // Set when the dialog closed by Save with a name.
    bool created = false;
    QString categoryName;

private:
    void OKButton_Click();
    std::unique_ptr<Ui::Dialog1> ui;
};

// "Rename a Subject Category": the old name shown, the new one typed.
class Dialog2 : public QDialog
{
    Q_OBJECT
public:
    Dialog2(const QString &oldName, QWidget *parent = nullptr);
    ~Dialog2() override;

    bool renamed = false;
    QString categoryName;

private:
    void OKButton_Click();
    std::unique_ptr<Ui::Dialog2> ui;
};
