#pragma once
// Printing a sale document (F12): writes the print buffer `yazsatışayrıntı` from the window's
// figures and, after the window's one-shot delay, shows the print window (the cash sale's
// receipt, or the invoice window's print choice).
#include "documents/Policy.h"

class DocumentWindow;
namespace doc {
class DocumentFrame;
}

namespace saleprint {
enum class Style {
  CashSale,  // Form3: fields as shown, receipt Form54 after 500 ms
  Invoice,   // Form12: absolute values, invoice data and words, print choice Form114 after 200 ms
};
// Writes the buffer as the policy's printing says and shows its print window after its delay.
void print(DocumentWindow* doc, const doc::Printing& how);
// A document window's F12 as its policy says, an empty discount box first set to "0".
void print(doc::DocumentFrame* w);
// F12 of a window whose print goes through the print choice, which asks the register which
// window printed only when the user confirms: the window names itself there first, so that
// a window opened since does not take its print.
void printThroughChoice(doc::DocumentFrame* w);
// The two halves of a print: the buffer row (false after one message), with the empty discount
// box set to "0" for a document window, and the window's print timer.
bool writeBuffer(DocumentWindow* doc, const doc::Printing& how);
bool writeBuffer(doc::DocumentFrame* w);
void showAfterDelay(DocumentWindow* doc, const doc::Printing& how);
// The two sale windows' own printing.
void print(DocumentWindow* doc, Style style);
}  // namespace saleprint
