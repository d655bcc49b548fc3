#pragma once
// "Alış Düzenleme": a stored purchase opened on its working copy, saved and settled again in one
// transaction (F4), or deleted altogether (F9).
#include "CorrectionFrame.h"

class QGroupBox;

class Form113 : public correction::CorrectionFrame {
  Q_OBJECT
 public:
  explicit Form113(QWidget* parent = nullptr);

  QGroupBox* DataGrid2Frame = nullptr;  // captioned "EN SON ALINAN FİYATLAR"
  QTableView* DataGrid2 = nullptr;

  qint64 reopenedPurchase() const override { return documentNumber(); }
  // Writes the print buffer from the working copy as it stands; false after one message.
  bool iskontoyaz();

 protected:
  void print() override;
  bool mayFinish() override;
};
