/*
 * Turns tables into sorted text lines and compares two such readings. take() reads the database
 * through linesOf(), while diff() and changedTables() work on the snapshots alone. Both snapshots
 * need the same table list, or a column left out of only one shows up as a difference.
 */
#include "Snapshot.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <cmath>

#include "data/Database.h"

namespace snap {
namespace {

bool tableExists(const QString& name) {
  return db::scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"), {name})
             .toLongLong() > 0;
}

// Text is quoted so that the text NULL or 5 reads apart from a real NULL or the number 5.
QString valueText(const QVariant& v) {
  if (v.isNull()) return QStringLiteral("NULL");
  if (v.typeId() == QMetaType::Double) {
    const double d = v.toDouble();
    QString t = QString::number(d, 'f', 6);
    // A tiny negative rest such as -0.0000001 prints as -0.000000 and would differ from a true
    // zero.
    if (t == QStringLiteral("-0.000000")) t = QStringLiteral("0.000000");
    return t;
  }
  if (v.typeId() == QMetaType::QString) return QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
  return v.toString();
}

QStringList linesOf(const Table& t) {
  QStringList out;
  // A table name cannot be bound as a parameter, so it must be a valid identifier without quotes.
  QSqlQuery q = db::exec(QStringLiteral("SELECT * FROM %1").arg(t.name));
  while (db::next(q)) {
    const QSqlRecord r = q.record();
    QStringList pairs;
    for (int i = 0; i < r.count(); ++i) {
      if (t.leftOut.contains(r.fieldName(i))) continue;
      pairs << r.fieldName(i) + QLatin1Char('=') + valueText(r.value(i));
    }
    out << pairs.join(QStringLiteral("; "));
  }
  // diff() depends on this order, since std::set_difference needs sorted input.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

QList<Table> storedTables() {
  const QStringList key{QStringLiteral("id")};
  return {
      {QStringLiteral("satış"), key},
      {QStringLiteral("satışayrıntı"), key},
      {QStringLiteral("stokgiriş"), key},
      {QStringLiteral("stokgirişayrıntı"), key},
      {QStringLiteral("acikhesap"), {QStringLiteral("id"), QStringLiteral("ceksenetno")}},
      {QStringLiteral("musteriçeki"), key},
      {QStringLiteral("musterisenedi"), key},
      {QStringLiteral("çek"), key},
      {QStringLiteral("senet"), key},
      {QStringLiteral("ciroöncesi"), key},
      {QStringLiteral("taksit"), key},
      {QStringLiteral("taksitpayı"), key},
      {QStringLiteral("taksittahsilat"), key},
      {QStringLiteral("caribakiye"), {}},
      {QStringLiteral("stoktoplam"), {}},
  };
}

// Extra columns join those already left out: {"taksit": {"ödeme"}} over storedTables() drops both
// id and ödeme there. The list is taken by value, so the caller's own stays as it was.
QList<Table> leavingOut(const QMap<QString, QStringList>& more, QList<Table> tables) {
  QList<Table> out;
  for (Table& t : tables) {
    const QStringList columns = more.value(t.name);
    if (columns.contains(QStringLiteral("*"))) continue;
    t.leftOut += columns;
    out << t;
  }
  return out;
}

Snapshot take(const QList<Table>& tables) {
  Snapshot s;
  for (const Table& t : tables)
    s.insert(t.name, tableExists(t.name) ? linesOf(t) : QStringList{});
  return s;
}

QStringList diff(const Snapshot& before, const Snapshot& after) {
  QStringList out;
  // Names from both sides, so a table held by only one snapshot is compared with an empty list.
  QStringList names = before.keys() + after.keys();
  names.removeDuplicates();
  for (const QString& name : names) {
    const QStringList a = before.value(name), b = after.value(name);
    QStringList gone, come;
    // Repeats count: two equal lines before and one after give one "-" line. A changed row gives
    // one "-" and one "+".
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(gone));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(come));
    for (const QString& l : gone) out << name + QStringLiteral(" - ") + l;
    for (const QString& l : come) out << name + QStringLiteral(" + ") + l;
  }
  return out;
}

QStringList changedTables(const Snapshot& before, const Snapshot& after) {
  QStringList out;
  for (const QString& line : diff(before, after)) {
    // The name ends at the first space, so table names must hold none.
    const QString name = line.section(QLatin1Char(' '), 0, 0);
    if (!out.contains(name)) out << name;
  }
  return out;
}

}  // namespace snap
