// A scan at the stock entry on a generated shop of the size named by DENVO_BENCH_SCALE: the real
// `Form2` with a supplier chosen, a barcode typed and Enter pressed, up to the line stored and its
// live stock and totals in the window's controls (see ScanBench.h), to compare with the cash
// sale's figures of bench_sale_scan. An entry is taken back after every 30 lines.
#include <QLabel>

#include "BenchMain.h"
#include "ScanBench.h"
#include "data/Database.h"
#include "purchasing/Form2.h"
#include "purchasing/PurchasePolicies.h"

namespace {

constexpr int kLinesPerEntry = 30;

QSqlRecord supplier() { return db::row(QStringLiteral("SELECT * FROM musteri ORDER BY müşterino LIMIT 1")); }

void scanAtTheStockEntry(benchmark::State& state, bool painted) {
  msg::Script boxes;
  Form2 w;
  w.customerChosen(supplier());
  benchdata::scanInWindow(state, w, boxes, painted, kLinesPerEntry);
}

void scanThroughTheEngine(benchmark::State& state) {
  doc::LineEngine e(purchase::stockEntry());
  doc::Entry entry;
  entry.kind = QStringLiteral("Seçiniz");
  entry.account.number = supplier().value(QStringLiteral("müşterino")).toString();
  benchdata::scanInEngine(state, e, entry, kLinesPerEntry);
}

}  // namespace

BENCHMARK(scanThroughTheEngine)->Name("alış motoru: barkod → satır")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scanAtTheStockEntry, controls, false)
    ->Name("Form2 barkod okutma (kontroller)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scanAtTheStockEntry, painted, true)
    ->Name("Form2 barkod okutma (ekrana çizilmiş)")
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return benchdata::runMain(argc, argv, [](double) {
    // The scan must really take the goods in: one line with its live stock and totals shown.
    msg::Script boxes;
    Form2 w;
    w.customerChosen(supplier());
    benchdata::scan(w, 0);
    const bool ok = w.engine().lineCount() == 1 && !w.Label11->text().isEmpty() &&
                    w.Label9->text().endsWith(QStringLiteral(" YTL")) && boxes.empty();
    w.engine().cancel();
    if (!ok) std::fprintf(stderr, "the scan did not take in: %s\n", qPrintable(boxes.lastText()));
    return ok;
  });
}
