#pragma once
// "Satış Bilgisi": the lines and totals of the sale behind the current instalment row of the
// customer card. Read-only. Shown again while open, it shows the newly chosen sale.
#include "data/RecordSet.h"
#include "platform/FormBase.h"
#include "platform/WindowRegistry.h"

class QLabel;
class QLineEdit;
class QTableView;
class TableModel;

class Form6 : public FormBase, public windows::Reshowable {
  Q_OBJECT
 public:
  explicit Form6(QWidget* parent = nullptr);

  // Reads the sale of the card's current instalment row.
  void load();
  void shownAgain() override { load(); }

  QLineEdit* Text1;  // the sale number (hidden)
  QTableView* DataGrid1;
  QLabel *Label15, *Label24, *Label28, *Label1, *Label9;
  RecordSet Adodc1;  // lines
  RecordSet Adodc2;  // summary row

 private:
  TableModel* model_;
};
