#pragma once
// The popup of earlier prices of the product in the entry area for the document's party: shown
// by the first pointer move over the product name, hidden (and armed again) over the bare entry
// frame. Which saved query, captions and place it has come from the window's policy.
#include <QObject>
#include <functional>
#include <optional>

#include "Policy.h"
#include "data/RecordSet.h"

class QGroupBox;
class QLabel;
class QTableView;
class QWidget;
class TableModel;

namespace doc {

class PricePopup : public QObject {
 public:
  // What the popup asks of its window when it is about to show.
  struct Source {
    std::function<qint64()> product;   // 0: no product in the entry area
    std::function<std::optional<qint64>()> party;  // none: no party chosen (the box is empty)
    std::function<qint64()> document;  // the open document: its own lines are no history
  };
  // `name` is the product name label, `frame` the entry frame, `lines` the line grid.
  PricePopup(const PriceHistory& config, QWidget* window, QLabel* name, QWidget* frame,
             QTableView* lines, Source source);

  QGroupBox* frame() const { return box_; }
  QTableView* grid() const { return grid_; }
  int arming() const { return arming_; }

  void overName();
  void overFrame();
  void pressedOnLines();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void place();
  void showHistory();

  PriceHistory config_;
  QLabel* name_;
  QWidget* entryFrame_;
  QTableView* lines_;
  Source source_;
  RecordSet history_;
  TableModel* model_ = nullptr;
  QGroupBox* box_ = nullptr;
  QTableView* grid_ = nullptr;
  int arming_ = 0;
};

}  // namespace doc
