#pragma once
// The arithmetic of a document of lines: line amounts, the profit check, the payable total and
// the amount in words. No database and no widgets.
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "Policy.h"

namespace doc {

struct Amounts {
  double net = 0, vat = 0, gross = 0;
};

// Net = quantity x price, less the first discount, less the second on what the first left;
// VAT on the net; gross = net + VAT. Unrounded: each amount is rounded by itself where stored.
Amounts lineAmounts(double quantity, double price, double vatRate, double discount1 = 0,
                    double discount2 = 0);
// The same amounts as a line added from the entry row stores them (two decimals each).
Amounts rounded(const Amounts& a);

// Applies the policy's sign rule to a typed quantity or amount.
double storedValue(StoredSign sign, double typed);

// What the profit check reads of one line.
struct ProfitLine {
  double quantity = 0, salePrice = 0, cost = 0, vatRate = 0;
};
// Sum over the lines of (1 + vat/100) x (sale price - cost) x quantity, to the kuruş.
double profitOfLines(const std::vector<ProfitLine>& lines);
// The same, or none when a line lacks one of the four figures: an unknown profit warns of nothing.
std::optional<double> profitOfLines(const std::vector<std::optional<ProfitLine>>& lines);
// True when the discount is more than the profit the policy compares it with.
bool discountExceedsProfit(const Policy& p, double discount, double profitSum);

// Payable total from the gross total and the discount, as the policy computes it (to the kuruş).
double payableTotal(const Policy& p, double gross, double discount);
// An amount of the summary row in the policy's sign form (to the kuruş).
double summaryValue(SummarySign sign, double v);

// Turkish words of a whole amount, written together ("BinİkiYüzElli"); "" for 0.
// Defined for 0 .. 999 999 999 999 999; larger or negative amounts give "".
QString YazıIle(qint64 amount);
// The invoice's line under the total: "Yalnız <lira> YTL [<kuruş> YKr ]", sign ignored.
QString amountInWords(double payable);

}  // namespace doc
