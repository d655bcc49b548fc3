// The document frame's line actions: add, change, delete, a line's product replaced.
#include "DocumentFrame.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <algorithm>

#include "FrameParts.h"
#include "data/Database.h"
#include "data/Session.h"
#include "data/TableModel.h"

namespace doc {

using namespace frame;

// ---- lines -------------------------------------------------------------------------------

void DocumentFrame::addLine() {
  if (locked_) return;
  if (loneComma()) return;
  followToday();
  Notice n = Notice::None;
  try {
    n = engine_.add(entry());
  } catch (const DbError& e) {
    dbFailed(this, e);
    return;
  }
  if (n != Notice::None) {
    notify(n);
    quantityRefused(n);
    if (n == Notice::CardGone) productGone();
    if (n == Notice::NoCustomer) openCustomerPicker();
    if (n == Notice::NoQuantity) Text3->setFocus();
    if (n == Notice::BadDiscount) focusBadDiscount();
    return;
  }
  // The entry area now stands for the line just added, which no click loaded.
  forgetLine();
  Text1->clear();
  Text1->setFocus();
  showDocument();
}

bool DocumentFrame::mayChangeLine() {
  const Notice n = engine_.mayChange();
  notify(n);
  return n == Notice::None;
}

void DocumentFrame::changeLine() {
  if (locked_) return;
  if (!mayChangeLine()) return;
  if (engine_.lineCount() == 0) return notify(Notice::NothingToChange);
  const qint64 line = entryRow_.target();
  if (engine_.rowOf(line) < 0) return notify(Notice::SelectLine);
  if (loneComma()) return;
  if (Text9->text().isEmpty()) Text9->setText(QStringLiteral("0"));
  Notice n = Notice::None;
  try {
    n = engine_.change(line, entry());
  } catch (const DbError& e) {
    dbFailed(this, e);
    return;
  }
  if (n != Notice::None) {
    notify(n);
    quantityRefused(n);
    if (n == Notice::CardGone) productGone();
    if (n == Notice::NoQuantity) Text3->setFocus();
    if (n == Notice::BadDiscount) focusBadDiscount();
    return;
  }
  showDocument();
  notify(Notice::Changed);
}

void DocumentFrame::deleteLine() {
  if (locked_) return;
  if (!policy().deleteRight.isEmpty() && !session::require(this, policy().deleteRight)) return;
  Notice n = Notice::None;
  try {
    n = engine_.remove(entryRow_.target());
  } catch (const DbError& e) {
    dbFailed(this, e);
    return;
  }
  if (n != Notice::None) return notify(n);
  selectedLine_ = 0;
  forgetLine();
  showDocument();
}

void DocumentFrame::güncel() {
  const qint64 id = entryRow_.target();
  if (engine_.rowOf(id) < 0) return;
  Notice n = Notice::None;
  try {
    n = engine_.recompute(id);
  } catch (const DbError& e) {
    dbFailed(this, e);
    return;
  }
  if (n != Notice::None) return notify(n);
  showDocument();
  lineChanged(id);
}

void DocumentFrame::productGone() {
  // Nothing of the deleted card stays in the entry row: the next product is scanned or chosen.
  clearProduct();
  Text1->setFocus();
}

LineAnswer DocumentFrame::lineProductChosen(const QSqlRecord& stokkart) {
  // The product search changes the line the entry row holds, the one highlighted, as F3 does:
  // a line clicked before a scan or an added line is no longer the user's choice. The change
  // needs this window's change right, as F3 does.
  const qint64 id = entryRow_.target();
  if (locked_ || engine_.rowOf(id) < 0) return LineAnswer::NoLine;
  const Notice n = engine_.replaceProduct(id, stokkart);  // throws DbError, the line unchanged
  if (n != Notice::None) {
    notify(n);
    return LineAnswer::Refused;
  }
  showDocument();
  lineChanged(id);
  return LineAnswer::Taken;
}

void DocumentFrame::showLines() {
  // The current cell's column outlives the reload: Enter in a cell leaves the cell current.
  const int column = DataGrid5->currentIndex().column();
  model_->reload();
  // Laid out now rather than by the view's deferred timer, so the lines are painted once.
  DataGrid5->doItemsLayout();
  markEntryLine(column);
}

void DocumentFrame::forgetLine() {
  entryRow_.forget();
  // While a line is being loaded the grid already stands on it.
  if (!loadingLine_) markEntryLine();
}

void DocumentFrame::markEntryLine(int column) {
  const QScopedValueRollback quiet(loadingLine_, true);
  QItemSelectionModel* selection = DataGrid5->selectionModel();
  const int row = engine_.rowOf(entryRow_.target());
  if (row < 0) {
    selection->clear();
    return;
  }
  if (column < 0) column = DataGrid5->currentIndex().column();
  if (column < 0) column = std::max(0, DataGrid5->horizontalHeader()->logicalIndexAt(0));
  selection->setCurrentIndex(DataGrid5->model()->index(row, column),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace doc
