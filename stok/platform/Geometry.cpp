#include "Geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace geo {

void centreDialog(QWidget* w) {
  const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (!s) return;
  const QRect r = s->geometry();
  const int left = (r.width() * 15 - w->width() * 15 - 1590) / 2 / 15;
  const int top = (r.height() * 15 - w->height() * 15 - 750) / 2 / 15;
  w->move(std::max(0, left), std::max(0, top));
}

QColor vbColor(int bgr) { return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff); }

QColor blinkColor(int second, bool oppositePhase) {
  const bool even = second % 2 == 0;
  return vbColor(even != oppositePhase ? 33023 : 128);
}

void setBack(QWidget* w, const QColor& c) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::Base, c);
  w->setPalette(p);
}

}  // namespace geo
