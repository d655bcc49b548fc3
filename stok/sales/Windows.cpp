#include "Windows.h"

#include "Form12.h"
#include "Form13.h"
#include "Form3.h"
#include "platform/WindowRegistry.h"

namespace sales {
namespace {
// A sale window that could not take its number is not shown.
template <class W>
QWidget* openDocument() {
  auto* w = new W;
  if (w->opened()) return w;
  delete w;
  return nullptr;
}
}  // namespace

void registerWindows() {
  using windows::Frame;
  windows::registerFactory(QStringLiteral("Form3"), [] { return openDocument<Form3>(); },
                           Frame::topLeft(13680, 10245));
  windows::registerFactory(QStringLiteral("Form12"), [] { return openDocument<Form12>(); },
                           Frame::topLeft(13650, 10425));
  windows::registerFactory(QStringLiteral("Form13"), [] { return new Form13; },
                           Frame::dialog(Form13::saleFace().widthTwips,
                                         Form13::saleFace().heightTwips)
                               .noMaximise());
}
}  // namespace sales
