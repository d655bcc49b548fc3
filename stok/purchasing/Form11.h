#pragma once
// "Alış Faturası (Firmaya Alınan Ürünler)": a supplier's invoice, with its invoice number and the
// last prices paid to the supplier for the product.
#include "documents/DocumentFrame.h"

class QGroupBox;

class Form11 : public doc::DocumentFrame {
  Q_OBJECT
 public:
  explicit Form11(QWidget* parent = nullptr);

  QGroupBox* DataGrid2Frame = nullptr;  // captioned "EN SON ALINAN FİYATLAR"
  QTableView* DataGrid2 = nullptr;

  // Writes the print buffer from the invoice on screen; false after one message.
  bool iskontoyaz();

 protected:
  void print() override;
};
