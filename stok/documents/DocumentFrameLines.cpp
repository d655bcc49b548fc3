// The document frame's line actions: add, change, delete, a line's product replaced.
#include "DocumentFrame.h"

#include <QLineEdit>

#include "FrameParts.h"
#include "data/Database.h"
#include "data/Session.h"
#include "data/TableModel.h"

namespace doc {

using namespace frame;

// ---- lines -------------------------------------------------------------------------------

void DocumentFrame::addLine() {
  if (locked_) return;
  Notice n = Notice::None;
  try {
    n = engine_.add(entry());
  } catch (const DbError& e) {
    dbFailed(this, e);
    return;
  }
  if (n != Notice::None) {
    notify(n);
    if (n == Notice::NoCustomer) openCustomerPicker();
    if (n == Notice::NoQuantity) Text3->setFocus();
    if (n == Notice::BadDiscount) focusBadDiscount();
    return;
  }
  // The entry area now stands for the line just added, which no click loaded.
  entryRow_.forget();
  Text1->clear();
  Text1->setFocus();
  showDocument();
}

void DocumentFrame::changeLine() {
  if (locked_) return;
  if (!policy().changeRight.isEmpty() && !session::require(this, policy().changeRight)) return;
  if (engine_.lineCount() == 0) return notify(Notice::NothingToChange);
  const qint64 line = entryRow_.target();
  if (engine_.rowOf(line) < 0) return notify(Notice::SelectLine);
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
  entryRow_.forget();
  showDocument();
}

void DocumentFrame::güncel() {
  if (engine_.rowOf(selectedLine_) < 0) return;
  Notice n = Notice::None;
  try {
    n = engine_.recompute(selectedLine_);
  } catch (const DbError& e) {
    dbFailed(this, e);
    return;
  }
  if (n != Notice::None) return notify(n);
  showDocument();
  lineChanged(selectedLine_);
}

bool DocumentFrame::lineProductChosen(const QSqlRecord& stokkart) {
  if (locked_ || engine_.rowOf(selectedLine_) < 0) return false;
  const qint64 id = selectedLine_;
  engine_.replaceProduct(id, stokkart);  // throws DbError, the line unchanged
  showDocument();
  lineChanged(id);
  return true;
}

void DocumentFrame::showLines() {
  model_->reload();
  // Laid out now rather than by the view's deferred timer, so the lines are painted once.
  DataGrid5->doItemsLayout();
  const int row = engine_.rowOf(selectedLine_);
  if (row < 0) return;
  loadingLine_ = true;
  DataGrid5->selectRow(row);
  loadingLine_ = false;
}

}  // namespace doc
