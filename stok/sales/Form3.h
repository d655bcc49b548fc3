#pragma once
// "Peşin Satış": the counter cash sale.
#include "SaleWindow.h"

class Form3 : public sale::SaleWindow {
  Q_OBJECT
 public:
  explicit Form3(QWidget* parent = nullptr);

 protected:
  void print() override;
};
