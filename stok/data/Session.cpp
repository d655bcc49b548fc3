#include "Session.h"

#include "Database.h"
#include "platform/Msg.h"

namespace session {
namespace {
int& id() {
  static int v = 0;
  return v;
}
QSqlRecord& rec() {
  static QSqlRecord r;
  return r;
}
}  // namespace

void login(int userId) {
  id() = userId;
  reload();
}

void reload() {
  rec() = db::row(QStringLiteral("SELECT * FROM yetkiler WHERE id = ?"), {id()});
}

void logout() {
  id() = 0;
  rec() = QSqlRecord();
}

int userId() { return id(); }
const QSqlRecord& user() { return rec(); }

bool granted(const QString& right) {
  // Before anyone logs in (tests of single windows) every right is granted; a logged-in
  // user whose row has been deleted since holds none.
  if (rec().isEmpty()) return id() == 0;
  const QVariant v = rec().value(right);
  return v.isNull() || v.toInt() != 0;
}

QString refusalText() { return QStringLiteral("Yetkili Değilsiniz!"); }
QString refusalTitle() { return QStringLiteral("Engelleme"); }

bool require(QWidget* parent, const QString& right) {
  if (granted(right)) return true;
  msg::info(parent, refusalText(), refusalTitle());
  return false;
}
}  // namespace session
