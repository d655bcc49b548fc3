/*
 * Runs the document frame under the purchase-return policy, with Form16 as its invoice-number
 * dialog.
 */
#include "Form15.h"

#include "Form16.h"
#include "ReturnPolicies.h"
#include "sales/SalePrint.h"

Form15::Form15(QWidget* parent) : DocumentFrame(returns::purchaseReturnInvoice(), parent) {}

void Form15::print() { saleprint::print(this); }

void Form15::openInvoiceNumberDialog() { Form16::open(this); }
