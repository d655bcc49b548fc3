// The customer card on a generated shop of the size named by DENVO_BENCH_SCALE, for the party
// with the most ledger rows: choosing it until its card, balances and the view of the option that
// is on are painted; entering each account tab with its all-rows option; and the sales-invoice
// list of the party with the most invoices.
#include <QApplication>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "Generator.h"
#include "accounts/Form4.h"
#include "accounts/InvoiceList.h"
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
  long rows = 0;
  for (auto _ : state) {
    w.customerChosen(card);
    QCoreApplication::processEvents();
    w.grab();  // card, balances and the open view as the user sees them
    state.PauseTiming();
    rows = w.DataGrid1->model()->rowCount();
    w.customerChosen(none);  // another party, so that the next choice is a change again
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(rows);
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

// The sales-invoice list of the party with the most invoices, opened and painted.
void openInvoiceList(benchmark::State& state) {
  const QVariant party = db::scalar(QStringLiteral(
      "SELECT carino FROM faturamusteri GROUP BY carino ORDER BY count(*) DESC, carino LIMIT 1"));
  db::setParameter(QStringLiteral("musterino"), {{"musterino", party}});
  long rows = 0;
  for (auto _ : state) {
    auto* w = new InvoiceListWindow(InvoiceListWindow::sales());
    w->show();
    QCoreApplication::processEvents();
    w->grab();
    state.PauseTiming();
    rows = w->DataGrid2->model()->rowCount();
    delete w;
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(rows);
}

}  // namespace

BENCHMARK(openInvoiceList)->Name("Form5 açılış")->Unit(benchmark::kMillisecond);
BENCHMARK(chooseParty)->Name("Form4 cari seçimi")->Unit(benchmark::kMillisecond);
BENCHMARK(enterTab)->Name("Form4 sekme (bütün satırlar)")->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return benchdata::runMain(argc, argv); }
