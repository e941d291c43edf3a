#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class DialogPDAprompt;
}

// "Export File": append the export to the chosen file, or overwrite it. The
// close box means Append.
class DialogPDAprompt : public QDialog
{
    Q_OBJECT
public:
    explicit DialogPDAprompt(QWidget *parent = nullptr);
    ~DialogPDAprompt() override;

    bool ExportAppend = true;

private:
    std::unique_ptr<Ui::DialogPDAprompt> ui;
};
