// A scan at the till on a generated shop of the size named by DENVO_BENCH_SCALE: the real cash-sale
// window, a barcode typed and Enter pressed, up to the line stored and its live stock, totals and
// profit in the window's controls (see ScanBench.h). A sale is taken back after every 30 lines.
#include <QLabel>

#include "BenchMain.h"
#include "ScanBench.h"
#include "sales/Form3.h"
#include "sales/SalePolicies.h"

namespace {

constexpr int kLinesPerSale = 30;

void scanAtTheTill(benchmark::State& state, bool painted) {
  msg::Script boxes;
  Form3 w;
  benchdata::scanInWindow(state, w, boxes, painted, kLinesPerSale);
}

void scanThroughTheEngine(benchmark::State& state) {
  doc::LineEngine e(sale::cashSale());
  benchdata::scanInEngine(state, e, doc::Entry{}, kLinesPerSale);
}

}  // namespace

BENCHMARK(scanThroughTheEngine)->Name("satış motoru: barkod → satır")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scanAtTheTill, controls, false)
    ->Name("Form3 barkod okutma (kontroller)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scanAtTheTill, painted, true)
    ->Name("Form3 barkod okutma (ekrana çizilmiş)")
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return benchdata::runMain(argc, argv, [](double) {
    // The scan must really sell: one scan stores one line with its live stock and totals shown.
    msg::Script boxes;
    Form3 w;
    benchdata::scan(w, 0);
    const bool ok = w.engine().lineCount() == 1 && !w.Label11->text().isEmpty() &&
                    w.Label9->text().endsWith(QStringLiteral(" YTL")) && boxes.empty();
    w.engine().cancel();
    if (!ok) std::fprintf(stderr, "the scan did not sell: %s\n", qPrintable(boxes.lastText()));
    return ok;
  });
}
