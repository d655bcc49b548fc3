#pragma once
// "Tahsilat": money received from the card's party, on its open account or on its instalments
// (`tahsilat`), or money paid out to it, on its open account. The party is read from the card
// at each confirmation; a confirmation that went through refreshes the card and closes.
#include "AccountDialog.h"

class PictureButton;
class QComboBox;
class QLineEdit;

class Form62 : public AccountDialog {
  Q_OBJECT
 public:
  explicit Form62(QWidget* parent = nullptr);

  void tahsilEt();  // `Command1`, Enter in `Text2`
  void öde();       // `Command2`, Enter in `Text1`

  QLineEdit* Text2;   // amount received
  QComboBox* Combo1;  // "Açık Hesaptan Tahsilat" / "Taksit tahsil et"
  PictureButton* Command1;  // confirms the collection: a picture, no caption
  QLineEdit* Text1;   // amount paid out
  PictureButton* Command2;  // confirms the payment: a picture, no caption

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  // The amount of a box, above 0; nothing after its message.
  std::optional<double> amountOf(const QLineEdit* box);
  // One open-account row ("Tahsilat" or "Ödeme"), then the card is refreshed and the dialog closes.
  void openAccountRow(const QString& kind, double ödeme);
};
