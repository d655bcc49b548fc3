#include "Form117.h"

#include "PickerRouting.h"
#include "data/Database.h"
#include "platform/Msg.h"

Form117::Form117(QWidget* parent)
    : PickerProductWindow(QStringLiteral("Form117"), QStringLiteral("Ürün Seçimi"), parent) {}

bool Form117::handOver(const QSqlRecord& card) {
  // The picker closes whatever the receiver made of it; a receiver that could not read the
  // card says so rather than leaving the user to guess.
  try {
    receiverGone(picker::deliverProduct(receiver(), card.value("stokkodu").toInt()));
  } catch (const DbError& e) {
    msg::critical(this, QStringLiteral("Ürün aktarılamadı.\n%1").arg(e.text), QStringLiteral("Hata"));
  }
  return true;
}
