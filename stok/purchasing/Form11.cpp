#include "Form11.h"

#include "PurchasePolicies.h"

Form11::Form11(QWidget* parent) : DocumentFrame(purchase::purchaseInvoice(), parent) {
  DataGrid2Frame = priceHistory()->frame();
  DataGrid2 = priceHistory()->grid();
}

// Printing the purchase invoice comes with its closing.
void Form11::print() {}
