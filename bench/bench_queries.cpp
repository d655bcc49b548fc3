// The till's hot reads and the customer list, on a generated shop of the size named by
// DENVO_BENCH_SCALE: live stock of one product, barcode lookup, totals of one sale, and the
// whole balance list the customer picker opens on.
#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "Generator.h"
#include "data/Database.h"
#include "data/Queries.h"

namespace {

void liveStock(benchmark::State& state) {
  long i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(queries::liveStock(benchdata::sampleProduct(i++)));
}

void barcodeLookup(benchmark::State& state) {
  long i = 0, misses = 0;
  for (auto _ : state) {
    QSqlQuery q = db::exec(QStringLiteral("select * from stokkart where barkod = ?"),
                           {benchdata::sampleBarcode(i++)});
    if (!q.next()) ++misses;
    benchmark::DoNotOptimize(q.value(QStringLiteral("satışfiyat")));
  }
  if (misses) state.SkipWithError("a generated barcode was not found");
}

void saleTotals(benchmark::State& state) {
  long i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(queries::saleTotals(benchdata::sampleSale(i++)));
}

void balanceList(benchmark::State& state) {
  long rows = 0;
  for (auto _ : state) {
    QSqlQuery q = db::exec(QStringLiteral("select * from alacakhepsilisteleme"));
    rows = 0;
    while (q.next()) {
      benchmark::DoNotOptimize(q.value(6));
      ++rows;
    }
  }
  state.counters["rows"] = static_cast<double>(rows);
}

}  // namespace

BENCHMARK(liveStock)->Name("miktar")->Unit(benchmark::kMicrosecond);
BENCHMARK(barcodeLookup)->Name("barkod")->Unit(benchmark::kMicrosecond);
BENCHMARK(saleTotals)->Name("tutar")->Unit(benchmark::kMicrosecond);
BENCHMARK(balanceList)->Name("alacakhepsilisteleme")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const double percent = benchdata::percentFromEnv();
  try {
    const QString path = benchdata::openShop(percent);
    benchmark::AddCustomContext("shop", path.toStdString());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  db::close();
  return 0;
}
