#pragma once
// The months of a split debt and the record of which instalment row took each of its shares
// (`taksitpayı`). The split itself lives with the instalment ledger (payments/Instalments);
// what stands here is what opening a file needs as well: the due dates and amounts a split
// makes, and the shares of a file whose splits were never recorded, found from its rows.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace shares {

inline const QString kSplitMark = QStringLiteral("Taksitlere Bölündü");

// An instalment count is a whole number from 1 to 120 (ten years of months).
inline constexpr int kMaxCount = 120;
inline bool validCount(long long n) { return n >= 1 && n <= kMaxCount; }

// The due dates of `count` monthly instalments: one calendar month apart, each counted from
// the previous one (a day shortened to a month's end stays shortened).
std::vector<QDate> dueDates(const QDate& first, int count);

// The instalment amounts, exact to the kuruş: (debt - down) / count rounded to kuruş, the last
// taking the remainder, so that they add up to debt - down.
std::vector<double> amounts(double debt, double down, int count);

// Records the shares of every split debt that has none, from the instalment rows as they stand,
// inside the caller's transaction. Customer by customer, the debts are taken oldest first (by
// their key) and each takes its months from what the customer's instalment rows still hold, paid
// or open, after the shares already recorded and those of the older debts:
//   - its amounts are those its split made (`amounts`), one a month on consecutive due dates
//     (`dueDates`); its first due date is the earliest due date of the customer's rows, on or
//     after the day the debt was made, whose months each still hold the month's amount; when no
//     such date is on or after that day, the earliest one at all;
//   - on a due date, the rows are taken in the order they were stored (a row paid in part comes
//     before the rest it left), each for as much as it still holds; a row paid before the day
//     the debt was made is never one of its months (a split takes in only open rows);
//   - a debt no run of months can take (rows deleted or changed by hand since) takes what is left
//     on the customer's rows in order of due date, up to its amount.
// A debt paid down in full has no share. Returns one line per debt for the log (how many were
// found, and which debts were matched by order or left short).
QStringList recordMissingShares();

}  // namespace shares
