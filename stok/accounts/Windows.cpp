/*
 * Hands six windows to the window registry, each under a name together with a factory and a frame.
 * Nothing is built here: a factory makes a new window when it is called, and the frame carries the
 * size and placement rule.
 */
#include "Windows.h"

#include "Form110.h"
#include "Form4.h"
#include "Form6.h"
#include "Form62.h"
#include "InvoiceList.h"
#include "platform/WindowRegistry.h"

namespace accounts {
void registerWindows() {
  using windows::Frame;
  // The card at the work area's top-left corner; its dialogs, lists and sale detail where the
  // dialog rule puts them.
  windows::registerFactory(QStringLiteral("Form4"), [] { return new Form4; }, Frame::topLeft(13605, 10155));
  windows::registerFactory(QStringLiteral("Form62"), [] { return new Form62; },
                           Frame::dialog(4590, 4350).noMaximise());
  windows::registerFactory(QStringLiteral("Form110"), [] { return new Form110; },
                           Frame::dialog(4545, 3150).noMaximise());
  windows::registerFactory(QStringLiteral("Form6"), [] { return new Form6; },
                           Frame::dialog(14100, 8715).noMaximise());
  // Form5 and Form76 are one class told apart only by the argument, sales or purchases, so a
  // change to InvoiceListWindow reaches both.
  windows::registerFactory(QStringLiteral("Form5"),
                           [] { return new InvoiceListWindow(InvoiceListWindow::sales()); },
                           Frame::dialog(13945, 9705));
  windows::registerFactory(QStringLiteral("Form76"),
                           [] { return new InvoiceListWindow(InvoiceListWindow::purchases()); },
                           Frame::dialog(13740, 10560));
}
}  // namespace accounts
