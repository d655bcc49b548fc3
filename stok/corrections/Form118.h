#pragma once
// "Satış Düzenleme": a stored sale opened on its working copy, saved and settled again in one
// transaction (F4), or deleted altogether (F9).
#include "documents/DocumentFrame.h"

class Form118 : public doc::DocumentFrame {
  Q_OBJECT
 public:
  explicit Form118(QWidget* parent = nullptr);

  // The first step of the settlement: the stored sale goes, to be written again.
  void writeFirst() override;

 protected:
  void print() override;
  void cancel() override;
  bool mayFinish() override;
  void openInvoiceNumberDialog() override;

 private:
  void loadSale();
  bool handled();
};
