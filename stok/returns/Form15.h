#pragma once
// "İade Faturası (Stok İade) (Alış Faturası iade)": goods sent back to a supplier, who then owes
// the shop their amount.
#include "documents/DocumentFrame.h"

class Form15 : public doc::DocumentFrame {
  Q_OBJECT
 public:
  explicit Form15(QWidget* parent = nullptr);

  // `YazıIle`: the words of a whole amount.
  static QString YazıIle(qint64 amount) { return doc::YazıIle(amount); }

 protected:
  void print() override;
  void openInvoiceNumberDialog() override;
};
