#pragma once
// "Cari Bölge Ekleme": adds one region; only the region picker opens it.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "PickerDialog.h"

class Form112 : public PickerDialog {
  Q_OBJECT
 public:
  explicit Form112(QWidget* parent = nullptr);

  // Refuses an empty name, stores the region, closes and refreshes the region picker.
  void save();

  QGroupBox* Frame2;
  QLabel* Label2;
  QLineEdit* Text3;       // the new region's name
  QPushButton* Command1;  // save
};
