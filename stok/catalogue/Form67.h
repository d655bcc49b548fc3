#pragma once
// "Cari Kart Seçimi": finds a party by the start of its name and surname, with its
// whole-account balance, and hands it to the window named in `aktifform`.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "PickerDialog.h"
#include "PickerGrid.h"
#include "PickerSearches.h"
#include "platform/Targets.h"

class Form67 : public PickerDialog, public ListTarget {
  Q_OBJECT
 public:
  explicit Form67(QWidget* parent = nullptr);

  // Re-runs the present search (the new customer card saved a party).
  void refreshList() override;
  // The search (`mustarama`), on every change of either search box.
  void mustarama();
  void choose();
  void newCard();

  QGroupBox* Frame8;     // "Cari Kart Arama"
  QLineEdit* Text11;     // start of the first name / company name
  QLineEdit* Text1;      // start of the surname / company title
  PickerGrid* DataGrid1;
  QLineEdit* Text3;      // adı of the current row
  QLineEdit* Text2;      // soyadı of the current row
  QLabel* Label4;        // vergidairesi
  QLabel* Label3;        // vergino
  QLabel* Label5;        // müşterino (hidden)
  QPushButton* Command2; // choose
  QPushButton* Command1; // new customer card
  PickerCustomerList Adodc1;

 private:
  void showCurrent();
};
