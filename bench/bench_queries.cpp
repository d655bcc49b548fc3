// The till's hot reads and the customer list, on a generated shop of the size named by
// DENVO_BENCH_SCALE: live stock of one product, barcode lookup, totals of one sale, and the
// whole balance list the customer picker opens on.
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "BenchMain.h"
#include "Generator.h"
#include "data/Database.h"
#include "data/Queries.h"

namespace {

// A refused statement ends the benchmark with its reason instead of ending the program.
template <class Body>
void timed(benchmark::State& state, Body body) {
  try {
    body();
  } catch (const DbError& e) {
    state.SkipWithError(e.what());
  }
}

void liveStock(benchmark::State& state) {
  timed(state, [&] {
    long i = 0;
    for (auto _ : state)
      benchmark::DoNotOptimize(queries::liveStock(benchdata::sampleProduct(i++)));
  });
}

void barcodeLookup(benchmark::State& state) {
  timed(state, [&] {
    long i = 0, misses = 0;
    for (auto _ : state) {
      QSqlQuery q = db::exec(QStringLiteral("select * from stokkart where barkod = ?"),
                             {benchdata::sampleBarcode(i++)});
      if (!q.next()) ++misses;
      benchmark::DoNotOptimize(q.value(QStringLiteral("satışfiyat")));
    }
    if (misses) state.SkipWithError("a generated barcode was not found");
  });
}

void saleTotals(benchmark::State& state) {
  timed(state, [&] {
    long i = 0;
    for (auto _ : state)
      benchmark::DoNotOptimize(queries::saleTotals(benchdata::sampleSale(i++)));
  });
}

void balanceList(benchmark::State& state) {
  timed(state, [&] {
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
  });
}

// The list's grouped pass must agree with the one-party view for every party, each listed
// once; checked on the small shops, where the one-party reads are cheap.
bool balancesAgree() {
  const qint64 parties = db::scalar(QStringLiteral("select count(*) from musteri")).toLongLong();
  QSqlQuery list = db::exec(QStringLiteral(
      "select l.müşterino, l.bakiye, l.durum, b.bakiye, b.durum from alacakhepsilisteleme l "
      "left join musteribakiye b on b.musterino = l.müşterino"));
  qint64 rows = 0;
  while (list.next()) {
    ++rows;
    if (list.value(1).toDouble() != list.value(3).toDouble() ||
        list.value(2).toString() != list.value(4).toString()) {
      std::fprintf(stderr, "party %lld: list %s %s, card %s %s\n", list.value(0).toLongLong(),
                   qPrintable(list.value(1).toString()), qPrintable(list.value(2).toString()),
                   qPrintable(list.value(3).toString()), qPrintable(list.value(4).toString()));
      return false;
    }
  }
  if (rows != parties) std::fprintf(stderr, "%lld parties, %lld listed\n", parties, rows);
  return rows == parties;
}

}  // namespace

BENCHMARK(liveStock)->Name("miktar")->Unit(benchmark::kMicrosecond);
BENCHMARK(barcodeLookup)->Name("barkod")->Unit(benchmark::kMicrosecond);
BENCHMARK(saleTotals)->Name("tutar")->Unit(benchmark::kMicrosecond);
BENCHMARK(balanceList)->Name("alacakhepsilisteleme")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return benchdata::runMain(argc, argv, [](double percent) { return percent > 1 || balancesAgree(); });
}
