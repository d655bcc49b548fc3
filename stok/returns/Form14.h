#pragma once
// "İade Girişi": goods brought back over the counter, paid back in cash.
#include "documents/DocumentFrame.h"

class Form14 : public doc::DocumentFrame {
  Q_OBJECT
 public:
  explicit Form14(QWidget* parent = nullptr);

 protected:
  void print() override;
};
