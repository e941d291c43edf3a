#pragma once

#include <functional>

class QDialog;

// Runs modal dialogs. Tests set a handler that answers the dialog (for example
// by clicking one of its buttons) instead of waiting for a person.
class Modal
{
public:
    using Handler = std::function<void(QDialog &)>;

    static int exec(QDialog &dialog);
    static void setHandler(Handler handler);
    // Whether a dialog run here is open now.
    static bool isOpen();
};
