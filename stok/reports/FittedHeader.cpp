#include "FittedHeader.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "ListModel.h"

namespace {
// The width a column of text takes when nothing presses it.
constexpr int kNaturalWidth = 100;
// What a text that gives way still shows: its first letters.
const QString kShortestText = QStringLiteral("Xxxx");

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

void FittedHeader::setModel(QAbstractItemModel* model) {
  QHeaderView::setModel(model);
  if (!model) return;
  // The widest figure is judged by the first batch; rows streaming in later change nothing.
  connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first) {
    if (first < reports::ListModel::kBatch) rowsRead();
  });
}

int FittedHeader::cellWidth(const QString& text) const {
  // As the grid's items measure a text (their margins included), and the grid line at the
  // cell's right: the width at which the text is drawn without being cut.
  QStyleOptionViewItem item;
  item.initFrom(view_);
  item.font = view_->font();
  item.fontMetrics = QFontMetrics(item.font);
  item.features = QStyleOptionViewItem::HasDisplay;
  item.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
  item.text = text;
  const QSize size = view_->style()->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), view_);
  return size.width() + (view_->showGrid() ? 1 : 0);
}

std::vector<FittedHeader::Figure> FittedHeader::figures() const {
  std::vector<Figure> f(count());
  if (!model()) return f;
  const auto width = [&](int c, int role) {
    const QVariant text = model()->headerData(c, orientation(), role);
    return text.isValid() ? cellWidth(text.toString()) : 0;
  };
  for (int c = 0; c < count(); ++c)
    f[c] = {width(c, reports::ListModel::ExpectedFigureRole), width(c, reports::ListModel::WidestFigureRole)};
  return f;
}

void FittedHeader::rowsRead() {
  const std::vector<Figure> f = figures();
  for (int c = 0; c < count(); ++c)
    if (f[c].shown > sectionSize(c)) return fit();
}

namespace {
// Narrows each column from `low` towards `floor` by the same part of the difference, until
// together they narrow by `over` or reach their floors; what is still over is returned.
int giveWay(std::vector<int>& low, const std::vector<int>& floor, int over) {
  int slack = 0;
  for (size_t c = 0; c < low.size(); ++c) slack += std::max(0, low[c] - floor[c]);
  if (over <= 0 || slack <= 0) return over;
  const double part = std::min(1.0, double(over) / slack);
  int taken = 0;
  for (size_t c = 0; c < low.size(); ++c) {
    const int by = std::min(std::max(0, low[c] - floor[c]), int(std::ceil(std::max(0, low[c] - floor[c]) * part)));
    low[c] -= by;
    taken += by;
  }
  return over - taken;
}
}  // namespace

void FittedHeader::fit() {
  // The new widths can show or hide a scroll bar, which changes the width to fit again: laid
  // out until the width stands still (a few passes at most), never inside itself.
  if (fitting_) return;
  fitting_ = true;
  for (int pass = 0; pass < 3; ++pass) {
    layOut();
    if (view_->viewport()->width() == fittedWidth_) break;
  }
  fitting_ = false;
}

void FittedHeader::layOut() {
  const int available = view_->viewport()->width();
  fittedWidth_ = available;
  if (count() == 0 || available <= 0) return;
  const std::vector<Figure> figure = figures();
  const auto sum = [](const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); };
  std::vector<int> heading(count()), low(count());
  const auto measure = [&] {
    for (int c = 0; c < count(); ++c) {
      heading[c] = sectionSizeHint(c);
      low[c] = std::max({heading[c], figure[c].expected, figure[c].shown});
    }
  };
  setWrapping(false);
  measure();
  if (sum(low) > available) {
    setWrapping(true);
    measure();
  }
  // Still too wide: (for a grid in view; a hidden one has no width of its own yet and is laid
  // out again when shown) first the figures give up the room kept for larger ones than they show,
  // then the texts give way below their headings, down to their first letters at most; the
  // figures shown and the headings of the figures stay whole.
  int over = view_->isVisible() ? sum(low) - available : 0;
  if (over > 0) {
    std::vector<int> floor(count());
    for (int c = 0; c < count(); ++c) floor[c] = std::max(heading[c], figure[c].shown);
    over = giveWay(low, floor, over);
  }
  if (over > 0) {
    // The widest texts (names, addresses) narrow first, so that a short one (a state) stays whole
    // as long as it can: every text is held to one common width, the widest that fits.
    const int shortest = cellWidth(kShortestText);
    int cap = *std::max_element(low.begin(), low.end());
    const auto narrowed = [&](int c) { return std::min(low[c], std::max(cap, shortest)); };
    const auto gained = [&] {
      int g = 0;
      for (int c = 0; c < count(); ++c)
        if (!figure[c].isFigure()) g += low[c] - narrowed(c);
      return g;
    };
    while (cap > shortest && gained() < over) --cap;
    for (int c = 0; c < count(); ++c)
      if (!figure[c].isFigure()) low[c] = narrowed(c);
  }
  // A figure takes what it shows whole; a text what it would take by itself.
  std::vector<int> natural(low.size());
  for (int c = 0; c < count(); ++c) natural[c] = figure[c].isFigure() ? low[c] : std::max(kNaturalWidth, low[c]);
  const int leastSum = sum(low);
  const int naturalSum = sum(natural);
  // Each column gets its least width and the same part of what it would take beyond it.
  const double share = naturalSum <= available ? 1.0
                       : leastSum >= available ? 0.0
                                               : double(available - leastSum) / double(naturalSum - leastSum);
  for (int c = 0; c < count(); ++c)
    resizeSection(c, low[c] + int((natural[c] - low[c]) * share));
}

bool FittedHeader::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() &&
      ((event->type() == QEvent::Resize && view_->viewport()->width() != fittedWidth_) ||
       event->type() == QEvent::Show))
    fit();
  return QHeaderView::eventFilter(watched, event);
}
