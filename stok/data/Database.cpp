#include "Database.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringList>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "Schema.h"
#include "platform/Msg.h"
#include "platform/TurkishText.h"

DbError::DbError(Cause c, int sqliteCode, const QString& driver, const QString& sql)
    : std::runtime_error(db::sentence(c).toStdString()),
      cause(c),
      code(sqliteCode),
      text(db::sentence(c)),
      driverText(driver),
      statement(sql) {}

namespace db {
namespace {
const QString kConn = QStringLiteral("market");
QString gLogPath;
bool gReadOnly = false;  // SQLite opened the file for reading only

// One code point of UTF-8 text, moving `p` past it; -1 when the bytes are not well-formed.
long nextCodePoint(const unsigned char*& p) {
  const unsigned c = *p;
  if (c < 0x80) {
    ++p;
    return static_cast<long>(c);
  }
  int n = 0;
  long cp = 0;
  if ((c & 0xE0) == 0xC0) n = 1, cp = c & 0x1F;
  else if ((c & 0xF0) == 0xE0) n = 2, cp = c & 0x0F;
  else if ((c & 0xF8) == 0xF0) n = 3, cp = c & 0x07;
  else return -1;
  for (int i = 1; i <= n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  const long least[] = {0, 0x80, 0x800, 0x10000};
  if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  p += n + 1;
  return cp;
}

// One code point folded as turkish::fold folds it.
long foldCodePoint(long c) {
  if (c == u'i') return 0x130;
  if (c == 0x131) return u'I';
  if (c < 0x80) return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
  return c > 0xFFFF ? c : static_cast<long>(QChar::toUpper(static_cast<char32_t>(c)));
}

// trprefix(text, prefix): 1 when text begins with the prefix, both folded by Turkish rules.
// Folding is idempotent, so a prefix the caller folded already costs nothing more; a saved
// query may pass a name as it was typed. Typed text never becomes a LIKE pattern.
// A search runs it on every card of a large shop, so the two texts are walked in place,
// without copies; bytes that are not well-formed UTF-8 take the general way.
void trPrefix(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_int(ctx, 0);
    return;
  }
  const unsigned char* text = sqlite3_value_text(argv[0]);
  const unsigned char* prefix = sqlite3_value_text(argv[1]);
  if (!text || !prefix) {
    sqlite3_result_int(ctx, 0);
    return;
  }
  for (const unsigned char *t = text, *q = prefix; *q;) {
    const long want = nextCodePoint(q);
    const long got = *t ? nextCodePoint(t) : -2;
    if (got == -2) {  // the text ends first
      sqlite3_result_int(ctx, 0);
      return;
    }
    if (want < 0 || got < 0) {
      const QString p = QString::fromUtf8(reinterpret_cast<const char*>(prefix));
      const QString s = QString::fromUtf8(reinterpret_cast<const char*>(text));
      sqlite3_result_int(ctx, turkish::fold(s.left(p.size())).startsWith(turkish::fold(p)) ? 1 : 0);
      return;
    }
    if (foldCodePoint(got) != foldCodePoint(want)) {
      sqlite3_result_int(ctx, 0);
      return;
    }
  }
  sqlite3_result_int(ctx, 1);
}

sqlite3* handle(const QSqlDatabase& d) {
  QVariant h = d.driver()->handle();
  if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(h.constData());
}
void registerFunctions(const QSqlDatabase& d) {
  sqlite3* s = handle(d);
  if (!s) return;
  // Every refusal then names its exact cause (SQLITE_IOERR_WRITE, SQLITE_BUSY_SNAPSHOT, ...).
  sqlite3_extended_result_codes(s, 1);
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

const char* causeName(DbError::Cause c) {
  switch (c) {
    case DbError::Cause::DiskFull: return "disk full";
    case DbError::Cause::Busy: return "busy";
    case DbError::Cause::ReadOnly: return "read-only";
    case DbError::Cause::Io: return "I/O";
    case DbError::Cause::Corrupt: return "corrupt";
    case DbError::Cause::Constraint: return "constraint";
    case DbError::Cause::Other: break;
  }
  return "other";
}

// Fields of a log line stay on one line.
QString oneLine(QString s) {
  s.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  return s.simplified();
}

enum class Found { Ours, NotOurs, Damaged };

// Looks at an existing file before the program opens it for writing. A file that carries this
// program's mark in its header but that SQLite cannot read is damaged; one without the mark is
// somebody else's. Neither is touched.
Found inspect(const QString& path, int* code, QString* detail) {
  QByteArray header;
  {
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) header = f.read(100);
  }
  auto be32 = [&](int at) {
    const auto* b = reinterpret_cast<const unsigned char*>(header.constData() + at);
    return qint32(quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | b[3]);
  };
  const bool marked = header.size() == 100 && header.startsWith(QByteArray("SQLite format 3\0", 16)) &&
                      be32(68) == schema::kApplicationId;
  sqlite3* s = nullptr;
  int rc = sqlite3_open_v2(path.toUtf8().constData(), &s, SQLITE_OPEN_READONLY, nullptr);
  int id = 0;
  if (rc == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    // Reading the table list makes SQLite parse the first page and the schema.
    for (const char* sql : {"PRAGMA application_id", "SELECT count(*) FROM sqlite_master"}) {
      rc = sqlite3_prepare_v2(s, sql, -1, &st, nullptr);
      if (rc == SQLITE_OK) rc = sqlite3_step(st);
      if (rc == SQLITE_ROW) {
        if (id == 0) id = sqlite3_column_int(st, 0);
        rc = SQLITE_OK;
      }
      sqlite3_finalize(st);
      st = nullptr;
      if (rc != SQLITE_OK) break;
    }
  }
  if (rc != SQLITE_OK) {
    *code = sqlite3_extended_errcode(s);
    *detail = QString::fromUtf8(sqlite3_errmsg(s));
  }
  sqlite3_close(s);
  if (rc == SQLITE_OK) return id == schema::kApplicationId ? Found::Ours : Found::NotOurs;
  if (!marked) return Found::NotOurs;
  const int primary = rc & 0xff;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return Found::Damaged;
  return Found::Ours;  // busy, I/O and the like: the real open reports them
}

}  // namespace

DbError::Cause causeOf(int sqliteCode) {
  switch (sqliteCode & 0xff) {
    case SQLITE_FULL: return DbError::Cause::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DbError::Cause::Busy;
    case SQLITE_READONLY:
    case SQLITE_PERM: return DbError::Cause::ReadOnly;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN: return DbError::Cause::Io;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return DbError::Cause::Corrupt;
    case SQLITE_CONSTRAINT: return DbError::Cause::Constraint;
    default: return DbError::Cause::Other;
  }
}

QString sentence(DbError::Cause cause) {
  switch (cause) {
    case DbError::Cause::DiskFull: return QStringLiteral("Diskte yer kalmadı. Yer açıp yeniden deneyin.");
    case DbError::Cause::Busy:
      return QStringLiteral("Veritabanı dosyası başka bir program tarafından kullanılıyor. Biraz "
                            "sonra yeniden deneyin.");
    case DbError::Cause::ReadOnly: return QStringLiteral("Veritabanı dosyasına yazılamıyor (salt okunur).");
    case DbError::Cause::Io: return QStringLiteral("Veritabanı dosyası okunamadı veya yazılamadı.");
    case DbError::Cause::Corrupt: return QStringLiteral("Veritabanı dosyası bozuk.");
    case DbError::Cause::Constraint:
    case DbError::Cause::Other: break;
  }
  return QStringLiteral("Veritabanı hatası.");
}

QString logPath() { return gLogPath; }

namespace {
QStringList& refusals() {
  static QStringList r;
  return r;
}
void remember(const DbError& e) {
  if (!refusals().contains(e.text)) refusals() << e.text;
}
}  // namespace

QStringList takeRefusals() { return std::exchange(refusals(), {}); }

namespace {
// Lines the log could not take (its disk is full, its folder took no writes): each went to
// standard error at once and waits here for the next write that lands in the same log.
struct Unwritten {
  QString log;
  QByteArrayList lines;
};
QByteArrayList& unwritten() {
  static Unwritten waiting;
  if (waiting.log != gLogPath) {
    waiting.log = gLogPath;
    waiting.lines.clear();
  }
  return waiting.lines;
}
constexpr int kUnwrittenKept = 1000;

// Appends the waiting lines and then `line` to the log; a write that does not land whole is
// taken back, so the log never holds half a line.
bool appendToLog(const QByteArray& line) {
  if (gLogPath.isEmpty()) return false;
  QFile f(gLogPath);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  const qint64 before = f.size();
  const QByteArray text = unwritten().join() + line;
  if (f.write(text) == text.size() && f.flush()) {
    unwritten().clear();
    return true;
  }
  f.resize(before);
  return false;
}

void writeLogLine(const QString& kind, int code, const QString& detail, const QString& statement) {
  const QByteArray line = QStringLiteral("%1\t%2\tSQLite %3\t%4\t%5\n")
                              .arg(QDateTime::currentDateTime().toString(Qt::ISODate), kind,
                                   QString::number(code), oneLine(detail), oneLine(statement))
                              .toUtf8();
  if (appendToLog(line)) return;
  std::fputs(("denvo: " + line).constData(), stderr);
  std::fflush(stderr);
  if (unwritten().size() < kUnwrittenKept) unwritten() << line;
}

void flushLog() {
  if (!unwritten().isEmpty()) appendToLog({});
}
}  // namespace

void log(const DbError& e) {
  writeLogLine(QString::fromLatin1(causeName(e.cause)), e.code, e.driverText, e.statement);
}

void note(const QString& detail, const QString& statement) {
  writeLogLine(QStringLiteral("note"), 0, detail, statement);
}

DbError failure(const QSqlError& error, const QString& statement) {
  bool ok = false;
  int code = error.nativeErrorCode().toInt(&ok);
  // The driver may hand back only the primary code; the connection still knows the exact one.
  if (sqlite3* s = handle(connection()); ok && s) {
    const int exact = sqlite3_extended_errcode(s);
    if ((exact & 0xff) == (code & 0xff)) code = exact;
  }
  QString cause = error.driverText();
  if (!error.databaseText().isEmpty()) cause += QStringLiteral(": ") + error.databaseText();
  DbError e(ok ? causeOf(code) : DbError::Cause::Other, ok ? code : 0, cause, statement);
  // A statement that cannot be opened in a folder that takes no writes is a read-only folder.
  if (e.cause == DbError::Cause::Io && (code & 0xff) == SQLITE_CANTOPEN && !gLogPath.isEmpty() &&
      !QFileInfo(QFileInfo(gLogPath).absolutePath()).isWritable()) {
    e = DbError(DbError::Cause::ReadOnly, code, cause, statement);
  }
  log(e);
  remember(e);
  return e;
}

DbError failure(const QString& detail, const QString& statement) {
  DbError e(DbError::Cause::Other, 0, detail, statement);
  log(e);
  remember(e);
  return e;
}

QSqlDatabase connection() { return QSqlDatabase::database(kConn, false); }

bool open(const QString& path, QString* error) {
  close();
  gLogPath = QDir(QFileInfo(path).absolutePath()).filePath(kLogName);
  const bool existed = QFileInfo(path).exists() && QFileInfo(path).size() > 0;
  if (existed) {
    int code = 0;
    QString detail;
    switch (inspect(path, &code, &detail)) {
      case Found::NotOurs:
        if (error)
          *error = QStringLiteral("\"%1\" bu programın veritabanı değil. Dosyaya dokunulmadı.")
                       .arg(path);
        return false;
      case Found::Damaged:
        log(DbError(DbError::Cause::Corrupt, code, detail, QStringLiteral("open %1").arg(path)));
        if (error)
          *error = sentence(DbError::Cause::Corrupt) + QStringLiteral(" Dosyaya dokunulmadı.");
        return false;
      case Found::Ours: break;
    }
  }
  QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConn);
  d.setDatabaseName(path);
  // Another program holding the file for a moment (a backup, a second copy being opened) waits
  // instead of failing at once.
  d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
  if (!d.open()) {
    const DbError e = failure(d.lastError(), QStringLiteral("open %1").arg(path));
    if (error) *error = QStringLiteral("Veritabanı açılamadı.\n%1").arg(e.text);
    d = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConn);
    return false;
  }
  registerFunctions(d);
  // SQLite falls back to reading only when the file takes no writes: the program still shows
  // what is there, and each write is refused with its reason. Nothing is prepared then.
  sqlite3* s = handle(d);
  const bool readOnly = existed && s && sqlite3_db_readonly(s, "main") == 1;
  gReadOnly = readOnly;
  try {
    exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    if (!readOnly) {
      exec(QStringLiteral("PRAGMA journal_mode=WAL"));
      exec(QStringLiteral("PRAGMA synchronous=FULL"));
      if (!existed) schema::create();
      else schema::upgrade();
    }
  } catch (const DbError& e) {
    if (error) *error = QStringLiteral("Veritabanı hazırlanamadı.\n%1").arg(e.text);
    d = QSqlDatabase();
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
  if (!q.prepare(sql)) throw failure(q.lastError(), sql);
  for (const QVariant& v : params) q.addBindValue(v);
  if (!q.exec()) throw failure(q.lastError(), sql);
  return q;
}

bool next(QSqlQuery& q) {
  if (q.next()) return true;
  if (q.lastError().isValid()) throw failure(q.lastError(), q.lastQuery());
  return false;
}

QVariant scalar(const QString& sql, const QVariantList& params) {
  QSqlQuery q = exec(sql, params);
  return next(q) ? q.value(0) : QVariant();
}

QSqlRecord row(const QString& sql, const QVariantList& params) {
  QSqlQuery q = exec(sql, params);
  return next(q) ? q.record() : QSqlRecord();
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
  // BEGIN, COMMIT and ROLLBACK run as statements: a refusal then keeps SQLite's result code (the
  // driver's own commit() drops it), so a disk that fills while the transaction commits reads
  // as a full disk, like any refused statement.
  auto run = [&d](const QString& sql) {
    QSqlQuery q(d);
    if (!q.exec(sql)) throw failure(q.lastError(), sql);
  };
  // Whatever SQLite has not already undone is rolled back; a rollback that fails leaves
  // nothing either, since an unfinished transaction is never committed.
  auto rollBack = [&d] {
    sqlite3* s = handle(d);
    if (s && sqlite3_get_autocommit(s)) return;
    QSqlQuery(d).exec(QStringLiteral("ROLLBACK"));
  };
  try {
    // The write lock is taken at the start: a transaction that first reads and then writes
    // would otherwise fail at once, without the five-second wait, when another program wrote
    // in between. A file open for reading only takes no lock: its reads still work.
    run(gReadOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
  } catch (const DbError& e) {
    if (error) *error = e.text;
    return false;
  }
  try {
    body();
    run(QStringLiteral("COMMIT"));
  } catch (const DbError& e) {
    rollBack();
    if (error) *error = e.text;
    return false;
  } catch (const std::exception& ex) {
    rollBack();
    const DbError e = failure(QString::fromUtf8(ex.what()));
    if (error) *error = e.text;
    return false;
  }
  // The disk takes writes again: detail the log could not take before goes in now.
  flushLog();
  return true;
}

bool transaction(QWidget* parent, const std::function<void()>& body) {
  QString error;
  if (transaction(body, &error)) return true;
  msg::critical(parent, kNotSaved + QLatin1Char('\n') + error, QStringLiteral("Hata"));
  return false;
}

qint64 nextCounter(const QString& table, const QString& field) {
  const QString step = QStringLiteral("UPDATE %1 SET %2 = coalesce(%2, 0) + 1").arg(table, field);
  // A counter that lost its row is made again from the documents already stored, so the next
  // number is never one that is taken.
  if (exec(step).numRowsAffected() == 0 && schema::restoreCounter(table)) exec(step);
  return counter(table, field);
}

qint64 counter(const QString& table, const QString& field) {
  return scalar(QStringLiteral("SELECT %2 FROM %1").arg(table, field)).toLongLong();
}

void setCounter(const QString& table, const QString& field, const QVariant& value) {
  const QString set = QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, field);
  // A number set by hand on a counter that lost its row is kept, not silently dropped.
  if (exec(set, {value}).numRowsAffected() == 0 && schema::restoreCounter(table)) exec(set, {value});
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

QVariant parameter(const QString& table, const QString& field) {
  return scalar(QStringLiteral("SELECT %2 FROM %1 ORDER BY rowid LIMIT 1").arg(table, field));
}

}  // namespace db
