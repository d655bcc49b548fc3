// The stock card editor on a generated shop of the size named by DENVO_BENCH_SCALE: opening the
// window (its first page of cards and the count, laid out and painted once), and one keystroke
// of its search by name and by barcode.
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

#include "BenchMain.h"
#include "Generator.h"
#include "catalogue/Form31.h"

namespace {

// The median of the times taken, in milliseconds (a slow first read of the disk does not hide
// what the user meets on most keys).
double medianMs(std::vector<double> ms) {
  if (ms.empty()) return 0;
  std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
  return ms[ms.size() / 2];
}
using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void openEditor(benchmark::State& state) {
  long rows = 0;
  std::vector<double> times;
  for (auto _ : state) {
    const auto t = Clock::now();
    auto* w = new Form31;
    w->show();
    QCoreApplication::processEvents();
    w->grab();  // the first paint of the grid, as the user sees it
    rows = w->DataGrid1->tableModel()->rowCount();
    times.push_back(msSince(t));
    state.PauseTiming();
    delete w;
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["median_ms"] = medianMs(std::move(times));
}

// One key typed into the empty search box with the option chosen; each run types another
// text, so that no answer comes from a cache.
void keystroke(benchmark::State& state, bool byName) {
  Form31 w;
  w.show();
  QCoreApplication::processEvents();
  (byName ? w.Option2 : w.Option3)->setChecked(true);
  long i = 0, rows = 0;
  std::vector<double> times;
  for (auto _ : state) {
    // A first letter of a name; or the first six digits of a card's barcode, the point where
    // a barcode typed by hand matches a handful of cards spread over the whole table.
    const QString text = byName ? (i % 2 ? QStringLiteral("A") : QStringLiteral("K"))
                                : benchdata::sampleBarcode(i).left(6);
    ++i;
    const auto t = Clock::now();
    w.Text1->setText(text);
    rows = w.DataGrid1->tableModel()->rowCount();
    times.push_back(msSince(t));
    state.PauseTiming();
    {
      const QSignalBlocker quiet(w.Text1);
      w.Text1->clear();
    }
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["median_ms"] = medianMs(std::move(times));
}

}  // namespace

BENCHMARK(openEditor)->Name("Form31 açılış")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke, name, true)->Name("Form31 arama tuşu, isim")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke, barcode, false)
    ->Name("Form31 arama tuşu, barkod")
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return benchdata::runMain(argc, argv); }
