#include "Form118.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSqlRecord>

#include "SaleCorrectionPolicy.h"
#include "StoredSale.h"
#include "sales/Form13.h"
#include "sales/SalePrint.h"

Form118::Form118(QWidget* parent)
    : CorrectionFrame(correction::saleCorrection(),
                      {QStringLiteral("satış"), correction::isReturn, correction::handledSince,
                       correction::kHandledSince, correction::removeForSettlement,
                       correction::saleDownPayment, correction::salePaper, correction::saleTerms},
                      parent) {
  if (reopen()) loadSale();
}

void Form118::loadSale() {
  const qint64 n = documentNumber();
  const QSqlRecord s =
      db::row(QStringLiteral("SELECT ayrıntı, iskonto, carino, vergidaire, vergino, faturano, "
                             "satistarihi FROM satışayrıntı WHERE satışkodu = ? ORDER BY id LIMIT 1"),
              {n});
  // A counter sale's summary row names no customer; its lines or its ledger rows name the one its
  // settlement took.
  qint64 carino = s.value(QStringLiteral("carino")).toLongLong();
  if (carino == 0) carino = correction::saleCustomer(n);
  const QDate date = QDate::fromString(s.value(QStringLiteral("satistarihi")).toString(), Qt::ISODate);
  if (date.isValid()) DTPicker1->setDate(date);
  // The sale keeps the invoice number it had: a receipt without one stays without one (the
  // counter is no number of this sale) until the user sets one through the invoice-number dialog.
  Text23->setText(s.value(QStringLiteral("faturano")).toString());
  if (carino != 0) {
    // A number that names no card shows an empty name.
    Text24->setText(partyName(carino));
    Text25->setText(s.value(QStringLiteral("vergidaire")).toString());
    Text26->setText(s.value(QStringLiteral("vergino")).toString());
  }
  // The kind the sale was settled with, with or without a customer: a cash sale stays cash.
  if (!s.isEmpty()) Combo2->setEditText(s.value(QStringLiteral("ayrıntı")).toString());
  Text22->setText(QString::number(carino));
  showAgain();
  showDiscount(s.value(QStringLiteral("iskonto")).toDouble());
}

void Form118::print() { saleprint::printThroughChoice(this); }

void Form118::openInvoiceNumberDialog() { Form13::open(this); }
