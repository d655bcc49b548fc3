#pragma once
// Timing a scan in a document window on the generated shop: a barcode typed into `Text1` and
// Enter, up to the line stored and its live stock and totals in the window's controls; once
// without and once with the repaint that follows. Each scan is timed by itself and the median and
// 90th percentile are reported as counters. The document is cancelled after every
// `linesPerDocument` lines (untimed), so the shop stays as generated and a document stays
// counter-sized. Header only: the benchmark programs link the document windows, this folder's
// library does not.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

#include "Generator.h"
#include "documents/DocumentFrame.h"
#include "platform/Msg.h"

namespace benchdata {

inline double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

inline void scan(doc::DocumentFrame& w, long i) {
  w.Text1->setText(sampleBarcode(i));
  QTest::keyClick(w.Text1, Qt::Key_Return);
}

// `boxes` records the message boxes: a box would stop the counter, none may appear.
inline void scanInWindow(benchmark::State& state, doc::DocumentFrame& w, const msg::Script& boxes,
                         bool painted, int linesPerDocument) {
  w.show();
  QApplication::processEvents();
  std::vector<double> ms;
  long i = 0;
  int inDocument = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    scan(w, i++);
    if (painted) QApplication::processEvents();
    ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    state.PauseTiming();
    if (!painted) QApplication::processEvents();
    if (++inDocument == linesPerDocument) {
      w.engine().cancel();
      inDocument = 0;
    }
    state.ResumeTiming();
  }
  const bool stored = w.engine().lineCount() == inDocument;
  w.engine().cancel();
  if (!boxes.empty())
    state.SkipWithError(("message: " + boxes.lastText()).toStdString().c_str());
  else if (!stored)
    state.SkipWithError("a scan did not store its line");
  state.counters["median_ms"] = percentile(ms, 0.5);
  state.counters["p90_ms"] = percentile(ms, 0.9);
}

// The same scan through the engine alone: what the database part costs.
inline void scanInEngine(benchmark::State& state, doc::LineEngine& e, doc::Entry entry,
                         int linesPerDocument) {
  e.open();
  entry.quantity = QStringLiteral("1");
  entry.date = QDate::currentDate();
  long i = 0;
  for (auto _ : state) {
    entry.barcode = sampleBarcode(i++);
    e.loadBarcode(entry.barcode);
    if (e.add(entry) != doc::Notice::None) state.SkipWithError("the line was refused");
    if (e.lineCount() == linesPerDocument) {
      state.PauseTiming();
      e.cancel();
      state.ResumeTiming();
    }
  }
  e.cancel();
}

}  // namespace benchdata
