#include "Form2.h"

#include "PurchasePolicies.h"

Form2::Form2(QWidget* parent) : DocumentFrame(purchase::stockEntry(), parent) {}

// Printing a stock entry comes with its closing.
void Form2::print() {}
