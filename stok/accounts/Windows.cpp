#include "Windows.h"

#include "Form110.h"
#include "Form4.h"
#include "Form6.h"
#include "Form62.h"
#include "InvoiceList.h"
#include "platform/WindowRegistry.h"

namespace accounts {
void registerWindows() {
  // At the work area's top-left corner, in the size it gives itself.
  windows::registerFactory(QStringLiteral("Form4"), [] { return new Form4; },
                           windows::Frame::topLeft(0, 0));
  windows::registerFactory(QStringLiteral("Form62"), [] { return new Form62; });
  windows::registerFactory(QStringLiteral("Form110"), [] { return new Form110; });
  windows::registerFactory(QStringLiteral("Form6"), [] { return new Form6; });
  windows::registerFactory(QStringLiteral("Form5"),
                           [] { return new InvoiceListWindow(InvoiceListWindow::sales()); });
  windows::registerFactory(QStringLiteral("Form76"),
                           [] { return new InvoiceListWindow(InvoiceListWindow::purchases()); });
}
}  // namespace accounts
