/*
 * Reads back and removes what one stored purchase left in the database, with the purchase number
 * as the key throughout. The readers recognise the settlement's `acikhesap` entries by fixed
 * detail and note texts, so rows booked under other texts are not found.
 * removePurchaseForSettlement chooses between dropping just the lines and summary and handing over
 * to removeStoredPurchase, which clears the payment rows too. Terms wanted for a new settlement
 * must be read before that, while their rows still exist. A refused statement throws and no
 * transaction is started here, so the caller's is what undoes a half-done removal.
 */
#include "StoredPurchase.h"

#include <cmath>

#include "StoredSale.h"
#include "payments/SettlementRows.h"
#include "purchasing/EndorsementBasket.h"

namespace correction {
namespace {
const QString kChequeGiven = QStringLiteral("Çek Verildi");
}  // namespace

bool isPurchaseReturn(qint64 purchase) {
  // SQLite compares the bound kind byte for byte, so `İade` and `iade` both have to be listed.
  const QString kinds = QStringLiteral("('İade', 'Peşin İade', 'iade')");
  const QSqlRecord summary = db::row(
      QStringLiteral("SELECT ayrıntı FROM stokgirişayrıntı WHERE girişkodu = ? ORDER BY id LIMIT 1"),
      {purchase});
  // A summary row settles the question alone, even with a null kind: NULL IN (...) gives NULL,
  // which toBool() reads as false, and the lines are not asked.
  if (!summary.isEmpty())
    return db::scalar(QStringLiteral("SELECT ? IN ") + kinds, {summary.value(0)}).toBool();
  return db::scalar(QStringLiteral("SELECT count(*) FROM stokgiriş WHERE alışkodu = ? AND ayrıntı IN ") +
                        kinds,
                    {purchase})
             .toLongLong() > 0;
}

bool purchaseHandledSince(qint64 purchase) {
  for (const char* table : {"çek", "senet"})
    if (db::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE girisno = ? AND "
                                  "coalesce(ayrıntı, '') <> ''")
                       .arg(QString::fromUtf8(table)),
                   {purchase})
            .toLongLong() > 0)
      return true;
  return false;
}

double purchaseDownPayment(qint64 purchase) {
  const settlement::Side& side = settlement::purchaseSide();
  // The sign is dropped from the total, not from each row: entries of -50 and 20 give 30, not 70.
  // No entry gives 0.
  return std::fabs(db::scalar(QStringLiteral("SELECT coalesce(sum(ödeme), 0) FROM acikhesap WHERE "
                                             "girisno = ? AND ayrıntı = ? AND aciklama = ?"),
                              {purchase, side.downDetail, side.downNote})
                       .toDouble());
}

StoredTerms purchaseTerms(qint64 purchase) {
  StoredTerms t;
  const settlement::Side& side = settlement::purchaseSide();
  const QSqlRecord debit = db::row(QStringLiteral("SELECT vadetarihi, musterino FROM acikhesap WHERE girisno = ? AND "
                                                  "ayrıntı = ? AND aciklama = ? ORDER BY id LIMIT 1"),
                                   {purchase, side.debitDetail, side.debitNote});
  // Without a debit entry the record is empty, which leaves an invalid date here and party 0.
  t.due = QDate::fromString(debit.value(QStringLiteral("vadetarihi")).toString(), Qt::ISODate);
  t.party = debit.value(QStringLiteral("musterino")).toLongLong();
  // The endorsed cheques' entry is the one "Çek Verildi" that names no paper of the shop's own.
  const QSqlRecord endorsed =
      db::row(QStringLiteral("SELECT aciklama, vadetarihi FROM acikhesap WHERE girisno = ? AND ayrıntı = ? AND "
                             "coalesce(ceksenetno, 0) = 0 ORDER BY id LIMIT 1"),
              {purchase, kChequeGiven});
  t.endorsedNote = endorsed.value(QStringLiteral("aciklama")).toString();
  t.endorsedDue = QDate::fromString(endorsed.value(QStringLiteral("vadetarihi")).toString(), Qt::ISODate);
  QSqlQuery q = db::exec(QStringLiteral("SELECT id, aciklama FROM musteriçeki WHERE girisno = ? AND ayrıntı = ?"),
                         {purchase, basket::kEndorsed});
  while (db::next(q)) t.endorsedPayees.insert(q.value(0).toLongLong(), q.value(1).toString());
  return t;
}

QSqlRecord purchasePaper(qint64 purchase, bool cheque) {
  return db::row(cheque ? QStringLiteral("SELECT * FROM çek WHERE girisno = ? ORDER BY id LIMIT 1")
                        : QStringLiteral("SELECT * FROM senet WHERE girisno = ? ORDER BY id LIMIT 1"),
                 {purchase});
}

void removePurchaseForSettlement(qint64 purchase, const KeptTerms& kept) {
  if (!kept.payment) {
    removeStoredPurchase(purchase);
    return;
  }
  // This branch does not ask purchaseHandledSince; it deletes no cheque or note.
  keepPayment(QStringLiteral("girisno"), purchase, kept.invoiceNo);
  db::exec(QStringLiteral("DELETE FROM stokgirişayrıntı WHERE girişkodu = ?"), {purchase});
  db::exec(QStringLiteral("DELETE FROM stokgiriş WHERE alışkodu = ?"), {purchase});
}

void removeStoredPurchase(qint64 purchase) {
  // Asked before the first write, so a refusal leaves the purchase's rows as they were.
  if (purchaseHandledSince(purchase)) throw PurchaseHandledSince();
  // The cheques endorsed into it go back to the portfolio as they were before; the new
  // settlement endorses again those its basket keeps.
  basket::takeBackEndorsements(purchase);
  // Foreign keys are switched off when the database is opened, so nothing cascades and each table
  // needs its own DELETE.
  db::exec(QStringLiteral("DELETE FROM acikhesap WHERE girisno = ?"), {purchase});
  db::exec(QStringLiteral("DELETE FROM çek WHERE girisno = ?"), {purchase});
  db::exec(QStringLiteral("DELETE FROM senet WHERE girisno = ?"), {purchase});
  db::exec(QStringLiteral("DELETE FROM stokgirişayrıntı WHERE girişkodu = ?"), {purchase});
  db::exec(QStringLiteral("DELETE FROM stokgiriş WHERE alışkodu = ?"), {purchase});
}

}  // namespace correction
