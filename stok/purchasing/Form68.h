#pragma once
// "Açık / Vadeli Hesap Girişi": a purchase booked on the supplier's open account. The debt for
// the whole payable ("Alış"/"Stok giriş", due on the chosen date, with the invoice number) and,
// when part is paid at once, the down payment ("Ödeme"/"Peşinat"), both negative: the shop owes
// them. The supplier is the document's own.
#include "payments/OpenAccountDialogs.h"

class Form68 : public OpenAccountDialog {
  Q_OBJECT
 public:
  explicit Form68(DocumentWindow* doc);

 protected:
  // A down payment above the total is booked as typed; only a negative one is refused.
  bool check() override;
};
