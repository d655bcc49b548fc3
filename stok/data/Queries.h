#pragma once
// Readers of the saved queries that the document windows need, each for its own
// document or product (a document or product without lines reads as zeros).
#include <QtGlobal>

namespace queries {
struct Totals {
  double gross = 0;  // VAT included (Toplatoplamsatış / Toplatoplamalış)
  double vat = 0;    // Toplakdvtutar
  double net = 0;    // Toplatoplam
};

double liveStock(qint64 stokkodu);       // `miktar`
double unitCost(qint64 stokkodu);        // `maliyet`
Totals saleTotals(qint64 satiskodu);     // `tutar`
double saleProfit(qint64 satiskodu);     // `karım`
Totals purchaseTotals(qint64 aliskodu);  // `tutargiris`
}  // namespace queries
