#include "Geometry.h"

#include <QWidget>
#include <algorithm>

namespace geo {

QPoint dialogPlaceTwips(QSize spaceTwips, QSize sizeTwips) {
  return {(spaceTwips.width() - sizeTwips.width() - 1590) / 2,
          (spaceTwips.height() - sizeTwips.height() - 750) / 2};
}

QPoint dialogPlace(QSize spacePx, QSize sizeTwips) {
  const QPoint tw = dialogPlaceTwips(spacePx * 15, sizeTwips);
  return {std::max(0, twips(tw.x())), std::max(0, twips(tw.y()))};
}

QColor vbColor(int bgr) { return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff); }

QColor blinkColor(int second, bool oppositePhase) {
  const bool even = second % 2 == 0;
  return vbColor(even != oppositePhase ? 33023 : 128);
}

void setBack(QWidget* w, const QColor& c) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  // The surface only: the boxes on it keep their own ground, so an open box reads as one.
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
}

}  // namespace geo
