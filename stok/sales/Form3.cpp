#include "Form3.h"

#include <QLineEdit>

#include "SalePolicies.h"
#include "SalePrint.h"

Form3::Form3(QWidget* parent) : DocumentFrame(sale::cashSale(), parent) {}

void Form3::print() {
  // An empty discount is printed as 0, and the totals follow it as they follow a typed one.
  if (Text9->text().isEmpty()) Text9->setText(QStringLiteral("0"));
  saleprint::print(this, policy().printing);
}
