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

template <class Dialog>
Make make() {
  return [](DocumentWindow* doc) -> SettlementDialog* { return new Dialog(doc); };
}

QHash<QString, Make>& dialogs() {
  static QHash<QString, Make> all{
      {QStringLiteral("Form61"), make<Form61>()}, {QStringLiteral("Form71"), make<Form71>()},
      {QStringLiteral("Form63"), make<Form63>()}, {QStringLiteral("Form72"), make<Form72>()},
      {QStringLiteral("Form64"), make<Form64>()}, {QStringLiteral("Form70"), make<Form70>()},
      {QStringLiteral("Form73"), make<Form73>()},
  };
  return all;
}
}  // namespace

bool openDialog(DocumentWindow* doc, const QString& name) {
  const auto it = dialogs().find(name);
  if (!doc || !doc->documentWidget() || it == dialogs().end()) return false;
  // The dialog already serving this document is only brought forward.
  if (auto* open = qobject_cast<SettlementDialog*>(windows::find(name));
      open && open->document() == doc) {
    open->raise();
    open->activateWindow();
    return true;
  }
  // A dialog may refuse to open (with its own message).
  if (SettlementDialog* dialog = it.value()(doc)) dialog->start();
  return true;
}

void registerDialog(const QString& name, MakeDialog make) { dialogs().insert(name, std::move(make)); }

void registerWindows() { payment::setOpener(openDialog); }
}  // namespace payments
