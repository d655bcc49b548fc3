/*
 * Runs the document frame under the counter-return policy, printing directly.
 */
#include "Form14.h"

#include "ReturnPolicies.h"
#include "sales/SalePrint.h"

Form14::Form14(QWidget* parent) : DocumentFrame(returns::counterReturn(), parent) {}

void Form14::print() { saleprint::print(this); }
