#include "StoredSale.h"

#include <QHash>
#include <QSqlRecord>
#include <cmath>
#include <optional>
#include <vector>

#include "payments/Instalments.h"
#include "platform/Format.h"

namespace correction {
namespace {

// What taking the instalment debt back does to the customer's instalment rows.
struct Plan {
  std::vector<qint64> debts;          // debt rows of the sale
  QHash<qint64, double> instalments;  // instalment row -> its amount afterwards
};

bool paid(const QSqlRecord& instalment) {
  return !instalment.value(QStringLiteral("ödemebilgi")).toString().isEmpty() ||
         instalment.value(QStringLiteral("ödeme")).toDouble() != 0;
}

// Takes `share` off the open instalment row `row`; false when that row was paid, deleted or
// lowered since, so that it no longer holds the share.
bool takeShare(Plan& plan, qint64 row, double share) {
  const QSqlRecord r = db::row(
      QStringLiteral("SELECT taksittutarı, ödeme, ödemebilgi FROM taksit WHERE id = ?"), {row});
  if (r.isEmpty() || paid(r)) return false;
  const double left = plan.instalments.value(row, r.value(QStringLiteral("taksittutarı")).toDouble());
  if (fmtx::money(left) < fmtx::money(share)) return false;
  plan.instalments.insert(row, fmtx::money(left - share));
  return true;
}

// A debt split before the split recorded its shares: its instalments are worked out again as
// the sale dialogs made them, on the customer's payment day, and found by due date.
bool takeByDueDate(Plan& plan, const QSqlRecord& d, int count) {
  const qint64 customer = d.value(QStringLiteral("musterino")).toLongLong();
  const int day = instalments::paymentDay(
      db::scalar(QStringLiteral("SELECT odemegunu FROM musteri WHERE müşterino = ?"), {customer}));
  const QDate made = QDate::fromString(d.value(QStringLiteral("tarih")).toString(), Qt::ISODate);
  if (!made.isValid()) return false;
  const std::vector<double> parts = instalments::amounts(
      d.value(QStringLiteral("borç")).toDouble(), d.value(QStringLiteral("ödeme")).toDouble(), count);
  const std::vector<QDate> dates = instalments::dueDates(instalments::firstDueDate(made, day), count);
  for (int k = 0; k < count; ++k) {
    std::optional<qint64> open;
    QSqlQuery rows = db::exec(QStringLiteral("SELECT id, taksittutarı, ödeme, ödemebilgi FROM taksit "
                                             "WHERE musterino = ? AND vadetarihi = ? ORDER BY id"),
                              {customer, db::isoDate(dates[k])});
    while (db::next(rows)) {
      if (paid(rows.record())) return false;
      if (!open) open = rows.value(0).toLongLong();
    }
    if (!open || !takeShare(plan, *open, parts[k])) return false;
  }
  return true;
}

// The sale's debt rows and what taking them back leaves on each instalment row; none when an
// instalment cannot be taken back. A split's shares come off the rows that took them.
std::optional<Plan> instalmentPlan(qint64 sale) {
  Plan plan;
  QSqlQuery debts = db::exec(
      QStringLiteral("SELECT id, musterino, tarih, borç, ödeme, taksitsayısı, ödemebilgi FROM taksit "
                     "WHERE satışkodu = ? AND vadetarihi IS NULL ORDER BY id"),
      {sale});
  while (db::next(debts)) {
    const QSqlRecord d = debts.record();
    const qint64 id = d.value(QStringLiteral("id")).toLongLong();
    plan.debts.push_back(id);
    const int count = d.value(QStringLiteral("taksitsayısı")).toInt();
    // A debt row never split has no instalments to take back.
    if (d.value(QStringLiteral("ödemebilgi")).toString() != instalments::kSplitMark || count < 1)
      continue;
    const std::vector<instalments::Share> shares = instalments::sharesOf(id);
    if (shares.empty()) {
      if (!takeByDueDate(plan, d, count)) return std::nullopt;
      continue;
    }
    for (const instalments::Share& s : shares)
      if (!takeShare(plan, s.row, s.amount)) return std::nullopt;
  }
  return plan;
}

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

bool handledSince(qint64 sale) { return papersHandled(sale) || !instalmentPlan(sale); }

void removeStoredSale(qint64 sale) { removeStoredSale(sale, QDate::currentDate()); }

void removeStoredSale(qint64 sale, const QDate& today) {
  if (papersHandled(sale)) throw HandledSince();
  const std::optional<Plan> plan = instalmentPlan(sale);
  if (!plan) throw HandledSince();
  for (auto it = plan->instalments.cbegin(); it != plan->instalments.cend(); ++it) {
    if (it.value() == 0) {
      db::exec(QStringLiteral("DELETE FROM taksitpayı WHERE taksitid = ?"), {it.key()});
      db::exec(QStringLiteral("DELETE FROM taksit WHERE id = ?"), {it.key()});
    } else {
      db::exec(QStringLiteral("UPDATE taksit SET taksittutarı = ? WHERE id = ?"), {it.value(), it.key()});
    }
  }
  for (const qint64 debt : plan->debts) {
    // The down payment goes back today; the day it was taken keeps its figures, and the sale
    // settled again books what it takes anew.
    instalments::recordRemoval(debt, today);
    db::exec(QStringLiteral("DELETE FROM taksitpayı WHERE borçid = ?"), {debt});
    db::exec(QStringLiteral("DELETE FROM taksit WHERE id = ?"), {debt});
  }
  db::exec(QStringLiteral("DELETE FROM acikhesap WHERE satisno = ?"), {sale});
  db::exec(QStringLiteral("DELETE FROM musterisenedi WHERE satisno = ?"), {sale});
  db::exec(QStringLiteral("DELETE FROM musteriçeki WHERE satisno = ?"), {sale});
  db::exec(QStringLiteral("DELETE FROM satışayrıntı WHERE satışkodu = ?"), {sale});
  db::exec(QStringLiteral("DELETE FROM satış WHERE satışkodu = ?"), {sale});
}

}  // namespace correction
