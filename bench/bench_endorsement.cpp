// Opening the cheque endorsement window Form99 on a generated shop of the size named by
// DENVO_BENCH_SCALE: the window with the customers' open cheques, laid out and painted once, as
// the user first sees it; and scrolling its list to the end, page by page.
#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "data/Database.h"
#include "treasury/Form99.h"

namespace {

double openCheques() {
  return db::scalar(QStringLiteral("SELECT count(*) FROM müşteriçekleri WHERE devreden IS NULL")).toDouble();
}

void openEndorsement(benchmark::State& state) {
  long rows = 0;
  for (auto _ : state) {
    auto* w = new Form99;
    w->show();
    QCoreApplication::processEvents();
    w->grab();  // the first paint of both lists
    rows = w->DataGrid1->model()->rowCount();
    state.PauseTiming();
    delete w;
    state.ResumeTiming();
  }
  state.counters["listed"] = static_cast<double>(rows);
  state.counters["open cheques"] = openCheques();
}

void scrollToTheEnd(benchmark::State& state) {
  long rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto* w = new Form99;
    w->show();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    QAbstractItemModel* m = w->DataGrid1->model();
    while (m->canFetchMore({})) m->fetchMore({});
    w->DataGrid1->scrollToBottom();
    w->grab();
    rows = m->rowCount();
    state.PauseTiming();
    delete w;
    state.ResumeTiming();
  }
  state.counters["listed"] = static_cast<double>(rows);
}

}  // namespace

BENCHMARK(openEndorsement)->Name("Form99 açılış")->Unit(benchmark::kMillisecond);
BENCHMARK(scrollToTheEnd)->Name("Form99 listenin sonu")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return benchdata::runMain(argc, argv); }
