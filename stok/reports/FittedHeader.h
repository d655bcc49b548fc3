#pragma once
// The column heading of a report screen's grid, which keeps the grid's columns inside its
// visible width: each column at least as wide as its heading, a column of figures (amounts,
// numbers, dates) as wide as an amount of nine digits and as its widest figure (as the list
// model tells them), and the rest of the width shared out among the texts towards the width a
// column would take by itself. Where that does not fit, the headings take two lines, broken
// between words; then the figures give up the room kept beyond what they show; then the texts
// give way below their headings and may be cut. A figure shown is never cut to fit.
#include <QHeaderView>
#include <vector>

class QTableView;

class FittedHeader : public QHeaderView {
  Q_OBJECT
 public:
  explicit FittedHeader(QTableView* view);

  // Lays the columns out for the grid's visible width (done whenever that width changes).
  void fit();
  bool wrapping() const { return wrap_; }
  void setModel(QAbstractItemModel* model) override;

 protected:
  QSize sectionSizeFromContents(int logicalIndex) const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setWrapping(bool on);
  void layOut();
  // The width of a cell that shows `text` whole in the grid's font.
  int cellWidth(const QString& text) const;
  // What a column of figures needs whole: the width of the figure it is made for and of the
  // widest it shows; both 0 for a text that may be cut.
  struct Figure {
    int expected = 0, shown = 0;
    bool isFigure() const { return expected > 0 || shown > 0; }
  };
  std::vector<Figure> figures() const;
  // After rows come in: lays the columns out again if one of them cuts a figure.
  void rowsRead();
  QTableView* view_;
  bool wrap_ = false;
  int fittedWidth_ = -1;
  bool fitting_ = false;
};
