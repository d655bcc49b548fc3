#pragma once
// "İade Faturası(Cari İade)/Satış iade faturası": goods a customer brings back, credited to the
// customer's account.
#include "documents/DocumentFrame.h"

class Form19 : public doc::DocumentFrame {
  Q_OBJECT
 public:
  explicit Form19(QWidget* parent = nullptr);

 protected:
  void print() override;
};
