/*
 * Sets up DocumentFrame with the purchase invoice policy, exposes its price history widgets, and
 * prints only after the buffer is written.
 */
#include "Form11.h"

#include "PurchasePolicies.h"
#include "sales/SalePrint.h"

Form11::Form11(QWidget* parent) : DocumentFrame(purchase::purchaseInvoice(), parent) {
  DataGrid2Frame = priceHistory()->frame();
  DataGrid2 = priceHistory()->grid();
}

bool Form11::iskontoyaz() { return saleprint::writeBuffer(this); }

void Form11::print() {
  if (iskontoyaz()) saleprint::showAfterDelay(this, policy().printing);
}
