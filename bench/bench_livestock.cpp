// The live stock analysis on a generated shop of the size named by DENVO_BENCH_SCALE: opening the
// window (it reads the cost of all the goods in stock) and showing the whole list, as the user does;
// then each step alone, and the list under a threshold.
#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>
#include <QRadioButton>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

#include "BenchMain.h"
#include "Generator.h"
#include "catalogue/Form74.h"
#include "data/Database.h"

namespace {

int listed(Form74& w) { return w.DataGrid1->model()->rowCount(); }

void showList(Form74& w, QRadioButton* option) {
  option->setChecked(true);
  w.Command3->click();
  QApplication::processEvents();
}

// Menu button to a filled, painted list.
void openAndShowAll(benchmark::State& state) {
  int rows = 0;
  for (auto _ : state) {
    auto w = std::make_unique<Form74>();
    w->show();
    showList(*w, w->Option1);
    rows = listed(*w);
  }
  state.counters["rows"] = rows;
}

void openWindow(benchmark::State& state) {
  for (auto _ : state) {
    auto w = std::make_unique<Form74>();
    w->show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(w->Label10->text());
  }
}

void showAll(benchmark::State& state) {
  Form74 w;
  w.show();
  int rows = 0;
  for (auto _ : state) {
    showList(w, w.Option1);
    rows = listed(w);
  }
  state.counters["rows"] = rows;
}

void showBelowFive(benchmark::State& state) {
  Form74 w;
  w.show();
  w.Text1->setText(QStringLiteral("5"));
  int rows = 0;
  for (auto _ : state) {
    showList(w, w.Option2);
    rows = listed(w);
  }
  state.counters["rows"] = rows;
}

}  // namespace

BENCHMARK(openAndShowAll)->Name("canlistok_ac_goster")->Unit(benchmark::kMillisecond);
BENCHMARK(openWindow)->Name("canlistok_ac")->Unit(benchmark::kMillisecond);
BENCHMARK(showAll)->Name("canlistok_hepsi")->Unit(benchmark::kMillisecond);
BENCHMARK(showBelowFive)->Name("canliazkalan_5")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return benchdata::runMain(argc, argv); }
