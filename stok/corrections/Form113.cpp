#include "Form113.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSqlRecord>

#include "PurchaseCorrectionPolicy.h"
#include "StoredPurchase.h"
#include "platform/Format.h"
#include "sales/SalePrint.h"

Form113::Form113(QWidget* parent)
    : CorrectionFrame(correction::purchaseCorrection(),
                      {QStringLiteral("stokgiriş"), correction::isPurchaseReturn,
                       correction::purchaseHandledSince, correction::kPurchaseHandledSince,
                       [](qint64 n, const KeptTerms&) { correction::removeStoredPurchase(n); },
                       correction::purchaseDownPayment, correction::purchasePaper,
                       correction::purchaseTerms},
                      parent) {
  DataGrid2Frame = priceHistory()->frame();
  DataGrid2 = priceHistory()->grid();
  if (reopen()) loadPurchase();
}

void Form113::loadPurchase() {
  const qint64 n = documentNumber();
  showAgain();
  const QSqlRecord s = db::row(
      QStringLiteral("SELECT ayrıntı, iskonto, carino, vergidaire, vergino, faturano, satistarihi "
                     "FROM stokgirişayrıntı WHERE girişkodu = ? ORDER BY id LIMIT 1"),
      {n});
  // Without a summary row the header stays as a new document's (today, no kind), with every box
  // empty: there is no invoice number to ask for.
  if (s.isEmpty()) {
    Text23->clear();
    return;
  }
  const QDate date = QDate::fromString(s.value(QStringLiteral("satistarihi")).toString(), Qt::ISODate);
  if (date.isValid()) DTPicker1->setDate(date);
  const QVariant carino = s.value(QStringLiteral("carino"));
  if (!carino.isNull()) {
    // A number that names no card any more shows an empty name.
    Text24->setText(partyName(carino));
    Text22->setText(carino.toString());
  }
  Text25->setText(s.value(QStringLiteral("vergidaire")).toString());
  Text26->setText(s.value(QStringLiteral("vergino")).toString());
  Text23->setText(s.value(QStringLiteral("faturano")).toString());
  Combo2->setEditText(s.value(QStringLiteral("ayrıntı")).toString());
  showDiscount(s.value(QStringLiteral("iskonto")).toDouble());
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
  if (iskontoyaz()) saleprint::showAfterDelay(this, policy().printing);
}
