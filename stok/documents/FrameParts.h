#pragma once
// Small helpers the document frame's files share.
#include <QLabel>
#include <QString>
#include <QVariant>
#include <utility>

#include "data/Database.h"
#include "platform/Format.h"

namespace doc::frame {

// A number shown without a format: "2", "2,5".
using fmtx::plain;
inline QString plain(const QVariant& v) { return v.isNull() ? QString() : plain(v.toDouble()); }

// A control carrying its name, so that tests and other windows find it.
template <class T, class... Args>
T* named(const QString& name, Args&&... args) {
  auto* w = new T(std::forward<Args>(args)...);
  w->setObjectName(name);
  return w;
}

// A label whose text changes with every scan. Its size is fixed, so that a new text repaints the
// label alone instead of laying out and repainting the whole window. `points` 0 = normal type.
inline QLabel* valueLabel(QWidget* parent, const QString& name, int width, int points = 0) {
  auto* l = named<QLabel>(name, parent);
  if (points > 0) {
    QFont f = l->font();
    f.setPointSize(points);
    f.setBold(true);
    l->setFont(f);
  }
  l->setAutoFillBackground(true);  // opaque: the window behind it is not painted again
  l->setFixedSize(width, l->fontMetrics().height() + 6);
  return l;
}

// Widens a value label, where it is narrower, so that `widest` reads whole in its type.
inline void holdWhole(QLabel* l, const QString& widest) {
  const int needed = l->fontMetrics().horizontalAdvance(widest) + 2 * l->margin() + 8;
  if (l->width() < needed) l->setFixedWidth(needed);
}

inline QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

inline void dbFailed(QWidget* parent, const DbError& e) {
  msg::critical(parent, db::kNotSaved + QLatin1Char('\n') + e.text, QStringLiteral("Hata"));
}

}  // namespace doc::frame
