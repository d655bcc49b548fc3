#pragma once
// "Canlı Stok Analizi": the live stock of every product, or of the products below a typed
// number of units, and the cost of all the goods in stock (read once, when the window opens).
#include "data/RecordSet.h"
#include "platform/FormBase.h"

class QLabel;
class QLineEdit;
class QAbstractButton;
class QRadioButton;
class QTableView;
class TableModel;

class Form74 : public FormBase {
  Q_OBJECT
 public:
  explicit Form74(QWidget* parent = nullptr);

  QRadioButton *Option1, *Option2;
  QLineEdit* Text1;        // threshold
  QAbstractButton* Command3;  // show
  QTableView* DataGrid1;
  QLabel* Label10;         // cost of the goods in stock

 private:
  void göster();

  RecordSet Adodc7;  // the list
  TableModel* model_;
};
