#include "Form116.h"

#include "PickerRouting.h"
#include "data/Database.h"
#include "platform/Msg.h"

Form116::Form116(QWidget* parent)
    : PickerProductWindow(QStringLiteral("Form116"), QStringLiteral("Ürün Arama"), parent) {}

bool Form116::handOver(const QSqlRecord& card) {
  try {
    const picker::Outcome o = picker::deliverLineProduct(receiver(), card);
    if (receiverGone(o)) return true;  // no line of another window is changed instead
    switch (o) {
      case picker::Outcome::NoLine:
        // No line is marked in the document: refused as the document's F3 refuses; the user
        // picks a line there and chooses again.
        msg::info(this, QStringLiteral("İşlem Yapılacak Satırı Seçiniz!"), QStringLiteral("Bilgi"));
        return false;
      case picker::Outcome::Refused: return false;  // the document said why; the picker stays
      default: break;
    }
  } catch (const DbError& e) {
    msg::critical(this, QStringLiteral("Satır değiştirilemedi.\n%1").arg(e.text),
                  QStringLiteral("Hata"));
    return false;
  }
  return true;
}
