/*
 * Registers the factories of the three return documents and of their invoice-number dialog.
 * Document sizes come from the policies and the dialog's from its Face, so sizes are changed
 * there.
 */
#include "Windows.h"

#include "Form14.h"
#include "Form15.h"
#include "Form16.h"
#include "Form19.h"
#include "ReturnPolicies.h"
#include "platform/WindowRegistry.h"

namespace returns {
void registerWindows() {
  using windows::Frame;
  // The return windows have no maximise button.
  const auto topLeft = [](const doc::Policy& p) {
    return Frame::topLeft(p.widthTwips, p.heightTwips).noMaximise();
  };
  windows::registerFactory(QStringLiteral("Form14"), [] { return doc::openDocument<Form14>(); },
                           topLeft(counterReturn()));
  windows::registerFactory(QStringLiteral("Form15"), [] { return doc::openDocument<Form15>(); },
                           topLeft(purchaseReturnInvoice()));
  windows::registerFactory(QStringLiteral("Form19"), [] { return doc::openDocument<Form19>(); },
                           topLeft(salesReturnInvoice()));
  // The name must match Form16::face().name, because Form13::open shows the dialog by that name.
  windows::registerFactory(
      QStringLiteral("Form16"), [] { return new Form16; },
      Frame::dialog(Form16::face().widthTwips, Form16::face().heightTwips).noMaximise());
}
}  // namespace returns
