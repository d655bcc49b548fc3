// The range cash summary on a generated shop of the size named by DENVO_BENCH_SCALE: its
// "Sorgula" over one calendar year (the range written, `kasa` read, 59 boxes filled), against
// the bare `kasa` query over the same year.
#include <QDateEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "data/Database.h"
#include "treasury/CashSummary.h"

namespace {
const QDate kFrom(2024, 1, 1);
const QDate kTo(2024, 12, 31);

void bareQuery(benchmark::State& state) {
  try {
    db::setParameter(QStringLiteral("tarihler"),
                     {{QStringLiteral("bastarihi"), db::isoDate(kFrom)},
                      {QStringLiteral("sontarihi"), db::isoDate(kTo)}});
    double stutar = 0;
    for (auto _ : state) {
      QSqlQuery q = db::exec(QStringLiteral("SELECT * FROM kasa"));
      q.next();
      stutar = q.value(QStringLiteral("stutar")).toDouble();
      benchmark::DoNotOptimize(stutar);
    }
    state.counters["stutar"] = stutar;
  } catch (const DbError& e) {
    state.SkipWithError(e.what());
  }
}

void rangeRefresh(benchmark::State& state) {
  CashSummary w(CashSummary::Span::Range);
  w.DTPicker1->setDate(kFrom);
  w.DTPicker2->setDate(kTo);
  for (auto _ : state) {
    w.sorgula();  // what "Sorgula" runs
    benchmark::DoNotOptimize(w.labelOf(QStringLiteral("nakitkasa")));
  }
}

BENCHMARK(bareQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(rangeRefresh)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) { return benchdata::runMain(argc, argv); }
