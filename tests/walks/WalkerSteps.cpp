// The single steps of a walk: a window from the menu or another one brought forward, a scan,
// text typed into a box or a cell and what follows it, a key, a button, a choice in a list or a
// picker, Delete, the documents' entry row and the customer card's ledgers.
#include <QAbstractSpinBox>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "Walker.h"
#include "catalogue/PickerDialog.h"
#include "documents/DocumentFrame.h"
#include "platform/EditableGrid.h"
#include "shell/MDIForm1.h"
#include "shell/Menu.h"

namespace walk {
namespace {
// The products of the walk's shop, as a scanner reads them, and one no card has.
const char* const kBarcodes[] = {"111", "222", "333", "444", "555", "999"};
}  // namespace

// Like the other steps here, returns true once it has acted; a step that finds nothing to work on
// returns false, so that another can be tried.
bool Walker::openFromMenu() {
  // Mostly the windows that write: documents, the customer card, the registers, expenses.
  // A window named twice comes up twice as often.
  static const QStringList working{"Form3", "Form3", "Form12", "Form12", "Form2", "Form11", "Form11",
                                   "Form14", "Form19", "Form15", "Form4", "Form4", "Form4", "Form9",
                                   "Form9", "Form10", "Form7", "Form8", "Form17", "Form99"};
  const auto& all = menu::subButtons();
  std::vector<const menu::SubButton*> subs;
  const bool work = chance(85);
  // A button goes into the draw once for each time its window is named in the working list: Form4
  // three times, a window not named there not at all. In the other walks each button goes in once,
  // so the rest of the menu is reached too.
  for (const menu::SubButton& b : all)
    for (int n = work ? static_cast<int>(working.count(QString::fromUtf8(b.window))) : 1; n > 0; --n)
      subs.push_back(&b);
  openThroughMenu(*subs[below(static_cast<int>(subs.size()))]);
  return true;
}

// Needs a second window to go to and no modal dialog, which would block the others. The draw does
// not leave out the window already in front.
bool Walker::switchWindow() {
  const std::vector<QWidget*> open = openWindows();
  if (open.size() < 2 || QApplication::activeModalWidget()) return false;
  bringToFront(open[below(static_cast<int>(open.size()))]);
  return true;
}

// Applies just when a document is in front and its barcode box can take text. The code is drawn
// from the whole list, the one no card has included.
bool Walker::scan() {
  auto* doc = dynamic_cast<doc::DocumentFrame*>(front());
  if (!doc || !usable(doc->Text1) || doc->Text1->isReadOnly()) return false;
  scanInto(doc, QString::fromUtf8(kBarcodes[below(std::size(kBarcodes))]));
  return true;
}

// Draws from the first four codes, so "555" and "999" never come from here; the steps that need a
// product line to follow use this one.
QString Walker::knownBarcode() { return QString::fromUtf8(kBarcodes[below(4)]); }

// A caller that has already noted the scan as part of a longer action passes logged as false, so
// the log does not tell it twice. Selecting the old text first lets the code replace it.
void Walker::scanInto(doc::DocumentFrame* doc, const QString& code, bool logged) {
  if (logged) note(QStringLiteral("%1: scan %2").arg(name(doc), code));
  aim(doc->Text1);
  doc->Text1->selectAll();
  scanner(code);
}

bool Walker::typeIntoBox() {
  QWidget* w = front();
  const std::vector<QLineEdit*> boxes = editableBoxes(w);
  if (boxes.empty()) return false;
  QLineEdit* box = boxes[below(static_cast<int>(boxes.size()))];
  // The day boxes are typed into now and then only: they lead to few writes.
  if (box->objectName() == QLatin1String("qt_spinbox_lineedit") && chance(80)) return false;
  const QString text = randomText();
  const bool replace = chance(75);
  note(QStringLiteral("%1: type \"%2\" into %3%4").arg(name(w), text, name(box),
                                                       replace ? QString() : QStringLiteral(" (after its text)")));
  aim(box);
  if (replace) {
    box->selectAll();
    // An empty text sends no keys at all, so the selected content would stay; Backspace is what
    // empties the box.
    if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
  } else {
    // Moves the caret to the end without selecting, so the keys append to what the box holds.
    box->end(false);
  }
  // Keys go to the widget holding the keyboard: a spin or date box, not its inner text.
  QWidget* to = box;
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(box->parentWidget())) to = spin;
  // Emptying a box is typing too: it is reported as a backspace, since an empty string would say
  // nothing was pressed.
  notePersonTyping(box, text.isEmpty() ? QStringLiteral("\b") : text);
  QTest::keyClicks(to, text);
  settle(false);
  if (box) followUp(box, nullptr);
  return true;
}

// Puts the editable cells of all visible grids into one list and draws once, so a grid with more
// cells is chosen more often. The typing goes to typeCell without Enter, which leaves the next
// move to followUp.
bool Walker::typeIntoCell() {
  QWidget* w = front();
  std::vector<std::pair<EditableGrid*, QModelIndex>> cells;
  for (EditableGrid* g : visible<EditableGrid>(w)) {
    if (!g->model()) continue;
    const int rows = g->model()->rowCount();
    // A set has no fixed order from one run to the next: sorted, for replay.
    QList<int> columns = g->editableColumns().values();
    std::sort(columns.begin(), columns.end());
    for (int c : columns)
      for (int r = 0; r < rows; ++r) cells.emplace_back(g, g->model()->index(r, c));
  }
  if (cells.empty()) return false;
  auto [grid, index] = cells[below(static_cast<int>(cells.size()))];
  typeCell(grid, index.row(), index.column(), randomText(), false);
  return true;
}

// Clicks the cell, opens it by typing or by a double click, types the text, then presses Enter or
// hands the open editor to followUp. After each settle the grid is checked again, because the
// window's own handlers may have closed it.
void Walker::typeCell(EditableGrid* grid, int row, int column, const QString& text, bool enter) {
  const QModelIndex index = grid->model()->index(row, column);
  note(QStringLiteral("%1: type \"%2\" into %3 row %4 column %5")
           .arg(name(formOf(grid)), text, name(grid))
           .arg(row + 1)
           .arg(grid->model()->headerData(column, Qt::Horizontal).toString()));
  QPointer<EditableGrid> alive(grid);
  clickLine(grid, row, column);
  settle(false);
  // The click may have reloaded the grid with fewer lines or closed its window; the row is used
  // again only if it still exists.
  if (!alive || !grid->isVisible() || !grid->model() || row >= grid->model()->rowCount()) return;
  // A person opens a cell by typing on it after the click (the first key replaces what it showed),
  // or by a double click.
  if (below(2) == 0 && grid->hasFocus() && !text.isEmpty()) {
    note(QStringLiteral("   typing opens it"));
    grid->setCurrentIndex(index);
    // The first character goes to the grid, which opens the editor with it, and the rest goes to
    // the editor: for "12,5" the grid gets "1" and the editor "2,5". Sending it all to the editor
    // would type the first character twice.
    QTest::keyClicks(grid, text.left(1));
    settle(false);
    if (!alive || !grid->isVisible()) return;
    QLineEdit* typed = nullptr;
    // The open editor is looked for as a visible line edit under the viewport. None means the cell
    // refused to open, which is noted and is no fault.
    for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) typed = e;
    if (!typed) {
      note(QStringLiteral("   the cell did not open"));
      return;
    }
    QTest::keyClicks(typed, text.mid(1));
    if (!enter) return followUp(typed, grid);
    note(QStringLiteral("   then Enter"));
    QTest::keyClick(typed, Qt::Key_Return);
    return;
  } else {
    // An empty text comes here too, as it has no first key to open the cell with.
    note(QStringLiteral("   a double click opens it"));
    clickCell(grid, index, true);
  }
  settle(false);
  if (!alive || !grid->isVisible()) return;
  QLineEdit* editor = nullptr;
  for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
    if (e->isVisible()) editor = e;
  if (!editor) {
    note(QStringLiteral("   the cell did not open"));
    return;
  }
  // A double click opens the cell with its old value in it; selecting that value makes the typed
  // text replace it, as the first key does on the other path.
  editor->selectAll();
  QTest::keyClicks(editor, text);
  if (!enter) {
    followUp(editor, grid);
    return;
  }
  note(QStringLiteral("   then Enter"));
  QTest::keyClick(editor, Qt::Key_Return);
}

// What a person does next with a text just typed: half the draws press a key, and the rest click a
// button, click another line, close the window or do nothing. The grid is null when the text went
// into a plain box.
void Walker::followUp(QWidget* typedInto, QTableView* grid) {
  static const int keys[] = {Qt::Key_Return, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab,
                             Qt::Key_F2,     Qt::Key_F3,     Qt::Key_F4,     Qt::Key_F7,
                             Qt::Key_F12,    Qt::Key_F5,     Qt::Key_Down};
  // Guarded pointers, because the typing before this call may already have closed the window.
  QPointer<QWidget> box(typedInto);
  QPointer<QTableView> view(grid);
  switch (below(6)) {
    case 0:
    case 1:
    case 2: {
      const int key = keys[below(std::size(keys))];
      note(QStringLiteral("   then %1").arg(keyText(key)));
      if (box) QTest::keyClick(box, static_cast<Qt::Key>(key));
      // Tab is the user moving the keyboard on purpose, and so is Enter in a box: where it lands
      // (once the step has settled), the user aimed.
      tabbed_ = tabbed_ || key == Qt::Key_Tab || key == Qt::Key_Return;
      return;
    }
    case 3: {
      const std::vector<QAbstractButton*> b = buttons(front());
      // With no button to click, the break leads to the last note, so the log still says that
      // nothing followed.
      if (b.empty()) break;
      QAbstractButton* button = b[below(static_cast<int>(b.size()))];
      note(QStringLiteral("   then click %1 \"%2\"").arg(name(button), button->text()));
      click(button);
      return;
    }
    case 4:
      // A grid with a single line has no other line to move to, so it must hold at least two.
      if (view && view->model() && view->model()->rowCount() > 1) {
        const int row = below(view->model()->rowCount());
        note(QStringLiteral("   then click line %1").arg(row + 1));
        clickLine(view, row);
        return;
      }
      break;
    case 5:
      if (chance(50)) {
        note(QStringLiteral("   then the close box of %1").arg(name(front())));
        // A cell still open when its window closes is dropped: what closing writes, it asks first.
        const QString before = view ? fingerprint() : QString();
        // The count of message boxes is kept to tell a silent write from one the user was asked
        // about: if it has grown by the time the window has closed, a changed fingerprint is
        // accepted.
        const int boxes = boxes_;
        if (QWidget* w = front()) {
          // A window inside the MDI area is closed through its frame, as its close box does; one
          // without a frame is closed directly.
          if (QMdiSubWindow* s = subWindowOf(w)) s->close();
          else w->close();
        }
        settle(false);
        // The text taken before is empty when no grid was involved, so the check covers open cells
        // only.
        if (!before.isEmpty() && boxes_ == boxes && fingerprint() != before)
            fault_ = QStringLiteral("the close box wrote to the ledgers with a typed cell open and no question asked");
        return;
      }
      break;
  }
  note(QStringLiteral("   then nothing"));
}

// F4 stands twice in the table and so comes up twice as often as the other keys.
bool Walker::pressKey() {
  static const int keys[] = {Qt::Key_F2,  Qt::Key_F3,     Qt::Key_F4,     Qt::Key_F5,
                             Qt::Key_F7,  Qt::Key_F9,     Qt::Key_F11,    Qt::Key_F12,
                             Qt::Key_F4,  Qt::Key_Escape, Qt::Key_Return, Qt::Key_Delete};
  QWidget* w = front();
  if (!w) return false;
  // The key goes where the window's keyboard is. When that widget is missing or hidden, the window
  // itself gets it.
  QWidget* target = w->focusWidget() && w->focusWidget()->isVisible() ? w->focusWidget() : w;
  const int key = keys[below(std::size(keys))];
  note(QStringLiteral("%1: %2 in %3").arg(name(w), keyText(key), name(target)));
  QTest::keyClick(target, static_cast<Qt::Key>(key));
  return true;
}

bool Walker::clickButton() {
  QWidget* w = front();
  const std::vector<QAbstractButton*> b = buttons(w);
  if (b.empty()) return false;
  QAbstractButton* button = b[below(static_cast<int>(b.size()))];
  note(QStringLiteral("%1: click %2 \"%3\"").arg(name(w), name(button), button->text()));
  click(button);
  return true;
}

// Empty combos are left out, so a caller can draw an item from the one returned without checking
// its count.
QComboBox* Walker::anyCombo(QWidget* w) {
  std::vector<QComboBox*> combos;
  for (QComboBox* c : visible<QComboBox>(w))
    if (c->count() > 0) combos.push_back(c);
  return combos.empty() ? nullptr : combos[below(static_cast<int>(combos.size()))];
}

// Returns -1 for a null grid, one without a model and one with all its columns hidden, so callers
// must test before using the result as a column.
int Walker::anyShownColumn(QTableView* grid) {
  std::vector<int> columns;
  for (int c = 0; grid && grid->model() && c < grid->model()->columnCount(); ++c)
    if (!grid->isColumnHidden(c)) columns.push_back(c);
  return columns.empty() ? -1 : columns[below(static_cast<int>(columns.size()))];
}

bool Walker::chooseInCombo() {
  QWidget* w = front();
  QComboBox* c = anyCombo(w);
  if (!c) return false;
  const int i = below(c->count());
  note(QStringLiteral("%1: choose \"%2\" in %3").arg(name(w), c->itemText(i), name(c)));
  aim(c);
  // Setting the index from code does not emit the signals of a user's choice, so they are emitted
  // by hand; without them the slots that answer a choice would not run. They are sent even when
  // the drawn item was already the current one.
  c->setCurrentIndex(i);
  emit c->activated(i);
  emit c->textActivated(c->itemText(i));
  return true;
}

// Picks a line in an open picker by Enter, a double click or F11. Some runs pick twice, for a
// picker that stays open after a choice, and the second pick draws its list and line afresh.
bool Walker::pickInPicker() {
  PickerDialog* picker = nullptr;
  for (QWidget* w : openWindows())
    if (auto* p = dynamic_cast<PickerDialog*>(w)) picker = p;
  if (!picker) return false;
  current_ = picker;
  const int times = chance(30) ? 2 : 1;
  for (int k = 0; k < times; ++k) {
    QPointer<PickerDialog> alive(picker);
    std::vector<QTableView*> lists;
    for (QTableView* t : visible<QTableView>(picker))
      if (t->model() && t->model()->rowCount() > 0) lists.push_back(t);
    if (lists.empty()) {
      // An empty list on the first round means nothing was done, so the step is given up. On the
      // second round a pick has already happened, and the step counts.
      if (k == 0) return false;  // nothing listed: the step does something else
      note(QStringLiteral("   %1 lists nothing now").arg(name(picker)));
      return true;
    }
    QTableView* list = lists.front();
    const int row = below(list->model()->rowCount());
    const int how = below(3);
    note(QStringLiteral("%1: pick line %2 by %3").arg(name(picker)).arg(row + 1)
             .arg(how == 0 ? QStringLiteral("Enter") : how == 1 ? QStringLiteral("double click") : QStringLiteral("F11")));
    // Taken before the click, since the click itself may already change something. It is compared
    // once the choice has settled, even if the picker is gone by then.
    const std::vector<DocumentLines> lines = documentLines();
    clickLine(list, row);
    // The click alone may close the picker, and then its list must not be touched again.
    if (!alive) return true;
    if (how == 0) QTest::keyClick(list, Qt::Key_Return);
    else if (how == 1) clickCell(list, list->model()->index(row, 0), true);
    else QTest::keyClick(list, Qt::Key_F11);
    settle(false);
    checkPickedLines(lines);
    if (!alive || !picker->isVisible()) return true;
  }
  return true;
}

// Returns a random visible grid with at least one row, or null, so callers can draw a row from it
// directly.
QTableView* Walker::listWithLines(QWidget* w) {
  std::vector<QTableView*> grids;
  for (QTableView* t : visible<QTableView>(w))
    if (t->model() && t->model()->rowCount() > 0) grids.push_back(t);
  return grids.empty() ? nullptr : grids[below(static_cast<int>(grids.size()))];
}

// Half the time a line is clicked before Delete. Otherwise Delete is pressed with no line chosen,
// to see what the window does then.
bool Walker::deleteRow() {
  QWidget* w = front();
  QTableView* g = listWithLines(w);
  if (!g) return false;
  if (chance(50)) {
    const int row = below(g->model()->rowCount());
    note(QStringLiteral("%1: select line %2 of %3, then Delete").arg(name(w)).arg(row + 1).arg(name(g)));
    clickLine(g, row);
  } else {
    note(QStringLiteral("%1: Delete in %2 with no line selected").arg(name(w), name(g)));
    aim(g);
    // Clearing the selection model drops the current line as well as the selection. It comes after
    // aim, so a line made current by moving the keyboard there is dropped too.
    if (g->selectionModel()) g->selectionModel()->clear();
  }
  if (g) QTest::keyClick(g, Qt::Key_Delete);
  return true;
}

// One draw out of eight picks the work: a product line has two chances, the other kinds one each.
// Number 6 has no case of its own and falls to the default, the customer.
bool Walker::workDocument() {
  auto* doc = dynamic_cast<doc::DocumentFrame*>(front());
  if (!doc) return false;
  const auto box = [doc](const char* n) { return doc->findChild<QLineEdit*>(QString::fromUtf8(n)); };
  // Returns false before noting anything when the box cannot be typed into, so the log holds only
  // what was done.
  const auto typeThen = [&](QLineEdit* b, const QString& text) {
    if (!usable(b) || b->isReadOnly()) return false;
    note(QStringLiteral("%1: type \"%2\" into %3").arg(name(doc), text, name(b)));
    aim(b);
    b->selectAll();
    QTest::keyClicks(b, text);
    followUp(b, nullptr);
    return true;
  };
  static const char* const quantities[] = {"1", "2", "3", "5", "0,5", "10"};
  static const char* const discounts[] = {"0", "1", "2,5", "10", "300"};
  switch (below(8)) {
    case 7: {  // at the till: the discount typed, Enter, and the next product scanned at once
      QLineEdit* discount = box("Text9");
      if (!usable(discount) || discount->isReadOnly()) return false;
      const QString d = QString::fromUtf8(discounts[below(std::size(discounts))]);
      note(QStringLiteral("%1: type \"%2\" into Text9, then Enter").arg(name(doc), d));
      aim(discount);
      discount->selectAll();
      QTest::keyClicks(discount, d);
      QTest::keyClick(discount, Qt::Key_Return);
      // Lets the Enter finish before the burst, so the scan goes where the window has put the
      // keyboard by then.
      settle(false);
      return scannerBurst();
    }
    case 0:
    case 1: {  // a line: scan, perhaps a quantity, then F2 (or Enter in the quantity box)
      const QString code = knownBarcode();
      QLineEdit* quantity = box("Text3");
      const bool typed = usable(quantity) && !quantity->isReadOnly() && chance(60);
      const QString q = QString::fromUtf8(quantities[below(std::size(quantities))]);
      // Enter is chosen only when a quantity is typed, as it is pressed in that box; a line
      // without one is always finished by F2.
      const bool enter = typed && chance(40);
      note(QStringLiteral("%1: scan %2%3, then %4").arg(name(doc), code,
                                                       typed ? QStringLiteral(", quantity ") + q : QString(),
                                                       enter ? QStringLiteral("Enter") : QStringLiteral("F2")));
      QPointer<doc::DocumentFrame> alive(doc);
      // Not logged, as the note above already tells the whole line: scan, quantity and closing
      // key.
      scanInto(doc, code, false);
      settle(false);
      // The scan may have closed the document or brought another window to the front; the keys
      // meant for this document must not go there, so the step ends.
      if (!alive || front() != doc) return true;
      if (typed && usable(quantity)) {
        aim(quantity);
        quantity->selectAll();
        QTest::keyClicks(quantity, q);
      }
      if (!alive || front() != doc) return true;
      // The closing key goes to the quantity box when a quantity was typed into it, and otherwise
      // to the barcode box.
      QTest::keyClick(typed && usable(quantity) ? static_cast<QWidget*>(quantity) : doc->Text1,
                      enter ? Qt::Key_Return : Qt::Key_F2);
      return true;
    }
    case 2: return typeThen(box("Text9"), QString::fromUtf8(discounts[below(std::size(discounts))]));
    // Draws from the first four discounts only, so "300" is never typed into these two boxes,
    // while Text9 can get it.
    case 3: return typeThen(box(chance(50) ? "Text20" : "Text21"), QString::fromUtf8(discounts[below(4)]));
    case 4: {
      auto* kinds = doc->findChild<QComboBox*>(QStringLiteral("Combo2"));
      if (usable(kinds) && kinds->count() > 0 && chance(80)) {
        const int i = below(kinds->count());
        note(QStringLiteral("%1: choose \"%2\" in Combo2, then F4").arg(name(doc), kinds->itemText(i)));
        kinds->setCurrentIndex(i);
        emit kinds->activated(i);
        // Without a usable list, or in the remaining draws, F4 is pressed with the kind as it
        // stands.
        emit kinds->textActivated(kinds->itemText(i));
      } else {
        note(QStringLiteral("%1: F4").arg(name(doc)));
      }
      QTest::keyClick(doc->Text1, Qt::Key_F4);
      return true;
    }
    case 5: {
      auto* lines = doc->findChild<QTableView*>(QStringLiteral("DataGrid5"));
      if (!usable(lines) || !lines->model() || lines->model()->rowCount() == 0) return false;
      const int row = below(lines->model()->rowCount());
      note(QStringLiteral("%1: click line %2").arg(name(doc)).arg(row + 1));
      clickLine(lines, row);
      return true;
    }
    default: {  // the customer: its button, then a line of the picker
      QAbstractButton* choose = nullptr;
      for (QAbstractButton* b : buttons(doc))
        if (b->text().startsWith(QStringLiteral("Cari"))) choose = b;
      if (!choose) return false;
      note(QStringLiteral("%1: click %2 \"%3\"").arg(name(doc), name(choose), choose->text()));
      click(choose);
      settle(false);
      // The result is ignored: the button has been clicked, so the step counts even when no picker
      // came up or it listed nothing.
      pickInPicker();
      return true;
    }
  }
}

// Works on the customer card in front, known by its object name. The last three choices are
// general steps that take the front window themselves, which is this card.
bool Walker::workAccount() {
  QWidget* card = front();
  if (!card || card->objectName() != QLatin1String("Form4")) return false;
  switch (below(5)) {
    case 0: {  // a party from the picker
      auto* pick = card->findChild<QAbstractButton*>(QStringLiteral("Command6"));
      if (!usable(pick)) return false;
      note(QStringLiteral("Form4: click Command6 \"...\" (customer)"));
      click(pick);
      settle(false);
      pickInPicker();
      return true;
    }
    case 1: return cardTab(card, QString(), 60);  // a ledger tab, and one of its views
    case 2: return deleteRow();
    case 3: return typeIntoCell();
    default: return clickButton();
  }
}

// An empty caption draws a tab at random; otherwise the first tab whose text contains the caption
// is taken, and false is returned when none does.
bool Walker::cardTab(QWidget* card, const QString& caption, int viewPercent) {
  auto* tabs = card->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
  if (!usable(tabs)) return false;
  int i = caption.isEmpty() ? below(tabs->count()) : -1;
  for (int k = 0; i < 0 && k < tabs->count(); ++k)
    if (tabs->tabText(k).contains(caption)) i = k;
  if (i < 0) return false;
  note(QStringLiteral("Form4: tab \"%1\"").arg(tabs->tabText(i)));
  tabs->setCurrentIndex(i);
  settle(false);
  std::vector<QAbstractButton*> options;
  // Gathered only after the tab change has settled, so the views offered are those of the card as
  // it now stands.
  for (QAbstractButton* b : buttons(card))
    if (b->objectName().startsWith(QStringLiteral("Option"))) options.push_back(b);
  if (!options.empty() && chance(viewPercent)) {
    QAbstractButton* o = options[below(static_cast<int>(options.size()))];
    note(QStringLiteral("   then click %1 \"%2\"").arg(name(o), o->text()));
    click(o);
    settle(false);
  }
  return true;
}

// Double clicks a random line, whatever the window makes of it: opening something, starting an
// edit or nothing.
bool Walker::doubleClickLine() {
  QWidget* w = front();
  QTableView* g = listWithLines(w);
  if (!g) return false;
  const int row = below(g->model()->rowCount());
  note(QStringLiteral("%1: double click line %2 of %3").arg(name(w)).arg(row + 1).arg(name(g)));
  doubleClick(g, row);
  return true;
}

bool Walker::closeBox() {
  QWidget* w = front();
  if (!w) return false;
  note(QStringLiteral("%1: the close box").arg(name(w)));
  if (QMdiSubWindow* s = subWindowOf(w)) s->close();
  else w->close();
  return true;
}

// The tab drawn may be the one already shown; then nothing changes, but the step still counts.
bool Walker::chooseTab() {
  QWidget* w = front();
  const std::vector<QTabWidget*> tabs = visible<QTabWidget>(w);
  if (tabs.empty()) return false;
  QTabWidget* t = tabs[below(static_cast<int>(tabs.size()))];
  const int i = below(t->count());
  note(QStringLiteral("%1: tab \"%2\" of %3").arg(name(w), t->tabText(i), name(t)));
  t->setCurrentIndex(i);
  return true;
}

}  // namespace walk
