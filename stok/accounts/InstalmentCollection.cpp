/*
 * Applies a payment to rows of the `taksit` table, which holds both debts and the instalments they
 * are split into. collect() shares one amount over a list of rows, first working out what each
 * debt takes, and then calls tahsilat() for the actual bookings. tahsilat() checks a single row,
 * updates a debt directly, and for an instalment queues its writes in a vector while it walks
 * through the following months. The queue runs only once the whole amount has found a place, so a
 * refusal can return from the middle of the walk with nothing to undo.
 */
#include "InstalmentCollection.h"

#include <QSqlRecord>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "data/Database.h"
#include "payments/Instalments.h"

namespace collection {
namespace {
const QString kPaid = QStringLiteral("Ödendi...");

// Amounts in whole kuruş; an empty amount is none.
long long kurus(const QVariant& v) { return std::llround(std::fabs(v.toDouble()) * 100); }
double money(long long k) { return static_cast<double>(k) / 100.0; }
// Blank text counts as empty just like NULL, so both forms of an unset column are treated alike.
bool empty(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

QSqlRecord openOn(qint64 party, const QDate& due) {
  // Of two open instalments on one day, the first stored.
  return db::row(QStringLiteral("SELECT id, taksittutarı FROM taksit WHERE musterino = ? AND "
                                "vadetarihi = ? AND (ödemebilgi IS NULL OR ödemebilgi = '') "
                                "ORDER BY id LIMIT 1"),
                 {party, db::isoDate(due)});
}
}  // namespace

Message message(Outcome o) {
  const QString critical = QStringLiteral("Kritik Uyarı");
  switch (o) {
    case Outcome::SplitDebt:
      return {QStringLiteral("Taksitlerre bölünmüş peşinatı değiştiremezsiniz!"), critical};
    case Outcome::AlreadyPaid: return {QStringLiteral("Ödeme Yapılmış Değiştiremezsiniz!"), critical};
    case Outcome::TooMuch: return {QStringLiteral("Fazla Tahsilat Yaptınız!"), critical};
    case Outcome::NotPositive: return {QStringLiteral("Tutar hatalı girildi!"), QStringLiteral("Hata")};
    case Outcome::DownAboveDebt:
      return {QStringLiteral("Peşinat 0'dan küçük veya toplam tutardan büyük olamaz!"), critical};
    case Outcome::NoRow: return {QStringLiteral("Hesap Boş ödeme Yapılamaz!"), QStringLiteral("Uyarı"),
                                 msg::Icon::Information};
    // Paid and DownPayment land here and give an empty text, which means there is no refusal to
    // show.
    default: return {};
  }
}

// A due date marks an instalment; a row without one is judged as a debt.
bool takesMoney(const QSqlRecord& row) {
  if (!empty(row.value("vadetarihi")))
    return empty(row.value("ödemebilgi")) && kurus(row.value("taksittutarı")) > 0;
  // Either sign is enough: the split mark, or an instalment count other than 0.
  const bool split = row.value("ödemebilgi").toString() == instalments::kSplitMark ||
                     (!empty(row.value("taksitsayısı")) && row.value("taksitsayısı").toDouble() != 0);
  // Strictly greater: a debt of 500 with 200 paid down can take more, one with 500 paid down
  // cannot.
  return !split && kurus(row.value("borç")) > kurus(row.value("ödeme"));
}

Outcome tahsilat(qint64 party, qint64 rowId, double payment, const QDate& today, DownPayment down) {
  const QSqlRecord row =
      db::row(QStringLiteral("SELECT * FROM taksit WHERE id = ? AND musterino = ?"), {rowId, party});
  if (row.isEmpty()) return Outcome::NoRow;
  // Rounded directly and not through kurus(), which drops the sign and would make a negative
  // payment look positive.
  const long long p = std::llround(payment * 100);
  // A NULL `taksittutarı` counts as 0, so a row without an instalment amount is handled as a debt.
  const bool debtRow = kurus(row.value("taksittutarı")) == 0;
  // A down payment typed again may go back to 0; anything else is an amount above 0.
  if (p < 0 || (p == 0 && (!debtRow || down == DownPayment::Add))) return Outcome::NotPositive;
  if (!empty(row.value("taksitsayısı")) && row.value("taksitsayısı").toDouble() != 0)
    return Outcome::SplitDebt;
  if (row.value("ödemebilgi").toString() == kPaid) return Outcome::AlreadyPaid;

  const QString day = db::isoDate(today);
  if (debtRow) {
    // A debt not yet split takes the amount as its down payment.
    const long long before = down == DownPayment::Add ? kurus(row.value("ödeme")) : 0;
    // For a debt of 500 with 200 already down, adding 300 just fits and 300.01 is refused. With
    // Replace, `before` is 0 and the typed amount alone is compared with the debt.
    if (before + p > kurus(row.value("borç"))) return Outcome::DownAboveDebt;
    db::exec(QStringLiteral("UPDATE taksit SET ödeme = ? WHERE id = ?"), {money(before + p), rowId});
    // What changed hands today: the amount added, or what a re-typed down payment differs by.
    instalments::recordPayment(rowId, party, money(before + p) - row.value("ödeme").toDouble(), today);
    return Outcome::DownPayment;
  }

  // Plan the whole carry first: a payment the months cannot take in full changes nothing.
  std::vector<std::function<void()>> writes;
  // Queues the marking of a row as paid. `keepAmount` leaves `taksittutarı` as stored; otherwise
  // it is overwritten with the part that was paid. The inner lambda copies its values because
  // these parameters no longer exist when the queue runs.
  const auto paidPart = [&](qint64 id, long long amount, bool keepAmount) {
    writes.push_back([=] {
      if (keepAmount)
        db::exec(QStringLiteral("UPDATE taksit SET tarih = ?, ödemebilgi = ? WHERE id = ?"),
                 {day, kPaid, id});
      else
        db::exec(QStringLiteral("UPDATE taksit SET taksittutarı = ?, tarih = ?, ödemebilgi = ? "
                                "WHERE id = ?"),
                 {money(amount), day, kPaid, id});
    });
  };
  // The rest of row `paidRow`, paid `paid` of its `amount`, stays open on a row of its own that
  // takes the shares the payment did not reach.
  const auto openRest = [&](qint64 paidRow, const QString& due, long long amount, long long paid) {
    // The insert comes first because passShares() needs the new row's id. An instalment of 100
    // paid with 40 leaves 60 here, on the same due date and without a paid mark.
    writes.push_back([=] {
      const qint64 rest = db::insert(QStringLiteral("taksit"), {{"musterino", party},
                                                                {"vadetarihi", due},
                                                                {"taksittutarı", money(amount - paid)}});
      instalments::passShares(paidRow, rest, money(amount), money(paid));
    });
  };

  const long long t = kurus(row.value("taksittutarı"));
  const QString dueText = row.value("vadetarihi").toString();
  const double paidBefore = row.value("ödeme").toDouble();
  // The row the payment was made on records the whole amount in `ödeme`, including what is carried
  // on; the later months are only marked paid. The payment record gets the difference from the
  // earlier `ödeme`.
  writes.push_back([=] {
    db::exec(QStringLiteral("UPDATE taksit SET ödeme = ? WHERE id = ?"), {money(p), rowId});
    instalments::recordPayment(rowId, party, money(p) - paidBefore, today);
  });
  if (p < t) {
    paidPart(rowId, p, false);
    openRest(rowId, dueText, t, p);
  } else {
    paidPart(rowId, t, p == t ? false : true);
    long long e = p - t;
    QDate due = QDate::fromString(dueText, Qt::ISODate);
    // Example: 250 paid on an instalment of 100 leaves e = 150. If the next two months hold 100
    // each, the first is paid in full, and the second becomes a paid 50 plus a new open row of 50.
    while (e > 0) {
      if (!due.isValid()) return Outcome::TooMuch;
      due = instalments::dueDates(due, 2).back();  // the split's month step
      const QSqlRecord next = openOn(party, due);
      // A month without an open instalment ends the walk and is not skipped. This also bounds the
      // loop, since each pass that continues moves the date on.
      if (next.isEmpty()) return Outcome::TooMuch;
      const qint64 id = next.value("id").toLongLong();
      const long long n = kurus(next.value("taksittutarı"));
      if (e < n) {
        paidPart(id, e, false);
        openRest(id, db::isoDate(due), n, e);
        e = 0;
      } else {
        paidPart(id, n, true);
        e -= n;
      }
    }
  }
  for (const auto& w : writes) w();
  return Outcome::Paid;
}

Outcome collect(qint64 party, const std::vector<qint64>& rows, double payment, const QDate& today) {
  long long left = std::llround(payment * 100);
  if (rows.empty()) return Outcome::NoRow;
  if (left <= 0) return Outcome::NotPositive;
  std::vector<std::pair<qint64, long long>> downs;  // debt row -> what it takes
  std::optional<qint64> instalment;
  for (const qint64 id : rows) {
    const QSqlRecord row =
        db::row(QStringLiteral("SELECT * FROM taksit WHERE id = ? AND musterino = ?"), {id, party});
    if (row.isEmpty() || !takesMoney(row)) continue;
    if (!empty(row.value("vadetarihi"))) {
      // Only the first open instalment in list order is kept as the starting point; later ones are
      // reached by the month walk in tahsilat().
      if (!instalment) instalment = id;
    } else if (left > 0) {
      // With 300 to place and a debt of 500 that has 300 down, the debt takes 200 and 100 is left
      // for the instalments.
      const long long take = std::min(left, kurus(row.value("borç")) - kurus(row.value("ödeme")));
      downs.emplace_back(id, take);
      left -= take;
    }
  }
  // Add matters here: a debt already paid down in full then answers DownAboveDebt, where Replace
  // could accept the amount.
  if (downs.empty() && !instalment) return tahsilat(party, rows.front(), payment, today, DownPayment::Add);
  Outcome o = Outcome::DownPayment;
  if (left > 0) {
    if (!instalment) return Outcome::TooMuch;
    // The instalments first: a refusal there writes nothing.
    o = tahsilat(party, *instalment, money(left), today);
    if (!applied(o)) return o;
  }
  // The amounts were capped at each debt's rest in the loop above. The outcome returned is Paid if
  // instalments took a part, otherwise DownPayment.
  for (const auto& [id, take] : downs) tahsilat(party, id, money(take), today, DownPayment::Add);
  return o;
}

}  // namespace collection
