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
