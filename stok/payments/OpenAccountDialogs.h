#pragma once
// Open-account settlement: the sale booked as the customer's debt ("Satış"/"Stok Çıkış" with
// its due date) and, when part is paid at once, the down payment ("Tahsilat"/"Peşinat").
//   Form61 "Açık Hesap Cari Seçimi": the cash sale; the customer is chosen in the dialog.
//   Form71 "Açık Hesap Cariye Ekleme": the invoice; the customer is the document's.
#include "SettlementDialog.h"

class OpenAccountDialog : public SettlementDialog {
  Q_OBJECT
 protected:
  OpenAccountDialog(DocumentWindow* doc, SettlementConfig cfg);
  bool check() override;
  void write() override;

 private:
  double down_ = 0;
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
