/*
 * Keeps the user rows and a small state machine over them. beginNew() and beginChange() enter
 * editing, save() leaves it, and moveTo() writes what is pending before it changes row. Full
 * writes go through store(), date-only ones through storeDate(), both inside a transaction. After
 * a full write or a delete the session is reloaded.
 */
#include "UserEditor.h"

#include "data/Database.h"
#include "data/Password.h"
#include "data/Session.h"
#include "platform/Msg.h"

// These names are also the column names of the rights in `yetkiler`; store() writes 1 or 0 to
// each.
const QStringList& UserEditor::rights() {
  static const QStringList r{
      "stok",     "stokdegis",     "stoksil",      "satis",      "satisdegis",
      "satissil", "satisiptal",    "kasa",         "musteri",    "musterisil",
      "musterisatiptal", "musteridegis", "fatura", "faturasil",  "faturaiptal",
      "ceksenet", "ceksenetsil",   "ceksenetdegis", "yetkiler",  "iade"};
  return r;
}

UserEditor::UserEditor() { users_.open(QStringLiteral("SELECT * FROM yetkiler ORDER BY id")); }

QVariant UserEditor::value(const QString& field) const {
  if (adding_) return {};
  return users_.value(field);
}

// Null and any non-zero number show as ticked, 0 as unticked. A new row starts with nothing
// ticked.
bool UserEditor::rightShown(const QString& right) const {
  if (adding_) return false;
  const QVariant v = users_.value(right);
  return v.isNull() || v.toInt() != 0;
}

QDate UserEditor::dateShown() const {
  const QDate d = QDate::fromString(value(QStringLiteral("eklemetar")).toString(), Qt::ISODate);
  return d.isValid() ? d : QDate::currentDate();
}

bool UserEditor::beginNew() {
  if (!canNew()) return false;
  users_.cancelUpdate();
  users_.addNew();
  editing_ = adding_ = true;
  return true;
}

// The date can be altered while idle, so it is stored first; if that fails, editing doesn't begin.
bool UserEditor::beginChange(const Entry& shown, QWidget* parent) {
  if (!canChange()) return false;
  if (!storeDate(shown.date, parent)) return false;
  editing_ = true;
  return true;
}

// After a failed write both state flags stay as they were, so Save can be pressed again.
bool UserEditor::save(const Entry& e, QWidget* parent) {
  if (!canSave()) return false;
  if (!store(e, parent)) return false;
  editing_ = false;
  return true;
}

UserEditor::Removal UserEditor::remove(QWidget* parent) {
  if (!canDelete()) return Removal::Disabled;
  if (count() == 1) {
    msg::info(parent, QStringLiteral("En Az bir kullanıcı tanımlı olmalıdır!"),
              QStringLiteral("Hata"));
    return Removal::LastUser;
  }
  const int at = current();
  if (!db::transaction(parent, [this] { users_.remove(); })) return Removal::Failed;
  // Keeps the same position, or the new last row: deleting row 2 of 0..2 leaves two rows, and
  // min(2, 1) gives 1.
  users_.moveTo(std::min(at, count() - 1));
  // A deleted logged-in user loses every right at once.
  session::reload();
  return Removal::Deleted;
}

// A failed write keeps the current row. editing_ isn't cleared, so a move during editing leaves
// the next row in editing too.
bool UserEditor::moveTo(int row, const Entry& shown, QWidget* parent) {
  if (row < 0 || row >= count()) return false;
  if (editing_ ? !store(shown, parent) : !storeDate(shown.date, parent)) return false;
  users_.moveTo(row);
  return true;
}

bool UserEditor::storeDate(const QDate& d, QWidget* parent) {
  // True also means there was nothing to store. A row without a valid date shows today, and
  // leaving that as it is writes nothing.
  if (users_.eof() || d == dateShown()) return true;
  users_.setValue(QStringLiteral("eklemetar"), db::isoDate(d));
  return db::transaction(parent, [this] { users_.update(); });
}

bool UserEditor::store(const Entry& e, QWidget* parent) {
  users_.setValue(QStringLiteral("kadi"), e.kadi);
  users_.setValue(QStringLiteral("adsoyad"), e.adsoyad);
  users_.setValue(QStringLiteral("görevi"), e.gorevi);
  users_.setValue(QStringLiteral("aciklama"), e.aciklama);
  users_.setValue(QStringLiteral("eklemetar"), db::isoDate(e.date));
  // A right missing from the map counts as false and is stored as 0.
  for (const QString& r : rights()) users_.setValue(r, e.rights.value(r) ? 1 : 0);
  if (!e.password.isEmpty()) users_.setValue(QStringLiteral("sifre"), password::hash(e.password));
  if (!db::transaction(parent, [this] { users_.update(); })) return false;
  adding_ = false;
  // The logged-in user's own changes apply to the next rights test.
  session::reload();
  return true;
}
