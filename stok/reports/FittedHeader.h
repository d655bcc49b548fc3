#pragma once
// The column heading of a report screen's grid, which keeps the grid's columns inside its
// visible width: each column at least as wide as its heading, the rest of the width shared out
// towards the width a column would take by itself. Where the headings do not fit on one line
// they take two, broken between words, and the columns fit again.
#include <QHeaderView>

class QTableView;

class FittedHeader : public QHeaderView {
  Q_OBJECT
 public:
  explicit FittedHeader(QTableView* view);

  // Lays the columns out for the grid's visible width (done whenever that width changes).
  void fit();
  bool wrapping() const { return wrap_; }

 protected:
  QSize sectionSizeFromContents(int logicalIndex) const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setWrapping(bool on);
  QTableView* view_;
  bool wrap_ = false;
  int fittedWidth_ = -1;
};
