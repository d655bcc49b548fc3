// Seeded walks through the real windows: after every step the program still runs and the data
// keeps every rule of Invariants.h. A failure prints the seed and the numbered steps.
//
//   replay one walk:  DENVO_WALK_SEED=7 DENVO_WALK_STEPS=120 build/tests/test_walks
//   a longer run:     DENVO_WALK_SEEDS=20 DENVO_WALK_STEPS=500 build/tests/test_walks
//   split across processes: DENVO_WALK_SEED_FROM=21 DENVO_WALK_SEEDS=20 ...
//   one family:       --gtest_filter='Seeds/OlderShopWalks.*' (Walks, OlderShopWalks, RightlessWalks)
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <unistd.h>

#include "Invariants.h"
#include "WalkFixture.h"
#include "Walker.h"

namespace {

int envNumber(const char* name, int fallback) {
  const QByteArray v = qgetenv(name);
  bool ok = false;
  const int n = v.toInt(&ok);
  return ok && n > 0 ? n : fallback;
}

// The walks CI runs, each short; the environment asks for one seed or for many
// (DENVO_WALK_SEEDS of them from DENVO_WALK_SEED_FROM, 1 when not given), so that a long run can
// be split across processes.
std::vector<unsigned> seeds(std::vector<unsigned> ci) {
  if (const int one = envNumber("DENVO_WALK_SEED", 0)) return {static_cast<unsigned>(one)};
  const int count = envNumber("DENVO_WALK_SEEDS", 0);
  if (count == 0) return ci;
  const int from = envNumber("DENVO_WALK_SEED_FROM", 1);
  std::vector<unsigned> out;
  for (int s = from; s < from + count; ++s) out.push_back(static_cast<unsigned>(s));
  return out;
}
int steps() { return envNumber("DENVO_WALK_STEPS", 150); }

// The walk under way, for the report of a crash: the log is all that is left then.
QByteArray crashReport;

void printCrashReport() {
  if (crashReport.isEmpty()) return;
  const QByteArray head = "\nthe program ended during this walk:\n";
  (void)!write(STDERR_FILENO, head.constData(), head.size());
  (void)!write(STDERR_FILENO, crashReport.constData(), crashReport.size());
  (void)!write(STDERR_FILENO, "\n", 1);
}

extern "C" void onFatalSignal(int sig) {
  printCrashReport();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// One walk over the fixture's shop; `rightless` when its user has neither change nor delete rights.
void walkOnce(MDIForm1* mainWindow, unsigned seed, bool rightless);

class Walks : public WalkFixture, public ::testing::WithParamInterface<unsigned> {};
class OlderShopWalks : public OlderShopWalkFixture, public ::testing::WithParamInterface<unsigned> {};
class RightlessWalks : public RightlessWalkFixture, public ::testing::WithParamInterface<unsigned> {};

TEST_P(Walks, EveryStepKeepsTheProgramRunningAndTheDataWhole) { walkOnce(main_, GetParam(), false); }
TEST_P(OlderShopWalks, AnOlderShopsFileKeepsItsDataWhole) { walkOnce(main_, GetParam(), false); }
TEST_P(RightlessWalks, AUserWithoutTheRightsChangesNoLine) { walkOnce(main_, GetParam(), true); }

void walkOnce(MDIForm1* mainWindow, unsigned seed, bool rightless) {
  const int count = steps();
  ASSERT_TRUE(inv::holds()) << "the walk's shop itself";
  std::signal(SIGSEGV, onFatalSignal);
  std::signal(SIGABRT, onFatalSignal);
  std::set_terminate([] {
    printCrashReport();
    std::abort();
  });
  walk::Walker walker(mainWindow, seed);
  walker.setRightless(rightless);
  // However the walk ends, the windows it leaves go with it.
  struct Cleanup {
    walk::Walker& w;
    ~Cleanup() { w.removeEverything(); }
  } cleanup{walker};
  const QString replay = QStringLiteral("replay: DENVO_WALK_SEED=%1 DENVO_WALK_STEPS=%2 build/tests/test_walks");
  for (int n = 1; n <= count; ++n) {
    QString escaped;
    try {
      walker.step();
    } catch (const std::exception& e) {
      escaped = QString::fromUtf8(e.what());
    } catch (...) {
      escaped = QStringLiteral("(not a standard exception)");
    }
    crashReport = walker.report().toUtf8();
    ASSERT_TRUE(escaped.isEmpty()) << "an exception escaped the step: " << escaped.toStdString() << "\n"
                                   << walker.report().toStdString() << "\n"
                                   << replay.arg(seed).arg(n).toStdString();
    ASSERT_TRUE(walker.fault().isEmpty()) << walker.report().toStdString() << "\nafter step " << n << ": "
                                          << walker.fault().toStdString() << "\n" << replay.arg(seed).arg(n).toStdString();
    ASSERT_TRUE(mainWindow && mainWindow->isVisible()) << "the main window is gone\n" << walker.report().toStdString();
    const QStringList breaches = inv::all(walker.shownNumbers());
    ASSERT_TRUE(breaches.isEmpty()) << walker.report().toStdString() << "\nafter step " << n << " the data breaks:\n  "
                                    << breaches.join(QStringLiteral("\n  ")).toStdString() << "\n"
                                    << replay.arg(seed).arg(n).toStdString();
  }
  walker.closeEverything();
  walker.checkCashSummary();
  crashReport = walker.report().toUtf8();
  ASSERT_TRUE(walker.fault().isEmpty()) << walker.report().toStdString() << "\nafter closing every window: "
                                        << walker.fault().toStdString() << "\n" << replay.arg(seed).arg(count).toStdString();
  const QStringList breaches = inv::all(walker.shownNumbers());
  ASSERT_TRUE(breaches.isEmpty()) << walker.report().toStdString() << "\nafter closing every window the data breaks:\n  "
                                  << breaches.join(QStringLiteral("\n  ")).toStdString() << "\n"
                                  << replay.arg(seed).arg(count).toStdString();
  crashReport.clear();
  if (qEnvironmentVariableIsSet("DENVO_WALK_PRINT")) {
    std::printf("%s\n", qPrintable(walker.report()));
    for (const char* t : {"satış", "satışayrıntı", "stokgiriş", "stokgirişayrıntı", "acikhesap", "taksit",
                          "musteriçeki", "musterisenedi", "çek", "senet", "masraf"})
      std::printf("%s: %lld rows\n", t, countOf(QString::fromUtf8(t)));
  }
}

std::string seedName(const ::testing::TestParamInfo<unsigned>& i) { return "seed" + std::to_string(i.param); }
INSTANTIATE_TEST_SUITE_P(Seeds, Walks, ::testing::ValuesIn(seeds({1, 2, 3, 4, 5})), seedName);
INSTANTIATE_TEST_SUITE_P(Seeds, OlderShopWalks, ::testing::ValuesIn(seeds({1})), seedName);
INSTANTIATE_TEST_SUITE_P(Seeds, RightlessWalks, ::testing::ValuesIn(seeds({1})), seedName);

}  // namespace
