/*
 * Takes one benchmark program from start to exit code: settle the Qt platform, let the library
 * read its flags, open the shop, check it, time, then close the database.
 */
#include "BenchMain.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "Generator.h"
#include "data/Database.h"

namespace benchdata {

int runMain(int argc, char** argv, const std::function<bool(double)>& check) {
  // Must come before QApplication is constructed, because the platform plugin is chosen there.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const double percent = percentFromEnv();
  try {
    const QString path = openShop(percent);
    benchmark::AddCustomContext("shop", path.toStdString());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  if (check && !check(percent)) {
    db::close();
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  db::close();
  return 0;
}

}  // namespace benchdata
