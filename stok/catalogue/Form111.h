#pragma once
// "Bölge Seçimi": lists the regions, searches them by name and hands the chosen region's
// name to the window named in `aktifform1`.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "PickerDialog.h"
#include "PickerGrid.h"
#include "PickerSearches.h"
#include "platform/Targets.h"

class Form111 : public PickerDialog, public ListTarget {
  Q_OBJECT
 public:
  explicit Form111(QWidget* parent = nullptr);

  // Re-runs the present search (the region editor saved a region).
  void refreshList() override;
  void search();
  void choose();
  void newRegion();

  QGroupBox* Frame8;
  QLabel* Label15;
  QLineEdit* Text11;  // start of a region name
  QGroupBox* Frame2;
  QLabel* Label2;
  QLineEdit* Text3;   // current region's name
  QPushButton* Command2;  // choose
  QPushButton* Command1;  // new region
  QGroupBox* Frame1;
  PickerGrid* DataGrid1;
  PickerRegionList Adodc1;
};
