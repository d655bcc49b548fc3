#pragma once
// Open-account settlement: the document booked on the party's account with its due date (a sale
// as the customer's debt "Satış"/"Stok Çıkış") and, when part is paid at once, the down payment
// ("Tahsilat"/"Peşinat"). The supplier side books a purchase the same way (stok/purchasing).
//   Form61 "Açık Hesap Cari Seçimi": the cash sale; the customer is chosen in the dialog.
//   Form71 "Açık Hesap Cariye Ekleme": the invoice; the customer is the document's.
#include "SettlementDialog.h"
#include "SettlementRows.h"

class OpenAccountDialog : public SettlementDialog {
  Q_OBJECT
 protected:
  // `side`: the texts and signs of the rows (the supplier-side dialog books a purchase).
  OpenAccountDialog(DocumentWindow* doc, SettlementConfig cfg,
                    const settlement::Side& side = settlement::saleSide());
  bool check() override;
  void write() override;
  // A document settled again keeps the due date it was given, moved by as many days as its date.
  void showStored() override;
  // The down payment the confirm books (set by check()).
  double down_ = 0;

 private:
  const settlement::Side& side_;
};

class Form61 : public OpenAccountDialog {
  Q_OBJECT
 public:
  explicit Form61(DocumentWindow* doc);
};

class Form71 : public OpenAccountDialog {
  Q_OBJECT
 public:
  explicit Form71(DocumentWindow* doc);
};
