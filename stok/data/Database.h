#pragma once
// The one database: market.db in the working folder, opened once at start-up.
// Every statement takes its values as bound parameters; helpers throw DbError on failure
// so that a transaction body stops at the first failing write.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>

class QWidget;

class DbError : public std::runtime_error {
 public:
  explicit DbError(const QString& what) : std::runtime_error(what.toStdString()), text(what) {}
  QString text;
};

namespace db {

inline const QString kFileName = QStringLiteral("market.db");

// Opens (creating when missing) the database file and makes it the default connection.
// A file that is not this program's database is left untouched and reported in `error`.
bool open(const QString& path, QString* error = nullptr);
void close();
QSqlDatabase connection();

// Runs a statement with bound values; throws DbError when the database refuses it.
QSqlQuery exec(const QString& sql, const QVariantList& params = {});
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

// Runs `body` as one transaction: everything it writes lands, or nothing does.
// Returns false (with the reason in `error`) after rolling back.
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

// Dates are stored as ISO text.
inline QString isoDate(const QDate& d) { return d.toString(Qt::ISODate); }

}  // namespace db
