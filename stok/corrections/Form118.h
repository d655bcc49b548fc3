#pragma once
// "Satış Düzenleme": a stored sale opened on its working copy, saved and settled again in one
// transaction (F4), or deleted altogether (F9).
#include "CorrectionFrame.h"

class Form118 : public correction::CorrectionFrame {
  Q_OBJECT
 public:
  explicit Form118(QWidget* parent = nullptr);

 protected:
  void print() override;
  void openInvoiceNumberDialog() override;
};
