#pragma once
// "Begins with" searches folded by Turkish rules. Typed text goes in as a bound value and
// is compared literally: %, _ and ' are plain characters.
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "platform/TurkishText.h"

namespace search {
// SQL condition for `column` beginning with the bound value of prefixValue().
inline QString prefixClause(const QString& column) {
  return QStringLiteral("trprefix(%1, ?) = 1").arg(column);
}
inline QString prefixValue(const QString& typed) { return turkish::fold(typed); }

// Conditions joined by AND, with the values of their marks in order.
struct Condition {
  QStringList parts;
  QVariantList params;
  QString joined() const { return parts.join(QStringLiteral(" AND ")); }
  // " WHERE ..." to append to a statement, "" when nothing limits.
  QString where() const { return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + joined(); }
};

// A party's `soyadı` and `adı` beginning with the typed texts. An empty box limits nothing, so
// a name left empty on the card still matches it.
inline Condition partyNames(const QString& surname, const QString& firstName) {
  Condition c;
  if (!surname.isEmpty()) c.parts << prefixClause(QStringLiteral("soyadı")), c.params << prefixValue(surname);
  if (!firstName.isEmpty()) c.parts << prefixClause(QStringLiteral("adı")), c.params << prefixValue(firstName);
  return c;
}
}  // namespace search
