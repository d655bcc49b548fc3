/*
 * Checks and stores the typed fields of a new customer, and stores a new region by name.
 */
#include "PickerCards.h"

#include "data/Database.h"

namespace newcustomer {
// "31" gives 31, while "0", "32" and "abc" all give 0, which is free to mean "no valid day".
int paymentDay(const QString& text) {
  bool ok = false;
  const int d = text.toInt(&ok);
  return ok && d >= 1 && d <= 31 ? d : 0;
}

QString refusal(const NewCustomer& c) {
  if (c.adi.isEmpty()) return QStringLiteral("Firma Adı / Adı Giriniz");
  if (c.soyadi.isEmpty()) return QStringLiteral("Firma Ünv. / Soyadı Giriniz");
  if (c.odemegunu.isEmpty()) return QStringLiteral("Ödeme Gününü Giriniz");
  if (!paymentDay(c.odemegunu))
    return kBadPaymentDay;
  return {};
}

// Does not check anything itself: refusal() has to return an empty text first, otherwise an
// invalid payment day would be stored as 0.
qint64 save(const NewCustomer& c) {
  return db::insert(QStringLiteral("musteri"),
                    {{"adı", c.adi},
                     {"soyadı", c.soyadi},
                     {"adres", c.adres},
                     {"tcno", c.tcno},
                     {"tlf", c.tlf},
                     {"gsm", c.gsm},
                     {"vergidairesi", c.vergidairesi},
                     {"vergino", c.vergino},
                     {"odemegunu", paymentDay(c.odemegunu)},
                     {"bölge", c.bolge}});
}
}  // namespace newcustomer

namespace newregion {
qint64 save(const QString& name) {
  return db::insert(QStringLiteral("caribölge"), {{"bölgeadı", name}});
}
}  // namespace newregion
