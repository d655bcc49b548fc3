#include "DialogFrame.h"

#include <QMdiSubWindow>

#include "platform/Geometry.h"

namespace shell {
void placeDialog(QWidget* w) {
  const Qt::WindowFlags fixed = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
    sub->setWindowFlags(Qt::SubWindow | fixed);
    sub->resize(w->size().grownBy(sub->contentsMargins()));
    geo::centreDialog(sub);
  } else {
    geo::centreDialog(w);
  }
}
}  // namespace shell
