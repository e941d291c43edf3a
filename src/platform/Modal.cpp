#include "Modal.h"

#include <QDialog>
#include <QScopeGuard>

namespace {
Modal::Handler &handler()
{
    static Modal::Handler h;
    return h;
}

int open = 0;
} // namespace

bool Modal::isOpen()
{
    return open > 0;
}

int Modal::exec(QDialog &dialog)
{
    ++open;
    const auto closed = qScopeGuard([] { --open; });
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
