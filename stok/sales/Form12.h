#pragma once
// "Satış Faturası (Cari satış)": the sales invoice on a customer's account, with its amount in
// words, its invoice number and the price history of the product for the customer.
#include "SaleWindow.h"
#include "data/RecordSet.h"

class QGroupBox;

class Form12 : public sale::SaleWindow {
  Q_OBJECT
 public:
  explicit Form12(QWidget* parent = nullptr);

  // `YazıIle`: the words of a whole amount.
  static QString YazıIle(qint64 amount) { return sale::YazıIle(amount); }

  QGroupBox* DataGrid1Frame = nullptr;  // captioned "EN SON SATILAN FİYATLAR"
  QTableView* DataGrid1 = nullptr;

  // The mouse over the product name, over the bare entry frame, and pressed on the lines.
  void mouseOverName();
  void mouseOverFrame();
  void mousePressedOnLines();
  int arming() const { return arming_; }

 protected:
  void print() override;
  void openInvoiceNumberDialog() override;

 private:
  void showPriceHistory();

  RecordSet history_;
  TableModel* historyModel_ = nullptr;
  int arming_ = 0;
};
