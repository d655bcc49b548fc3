// The report screens over the year 2024 of a generated shop (DENVO_BENCH_SCALE): from the
// query button to the grid and totals shown, for every option of the stock-entry, sales,
// expense, receivables, cheque-and-note and invoice screens, a best seller's analysis, the
// busiest expense type's analysis and a best customer's and supplier's lists of every kind; a
// list definition of about 1,000 rows to PDF; and the sales screen's list of every sale over
// March 2024 from "Yazdır" to its print window's first page shown, that list to PDF, and the
// cost of laying out a row (a year's list, so that the figure is per row at any size).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLockFile>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QAbstractButton>
#include <QScreen>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchMain.h"
#include "Generator.h"
#include "data/Database.h"
#include "platform/WindowRegistry.h"
#include "reports/ReportData.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportRenderer.h"
#include "reports/PrintWindow.h"
#include "reports/ReportScreen.h"
#include "reports/Windows.h"

namespace {

const QDate kFrom(2024, 1, 1), kTo(2024, 12, 31);

// Shops generated without expenses or without the shop's own cheques and notes get them here,
// once, under the shop's own lock so that benchmarks opening the same shop meanwhile wait:
// three expenses a day over ten types (one in ten typed in without a type number); one own
// cheque and one own note a week, to a party card or to a payee without one, a third paid.
bool addMissingRows() {
  const bool expenses = db::scalar(QStringLiteral("SELECT count(*) FROM masraf")).toLongLong() > 0;
  const bool papers = db::scalar(QStringLiteral("SELECT count(*) FROM çek")).toLongLong() > 0;
  if (expenses && papers) return true;
  QLockFile lock(db::connection().databaseName() + QStringLiteral(".lock"));
  lock.setStaleLockTime(0);
  if (!lock.lock()) return false;
  QString error;
  const bool ok = db::transaction(
      [&] {
        if (!expenses && db::scalar(QStringLiteral("SELECT count(*) FROM masraf")).toLongLong() == 0) {
          const char* const types[] = {"Kira",  "Elektrik", "Su",    "Doğalgaz",  "Telefon",
                                       "Yakıt", "Personel", "Vergi", "Kırtasiye", "Temizlik"};
          QVector<qint64> ids;
          for (const char* t : types)
            ids << db::insert(QStringLiteral("masraftipi"), {{"masraftipi", QString::fromUtf8(t)}});
          QSqlQuery q(db::connection());
          q.prepare(
              QStringLiteral("INSERT INTO masraf (tarih, masraftipi, kartno, masraftutarı, açıklama) "
                             "VALUES (?,?,?,?,?)"));
          long n = 0;
          for (QDate d = QDate(2015, 1, 1); d <= kTo; d = d.addDays(1))
            for (int k = 0; k < 3; ++k, ++n) {
              const int t = static_cast<int>((n * 7 + k) % 10);
              for (const QVariant& v : QVariantList{db::isoDate(d), QString::fromUtf8(types[t]),
                                                    n % 10 == 0 ? QVariant() : QVariant(ids[t]),
                                                    50.0 + (n * 37) % 900, QStringLiteral("Gider %1").arg(n)})
                q.addBindValue(v);
              if (!q.exec()) throw DbError(q.lastError().text());
            }
        }
        if (!papers && db::scalar(QStringLiteral("SELECT count(*) FROM çek")).toLongLong() == 0) {
          const qint64 parties =
              db::scalar(QStringLiteral("SELECT max(müşterino) FROM musteri")).toLongLong();
          long n = 0;
          for (QDate d = QDate(2015, 1, 5); d <= kTo; d = d.addDays(7), ++n) {
            const QVariant party =
                n % 4 == 0 ? QVariant() : QVariant(1 + (n * 7919) % std::max<qint64>(1, parties));
            const bool paid = n % 3 == 0;
            const double amount = 100.0 + (n * 53) % 5000;
            const QString payee = QStringLiteral("Tedarikçi %1").arg(n % 50);
            db::insert(QStringLiteral("çek"),
                       {{"carino", party},
                        {"çekno", QStringLiteral("K%1").arg(n)},
                        {"tarih", db::isoDate(d)},
                        {"vadetarihi", db::isoDate(d.addDays(90))},
                        {"alacaklı", payee},
                        {"bankaadı", "Ziraat"},
                        {"tutarı", amount},
                        {"ayrıntı", paid ? QVariant(QStringLiteral("Çek Ödendi...")) : QVariant()}});
            db::insert(QStringLiteral("senet"),
                       {{"carino", party},
                        {"senetno", QStringLiteral("S%1").arg(n)},
                        {"tarih", db::isoDate(d)},
                        {"vadetarihi", db::isoDate(d.addDays(120))},
                        {"alacaklı", payee},
                        {"tutarı", amount / 2},
                        {"ayrıntı", paid ? QVariant(QStringLiteral("Senet Ödendi...")) : QVariant()}});
          }
        }
      },
      &error);
  if (!ok) std::fprintf(stderr, "adding expenses and own papers: %s\n", qPrintable(error));
  return ok;
}

reports::ReportScreen* openScreen(const char* name) {
  static bool registered = false;
  if (!registered) {
    reports::registerWindows();
    registered = true;
  }
  auto* s = qobject_cast<reports::ReportScreen*>(windows::show(QString::fromLatin1(name)));
  if (!s) return nullptr;
  for (QDateEdit* from : {s->DTPicker1, s->DTPicker3})
    if (from) from->setDate(kFrom);
  for (QDateEdit* to : {s->DTPicker2, s->DTPicker4})
    if (to) to->setDate(kTo);
  return s;
}

// Presses the screen's button (`refresh`) until the grid and totals are painted.
template <class Refresh>
void timed(benchmark::State& state, reports::ReportScreen* s, int grid, Refresh refresh) {
  if (!s) {
    state.SkipWithError("screen not registered");
    return;
  }
  for (auto _ : state) {
    if (!refresh()) {
      state.SkipWithError("refresh failed");
      break;
    }
    // The grid shows the first rows and the totals; the rest stream in afterwards.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    benchmark::DoNotOptimize(s->list(grid).fetched());
    // The rest of the list streams in while the user looks at the first page.
    state.PauseTiming();
    s->list(grid).recordCount();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(s->list(grid).recordCount());
}

// One option's "Sorgula".
void screenOption(benchmark::State& state, const char* screen, const char* option) {
  reports::ReportScreen* s = openScreen(screen);
  if (s) s->choose(QString::fromLatin1(option));
  timed(state, s, s ? s->chosenOption()->query.grid : 0, [s] { return s->query(); });
}

// The analysis of the product or expense type `sqlOfChoice` names.
void screenAnalysis(benchmark::State& state, const char* screen, const QString& sqlOfChoice) {
  reports::ReportScreen* s = openScreen(screen);
  if (s) s->search()->urunbul(db::scalar(sqlOfChoice).toString());
  timed(state, s, s ? s->config().analysis->query.grid : 0, [s] { return s->analyse(); });
}

// A best customer's documents of each kind (Form105) and a best supplier's (Form106).
void partyList(benchmark::State& state, const char* screen, const QString& bestParty, const QString& kind) {
  db::setParameter(QStringLiteral("musterino"), {{"musterino", db::scalar(bestParty)}});
  reports::ReportScreen* s = openScreen(screen);
  if (auto* combo = s ? s->findChild<QComboBox*>(QStringLiteral("Combo2")) : nullptr)
    combo->setEditText(kind);
  timed(state, s, 0, [s] { return s->query(); });
}

const QString kBestCustomer = QStringLiteral(
    "SELECT carino FROM satış WHERE carino IS NOT NULL GROUP BY carino ORDER BY count(*) DESC LIMIT 1");
const QString kBestSupplier = QStringLiteral(
    "SELECT carino FROM stokgirişayrıntı WHERE carino IS NOT NULL GROUP BY carino ORDER BY count(*) DESC "
    "LIMIT 1");

const QString kBestSeller = QStringLiteral(
    "SELECT k.ürünisim FROM satış s JOIN stokkart k ON k.stokkodu = s.stokkodu "
    "WHERE s.satıştarihi BETWEEN '2024-01-01' AND '2024-12-31' "
    "GROUP BY s.stokkodu ORDER BY count(*) DESC LIMIT 1");
const QString kBusiestType = QStringLiteral(
    "SELECT masraftipi FROM masraftipi ORDER BY (SELECT count(*) FROM masraf m WHERE m.kartno = "
    "masraftipi.id) "
    "DESC LIMIT 1");

// The sales list (every sale from `from` to `to`) from reading to PDF.
void listToPdf(benchmark::State& state, const QString& from, const QString& to) {
  db::setParameter(QStringLiteral("tarihler"), {{"bastarihi", from}, {"sontarihi", to}});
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

// The list of about the first 1,000 sales of 2024.
void thousandToPdf(benchmark::State& state) {
  const QString last =
      db::scalar(QStringLiteral("SELECT satistarihi FROM satışayrıntı WHERE satistarihi >= '2024-01-01' "
                                "ORDER BY satistarihi LIMIT 1 OFFSET 999"))
          .toString();
  listToPdf(state, QStringLiteral("2024-01-01"), last.isEmpty() ? QStringLiteral("2024-12-31") : last);
}

const QDate kMarchFrom(2024, 3, 1), kMarchTo(2024, 3, 31);

// "Bütün satışlar" of the sales screen from `from` to `to`: "Yazdır" until the print window
// shows its first page; the window is closed between runs, so that each run opens it afresh.
void printWindowOpens(benchmark::State& state, QDate from, QDate to) {
  reports::ReportScreen* s = openScreen("Form26");
  if (!s) {
    state.SkipWithError("screen not registered");
    return;
  }
  s->choose(QStringLiteral("Option5"));
  s->DTPicker1->setDate(from);
  s->DTPicker2->setDate(to);
  int pages = 0;
  long rows = 0;
  for (auto _ : state) {
    s->print();
    auto* pw = windows::findAs<report::PrintWindow>(QStringLiteral("Form40"));
    if (!pw) {
      state.SkipWithError("no print window");
      break;
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    pages = pw->pageCount();
    rows = pw->data().detail().rows.size();
    state.PauseTiming();
    // For a look at the window on a real display: its first page, then its last.
    // (Without a window manager nothing maximises it: it is given the screen here.)
    if (const int ms = qEnvironmentVariableIntValue("DENVO_SHOW_MS")) {
      pw->setGeometry(pw->screen()->availableGeometry());
      std::fprintf(stderr, "first page shown\n");
      QTest::qWait(ms);
      if (auto* last = pw->findChild<QAbstractButton*>(QStringLiteral("lastPage"))) last->click();
      std::fprintf(stderr, "last page shown\n");
      QTest::qWait(ms);
    }
    pw->close();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["pages"] = pages;
  state.counters["rows"] = static_cast<double>(rows);
}

// Laying out every sale of 2024 (about 1,100 rows at 1 %, 111,000 at 100 %) into pages, read
// once; "per_row" is the time a row costs.
void yearLayoutPerRow(benchmark::State& state) {
  db::setParameter(QStringLiteral("tarihler"), {{"bastarihi", "2024-01-01"}, {"sontarihi", "2024-12-31"}});
  const auto def = report::load(QStringLiteral("CrystalReport9"));
  report::ReportData data;
  QString error;
  if (!data.read(*def, &error)) {
    state.SkipWithError(qPrintable(error));
    return;
  }
  const auto rows = static_cast<double>(data.detail().rows.size());
  int pages = 0;
  for (auto _ : state) pages = report::Renderer(*def, data).pageCount();
  state.counters["rows"] = rows;
  state.counters["pages"] = pages;
  state.counters["per_row"] =
      benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void registerAll() {
  const struct {
    const char *screen, *option, *label;
  } options[] = {
      {"Form25", "Option4", "Form25/Peşin"},         {"Form25", "Option5", "Form25/Açık"},
      {"Form25", "Option6", "Form25/ÇekSenet"},      {"Form25", "Option1", "Form25/İade"},
      {"Form25", "Option3", "Form25/Hepsi"},         {"Form26", "Option1", "Form26/Peşin"},
      {"Form26", "Option2", "Form26/KrediKartı"},    {"Form26", "Option3", "Form26/İade"},
      {"Form26", "Option4", "Form26/Taksitli"},      {"Form26", "Option5", "Form26/Bütün"},
      {"Form26", "Option6", "Form26/Açık"},          {"Form26", "Option7", "Form26/ÇekSenet"},
      {"Form27", "Option1", "Form27/Bütün"},         {"Form28", "Option1", "Form28/Hepsi"},
      {"Form28", "Option4", "Form28/Alacaklı"},      {"Form28", "Option5", "Form28/Borçlu"},
      {"Form28", "Option3", "Form28/Vade"},          {"Form28", "Option7", "Form28/VadeAlacaklı"},
      {"Form28", "Option6", "Form28/VadeBorçlu"},    {"Form28", "Option2", "Form28/Tarih"},
      {"Form28", "Option8", "Form28/TarihAlacaklı"}, {"Form28", "Option9", "Form28/TarihBorçlu"},
      {"Form29", "Option5", "Form29/KendiÇek"},      {"Form29", "Option6", "Form29/KendiÇekVade"},
      {"Form29", "Option7", "Form29/KendiSenet"},    {"Form29", "Option8", "Form29/KendiSenetVade"},
      {"Form29", "Option1", "Form29/CariÇek"},       {"Form29", "Option2", "Form29/CariÇekVade"},
      {"Form29", "Option3", "Form29/CariSenet"},     {"Form29", "Option4", "Form29/CariSenetVade"},
      {"Form29", "Option9", "Form29/KendiÇekTarih"}, {"Form29", "Option10", "Form29/KendiSenetTarih"},
      {"Form29", "Option11", "Form29/CariÇekTarih"}, {"Form29", "Option12", "Form29/CariSenetTarih"},
      {"Form30", "Option1", "Form30/Satış"},         {"Form30", "Option2", "Form30/Alış"},
      {"Form30", "Option3", "Form30/Alışİade"},      {"Form30", "Option4", "Form30/Satışİade"},
  };
  for (const auto& o : options)
    benchmark::RegisterBenchmark(o.label, [o](benchmark::State& st) {
      screenOption(st, o.screen, o.option);
    })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Form25/ürün", [](benchmark::State& st) {
    screenAnalysis(st, "Form25", kBestSeller);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Form26/ürün", [](benchmark::State& st) {
    screenAnalysis(st, "Form26", kBestSeller);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Form27/masraftipi", [](benchmark::State& st) {
    screenAnalysis(st, "Form27", kBusiestType);
  })->Unit(benchmark::kMillisecond);
  for (const char* kind : {"Peşin", "Kredi Kartı", "Açık Hsp.", "Taksitli", "Çek - Senet"}) {
    const QString k = QString::fromUtf8(kind);
    benchmark::RegisterBenchmark((std::string("Form105/") + kind).c_str(), [k](benchmark::State& st) {
      partyList(st, "Form105", kBestCustomer, k);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Form106/") + kind).c_str(), [k](benchmark::State& st) {
      partyList(st, "Form106", kBestSupplier, k);
    })->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("CrystalReport9/pdf", thousandToPdf)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Form26/Bütün/Mart/Yazdır", [](benchmark::State& st) {
    printWindowOpens(st, kMarchFrom, kMarchTo);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Form26/Bütün/yıl/Yazdır", [](benchmark::State& st) {
    printWindowOpens(st, kFrom, kTo);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Form26/Bütün/Mart/pdf", [](benchmark::State& st) {
    listToPdf(st, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"));
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Form26/Bütün/yıl/düzen", yearLayoutPerRow)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  return benchdata::runMain(argc, argv, [](double) { return addMissingRows(); });
}
