#pragma once
// Live stock, never stored: the lists and the cost come from the saved queries that net the
// stock movements (`canlıstok`, `canliazkalan` through the threshold in `sayı`,
// `canlıstokmaliyet`).
#include <QString>
#include <optional>

namespace stock {

// Every product with what came in (`giren`), what went out (`cikan`) and the stock (`canlı`).
QString everythingSql();
// The same for the products whose stock is below the threshold stored in `sayı`.
QString belowThresholdSql();
// Stores the typed threshold as the number the one reader makes of it, in its plain form ("1.500"
// as 1500, "2,5" as 2,5); a text that is not a number is refused with the returned message and
// nothing is written.
std::optional<QString> setThreshold(const QString& typed);
QString threshold();
// The cost of all the goods in stock (`canlıstokmaliyet`.`tutar`).
double costOfStock();

}  // namespace stock
