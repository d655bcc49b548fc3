#pragma once
// "Ürün Arama": replaces the product of the current line of the document window named in
// `aktifform` by the chosen card.
#include "PickerProductWindow.h"

class Form116 : public PickerProductWindow {
  Q_OBJECT
 public:
  explicit Form116(QWidget* parent = nullptr);

 protected:
  bool handOver(const QSqlRecord& card) override;
};
