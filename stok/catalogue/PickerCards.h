#pragma once
// The two cards the pickers add rows with: a new party (`musteri`) and a new region
// (`caribölge`). Checks and writes only; the windows bind their boxes to these.
#include <QString>

// A party as typed into the new customer card.
struct NewCustomer {
  QString adi, soyadi, adres, tcno, tlf, gsm, vergidairesi, vergino;
  QString odemegunu = QStringLiteral("15");
  QString bolge;  // region name, "" when none was chosen
};

namespace newcustomer {
inline const QString kTitle = QStringLiteral("Kayıt uyarı");
// A party's payment day is a day of the month (the instalment split needs one); every card
// that stores one uses this rule and this message.
inline const QString kBadPaymentDay = QStringLiteral("Ödeme Günü ayın bir günü olmalıdır (1 - 31).");
// The day as a number from 1 to 31, or 0 when the text is no such day.
int paymentDay(const QString& text);
// The message of the first missing or wrong field, "" when the card can be saved.
QString refusal(const NewCustomer& c);
// Stores the party and returns its `müşterino`; throws DbError.
qint64 save(const NewCustomer& c);
}  // namespace newcustomer

namespace newregion {
inline const QString kEmpty = QStringLiteral("Boş Giriş Yaptınız!");
inline const QString kTitle = QStringLiteral("Eksik Giriş");
// Only the empty name is refused; blanks and repeated names are accepted.
inline bool acceptable(const QString& name) { return !name.isEmpty(); }
// Stores the region and returns its `id`; throws DbError.
qint64 save(const QString& name);
}  // namespace newregion
