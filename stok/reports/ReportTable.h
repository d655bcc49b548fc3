#pragma once
// The detail table of a report, laid out by rows and columns: the column widths are fixed once
// from the definition, a row's height comes from its own cells, and a page paints only the rows
// it holds. Laying out costs one pass over the rows with one text measurement a cell.
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QStringList>
#include <QVector>
#include <array>
#include <map>

#include "ReportData.h"
#include "ReportDefinition.h"

class QPainter;

namespace report {

// Pages are laid out in dots of 1/1200 inch, whatever device they are painted on.
constexpr double kDotsPerInch = 1200;
// A length given in screen pixels (1/96 inch), in dots.
constexpr double dots(double screenPixels) { return screenPixels * kDotsPerInch / 96.0; }

// A device that only answers measurements, at the layout's resolution: text is measured and the
// small text documents of a page are laid out against it, then painted through a scaled painter.
class LayoutDevice : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return nullptr; }

 protected:
  int metric(PaintDeviceMetric m) const override;
};

// The report's fonts and their measurements on the layout device, one per size and weight.
class Fonts {
 public:
  static constexpr double kBodyPt = 9;
  static constexpr double kSmallestPt = 6;
  static constexpr double kStepPt = 0.5;

  QFont font(double pt, bool bold = false) const;
  const QFontMetricsF& metrics(double pt, bool bold = false) const;
  // The width of `text` on one line, as metrics(pt, bold) measure it. Report fonts set no
  // kerning, so a text of Turkish letters, digits and signs is as wide as its characters
  // together: each character is measured once.
  double width(const QString& text, double pt, bool bold = false) const;
  QPaintDevice* device() const { return &device_; }
  // `font` (measured on the layout device) for painting through `painter`, whose transform
  // maps dots onto its device.
  static QFont forPainter(QFont font, const QPainter* painter);

 private:
  struct Face {
    QFontMetricsF metrics;
    std::array<float, 0x180> advances;  // up to Latin Extended-A; negative: not measured yet
  };
  Face& face(double pt, bool bold) const;

  mutable LayoutDevice device_;
  mutable std::map<std::pair<int, bool>, Face> faces_;
};

// A text fitted into a box's width: the size it is drawn at and its lines.
struct Fitted {
  double pt = Fonts::kBodyPt;
  QStringList lines;
};
// Words: wraps between words, a size smaller only when a word would not fit otherwise.
// OneLine (amounts, dates): a size smaller until it fits on one line.
enum class Wrap { Words, OneLine };
Fitted fitText(const Fonts& fonts, const QString& text, bool bold, double width, Wrap wrap);

class DetailTable {
 public:
  // Lays the rows of `data`'s detail source out across `width` dots.
  DetailTable(const Definition& def, const ReportData& data, const Fonts& fonts, double width);

  bool isEmpty() const { return cols_.isEmpty(); }
  // Rows after the heading row (groups, data, sums).
  int rowCount() const { return static_cast<int>(plan_.size()); }
  double headerHeight() const { return headerHeight_; }
  double rowHeight(int r) const { return heights_[r]; }
  // How column `column`'s box holds `text`.
  Fitted fitted(int column, const QString& text, bool bold = false) const;

  // Paints the heading row at `y` and rows [first, end) below it; the height painted.
  double paint(QPainter* p, double y, int first, int end) const;
  // The text of every cell, one a line, row after row: the heading row and every row, or only
  // rows [first, end).
  QString plainText() const;
  QString plainText(int first, int end) const;

 private:
  enum class Kind : quint8 { Group, Data, GroupSum, Sum };
  struct Row {
    Kind kind;
    int first;  // the data row; a group's or a sum's first data row
    int last;
    int values = -1;  // sums: where its sums start in `sums_`; data: its balances in `balances_`
  };
  struct Cell {
    QString text;
    bool bold = false;
    Wrap wrap = Wrap::Words;
    Qt::Alignment align = Qt::AlignLeft;
  };
  struct Col {
    double x = 0, width = 0;  // the cell's left edge and width
    int field = -1;           // index in the detail records
    int add = -1, subtract = -1;
    int sumAt = -1, balanceAt = -1;
    // How wide a value of this column can come out at the body size, known without formatting
    // it: a date; a number's format with its whole part at its least (digits are added per
    // value) and every fraction digit; a text measured as it is.
    enum class Quick : quint8 { Text, Number, Date, None } quick = Quick::None;
    double probeWidth = 0;
    int probeDigits = 0;  // whole-part digits of the number shown for 0
  };

  QVector<Cell> cells(const Row& r) const;
  QVector<Cell> headerCells() const;
  double heightOf(const QVector<Cell>& cells, bool merged) const;
  // A data row's height; a row whose every cell surely fits one line is not formatted.
  double dataRowHeight(const Row& r) const;
  double digitWidth_ = 0, minusWidth_ = 0;
  struct PainterFont {  // the font the painter holds, set again only when a cell needs another
    double pt = 0;
    bool bold = false;
  };
  double paintRow(QPainter* p, double y, const QVector<Cell>& cells, bool merged, const QColor& back,
                  PainterFont& font) const;
  double amount(const Col& c, int row) const;
  double boxWidth(int column, bool merged) const;

  const Definition& def_;
  const ReportData& data_;
  const Fonts& fonts_;
  double width_;
  QVector<Col> cols_;
  int sumCols_ = 0, balanceCols_ = 0;
  QVector<Row> plan_;
  QVector<float> heights_;
  QVector<double> sums_;      // per sum row, one value a summed column
  QVector<double> balances_;  // per data row, one value a balance column
  double headerHeight_ = 0;
  double lineHeight_ = 0;
};

}  // namespace report
