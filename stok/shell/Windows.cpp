/*
 * Tells the window registry how to build each shell window, under the name other code uses to show
 * or find it. The names must match those uses, such as "Form65" and "Form119" in the menu table.
 */
#include "Windows.h"

#include <QGuiApplication>
#include <QScreen>

#include "Form1.h"
#include "Form119.h"
#include "Form65.h"
#include "Form75.h"
#include "MDIForm1.h"
#include "platform/WindowRegistry.h"

namespace shell {
void registerWindows() {
  using windows::Frame;
  using windows::Placement;
  windows::registerFactory(QStringLiteral("Form1"), [] { return new Form1; }, Placement::TopLevel,
                           Frame::screenCentre().noMaximise().noMinimise());
  // No Frame is passed, because the factory sizes the window itself. The geometry is set before
  // the maximised state, so it remains if maximising has no effect.
  windows::registerFactory(
      QStringLiteral("MDIForm1"),
      [] {
        auto* w = new MDIForm1;
        // The whole screen, also where no window manager carries out the maximising.
        if (const QScreen* s = QGuiApplication::primaryScreen())
          w->setGeometry(s->availableGeometry());
        w->setWindowState(Qt::WindowMaximized);
        return w;
      },
      Placement::TopLevel);
  windows::registerFactory(QStringLiteral("Form65"), [] { return new Form65; },
                           Frame::dialog(12840, 9510).noMaximise());
  windows::registerFactory(QStringLiteral("Form75"), [] { return new Form75; },
                           Frame::dialog(9015, 5910).noMaximise());
  windows::registerFactory(QStringLiteral("Form119"), [] { return new Form119; },
                           Placement::TopLevel, Frame::screenCentre());
}
}  // namespace shell
