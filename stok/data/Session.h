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
// The refusal of a right the user lacks: "Yetkili Değilsiniz!", title "Engelleme", shown with
// the information icon.
QString refusalText();
QString refusalTitle();
// The rights test: false after the refusal.
bool require(QWidget* parent, const QString& right);
}  // namespace session
