#pragma once
// Registers this folder's windows with the window registry (called once at start-up): the
// payment dialogs the sale windows open on F4 through payment::open.
#include <QString>
#include <functional>

#include "platform/WindowRegistry.h"

class DocumentWindow;
class SettlementDialog;

namespace payments {
void registerWindows();
// Opens the payment dialog `name` ("Form61", "Form64"...) for `doc`; false when there is none.
// A maker may return no dialog when it refuses to open (after its own message).
bool openDialog(DocumentWindow* doc, const QString& name);
// Adds a settlement dialog under its name, with the frame it opens in; a later folder adds its
// own (the supplier-side ones).
using MakeDialog = std::function<SettlementDialog*(DocumentWindow*)>;
void registerDialog(const QString& name, MakeDialog make, const windows::Frame& frame);
}  // namespace payments
