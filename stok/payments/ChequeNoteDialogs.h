#pragma once
// Settlement with a customer's cheque and promissory note: the sale is booked as the customer's
// debt, and a down payment, one cheque (into the portfolio `musteriçeki`) and one note
// (`musterisenedi`) are credited against it; what they leave stays on open account.
//   Form70 "Çek Senet Al": the cash sale; the customer is chosen through the customer picker.
//   Form73 "Cari çek senet ekleme": the invoice; the customer is the document's.
//
// One amount per paper: "Cari Çeki" (Text14) and the cheque frame's "Tutarı" (Text3) always
// show the same value, as do "Cari Senet" (Text16) and the note frame's "Tutarı" (Text15), so
// a paper's register row and its ledger credit cannot differ.
#include "SettlementDialog.h"
#include "SettlementRows.h"

class QGridLayout;

class ChequeNoteDialog : public SettlementDialog {
  Q_OBJECT
 public:
  // amounts
  QLineEdit* Text14 = nullptr;  // "Cari Çeki"
  QLineEdit* Text16 = nullptr;  // "Cari Senet"
  // "CARİ ÇEKİ"
  QLineEdit *Text10, *Text3, *Text4, *Text1, *Text2, *Text5, *Text6, *Text7;
  QDateEdit *DTPicker2, *DTPicker3;
  // "CARİ SENEDİ" (its date is the frame's DTPicker1)
  QLineEdit *Text8, *Text15;
  QDateEdit* DTPicker4;

 protected:
  ChequeNoteDialog(DocumentWindow* doc, SettlementConfig cfg);
  // What the debit row books: the document's payable as it stands now.
  virtual double saleTotal() const { return payable(); }
  bool check() override;
  void write() override;
  double otherPayments() const override;

 private:
  // Keeps the amounts frame's box and the paper frame's box on one value.
  void pair(QLineEdit* amount, QLineEdit* face);
  double down_ = 0;
  settlement::Paper cheque_, note_;
  bool pairing_ = false;
};

class Form70 : public ChequeNoteDialog {
  Q_OBJECT
 public:
  explicit Form70(DocumentWindow* doc);
};

class Form73 : public ChequeNoteDialog {
  Q_OBJECT
 public:
  explicit Form73(DocumentWindow* doc);

 protected:
  double saleTotal() const override;
};
