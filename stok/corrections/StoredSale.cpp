/*
 * Answers questions about one stored sale, gathers the terms it was settled on, and takes its rows
 * out so that it can be written anew. An instalment sale's debt is recognised as the `taksit` row
 * that has the sale's number and no `vadetarihi`. handledSince and removeStoredSale rest on the
 * same two tests, papersHandled and instalmentPlan, so what the first reports is what the second
 * refuses. The readers have to run before a removal, since they read rows it deletes. The deletes
 * start no transaction of their own and count on the caller's.
 */
#include "StoredSale.h"

#include <QSqlRecord>
#include <optional>
#include <vector>

#include "payments/Instalments.h"
#include "payments/SettlementRows.h"
#include "platform/Format.h"

namespace correction {
namespace {

// What taking the sale's instalment debt back does; none when an instalment cannot be taken back.
std::optional<instalments::TakeBack> instalmentPlan(qint64 sale) {
  std::vector<qint64> debts;
  QSqlQuery q = db::exec(
      QStringLiteral("SELECT id FROM taksit WHERE satışkodu = ? AND vadetarihi IS NULL ORDER BY id"), {sale});
  while (db::next(q)) debts.push_back(q.value(0).toLongLong());
  return instalments::planTakeBack(debts);
}

// A null state counts as none, like an empty one; a single row with a state in either table is
// enough.
bool papersHandled(qint64 sale) {
  for (const char* table : {"musteriçeki", "musterisenedi"})
    if (db::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE satisno = ? AND "
                                  "coalesce(ayrıntı, '') <> ''")
                       .arg(QString::fromUtf8(table)),
                   {sale})
            .toLongLong() > 0)
      return true;
  return false;
}

}  // namespace

bool isReturn(qint64 sale) {
  const QString kinds = QStringLiteral("('İade', 'Peşin İade', 'iade')");
  const QSqlRecord summary =
      db::row(QStringLiteral("SELECT ayrıntı FROM satışayrıntı WHERE satışkodu = ? ORDER BY id LIMIT 1"),
              {sale});
  if (!summary.isEmpty())
    return db::scalar(QStringLiteral("SELECT ? IN ") + kinds, {summary.value(0)}).toBool();
  return db::scalar(QStringLiteral("SELECT count(*) FROM satış WHERE satışkodu = ? AND ayrıntı IN ") +
                        kinds,
                    {sale})
             .toLongLong() > 0;
}

double saleDownPayment(qint64 sale) {
  const settlement::Side& side = settlement::saleSide();
  // Each part has its own coalesce because NULL + 50 is NULL in SQL: with no ledger entry and 50
  // paid on the debt row the result is 50, and 100 in the ledger makes it 150. The sale is bound
  // twice, once for each subquery.
  return db::scalar(QStringLiteral("SELECT coalesce((SELECT sum(ödeme) FROM acikhesap WHERE satisno = ? "
                                   "AND ayrıntı = ? AND aciklama = ?), 0) + coalesce((SELECT "
                                   "sum(ödeme) FROM taksit WHERE satışkodu = ? AND vadetarihi IS "
                                   "NULL), 0)"),
                    {sale, side.downDetail, side.downNote, sale})
      .toDouble();
}

qint64 saleCustomer(qint64 sale) {
  // `<> 0` also drops null customers, so the first line by id that names someone wins, and the
  // debt row is used when no line does.
  return db::scalar(QStringLiteral("SELECT coalesce((SELECT carino FROM satış WHERE satışkodu = ? AND carino <> 0 "
                                   "ORDER BY id LIMIT 1), (SELECT musterino FROM taksit WHERE satışkodu = ? AND "
                                   "vadetarihi IS NULL AND musterino <> 0 ORDER BY id LIMIT 1), 0)"),
                    {sale, sale})
      .toLongLong();
}

QSqlRecord salePaper(qint64 sale, bool cheque) {
  return db::row(cheque ? QStringLiteral("SELECT * FROM musteriçeki WHERE satisno = ? ORDER BY id LIMIT 1")
                        : QStringLiteral("SELECT * FROM musterisenedi WHERE satisno = ? ORDER BY id LIMIT 1"),
                 {sale});
}

StoredTerms saleTerms(qint64 sale) {
  StoredTerms t;
  const settlement::Side& side = settlement::saleSide();
  // The date field of the sale's first open-account entry of one kind.
  const auto entryDate = [sale](const char* field, const QString& detail, const QString& note) {
    const QVariant v = db::scalar(QStringLiteral("SELECT %1 FROM acikhesap WHERE satisno = ? AND ayrıntı = ? AND "
                                                 "aciklama = ? ORDER BY id LIMIT 1")
                                      .arg(QString::fromUtf8(field)),
                                  {sale, detail, note});
    // No such entry, or no date in it, gives an empty string and so an invalid QDate.
    return QDate::fromString(v.toString(), Qt::ISODate);
  };
  t.due = entryDate("vadetarihi", side.debitDetail, side.debitNote);
  t.downPaymentDay = entryDate("ödemetarihi", side.downDetail, side.downNote);
  const QSqlRecord card = db::row(
      QStringLiteral("SELECT posno, cekimtürü FROM satışayrıntı WHERE satışkodu = ? ORDER BY id LIMIT 1"), {sale});
  t.posno = card.value(QStringLiteral("posno")).toLongLong();
  t.chargeKind = card.value(QStringLiteral("cekimtürü")).toString();
  // The first due date is the earliest of the instalment rows that took a share of the debt.
  QSqlQuery q = db::exec(QStringLiteral("SELECT d.musterino, d.borç, d.ödeme, d.taksitsayısı, d.tarih, (SELECT "
                                        "min(i.vadetarihi) FROM taksitpayı p JOIN taksit i ON i.id = p.taksitid "
                                        "WHERE p.borçid = d.id) FROM taksit d WHERE d.satışkodu = ? AND "
                                        "d.vadetarihi IS NULL ORDER BY d.id"),
                         {sale});
  int debts = 0;
  while (db::next(q)) {
    // Taking the debt back gives its down payment back today (instalments::takeBack).
    if (fmtx::money(q.value(2).toDouble()) != 0) t.downPaymentGivenBack = true;
    // The second debt ends the loop after its down payment was looked at, leaving the first debt's
    // fields in `t`; `debts` is then 2, so the instalment count becomes 0 below.
    if (++debts > 1) break;
    t.instalmentCustomer = q.value(0).toLongLong();
    t.instalmentDebt = q.value(1).toDouble();
    t.instalmentDown = q.value(2).toDouble();
    t.instalmentCount = q.value(3).toInt();
    t.instalmentDay = QDate::fromString(q.value(4).toString(), Qt::ISODate);
    // min() over no shares is NULL, which ends up as an invalid date.
    t.instalmentFirstDue = QDate::fromString(q.value(5).toString(), Qt::ISODate);
  }
  // Two debts for one sale are no one schedule to offer again.
  if (debts != 1 || !instalments::validCount(t.instalmentCount)) t.instalmentCount = 0;
  return t;
}

bool handledSince(qint64 sale) { return papersHandled(sale) || !instalmentPlan(sale); }

void removeStoredSale(qint64 sale) { removeStoredSale(sale, QDate::currentDate()); }

void removeForSettlement(qint64 sale, const KeptTerms& kept) {
  // This branch runs neither handled test, as it leaves the papers and the instalment debt in
  // place.
  if (kept.payment) {
    keepPayment(QStringLiteral("satisno"), sale, kept.invoiceNo);
    db::exec(QStringLiteral("DELETE FROM satışayrıntı WHERE satışkodu = ?"), {sale});
    db::exec(QStringLiteral("DELETE FROM satış WHERE satışkodu = ?"), {sale});
    return;
  }
  removeStoredSale(sale, QDate::currentDate(), kept.instalmentDebt);
}

// `link` goes into the statement as text, since a column name cannot be bound, so callers must
// pass a fixed field name.
void keepPayment(const QString& link, qint64 number, const QString& invoiceNo) {
  // An entry booked without a number (a purchase's down payment) stays without.
  db::exec(QStringLiteral("UPDATE acikhesap SET faturano = ? WHERE %1 = ? AND faturano IS NOT NULL AND "
                          "faturano <> ?")
               .arg(link),
           {invoiceNo, number, invoiceNo});
}

void removeStoredSale(qint64 sale, const QDate& today, bool keepInstalmentDebt) {
  if (papersHandled(sale)) throw HandledSince();
  // The plan is made even when the debt is to be kept, so an instalment handled since refuses the
  // removal either way. Both tests come before the first write.
  const std::optional<instalments::TakeBack> plan = instalmentPlan(sale);
  if (!plan) throw HandledSince();
  // The down payment goes back today; the sale settled again books what it takes anew.
  if (!keepInstalmentDebt) instalments::takeBack(*plan, today);
  // `taksit` has no DELETE here: takeBack deals with the debt row, and a kept one goes on pointing
  // to the sale by `satışkodu`.
  db::exec(QStringLiteral("DELETE FROM acikhesap WHERE satisno = ?"), {sale});
  db::exec(QStringLiteral("DELETE FROM musterisenedi WHERE satisno = ?"), {sale});
  db::exec(QStringLiteral("DELETE FROM musteriçeki WHERE satisno = ?"), {sale});
  db::exec(QStringLiteral("DELETE FROM satışayrıntı WHERE satışkodu = ?"), {sale});
  db::exec(QStringLiteral("DELETE FROM satış WHERE satışkodu = ?"), {sale});
}

}  // namespace correction
