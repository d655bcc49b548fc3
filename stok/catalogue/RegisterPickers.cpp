/*
 * Gives the window registry, for six windows, a name, a function that makes a new instance and a
 * dialog frame that cannot be maximised.
 */
#include "Form111.h"
#include "Form112.h"
#include "Form116.h"
#include "Form117.h"
#include "Form66.h"
#include "Form67.h"
#include "Windows.h"
#include "platform/WindowRegistry.h"

namespace catalogue {
void registerPickerWindows() {
  using windows::Frame;
  // The name is plain text that the compiler does not check against the class beside it, so a
  // renamed window needs both changed. This frame and the next have the same size, written out
  // twice.
  windows::registerFactory(QStringLiteral("Form117"), [] { return new Form117; },
                           Frame::dialog(8790, 7935).noMaximise());
  windows::registerFactory(QStringLiteral("Form116"), [] { return new Form116; },
                           Frame::dialog(8790, 7935).noMaximise());
  windows::registerFactory(QStringLiteral("Form67"), [] { return new Form67; },
                           Frame::dialog(8655, 7950).noMaximise());
  windows::registerFactory(QStringLiteral("Form66"), [] { return new Form66; },
                           Frame::dialog(4965, 6870).noMaximise());
  windows::registerFactory(QStringLiteral("Form111"), [] { return new Form111; },
                           Frame::dialog(6705, 7920).noMaximise());
  windows::registerFactory(QStringLiteral("Form112"), [] { return new Form112; },
                           Frame::dialog(3675, 2145).noMaximise());
}
}  // namespace catalogue
