#pragma once
// "Peşin Satış": the counter cash sale.
#include "documents/DocumentFrame.h"

class Form3 : public doc::DocumentFrame {
  Q_OBJECT
 public:
  explicit Form3(QWidget* parent = nullptr);

 protected:
  void print() override;
};
