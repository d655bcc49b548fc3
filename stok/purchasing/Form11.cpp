#include "Form11.h"

#include "PurchasePolicies.h"
#include "sales/SalePrint.h"

Form11::Form11(QWidget* parent) : DocumentFrame(purchase::purchaseInvoice(), parent) {
  DataGrid2Frame = priceHistory()->frame();
  DataGrid2 = priceHistory()->grid();
}

void Form11::print() { saleprint::print(this); }
