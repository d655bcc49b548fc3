#pragma once
// The print choice ("Seçim") that the sales invoice and the sale correction open after F12:
// a sales receipt or the invoice. It asks the active-window register, when the user confirms,
// which window printed, and shows that window's print window.
#include "platform/FormBase.h"

class QPushButton;
class QRadioButton;

class Form114 : public FormBase {
  Q_OBJECT
 public:
  explicit Form114(QWidget* parent = nullptr);

  // F12 or Command7: shows the chosen print window and closes the choice.
  void choose();
  // The print window the choice leads to now ("" when none).
  QString target() const;

  QRadioButton* Option4;  // "Satış Fişi Yazdır"
  QRadioButton* Option5;  // "Satış Faturası Yazdır"
  QPushButton* Command7;  // print
};

namespace sales {
// Registers the print choice with the window registry.
void registerPrintChoice();
}
