#pragma once
// "Devir": a balance carried over for the card's party, one "Devir" row on its open account,
// positive when the party owes the shop ("Borçlu"), negative when the shop owes it ("Alacaklı").
#include "AccountDialog.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class PictureButton;

class Form110 : public AccountDialog {
  Q_OBJECT
 public:
  explicit Form110(QWidget* parent = nullptr);

  // F11 and `Command2`: checks, writes the row, refreshes the card and closes.
  void aktar();

  QLineEdit* Text27;   // amount
  QLineEdit* Text1;    // description
  QComboBox* Combo2;   // "Borçlu" / "Alacaklı"
  QDateEdit* DTPicker1;
  PictureButton* Command2;  // confirms: a picture, no caption

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
