#pragma once
// Form23 "Pos Analizi": the card takings of one terminal account over a range of days, single
// charges and instalment charges apart (`kredipostutartek`, `kredipostutartaksitli`, which read
// the account from `posno` and the range from `tarihler`).
#include "data/RecordSet.h"
#include "platform/FormBase.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class Form23 : public FormBase {
  Q_OBJECT
 public:
  explicit Form23(QWidget* parent = nullptr);

  void arama();     // the accounts whose bank name begins with Text6, into List1
  void getir();     // the account picked in List1 becomes the one shown
  void sorgula();   // Command3: writes the account and the range, reads both totals

  QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5;  // the account shown
  QLineEdit* Text7;                                  // its posno, hidden
  QLineEdit* Text6;                                  // search
  QListWidget* List1;
  QPushButton* Command10;  // "X"
  QDateEdit *DTPicker1, *DTPicker2;
  QPushButton* Command3;  // "Sorgula"
  QLabel* Label11;        // single charges
  QLabel* Label13;        // instalment charges

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showAccount(const QSqlRecord& account);

  RecordSet found_;  // the last search
};
