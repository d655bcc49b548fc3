#include "InstalmentShares.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "Database.h"
#include "platform/Format.h"

namespace shares {

std::vector<QDate> dueDates(const QDate& first, int count) {
  std::vector<QDate> dates;
  QDate d = first;
  for (int k = 0; k < count; ++k, d = d.addMonths(1)) dates.push_back(d);
  return dates;
}

std::vector<double> amounts(double debt, double down, int count) {
  if (count < 1) return {};
  // Whole kuruş, so that the instalments add up exactly.
  const long long total = std::llround(fmtx::money(debt - down) * 100);
  const long long each = std::llround(fmtx::money(static_cast<double>(total) / count / 100) * 100);
  std::vector<double> out(count, each / 100.0);
  out.back() = (total - each * (count - 1)) / 100.0;
  return out;
}

namespace {

long long kurus(double v) { return std::llround(v * 100); }
QString money(long long k) { return QString::number(static_cast<double>(k) / 100.0, 'f', 2); }

// A split debt without share records, as its row stands.
struct Debt {
  qint64 id = 0;
  QDate made;
  long long total = 0;           // what its split shared out
  std::vector<long long> parts;  // one a month; empty when its count is not a valid one
};

// One customer's instalment rows and what each still holds for the debts not yet matched.
class Rows {
 public:
  explicit Rows(const QVariant& customer) {
    // What a row holds less the shares of standing debts already recorded on it.
    // A paid row was paid on its `tarih`: one that holds a payment, or one marked paid by an
    // overpayment of an earlier month carried on to it (it holds no amount of its own).
    QSqlQuery q = db::exec(
        QStringLiteral("SELECT i.id, trim(i.vadetarihi), coalesce(i.taksittutarı, 0) - coalesce((SELECT "
                       "total(p.tutar) FROM taksitpayı p JOIN taksit d ON d.id = p.borçid WHERE p.taksitid = i.id), 0), "
                       "CASE WHEN round(coalesce(i.ödeme, 0) * 100) <> 0 OR i.ödemebilgi = 'Ödendi...' THEN trim(i.tarih) END "
                       "FROM taksit i WHERE i.musterino IS ? AND trim(coalesce(i.vadetarihi, '')) <> '' "
                       "ORDER BY trim(i.vadetarihi), i.id"),
        {customer});
    while (db::next(q)) {
      const QDate due = QDate::fromString(q.value(1).toString(), Qt::ISODate);
      const long long left = kurus(q.value(2).toDouble());
      if (!due.isValid() || left <= 0) continue;
      const QDate paidOn = QDate::fromString(q.value(3).toString().left(10), Qt::ISODate);
      rows_.push_back({q.value(0).toLongLong(), due, left, paidOn});
      byDue_[due].push_back(rows_.size() - 1);
    }
  }

  // Records the shares of `d`; false when no run of months held them and they were taken by order.
  // `shortBy` is what no row could take.
  bool match(const Debt& d, long long& shortBy) {
    shortBy = 0;
    if (const std::optional<QDate> first = firstDue(d)) {
      const std::vector<QDate> dates = dueDates(*first, static_cast<int>(d.parts.size()));
      for (std::size_t k = 0; k < dates.size(); ++k) take(d, byDue_[dates[k]], d.parts[k]);
      return true;
    }
    std::vector<std::size_t> all(rows_.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    shortBy = take(d, all, d.total);
    return false;
  }

 private:
  struct Row {
    qint64 id = 0;
    QDate due;
    long long left = 0;
    QDate paidOn;  // the day its payment was made, for a row that holds one
  };

  // A split takes in only open rows: a row paid before the debt was made (and so before its
  // split) was never one of its months.
  static bool mayTake(const Debt& d, const Row& r) {
    return !r.paidOn.isValid() || !d.made.isValid() || r.paidOn >= d.made;
  }

  long long holds(const Debt& d, const QDate& due) const {
    const auto it = byDue_.find(due);
    if (it == byDue_.end()) return 0;
    long long sum = 0;
    for (const std::size_t i : it->second)
      if (mayTake(d, rows_[i])) sum += rows_[i].left;
    return sum;
  }

  bool fits(const Debt& d, const QDate& first) const {
    const std::vector<QDate> dates = dueDates(first, static_cast<int>(d.parts.size()));
    for (std::size_t k = 0; k < dates.size(); ++k)
      if (d.parts[k] > 0 && holds(d, dates[k]) < d.parts[k]) return false;
    return true;
  }

  // The earliest due date on or after the day the debt was made whose months hold its parts; else
  // the earliest at all.
  std::optional<QDate> firstDue(const Debt& d) const {
    if (d.parts.empty()) return std::nullopt;
    for (const bool fromMade : {true, false})
      for (const auto& [due, rows] : byDue_)
        if ((!fromMade || !d.made.isValid() || due >= d.made) && holds(d, due) > 0 && fits(d, due)) return due;
    return std::nullopt;
  }

  // Takes `amount` from `rows` in their order, recording each part as a share of `debt`; returns
  // what was left untaken.
  long long take(const Debt& d, const std::vector<std::size_t>& rows, long long amount) {
    for (const std::size_t i : rows) {
      if (amount <= 0) break;
      Row& r = rows_[i];
      if (!mayTake(d, r)) continue;
      const long long part = std::min(r.left, amount);
      if (part <= 0) continue;
      r.left -= part;
      amount -= part;
      db::insert(QStringLiteral("taksitpayı"),
                 {{"borçid", d.id}, {"taksitid", r.id}, {"tutar", static_cast<double>(part) / 100.0}});
    }
    return std::max(0LL, amount);
  }

  std::vector<Row> rows_;
  std::map<QDate, std::vector<std::size_t>> byDue_;
};

}  // namespace

QStringList recordMissingShares() {
  QSqlQuery q = db::exec(
      QStringLiteral("SELECT id, musterino, trim(tarih), coalesce(borç, 0), coalesce(ödeme, 0), taksitsayısı "
                     "FROM taksit d WHERE trim(coalesce(vadetarihi, '')) = '' AND ödemebilgi = ? "
                     "AND NOT EXISTS (SELECT 1 FROM taksitpayı p WHERE p.borçid = d.id) ORDER BY musterino, id"),
      {kSplitMark});
  std::vector<std::pair<QVariant, Debt>> debts;
  while (db::next(q)) {
    Debt d;
    d.id = q.value(0).toLongLong();
    d.made = QDate::fromString(q.value(2).toString().left(10), Qt::ISODate);
    d.total = kurus(fmtx::money(q.value(3).toDouble() - q.value(4).toDouble()));
    if (d.total <= 0) continue;  // paid down in full: nothing was shared out
    if (const long long n = q.value(5).toLongLong(); validCount(n))
      for (const double a : amounts(q.value(3).toDouble(), q.value(4).toDouble(), static_cast<int>(n)))
        d.parts.push_back(kurus(a));
    debts.emplace_back(q.value(1), d);
  }
  if (debts.empty()) return {};

  QStringList notes;
  int customers = 0;
  std::optional<Rows> rows;
  QVariant customer;
  for (std::size_t i = 0; i < debts.size(); ++i) {
    const auto& [party, d] = debts[i];
    if (i == 0 || party != customer) {
      customer = party;
      rows.emplace(party);
      ++customers;
    }
    long long shortBy = 0;
    if (!rows->match(d, shortBy))
      notes << QStringLiteral("instalment debt row %1 (customer %2): no run of months holds its amounts; its "
                              "shares were taken from the customer's rows in order of due date")
                   .arg(d.id)
                   .arg(party.toString());
    if (shortBy > 0)
      notes << QStringLiteral("instalment debt row %1 (customer %2): %3 of its amount is held by no row")
                   .arg(d.id)
                   .arg(party.toString(), money(shortBy));
  }
  notes.prepend(QStringLiteral("instalment shares recorded once from the rows as they stand: %1 debts of %2 "
                               "customers")
                    .arg(debts.size())
                    .arg(customers));
  return notes;
}

}  // namespace shares
