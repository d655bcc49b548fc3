/*
 * Runs DocumentFrame under the stock entry policy, printing through saleprint.
 */
#include "Form2.h"

#include "PurchasePolicies.h"
#include "sales/SalePrint.h"

Form2::Form2(QWidget* parent) : DocumentFrame(purchase::stockEntry(), parent) {}

void Form2::print() { saleprint::print(this); }
