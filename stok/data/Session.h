#pragma once
// The logged-in user: the `yetkiler` row the main window holds for the whole run,
// the one source of rights. A right that is empty (Null) counts as granted.
#include <QSqlRecord>
#include <QString>

class QWidget;

namespace session {
// Loads (or re-reads after the user editor saved) the user row by its id.
void login(int userId);
void reload();
void logout();
int userId();
const QSqlRecord& user();

bool granted(const QString& right);
// The rights test: false after "Yetkili Değilsiniz!" ("Engelleme", information icon).
bool require(QWidget* parent, const QString& right);
}  // namespace session
