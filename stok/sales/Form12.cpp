/*
 * Runs the document frame under the sales-invoice policy, publishes its price-history widgets and
 * prints through the print choice.
 */
#include "Form12.h"

#include "Form13.h"
#include "SalePolicies.h"
#include "SalePrint.h"

Form12::Form12(QWidget* parent) : DocumentFrame(sale::salesInvoice(), parent) {
  DataGrid1Frame = priceHistory()->frame();
  DataGrid1 = priceHistory()->grid();
}

void Form12::print() { saleprint::printThroughChoice(this); }

void Form12::openInvoiceNumberDialog() { Form13::open(this); }
