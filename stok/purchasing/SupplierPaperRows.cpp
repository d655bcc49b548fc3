/*
 * Turns the figures of one purchase settlement into database rows and inserts them. paymentRows
 * builds the ledger entries and, where an own paper has an amount, its register row; append then
 * stores the papers first and links their entries to them. The two share the kind texts below and
 * the ledger order: append recognises an own paper's entry by its kind, and the own cheque's by
 * coming before the endorsed one.
 */
#include "SupplierPaperRows.h"

#include <algorithm>
#include <cmath>

#include "data/Database.h"

namespace supplierpay {
namespace {
const QString kChequeGiven = QStringLiteral("Çek Verildi");
const QString kNoteGiven = QStringLiteral("Senet Verildi");

Row ledgerRow(const Purchase& p, const QString& kind) {
  return {{"girisno", p.number},
          {"musterino", p.supplier},
          {"faturano", p.invoiceNo.isEmpty() ? QVariant() : QVariant(p.invoiceNo)},
          {"ayrıntı", kind}};
}

Row paymentRow(const Purchase& p, const QString& kind, double amount, const QDate& paid) {
  Row r = ledgerRow(p, kind);
  // Payments are stored negated like the debt: a total of 500 with 200 down gives tutarı -500 and
  // ödeme -200.
  r["ödeme"] = -amount;
  r["ödemetarihi"] = db::isoDate(paid);
  return r;
}

// The entry of an own paper, with the fields of its stored entry it keeps.
Row paperEntry(const Purchase& p, const QString& kind, const settlement::Paper& paper, const QDate& paid) {
  Row r = paymentRow(p, kind, paper.amount, paid);
  r["vadetarihi"] = db::isoDate(paper.due);
  // Laid over last, so a field kept from the stored entry wins over the one just computed.
  for (auto it = paper.entry.cbegin(); it != paper.entry.cend(); ++it) r[it.key()] = it.value();
  return r;
}

// The register row holds the amount without sign, while the ledger entry keeps it. The payee
// stands in only when the paper names no debtor.
Row paperRow(const Purchase& p, const settlement::Paper& paper, const QString& payee, const QString& note) {
  return {{"tarih", db::isoDate(paper.date)},
          {"vadetarihi", db::isoDate(paper.due)},
          {"alacaklı", paper.debtor.isEmpty() ? payee : paper.debtor},
          {"tutarı", std::abs(paper.amount)},
          {"girisno", p.number},
          {"carino", p.supplier},
          {"aciklama", note}};
}
}  // namespace

Rows paymentRows(const Purchase& p, double down, const settlement::Paper& cheque,
                 const settlement::Paper& note, const Endorsed& endorsed, const QString& payee) {
  Rows out;
  Row debt = ledgerRow(p, QStringLiteral("Alış"));
  debt["aciklama"] = QStringLiteral("Stok giriş");
  debt["tutarı"] = -p.total;
  debt["tarih"] = db::isoDate(p.date);
  out.ledger << debt;
  if (down != 0) {
    Row r = paymentRow(p, QStringLiteral("Ödeme"), down, p.date);
    r["aciklama"] = QStringLiteral("Peşinat");
    out.ledger << r;
  }
  if (cheque.amount != 0) {
    out.ledger << paperEntry(p, kChequeGiven, cheque, p.date);
    Row c = paperRow(p, cheque, payee, QStringLiteral("Stok giriş - Kendi çekim"));
    c["çekno"] = cheque.number;
    c["bankaadı"] = cheque.bank;
    c["bankaili"] = cheque.city;
    c["şubesi"] = cheque.branch;
    c["çekhesapno"] = cheque.account;
    c["ciroeden"] = cheque.endorser;
    out.cheque = c;
  }
  // Must stay after the own cheque's entry: both have the same kind, and append gives the paper's
  // number to the first one.
  if (endorsed.amount != 0) {
    Row r = paymentRow(p, kChequeGiven, endorsed.amount, p.date);
    r["aciklama"] = endorsed.note.isEmpty() ? QStringLiteral("Ciro - Ort. Vade=%1 ").arg(endorsed.averageDays)
                                            : endorsed.note;
    // The fallback reads the own cheque's due date even when its amount is 0 and no cheque row is
    // written.
    r["vadetarihi"] = db::isoDate(endorsed.due.isValid() ? endorsed.due : cheque.due);
    out.ledger << r;
  }
  if (note.amount != 0) {
    out.ledger << paperEntry(p, kNoteGiven, note, note.date);
    Row n = paperRow(p, note, payee, QStringLiteral("Stok giriş - Kendi senedim"));
    n["senetno"] = note.number;
    out.note = n;
  }
  return out;
}

// Each part is kept on its own condition, so a new supplier drops the payees but not the note.
// Sorting makes the basket's order irrelevant: 7, 4 matches stored 4, 7. An empty basket keeps no
// note, though it would equal an empty stored one.
KeptEndorsement keptEndorsement(const StoredTerms& stored, QList<qint64> basket, bool dueAsShown, qint64 supplier) {
  KeptEndorsement k;
  QList<qint64> storedBasket = stored.endorsedPayees.keys();
  std::sort(basket.begin(), basket.end());
  std::sort(storedBasket.begin(), storedBasket.end());
  if (!basket.isEmpty() && basket == storedBasket) k.note = stored.endorsedNote;
  if (dueAsShown) k.due = stored.endorsedDue;
  if (stored.party == supplier) k.payees = stored.endorsedPayees;
  return k;
}

void append(const Rows& rows) {
  // 0 means no such paper, and the tests below then leave ceksenetno unset.
  const qint64 cheque = rows.cheque ? db::insert(QStringLiteral("çek"), *rows.cheque) : 0;
  const qint64 note = rows.note ? db::insert(QStringLiteral("senet"), *rows.note) : 0;
  bool ownCheque = true;
  for (Row r : rows.ledger) {
    const QString kind = r.value(QStringLiteral("ayrıntı")).toString();
    // The first "Çek Verildi" is the own cheque's; the endorsed cheques' entry names no paper.
    if (kind == kChequeGiven && cheque && ownCheque) {
      r[QStringLiteral("ceksenetno")] = cheque;
      ownCheque = false;
    }
    if (kind == kNoteGiven && note) r[QStringLiteral("ceksenetno")] = note;
    db::insert(QStringLiteral("acikhesap"), r);
  }
}

}  // namespace supplierpay
