/*
 * Keeps a table from dialog names to makers and opens settlement dialogs from it for a document
 * window. registerWindows() fills the table, declares the frames and hands openDialog() to the
 * payment opener, so it has to run before these dialogs can be opened by name.
 */
#include "Windows.h"

#include <QHash>
#include <functional>

#include "CardDialog.h"
#include "ChequeNoteDialogs.h"
#include "InstalmentDialogs.h"
#include "OpenAccountDialogs.h"
#include "platform/WindowRegistry.h"
#include "documents/DocumentWindow.h"

namespace payments {
namespace {
using Make = MakeDialog;

// Wraps a constructor taking a DocumentWindow* as a maker, so different dialog classes fit one
// table.
template <class Dialog>
Make make() {
  return [](DocumentWindow* doc) -> SettlementDialog* { return new Dialog(doc); };
}

QHash<QString, Make>& dialogs() {
  // Created on first use, so registration does not depend on the order in which static objects are
  // initialised.
  static QHash<QString, Make> all;
  return all;
}
}  // namespace

bool openDialog(DocumentWindow* doc, const QString& name) {
  const auto it = dialogs().find(name);
  if (!doc || !doc->documentWidget() || it == dialogs().end()) return false;
  // The dialog already serving this document is only brought forward.
  if (auto* open = qobject_cast<SettlementDialog*>(windows::find(name));
      open && open->document() == doc) {
    // Reached only for the same document; a dialog open for another one does not stop a new one
    // being made.
    open->raise();
    open->activateWindow();
    return true;
  }
  // A dialog may refuse to open (with its own message).
  if (SettlementDialog* dialog = it.value()(doc)) dialog->start();
  // True even when the maker returned no dialog: the name was known.
  return true;
}

void registerDialog(const QString& name, MakeDialog make, const windows::Frame& frame) {
  // Registering a name again replaces its maker.
  dialogs().insert(name, std::move(make));
  windows::declareFrame(name, frame);
}

void registerWindows() {
  // Every settlement dialog stands where the dialog rule puts it, without a maximise button.
  const auto dialog = [](int w, int h) { return windows::Frame::dialog(w, h).noMaximise(); };
  registerDialog(QStringLiteral("Form61"), make<Form61>(), dialog(4530, 4650));
  registerDialog(QStringLiteral("Form71"), make<Form71>(), dialog(4005, 3585));
  registerDialog(QStringLiteral("Form63"), make<Form63>(), dialog(10035, 7290));
  registerDialog(QStringLiteral("Form72"), make<Form72>(), dialog(2475, 4185));
  registerDialog(QStringLiteral("Form64"), make<Form64>(), dialog(8505, 8805));
  registerDialog(QStringLiteral("Form70"), make<Form70>(), dialog(10080, 6030));
  registerDialog(QStringLiteral("Form73"), make<Form73>(), dialog(10065, 4500));
  payment::setOpener(openDialog);
}
}  // namespace payments
