#include "SettlementRows.h"

#include <cmath>

#include "data/Database.h"
#include "platform/Format.h"

namespace settlement {
namespace {
Row documentRow(const Sale& s) { return {{"satisno", s.number}, {"musterino", s.customer}}; }

Row debitRow(const Sale& s) {
  Row r = documentRow(s);
  r["ayrıntı"] = QStringLiteral("Satış");
  r["aciklama"] = QStringLiteral("Stok Çıkış");
  r["tutarı"] = s.total;
  r["tarih"] = db::isoDate(s.date);
  return r;
}

Row downPaymentRow(const Sale& s, double down) {
  Row r = documentRow(s);
  r["ayrıntı"] = QStringLiteral("Tahsilat");
  r["aciklama"] = QStringLiteral("Peşinat");
  r["ödeme"] = down;
  r["ödemetarihi"] = db::isoDate(s.date);
  return r;
}

Row paperReceivedRow(const Sale& s, const QString& kind, const Paper& p) {
  Row r = documentRow(s);
  r["ayrıntı"] = kind;
  r["ödeme"] = p.amount;
  r["ödemetarihi"] = db::isoDate(p.date);
  r["vadetarihi"] = db::isoDate(p.due);
  return r;
}

Row paperRow(const Sale& s, const Paper& p, const QString& debtor, const QString& aciklama) {
  Row r = documentRow(s);
  r["tarih"] = db::isoDate(p.date);
  r["vadetarihi"] = db::isoDate(p.due);
  r["borçlu"] = debtor;
  r["tutarı"] = std::abs(p.amount);
  r["aciklama"] = aciklama;
  return r;
}
}  // namespace

QList<Row> openAccountRows(const Sale& s, double down, const QDate& due) {
  Row debit = debitRow(s);
  debit["vadetarihi"] = db::isoDate(due);
  QList<Row> rows{debit};
  if (down != 0) rows << downPaymentRow(s, down);
  if (s.invoiceNo)
    for (Row& r : rows) r["faturano"] = *s.invoiceNo;
  return rows;
}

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

void append(const QString& table, const QList<Row>& rows) {
  for (const Row& r : rows) db::insert(table, r);
}

void append(const PaperRows& rows) {
  // Each received-paper entry names its paper, so that the register's change and delete keep
  // the paper and its credit together.
  qint64 note = 0, cheque = 0;
  for (const Row& r : rows.notes) note = db::insert(QStringLiteral("musterisenedi"), r);
  for (const Row& r : rows.cheques) cheque = db::insert(QStringLiteral("musteriçeki"), r);
  for (Row r : rows.ledger) {
    const QString kind = r.value(QStringLiteral("ayrıntı")).toString();
    if (kind == QStringLiteral("Çek Alındı") && cheque) r[QStringLiteral("ceksenetno")] = cheque;
    if (kind == QStringLiteral("Senet Alındı") && note) r[QStringLiteral("ceksenetno")] = note;
    db::insert(QStringLiteral("acikhesap"), r);
  }
}

QString notAnAmount(const QString& what) { return QStringLiteral("%1 hatalı girildi!").arg(what); }

std::optional<QString> downPaymentError(double down, double total) {
  if (fmtx::money(down) < 0 || fmtx::money(down) > fmtx::money(std::abs(total)))
    return QStringLiteral("Peşinat 0'dan küçük veya toplam tutardan büyük olamaz!");
  return std::nullopt;
}

std::optional<QString> paperAmountError(const QString& what, double amount) {
  if (fmtx::money(amount) < 0) return QStringLiteral("%1 0'dan küçük olamaz!").arg(what);
  return std::nullopt;
}

std::optional<double> boxAmount(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return 0.0;
  // The boxes take no sign; one that got in all the same keeps its own message ("0'dan küçük").
  if (t.startsWith('-')) {
    const auto v = fmtx::readNumber(fmtx::NumberKind::Amount, t.mid(1));
    return v ? std::optional<double>(-*v) : std::nullopt;
  }
  return fmtx::readNumber(fmtx::NumberKind::Amount, t);
}

}  // namespace settlement
