#include "Form16.h"

const Form13::Face& Form16::face() {
  // The refusal is worded as the shop has always seen it.
  static const Face f{QStringLiteral("Form16"), 3000, 2250, QStringLiteral("Bpş Giriş"),
                      QStringLiteral("Form15")};
  return f;
}

Form16::Form16(QWidget* parent) : Form13(face(), parent) {}

Form16* Form16::open(DocumentWindow* opener) {
  return dynamic_cast<Form16*>(Form13::open(face().name, opener));
}
