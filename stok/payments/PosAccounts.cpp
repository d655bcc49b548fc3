/*
 * Reads and writes `poshesabi` for the account list, sharing one column map between adding and
 * changing. A delete goes through only when no `satışayrıntı` row carries the account's `posno`.
 */
#include "PosAccounts.h"

#include "data/Database.h"
#include "data/Search.h"

namespace pos {
namespace {
QVariantMap fields(const Account& a) {
  return {{"bankaadi", a.bankaadi},
          {"il", a.il},
          {"subeadi", a.subeadi},
          {"subekodu", a.subekodu},
          {"hesapno", a.hesapno}};
}
}  // namespace

QString listSql(const QString& prefix, QVariantList* params) {
  params->clear();
  if (prefix.isEmpty()) return QStringLiteral("SELECT * FROM poshesabi ORDER BY id");
  *params << search::prefixValue(prefix);
  return QStringLiteral("SELECT * FROM poshesabi WHERE %1 ORDER BY id")
      .arg(search::prefixClause(QStringLiteral("bankaadi")));
}

qint64 add(const Account& a) {
  const qint64 id = db::insert(QStringLiteral("poshesabi"), fields(a));
  // The number can only follow once the insert has given the id: a row with id 7 gets `posno` 7.
  db::exec(QStringLiteral("UPDATE poshesabi SET posno = id WHERE id = ?"), {id});
  return id;
}

void change(const Account& a) {
  // `posno` is missing from the column map, so a change leaves it alone and sales keep finding
  // their account.
  db::update(QStringLiteral("poshesabi"), fields(a), QStringLiteral("id"), a.id);
}

bool inUse(qint64 posno) {
  return db::scalar(QStringLiteral("SELECT EXISTS(SELECT 1 FROM satışayrıntı WHERE posno = ?)"),
                    {posno})
      .toBool();
}

bool remove(qint64 id) {
  const QVariant posno =
      db::scalar(QStringLiteral("SELECT posno FROM poshesabi WHERE id = ?"), {id});
  // An account without a `posno` skips the use check.
  if (!posno.isNull() && inUse(posno.toLongLong())) return false;
  db::exec(QStringLiteral("DELETE FROM poshesabi WHERE id = ?"), {id});
  return true;
}

}  // namespace pos
