#include "Form12.h"

#include <QLineEdit>

#include "Form13.h"
#include "SalePolicies.h"
#include "SalePrint.h"

Form12::Form12(QWidget* parent) : DocumentFrame(sale::salesInvoice(), parent) {
  DataGrid1Frame = priceHistory()->frame();
  DataGrid1 = priceHistory()->grid();
}

void Form12::print() {
  // An empty discount is printed as 0, and the totals follow it as they follow a typed one.
  if (Text9->text().isEmpty()) Text9->setText(QStringLiteral("0"));
  saleprint::print(this, policy().printing);
}

void Form12::openInvoiceNumberDialog() { Form13::open(this); }
