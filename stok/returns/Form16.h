#pragma once
// "Fatura No" of the purchase-return invoice: the invoice-number dialog of the sale side, sized
// and worded for that window, and serving it alone.
#include "sales/Form13.h"

class Form16 : public Form13 {
  Q_OBJECT
 public:
  static const Face& face();
  explicit Form16(QWidget* parent = nullptr);
  static Form16* open(DocumentWindow* opener);
};
