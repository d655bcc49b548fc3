// The report screens over the year 2024 of a generated shop (DENVO_BENCH_SCALE): from the
// query button to the grid and totals shown, for every option of the stock-entry, sales and
// expense screens, a best seller's analysis and the busiest expense type's analysis; and a
// list definition of about 1,000 rows to PDF.
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "BenchMain.h"
#include "Generator.h"
#include "data/Database.h"
#include "platform/WindowRegistry.h"
#include "reports/ReportData.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportScreen.h"
#include "reports/Windows.h"

namespace {

const QDate kFrom(2024, 1, 1), kTo(2024, 12, 31);

// Shops generated without expenses get a year of them here: a few a day over ten types, one
// in ten typed in without a type number.
void addExpensesIfNone() {
  if (db::scalar(QStringLiteral("SELECT count(*) FROM masraf")).toLongLong() > 0) return;
  const char* const types[] = {"Kira", "Elektrik", "Su", "Doğalgaz", "Telefon",
                               "Yakıt", "Personel", "Vergi", "Kırtasiye", "Temizlik"};
  db::transaction([&] {
    QVector<qint64> ids;
    for (const char* t : types)
      ids << db::insert(QStringLiteral("masraftipi"), {{"masraftipi", QString::fromUtf8(t)}});
    long n = 0;
    for (QDate d = QDate(2015, 1, 1); d <= kTo; d = d.addDays(1))
      for (int k = 0; k < 3; ++k, ++n) {
        const int t = static_cast<int>((n * 7 + k) % 10);
        db::exec(QStringLiteral("INSERT INTO masraf (tarih, masraftipi, kartno, masraftutarı, açıklama) "
                                "VALUES (?,?,?,?,?)"),
                 {db::isoDate(d), QString::fromUtf8(types[t]), n % 10 == 0 ? QVariant() : QVariant(ids[t]),
                  50.0 + (n * 37) % 900, QStringLiteral("Gider %1").arg(n)});
      }
  });
}

reports::ReportScreen* openScreen(const char* name) {
  static bool registered = false;
  if (!registered) {
    reports::registerWindows();
    registered = true;
  }
  auto* s = qobject_cast<reports::ReportScreen*>(windows::show(QString::fromLatin1(name)));
  if (!s) return nullptr;
  s->DTPicker1->setDate(kFrom);
  s->DTPicker2->setDate(kTo);
  s->DTPicker3->setDate(kFrom);
  s->DTPicker4->setDate(kTo);
  return s;
}

// One option's "Sorgula" until the grid and totals are painted.
void screenOption(benchmark::State& state, const char* screen, const char* option) {
  reports::ReportScreen* s = openScreen(screen);
  if (!s) {
    state.SkipWithError("screen not registered");
    return;
  }
  s->choose(QString::fromLatin1(option));
  long rows = 0;
  for (auto _ : state) {
    if (!s->query()) {
      state.SkipWithError("refresh failed");
      break;
    }
    QApplication::processEvents();
    rows = s->list(s->chosenOption()->query.grid).recordCount();
  }
  state.counters["rows"] = static_cast<double>(rows);
}

void screenAnalysis(benchmark::State& state, const char* screen, const QString& sqlOfChoice) {
  reports::ReportScreen* s = openScreen(screen);
  if (!s) {
    state.SkipWithError("screen not registered");
    return;
  }
  const QString name = db::scalar(sqlOfChoice).toString();
  s->search()->urunbul(name);
  long rows = 0;
  for (auto _ : state) {
    if (!s->analyse()) {
      state.SkipWithError("analysis failed");
      break;
    }
    QApplication::processEvents();
    rows = s->list(s->config().analysis->query.grid).recordCount();
  }
  state.counters["rows"] = static_cast<double>(rows);
}

const QString kBestSeller = QStringLiteral(
    "SELECT k.ürünisim FROM satış s JOIN stokkart k ON k.stokkodu = s.stokkodu "
    "WHERE s.satıştarihi BETWEEN '2024-01-01' AND '2024-12-31' "
    "GROUP BY s.stokkodu ORDER BY count(*) DESC LIMIT 1");
const QString kBusiestType = QStringLiteral(
    "SELECT masraftipi FROM masraftipi ORDER BY (SELECT count(*) FROM masraf m WHERE m.kartno = masraftipi.id) "
    "DESC LIMIT 1");

// A list definition of about 1,000 rows from reading to PDF.
void listToPdf(benchmark::State& state) {
  const QString last = db::scalar(QStringLiteral(
      "SELECT satistarihi FROM satışayrıntı WHERE satistarihi >= '2024-01-01' "
      "ORDER BY satistarihi LIMIT 1 OFFSET 999")).toString();
  db::setParameter(QStringLiteral("tarihler"),
                   {{"bastarihi", "2024-01-01"}, {"sontarihi", last.isEmpty() ? QStringLiteral("2024-12-31") : last}});
  const auto def = report::load(QStringLiteral("CrystalReport9"));
  QTemporaryDir dir;
  long rows = 0;
  for (auto _ : state) {
    report::ReportData data;
    QString error;
    if (!data.read(*def, &error)) {
      state.SkipWithError(qPrintable(error));
      break;
    }
    rows = data.detail().rows.size();
    if (!report::Renderer(*def, data).savePdf(dir.filePath(QStringLiteral("r.pdf")), &error)) {
      state.SkipWithError(qPrintable(error));
      break;
    }
  }
  state.counters["rows"] = static_cast<double>(rows);
}

void registerAll() {
  const struct {
    const char *screen, *option, *label;
  } options[] = {
      {"Form25", "Option4", "Form25/Peşin"},     {"Form25", "Option5", "Form25/Açık"},
      {"Form25", "Option6", "Form25/ÇekSenet"},  {"Form25", "Option1", "Form25/İade"},
      {"Form25", "Option3", "Form25/Hepsi"},     {"Form26", "Option1", "Form26/Peşin"},
      {"Form26", "Option2", "Form26/KrediKartı"}, {"Form26", "Option3", "Form26/İade"},
      {"Form26", "Option4", "Form26/Taksitli"},  {"Form26", "Option5", "Form26/Bütün"},
      {"Form26", "Option6", "Form26/Açık"},      {"Form26", "Option7", "Form26/ÇekSenet"},
      {"Form27", "Option1", "Form27/Bütün"},
  };
  for (const auto& o : options)
    benchmark::RegisterBenchmark(o.label, [o](benchmark::State& st) { screenOption(st, o.screen, o.option); })
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Form25/ürün", [](benchmark::State& st) { screenAnalysis(st, "Form25", kBestSeller); })
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Form26/ürün", [](benchmark::State& st) { screenAnalysis(st, "Form26", kBestSeller); })
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Form27/masraftipi",
                               [](benchmark::State& st) { screenAnalysis(st, "Form27", kBusiestType); })
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("CrystalReport9/pdf", listToPdf)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  return benchdata::runMain(argc, argv, [](double) {
    addExpensesIfNone();
    return true;
  });
}
