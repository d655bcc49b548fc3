#pragma once
// The product choice and product search pickers: one window, two ways of handing the card
// over. Name search on every change, barcode search on Enter, choose by F11, the choose button,
// Enter in the name box or a double-click; F2 opens the quick product card.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "PickerDialog.h"
#include "PickerGrid.h"
#include "PickerSearches.h"
#include "platform/Targets.h"

class PickerProductWindow : public PickerDialog, public ListTarget {
  Q_OBJECT
 public:
  // The list re-reads its present statement (the quick product card saved a card).
  void refreshList() override;
  // The name search (`mustarama`).
  void mustarama();
  // Choose: checks the current card and hands it over.
  void choose();
  void newCard();

  QGroupBox* Frame8;
  QLabel* Label15;
  QLineEdit* Text11;  // barcode to search for
  QLabel* Label16;
  QLineEdit* Text1;   // start of a name
  QGroupBox* Frame2;
  QLabel* Label2;
  QLineEdit* Text3;   // current card's barcode
  QLabel* Label1;
  QLineEdit* Text2;   // current card's name
  QPushButton* Command2;  // choose
  QPushButton* Command1;  // new card
  QGroupBox* Frame1;
  PickerGrid* DataGrid1;
  PickerProductList Adodc1;

 protected:
  PickerProductWindow(const QString& name, const QString& title, QWidget* parent);
  // Hands the current card to the window named in the register; true when the picker closes.
  virtual bool handOver(const QSqlRecord& card) = 0;

 private:
  void searchBarcode();
  void showCurrent();
};
