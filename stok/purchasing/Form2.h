#pragma once
// "Stok Girişleri": goods taken into stock from a supplier, line by line.
#include "documents/DocumentFrame.h"

class Form2 : public doc::DocumentFrame {
  Q_OBJECT
 public:
  explicit Form2(QWidget* parent = nullptr);

 protected:
  void print() override;
};
