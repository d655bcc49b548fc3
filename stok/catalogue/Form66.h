#pragma once
// "Yeni Cari Ekleme": adds one party from inside the customer picker; its region comes from
// the region picker.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "PickerCards.h"
#include "PickerDialog.h"
#include "platform/Targets.h"

class Form66 : public PickerDialog, public RegionTarget {
  Q_OBJECT
 public:
  explicit Form66(QWidget* parent = nullptr);

  void regionChosen(const QString& bolgeadi) override;
  // Checks the three required boxes, stores the party, closes and refreshes the picker.
  void save();
  void chooseRegion();
  // The party as typed.
  NewCustomer typed() const;

  QLineEdit* Text3;   // adı
  QLineEdit* Text4;   // soyadı
  QPlainTextEdit* Text5;  // adres
  QLineEdit* Text10;  // tcno
  QLineEdit* Text1;   // tlf
  QLineEdit* Text7;   // gsm
  QLineEdit* Text2;   // vergidairesi
  QLineEdit* Text6;   // vergino
  QLineEdit* Text8;   // odemegunu
  QLineEdit* Text9;   // bölge, filled by the region picker only
  QPushButton* Command24;  // region picker
  QPushButton* Command1;   // save
};
