#pragma once
// A large shop for benchmarks, generated once per size (seeded, deterministic) and cached in the
// temp folder: at 100 % 100k products, 5M sale lines over 10 years, 500k stock-entry lines,
// 10k customers and 1M ledger rows (with them 20k expenses and 50k of the shop's own cheques and
// notes), and the three card-terminal accounts the card sales name.
#include <QString>

namespace benchdata {

struct Size {
  long products, saleLines, entryLines, customers, ledgerRows;
};
Size sizeAt(double percent);

// Percent of the full size from DENVO_BENCH_SCALE ("tiny" = a few hundred rows, for CI; a number
// = that percent). Default: tiny.
double percentFromEnv();

// Generates (or reuses) the cached file for `percent` and opens it as the program's database
// (db::open). Returns the path.
QString openShop(double percent);

// A product code and barcode known to exist in the generated shop (for lookups).
long sampleProduct(long i);
QString sampleBarcode(long i);
// A sale number known to exist.
long sampleSale(long i);
// The party with the most rows in the four ledgers (open account, instalments, cheques, notes).
long busiestParty();

}  // namespace benchdata
