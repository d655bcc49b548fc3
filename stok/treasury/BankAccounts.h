#pragma once
// Form20 "Banka Tanımları": the shop's bank and card-terminal accounts (`poshesabi`) on the
// same editor as the card dialog's list, without its charge choice. Opened by name only.
#include "platform/FormBase.h"

class QLineEdit;
class QPushButton;
class QTableView;
class TableEditor;

class Form20 : public FormBase {
  Q_OBJECT
 public:
  explicit Form20(QWidget* parent = nullptr);
  TableEditor* editor() const { return editor_; }

  QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5;  // bank, city, branch, branch code, account no
  QLineEdit* Text6;                                  // search
  QLineEdit* Text7;                                  // posno, hidden
  QPushButton *Command1, *Command2, *Command3, *Command4, *Command5;
  QTableView* DataGrid1;

 protected:

 private:
  TableEditor* editor_;
};
