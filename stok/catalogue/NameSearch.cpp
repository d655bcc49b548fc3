/*
 * Finds rows of a configurable table by the start of a name, by an exact name or by a barcode, and
 * keeps one of them as the chosen row. Typing, the drop-down arrow, keys and double-clicks lead to
 * sorgu(), barcodeEnter() or pickFromList(), and these all end in choose(), which stores the
 * record and signals the change. Two flags guard the text box: settingText_ while the code itself
 * writes to it, held_ while the window has the search suspended. Database errors are caught here,
 * so the owner sees an empty choice and not an exception.
 */
#include "NameSearch.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>

#include "data/Database.h"
#include "data/Search.h"
#include "platform/FormBase.h"
#include "platform/Msg.h"

namespace catalogue {
namespace {

// A typing box whose drop-down arrow runs the search instead of opening its own empty list.
class SearchBox : public QComboBox {
 public:
  SearchBox(std::function<void()> onDropDown, QWidget* parent)
      : QComboBox(parent), onDropDown_(std::move(onDropDown)) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
  }
  // The base class is not called, so the combo's own list never opens.
  void showPopup() override { onDropDown_(); }

 private:
  std::function<void()> onDropDown_;
};

}  // namespace

NameSearch::NameSearch(QWidget* host, NameSearchSource source, NameSearchRules rules)
    : QObject(host), host_(host), src_(std::move(source)), rules_(std::move(rules)) {
  Combo1 = new SearchBox(
      [this] {
        // Read at each click: the window's own action replaces the search completely, list and
        // choice included.
        if (rules_.dropDown) rules_.dropDown();
        else dropDown();
      },
      host);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  List1 = new QListWidget(host);
  List1->setObjectName(QStringLiteral("List1"));
  List1->hide();
  Command10 = new QPushButton(QStringLiteral("X"), host);
  Command10->setObjectName(rules_.closeButton);
  Command10->setFixedSize(20, 20);
  Command10->hide();
  // Without a barcode column Text1 stays null, which is why attach() and barcodeEnter() test it.
  if (!src_.barcode.isEmpty()) {
    Text1 = new QLineEdit(host);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->installEventFilter(this);
  }
  // The keys reach the combo or its line edit, whichever holds the focus.
  Combo1->installEventFilter(this);
  Combo1->lineEdit()->installEventFilter(this);
  List1->installEventFilter(this);
  // setText() changes the box too and raises this same signal; without the settingText_ test,
  // showing a loaded product would search again and replace the choice with the first match.
  connect(Combo1, &QComboBox::editTextChanged, this, [this](const QString& t) {
    if (!settingText_ && !held_) sorgu(t);
  });
  connect(List1, &QListWidget::itemDoubleClicked, this, [this] { pickFromList(); });
  connect(Command10, &QPushButton::clicked, this, [this] { hideList(); });
}

void NameSearch::attach(FormBase* form) {
  form->onEnter(Combo1, [this] { enterInBox(); });
  form->onEnter(Combo1->lineEdit(), [this] { enterInBox(); });
  form->onEnter(List1, [this] { pickFromList(); });
  if (Text1) form->onEnter(Text1, [this] { barcodeEnter(); });
  // A window searching products by barcode takes a scan there, unless it named its own entry.
  if (Text1 && !form->scanEntry().box) form->setScanEntry({Text1});
}

// Returning true consumes the key. A key handled at the line edit therefore does not travel on to
// the combo, which is watched as well, and Down does not reach the combo's own handling. When
// there is no barcode box, Text1 is null and equals no watched object.
bool NameSearch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (watched == Combo1 || watched == Combo1->lineEdit()) {
    if (enter) enterInBox();
    else if (key == Qt::Key_Down) intoList();
    return enter || key == Qt::Key_Down;
  }
  if (watched == List1 && enter) {
    pickFromList();
    return true;
  }
  if (watched == Text1 && enter) {
    barcodeEnter();
    return true;
  }
  return false;
}

// An empty record yields an invalid QVariant, so callers can tell "no choice" from a real key.
QVariant NameSearch::chosenKey() const { return chosen_.isEmpty() ? QVariant() : chosen_.value(src_.key); }

QString NameSearch::chosenName() const {
  return chosen_.isEmpty() ? QString() : chosen_.value(src_.name).toString();
}

// Every change of chosen_ passes through here. chosenChanged is emitted even when the same row is
// chosen again or the record is empty, so listeners have to check hasChoice().
void NameSearch::choose(const QSqlRecord& r) {
  chosen_ = r;
  emit chosenChanged();
}

void NameSearch::clearChoice() { choose({}); }

void NameSearch::chooseFirst() {
  QSqlRecord r;
  try {
    r = db::row(QStringLiteral("SELECT * FROM %1 ORDER BY %2 LIMIT 1").arg(src_.table, src_.key));
  } catch (const DbError&) {
  }
  choose(r);
}

// Rebuilds the list and emits chosenChanged before searched. The list is shown even when it has no
// entries; dropDown() hides it again in that case, typing does not.
void NameSearch::sorgu(const QString& typed) {
  // A failing search lists nothing and chooses nothing.
  QVector<QSqlRecord> rows;
  try {
    // A row without a name cannot be told apart in the list.
    QSqlQuery q = db::exec(QStringLiteral("SELECT * FROM %1 WHERE %2 <> '' AND %3 ORDER BY %4 LIMIT %5")
                               .arg(src_.table, src_.name, search::prefixClause(src_.name), src_.key)
                               .arg(kMaxNames),
                           {search::prefixValue(typed)});
    while (db::next(q)) rows.push_back(q.record());
  } catch (const DbError&) {
  }
  List1->clear();
  for (const QSqlRecord& r : rows) {
    auto* item = new QListWidgetItem(r.value(src_.name).toString(), List1);
    // The key travels with the entry because two rows may carry the same name; pickFromList()
    // reads the row back by it.
    item->setData(Qt::UserRole, r.value(src_.key));
  }
  showList();
  // With typingChooses off, even a search with matches clears the earlier choice, so a changed
  // text never stays paired with the row picked before.
  choose(rows.isEmpty() || !rules_.typingChooses ? QSqlRecord() : rows.first());
  emit searched();
}

// Changes only the text: the chosen row stays as it was. The flag works because the combo emits
// editTextChanged before setEditText() returns.
void NameSearch::setText(const QString& text) {
  settingText_ = true;
  Combo1->setEditText(text);
  settingText_ = false;
}

// When several rows share the name, the one with the lowest key wins. The text box is not touched.
void NameSearch::urunbul(const QString& name) {
  QSqlRecord r;
  try {
    r = db::row(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3 LIMIT 1")
                    .arg(src_.table, src_.name, src_.key),
                {name});
  } catch (const DbError&) {
  }
  choose(r);
}

void NameSearch::barcodeEnter() {
  if (!Text1) return;
  QSqlRecord r;
  try {
    r = db::row(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3 LIMIT 1")
                    .arg(src_.table, src_.barcode, src_.key),
                {Text1->text()});
  } catch (const DbError&) {
  }
  // The choice is emptied before the message appears, so an unknown barcode does not leave the
  // previous product chosen behind the dialog.
  choose(r);
  if (r.isEmpty()) msg::info(host_, src_.unknownBarcode, src_.unknownBarcodeTitle);
}

// A second click on the arrow closes the list. Opening it runs a full search, so under
// typingChooses the first match becomes the chosen row even if another had been picked.
void NameSearch::dropDown() {
  if (List1->isVisible()) {
    hideList();
    return;
  }
  sorgu(Combo1->currentText());
  if (List1->count() > 0) {
    List1->setCurrentRow(0);
    List1->setFocus();
  } else {
    hideList();
  }
}

void NameSearch::enterInBox() {
  if (Combo1->currentText().isEmpty() && rules_.emptyEnter) {
    rules_.emptyEnter();
    return;
  }
  intoList();
}

void NameSearch::intoList() {
  if (List1->count() == 0) return;
  showList();
  List1->setCurrentRow(0);
  List1->setFocus();
}

// The text is set through setText() so that it starts no new search, which would choose the first
// match instead of the entry picked. If the row cannot be read any more, the choice becomes empty
// and picked is still emitted.
void NameSearch::pickFromList() {
  QListWidgetItem* item = List1->currentItem();
  if (!item || held_) return;
  const QVariant key = item->data(Qt::UserRole);
  setText(item->text());
  hideList();
  // The row listed, also when another card carries the same name.
  QSqlRecord r;
  try {
    r = db::row(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(src_.table, src_.key), {key});
  } catch (const DbError&) {
  }
  choose(r);
  emit picked();
}

// Places the list directly under the box in host coordinates, with the close button above its
// right edge. For a box 180 wide whose lower left corner is at (10, 64), the list is 250 wide and
// the 20 pixel button goes to x = 10 + 250 - 20 = 240, y = 64 - 20 = 44. Both are raised because
// they float over their sibling controls.
void NameSearch::showList() {
  const QPoint p = Combo1->mapTo(host_, QPoint(0, Combo1->height()));
  List1->setGeometry(p.x(), p.y(), std::max(Combo1->width(), 250), 220);
  Command10->move(p.x() + List1->width() - Command10->width(), p.y() - Command10->height());
  List1->raise();
  Command10->raise();
  List1->show();
  Command10->show();
  if (List1->count() > 0 && !List1->currentItem()) List1->setCurrentRow(0);
}

void NameSearch::hideList() {
  // The keyboard in the list goes back to the name box it was searched from: hidden with the
  // keyboard, the list would pass it on to whatever follows it, where nobody aimed it.
  if (List1->hasFocus() && Combo1->isVisible() && Combo1->isEnabled()) Combo1->setFocus(Qt::OtherFocusReason);
  List1->hide();
  Command10->hide();
}

}  // namespace catalogue
