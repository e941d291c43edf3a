#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class dlgEula;
}

// The first-run agreement. Accepted: start-up goes on; rejected: the program ends.
class dlgEula : public QDialog
{
    Q_OBJECT
public:
    explicit dlgEula(QWidget *parent = nullptr);
    ~dlgEula() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::dlgEula> ui;
};
