#pragma once
// Form64 "Kredi Kartına Satış Aktarımı": the card settlement and the editor of the shop's
// card-terminal accounts. The choice hands the charge kind ("tekçekim"/"taksitliçekim") and
// the account's `posno` to the document, whose closing stores them on the summary row; no
// ledger row is written.
#include "SettlementDialog.h"

class QRadioButton;
class QTableView;
class TableEditor;

class Form64 : public SettlementDialog {
  Q_OBJECT
 public:
  explicit Form64(DocumentWindow* doc);

  // The account editor (each runs only while its button is enabled).
  void yeni();      // F2, Command1
  void degistir();  // F3, Command3
  void kaydet();    // F4, Command2
  void sil();       // F7, Command4
  void kilitle();   // Text1..Text5 read-only
  void kilitaç();   // Text1..Text5 editable
  void arama();     // the search by bank name, Text6

  QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5;  // bank, city, branch, branch code, account no
  QLineEdit* Text6;                                  // search
  QLineEdit* Text7;                                  // posno, hidden
  QTableView* DataGrid1;
  QRadioButton* Option1;                                   // "Tek Çekim"
  QRadioButton* Option2;                                   // "Taksitli Çekim"
  QPushButton *Command1, *Command3, *Command4, *Command5;  // Command2 is the frame's: save here

 protected:
  QWidget* firstFocus() const override;
  // A sale settled again: the terminal account and the charge kind it was charged on.
  void showStored() override;
  bool check() override;
  void write() override;

 private:
  TableEditor* editor_;
};
