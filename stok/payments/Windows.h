#pragma once
// Registers this folder's windows with the window registry (called once at start-up): the
// payment dialogs the sale windows open on F4 through payment::open.
#include <QString>

class DocumentWindow;

namespace payments {
void registerWindows();
// Opens the payment dialog `name` ("Form61", "Form64"...) for `doc`; false when there is none.
bool openDialog(DocumentWindow* doc, const QString& name);
}  // namespace payments
