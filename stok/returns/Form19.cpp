/*
 * Runs the document frame under the sales-return policy, printing directly.
 */
#include "Form19.h"

#include "ReturnPolicies.h"
#include "sales/SalePrint.h"

Form19::Form19(QWidget* parent) : DocumentFrame(returns::salesReturnInvoice(), parent) {}

void Form19::print() { saleprint::print(this); }
