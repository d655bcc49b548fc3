#pragma once
// "Satış Faturası (Cari satış)": the sales invoice on a customer's account, with its amount in
// words, its invoice number and the price history of the product for the customer.
#include "documents/DocumentFrame.h"

class QGroupBox;

class Form12 : public doc::DocumentFrame {
  Q_OBJECT
 public:
  explicit Form12(QWidget* parent = nullptr);

  // `YazıIle`: the words of a whole amount.
  static QString YazıIle(qint64 amount) { return doc::YazıIle(amount); }

  QGroupBox* DataGrid1Frame = nullptr;  // captioned "EN SON SATILAN FİYATLAR"
  QTableView* DataGrid1 = nullptr;

 protected:
  void print() override;
  void openInvoiceNumberDialog() override;
};
