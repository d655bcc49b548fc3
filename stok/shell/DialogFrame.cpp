#include "DialogFrame.h"

#include <QMdiSubWindow>

#include "platform/WindowRegistry.h"

namespace shell {
void placeDialog(QWidget* w) {
  // The frame fits the size the window gave itself.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
    sub->resize(w->size().grownBy(sub->contentsMargins()));
  windows::place(w, windows::Frame::dialog(0, 0).noMaximise());
}
}  // namespace shell
