#pragma once
// Tables, one-row tables, counters, views and indexes of market.db, and the seed rows
// of a new file. Views are dropped and made again at every open, so a newer program
// always reads its own query bodies.
#include <QString>
#include <QStringList>

namespace schema {
constexpr int kApplicationId = 0x44454E56;  // "DENV"
// 2: every split debt carries the record of its shares (`taksitpayı`); a file of an earlier
// version gets them from its rows when it is first opened.
constexpr int kVersion = 2;

// True when the file is a SQLite database made by this program.
bool looksLikeOurs(const QString& path);
void create();   // a new file: tables, views, indexes, seed rows
void upgrade();  // an existing file: missing tables and indexes, fresh views

// A document counter (`satışno`, `girisno`, `faturano`) found without its row gets it back at
// the highest number its stored documents carry, and the log notes it. False when `table` is
// no such counter or still has its row.
bool restoreCounter(const QString& table);

// Tables and their fields, in order (for tests and the generic record set).
struct Table {
  QString name;
  QStringList fields;
};
const QList<Table>& tables();
QStringList viewNames();
}  // namespace schema
