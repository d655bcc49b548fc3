/*
 * Turns a settlement's figures into rows for the ledger `acikhesap` and the note and cheque
 * tables, and inserts them. The builders run no statements: each starts from the columns linking
 * document and party and adds its own, with a `Side` giving link column, sign and texts. Papers
 * have to be inserted before the ledger rows, which take over their ids. The amount checks return
 * their message as text and leave showing it to the dialog.
 */
#include "SettlementRows.h"

#include <QSqlRecord>
#include <cmath>

#include "data/Database.h"
#include "platform/Format.h"

namespace settlement {
namespace {
// An amount with the side's sign (never a negative zero).
double signedAmount(const Side& side, double v) { return v == 0 ? 0.0 : side.sign * v; }

Row documentRow(const Sale& s, const Side& side = saleSide()) {
  return {{side.link, s.number}, {"musterino", s.customer}};
}

Row debitRow(const Sale& s, const Side& side = saleSide()) {
  Row r = documentRow(s, side);
  r["ayrıntı"] = side.debitDetail;
  r["aciklama"] = side.debitNote;
  // With the purchase side's sign of -1 a total of 100 is stored as -100, and the down payment in
  // `ödeme` gets the same sign.
  r["tutarı"] = signedAmount(side, s.total);
  r["tarih"] = db::isoDate(s.date);
  return r;
}

Row downPaymentRow(const Sale& s, double down, const Side& side = saleSide()) {
  Row r = documentRow(s, side);
  r["ayrıntı"] = side.downDetail;
  r["aciklama"] = side.downNote;
  r["ödeme"] = signedAmount(side, down);
  // A payment date of its own wins; without one the money counts as paid on the document's date.
  r["ödemetarihi"] = db::isoDate(s.paid.isValid() ? s.paid : s.date);
  return r;
}

Row paperReceivedRow(const Sale& s, const QString& kind, const Paper& p) {
  Row r = documentRow(s);
  r["ayrıntı"] = kind;
  r["ödeme"] = p.amount;
  r["ödemetarihi"] = db::isoDate(p.date);
  r["vadetarihi"] = db::isoDate(p.due);
  // Applied last so that these columns replace the ones set above: a map like the one from
  // `storedEntry()` puts the earlier payment date back in place of the paper's date.
  for (auto it = p.entry.cbegin(); it != p.entry.cend(); ++it) r[it.key()] = it.value();
  return r;
}

Row paperRow(const Sale& s, const Paper& p, const QString& debtor, const QString& aciklama) {
  Row r = documentRow(s);
  r["tarih"] = db::isoDate(p.date);
  r["vadetarihi"] = db::isoDate(p.due);
  // A debtor named on the paper itself goes before the one given for the whole settlement.
  r["borçlu"] = p.debtor.isEmpty() ? debtor : p.debtor;
  // The paper's own row holds the bare size, so -50 is stored as 50, while the ledger entry keeps
  // the sign.
  r["tutarı"] = std::abs(p.amount);
  r["aciklama"] = aciklama;
  return r;
}
}  // namespace

const Side& saleSide() {
  // Static, because callers get a reference and `OpenAccountDialog` keeps it as a member.
  static const Side side{QStringLiteral("satisno"), 1,
                         QStringLiteral("Satış"),   QStringLiteral("Stok Çıkış"),
                         QStringLiteral("Tahsilat"), QStringLiteral("Peşinat"),
                         true};
  return side;
}

const Side& purchaseSide() {
  static const Side side{QStringLiteral("girisno"), -1,
                         QStringLiteral("Alış"),    QStringLiteral("Stok giriş"),
                         QStringLiteral("Ödeme"),   QStringLiteral("Peşinat"),
                         false};
  return side;
}

// A sale of 100 with 30 down gives a debit row of 100 with the due date and a payment row of 30.
// With nothing down there is just the debit row.
QList<Row> openAccountRows(const Sale& s, double down, const QDate& due, const Side& side) {
  Row debit = debitRow(s, side);
  debit["vadetarihi"] = db::isoDate(due);
  if (s.invoiceNo) debit["faturano"] = *s.invoiceNo;
  QList<Row> rows{debit};
  if (down != 0) {
    Row r = downPaymentRow(s, down, side);
    if (s.invoiceNo && side.downPaymentInvoice) r["faturano"] = *s.invoiceNo;
    rows << r;
  }
  return rows;
}

// An amount of 0 means there is no such paper, so it gets neither a paper row nor a ledger entry.
// A sale of 100 with 20 down, a cheque of 50 and a note of 30 gives one note, one cheque and four
// ledger rows.
PaperRows chequeNoteRows(const Sale& s, double down, const Paper& cheque, const Paper& note,
                         const QString& debtor) {
  PaperRows out;
  if (note.amount != 0) {
    Row r = paperRow(s, note, debtor, QStringLiteral("Satış - Cari senedi"));
    r["senetno"] = note.number;
    out.notes << r;
  }
  if (cheque.amount != 0) {
    Row r = paperRow(s, cheque, debtor, QStringLiteral("Satış - Cari çeki"));
    r["çekno"] = cheque.number;
    r["bankaadı"] = cheque.bank;
    r["bankaili"] = cheque.city;
    r["şubesi"] = cheque.branch;
    r["çekhesapno"] = cheque.account;
    r["ciroeden"] = cheque.endorser;
    out.cheques << r;
  }
  out.ledger << debitRow(s);
  if (down != 0) out.ledger << downPaymentRow(s, down);
  if (cheque.amount != 0) out.ledger << paperReceivedRow(s, QStringLiteral("Çek Alındı"), cheque);
  if (note.amount != 0) {
    Row r = paperReceivedRow(s, QStringLiteral("Senet Alındı"), note);
    if (s.invoiceNo) r["faturano"] = *s.invoiceNo;
    out.ledger << r;
  }
  return out;
}

QVariantMap storedEntry(const QString& link, qint64 number, const QString& kind, const QVariant& paperId) {
  // `link` is put into the statement as a column name, which can't be bound as a parameter, so it
  // has to be a name fixed in the code such as `Side::link`. Of several matches the lowest id
  // counts.
  const QSqlRecord e = db::row(QStringLiteral("SELECT ödemetarihi, aciklama FROM acikhesap WHERE %1 = ? AND "
                                              "ayrıntı = ? AND ceksenetno = ? ORDER BY id LIMIT 1")
                                   .arg(link),
                               {number, kind, paperId});
  // An empty map changes nothing when it is laid over a new row.
  if (e.isEmpty()) return {};
  return {{QStringLiteral("ödemetarihi"), e.value(0)}, {QStringLiteral("aciklama"), e.value(1)}};
}

void append(const QString& table, const QList<Row>& rows) {
  // No transaction is opened here, so the caller's has to surround the whole list.
  for (const Row& r : rows) db::insert(table, r);
}

void append(const PaperRows& rows) {
  // Each received-paper entry names its paper, so that the register's change and delete keep
  // the paper and its credit together.
  qint64 note = 0, cheque = 0;
  // Just the last id is kept, which suits the single note and single cheque `chequeNoteRows()` can
  // produce.
  for (const Row& r : rows.notes) note = db::insert(QStringLiteral("musterisenedi"), r);
  for (const Row& r : rows.cheques) cheque = db::insert(QStringLiteral("musteriçeki"), r);
  for (Row r : rows.ledger) {
    const QString kind = r.value(QStringLiteral("ayrıntı")).toString();
    // The entry is recognised by the text `chequeNoteRows()` gave it, so the wording has to change
    // in both places together.
    if (kind == QStringLiteral("Çek Alındı") && cheque) r[QStringLiteral("ceksenetno")] = cheque;
    if (kind == QStringLiteral("Senet Alındı") && note) r[QStringLiteral("ceksenetno")] = note;
    db::insert(QStringLiteral("acikhesap"), r);
  }
}

QString notAnAmount(const QString& what) { return QStringLiteral("%1 hatalı girildi!").arg(what); }

std::optional<QString> downPaymentError(double down, double total) {
  // The limit uses the size of the total, so a document of -100 also takes a down payment from 0
  // to 100, both ends included.
  if (fmtx::money(down) < 0 || fmtx::money(down) > fmtx::money(std::abs(total)))
    return QStringLiteral("Peşinat 0'dan küçük veya toplam tutardan büyük olamaz!");
  return std::nullopt;
}

std::optional<QString> paperAmountError(const QString& what, double amount) {
  // 0 passes, as it stands for no paper, and there is no upper limit here.
  if (fmtx::money(amount) < 0) return QStringLiteral("%1 0'dan küçük olamaz!").arg(what);
  return std::nullopt;
}

std::optional<double> boxAmount(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return 0.0;
  // The boxes take no sign; one that got in all the same keeps its own message ("0'dan küçük").
  if (t.startsWith('-')) {
    // The sign is cut off before reading and put back after: "-5" gives -5, which the range checks
    // then refuse, while unreadable text gives no value at all.
    const auto v = fmtx::readNumber(fmtx::NumberKind::Amount, t.mid(1));
    return v ? std::optional<double>(-*v) : std::nullopt;
  }
  return fmtx::readNumber(fmtx::NumberKind::Amount, t);
}

}  // namespace settlement
