#pragma once
// Registers this folder's windows with the window registry (called once at start-up): the
// payment dialogs the sale windows open on F4 through payment::open.
#include <QString>
#include <functional>

class DocumentWindow;
class SettlementDialog;

namespace payments {
void registerWindows();
// Opens the payment dialog `name` ("Form61", "Form64"...) for `doc`; false when there is none.
// A maker may return no dialog when it refuses to open (after its own message).
bool openDialog(DocumentWindow* doc, const QString& name);
// A later folder adds its own settlement dialogs (the supplier-side ones) under their names.
using MakeDialog = std::function<SettlementDialog*(DocumentWindow*)>;
void registerDialog(const QString& name, MakeDialog make);
}  // namespace payments
