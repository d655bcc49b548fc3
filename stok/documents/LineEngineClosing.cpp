// The line engine's closing writes: the stamp, the summary row, the next numbers, the working
// copy's way in and back, and the cash kind's ledger rows.
#include <cmath>

#include "LineEngine.h"
#include "data/Database.h"
#include "platform/Format.h"

namespace doc {

qint64 LineEngine::countLines() const {
  return db::scalar(QStringLiteral("SELECT count(*) FROM %1").arg(linesWhere()), {number_})
      .toLongLong();
}



void LineEngine::stamp(const Closing& c) {
  QStringList sets{QStringLiteral("ayrıntı = ?")};
  QVariantList params{c.kind};
  if (policy_.accountBlock) {
    sets << QStringLiteral("faturano = ?") << QStringLiteral("carino = ?")
         << QStringLiteral("vergidaire = ?") << QStringLiteral("vergino = ?");
    params << c.account.invoiceNo << partyNumber(c.account.number) << c.account.taxOffice
           << c.account.taxNo;
  } else if (c.saleCustomer > 0) {
    sets << QStringLiteral("carino = ?");
    params << std::llabs(c.saleCustomer);
  }
  params << number_;
  db::exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
               .arg(policy_.lines.table, sets.join(','), policy_.lines.key),
           params);
}

void LineEngine::writeClosing(const Closing& c) {
  nextNumber_.reset();
  nextInvoiceNo_.reset();
  // Finished (or closed empty): the number is no longer a document left half-done.
  unfinished::forget(policy_, number_);
  if (countLines() > 0) {
    if (policy_.stampAtFinish) stamp(c);
    // The figures are read again inside the transaction, from this document's own lines.
    refreshLines();
    refreshTotals();
    refreshProfit();
    QVariantMap s{
        {policy_.summary.key, number_},
        {QStringLiteral("toplam"), summaryValue(policy_.summarySign, totals_.net)},
        {QStringLiteral("kdvtoplam"), summaryValue(policy_.summarySign, totals_.vat)},
        {QStringLiteral("ayrıntı"), c.kind},
        {QStringLiteral("satistarihi"), db::isoDate(c.date)},
        {QStringLiteral("iskonto"), summaryValue(policy_.summarySign, discount_)},
        {QStringLiteral("tutar"), summaryValue(policy_.summarySign, payable_)},
        {QStringLiteral("iskontosuztutar"), summaryValue(policy_.summarySign, totals_.gross)},
        {QStringLiteral("iskontosuzkar"), fmtx::money(profitBefore_)},
    };
    if (c.kind == policy_.cardKind) {
      s.insert(QStringLiteral("posno"),
               policy_.summarySign == SummarySign::AsShown ? c.posno : std::llabs(c.posno));
      s.insert(QStringLiteral("cekimtürü"), c.chargeKind);
    }
    if (policy_.accountBlock) {
      s.insert(QStringLiteral("faturano"), c.account.invoiceNo);
      s.insert(QStringLiteral("carino"), partyNumber(c.account.number));
      s.insert(QStringLiteral("vergidaire"), c.account.taxOffice);
      s.insert(QStringLiteral("vergino"), c.account.taxNo);
    }
    db::insert(policy_.summary.table, s);
  }
  if (!policy_.copyBackTo.isEmpty()) copyBack();
  if (!policy_.counter.stepped) return;
  nextNumber_ = db::nextCounter(policy_.counter.table, policy_.counter.field);
  unfinished::note(policy_, *nextNumber_);
  if (policy_.invoiceCounter && policy_.invoiceCounterAfterFinish)
    nextInvoiceNo_ = QString::number(db::nextCounter(kInvoiceCounter, kInvoiceCounter));
}

namespace {
// The line fields a document's lines carry wherever they are stored; the number, the gross and
// the date are named by the side (sale or purchase).
QString fieldList(const LineTable& t) {
  return QStringLiteral("ürünisim, barkod, birim, kdv, satışfiyat, miktar, iskonto1, iskonto2, "
                        "kdvtutar, %1, %2, stokkodu, %3, alışfiyat, ayrıntı, faturano, vergidaire, "
                        "vergino, carino, toplam")
      .arg(t.gross, t.date, t.key);
}
}  // namespace

void LineEngine::copyBack() {
  const QString fields = fieldList(policy_.lines);
  db::exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY id")
               .arg(policy_.copyBackTo, fields, linesWhere()),
           {number_});
}

void LineEngine::copyIn(const QString& from) {
  const QString fields = fieldList(policy_.lines);
  // The working copy is shared by every copy of the program on the file: only this document's
  // rows are cleared and filled, so another correction open elsewhere keeps its own.
  db::exec(QStringLiteral("DELETE FROM %1").arg(linesWhere()), {number_});
  db::exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4 = ? ORDER BY id")
               .arg(policy_.lines.table, fields, from, policy_.lines.key),
           {number_});
}

void LineEngine::writeCashLedger(const Closing& c) {
  if (policy_.cashLedger.empty()) return;
  const QVariant musterino = partyNumber(c.account.number);
  if (musterino.isNull() || musterino.toLongLong() == 0) {
    if (!policy_.ledgerNeedsCustomer) return;
    throw DbError(message(Notice::NoCustomer).text);
  }
  refreshLines();
  refreshTotals();
  const QString date = db::isoDate(c.date);
  for (const LedgerRow& r : policy_.cashLedger) {
    QVariantMap row{{policy_.ledgerNumber, std::llabs(number_)},
                    {r.amountField, r.sign * payable_},
                    {QStringLiteral("musterino"), musterino},
                    {QStringLiteral("ayrıntı"), r.detail},
                    {QStringLiteral("aciklama"), r.note},
                    {QStringLiteral("faturano"), c.account.invoiceNo}};
    for (const QString& f : r.dateFields) row.insert(f, date);
    db::insert(QStringLiteral("acikhesap"), row);
  }
}

void LineEngine::afterClosing() {
  if (nextNumber_) number_ = *nextNumber_;
  if (nextInvoiceNo_) invoiceNo_ = *nextInvoiceNo_;
  nextNumber_.reset();
  nextInvoiceNo_.reset();
  unload();
  discount_ = 0;
  refreshLines();
  refreshTotals();
  refreshProfit();
}

}  // namespace doc
