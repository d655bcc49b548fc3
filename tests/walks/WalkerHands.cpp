// A person's keys and a scanner's, told apart: a scan is a burst of stamped keys, a person's keys
// are QTest keys. The steps where the two meet: a product chosen by name and then a quantity
// typed, F3 on a line and then a scan, ",5" and Enter twice, a quantity that is also a barcode,
// and a scan into whatever state the keyboard can reach (an open calendar or combo list, a card
// editor's box, the invoice number, the close question).
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <cmath>

#include "Keys.h"
#include "Walker.h"
#include "data/Database.h"
#include "documents/DocumentFrame.h"
#include "platform/EditableGrid.h"
#include "platform/WindowRegistry.h"

namespace walk {
namespace {
// Looks a card up by its name, as the name list shows it. nameThenQuantity() uses the number to
// say which product may change.
qint64 productNamed(const QString& name) {
  return db::scalar(QStringLiteral("SELECT stokkodu FROM stokkart WHERE ürünisim = ?"), {name}).toLongLong();
}
// The counterpart of productNamed() for barcodes. scanner() reads a result of 0 as a code the
// catalogue does not know.
qint64 productCoded(const QString& code) {
  return db::scalar(QStringLiteral("SELECT stokkodu FROM stokkart WHERE barkod = ?"), {code}).toLongLong();
}
}  // namespace

// Sends one scan, to the given widget or to wherever the keyboard is, and records the code in
// scanned_ and everScanned_. It then judges the message texts the scan brought up: a known code
// refused as unknown inside a document becomes the fault, unless an earlier fault stands or the
// check is held back.
void Walker::scanner(const QString& code, QWidget* to) {
  scanned_ << code;
  everScanned_.insert(code);
  QWidget* at = to ? to : QApplication::focusWidget();
  noteScanInto(at);
  // Marks the end of boxTexts_ before the keys go out, so that the loop below judges just the
  // texts this scan added. With three texts already there it starts at index 3.
  const qsizetype shown = boxTexts_.size();
  // Asked before the scan, so the verdict rests on the catalogue as it stood when the code was
  // read.
  const bool known = productCoded(code) != 0;
  testkeys::scan(code, 4, to);
  settle(false);
  // A barcode of the catalogue scanned into a document is never refused as unknown: the scan
  // reads the code whole, whatever the box held before.
  if (known && fault_.isEmpty() && !heldBack("knownScans") && dynamic_cast<doc::DocumentFrame*>(formOf(at)))
    for (qsizetype i = shown; i < boxTexts_.size(); ++i)
      if (boxTexts_[i].contains(QStringLiteral("barkodlu ürün bulunmamaktadir"))) {
        fault_ = QStringLiteral("the scan %1 into %2 (%3) was refused as an unknown barcode").arg(code, name(at), name(formOf(at)));
        break;
      }
}

// Types a text one key at a time and asks for the focus anew before each character, because a key
// may move the focus or open a window, and the rest must then land there as it would for a person.
// With neither a focused widget nor an active window the remaining characters are dropped. The
// keys go through toLatin1(), which gives 0 for a character outside Latin-1, so the text must stay
// within that set.
void Walker::person(const QString& text) {
  for (const QChar c : text) {
    QWidget* at = QApplication::focusWidget();
    if (!at) at = QApplication::activeWindow();
    if (!at) return;
    notePersonTyping(at, text);
    QTest::keyClick(at, c.toLatin1());
  }
}

// Presses a single key by the same rule as person(): the focused widget first, then the active
// window, and no key at all if there is neither.
void Walker::personKey(int key) {
  QWidget* at = QApplication::focusWidget();
  if (!at) at = QApplication::activeWindow();
  if (at) QTest::keyClick(at, static_cast<Qt::Key>(key));
}

// Gives a document ready for a line: the front one if its form is in the list, otherwise a newly
// opened one. Null means that none can be had now, for example under a modal window or when Text1
// is read-only, and callers then end their step. The list must not be empty. A name given twice is
// drawn twice as often, so {"Form3", "Form3", "Form12", "Form14"} picks Form3 half the time.
doc::DocumentFrame* Walker::workingDocument(const QStringList& forms) {
  if (QApplication::activeModalWidget()) return nullptr;
  auto* d = dynamic_cast<doc::DocumentFrame*>(front());
  // The chance is drawn last, so it counts just when the front document already fits; now and then
  // a form is opened by name all the same.
  if (!d || !forms.contains(d->objectName()) || chance(30)) {
    const QString form = forms[below(static_cast<int>(forms.size()))];
    d = dynamic_cast<doc::DocumentFrame*>(openNamed(form));
    // A purchase takes no line before its supplier.
    if (d && (form == QLatin1String("Form2") || form == QLatin1String("Form11"))) {
      // Choosing the party runs the program's own windows, and the document may be gone
      // afterwards. The guarded pointer watches the same object as d, so d may be used further
      // only while w is not null.
      QPointer<QWidget> w = d;
      if (!chooseParty(w, 0) || !w) return nullptr;
    }
  }
  if (!d || !usable(d->Text1) || d->Text1->isReadOnly()) return nullptr;
  current_ = d;
  return d;
}

// Sums the document's lines by product, read from the database and not from the grid. Two lines of
// one product with 2 and 1 give 3. A null document and one without stored lines both give an empty
// table.
QHash<qint64, double> Walker::quantities(doc::DocumentFrame* d) const {
  QHash<qint64, double> out;
  if (!d) return out;
  const doc::LineTable& t = d->policy().lines;
  // The table and key names come from the document's policy and are put into the text, since SQL
  // cannot bind identifiers; the document number is bound as a value.
  QSqlQuery q = db::exec(QStringLiteral("SELECT stokkodu, total(miktar) FROM %1 WHERE %2 = ? GROUP BY stokkodu").arg(t.table, t.key),
                         {d->documentNumber()});
  while (db::next(q)) out.insert(q.value(0).toLongLong(), q.value(1).toDouble());
  return out;
}

// Compares the document's quantities with those taken before a step. No product but the expected
// one may have moved, and that one just by an allowed amount. A product that has not moved passes,
// so a refused entry is no fault. The amounts are sizes without direction: from 1 to 3 and from 3
// to 1 are both a move of 2. With an expected product of 0, a change of any other product number
// is a fault.
void Walker::checkQuantities(doc::DocumentFrame* d, const QHash<qint64, double>& before, qint64 product,
                             const QList<double>& allowed, const QString& what) {
  if (!d || !fault_.isEmpty()) return;
  const QHash<qint64, double> now = quantities(d);
  // A document closed meanwhile (its lines gone with it) is judged by no line.
  if (now.isEmpty()) return;
  // Both sides are joined, so that a product whose lines vanished is judged as well as one that is
  // new. The missing side reads as 0 through value().
  QSet<qint64> products(before.keyBegin(), before.keyEnd());
  for (auto it = now.begin(); it != now.end(); ++it) products.insert(it.key());
  for (const qint64 p : products) {
    // Quantities are floating-point sums, so a difference below 1e-9 counts as no movement.
    const double moved = std::abs(now.value(p) - before.value(p));
    if (moved < 1e-9) continue;
    const QString cardName = db::scalar(QStringLiteral("SELECT ürünisim FROM stokkart WHERE stokkodu = ?"), {p}).toString();
    if (p != product) {
      fault_ = QStringLiteral("%1: product %2 (%3) moved by %4, not the product the user meant")
                   .arg(what)
                   .arg(p)
                   .arg(cardName)
                   .arg(moved);
      return;
    }
    if (std::none_of(allowed.begin(), allowed.end(), [moved](double a) { return std::abs(a - moved) < 1e-6; })) {
      fault_ = QStringLiteral("%1: the quantity of %2 moved by %3").arg(what, cardName).arg(moved);
      return;
    }
  }
}


// Finds a product through the name box and its list, then types a quantity wherever the program
// has left the keyboard. The chosen product may move by 2 and no other may move. A list that does
// not appear or stays empty ends the step without a verdict.
bool Walker::nameThenQuantity() {
  QPointer<doc::DocumentFrame> d = workingDocument({"Form3", "Form3", "Form12", "Form14"});
  if (!d || !usable(d->Combo1) || !d->Combo1->lineEdit() || !d->List1) return true;
  static const char* const prefixes[] = {"KA", "U", "S", "KAH", "C"};
  const QString prefix = QString::fromUtf8(prefixes[below(std::size(prefixes))]);
  note(QStringLiteral("%1: a person types \"%2\" into the name box").arg(name(d), prefix));
  aim(d->Combo1->lineEdit());
  d->Combo1->lineEdit()->selectAll();
  person(prefix);
  settle(false);
  if (!d || !d->List1->isVisible() || d->List1->count() == 0) return true;
  const int row = below(d->List1->count());
  // The name is copied now, because the list may be hidden or refilled once the choice is made,
  // and the product number is looked up from it later.
  const QString chosen = d->List1->item(row)->text();
  if (chance(50)) {
    note(QStringLiteral("   a double click on \"%1\" in the list").arg(chosen));
    QListWidgetItem* item = d->List1->item(row);
    d->List1->scrollToItem(item);
    testkeys::doubleClick(d->List1->viewport(), d->List1->visualItemRect(item).center());
  } else {
    note(QStringLiteral("   Down %1 time(s) to \"%2\", then Enter").arg(row + 1).arg(chosen));
    // One Down comes first and then one more for each row above the chosen one: row 2 takes 1 + 2
    // = 3 presses, which is the row + 1 in the note. The loop stops early if the document or the
    // list goes away.
    personKey(Qt::Key_Down);
    for (int k = 0; k < row && d && d->List1->isVisible(); ++k) personKey(Qt::Key_Down);
    personKey(Qt::Key_Return);
  }
  settle(true);
  if (!d || QApplication::activeModalWidget()) return true;
  const qint64 product = productNamed(chosen);
  // Taken after the choice, so that a change made by choosing the name is not charged to the typed
  // quantity.
  const QHash<qint64, double> before = quantities(d);
  note(QStringLiteral("   then a person types \"2\" and Enter where the keyboard is (%1)").arg(name(QApplication::focusWidget())));
  person(QStringLiteral("2"));
  personKey(Qt::Key_Return);
  settle(true);
  checkQuantities(d, before, product, {2}, QStringLiteral("\"%1\" chosen from the name list and \"2\" typed").arg(chosen));
  return true;
}

// Types a quantity and F3 on an existing line and then scans, to see that the scan reaches its own
// product and leaves the other lines alone. An empty document first gets a line by a scan.
bool Walker::f3ThenScan() {
  QPointer<doc::DocumentFrame> d = workingDocument({"Form3", "Form12", "Form2", "Form14"});
  if (!d || !d->DataGrid5) return true;
  if (!d->DataGrid5->model() || d->DataGrid5->model()->rowCount() == 0) scanInto(d, knownBarcode());
  settle(false);
  // Asked again because the scan above may have been refused, have opened a question or have
  // closed the document. Without a row, below() would have nothing to draw from.
  if (!d || !d->DataGrid5->model() || d->DataGrid5->model()->rowCount() == 0 || QApplication::activeModalWidget())
    return true;
  const int row = below(d->DataGrid5->model()->rowCount());
  note(QStringLiteral("%1: click line %2, a person types \"2\" and F3").arg(name(d)).arg(row + 1));
  clickLine(d->DataGrid5, row, 0);
  settle(false);
  person(QStringLiteral("2"));
  personKey(Qt::Key_F3);
  settle(true);
  if (!d || QApplication::activeModalWidget()) return true;
  const QString code = chance(70) ? knownBarcode() : QStringLiteral("1001234567890");
  note(QStringLiteral("   then the scanner reads %1 where the keyboard is (%2)").arg(code, name(QApplication::focusWidget())));
  // The baseline stands between F3 and the scan, so whatever F3 itself did to the line is left out
  // of the verdict.
  const QHash<qint64, double> before = quantities(d);
  scanner(code);
  settle(true);
  // A scan adds one of its product, or the quantity the person typed for it; nothing else.
  checkQuantities(d, before, productCoded(code), {1, 2}, QStringLiteral("the scan %1 after F3").arg(code));
  return true;
}

// Scans a known product into a document, then types a text into the quantity box and presses Enter
// the given number of times. The caller says which movements of that product are acceptable. It
// returns without a verdict if the document or its box is not usable.
void Walker::scanThenQuantity(const QStringList& forms, const QString& typed, int enters, const QList<double>& allowed) {
  QPointer<doc::DocumentFrame> d = workingDocument(forms);
  if (!d || !usable(d->Text3)) return;
  const QString code = knownBarcode();
  scanInto(d, code);
  settle(true);
  if (!d || !usable(d->Text3) || QApplication::activeModalWidget()) return;
  // The scan is already in this baseline, so the allowed amounts describe the typing alone.
  const QHash<qint64, double> before = quantities(d);
  note(QStringLiteral("%1: a person clicks the quantity box, types \"%2\" and Enter %3 time(s)").arg(name(d), typed).arg(enters));
  aim(d->Text3);
  // Selecting the old content makes the typed text replace it; otherwise "2" would be joined to
  // what the box held.
  d->Text3->selectAll();
  person(typed);
  for (int k = 0; k < enters; ++k) {
    personKey(Qt::Key_Return);
    settle(false);
  }
  settle(true);
  checkQuantities(d, before, productCoded(code), allowed, QStringLiteral("\"%1\" typed for %2's quantity").arg(typed, code));
}

bool Walker::loneComma() {
  // With one piece scanned, ",5" read as a half moves the product by 0.5 whether the line goes
  // from 1 to 0.5 or a further half is added. The second Enter may enter something more, hence 1
  // and 1.5.
  scanThenQuantity({"Form3", "Form14", "Form19", "Form15", "Form12"}, QStringLiteral(",5"), 2, {0.5, 1, 1.5});
  return true;
}

bool Walker::quantityLikeBarcode() {
  // A quantity that is also a card's barcode ("10000", "2") or a scanned product's.
  static const char* const typed[] = {"10000", "2", "111"};
  const QString quantity = QString::fromUtf8(typed[below(std::size(typed))]);
  const double q = quantity.toDouble();
  // A line set from 1 to the typed quantity moves by q - 1, and the quantity added on top moves by
  // q. For "10000" that accepts 9999 and 10000, and a single piece besides.
  scanThenQuantity({"Form3", "Form12", "Form14", "Form2"}, quantity, 1, {q, q - 1, 1});
  return true;
}

// ---- a scan into every state the keyboard can reach ----------------------------------------

bool Walker::scanIntoState() {
  // The bound of below() must match the number of enumerators, or a state added at the end would
  // not be drawn.
  enum State { Calendar, ComboList, CardBox, InvoiceNumber, CloseQuestion, UnderQuestion };
  const State state = static_cast<State>(below(6));
  const QString code = chance(80) ? knownBarcode() : QStringLiteral("8691234567890");
  switch (state) {
    case Calendar: {
      QPointer<doc::DocumentFrame> d = workingDocument({"Form3", "Form12", "Form2", "Form19"});
      if (!d || !usable(d->DTPicker1)) return true;
      note(QStringLiteral("%1: click the arrow of the date; while the calendar is open the scanner reads %2")
               .arg(name(d), code));
      // The click has to hit the arrow at the right end of the date box, 6 pixels in from the edge
      // and at half height: in a box of 120 by 24 that is the point (114, 12).
      QTest::mouseClick(d->DTPicker1, Qt::LeftButton, {}, QPoint(d->DTPicker1->width() - 6, d->DTPicker1->height() / 2));
      settle(false);
      watchedBurst(code, d, true, false);
      // The scan itself may have closed the calendar, so Esc is sent just to a popup that is still
      // open and not to the document, where it would ask to close.
      if (QWidget* popup = QApplication::activePopupWidget()) {
        note(QStringLiteral("   Esc closes the calendar"));
        QTest::keyClick(popup, Qt::Key_Escape);
      }
      settle(false);
      if (d && chance(50)) finishDocument(d);
      return true;
    }
    case ComboList: {
      QWidget* w = front();
      QComboBox* c = anyCombo(w);
      // Without a combo box in the front window there is nothing to open. This is the one case of
      // the method that returns false.
      if (!c) return false;
      note(QStringLiteral("%1: open the list of %2; while it is open the scanner reads %3").arg(name(w), name(c), code));
      aim(c);
      c->showPopup();
      settle(false);
      watchedBurst(code, w, true, false);
      if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
      return true;
    }
    case CardBox: {
      QPointer<QWidget> w = openNamed(QStringLiteral("Form31"));
      if (!w) return true;
      note(QStringLiteral("Form31: %1").arg(chance(50) ? QStringLiteral("F2") : QStringLiteral("F3")));
      personKey(chance(50) ? Qt::Key_F2 : Qt::Key_F3);
      settle(false);
      if (!w) return true;
      // Gathers the boxes that can take a click at this moment; which ones do depends on what the
      // key above opened. One is drawn from them, and an empty set ends the step.
      std::vector<QWidget*> boxes;
      for (const char* b : {"Text2", "Text3", "Text10", "Text5", "Text6"})
        if (auto* x = w->findChild<QLineEdit*>(QString::fromLatin1(b)); usable(x)) boxes.push_back(x);
      for (QComboBox* c : visible<QComboBox>(w)) boxes.push_back(c);
      if (boxes.empty()) return true;
      QWidget* box = boxes[below(static_cast<int>(boxes.size()))];
      note(QStringLiteral("Form31: a click into %1, then the scanner reads %2").arg(name(box), code));
      // aim() comes first because scanner() is called without a target and reads into the widget
      // that has the focus.
      aim(box);
      scanner(code);
      if (w && chance(60)) {
        note(QStringLiteral("Form31: F4"));
        personKey(Qt::Key_F4);
      }
      return true;
    }
    case InvoiceNumber: {
      QPointer<doc::DocumentFrame> d = workingDocument({"Form19", "Form15", "Form12"});
      if (!d || !usable(d->Text23)) return true;
      // A line is put into an empty document first, so that finishing it below has something to
      // finish. The scan may close the form, which is why the box is tested a second time.
      if (!d->DataGrid5->model() || d->DataGrid5->model()->rowCount() == 0) scanInto(d, knownBarcode());
      if (!d || !usable(d->Text23)) return true;
      note(QStringLiteral("%1: a click into the invoice number, then the scanner reads %2").arg(name(d), code));
      aim(d->Text23);
      scanner(code);
      if (d && chance(70)) finishDocument(d);
      return true;
    }
    case CloseQuestion: {
      QPointer<doc::DocumentFrame> d = workingDocument({"Form3", "Form12", "Form2", "Form14"});
      if (!d) return true;
      // One or two lines, so that Esc meets a document with content. The loop also ends if the
      // document closes under a scan.
      for (int k = chance(50) ? 2 : 1; k > 0 && d; --k) scanInto(d, knownBarcode());
      if (!d || QApplication::activeModalWidget()) return true;
      note(QStringLiteral("%1: Esc; every question gets a scan while it is up").arg(name(d)));
      // Set before Esc, because the question may come up while that key is still being handled.
      scanUnderBoxes_ = true;
      personKey(Qt::Key_Escape);
      settle(true);
      return true;
    }
    case UnderQuestion: {
      note(QStringLiteral("every question and refusal of this step gets a scan while it is up"));
      scanUnderBoxes_ = true;
      // Any step added to this table must take no arguments and return bool. The one drawn runs in
      // full, with its questions and refusals scanned into.
      static bool (Walker::*const acts[])() = {&Walker::scan, &Walker::workDocument, &Walker::deleteRow,
                                                &Walker::pressKey, &Walker::clickButton};
      (this->*acts[below(std::size(acts))])();
      return true;
    }
  }
  return true;
}

// ---- a moment to cut the program off at ----------------------------------------------------

QString Walker::cutMoment() {
  // Counts as one step however many attempts it takes. An empty text from oneCutMoment() means
  // that the state could not be set up. After four such attempts the result is empty too, and the
  // caller must allow for that.
  ++stepNo_;
  note(QStringLiteral("%1. the moment the program is cut off at").arg(stepNo_));
  QString moment;
  for (int tries = 0; tries < 4 && moment.isEmpty(); ++tries) moment = oneCutMoment();
  return moment;
}

// Brings the program into one state worth interrupting and describes it in words. A modal window
// already open is taken as it is. So when a scan leaves a question up and the attempt returns
// empty, the next attempt reports that question as the moment.
QString Walker::oneCutMoment() {
  if (QWidget* modal = QApplication::activeModalWidget()) return name(modal) + QStringLiteral(" open");
  switch (below(3)) {
    case 0: {  // a document with lines
      QPointer<doc::DocumentFrame> d = workingDocument({"Form3", "Form3", "Form12", "Form11", "Form2", "Form14"});
      if (!d) return {};
      // Between one and four scans, ended early if the document closes.
      for (int k = 1 + below(4); k > 0 && d; --k) scanInto(d, knownBarcode());
      settle(true);
      return d ? QStringLiteral("%1 number %2 with lines").arg(name(d)).arg(d->documentNumber()) : QString();
    }
    case 1: {  // a settlement dialog over a document
      QPointer<doc::DocumentFrame> d = workingDocument({"Form3", "Form12", "Form2"});
      if (!d || !d->Combo2) return {};
      for (int k = 1 + below(3); k > 0 && d; --k) scanInto(d, knownBarcode());
      if (!d || QApplication::activeModalWidget()) return {};
      // Collects the positions of the entries other than "Peşin", so the draw is made among the
      // remaining terms. The values are indexes into Combo2, not into this vector.
      std::vector<int> kinds;
      for (int i = 0; i < d->Combo2->count(); ++i)
        if (d->Combo2->itemText(i) != QLatin1String("Peşin")) kinds.push_back(i);
      if (kinds.empty()) return {};
      const int kind = kinds[below(static_cast<int>(kinds.size()))];
      note(QStringLiteral("%1: choose \"%2\", then F4").arg(name(d), d->Combo2->itemText(kind)));
      d->Combo2->setCurrentIndex(kind);
      // QComboBox sends activated() for a user's choice and not for setCurrentIndex(), so it is
      // sent by hand for the form to react as to a click.
      emit d->Combo2->activated(kind);
      QTest::keyClick(d->Text1, Qt::Key_F4);
      settle(false);
      // The state counts just if F4 really left a dialog open; a document that refused or finished
      // at once gives an empty text and another attempt.
      QWidget* dialog = QApplication::activeModalWidget();
      return dialog ? QStringLiteral("%1 open over %2").arg(name(dialog), name(d)) : QString();
    }
    default: {  // a correction
      if (!correctSale()) return {};
      // The correction window is fetched from the registry by name, since correctSale() reports
      // just success.
      auto* c = dynamic_cast<doc::DocumentFrame*>(windows::find(QStringLiteral("Form118")));
      if (!usable(c)) return {};
      if (chance(60)) scanInto(c, knownBarcode());
      settle(true);
      return QStringLiteral("Form118 on sale %1").arg(c->documentNumber());
    }
  }
}

}  // namespace walk
