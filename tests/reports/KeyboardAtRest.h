#pragma once
// What a step of the keyboard-at-rest table may not do, watched while it runs: move a date, press
// a button while it holds the keyboard or press the button the step clicked again, write or change
// a row (but the scanned product's line of a document window), move a list's current row, change
// what a control of the window shows (Values).
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QApplication>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantMap>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "data/Database.h"

namespace atrest {

// A widget by its own name, or by its nearest named parent and its class.
inline QString nameOf(const QWidget* w) {
  if (!w) return QStringLiteral("(none)");
  const QWidget* named = w;
  while (named && named->objectName().isEmpty()) named = named->parentWidget();
  QString n = named ? named->objectName() : QStringLiteral("?");
  if (named != w) n += QLatin1Char('/') + QString::fromLatin1(w->metaObject()->className());
  return n;
}

// Every row of every table, as the file holds it now; taken again only after the connection wrote.
class DbImage {
 public:
  static qint64 writes() { return db::scalar(QStringLiteral("SELECT total_changes()")).toLongLong(); }

  void take() {
    writes_ = writes();
    tables_.clear();
    QSqlQuery names = db::exec(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    QStringList all;
    while (names.next()) all << names.value(0).toString();
    for (const QString& t : all) {
      std::vector<QVariantMap>& rows = tables_[t];
      QSqlQuery q = db::exec(QStringLiteral("SELECT * FROM \"%1\"").arg(t));
      while (q.next()) {
        QVariantMap m;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) m[r.fieldName(i)] = r.value(i);
        rows.push_back(std::move(m));
      }
    }
  }
  // Takes the image again when something was written since it was taken.
  void refresh() {
    if (writes() != writes_) take();
  }
  bool stale() const { return writes() != writes_; }

  // The rows of `now` that are not in this image, table by table (a changed row counts as new).
  std::map<QString, std::vector<QVariantMap>> newRows(const DbImage& now) const {
    std::map<QString, std::vector<QVariantMap>> out;
    for (const auto& [table, rows] : now.tables_) {
      const auto was = tables_.find(table);
      for (const QVariantMap& r : rows)
        if (was == tables_.end() || std::find(was->second.begin(), was->second.end(), r) == was->second.end())
          out[table].push_back(r);
    }
    return out;
  }
  // The tables whose rows are not as in `now` (a row gone, added or changed).
  QStringList changedTables(const DbImage& now) const {
    QStringList out;
    for (const auto& [table, rows] : now.tables_) {
      const auto was = tables_.find(table);
      if (was == tables_.end() || was->second != rows) out << table;
    }
    return out;
  }

 private:
  qint64 writes_ = -1;
  std::map<QString, std::vector<QVariantMap>> tables_;
};

// Watches one step: the dates, the lists' current rows and the buttons pressed meanwhile.
class Watch {
 public:
  explicit Watch(QAbstractButton* clicked = nullptr) : context_(std::make_unique<QObject>()), clicked_(clicked) {
    for (QWidget* w : QApplication::allWidgets()) {
      if (!w->isVisible()) continue;
      if (auto* d = qobject_cast<QDateTimeEdit*>(w)) dates_.push_back({d, d->dateTime()});
      if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model() && !qobject_cast<QHeaderView*>(v))
        lists_.push_back({v, v->currentIndex().row(), v->model()->rowCount()});
      if (auto* b = qobject_cast<QAbstractButton*>(w))
        QObject::connect(b, &QAbstractButton::clicked, context_.get(), [this, b] {
          if (b == clicked_) pressed_ << QStringLiteral("button %1 pressed again").arg(nameOf(b));
          else if (b->hasFocus()) pressed_ << QStringLiteral("button %1 pressed by a key").arg(nameOf(b));
        });
    }
  }

  QStringList faults() const {
    QStringList out;
    for (const auto& [box, before] : dates_)
      if (box && box->dateTime() != before)
        out << QStringLiteral("date %1 moved %2 -> %3")
                   .arg(nameOf(box), before.date().toString(Qt::ISODate), box->date().toString(Qt::ISODate));
    out += pressed_;
    for (const auto& l : lists_)
      // A list read again may lose its current row; it may not move it to another line.
      if (l.view && l.view->isVisible() && l.view->model() && l.view->model()->rowCount() == l.rows &&
          l.view->currentIndex().row() >= 0 && l.view->currentIndex().row() != l.row)
        out << QStringLiteral("list %1 current row %2 -> %3")
                   .arg(nameOf(l.view)).arg(l.row).arg(l.view->currentIndex().row());
    return out;
  }

 private:
  struct List {
    QPointer<QAbstractItemView> view;
    int row, rows;
  };
  std::unique_ptr<QObject> context_;
  QPointer<QAbstractButton> clicked_;
  std::vector<std::pair<QPointer<QDateTimeEdit>, QDateTime>> dates_;
  std::vector<List> lists_;
  QStringList pressed_;
};

// What every control of a window shows: the boxes' texts, the combos' choices, the dates, the
// check boxes, the lists' current cells and sizes.
class Values {
 public:
  explicit Values(QWidget* window) {
    if (!window) return;
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (w->window() != window->window() || !w->isVisible()) continue;
      QString v;
      if (auto* line = qobject_cast<QLineEdit*>(w)) v = line->text();
      else if (auto* combo = qobject_cast<QComboBox*>(w)) v = QStringLiteral("%1 [%2]").arg(combo->currentText()).arg(combo->currentIndex());
      else if (auto* date = qobject_cast<QDateTimeEdit*>(w)) v = date->dateTime().toString(Qt::ISODate);
      else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) v = b->isChecked() ? "on" : "off";
      else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model() && !qobject_cast<QHeaderView*>(view))
        v = QStringLiteral("%1 rows, at %2,%3").arg(view->model()->rowCount()).arg(view->currentIndex().row())
                .arg(view->currentIndex().column());
      else continue;
      values_.push_back({w, nameOf(w), v});
    }
  }
  // The controls (but those `skip` names) whose value is not as in `before` (a control gone
  // counts as changed).
  QStringList changedSince(const Values& before, const std::function<bool(const QWidget*)>& skip = {}) const {
    QStringList out;
    for (const Value& b : before.values_) {
      if (skip && b.w && skip(b.w.data())) continue;
      const auto now = std::find_if(values_.begin(), values_.end(), [&b](const Value& v) { return v.w == b.w; });
      if (now == values_.end()) continue;  // hidden since: the window's own step
      if (now->value != b.value) out << QStringLiteral("%1 \"%2\" -> \"%3\"").arg(b.name, b.value, now->value);
    }
    return out;
  }
  // The controls (but `except`) whose value holds `text`.
  QStringList holding(const QString& text, const QList<const QWidget*>& except) const {
    QStringList out;
    for (const Value& v : values_)
      if (v.w && !except.contains(v.w.data()) && v.value.contains(text)) out << v.name;
    return out;
  }

 private:
  struct Value {
    QPointer<QWidget> w;
    QString name, value;
  };
  std::vector<Value> values_;
};

}  // namespace atrest
