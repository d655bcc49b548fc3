/*
 * Registers three window factories by name, each with its frame, so a window can be opened without
 * its class being known.
 */
#include "Windows.h"

#include "Form12.h"
#include "Form13.h"
#include "Form3.h"
#include "platform/WindowRegistry.h"

namespace sales {
void registerWindows() {
  using windows::Frame;
  windows::registerFactory(QStringLiteral("Form3"), [] { return doc::openDocument<Form3>(); },
                           Frame::topLeft(13680, 10245));
  windows::registerFactory(QStringLiteral("Form12"), [] { return doc::openDocument<Form12>(); },
                           Frame::topLeft(13650, 10425));
  // The frame takes its size from saleFace(), so a change to those dimensions carries over here.
  windows::registerFactory(QStringLiteral("Form13"), [] { return new Form13; },
                           Frame::dialog(Form13::saleFace().widthTwips,
                                         Form13::saleFace().heightTwips)
                               .noMaximise());
}
}  // namespace sales
