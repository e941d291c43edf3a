#include "Modal.h"

#include <QDialog>

namespace {
Modal::Handler &handler()
{
    static Modal::Handler h;
    return h;
}
} // namespace

int Modal::exec(QDialog &dialog)
{
    if (!handler())
        return dialog.exec();
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    handler()(dialog);
    if (dialog.isVisible())
        dialog.hide();
    return dialog.result();
}

void Modal::setHandler(Handler h)
{
    handler() = std::move(h);
}
