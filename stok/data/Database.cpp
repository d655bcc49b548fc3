#include "Database.h"

#include <QDate>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringList>
#include <sqlite3.h>

#include <cmath>

#include "Schema.h"
#include "platform/Msg.h"
#include "platform/TurkishText.h"

namespace db {
namespace {
const QString kConn = QStringLiteral("market");

// trprefix(text, foldedPrefix): 1 when text, folded by Turkish rules, begins with the
// prefix (already folded by the caller). Typed text never becomes a LIKE pattern.
void trPrefix(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_int(ctx, 0);
    return;
  }
  const auto* a = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const auto* b = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
  const QString prefix = QString::fromUtf8(b);
  const QString text = QString::fromUtf8(a);
  sqlite3_result_int(ctx, turkish::fold(text.left(prefix.size())).startsWith(prefix) ? 1 : 0);
}

void registerFunctions(QSqlDatabase& d) {
  QVariant h = d.driver()->handle();
  if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return;
  sqlite3* s = *static_cast<sqlite3**>(h.data());
  if (!s) return;
  sqlite3_create_function(s, "trprefix", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, trPrefix,
                          nullptr, nullptr);
}

// Infinity or NaN is never a stored number, whatever a window forgot to check: the statement is
// refused before it runs, naming the field (or the value's place when the statement has no
// names at hand), and the caller's transaction rolls back.
void refuseNonFinite(const QVariantList& params, const QStringList& names = {}) {
  for (int i = 0; i < params.size(); ++i) {
    const QVariant& v = params[i];
    const int type = v.typeId();
    if (type != QMetaType::Double && type != QMetaType::Float) continue;
    if (std::isfinite(v.toDouble())) continue;
    const QString field = i < names.size() ? names[i] : QStringLiteral("%1. değer").arg(i + 1);
    throw DbError(QStringLiteral("Geçersiz sayı yazılamaz: %1").arg(field));
  }
}

QString describe(const QSqlQuery& q) {
  return q.lastError().text() + QStringLiteral(" [") + q.lastQuery() + QStringLiteral("]");
}
}  // namespace

QSqlDatabase connection() { return QSqlDatabase::database(kConn, false); }

bool open(const QString& path, QString* error) {
  close();
  const bool existed = QFileInfo(path).exists() && QFileInfo(path).size() > 0;
  if (existed && !schema::looksLikeOurs(path)) {
    if (error)
      *error = QStringLiteral("\"%1\" bu programın veritabanı değil. Dosyaya dokunulmadı.")
                   .arg(path);
    return false;
  }
  QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConn);
  d.setDatabaseName(path);
  // Another program holding the file for a moment (a backup, a second copy being opened) waits
  // instead of failing at once.
  d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
  if (!d.open()) {
    if (error)
      *error = QStringLiteral("Veritabanı açılamadı: %1").arg(d.lastError().text());
    d = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConn);
    return false;
  }
  registerFunctions(d);
  try {
    exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    exec(QStringLiteral("PRAGMA synchronous=FULL"));
    exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    if (!existed) schema::create();
    else schema::upgrade();
  } catch (const DbError& e) {
    if (error) *error = QStringLiteral("Veritabanı hazırlanamadı: %1").arg(e.text);
    close();
    return false;
  }
  return true;
}

void close() {
  {
    QSqlDatabase d = QSqlDatabase::database(kConn, false);
    if (d.isOpen()) d.close();
  }
  if (QSqlDatabase::contains(kConn)) QSqlDatabase::removeDatabase(kConn);
}

QSqlQuery exec(const QString& sql, const QVariantList& params) {
  QSqlQuery q(connection());
  q.setForwardOnly(true);
  refuseNonFinite(params);
  if (!q.prepare(sql)) throw DbError(describe(q));
  for (const QVariant& v : params) q.addBindValue(v);
  if (!q.exec()) throw DbError(describe(q));
  return q;
}

QVariant scalar(const QString& sql, const QVariantList& params) {
  QSqlQuery q = exec(sql, params);
  return q.next() ? q.value(0) : QVariant();
}

QSqlRecord row(const QString& sql, const QVariantList& params) {
  QSqlQuery q = exec(sql, params);
  return q.next() ? q.record() : QSqlRecord();
}

qint64 insert(const QString& table, const QVariantMap& values) {
  QStringList names, marks;
  QVariantList params;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    names << it.key();
    marks << QStringLiteral("?");
    params << it.value();
  }
  const QString sql =
      names.isEmpty()
          ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
          : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, names.join(','), marks.join(','));
  refuseNonFinite(params, names);
  QSqlQuery q = exec(sql, params);
  return q.lastInsertId().toLongLong();
}

bool transaction(const std::function<void()>& body, QString* error) {
  QSqlDatabase d = connection();
  if (!d.transaction()) {
    if (error) *error = d.lastError().text();
    return false;
  }
  try {
    body();
  } catch (const DbError& e) {
    d.rollback();
    if (error) *error = e.text;
    return false;
  } catch (const std::exception& e) {
    d.rollback();
    if (error) *error = QString::fromUtf8(e.what());
    return false;
  }
  if (!d.commit()) {
    if (error) *error = d.lastError().text();
    d.rollback();
    return false;
  }
  return true;
}

bool transaction(QWidget* parent, const std::function<void()>& body) {
  QString error;
  if (transaction(body, &error)) return true;
  msg::critical(parent, QStringLiteral("Kayıt yapılamadı, hiçbir değişiklik yazılmadı.\n%1").arg(error),
                QStringLiteral("Hata"));
  return false;
}

qint64 nextCounter(const QString& table, const QString& field) {
  exec(QStringLiteral("UPDATE %1 SET %2 = coalesce(%2, 0) + 1").arg(table, field));
  return counter(table, field);
}

qint64 counter(const QString& table, const QString& field) {
  return scalar(QStringLiteral("SELECT %2 FROM %1").arg(table, field)).toLongLong();
}

void setCounter(const QString& table, const QString& field, const QVariant& value) {
  exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, field), {value});
}

int update(const QString& table, const QVariantMap& values, const QString& keyField,
           const QVariant& key) {
  QStringList sets;
  QVariantList params;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    sets << it.key() + QStringLiteral(" = ?");
    params << it.value();
  }
  refuseNonFinite(params, values.keys());
  QString sql = QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(','));
  if (!keyField.isEmpty()) {
    sql += QStringLiteral(" WHERE %1 = ?").arg(keyField);
    params << key;
  }
  return exec(sql, params).numRowsAffected();
}

void setParameter(const QString& table, const QVariantMap& values) { update(table, values); }

}  // namespace db
