/*
 * Lays out a report's detail table in dots of 1/1200 inch, then paints a chosen range of its rows.
 * The constructor does the layout in order: column edges, a plan of rows with their sums and
 * running balances, then the heights, which need those values. Painting and plain text walk the
 * same plan and build cell texts afresh, so no formatted text is stored. Measuring and painting
 * share one fitting step and one font cache, which keeps painted heights in step with the planned
 * ones. The definition, data and fonts are held by reference and must outlive the table unchanged.
 */
#include "ReportTable.h"

#include <QPainter>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <climits>
#include <cmath>

namespace report {
namespace {
const QString kFontFamily = QStringLiteral("DejaVu Sans");
const QColor kHeaderBack(225, 225, 225);
const QColor kGroupBack(242, 242, 242);
const QColor kRule(70, 70, 70);
constexpr double kPadding = dots(3);
constexpr double kBorder = dots(0.5);

// Greedy wrapping between words; a word wider than the box is cut only when `cutWords`.
QStringList wrapWords(const QFontMetricsF& fm, const QString& text, double width, bool cutWords) {
  // An empty paragraph still yields one empty line, so blank lines in the text keep their height.
  // Repeated spaces collapse to one because empty parts are skipped.
  QStringList lines;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    QString line;
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      if (fm.horizontalAdvance(candidate) <= width) {
        line = candidate;
        continue;
      }
      if (!line.isEmpty()) lines << line;
      // The word that did not fit starts the next line. Without `cutWords` it stays whole even if
      // it is wider than the box, so callers check the widest word first.
      line = word;
      while (cutWords && line.size() > 1 && fm.horizontalAdvance(line) > width) {
        // Searches down for the longest prefix that fits but stops at one character, so each turn
        // removes something and the loop ends even in a box narrower than a letter.
        qsizetype n = line.size() - 1;
        while (n > 1 && fm.horizontalAdvance(line.left(n)) > width) --n;
        lines << line.left(n);
        line = line.mid(n);
      }
    }
    // Holds the last words, or the tail of a cut word, which following words may have joined.
    lines << line;
  }
  return lines;
}

double widestWord(const QFontMetricsF& fm, const QString& text) {
  double widest = 0;
  // Line breaks count as spaces here, so the words measured are the ones wrapWords() will place.
  const QString words = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
  for (const QString& word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    widest = std::max(widest, fm.horizontalAdvance(word));
  return widest;
}

// Leaves out the font's leading. Row heights and the step between painted lines both use this
// value, so they have to change together.
double lineHeightOf(const QFontMetricsF& fm) { return fm.ascent() + fm.descent(); }
}  // namespace

// The resolution is what turns point sizes into dots: 9 pt comes to 9 / 72 * 1200 = 150 dots. The
// sheet is a nominal 17 inches square, 20400 dots or about 432 mm.
int LayoutDevice::metric(PaintDeviceMetric m) const {
  switch (m) {
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return static_cast<int>(kDotsPerInch);
    case PdmWidth:
      return static_cast<int>(kDotsPerInch * 17);
    case PdmHeight:
      return static_cast<int>(kDotsPerInch * 17);
    case PdmWidthMM:
    case PdmHeightMM:
      return 432;
    case PdmNumColors:
      return INT_MAX;
    case PdmDepth:
      return 32;
    default:
      return QPaintDevice::metric(m);
  }
}

QFont Fonts::font(double pt, bool bold) const {
  QFont f(kFontFamily);
  f.setPointSizeF(pt);
  f.setWeight(bold ? QFont::Bold : QFont::Normal);
  // Unhinted, a text is as wide on the screen at any zoom as on paper.
  f.setHintingPreference(QFont::PreferNoHinting);
  // width() adds up single characters, which equals the width of the whole text only while no pair
  // is kerned.
  f.setKerning(false);
  return f;
}

Fonts::Face& Fonts::face(double pt, bool bold) const {
  // Keys are quarter points, so 9 pt gives 36 and 8.5 pt gives 34. Sizes that round to the same
  // quarter share the face made first.
  const std::pair<int, bool> key(qRound(pt * 4), bold);
  auto it = faces_.find(key);
  if (it == faces_.end()) {
    it = faces_.emplace(key, Face{QFontMetricsF(font(pt, bold), &device_), {}}).first;
    // The new array starts as zeros, which width() would take for measured advances; a negative
    // value marks a character still to be measured. References to a face stay valid as others are
    // added, because map nodes do not move.
    it->second.advances.fill(-1);
  }
  return it->second;
}

const QFontMetricsF& Fonts::metrics(double pt, bool bold) const { return face(pt, bold).metrics; }

// Sums cached advances and measures a character on first use. One character outside the simple
// range drops the partial sum and has the whole string measured, so "Masraf" takes that path
// because of its f.
double Fonts::width(const QString& text, double pt, bool bold) const {
  Face& f = face(pt, bold);
  double w = 0;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // Other scripts, marks and ligature-prone letters are measured whole.
    if (u >= f.advances.size() || u < 0x20 || u == u'f') return f.metrics.horizontalAdvance(text);
    float& a = f.advances[u];
    if (a < 0) a = static_cast<float>(f.metrics.horizontalAdvance(c));
    w += a;
  }
  return w;
}

QFont Fonts::forPainter(QFont font, const QPainter* painter) {
  // The painter sizes a font for its own device's resolution and then applies its transform,
  // which already scales dots to that device.
  const int dpi = painter->device()->logicalDpiY();
  // On a 96 dpi device 9 pt becomes 9 * 1200 / 96 = 112.5 pt, which that device draws 150 units
  // high, the same 150 dots as in the layout. The painter must be active, as its device is read
  // here.
  if (dpi > 0) font.setPointSizeF(font.pointSizeF() * kDotsPerInch / dpi);
  return font;
}

// Tries sizes from 9 pt down to 6 pt in half points. At each size a single line is preferred;
// Words then wraps as soon as its widest word fits, while OneLine goes on shrinking. At 6 pt
// either kind is wrapped with words cut, so a result is certain.
Fitted fitText(const Fonts& fonts, const QString& text, bool bold, double width, Wrap wrap) {
  for (double pt = Fonts::kBodyPt;; pt -= Fonts::kStepPt) {
    const QFontMetricsF& fm = fonts.metrics(pt, bold);
    const bool oneParagraph = !text.contains(QLatin1Char('\n'));
    if (oneParagraph && fonts.width(text, pt, bold) <= width) return {pt, {text}};
    // True at 6 pt, where the next step would be 5.5. The small tolerance keeps rounding in the
    // repeated subtraction from ending the search a step early.
    const bool smallest = pt - Fonts::kStepPt < Fonts::kSmallestPt - 1e-9;
    if (wrap == Wrap::Words && widestWord(fm, text) <= width) return {pt, wrapWords(fm, text, width, false)};
    if (smallest) return {pt, wrapWords(fm, text, width, true)};
  }
}

DetailTable::DetailTable(const Definition& def, const ReportData& data, const Fonts& fonts, double width)
    : def_(def), data_(data), fonts_(fonts), width_(width) {
  // With no columns the plan stays empty and isEmpty() is true, which paint() and plainText()
  // test. It also avoids dividing by a total of zero.
  if (def.columns.isEmpty()) return;
  lineHeight_ = lineHeightOf(fonts.metrics(Fonts::kBodyPt));
  for (char d = '0'; d <= '9'; ++d)
    digitWidth_ = std::max(digitWidth_, fonts.width(QString(QLatin1Char(d)), Fonts::kBodyPt));
  minusWidth_ = fonts.width(QStringLiteral("-"), Fonts::kBodyPt);
  const Table& detail = data.detail();
  double total = 0;
  for (const Column& c : def.columns) total += c.width;
  double x = 0;
  for (const Column& c : def.columns) {
    Col col;
    // Both edges come from the running total, so neighbours share an edge exactly. Widths 1, 2, 1
    // across 4000 dots start at 0, 1000 and 3000.
    col.x = width * x / total;
    x += c.width;
    col.width = width * x / total - col.x;
    col.field = static_cast<int>(detail.fields.indexOf(c.field));
    col.add = c.add.isEmpty() ? -1 : static_cast<int>(detail.fields.indexOf(c.add));
    col.subtract = c.subtract.isEmpty() ? -1 : static_cast<int>(detail.fields.indexOf(c.subtract));
    // Summed and balance columns get consecutive slots, used as offsets into a row's stretch of
    // `sums_` or `balances_`. With two summed columns, the third sum row starts at 4 and its
    // second sum is at 5.
    if (c.sum) col.sumAt = sumCols_++;
    if (c.isBalance()) col.balanceAt = balanceCols_++;
    if (c.format.isEmpty()) {
      col.quick = Col::Quick::Text;
    } else if (c.format == QLatin1String("date")) {
      col.quick = Col::Quick::Date;
      col.probeWidth = fonts.width(QStringLiteral("00.00.0000"), Fonts::kBodyPt);
    } else {
      col.quick = Col::Quick::Number;
      // Every fraction digit the format may show, each digit as wide as the widest.
      const QString probe = ReportData::format(0.1111111, c.format);
      QString signs;
      int digits = 0;
      bool fraction = false;
      for (const QChar ch : probe) {
        if (ch.isDigit()) {
          ++digits;
          if (!fraction) ++col.probeDigits;
        } else {
          fraction = fraction || ch == QLatin1Char(',');
          signs += ch;
        }
      }
      col.probeWidth = fonts.width(signs, Fonts::kBodyPt) + digits * digitWidth_;
    }
    cols_ << col;
  }

  // The plan: group headings, data rows, group sums and the closing sum, with every sum and
  // running balance worked out in the same pass.
  const QVector<QSqlRecord>& rows = detail.rows;
  const int n = static_cast<int>(rows.size());
  const int group = def.groupField.isEmpty() ? -1 : static_cast<int>(detail.fields.indexOf(def.groupField));
  plan_.reserve(n + 2);
  QVector<double> running(balanceCols_, 0.0), groupSums(sumCols_, 0.0), allSums(sumCols_, 0.0);
  // The row records the size of `sums_` before the values are appended, so it points at its own
  // first sum.
  auto closeSums = [&](Kind kind, int first, int last, QVector<double>& values) {
    plan_ << Row{kind, first, last, static_cast<int>(sums_.size())};
    sums_ << values;
  };
  int groupStart = 0;
  QString key;
  for (int i = 0; i < n; ++i) {
    if (group >= 0) {
      const QString k = rows[i].value(group).toString();
      // A group is a run of equal neighbours: keys A, A, B, A give three groups, so rows must
      // arrive ordered by the group field. The test for the first row is needed because an empty
      // first key equals the initial `key`.
      if (i == 0 || k != key) {
        // The finished group is closed before its sums are cleared and `groupStart` moves on.
        if (i > 0 && sumCols_) closeSums(Kind::GroupSum, groupStart, i - 1, groupSums);
        groupSums.fill(0.0);
        key = k;
        groupStart = i;
        plan_ << Row{Kind::Group, i, i};
      }
    }
    Row r{Kind::Data, i, i};
    for (int k = 0; k < cols_.size(); ++k) {
      const Col& c = cols_[k];
      // Balances are not reset at a group heading; they run through the whole table.
      if (c.balanceAt >= 0) running[c.balanceAt] += amount(c, i);
      if (c.sumAt >= 0) {
        const double a = amount(c, i);
        groupSums[c.sumAt] += a;
        allSums[c.sumAt] += a;
      }
    }
    if (balanceCols_) {
      r.values = static_cast<int>(balances_.size());
      // Stored after this row's amounts are added, so the balance shown includes the row itself.
      balances_ << running;
    }
    plan_ << r;
  }
  // The last group has no key change after it to close it.
  if (group >= 0 && n > 0 && sumCols_) closeSums(Kind::GroupSum, groupStart, n - 1, groupSums);
  // Added even when there are no data rows; the sums are then zero and `last` is -1.
  if (sumCols_) closeSums(Kind::Sum, 0, n - 1, allSums);

  // Heights come last because cells() reads the finished sums and balances.
  headerHeight_ = heightOf(headerCells(), false);
  heights_.reserve(plan_.size());
  for (const Row& r : plan_)
    heights_ << static_cast<float>(r.kind == Kind::Data ? dataRowHeight(r) : heightOf(cells(r), r.kind == Kind::Group));
}

// Judges each cell from its raw value and column probe. The first one not shown to fit sends the
// whole row to the exact route through cells() and heightOf().
double DetailTable::dataRowHeight(const Row& r) const {
  const QSqlRecord& rec = data_.detail().rows[r.first];
  for (int k = 0; k < cols_.size(); ++k) {
    const Col& c = cols_[k];
    const double box = boxWidth(k, false);
    const QVariant v = c.balanceAt >= 0 ? QVariant(balances_[r.values + c.balanceAt]) : rec.value(c.field);
    if (v.isNull()) continue;
    bool fits = false;
    switch (c.quick) {
      case Col::Quick::Text: {
        const bool shownAsIs = v.typeId() == QMetaType::QString || v.typeId() == QMetaType::LongLong ||
                               v.typeId() == QMetaType::Int;
        const QString s = shownAsIs ? v.toString() : QString();
        fits = shownAsIs && !s.contains(QLatin1Char('\n')) && fonts_.width(s, Fonts::kBodyPt) <= box;
        break;
      }
      case Col::Quick::Date: {
        const QString s = v.typeId() == QMetaType::QString ? v.toString() : QString();
        // Only the shape yyyy-mm-dd is checked; the width comes from the probe, as dates in that
        // shape are shown with the same number of characters.
        fits = s.size() == 10 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-') && c.probeWidth <= box;
        break;
      }
      case Col::Quick::Number:
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
          // Shown like 0 in the same format with more whole digits (rounding up may add
          // one: counted on the value plus a half) and maybe a sign.
          const double x = v.toDouble();
          const double a = std::fabs(x) + 0.5;
          // For 999.6, a is 1000.1 and digits is 4, enough for a display rounded to 1000. With one
          // whole digit in the probe, three more digit widths are added.
          const double digits = a < 10 ? 1 : std::floor(std::log10(a)) + 1;
          const double extra = std::max(0.0, digits - c.probeDigits);
          fits = std::isfinite(a) && c.probeWidth + extra * digitWidth_ + (x < 0 ? minusWidth_ : 0) <= box;
        }
        break;
      case Col::Quick::None:
        break;
    }
    if (!fits) return heightOf(cells(r), false);
  }
  // Has to equal what heightOf() returns for a row of single lines, since paintRow() takes its
  // height from there.
  return lineHeight_ + 2 * kPadding + kBorder;
}

// With add or subtract fields the amount is their difference, a missing one counting as 0: 100
// added and 30 subtracted give 70. Otherwise it is the column's own field. Nulls count as 0.
double DetailTable::amount(const Col& c, int row) const {
  const QSqlRecord& r = data_.detail().rows[row];
  if (c.add < 0 && c.subtract < 0) return r.value(c.field).toDouble();
  return (c.add < 0 ? 0 : r.value(c.add).toDouble()) - (c.subtract < 0 ? 0 : r.value(c.subtract).toDouble());
}

QVector<DetailTable::Cell> DetailTable::headerCells() const {
  QVector<Cell> out;
  for (const Column& c : def_.columns) out << Cell{c.caption, true, Wrap::Words, c.align};
  return out;
}

// A group heading gives one cell spanning the table, the other kinds one cell per column. Callers
// must pass a matching `merged` flag, because a cell's index selects its column.
QVector<DetailTable::Cell> DetailTable::cells(const Row& r) const {
  const QVector<QSqlRecord>& rows = data_.detail().rows;
  QVector<Cell> out;
  out.reserve(cols_.size());
  switch (r.kind) {
    case Kind::Group:
      out << Cell{data_.expand(def_.groupHeader, &rows[r.first]), true, Wrap::Words, Qt::AlignLeft};
      break;
    case Kind::Data:
      for (int k = 0; k < cols_.size(); ++k) {
        const Column& col = def_.columns[k];
        const Col& c = cols_[k];
        const QVariant value = c.balanceAt >= 0 ? QVariant(balances_[r.values + c.balanceAt])
                                                : rows[r.first].value(c.field);
        // Amounts and dates keep to one line; a text wraps between its words.
        const bool number = !col.format.isEmpty() || value.typeId() == QMetaType::Double ||
                            value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int;
        out << Cell{ReportData::format(value, col.format), false, number ? Wrap::OneLine : Wrap::Words,
                    col.align};
      }
      break;
    case Kind::GroupSum:
    case Kind::Sum: {
      // The caption goes into the first column without a sum; if every column is summed, there is
      // none. Other such columns get empty cells to keep the indexes aligned.
      int captionAt = -1;
      for (int k = 0; k < cols_.size(); ++k) {
        const Column& col = def_.columns[k];
        const Col& c = cols_[k];
        if (c.sumAt >= 0) {
          const QString sum = ReportData::format(sums_[r.values + c.sumAt], col.format);
          out << Cell{sum, true, Wrap::OneLine, col.align};
        } else {
          if (captionAt < 0) captionAt = k;
          out << Cell{};
        }
      }
      if (captionAt >= 0)
        out[captionAt] = Cell{r.kind == Kind::Sum ? def_.sumCaption : QStringLiteral("Ara Toplam"), true,
                              Wrap::Words, Qt::AlignLeft};
      break;
    }
  }
  return out;
}

double DetailTable::boxWidth(int column, bool merged) const {
  const double w = merged ? width_ : cols_[column].width;
  // Border and padding take 81.25 dots, so a 1000-dot column leaves 918.75 for text. The floor of
  // 1 keeps very narrow columns from giving a zero or negative width.
  return std::max(1.0, w - kBorder - 2 * kPadding);
}

Fitted DetailTable::fitted(int column, const QString& text, bool bold) const {
  // Only the text is known here, so the column's format alone decides; cells() also looks at the
  // value's type.
  const bool number = !def_.columns[column].format.isEmpty();
  return fitText(fonts_, text, bold, boxWidth(column, false), number ? Wrap::OneLine : Wrap::Words);
}

double DetailTable::heightOf(const QVector<Cell>& cells, bool merged) const {
  // One body line is the least height, even when every cell is empty or shrunk. Taller cells raise
  // it: three lines at 9 pt count as three body lines.
  double h = lineHeight_;
  for (int k = 0; k < cells.size(); ++k) {
    const Cell& c = cells[k];
    if (c.text.isEmpty()) continue;
    // Most cells fit on one line at the body size: no more to work out.
    const double box = boxWidth(k, merged);
    if (fonts_.width(c.text, Fonts::kBodyPt, c.bold) <= box && !c.text.contains(QLatin1Char('\n'))) continue;
    const Fitted f = fitText(fonts_, c.text, c.bold, box, c.wrap);
    if (f.lines.size() > 1 || f.pt != Fonts::kBodyPt)
      h = std::max(h, f.lines.size() * lineHeightOf(fonts_.metrics(f.pt, c.bold)));
  }
  return h + 2 * kPadding + kBorder;
}

double DetailTable::paintRow(QPainter* p, double y, const QVector<Cell>& cells, bool merged,
                             const QColor& back, PainterFont& font) const {
  const double h = heightOf(cells, merged);
  // An invalid colour means no background, as for data and sum rows.
  if (back.isValid()) p->fillRect(QRectF(0, y, width_, h), back);
  p->setPen(Qt::black);
  for (int k = 0; k < cells.size(); ++k) {
    const Cell& c = cells[k];
    if (c.text.isEmpty()) continue;
    const double left = (merged ? 0 : cols_[k].x) + kBorder / 2 + kPadding;
    const double width = boxWidth(k, merged);
    const Fitted f = fitText(fonts_, c.text, c.bold, width, c.wrap);
    const QFontMetricsF& fm = fonts_.metrics(f.pt, c.bold);
    const double lh = lineHeightOf(fm);
    // A line set smaller than the body keeps to the middle of a body line.
    double top = y + kBorder / 2 + kPadding + (f.lines.size() == 1 ? (lineHeight_ - lh) / 2 : 0);
    // `font` carries over from row to row and starts at 0 pt, so the first text drawn sets the
    // painter's font. Nothing else may change that font between rows.
    if (f.pt != font.pt || c.bold != font.bold) {
      font = {f.pt, c.bold};
      p->setFont(Fonts::forPainter(fonts_.font(f.pt, c.bold), p));
    }
    for (const QString& line : f.lines) {
      double x = left;
      if (c.align & Qt::AlignRight) x = left + width - fonts_.width(line, f.pt, c.bold);
      else if (c.align & Qt::AlignHCenter) x = left + (width - fonts_.width(line, f.pt, c.bold)) / 2;
      // drawText() places the baseline, so the ascent is added to the top of the line.
      p->drawText(QPointF(x, top + fm.ascent()), line);
      top += lh;
    }
  }
  return h;
}

// Repeats the heading row on every call, so each page's part has one. `first` and `end` must lie
// within the plan, as they are not clamped here. The painter keeps the last font and pen set.
double DetailTable::paint(QPainter* p, double y, int first, int end) const {
  if (isEmpty()) return 0;
  const double top = y;
  // The rules go on after the rows: one across under each row, and each column's edge in one
  // stroke down every run of rows that are not a group heading spanning the table.
  QVector<QLineF> rules{QLineF(0, y, width_, y)};
  double run = y;
  auto closeRun = [&](double bottom) {
    // Starts at column 1 because the table's outer edges are drawn separately.
    for (int k = 1; k < cols_.size(); ++k) rules << QLineF(cols_[k].x, run, cols_[k].x, bottom);
  };
  PainterFont font;
  y += paintRow(p, y, headerCells(), false, kHeaderBack, font);
  rules << QLineF(0, y, width_, y);
  for (int r = first; r < end; ++r) {
    const Row& row = plan_[r];
    const bool merged = row.kind == Kind::Group;
    const double h = paintRow(p, y, cells(row), merged, merged ? kGroupBack : QColor(), font);
    if (merged) {
      // Column edges stop at the top of a group heading and resume at its bottom, leaving the
      // spanning cell undivided.
      closeRun(y);
      run = y + h;
    }
    y += h;
    rules << QLineF(0, y, width_, y);
  }
  closeRun(y);
  rules << QLineF(0, top, 0, y) << QLineF(width_, top, width_, y);
  QPen rule(kRule, kBorder);
  // The default square cap would push each stroke half a pen width past its end.
  rule.setCapStyle(Qt::FlatCap);
  p->setPen(rule);
  p->drawLines(rules);
  return y - top;
}

QString DetailTable::plainText() const {
  if (isEmpty()) return {};
  QStringList out;
  // Empty cells still add an empty line, so the position of a line tells its column in rows that
  // are not group headings.
  for (const Cell& c : headerCells()) out << c.text;
  for (const Row& r : plan_)
    for (const Cell& c : cells(r)) out << c.text;
  return out.join(QLatin1Char('\n'));
}

QString DetailTable::plainText(int first, int end) const {
  QStringList out;
  // The range is clamped, so one reaching past the table gives only the rows that exist, and an
  // empty range gives an empty string.
  for (int r = std::max(0, first); r < std::min(end, rowCount()); ++r)
    for (const Cell& c : cells(plan_[r])) out << c.text;
  return out.join(QLatin1Char('\n'));
}

}  // namespace report
