#pragma once
// "Hızlı Ürün Ekleme": adds one product card while a product picker is open. The picker
// names itself in `aktifform1` before showing this window; after a save its list is re-read
// (through ListTarget) so that the new card can be chosen at once, and this window closes.
#include "data/RecordSet.h"
#include "platform/FormBase.h"

class CardEntryFrame;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QAbstractButton;

class Form120 : public FormBase {
  Q_OBJECT
 public:
  explicit Form120(QWidget* parent = nullptr);

  CardEntryFrame* Frame1;
  QLineEdit *Text2, *Text3, *Text10, *Text4, *Text5, *Text6;
  QComboBox *Combo1, *Combo2, *Combo3;
  QAbstractButton* Command1;  // Save
  // Present but never shown: the code and the profit of the card.
  QGroupBox *Frame2, *Frame3;
  QLabel *Label10, *Label11, *Label12;

 private:
  void kaydet();
  // Shows the information message when a card already carries `value` in `field`.
  bool duplicate(bool exists, const QString& text);
  void begin();

  RecordSet Adodc1{QStringLiteral("stokkart"), QStringLiteral("stokkodu")};
};
