#pragma once
// "Ürün Seçimi": finds a product card and makes it the product of the line being entered
// in the document window named in `aktifform`.
#include "PickerProductWindow.h"

class Form117 : public PickerProductWindow {
  Q_OBJECT
 public:
  explicit Form117(QWidget* parent = nullptr);

 protected:
  bool handOver(const QSqlRecord& card) override;
};
