// Opening the customer picker on a generated shop of the size named by DENVO_BENCH_SCALE:
// the window with every party and its whole-account balance, laid out and painted once; and
// one keystroke of its search.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "BenchMain.h"
#include "Generator.h"
#include "catalogue/Form67.h"
#include "data/Database.h"

namespace {

void openPicker(benchmark::State& state) {
  long rows = 0;
  for (auto _ : state) {
    auto* w = new Form67;
    w->show();
    QCoreApplication::processEvents();
    w->grab();  // the first paint of the grid, as the user sees it
    rows = w->DataGrid1->tableModel()->rowCount();
    state.PauseTiming();
    delete w;
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(rows);
}

void searchKeystroke(benchmark::State& state) {
  Form67 w;
  w.show();
  QCoreApplication::processEvents();
  long i = 0, rows = 0;
  for (auto _ : state) {
    // A first letter typed into the surname box, then erased again.
    w.Text1->setText(i++ % 2 ? QStringLiteral("A") : QStringLiteral("K"));
    rows = w.DataGrid1->tableModel()->rowCount();
    state.PauseTiming();
    w.Text1->clear();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(rows);
}

}  // namespace

BENCHMARK(openPicker)->Name("Form67 açılış")->Unit(benchmark::kMillisecond);
BENCHMARK(searchKeystroke)->Name("Form67 arama tuşu")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return benchdata::runMain(argc, argv); }
