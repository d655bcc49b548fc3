#pragma once
// The shared main of the benchmark programs: a GUI application (offscreen unless a platform is
// named), the shop of DENVO_BENCH_SCALE opened as the program's database, an optional check
// of the data before timing (a false result fails the run), then the registered benchmarks.
#include <functional>

namespace benchdata {
int runMain(int argc, char** argv, const std::function<bool(double percent)>& check = {});
}  // namespace benchdata
