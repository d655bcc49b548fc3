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

// Works the sale's splits out again as the sale dialogs made them; none when an instalment
// cannot be taken back.
std::optional<Plan> instalmentPlan(qint64 sale) {
  Plan plan;
  QSqlQuery debts = db::exec(
      QStringLiteral("SELECT id, musterino, tarih, borç, ödeme, taksitsayısı, ödemebilgi FROM taksit "
                     "WHERE satışkodu = ? AND vadetarihi IS NULL ORDER BY id"),
      {sale});
  while (db::next(debts)) {
    const QSqlRecord d = debts.record();
    plan.debts.push_back(d.value(QStringLiteral("id")).toLongLong());
    const int count = d.value(QStringLiteral("taksitsayısı")).toInt();
    // A debt row never split has no instalments to take back.
    if (d.value(QStringLiteral("ödemebilgi")).toString() != instalments::kSplitMark || count < 1)
      continue;
    const qint64 customer = d.value(QStringLiteral("musterino")).toLongLong();
    const int day = instalments::paymentDay(db::scalar(
        QStringLiteral("SELECT odemegunu FROM musteri WHERE müşterino = ?"), {customer}));
    const QDate made = QDate::fromString(d.value(QStringLiteral("tarih")).toString(), Qt::ISODate);
    if (!made.isValid()) return std::nullopt;
    const std::vector<double> parts = instalments::amounts(
        d.value(QStringLiteral("borç")).toDouble(), d.value(QStringLiteral("ödeme")).toDouble(), count);
    const std::vector<QDate> dates =
        instalments::dueDates(instalments::firstDueDate(made, day), count);
    for (int k = 0; k < count; ++k) {
      std::optional<qint64> open;
      double left = 0;
      QSqlQuery rows = db::exec(
          QStringLiteral("SELECT id, taksittutarı, ödeme, ödemebilgi FROM taksit "
                         "WHERE musterino = ? AND vadetarihi = ? ORDER BY id"),
          {customer, db::isoDate(dates[k])});
      while (db::next(rows)) {
        const bool paid = !rows.value(3).toString().isEmpty() || rows.value(2).toDouble() != 0;
        if (paid) return std::nullopt;
        if (open) continue;
        open = rows.value(0).toLongLong();
        left = plan.instalments.value(*open, rows.value(1).toDouble());
      }
      if (!open || fmtx::money(left) < fmtx::money(parts[k])) return std::nullopt;
      plan.instalments.insert(*open, fmtx::money(left - parts[k]));
    }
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

void removeStoredSale(qint64 sale) {
  if (papersHandled(sale)) throw HandledSince();
  const std::optional<Plan> plan = instalmentPlan(sale);
  if (!plan) throw HandledSince();
  for (auto it = plan->instalments.cbegin(); it != plan->instalments.cend(); ++it) {
    if (it.value() == 0)
      db::exec(QStringLiteral("DELETE FROM taksit WHERE id = ?"), {it.key()});
    else
      db::exec(QStringLiteral("UPDATE taksit SET taksittutarı = ? WHERE id = ?"), {it.value(), it.key()});
  }
  for (const qint64 debt : plan->debts) db::exec(QStringLiteral("DELETE FROM taksit WHERE id = ?"), {debt});
  db::exec(QStringLiteral("DELETE FROM acikhesap WHERE satisno = ?"), {sale});
  db::exec(QStringLiteral("DELETE FROM musterisenedi WHERE satisno = ?"), {sale});
  db::exec(QStringLiteral("DELETE FROM musteriçeki WHERE satisno = ?"), {sale});
  db::exec(QStringLiteral("DELETE FROM satışayrıntı WHERE satışkodu = ?"), {sale});
  db::exec(QStringLiteral("DELETE FROM satış WHERE satışkodu = ?"), {sale});
}

}  // namespace correction
