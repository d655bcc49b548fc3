#pragma once
// "Begins with" searches folded by Turkish rules. Typed text goes in as a bound value and
// is compared literally: %, _ and ' are plain characters.
#include <QString>

#include "platform/TurkishText.h"

namespace search {
// SQL condition for `column` beginning with the bound value of prefixValue().
inline QString prefixClause(const QString& column) {
  return QStringLiteral("trprefix(%1, ?) = 1").arg(column);
}
inline QString prefixValue(const QString& typed) { return turkish::fold(typed); }
}  // namespace search
