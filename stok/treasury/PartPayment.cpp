/*
 * Books and takes back payments on cheque and note rows, with one set of functions serving four
 * tables through the `Family` passed in. `pay` settles a row's whole open amount, while
 * `payInGrid` also accepts less and then inserts a second, open row that carries the rest.
 * `takeBackPlan` finds that row again through `remainderOf`, and `takeBack` reopens the paid row
 * and deletes the remainder. An empty `ayrıntı` is what marks a row as open, so both ways of
 * paying test it before writing. Several writes belong together, so the caller's transaction has
 * to enclose them.
 */
#include "PartPayment.h"

#include <cmath>

#include "data/Database.h"
#include "platform/Format.h"

namespace papers {
namespace {
const QStringList kChequeIdentity{"borçlu", "çekno", "bankaadı", "bankaili", "şubesi",
                                  "çekhesapno", "ciroeden"};
const QStringList kOwnChequeIdentity{"alacaklı", "çekno", "bankaadı", "bankaili", "şubesi",
                                     "çekhesapno", "ciroeden"};

// Null counts as 0 and the sign is dropped, so -118.0 gives 11800. Rounding rather than truncating
// matters: 19.99 * 100 can land just under 1999 as a double, and a cut would lose a kuruş and
// break the equality tests below.
long long kurus(const QVariant& v) {
  return v.isNull() ? 0 : std::llround(std::fabs(v.toDouble()) * 100);
}
double money(long long k) { return static_cast<double>(k) / 100.0; }

QSqlRecord read(const Family& f, qint64 id) {
  return db::row(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(f.table), {id});
}

// The braces fill `Family` by position, so the values must keep the order in which the struct
// declares its fields.
Family cheques(QString table, QString party, QStringList identity) {
  return {std::move(table), QStringLiteral("Çek Ödendi..."), std::move(party), std::move(identity),
          false, QStringLiteral("Tahsil edilecek çek yok!"), QStringLiteral("Tahsil edilecek çeki seçiniz!"),
          QStringLiteral("Bu Çek üzerinde işlem yapamazsınız")};
}
Family notes(QString table, QString party, QStringList identity, bool stamps) {
  return {std::move(table), QStringLiteral("Senet Ödendi..."), std::move(party), std::move(identity),
          stamps, QStringLiteral("Tahsil edilecek senet yok!"), QStringLiteral("Tahsil edilecek senedi seçiniz!"),
          QStringLiteral("Bu Senet üzerinde işlem yapamazsınız")};
}
}  // namespace

Family customerCheques() { return cheques("musteriçeki", "musterino", kChequeIdentity); }
Family customerNotes() { return notes("musterisenedi", "musterino", {"borçlu", "senetno"}, false); }
Family ownCheques() { return cheques("çek", "carino", kOwnChequeIdentity); }
// With no party field, `payInGrid` writes no party on a remainder; the payee travels with the
// identity fields, and `ownerField` falls back to it.
Family ownNotes() { return notes("senet", "", {"alacaklı", "senetno"}, true); }

std::optional<double> faceAmount(const QString& typed) {
  const auto v = fmtx::readNumber(fmtx::NumberKind::Amount, typed.trimmed());
  if (!v || fmtx::money(*v) == 0) return std::nullopt;
  return fmtx::money(*v);
}

bool hasState(const QSqlRecord& row) {
  return !row.value(QStringLiteral("ayrıntı")).toString().trimmed().isEmpty();
}

long long openKurus(const QSqlRecord& row) {
  const long long amount = kurus(row.value(QStringLiteral("tutarı")));
  return amount != 0 ? amount : kurus(row.value(QStringLiteral("devreden")));
}

// A row with a carried amount may not get a face amount as well: `openKurus` prefers the face
// amount, so the carried one would no longer count. Columns other than these two are never refused
// here.
std::optional<QString> amountEditRefusal(Column c, const QSqlRecord& row) {
  if (c == Carried) return kCarriedText;
  if (c == Amount && (hasState(row) || kurus(row.value(QStringLiteral("devreden"))) != 0))
    return kPastText;
  return std::nullopt;
}

// The state is tested before the payment, so even clearing the cell of a paid row is refused.
// Example: 118.00 open and 18.00 typed gives a = 11800 and p = 1800; the row keeps its face amount
// with 18.00 paid, and a new row carries 100.00.
GridPayment payInGrid(const Family& f, qint64 id, const std::optional<double>& payment,
                      const QVariant& party, const QDate& today) {
  const QSqlRecord row = read(f, id);
  if (row.isEmpty()) return {};
  if (hasState(row)) return {GridPayment::Refused, kPastText};
  if (!payment) return {};  // cleared: nothing to judge
  // Rounded before the test, so 0.004 becomes 0 and is refused just like a negative number.
  const long long p = std::llround(*payment * 100);
  if (p <= 0) return {GridPayment::Refused, kBadPaymentText};
  const long long a = openKurus(row);
  if (a == 0) return {};
  const QString day = db::isoDate(today);
  // Unlike the refusals above, this outcome writes to the row: only `ödeme` is emptied, and no
  // state or date is set.
  if (p > a) {
    db::exec(QStringLiteral("UPDATE %1 SET ödeme = NULL WHERE id = ?").arg(f.table), {id});
    return {GridPayment::TooMuch, kTooMuchText};
  }
  // The day of payment is written too, so that the money reaches that day's cash summary.
  QVariantMap paid{{"ödeme", money(p)}, {"ödemetarihi", day},
                   {"ayrıntı", p == a ? f.paidText : kPartPaid}};
  // After a part payment the paid row keeps its own `tarih`; today's date goes to the remainder
  // instead.
  if (f.stampsTarih && p == a) paid.insert(QStringLiteral("tarih"), day);
  db::update(f.table, paid, QStringLiteral("id"), id);
  if (p == a) return {GridPayment::Paid, {}};

  // `tutarı` and `ayrıntı` are left out on purpose: without a face amount `openKurus` falls
  // through to `devreden`, and without a state the remainder can itself be paid, in full or in
  // part.
  QVariantMap rest{{"vadetarihi", row.value(QStringLiteral("vadetarihi"))},
                   {"tarih", f.stampsTarih ? QVariant(day) : row.value(QStringLiteral("tarih"))},
                   {"devreden", money(a - p)}};
  for (const QString& field : f.identity) rest.insert(field, row.value(field));
  // Own cheques copy the party from the paid row; the customer families use the `party` argument.
  if (f.partyField == QLatin1String("carino"))
    rest.insert(f.partyField, row.value(f.partyField));
  else if (!f.partyField.isEmpty())
    rest.insert(f.partyField, party);
  GridPayment out{GridPayment::PartPaid, {}};
  out.remainderId = db::insert(f.table, rest);
  return out;
}

// The checks run from the row's existence to its amount, and the first that fails decides the
// message.
Pay pay(const Family& f, int rows, qint64 id, const QString& selected, const QDate& today) {
  if (rows <= 0) return Pay::NoRows;
  const QSqlRecord row = read(f, id);
  if (row.isEmpty()) return Pay::NoRows;
  if (hasState(row)) return Pay::HasState;
  // The box must hold exactly the decimal id, spaces at the ends aside, so a current row that
  // differs from the one shown as selected isn't paid.
  if (QString::number(id) != selected.trimmed()) return Pay::NotSelected;
  const long long a = openKurus(row);
  if (a == 0) return Pay::NoAmount;
  QVariantMap paid{{"ödemetarihi", db::isoDate(today)}, {"ödeme", money(a)}, {"ayrıntı", f.paidText}};
  db::update(f.table, paid, QStringLiteral("id"), id);
  return Pay::Paid;
}

namespace {
// The field that names the paper: the cheque's or the note's number.
QString numberField(const Family& f) {
  return f.identity.contains(QStringLiteral("çekno")) ? QStringLiteral("çekno") : QStringLiteral("senetno");
}
// Who the paper belongs to: its party, or the payee an own note is written to.
QString ownerField(const Family& f) { return f.partyField.isEmpty() ? QStringLiteral("alacaklı") : f.partyField; }
}  // namespace

qint64 remainderOf(const Family& f, const QSqlRecord& row) {
  const QString number = numberField(f), owner = ownerField(f);
  // `IS` also matches null with null, so a paper without a number or due date can still find its
  // remainder; `=` would not. The rounding repeats what `kurus` does, and `id > ?` relies on the
  // remainder being inserted after the row it came from. Bound values follow the order of the
  // question marks.
  return db::scalar(QStringLiteral("SELECT id FROM %1 WHERE id > ? AND %2 IS ? AND vadetarihi IS ? AND %3 IS ? "
                                   "AND round(abs(coalesce(devreden, 0)) * 100) <> 0 "
                                   "AND round(abs(coalesce(tutarı, 0)) * 100) = 0 ORDER BY id LIMIT 1")
                        .arg(f.table, number, owner),
                    {row.value(QStringLiteral("id")), row.value(number), row.value(QStringLiteral("vadetarihi")),
                     row.value(owner)})
      .toLongLong();
}

// In a chain of part payments only the newest can go first. If 118.00 was paid by 18.00 and its
// remainder of 100.00 by 40.00, the first row is refused because its remainder has a state; taking
// back the 40.00 reopens that remainder, and then the 18.00 can follow.
TakeBack takeBackPlan(const Family& f, qint64 id) {
  const QSqlRecord row = read(f, id);
  const long long p = kurus(row.value(QStringLiteral("ödeme")));
  if (row.isEmpty() || p == 0) return {kNoPaymentText};
  const QString state = row.value(QStringLiteral("ayrıntı")).toString().trimmed();
  // An endorsed paper left the shop; any other state was not written by a payment.
  if (state != f.paidText && state != kPartPaid) return {kHistoryText};
  TakeBack plan{std::nullopt, p, 0};
  if (state == kPartPaid) {
    // A part payment always left a remainder; one no longer found by the paper's fields (an older
    // file changed the paper alone) would stay open beside the reopened paper.
    plan.remainderId = remainderOf(f, row);
    if (!plan.remainderId) return {kHistoryText};
    // The remainder must be as the part payment left it: open, untouched, carrying the rest.
    const QSqlRecord rest = read(f, plan.remainderId);
    // With 118.00 open and 18.00 paid, the remainder must still carry exactly 10000 kuruş.
    if (hasState(rest) || kurus(rest.value(QStringLiteral("ödeme"))) != 0 ||
        kurus(rest.value(QStringLiteral("devreden"))) != openKurus(row) - p)
      return {kHistoryText};
  }
  return plan;
}

QString takeBackQuestion(long long k) {
  return QStringLiteral("%1 YTL tutarındaki ödeme geri alınacak. Emin misiniz?")
      .arg(fmtx::fmt(QStringLiteral("#0.00"), money(k)));
}

// The plan is worked out afresh instead of being passed in, because the row may have changed while
// the question was on screen.
std::optional<QString> takeBack(const Family& f, qint64 id, long long k, const QDate& today) {
  const TakeBack plan = takeBackPlan(f, id);
  if (plan.refusal) return plan.refusal;
  if (plan.kurus != k) return kHistoryText;  // paid again or changed since the question
  // Read before the update below, which clears the payment date that the `evrakgerialma` row
  // needs.
  const QSqlRecord row = read(f, id);
  const QString paidOn = row.value(QStringLiteral("ödemetarihi")).toString().trimmed();
  // The cash counted the payment on the day it was paid: that day keeps it, today gives it back.
  if (!paidOn.isEmpty())
    db::insert(QStringLiteral("evrakgerialma"), {{"tablo", f.table}, {"evrakid", id}, {"ödemetarihi", paidOn},
                                                 {"tarih", db::isoDate(today)}, {"tutar", money(plan.kurus)}});
  // The face and carried amounts stay untouched, so `openKurus` gives the same open amount as
  // before the payment.
  db::exec(QStringLiteral("UPDATE %1 SET ödeme = NULL, ödemetarihi = NULL, ayrıntı = NULL WHERE id = ?").arg(f.table),
           {id});
  if (plan.remainderId) db::exec(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(f.table), {plan.remainderId});
  return std::nullopt;
}

// A row without an amount shares the text of a row with a state. `Paid` yields two empty strings.
std::pair<QString, QString> payMessage(const Family& f, Pay p) {
  switch (p) {
    case Pay::NoRows: return {f.noRowsText, QStringLiteral("Kayıt yok")};
    case Pay::HasState:
    case Pay::NoAmount: return {f.stateText, QStringLiteral("Hata Bilgi")};
    case Pay::NotSelected: return {f.selectText, QStringLiteral("Uyarı")};
    case Pay::Paid: break;
  }
  return {};
}

}  // namespace papers
