/*
 * Moves customer cheques from a portfolio through the shared table `çekciro` into a supplier
 * payment. The free functions build the SQL and its bound values separately, so both must be asked
 * for with the same reopened purchase. Adding a cheque copies its open amount and days to maturity
 * into the basket; endorsing later checks that copy against the live cheque row and writes the new
 * state there. The row's earlier values go to `ciroöncesi` first, from which taking back an
 * endorsement restores them.
 */
#include "EndorsementBasket.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

#include "data/Database.h"
#include "data/Search.h"
#include "platform/Format.h"

namespace basket {

namespace {

// A cheque is open while it has no state. The remainder of a part payment is a cheque of its own
// for the amount it carries; a row holding both a face amount and a carried one is neither.
const QString kOpen = QStringLiteral(
    "(ayrıntı IS NULL OR ayrıntı = '') AND (coalesce(devreden, 0) = 0 OR coalesce(tutarı, 0) = 0)");
// What is still to collect on a cheque, and so what it is passed on for: its face amount, or on a
// remainder row what it carries.
const QString kOpenAmount =
    QStringLiteral("CASE WHEN coalesce(tutarı, 0) <> 0 THEN tutarı ELSE devreden END");
// ... or, under a correction, while it is endorsed into the purchase being corrected.
const QString kReopened = QStringLiteral("(girisno = ? AND ayrıntı = ?)");

// The outer parentheses matter because callers put this after an AND: without them the OR branch
// would let in cheques of other customers or with other ids.
QString offeredCondition(bool reopened) {
  return reopened ? QStringLiteral("((%1) OR %2)").arg(kOpen, kReopened) : QStringLiteral("(%1)").arg(kOpen);
}

// Purchase 0 means no correction and yields no values, matching the condition without
// placeholders. Otherwise the order is that of kReopened: purchase number, then state.
QVariantList offeredParams(qint64 reopenedPurchase) {
  if (reopenedPurchase == 0) return {};
  return {reopenedPurchase, kEndorsed};
}

// A null or unreadable value gives an invalid QDate, which callers test with isValid().
QDate dateOf(const QVariant& v) {
  return v.isNull() ? QDate() : QDate::fromString(v.toString(), Qt::ISODate);
}

}  // namespace

QString portfolioSql(bool reopened) {
  return QStringLiteral("SELECT *, %1 AS açıktutar FROM musteriçeki WHERE musterino = ? AND %2 ORDER BY id")
      .arg(kOpenAmount, offeredCondition(reopened));
}

// The customer comes first because its placeholder stands before those of the offered condition.
QVariantList portfolioParams(qint64 musterino, qint64 reopenedPurchase) {
  return QVariantList{musterino} + offeredParams(reopenedPurchase);
}

QString allChequesSql() {
  return QStringLiteral("SELECT * FROM musteriçeki WHERE musterino = ? ORDER BY id");
}

QVariantList allChequesParams(qint64 musterino) { return {musterino}; }

// Uses the same condition as the portfolio list, so a cheque that changed after the list was
// loaded is judged by its current row.
bool offered(qint64 chequeId, qint64 reopenedPurchase) {
  if (chequeId == 0) return false;
  return db::scalar(QStringLiteral("SELECT count(*) FROM musteriçeki WHERE id = ? AND %1")
                        .arg(offeredCondition(reopenedPurchase != 0)),
                    QVariantList{chequeId} + offeredParams(reopenedPurchase))
             .toLongLong() > 0;
}

QString customerSearchSql() {
  return QStringLiteral("SELECT * FROM musteri WHERE adı IS NOT NULL AND soyadı IS NOT NULL AND %1 AND %2 "
                        "ORDER BY müşterino")
      .arg(search::prefixClause(QStringLiteral("soyadı")), search::prefixClause(QStringLiteral("adı")));
}

// The surname goes first, the reverse of the argument order, because customerSearchSql() tests
// `soyadı` before `adı`.
QVariantList customerSearchParams(const QString& adi, const QString& soyadi) {
  return {search::prefixValue(soyadi), search::prefixValue(adi)};
}

QString customersSql() { return QStringLiteral("SELECT * FROM musteri ORDER BY müşterino"); }

QString totalText(double amount) { return fmt(QStringLiteral("0.00"), amount); }

// There is no average for an empty basket, nor for one in which no cheque has a due date.
QString averageText(std::optional<double> averageDays) {
  if (!averageDays) return fmt(QStringLiteral("0.00"), 0);
  // The plain number, not rounded: 45, 12,5, -3.
  return fmtx::plain(*averageDays);
}

QString EndorsementBasket::rowsSql() {
  return QStringLiteral("SELECT * FROM çekciro ORDER BY id");
}

EndorsementBasket::Add EndorsementBasket::add(qint64 chequeId, const QDate& today) {
  if (chequeId == 0) return Add::NoCheque;
  // Tested before the offer check, so a cheque already in the basket reports AlreadyIn even if it
  // has since been paid.
  if (contains(chequeId)) return Add::AlreadyIn;
  const QSqlRecord cheque = db::row(
      QStringLiteral("SELECT id, çekno, %1 AS açıktutar, vadetarihi FROM musteriçeki WHERE id = ?").arg(kOpenAmount),
      {chequeId});
  if (cheque.isEmpty()) return Add::NoCheque;
  // A cheque that is paid, part paid or endorsed would have its record overwritten.
  if (!offered(chequeId, reopened_)) return Add::NotOffered;
  // A cheque without a due date is stored with a null `vadegün`, not 0, so it stays out of the
  // average. With today 10 March, a due date of 9 April gives 30 and one of 7 March gives -3.
  const QDate due = dateOf(cheque.value(QStringLiteral("vadetarihi")));
  db::insert(QStringLiteral("çekciro"),
             {{QStringLiteral("çekid"), chequeId},
              {QStringLiteral("çekno"), cheque.value(QStringLiteral("çekno"))},
              {QStringLiteral("tutarı"), cheque.value(QStringLiteral("açıktutar"))},
              {QStringLiteral("vadegün"), due.isValid() ? QVariant(today.daysTo(due)) : QVariant()}});
  return Add::Added;
}

void EndorsementBasket::remove(qint64 chequeId) {
  db::exec(QStringLiteral("DELETE FROM çekciro WHERE çekid = ?"), {chequeId});
}

void EndorsementBasket::empty() { db::exec(QStringLiteral("DELETE FROM çekciro")); }

bool EndorsementBasket::contains(qint64 chequeId) const {
  return db::scalar(QStringLiteral("SELECT count(*) FROM çekciro WHERE çekid = ?"), {chequeId}).toLongLong() > 0;
}

// Both rows() and rowsSql() order by the basket's `id`, so the index also fits a grid filled from
// rowsSql().
int EndorsementBasket::indexOf(qint64 chequeId) const {
  const QList<Cheque> list = rows();
  for (int i = 0; i < list.size(); ++i)
    if (list[i].id == chequeId) return i;
  return -1;
}

EndorsementBasket::Totals EndorsementBasket::totals() const {
  const QSqlRecord r = db::row(
      QStringLiteral("SELECT sum(tutarı) AS cirotutar, avg(vadegün) AS ortvade, count(*) AS n FROM çekciro"));
  // The aggregates return one row even for an empty table, with a null sum that reads as 0. avg()
  // skips null days: 30, 60 and null average to 45.
  Totals t;
  t.empty = r.value(QStringLiteral("n")).toLongLong() == 0;
  t.amount = fmtx::money(r.value(QStringLiteral("cirotutar")).toDouble());
  const QVariant avg = r.value(QStringLiteral("ortvade"));
  if (!avg.isNull()) t.averageDays = avg.toDouble();
  return t;
}

QList<Cheque> EndorsementBasket::rows() const {
  // The left join keeps a basket row whose cheque has been deleted; its dates are then invalid,
  // and endorse() still meets it and refuses it. A null `vadegün` reads as 0 days here, unlike in
  // totals().
  QSqlQuery q = db::exec(QStringLiteral(
      "SELECT b.çekid AS çekid, b.çekno AS çekno, b.tutarı AS tutarı, b.vadegün AS vadegün, "
      "m.tarih AS tarih, m.vadetarihi AS vadetarihi FROM çekciro b "
      "LEFT JOIN musteriçeki m ON m.id = b.çekid ORDER BY b.id"));
  QList<Cheque> list;
  while (db::next(q)) {
    Cheque c;
    c.id = q.value(0).toLongLong();
    c.number = q.value(1).toString();
    c.amount = q.value(2).toDouble();
    c.days = q.value(3).toInt();
    c.registered = dateOf(q.value(4));
    c.due = dateOf(q.value(5));
    list << c;
  }
  return list;
}

void EndorsementBasket::endorse(const QString& payee, std::optional<qint64> purchase,
                                std::optional<QDate> date, const QMap<qint64, QString>& keptNotes) {
  const QVariant purchaseValue = purchase ? QVariant(*purchase) : QVariant();
  const QVariant dateValue = date && date->isValid() ? QVariant(db::isoDate(*date)) : QVariant();
  // rows() has read the whole basket before the first write. Each pass replaces the cheque's saved
  // values, then updates it; a throw partway leaves earlier cheques already written, hence the
  // need for the caller's transaction.
  for (const Cheque& c : rows()) {
    // What the endorsement writes over is kept, so that taking it back restores the cheque.
    db::exec(QStringLiteral("DELETE FROM ciroöncesi WHERE çekid = ?"), {c.id});
    db::exec(QStringLiteral("INSERT INTO ciroöncesi (çekid, ciroeden, aciklama, ödeme, ödemetarihi) "
                            "SELECT id, ciroeden, aciklama, ödeme, ödemetarihi FROM musteriçeki WHERE id = ?"),
             {c.id});
    // The check and the write are one statement: a cheque paid, endorsed or given another amount
    // since it entered the basket is not written over, and the supplier is never paid an amount
    // the cheque no longer carries.
    const int changed = db::exec(
        QStringLiteral("UPDATE musteriçeki SET girisno = ?, ciroeden = ?, ödemetarihi = ?, ödeme = ?, "
                       "ayrıntı = ?, aciklama = ? WHERE id = ? AND round(coalesce(%1, 0) * 100) = ? AND %2")
            .arg(kOpenAmount, offeredCondition(reopened_ != 0)),
        QVariantList{purchaseValue, kEndorser, dateValue, c.amount, kEndorsed,
                     keptNotes.value(c.id, kPayeePrefix + payee), c.id,
                     std::llround(c.amount * 100)} +
            offeredParams(reopened_)).numRowsAffected();
    // Amounts are compared in whole hundredths, so floating-point noise does not count as a
    // change: 12.5 is matched as 1250. No row changed means the cheque is gone, no longer offered
    // or carries another amount.
    if (changed != 1)
      throw DbError(QStringLiteral("\"%1\" numaralı çek artık ciro edilemez: ödenmiş, ciro edilmiş, tutarı "
                                   "değişmiş ya da silinmiş. Çeki listeden çıkarınız.")
                        .arg(c.number));
  }
}

// The ids are collected before any update, since the updates clear the `girisno` the query selects
// by.
void takeBackEndorsements(qint64 purchase) {
  QList<qint64> ids;
  QSqlQuery q = db::exec(QStringLiteral("SELECT id FROM musteriçeki WHERE girisno = ? ORDER BY id"), {purchase});
  while (db::next(q)) ids << q.value(0).toLongLong();
  // A subquery that finds no saved row yields NULL, which leaves the field empty. The column name
  // fills %1 first, and the finished subqueries then go into the UPDATE.
  const QString before = QStringLiteral("(SELECT o.%1 FROM ciroöncesi o WHERE o.çekid = musteriçeki.id)");
  for (const qint64 id : ids) {
    db::exec(QStringLiteral("UPDATE musteriçeki SET ayrıntı = NULL, girisno = NULL, ödeme = %1, ödemetarihi = %2, "
                            "ciroeden = %3, aciklama = %4 WHERE id = ?")
                 .arg(before.arg(QStringLiteral("ödeme")), before.arg(QStringLiteral("ödemetarihi")),
                      before.arg(QStringLiteral("ciroeden")), before.arg(QStringLiteral("aciklama"))),
             {id});
    // Deleted only after the update, which reads its values from this row.
    db::exec(QStringLiteral("DELETE FROM ciroöncesi WHERE çekid = ?"), {id});
  }
}

// Tests the same two columns as kReopened, so a cheque listed here is one offered() accepts for
// this purchase.
QList<qint64> endorsedInto(qint64 purchase) {
  QList<qint64> ids;
  QSqlQuery q = db::exec(QStringLiteral("SELECT id FROM musteriçeki WHERE girisno = ? AND ayrıntı = ? ORDER BY id"),
                         {purchase, kEndorsed});
  while (db::next(q)) ids << q.value(0).toLongLong();
  return ids;
}

}  // namespace basket
