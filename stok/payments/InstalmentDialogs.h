#pragma once
// Instalment settlement: the sale becomes a debt row in `taksit` (the payable, the down payment,
// the count and the sale number), split at once into monthly instalments on the customer's
// payment day. No open-account row: the down payment lives on the debt row.
//   Form63 "Taksitli Satış": the cash sale; the customer is found in the dialog's own list.
//   Form72 "Taksit ayar": the invoice; the customer is the document's.
#include <optional>

#include "SettlementDialog.h"
#include "data/RecordSet.h"

class QGroupBox;
class QTableView;
class TableModel;

class InstalmentDialog : public SettlementDialog {
  Q_OBJECT
 public:
  // Frame "TAKSİT AYARLARI".
  QLineEdit* Text20 = nullptr;  // "Toplam Tutar", read-only
  QLineEdit* Text22 = nullptr;  // "Ödeme (Peşinat)"
  QLineEdit* Text19 = nullptr;  // "Taksit Sayısı": digits only, nothing cut
  QLineEdit* Text21 = nullptr;  // "Taksit Tutarı", shown only
  // These dialogs have no remainder: the frame's `Label5` holds the customer number, hidden.

 protected:
  InstalmentDialog(DocumentWindow* doc, SettlementConfig cfg);
  QGroupBox* settingsFrame() const { return frame_; }
  QWidget* firstFocus() const override;
  QLineEdit* downPaymentBox() const override { return Text22; }
  bool check() override;
  void write() override;
  // A sale settled again: the count its debt was split into. Its schedule's days stand unless the
  // customer is another: split again for another amount or count, the debt keeps its day and the
  // instalments their first due date.
  void showStored() override;
  // The stored debt and its schedule stay as they are when the date, the customer, the amount to
  // split, the down payment and the count are the stored ones.
  KeptTerms kept() const override { return {keep_}; }
  // The customer in the hidden `Label5`.
  qint64 bookedCustomer() const override;

 private:
  void showInstalment();
  void countEntered();
  // The count in Text19 by the instalment rule; nothing when a key the box dropped was part of
  // this entry (a scanned code with letters is refused whole, not read as its digits).
  std::optional<int> count() const;
  void refuseCount();
  QGroupBox* frame_;
  bool countDropped_ = false;  // a key was dropped since the box was last empty
  bool storedScheduleStands() const;
  // A corrected sale settled again for the customer of its stored schedule: the schedule keeps
  // its days (the debt its day, the instalments their first due date) when split again, moved by
  // as many days as the sale's date was.
  bool storedDaysStand() const;
  double down_ = 0;
  int count_ = 0;
  bool keep_ = false;
  StoredTerms stored_;  // read at the confirm, before the stored document goes
};

class Form63 : public InstalmentDialog {
  Q_OBJECT
 public:
  explicit Form63(DocumentWindow* doc);
  ~Form63() override;
  // `mustarama`: the customers whose surname and first name begin with the typed texts.
  void mustarama();

  QLineEdit* Text11 = nullptr;  // search: first name
  QLineEdit* Text1 = nullptr;   // search: surname
  QTableView* DataGrid1 = nullptr;
  QLineEdit* Text3 = nullptr;  // chosen: first name
  QLineEdit* Text2 = nullptr;  // chosen: surname

 protected:
  QWidget* firstFocus() const override;

 private:
  void currentChanged();
  RecordSet customers_{QStringLiteral("musteri"), QStringLiteral("müşterino")};
  TableModel* model_;
};

class Form72 : public InstalmentDialog {
  Q_OBJECT
 public:
  explicit Form72(DocumentWindow* doc);
};
