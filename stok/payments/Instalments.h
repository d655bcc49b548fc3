#pragma once
// The instalment ledger (`taksit`): a debt row per debt to be paid in monthly instalments and
// the instalment rows it is split into. No widgets: the sale's instalment dialogs and the
// customer account's instalment grid both call this.
//
// Instalment rows belong to the customer, not to a sale: an instalment falling due on a day on
// which the customer already has an open instalment is added to that row.
#include <QDate>
#include <QString>
#include <QtGlobal>
#include <map>
#include <optional>
#include <vector>

#include "data/InstalmentShares.h"
#include "platform/Msg.h"

namespace instalments {

using shares::kSplitMark;

// An instalment count is a whole number from 1 to 120 (ten years of months): a number scanned
// into the count box by mistake must not start a split of millions of rows.
using shares::kMaxCount;
using shares::validCount;
// The count typed into a count box or cell: at most three digits (blanks around them aside)
// making 1 to 120, "012" as 12; nothing for any other text. Nothing is cut from it: a barcode
// scanned into the box ("1001234567890", "0012345678905") is refused whole, never read as the
// count its first digits would make.
std::optional<int> readCount(const QString& text);

// How the first due date is found from today and the customer's payment day: the sale dialogs
// want at least ten days' notice, the customer account's grid none.
struct SplitRules {
  int noticeDays = 10;
};

enum class SplitResult {
  Split,         // instalment rows written or increased, the debt row marked
  AlreadySplit,  // the debt row was split before; its count is cleared
  NoDebt,        // no debt amount; its count is cleared
  NoCount,       // no instalment count from 1 to kMaxCount
  NoDebtRow,     // no debt row with that key
};

// The message and title a window shows for a refusal (empty text for Split).
struct Refusal {
  QString text;
  QString title;
  msg::Icon icon = msg::Icon::Critical;
};
Refusal refusal(SplitResult r);

// Payment day as stored on the card (`odemegunu`, read as text); empty or not a day of the
// month (1..31) counts as 15.
int paymentDay(const QVariant& odemegunu);

// Day `day` of the month of `month`, or that month's last day when it is shorter.
QDate dayOfMonth(const QDate& month, int day);

// First due date: day P of next month when today's day is later than P - noticeDays, else day P
// of this month.
QDate firstDueDate(const QDate& today, int paymentDay, const SplitRules& rules = {});

// The due dates of `count` monthly instalments and their amounts, exact to the kuruş.
using shares::amounts;
using shares::dueDates;

// Writes a debt row and returns its key. Runs inside the caller's transaction (throws DbError).
struct Debt {
  qint64 musterino = 0;
  QDate tarih;
  double borc = 0;
  double odeme = 0;
  int taksitsayisi = 0;
  std::optional<qint64> satiskodu;  // the sale it comes from; none for a debt typed by hand
  QDate paidOn;  // the day the down payment is taken; null: the debt's day
};
qint64 addDebt(const Debt& d);

// Splits the saved debt row `debtId` into monthly instalments on its customer's payment day.
// An instalment of 0 is left out (no row, no share). Each share is recorded with the instalment row that took it (`taksitpayı`), merged rows
// included, so that the debt can later be taken back from exactly those rows.
// Runs inside the caller's transaction and throws DbError when the database refuses a write.
SplitResult taksitböl(qint64 debtId, const QDate& today, const SplitRules& rules = {});
// The same split with its first due date given: a schedule agreed before, split again for another
// amount or count, keeps its days.
SplitResult splitFrom(qint64 debtId, const QDate& firstDue);

// The instalment rows that took the shares of debt row `debtId`'s split, in the order of its
// months. Empty for a debt never split and for one paid down in full (a file of an earlier
// version gets its debts' shares when it is opened: data/InstalmentShares).
struct Share {
  qint64 row = 0;
  double amount = 0;
};
std::vector<Share> sharesOf(qint64 debtId);
// A collection that pays instalment row `paidRow` (of `amount` before it) in part leaves the rest
// open on a new row `restRow`. The payment settles the row's oldest parts first: what no share
// names (an older split's or merge's), then its shares in the order they were recorded. Every
// share, or part of one, the payment did not reach passes to the rest row, so that the rest goes
// only with its debts and their take-back lowers it; the shares of each debt still add up to it.
// Inside the caller's transaction.
void passShares(qint64 paidRow, qint64 restRow, double amount, double paid);
// True when instalment row `rowId` took a share (not 0) of a debt row that still stands: the row
// is then part of that debt and goes only with it.
bool carriesShare(qint64 rowId);

// Taking split debts back (a sale corrected or cancelled, a debt row deleted in the grid): each
// share of a debt's split comes off exactly the instalment row that took it. A share of 0 takes
// nothing and is never in the way.
inline const QString kHandledSince =
    QStringLiteral("Bu satışın çek, senet veya taksitlerinde işlem yapılmış! Satış değiştirilemez.");
struct TakeBack {
  std::vector<qint64> debts;             // the debt rows taken back
  std::map<qint64, double> instalments;  // instalment row -> its amount afterwards
};
// The plan for taking back the debt rows `debts` (a debt never split has no instalments to take
// back); nothing when an instalment row that took a share was paid, deleted or lowered since.
// Reads only.
std::optional<TakeBack> planTakeBack(const std::vector<qint64>& debts);
// Writes a plan inside the caller's transaction: each instalment row lowered (a row left at 0
// goes, with its share records), then each debt row deleted with its share records, its down
// payment given back on `today`.
void takeBack(const TakeBack& plan, const QDate& today);

// Money taken on the instalment ledger is kept day by day (`taksittahsilat`): every change of a
// row's `ödeme` (a down payment, a collection, a row taken back or deleted) is one entry dated
// the day it was made, so that the cash summaries count it on that day and a past day's figures
// never change after the fact. No entry for no change. Inside the caller's transaction.
void recordPayment(qint64 rowId, qint64 party, double change, const QDate& day);
// A row about to be deleted gives back what its `ödeme` holds, on `day`.
void recordRemoval(qint64 rowId, const QDate& day);

}  // namespace instalments
