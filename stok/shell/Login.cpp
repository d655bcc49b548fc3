#include "Login.h"

#include "data/Password.h"
#include "data/RecordSet.h"

namespace login {
std::optional<int> findUser(RecordSet& users, const QString& kadi, const QString& sifre) {
  for (users.moveFirst(); !users.eof(); users.moveNext()) {
    const QVariant name = users.value(QStringLiteral("kadi"));
    // The name is compared first, so the slow hash runs only for the named user.
    if (name.isNull() || name.toString() != kadi) continue;
    if (password::matches(users.value(QStringLiteral("sifre")), sifre))
      return users.value(QStringLiteral("id")).toInt();
  }
  return std::nullopt;
}
}  // namespace login
