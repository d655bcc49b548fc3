#pragma once
// The one database: market.db in the working folder, opened once at start-up.
// Every statement takes its values as bound parameters; helpers throw DbError on failure
// so that a transaction body stops at the first failing write.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <stdexcept>

class QWidget;

class DbError : public std::runtime_error {
 public:
  // Why the database refused, read from SQLite's result code (never from the driver's words).
  enum class Cause { DiskFull, Busy, ReadOnly, Io, Corrupt, Constraint, Other };

  // A refusal whose text is already meant for the user (a rule of the program, not the file).
  explicit DbError(const QString& what) : std::runtime_error(what.toStdString()), text(what) {}
  // A refusal of the database: the user is shown the cause's sentence; the driver's text and
  // the statement are kept for the log only.
  DbError(Cause cause, int code, const QString& driverText, const QString& statement);

  Cause cause = Cause::Other;
  int code = 0;         // SQLite's (extended) result code; 0 when the database gave none
  QString text;         // the one sentence the user sees under the first line
  QString driverText;   // log only
  QString statement;    // log only
};

namespace db {

inline const QString kFileName = QStringLiteral("market.db");

// Opens (creating when missing) the database file and makes it the default connection.
// A file that is not this program's database, or one found damaged, is left untouched and
// reported in `error`. A file that cannot be written is opened for reading only: every write
// is then refused with the read-only sentence.
bool open(const QString& path, QString* error = nullptr);
void close();
QSqlDatabase connection();

// Runs a statement with bound values; throws DbError when the database refuses it.
QSqlQuery exec(const QString& sql, const QVariantList& params = {});
// Moves to the next row of a statement run by exec(); false after the last one. Throws DbError
// when the database refuses the read part-way, so a list is never taken for whole when it is not.
bool next(QSqlQuery& q);
// First column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QString& sql, const QVariantList& params = {});
// First row, or an empty record when there is none.
QSqlRecord row(const QString& sql, const QVariantList& params = {});
// Inserts a row given as field -> value and returns its new key (rowid).
qint64 insert(const QString& table, const QVariantMap& values);
// Sets the given fields on the rows where `keyField` equals `key` (every row when `keyField`
// is empty: the one-row tables); returns how many rows changed.
int update(const QString& table, const QVariantMap& values, const QString& keyField = {},
           const QVariant& key = {});

// The first line of every message about a refused write.
inline const QString kNotSaved = QStringLiteral("Kayıt yapılamadı, hiçbir değişiklik yazılmadı.");
// The log of refused statements, beside the database file.
inline const QString kLogName = QStringLiteral("denvo.log");

// The cause behind one of SQLite's result codes (primary or extended).
DbError::Cause causeOf(int sqliteCode);
// The sentence the user reads for a cause.
QString sentence(DbError::Cause cause);
// Builds the error for a refused statement and appends its detail to the log; callers throw it.
DbError failure(const QSqlError& error, const QString& statement);
// The same for a fault found by the program itself (no SQLite code).
DbError failure(const QString& detail, const QString& statement = {});
// Appends one line with the detail of `e` to denvo.log beside the database. A line the log
// cannot take goes to standard error at once and into the log with the next line that lands
// (or after the next transaction that commits).
void log(const DbError& e);
// The same for something the program mended by itself (not a refusal).
void note(const QString& detail, const QString& statement = {});
// The log file beside the database opened last (empty before the first open).
QString logPath();
// The sentences of the refusals built by failure() since the last call, each once, oldest
// first; the list starts afresh. The application shows those that no message box has shown.
QStringList takeRefusals();

// Runs `body` as one transaction: everything it writes lands, or nothing does.
// Returns false (with the user's sentence for the cause in `error`) after rolling back.
bool transaction(const std::function<void()>& body, QString* error = nullptr);
// Same, and shows the failure to the user in one message box.
bool transaction(QWidget* parent, const std::function<void()>& body);

// Counters: adds 1 to the one-row counter and returns the new value (inside the caller's
// transaction when there is one).
qint64 nextCounter(const QString& table, const QString& field);
qint64 counter(const QString& table, const QString& field);
void setCounter(const QString& table, const QString& field, const QVariant& value);

// One-row parameter tables: overwrite their single row.
void setParameter(const QString& table, const QVariantMap& values);
// The field of a one-row table; null when the row is missing. Throws DbError.
QVariant parameter(const QString& table, const QString& field);

// Dates are stored as ISO text.
inline QString isoDate(const QDate& d) { return d.toString(Qt::ISODate); }

}  // namespace db
