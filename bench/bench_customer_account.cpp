// The customer card on a generated shop of the size named by DENVO_BENCH_SCALE, for the party
// with the most ledger rows: choosing it until its card, balances and the view of the option that
// is on are painted; and entering each account tab with its all-rows option.
#include <QApplication>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "Generator.h"
#include "accounts/Form4.h"
#include "data/Database.h"

namespace {

QSqlRecord busiestCard() {
  return db::row(QStringLiteral("SELECT * FROM musteri WHERE müşterino = ?"),
                 {static_cast<qlonglong>(benchdata::busiestParty())});
}

void chooseParty(benchmark::State& state) {
  Form4 w;
  w.show();
  QCoreApplication::processEvents();
  const QSqlRecord card = busiestCard();
  const QSqlRecord none = db::row(QStringLiteral("SELECT * FROM musteri WHERE müşterino = 1"));
  for (auto _ : state) {
    w.customerChosen(card);
    QCoreApplication::processEvents();
    w.grab();  // card, balances and the open view as the user sees them
    state.PauseTiming();
    w.customerChosen(none);  // another party, so that the next choice is a change again
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(w.DataGrid1->model()->rowCount());
}

// Tab 1..4 with its all-rows option.
void enterTab(benchmark::State& state) {
  const int tab = static_cast<int>(state.range(0));
  Form4 w;
  w.show();
  w.customerChosen(busiestCard());
  QCoreApplication::processEvents();
  QRadioButton* all[] = {nullptr, w.Option12, w.Option2, w.Option7, w.Option10};
  QTableView* grid[] = {nullptr, w.DataGrid5, w.DataGrid1, w.DataGrid4, w.DataGrid6};
  for (auto _ : state) {
    w.SSTab1->setCurrentIndex(tab);
    all[tab]->click();
    QCoreApplication::processEvents();
    w.grab();
    state.PauseTiming();
    w.SSTab1->setCurrentIndex(0);
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(grid[tab]->model()->rowCount());
}

}  // namespace

BENCHMARK(chooseParty)->Name("Form4 cari seçimi")->Unit(benchmark::kMillisecond);
BENCHMARK(enterTab)->Name("Form4 sekme (bütün satırlar)")->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return benchdata::runMain(argc, argv); }
