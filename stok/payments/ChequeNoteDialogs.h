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
#include <functional>

#include "SettlementDialog.h"
#include "SettlementRows.h"

class QGridLayout;
class QGroupBox;

// The cheque frame and the note frame of a paper settlement, and the two amount boxes that go
// with them: the customer's papers taken with a sale ("CARİ ÇEKİ", "CARİ SENEDİ"), or the
// shop's own papers given for a purchase ("KENDİ ÇEKİM", "KENDİ SENEDİM").
class PaperFrames : public QObject {
 public:
  struct Texts {
    QString cheque, note;    // frame captions
    QString party;           // caption of Text4: the debtor or the payee
    QString chequeAmount, noteAmount;  // captions of Text14 and Text16
    int notePairsPerRow = 1;           // the note's captions and boxes: one pair a row, or more
  };
  // Builds the frames inside `owner` (which owns them); `after` runs after every change of an
  // amount.
  PaperFrames(QWidget* owner, Texts texts, std::function<void()> after);

  const Texts texts;
  QGroupBox *chequeFrame, *noteFrame;
  // amounts
  QLineEdit *Text14, *Text16;
  // the cheque
  QLineEdit *Text10, *Text3, *Text4, *Text1, *Text2, *Text5, *Text6, *Text7;
  QDateEdit *DTPicker2, *DTPicker3;
  // the note
  QLineEdit *Text8, *Text15;
  QDateEdit *DTPicker1, *DTPicker4;

  // Both dates of both papers.
  void setDates(const QDate& d);
  // The papers as stored (a cheque's or a note's row, `çek`/`musteriçeki` or `senet`/
  // `musterisenedi`): amount, number, bank data and dates; an empty row leaves its frame as it is.
  // With `debtors`, each paper keeps the party it names (`borçlu`, or the own paper's `alacaklı`),
  // and a customer cheque's debtor is shown.
  void show(const QSqlRecord& cheque, const QSqlRecord& note, bool debtors = false);
  // A document settled again: its stored papers shown (above), each keeping the party it names
  // while the document stays with the party (`partyField` of the paper) it was settled with, and
  // its stored ledger entry (`chequeEntry`/`noteEntry` kinds under `link` = `number`), kept for a
  // paper confirmed as it was shown.
  struct Stored {
    QSqlRecord cheque, note;
    qint64 party = 0;
    QString partyField;
    QString link;
    qint64 number = 0;
    QString chequeEntry, noteEntry;
  };
  void offerStored(const Stored& stored);
  // Text14 + Text16 as they stand (a box that is no amount counts 0).
  double amounts() const;
  // The papers as typed, with the given amounts.
  settlement::Paper cheque(double amount) const;
  settlement::Paper note(double amount) const;
  // A payment box read as an amount not below 0 (empty = 0): the message to show, or nothing
  // with the amount in `out`.
  static std::optional<QString> readPayment(const QLineEdit* box, const QString& what, double& out);
  // Both paper amounts by that rule.
  std::optional<QString> readAmounts(double& cheque, double& note) const;

  // Hands the controls to the dialog's members of the same names.
  template <class Dialog>
  void bind(Dialog* d) const {
    d->Text14 = Text14, d->Text16 = Text16;
    d->Text10 = Text10, d->Text3 = Text3, d->Text4 = Text4, d->Text1 = Text1, d->Text2 = Text2;
    d->Text5 = Text5, d->Text6 = Text6, d->Text7 = Text7;
    d->DTPicker2 = DTPicker2, d->DTPicker3 = DTPicker3;
    d->Text8 = Text8, d->Text15 = Text15, d->DTPicker1 = DTPicker1, d->DTPicker4 = DTPicker4;
  }

 private:
  // Keeps the amount box and the paper's own "Tutarı" box on one value.
  void pair(QLineEdit* amount, QLineEdit* face);
  std::function<void()> after_;
  bool pairing_ = false;
  QString chequeDebtor_, noteDebtor_;  // as stored; empty: the settlement's
  // The papers as shown from the stored rows, and their stored entries.
  std::optional<settlement::Paper> shownCheque_, shownNote_;
  QVariantMap chequeEntry_, noteEntry_;
};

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
  // The cheque and the note the stored sale took, when a correction settles it again.
  void showStored() override;
  bool check() override;
  void write() override;
  double otherPayments() const override;

 private:
  PaperFrames* papers_ = nullptr;
  double down_ = 0;
  settlement::Paper cheque_, note_;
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
