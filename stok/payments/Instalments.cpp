/*
 * Writes instalment debts to the database, splits them into monthly rows and undoes such splits.
 * Debts and instalments share the table `taksit`, so a split debt is told apart by kSplitMark in
 * its `ödemebilgi`, and `taksitpayı` links it to the rows that took its parts. A new debt goes
 * through addDebt first, then through taksitböl or splitFrom, which differ only in how the first
 * due date is found. Undoing takes two steps: planTakeBack reads and may refuse, takeBack writes
 * the plan. Changes to money received pass through recordPayment, which keeps the dated entries.
 */
#include "Instalments.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <functional>

#include "data/Database.h"
#include "platform/Format.h"

namespace instalments {

Refusal refusal(SplitResult r) {
  switch (r) {
    case SplitResult::Split:
      return {};
    case SplitResult::AlreadySplit:
      return {QStringLiteral("Taksitlere Bölünmüş Borcu Tekrar Taksitlendiremezsiniz!"),
              QStringLiteral("Kritik Uyarı!")};
    case SplitResult::NoDebt:
      return {QStringLiteral("Borç Tutarı Girilmeden Taksitlendirme Yapılamaz"),
              QStringLiteral("Kritik Uyarı")};
    case SplitResult::NoCount:
      return {QStringLiteral("Taksit sayısını girmediniz!"), QStringLiteral("Uyarı!"),
              msg::Icon::Information};
    case SplitResult::NoDebtRow:
      return {QStringLiteral("Taksitlendirilecek borç kaydı bulunamadı!"), QStringLiteral("Hata")};
  }
  // Reached only by a value outside the enumerators; the switch has no default, so a compiler can
  // warn when a new result lacks a text.
  return {};
}

std::optional<int> readCount(const QString& text) {
  const QString t = text.trimmed();
  // Checking the length before the loop keeps n at 999 or less, so the sum below cannot overflow.
  if (t.isEmpty() || t.size() > 3) return std::nullopt;
  int n = 0;
  for (const QChar c : t) {
    // Compares with the ASCII digits because QChar::isDigit would also let digits of other scripts
    // through, for which the subtraction below gives wrong values.
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    n = n * 10 + (c.unicode() - '0');
  }
  if (!validCount(n)) return std::nullopt;
  return n;
}

// A null value reads as empty text, fails toInt and gives 15, as do "0", "32" and "abc"; " 31 "
// gives 31.
int paymentDay(const QVariant& odemegunu) {
  bool ok = false;
  const int day = odemegunu.toString().trimmed().toInt(&ok);
  return ok && day >= 1 && day <= 31 ? day : 15;
}

QDate dayOfMonth(const QDate& month, int day) {
  const QDate first(month.year(), month.month(), 1);
  // For day 31 in a 28-day February this adds min(31, 28) - 1 = 27 days to the 1st, giving the
  // 28th.
  return first.addDays(std::min(day, first.daysInMonth()) - 1);
}

QDate firstDueDate(const QDate& today, int day, const SplitRules& rules) {
  // With day 15 and 10 days' notice, the 5th still gives this month and the 6th gives the next. A
  // payment day of 10 or less then always falls to next month, as the limit is 0 or below.
  // addMonths shortens the day where needed (31 January becomes the end of February), so no month
  // is skipped.
  const QDate month = today.day() > day - rules.noticeDays ? today.addMonths(1) : today;
  return dayOfMonth(month, day);
}

qint64 addDebt(const Debt& d) {
  // The row is inserted first because the payment entry needs its key. It gets no `vadetarihi`, so
  // the search for an open instalment in split() cannot match it.
  const qint64 id = db::insert(QStringLiteral("taksit"),
                               {{"musterino", d.musterino},
                                {"tarih", db::isoDate(d.tarih)},
                                {"borç", d.borc},
                                {"ödeme", d.odeme},
                                {"taksitsayısı", d.taksitsayisi},
                                {"satışkodu", d.satiskodu ? QVariant(*d.satiskodu) : QVariant()}});
  recordPayment(id, d.musterino, d.odeme, d.paidOn.isValid() ? d.paidOn : d.tarih);  // the down payment
  return id;
}

void recordPayment(qint64 rowId, qint64 party, double change, const QDate& day) {
  // Only a change of 0 is dropped; a negative one is written with its sign, which is how
  // recordRemoval gives money back.
  if (fmtx::money(change) == 0) return;
  db::insert(QStringLiteral("taksittahsilat"), {{"taksitid", rowId},
                                                {"musterino", party},
                                                {"tarih", db::isoDate(day)},
                                                {"tutar", fmtx::money(change)}});
}

// Must run before the row is deleted, since the customer and the amount are read from it: an
// `ödeme` of 50 becomes an entry of -50. A row already gone writes nothing.
void recordRemoval(qint64 rowId, const QDate& day) {
  const QSqlRecord row =
      db::row(QStringLiteral("SELECT musterino, ödeme FROM taksit WHERE id = ?"), {rowId});
  if (!row.isEmpty())
    recordPayment(rowId, row.value("musterino").toLongLong(), -row.value("ödeme").toDouble(), day);
}

std::vector<Share> sharesOf(qint64 debtId) {
  std::vector<Share> out;
  QSqlQuery q = db::exec(
      QStringLiteral("SELECT taksitid, tutar FROM taksitpayı WHERE borçid = ? ORDER BY id"), {debtId});
  while (db::next(q)) out.push_back({q.value(0).toLongLong(), q.value(1).toDouble()});
  return out;
}

// Example: a row of 100 with shares of 30 and 50 is paid 60. The unnamed 20 is settled first,
// leaving 40: the first share stays whole, 10 of the second stays, and 40 moves to the rest row.
void passShares(qint64 paidRow, qint64 restRow, double amount, double paid) {
  struct Named {
    qint64 id = 0, debt = 0;
    long long kurus = 0;
  };
  // Read in full before anything is written, because the loop below changes the table this query
  // reads. Amounts are held as whole kuruş so that sums and comparisons are exact.
  std::vector<Named> shares;
  long long named = 0;
  QSqlQuery q = db::exec(
      QStringLiteral("SELECT id, borçid, tutar FROM taksitpayı WHERE taksitid = ? ORDER BY id"), {paidRow});
  while (db::next(q)) {
    shares.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), std::llround(q.value(2).toDouble() * 100)});
    named += shares.back().kurus;
  }
  // What the payment leaves for the shares once the parts no share names are paid.
  long long left = std::llround(paid * 100) - std::max(0LL, std::llround(amount * 100) - named);
  for (const Named& s : shares) {
    // `left` is negative when the payment did not even cover the unnamed part; the clamp then
    // keeps 0 and the share passes on whole.
    const long long kept = std::clamp(left, 0LL, std::max(0LL, s.kurus));
    left -= kept;
    if (kept == s.kurus) continue;
    // The record itself passes on, so that the rest row keeps the shares in the order they came.
    db::exec(QStringLiteral("UPDATE taksitpayı SET taksitid = ?, tutar = ? WHERE id = ?"),
             {restRow, static_cast<double>(s.kurus - kept) / 100.0, s.id});
    if (kept != 0)
      db::insert(QStringLiteral("taksitpayı"),
                 {{"borçid", s.debt}, {"taksitid", paidRow}, {"tutar", static_cast<double>(kept) / 100.0}});
  }
}

// The join leaves out share records whose debt row is gone, and amounts that round to 0 kuruş do
// not count.
bool carriesShare(qint64 rowId) {
  return db::scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM taksitpayı p JOIN taksit d ON d.id = p.borçid "
                                   "WHERE p.taksitid = ? AND round(abs(p.tutar) * 100) <> 0)"),
                    {rowId})
      .toBool();
}

namespace {
// The split itself, from the first due date `first` gives for the debt's customer's payment day.
SplitResult split(qint64 debtId, const std::function<QDate(int paymentDay)>& first) {
  const QSqlRecord debt =
      db::row(QStringLiteral("SELECT musterino, borç, ödeme, taksitsayısı, ödemebilgi FROM taksit "
                             "WHERE id = ?"),
              {debtId});
  if (debt.isEmpty()) return SplitResult::NoDebtRow;

  const auto clearCount = [debtId] {
    db::exec(QStringLiteral("UPDATE taksit SET taksitsayısı = NULL WHERE id = ?"), {debtId});
  };
  if (debt.value("ödemebilgi").toString() == kSplitMark) {
    clearCount();
    return SplitResult::AlreadySplit;
  }
  const double borc = debt.value("borç").toDouble();
  if (debt.value("borç").isNull() || fmtx::money(borc) == 0) {
    clearCount();
    return SplitResult::NoDebt;
  }
  // Checked as a 64-bit number before it is narrowed to int, so an oversized stored value is
  // refused, not wrapped into range.
  if (!validCount(debt.value("taksitsayısı").toLongLong())) return SplitResult::NoCount;
  const int count = debt.value("taksitsayısı").toInt();

  const qint64 musterino = debt.value("musterino").toLongLong();
  const int day = paymentDay(
      db::scalar(QStringLiteral("SELECT odemegunu FROM musteri WHERE müşterino = ?"), {musterino}));
  const std::vector<double> parts = amounts(borc, debt.value("ödeme").toDouble(), count);
  const std::vector<QDate> dates = dueDates(first(day), count);

  // The mark is set even if every part turns out to be 0, so a second call ends in AlreadySplit.
  db::exec(QStringLiteral("UPDATE taksit SET ödemebilgi = ? WHERE id = ?"), {kSplitMark, debtId});
  for (int k = 0; k < count; ++k) {
    // A share of 0 (a down payment of the whole debt, the last of a few kuruş in several) leaves
    // nothing to collect: no row is made or grown for it and no share is recorded.
    if (fmtx::money(parts[k]) == 0) continue;
    const QString due = db::isoDate(dates[k]);
    // An open instalment of the customer on the same day takes this one in.
    const QSqlRecord open = db::row(
        QStringLiteral("SELECT id, taksittutarı FROM taksit WHERE musterino = ? AND vadetarihi = ? "
                       "AND (ödemebilgi IS NULL OR ödemebilgi = '') ORDER BY id LIMIT 1"),
        {musterino, due});
    qint64 took = 0;
    if (!open.isEmpty()) {
      took = open.value("id").toLongLong();
      db::exec(QStringLiteral("UPDATE taksit SET taksittutarı = ? WHERE id = ?"),
               {fmtx::money(open.value("taksittutarı").toDouble() + parts[k]), took});
    } else {
      took = db::insert(QStringLiteral("taksit"),
                        {{"musterino", musterino}, {"vadetarihi", due}, {"taksittutarı", parts[k]}});
    }
    // Records the part, not the row's total: a part of 25 merged into an open row of 40 makes the
    // row 65 but the share 25, which is what a take-back must subtract.
    db::insert(QStringLiteral("taksitpayı"), {{"borçid", debtId}, {"taksitid", took}, {"tutar", parts[k]}});
  }
  return SplitResult::Split;
}
}  // namespace

SplitResult taksitböl(qint64 debtId, const QDate& today, const SplitRules& rules) {
  return split(debtId, [&](int day) { return firstDueDate(today, day, rules); });
}

// The customer's payment day is ignored here; the later dates follow from `firstDue` through
// dueDates.
SplitResult splitFrom(qint64 debtId, const QDate& firstDue) {
  return split(debtId, [&](int) { return firstDue; });
}

namespace {
bool paid(const QSqlRecord& instalment) {
  return !instalment.value(QStringLiteral("ödemebilgi")).toString().isEmpty() ||
         instalment.value(QStringLiteral("ödeme")).toDouble() != 0;
}

// Takes `share` off the open instalment row `row`; false when that row was paid, deleted or
// lowered since, so that it no longer holds the share. A share of 0 takes nothing.
bool takeShare(TakeBack& plan, qint64 row, double share) {
  // Tested before the row is looked up, so a share of 0 does not block the plan when its row is
  // gone.
  if (fmtx::money(share) == 0) return true;
  const QSqlRecord r = db::row(
      QStringLiteral("SELECT taksittutarı, ödeme, ödemebilgi FROM taksit WHERE id = ?"), {row});
  if (r.isEmpty() || paid(r)) return false;
  // Several debts may have shares in one row, so the amount already planned goes before the stored
  // one: for a row of 100 with shares 60 and 40, the first leaves 40 and the second 0.
  const auto known = plan.instalments.find(row);
  const double left =
      known != plan.instalments.end() ? known->second : r.value(QStringLiteral("taksittutarı")).toDouble();
  if (fmtx::money(left) < fmtx::money(share)) return false;
  plan.instalments[row] = fmtx::money(left - share);
  return true;
}

}  // namespace

// One share that cannot be taken drops the whole plan. Each debt must be listed once, as a
// repeated key would have its shares taken off again; keys without a row are skipped.
std::optional<TakeBack> planTakeBack(const std::vector<qint64>& debts) {
  TakeBack plan;
  for (const qint64 id : debts) {
    if (db::row(QStringLiteral("SELECT id FROM taksit WHERE id = ?"), {id}).isEmpty()) continue;
    plan.debts.push_back(id);
    // A debt never split, or paid down in full, has no share and nothing to take back.
    for (const Share& s : sharesOf(id))
      if (!takeShare(plan, s.row, s.amount)) return std::nullopt;
  }
  return plan;
}

void takeBack(const TakeBack& plan, const QDate& today) {
  for (const auto& [row, left] : plan.instalments) {
    // takeShare stored this amount already rounded, so it is compared with 0 directly. It also
    // admits only rows without a payment, so no money is given back for them; no collection may
    // come between the plan and this call.
    if (left == 0) {
      db::exec(QStringLiteral("DELETE FROM taksitpayı WHERE taksitid = ?"), {row});
      db::exec(QStringLiteral("DELETE FROM taksit WHERE id = ?"), {row});
    } else {
      db::exec(QStringLiteral("UPDATE taksit SET taksittutarı = ? WHERE id = ?"), {left, row});
    }
  }
  for (const qint64 debt : plan.debts) {
    // The down payment goes back today; the day it was taken keeps its figures.
    recordRemoval(debt, today);
    // Deleting starts only now, because recordRemoval had to read the debt row first.
    db::exec(QStringLiteral("DELETE FROM taksitpayı WHERE borçid = ?"), {debt});
    db::exec(QStringLiteral("DELETE FROM taksit WHERE id = ?"), {debt});
  }
}

}  // namespace instalments
