#pragma once
// The controls of a window the keyboard-at-rest table reaches, and what a control that takes typing
// shows.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <optional>

#include "EveryWindow.h"

namespace atrest {

// Whether `w` stands in a combo box, a spin box or a calendar: a part of another control.
inline bool partOfAnother(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QAbstractItemView*>(p))
      return true;
  return false;
}

template <class T>
inline QList<T*> usableControls(QWidget* window) {
  QList<T*> out;
  for (T* c : everywindow::controls<T>(window))
    if (everywindow::usable(c) && !partOfAnother(c)) out << c;
  return out;
}

inline QList<QLineEdit*> typedBoxes(QWidget* window) {
  QList<QLineEdit*> out;
  for (QLineEdit* b : usableControls<QLineEdit>(window))
    if (!b->isReadOnly()) out << b;
  return out;
}

inline QList<QAbstractItemView*> lists(QWidget* window) {
  QList<QAbstractItemView*> out;
  for (QAbstractItemView* v : usableControls<QAbstractItemView>(window))
    if (v->model() && v->model()->rowCount() > 0 && (v->focusPolicy() & Qt::ClickFocus)) out << v;
  return out;
}

// How many rows each list of the window shows.
inline QList<int> listRows(QWidget* window) {
  QList<int> out;
  if (window)
    for (QAbstractItemView* v : usableControls<QAbstractItemView>(window)) out << (v->model() ? v->model()->rowCount() : -1);
  return out;
}

inline QList<QAbstractButton*> tabButtons(QWidget* window) {
  QList<QAbstractButton*> out;
  for (QAbstractButton* b : usableControls<QAbstractButton>(window))
    if (b->focusPolicy() & Qt::TabFocus) out << b;
  return out;
}

// The first cell of a list that shows (that takes typing, with `editable`): row 0, the first such
// column not hidden.
inline QModelIndex firstCell(QAbstractItemView* v, bool editable = false) {
  for (int c = 0; c < v->model()->columnCount(); ++c) {
    if (auto* t = qobject_cast<QTableView*>(v); t && t->isColumnHidden(c)) continue;
    const QModelIndex cell = v->model()->index(0, c);
    if (!editable || (v->model()->flags(cell) & Qt::ItemIsEditable)) return cell;
  }
  return {};
}

// Whether `w` takes typed text: an editable box, a spin or date box, an editable combo (or a part
// of one).
inline bool takesTyping(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (auto* b = qobject_cast<const QLineEdit*>(w)) {
      if (b->isReadOnly()) return false;
      if (!qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) && !qobject_cast<const QComboBox*>(w->parentWidget()))
        return true;
      continue;
    }
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return !s->isReadOnly();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->isEditable();
    return false;
  }
  return false;
}

// What a control that takes typing shows.
inline std::optional<QString> typedText(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return s->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* b = qobject_cast<const QLineEdit*>(w);
        b && !qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) && !qobject_cast<const QComboBox*>(w->parentWidget()))
      return b->text();
  }
  return std::nullopt;
}

// Whether `w` is `control`, stands in it or holds it (a combo and its box, a date and its box).
inline bool partOf(const QWidget* w, const QWidget* control) {
  return control && (w == control || control->isAncestorOf(w) || w->isAncestorOf(control));
}

}  // namespace atrest
