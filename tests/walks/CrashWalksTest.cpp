// Walks that the program does not survive: a child process (this same test program) walks the
// shop's file and is killed by its process id, as a power cut would end it, at a moment worth
// cutting (a document with lines open, a settlement dialog open over one, a correction open).
// The program is then started again on the same file, whatever it asks at the start is answered
// as the walk's generator says, and the walk goes on; the data keeps its rules after each restart.
//
//   replay one:  DENVO_WALK_SEED=3 build/tests/test_walks --gtest_filter='Seeds/CrashWalks.*'
//   rounds:      DENVO_CRASH_ROUNDS=4 (cuts per walk), DENVO_WALK_STEPS=40 (steps after each restart)
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <random>
#include <signal.h>

#include "Invariants.h"
#include "WalkFixture.h"
#include "Walker.h"

namespace {

int envNumber(const char* name, int fallback) {
  bool ok = false;
  const int n = qgetenv(name).toInt(&ok);
  return ok && n > 0 ? n : fallback;
}

std::vector<unsigned> crashSeeds() {
  if (const int one = envNumber("DENVO_WALK_SEED", 0)) return {static_cast<unsigned>(one)};
  const int count = envNumber("DENVO_WALK_SEEDS", 0);
  if (count == 0) return {1, 2};
  const int from = envNumber("DENVO_WALK_SEED_FROM", 1);
  std::vector<unsigned> out;
  for (int s = from; s < from + count; ++s) out.push_back(static_cast<unsigned>(s));
  return out;
}

// The walk's rules after a step: the walker's own, then the data's.
::testing::AssertionResult stepHolds(const walk::Walker& w) {
  if (!w.fault().isEmpty()) return ::testing::AssertionFailure() << w.report().toStdString() << "\n" << w.fault().toStdString();
  if (const QStringList b = inv::all(w.shownNumbers()); !b.isEmpty())
    return ::testing::AssertionFailure() << w.report().toStdString() << "\nthe data breaks:\n  "
                                         << b.join(QStringLiteral("\n  ")).toStdString();
  return ::testing::AssertionSuccess();
}

class CrashWalks : public WalkFixture, public ::testing::WithParamInterface<unsigned> {
 protected:
  // The program ends at once, as when its process is killed: the main window with it.
  void endProgram() {
    closeWorkWindows();
    if (main_) main_->close();
    pump();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // This process lives on to run the next one: the documents its windows held are now a
    // stopped program's, as its own would be.
    if (db::connection().isOpen())
      db::exec(QStringLiteral("UPDATE yarımbelge SET süreç = 0 WHERE süreç = ?"), {QCoreApplication::applicationPid()});
    session::logout();
    db::close();
  }
  // The program started again on the file, its main window shown; the login comes next.
  void startProgram(const QString& file) {
    ASSERT_TRUE(db::open(file));
    session::login(1);
    main_ = qobject_cast<MDIForm1*>(windows::show(QStringLiteral("MDIForm1")));
    ASSERT_NE(main_, nullptr);
    QApplication::setActiveWindow(main_);
    pump();
  }
  // The user logs in as at every start. A walker stands by then: whatever the program asks
  // (a document the cut left half-done) is answered by its generator, either way.
  void logIn() {
    main_->setUserId(1);
    pump();
    pump();
  }
};

TEST_P(CrashWalks, AProgramCutOffStartsAgainOnAWholeFile) {
  const unsigned seed = GetParam();
  const QString file = dir_->filePath(db::kFileName);
  const int rounds = envNumber("DENVO_CRASH_ROUNDS", 2);
  const int after = envNumber("DENVO_WALK_STEPS", 25);
  const QString replay = QStringLiteral("replay: DENVO_WALK_SEED=%1 build/tests/test_walks --gtest_filter='Seeds/CrashWalks.*'");
  for (int round = 0; round < rounds; ++round) {
    endProgram();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DENVO_CRASH_FILE"), file);
    env.insert(QStringLiteral("DENVO_CRASH_SEED"), QString::number(seed * 100 + round));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=CrashChild.WalksUntilCutOff")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (!out.contains("\nCUT ") && clock.elapsed() < 300000) {
      child.waitForReadyRead(500);
      out += child.readAllStandardOutput();
      if (child.state() == QProcess::NotRunning) {
        out += child.readAllStandardOutput();
        break;
      }
    }
    const qint64 pid = child.processId();
    ASSERT_TRUE(out.contains("\nCUT ")) << "round " << round << ": the child's walk ended before its cut:\n"
                                        << out.toStdString() << child.readAllStandardError().toStdString() << "\n"
                                        << replay.arg(seed).toStdString();
    ASSERT_GT(pid, 0);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    child.waitForFinished(30000);
    const QString before = QStringLiteral("round %1, the walk before the cut:\n%2").arg(round).arg(QString::fromUtf8(out));

    startProgram(file);
    walk::Walker walker(main_, seed * 100 + round + 50);
    struct Cleanup {
      walk::Walker& w;
      ~Cleanup() { w.removeEverything(); }
    } cleanup{walker};
    logIn();
    ASSERT_TRUE(stepHolds(walker)) << "\n" << before.toStdString() << "\nstarted again, the user logged in\n"
                                   << replay.arg(seed).toStdString();
    for (int n = 1; n <= after; ++n) {
      walker.step();
      ASSERT_TRUE(stepHolds(walker)) << "\n" << before.toStdString() << "\nafter the restart, step " << n << "\n"
                                     << replay.arg(seed).toStdString();
      ASSERT_TRUE(main_ && main_->isVisible()) << "the main window is gone\n" << walker.report().toStdString();
    }
    walker.closeEverything();
    ASSERT_TRUE(stepHolds(walker)) << "\n" << before.toStdString() << "\nafter closing every window\n"
                                   << replay.arg(seed).toStdString();
  }
}

std::string seedName(const ::testing::TestParamInfo<unsigned>& i) { return "seed" + std::to_string(i.param); }
INSTANTIATE_TEST_SUITE_P(Seeds, CrashWalks, ::testing::ValuesIn(crashSeeds()), seedName);

// The child: walks the file it is given up to a cut, says so, and waits to be killed. It runs
// only when a crash walk starts it.
TEST(CrashChild, WalksUntilCutOff) {
  const QString file = QString::fromLocal8Bit(qgetenv("DENVO_CRASH_FILE"));
  if (file.isEmpty()) GTEST_SKIP() << "run by the crash walks only";
  const auto seed = static_cast<unsigned>(envNumber("DENVO_CRASH_SEED", 1));
  QDir::setCurrent(QFileInfo(file).absolutePath());
  ASSERT_TRUE(db::open(file));
  msg::Script script;
  reports::registerEveryWindow();
  session::login(1);
  auto* mainWindow = qobject_cast<MDIForm1*>(windows::show(QStringLiteral("MDIForm1")));
  ASSERT_NE(mainWindow, nullptr);
  QApplication::setActiveWindow(mainWindow);
  walk::Walker walker(mainWindow, seed);
  // The user logs in as at every start: a document an earlier run left half-done is offered
  // back, and the walker's generator answers.
  mainWindow->setUserId(1);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  std::mt19937 rng(seed);
  const int steps = 2 + static_cast<int>(rng() % 25);
  for (int n = 1; n <= steps; ++n) {
    walker.step();
    ASSERT_TRUE(stepHolds(walker)) << "in the child, before its cut";
  }
  const QString moment = walker.cutMoment();
  std::printf("%s\nCUT %s\n", qPrintable(walker.report()), qPrintable(moment.isEmpty() ? QStringLiteral("(as it stands)") : moment));
  std::fflush(stdout);
  for (;;) QThread::sleep(1);  // the parent kills this process by its id
}

}  // namespace
