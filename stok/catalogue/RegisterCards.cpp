#include "Form120.h"
#include "Form31.h"
#include "Form74.h"
#include "ProductLines.h"
#include "Windows.h"
#include "platform/WindowRegistry.h"

namespace catalogue {
void registerCardWindows() {
  using windows::Frame;
  windows::registerFactory(QStringLiteral("Form31"), [] { return new Form31; },
                           Frame::topLeft(11610, 10065));
  windows::registerFactory(QStringLiteral("Form120"), [] { return new Form120; },
                           Frame::dialog(6810, 3960));
  windows::registerFactory(QStringLiteral("Form74"), [] { return new Form74; },
                           Frame::topLeft(13800, 9840));
  windows::registerFactory(QStringLiteral("Form77"), [] { return new Form77; },
                           Frame::dialog(13005, 9945));
  // The purchases list opens outside the main window, where the window system puts it, with an
  // inner area of its own size.
  windows::registerFactory(QStringLiteral("Form104"), [] { return new Form104; },
                           windows::Placement::TopLevel,
                           Frame::make(Frame::At::Own, 12930, 9270).inner());
}
}  // namespace catalogue
