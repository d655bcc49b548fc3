#pragma once
// Lists a user reads: every heading and every cell shows whole, and the columns fit the
// list's width without scrolling sideways. Headings are left out where a grid's widths were
// set for the program's screen font, which the test platform draws wider. Boxes and labels:
// their text reads whole inside them, without scrolling.
#include <QFontMetricsF>
#include <cmath>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <gtest/gtest.h>

inline void expectWholeCells(QTableView* g, bool headings = true) {
  QHeaderView* h = g->horizontalHeader();
  const QFontMetricsF cells(g->font());
  // What a cell keeps for its text: the style's text margin on either side, and the grid line.
  const int margins = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) +
                      (g->showGrid() ? 1 : 0);
  int sum = 0;
  for (int c = 0; c < h->count(); ++c) {
    const int w = h->sectionSize(c);
    sum += w;
    if (headings) EXPECT_GE(w, h->sectionSizeHint(c)) << g->objectName().toStdString() << " heading of column " << c;
    for (int r = 0; r < g->model()->rowCount(); ++r) {
      const QString text = g->model()->index(r, c).data().toString();
      EXPECT_GE(w, std::ceil(cells.horizontalAdvance(text)) + margins)
          << g->objectName().toStdString() << " cell " << text.toStdString();
    }
  }
  EXPECT_LE(sum, g->viewport()->width()) << g->objectName().toStdString();
}

inline void expectWholeText(QLabel* l) {
  const int room = l->contentsRect().width() - 2 * l->margin() - std::max(0, l->indent());
  EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), room)
      << l->objectName().toStdString() << " \"" << l->text().toStdString() << "\"";
}

inline void expectWholeText(QLineEdit* b) {
  QStyleOptionFrame o;
  o.initFrom(b);
  const QRect text = b->style()->subElementRect(QStyle::SE_LineEditContents, &o, b);
  const QMargins m = b->textMargins();
  // The box keeps two points on either side of its text.
  EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), text.width() - m.left() - m.right() - 4)
      << b->objectName().toStdString() << " \"" << b->text().toStdString() << "\"";
}
