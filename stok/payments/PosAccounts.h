#pragma once
// The shop's card-terminal accounts (`poshesabi`): the bank accounts behind its card
// terminals. A card sale names its account by `posno`, which the database gives a new account.
// No widgets.
#include <QString>
#include <QVariantList>
#include <QtGlobal>

namespace pos {

struct Account {
  qint64 id = 0;  // row key
  QString bankaadi, il, subeadi, subekodu, hesapno;
};

// The list statement: every account, or those whose bank name begins with `prefix`.
QString listSql(const QString& prefix, QVariantList* params);

// Writes a new account and returns its `posno` (inside the caller's transaction).
qint64 add(const Account& a);
// Stores the changed fields of the account `a.id` (inside the caller's transaction).
void change(const Account& a);
// True when a sale names the account.
bool inUse(qint64 posno);
// Deletes the account unless a sale names it; false when it is in use.
bool remove(qint64 id);

}  // namespace pos
