#include "FittedHeader.h"

#include <QEvent>
#include <QFontMetrics>
#include <QTableView>
#include <algorithm>
#include <numeric>

namespace {
// The width a column takes when nothing presses it.
constexpr int kNaturalWidth = 100;

// The narrowest width at which `text` reads whole on at most two lines broken at a space.
int twoLineWidth(const QFontMetrics& fm, const QString& text) {
  int best = fm.horizontalAdvance(text);
  for (int i = text.indexOf(QLatin1Char(' ')); i >= 0; i = text.indexOf(QLatin1Char(' '), i + 1))
    best = std::min(best, std::max(fm.horizontalAdvance(text.left(i)), fm.horizontalAdvance(text.mid(i + 1))));
  return best;
}
}  // namespace

FittedHeader::FittedHeader(QTableView* view) : QHeaderView(Qt::Horizontal, view), view_(view) {
  // As a table's own heading: a click chooses the column, the current column shows.
  setSectionsClickable(true);
  setHighlightSections(true);
  view->viewport()->installEventFilter(this);
}

QSize FittedHeader::sectionSizeFromContents(int logicalIndex) const {
  QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
  if (!wrap_ || !model()) return size;
  const QString text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
  const QFontMetrics fm(font());
  size.rwidth() -= fm.horizontalAdvance(text) - twoLineWidth(fm, text);
  size.rheight() += fm.lineSpacing();
  return size;
}

void FittedHeader::setWrapping(bool on) {
  if (wrap_ == on) return;
  wrap_ = on;
  const int a = int(defaultAlignment());
  setDefaultAlignment(Qt::Alignment(QFlag(on ? a | Qt::TextWordWrap : a & ~int(Qt::TextWordWrap))));
  // The heading's height follows: the sizes are read again and the grid lays itself out.
  headerDataChanged(orientation(), 0, std::max(0, count() - 1));
  emit geometriesChanged();
}

void FittedHeader::fit() {
  const int available = view_->viewport()->width();
  if (count() == 0 || available <= 0) return;
  fittedWidth_ = available;
  const auto hints = [this] {
    std::vector<int> h(count());
    for (int c = 0; c < count(); ++c) h[c] = sectionSizeHint(c);
    return h;
  };
  setWrapping(false);
  std::vector<int> least = hints();
  if (std::accumulate(least.begin(), least.end(), 0) > available) {
    setWrapping(true);
    least = hints();
  }
  std::vector<int> natural(least.size());
  for (size_t c = 0; c < least.size(); ++c) natural[c] = std::max(kNaturalWidth, least[c]);
  const int leastSum = std::accumulate(least.begin(), least.end(), 0);
  const int naturalSum = std::accumulate(natural.begin(), natural.end(), 0);
  // Each column gets its heading's width and the same part of what it would take beyond it.
  const double share = naturalSum <= available ? 1.0
                       : leastSum >= available ? 0.0
                                               : double(available - leastSum) / double(naturalSum - leastSum);
  for (int c = 0; c < count(); ++c)
    resizeSection(c, least[c] + int((natural[c] - least[c]) * share));
}

bool FittedHeader::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && event->type() == QEvent::Resize &&
      view_->viewport()->width() != fittedWidth_)
    fit();
  return QHeaderView::eventFilter(watched, event);
}
