/*
 * Opens a stored purchase for correction through the shared correction frame, which gets the
 * purchase's own read and remove functions here. Finishing first asks for a supplier; printing
 * first fills the print buffer.
 */
#include "Form113.h"

#include <QComboBox>
#include <QLineEdit>

#include "PurchaseCorrectionPolicy.h"
#include "StoredPurchase.h"
#include "platform/Format.h"
#include "sales/SalePrint.h"

// `party` is left out and stays null, so the supplier comes from the summary row alone.
Form113::Form113(QWidget* parent)
    : CorrectionFrame(correction::purchaseCorrection(),
                      {QStringLiteral("stokgiriş"), correction::isPurchaseReturn,
                       correction::purchaseHandledSince, correction::kPurchaseHandledSince,
                       correction::removePurchaseForSettlement,
                       correction::purchaseDownPayment, correction::purchasePaper,
                       correction::purchaseTerms},
                      parent) {
  DataGrid2Frame = priceHistory()->frame();
  DataGrid2 = priceHistory()->grid();
  reopen();
}

bool Form113::mayFinish() {
  // The ledger and summary rows are written for the supplier: without one nothing is settled.
  if (!fmtx::parseWhole(Text22->text())) {
    notify(doc::Notice::NoCustomer);
    openCustomerPicker();
    return false;
  }
  return CorrectionFrame::mayFinish();
}

bool Form113::iskontoyaz() { return saleprint::writeBuffer(this); }

void Form113::print() {
  // A failed buffer write has already shown its message, so nothing is printed.
  if (iskontoyaz()) saleprint::showAfterDelay(this, policy().printing);
}
