/*
 * Runs the document frame under the cash-sale policy, printing directly.
 */
#include "Form3.h"

#include <QLineEdit>

#include "SalePolicies.h"
#include "SalePrint.h"

Form3::Form3(QWidget* parent) : DocumentFrame(sale::cashSale(), parent) {}

void Form3::print() { saleprint::print(this); }
