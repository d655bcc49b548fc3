#include "Form118.h"

#include "SaleCorrectionPolicy.h"
#include "StoredSale.h"
#include "sales/Form13.h"
#include "sales/SalePrint.h"

Form118::Form118(QWidget* parent)
    : CorrectionFrame(correction::saleCorrection(),
                      {QStringLiteral("satış"), correction::isReturn, correction::handledSince,
                       correction::kHandledSince, correction::removeForSettlement,
                       correction::saleDownPayment, correction::salePaper, correction::saleTerms,
                       // A counter sale's summary row names no customer; its lines or its
                       // instalment debt name the one its settlement took.
                       correction::saleCustomer},
                      parent) {
  reopen();
}

void Form118::print() { saleprint::printThroughChoice(this); }

void Form118::openInvoiceNumberDialog() { Form13::open(this); }
