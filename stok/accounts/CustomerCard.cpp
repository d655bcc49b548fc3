/*
 * Checks, stores and reads the customer card's record, with Entry holding the fields as typed. add
 * and change write through the same field map and do not validate, so firstRefusal has to be asked
 * before either.
 */
#include "CustomerCard.h"

#include "catalogue/PickerCards.h"
#include "data/Database.h"

namespace customercard {
namespace {
const QString kWarning = QStringLiteral("Uyarı");

// The payment day is stored as paymentDay converts it, not as typed; firstRefusal tests the same
// conversion.
QVariantMap fields(const Entry& e) {
  return {{"adı", e.adi},
          {"soyadı", e.soyadi},
          {"adres", e.adres},
          {"tlf", e.tlf},
          {"gsm", e.gsm},
          {"tcno", e.tcno},
          {"vergidairesi", e.vergidairesi},
          {"vergino", e.vergino},
          {"odemegunu", newcustomer::paymentDay(e.odemegunu)},
          {"bölge", e.bolge}};
}

QString text(const QSqlRecord& r, const char* field) {
  const QVariant v = r.value(QString::fromUtf8(field));
  return v.isNull() ? QString() : v.toString();
}
}  // namespace

// The order decides which message is shown: with both the name and the day empty, only the name is
// reported.
std::optional<Refusal> firstRefusal(const Entry& e) {
  if (e.adi.isEmpty() || e.soyadi.isEmpty())
    return Refusal{QStringLiteral("Ad veya Soyad Boş Girilemez!"), kWarning, msg::Icon::Critical, {}};
  if (e.odemegunu.isEmpty())
    return Refusal{QStringLiteral("Müşterinin ödeme gününü girmelisiniz!"), kWarning,
                   msg::Icon::Information, QStringLiteral("Text15")};
  // The instalment split needs a day of the month: the same rule as the new-customer card.
  if (!newcustomer::paymentDay(e.odemegunu))
    return Refusal{newcustomer::kBadPaymentDay, kWarning, msg::Icon::Information,
                   QStringLiteral("Text15")};
  return std::nullopt;
}

bool taxDataMissing(const Entry& e) { return e.vergino.isEmpty() || e.vergidairesi.isEmpty(); }

qint64 add(const Entry& e) { return db::insert(QStringLiteral("musteri"), fields(e)); }

// Any count but 1 throws, so a card deleted in the meantime is not taken for a saved one.
void change(qint64 party, const Entry& e) {
  if (db::update(QStringLiteral("musteri"), fields(e), QStringLiteral("müşterino"), party) != 1)
    throw DbError(QStringLiteral("Cari kart bulunamadı."));
}

// Deleting a number that has no card passes silently, and debts are not looked at here;
// account::owesAnything answers that.
void remove(qint64 party) {
  db::exec(QStringLiteral("DELETE FROM musteri WHERE müşterino = ?"), {party});
}

QSqlRecord read(qint64 party) {
  return db::row(QStringLiteral("SELECT * FROM musteri WHERE müşterino = ?"), {party});
}

// Null fields become empty text, and an empty record gives an Entry with every field empty.
Entry entryOf(const QSqlRecord& m) {
  Entry e;
  e.adi = text(m, "adı");
  e.soyadi = text(m, "soyadı");
  e.adres = text(m, "adres");
  e.tlf = text(m, "tlf");
  e.gsm = text(m, "gsm");
  e.tcno = text(m, "tcno");
  e.vergidairesi = text(m, "vergidairesi");
  e.vergino = text(m, "vergino");
  e.odemegunu = text(m, "odemegunu");
  e.bolge = text(m, "bölge");
  return e;
}

}  // namespace customercard
