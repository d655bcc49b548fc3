// A scan at the till on a generated shop of the size named by DENVO_BENCH_SCALE: the real cash-sale
// window, a barcode typed and Enter pressed, up to the line stored and its live stock, totals and
// profit in the window's controls; once without and once with the repaint that follows. Each scan
// is timed by itself and the median and 90th percentile are reported as counters. A sale is taken
// back after every 30 lines (untimed) so the shop stays as generated and a sale stays till-sized.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

#include "BenchMain.h"
#include "Generator.h"
#include "data/Database.h"
#include "platform/Msg.h"
#include "sales/Form3.h"
#include "sales/SalePolicies.h"

namespace {

constexpr int kLinesPerSale = 30;

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

void scan(Form3& w, long i) {
  w.Text1->setText(benchdata::sampleBarcode(i));
  QTest::keyClick(w.Text1, Qt::Key_Return);
}

void scanAtTheTill(benchmark::State& state, bool painted) {
  msg::Script boxes;  // a box would stop the till: none may appear
  Form3 w;
  w.show();
  QApplication::processEvents();
  std::vector<double> ms;
  long i = 0;
  int inSale = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    scan(w, i++);
    if (painted) QApplication::processEvents();
    ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    state.PauseTiming();
    if (!painted) QApplication::processEvents();
    if (++inSale == kLinesPerSale) {
      w.engine().cancel();
      inSale = 0;
    }
    state.ResumeTiming();
  }
  const bool stored = w.engine().lineCount() == inSale;
  w.engine().cancel();
  if (!boxes.empty())
    state.SkipWithError(("message: " + boxes.lastText()).toStdString().c_str());
  else if (!stored)
    state.SkipWithError("a scan did not store its line");
  state.counters["median_ms"] = percentile(ms, 0.5);
  state.counters["p90_ms"] = percentile(ms, 0.9);
}

// The same scan through the engine alone: what the database part costs.
void scanThroughTheEngine(benchmark::State& state) {
  doc::LineEngine e(sale::cashSale());
  e.open();
  doc::Entry entry;
  entry.quantity = QStringLiteral("1");
  entry.date = QDate::currentDate();
  long i = 0;
  for (auto _ : state) {
    entry.barcode = benchdata::sampleBarcode(i++);
    e.loadBarcode(entry.barcode);
    if (e.add(entry) != doc::Notice::None) state.SkipWithError("the line was refused");
    if (e.lineCount() == kLinesPerSale) {
      state.PauseTiming();
      e.cancel();
      state.ResumeTiming();
    }
  }
  e.cancel();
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
    scan(w, 0);
    const bool ok = w.engine().lineCount() == 1 && !w.Label11->text().isEmpty() &&
                    w.Label9->text().endsWith(QStringLiteral(" YTL")) && boxes.empty();
    w.engine().cancel();
    if (!ok) std::fprintf(stderr, "the scan did not sell: %s\n", qPrintable(boxes.lastText()));
    return ok;
  });
}
