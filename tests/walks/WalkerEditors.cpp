// The editors, registers and lists as a person works them: a stock card changed with Enter
// through its boxes, new prices and a typed VAT; F2 in a register with a cell clicked; a payment
// typed into a clicked ÖDEME cell; a product picker left open while another document takes a
// line; a listed sale deleted and opened again from its list; a stored sale corrected with its
// date moved; a purchase dated in the past, then its correction confirmed unchanged; an expense
// saved after its date was typed whole.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include "Walker.h"
#include "accounts/CorrectionHandOff.h"
#include "data/Database.h"
#include "documents/DocumentFrame.h"
#include "platform/EditableGrid.h"
#include "platform/GridRoles.h"
#include "platform/WindowRegistry.h"
#include "reports/ReportScreen.h"
#include "shell/MDIForm1.h"

namespace walk {
namespace {

// Leading zeros and a four-digit year: 5 March 2027 becomes "05.03.2027". typeDay both types this
// text and writes it in its note, so the two cannot differ.
QString dayText(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

// Takes the first usable grid in findChildren order that holds at least one row, so an empty or
// unusable grid is passed over. Gives null for a null form or when no grid qualifies, and the
// steps below take that as nothing to do.
EditableGrid* gridWithRows(QWidget* form) {
  if (!form) return nullptr;
  for (EditableGrid* g : form->findChildren<EditableGrid*>())
    if (usable(g) && g->model() && g->model()->rowCount() > 0) return g;
  return nullptr;
}

// Every paper's amount and payment, by table and row.
QHash<QString, QString> paperAmounts() {
  // Keys are the table's name, a space and the row's id, values the amount, a slash and the
  // payment: "çek 12" may give "100/40". The table name keeps equal ids of different tables apart,
  // and takeBackPayment cuts the key at the space to get the id back, so both parts must keep
  // their order.
  QHash<QString, QString> out;
  for (const char* t : {"musteriçeki", "musterisenedi", "çek", "senet"}) {
    QSqlQuery q = db::exec(QStringLiteral("SELECT id, tutarı, ödeme FROM %1").arg(QString::fromUtf8(t)));
    while (db::next(q))
      out.insert(QString::fromUtf8(t) + QLatin1Char(' ') + q.value(0).toString(),
                 q.value(1).toString() + QLatin1Char('/') + q.value(2).toString());
  }
  return out;
}

}  // namespace

// A day typed whole into a date box, as a person types it, then Enter.
void Walker::typeDay(QDateEdit* box, const QDate& day) {
  // The caller hands over a live box and must check its own window afterwards: the Enter and the
  // settling may run handlers that close it.
  note(QStringLiteral("   a person types \"%1\" into %2, then Enter").arg(dayText(day), name(box)));
  aim(box);
  box->setFocus(Qt::MouseFocusReason);
  // The old date is selected first so that the typed text replaces it whole instead of being mixed
  // into its sections.
  box->selectAll();
  person(dayText(day));
  personKey(Qt::Key_Return);
  settle(false);
}

// Presses F4, then confirms up to three dialogs in a row. The document must be alive on entry; it
// may be gone on return, so callers hold it in a QPointer or do not touch it again. A dialog still
// open afterwards is left to the caller, who sends it Esc.
void Walker::finishDocument(doc::DocumentFrame* d) {
  note(QStringLiteral("%1: F4 (every question Yes)").arg(name(d)));
  yesToAll_ = true;
  QTest::keyClick(d->Text1, Qt::Key_F4);
  settle(false);
  // Each pass takes whichever modal dialog is in front, be it a new one or the same one still
  // open. The limit of three keeps a dialog that will not accept F11 from holding the walk for
  // ever.
  for (int k = 0; k < 3; ++k)
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      countThenF11(dialog);
      settle(false);
    }
  // The flag belongs to the walker and outlives this call; left on, it would answer the questions
  // of later steps too.
  yesToAll_ = false;
}

// Returns false only when a modal dialog is already open and nothing was touched; every other exit
// is true, even when there was nothing to work on. Only the VAT branch is judged at the end; the
// price branch types its two values and leaves the result unjudged here.
bool Walker::changeCard() {
  if (QApplication::activeModalWidget()) return false;
  QPointer<QWidget> w = openNamed(QStringLiteral("Form31"));
  if (!w) return true;
  auto* list = w->findChild<QTableView*>(QStringLiteral("DataGrid1"));
  // With an empty list no line is clicked, and the step goes on with whatever card the window
  // shows.
  if (list && list->model() && list->model()->rowCount() > 0) {
    const int row = below(list->model()->rowCount());
    note(QStringLiteral("Form31: click line %1 of the card list").arg(row + 1));
    clickLine(list, row);
    settle(false);
  }
  if (!w) return true;
  auto* shown = w->findChild<QLabel*>(QStringLiteral("Label10"));
  // The number is read from the window after the click, so it is the card really shown. A missing
  // label or a text that is no number gives 0, and the check at the end is then skipped.
  const qint64 card = shown ? shown->text().trimmed().toLongLong() : 0;
  // Read before F3, while the stored VAT is still untouched, so that the end can tell a wrong new
  // value from an old one that stayed.
  const QVariant vatBefore = db::scalar(QStringLiteral("SELECT kdv FROM stokkart WHERE stokkodu = ?"), {card});
  note(QStringLiteral("Form31: F3 on card %1").arg(card));
  personKey(Qt::Key_F3);
  settle(false);
  if (!w) return true;
  const bool vat = chance(40);
  if (vat) {
    auto* box = w->findChild<QComboBox*>(QStringLiteral("Combo2"));
    if (!usable(box) || !box->lineEdit()) return true;
    note(QStringLiteral("Form31: a person clicks the VAT box and types \"0\", then Enter"));
    aim(box->lineEdit());
    // Without the selection the "0" would join the text already there: beside "18" it would make
    // another number.
    box->lineEdit()->selectAll();
    person(QStringLiteral("0"));
    personKey(Qt::Key_Return);
  } else {
    note(QStringLiteral("Form31: Enter four times, then a person types \"35\", Enter, \"45\""));
    // The window is looked at before each Enter, since a key may close it.
    for (int k = 0; k < 4 && w; ++k) personKey(Qt::Key_Return);
    person(QStringLiteral("35"));
    personKey(Qt::Key_Return);
    person(QStringLiteral("45"));
  }
  settle(false);
  if (!w) return true;
  // Counted just before F4, so that only a box raised from the saving onward can explain a VAT
  // that was not stored.
  const int boxes = boxes_;
  note(QStringLiteral("Form31: F4"));
  personKey(Qt::Key_F4);
  settle(true);
  if (!vat || card == 0 || !fault_.isEmpty()) return true;
  const QVariant vatAfter = db::scalar(QStringLiteral("SELECT kdv FROM stokkart WHERE stokkodu = ?"), {card});
  // With 18 stored before: 0 afterwards is right, 8 is a wrong value and a fault, 18 is a fault
  // only if boxes_ did not move, because a refusal that speaks is accepted. A card whose VAT was 0
  // already passes whether it was saved or not.
  if (vatAfter.toDouble() != 0 && vatAfter != vatBefore)
    fault_ = QStringLiteral("Form31: the VAT typed \"0\" was stored as %1").arg(vatAfter.toString());
  else if (vatAfter.toDouble() != 0 && boxes_ == boxes)
    fault_ = QStringLiteral("Form31: the VAT typed \"0\" was not stored (it stays %1) and nothing said why")
                 .arg(vatAfter.toString());
  return true;
}

// Checks that what is typed after F2 does not end up in the cell clicked before it: the amounts
// and payments of all four paper tables are compared around the key and the typing.
bool Walker::registerF2() {
  if (QApplication::activeModalWidget()) return false;
  static const char* const registers[] = {"Form9", "Form10", "Form7", "Form8"};
  QPointer<QWidget> w = openNamed(QString::fromUtf8(registers[below(std::size(registers))]));
  EditableGrid* g = gridWithRows(w);
  if (!g) return true;
  // A negative column means that the grid shows none to click.
  const int column = anyShownColumn(g);
  if (column < 0) return true;
  const int row = below(g->model()->rowCount());
  note(QStringLiteral("%1: click line %2, column \"%3\", then F2, then a person types \"4455667\" and Enter")
           .arg(name(w))
           .arg(row + 1)
           .arg(g->model()->headerData(column, Qt::Horizontal).toString()));
  // The click first settles a cell an earlier step left typed: that value is the earlier step's.
  clickLine(g, row, column);
  settle(false);
  const QHash<QString, QString> before = paperAmounts();
  personKey(Qt::Key_F2);
  settle(false);
  person(QStringLiteral("4455667"));
  personKey(Qt::Key_Return);
  settle(true);
  const QHash<QString, QString> now = paperAmounts();
  // Only papers present both times are compared, so a row added or removed by the step is no fault
  // here. The loop stops at the first fault and does not overwrite one already set.
  for (auto it = before.begin(); it != before.end() && fault_.isEmpty(); ++it)
    if (now.contains(it.key()) && now.value(it.key()) != it.value())
      fault_ = QStringLiteral("F2 with a cell clicked, then \"4455667\" Enter: paper %1 went from %2 to %3")
                   .arg(it.key(), it.value(), now.value(it.key()));
  return true;
}

// A payment typed into the cell must either change what is stored or raise a box; silence with
// nothing changed is the fault. The whole stored state is compared through fingerprint(), so the
// payment may be written to any table it covers.
bool Walker::payIntoCell() {
  if (QApplication::activeModalWidget()) return false;
  QPointer<QWidget> w;
  // The card's instalment, cheque and note tabs and the four registers all take a payment typed
  // into their ÖDEME cell.
  static const char* const tabs[] = {"Taksit", "Taksit", "Çek", "Senet"};
  static const char* const registers[] = {"Form9", "Form10", "Form7", "Form8"};
  if (chance(50)) {
    w = openNamed(QStringLiteral("Form4"));
    if (!w || !chooseParty(w, 30) || !w) return true;
    // "Taksit" stands twice in the list so that the instalment tab is drawn more often than either
    // of the others.
    cardTab(w, QString::fromUtf8(tabs[below(std::size(tabs))]), 0);
  } else {
    w = openNamed(QString::fromUtf8(registers[below(std::size(registers))]));
  }
  EditableGrid* g = gridWithRows(w);
  const int paid = columnOf(g, QStringLiteral("ÖDEME"));
  // The column has to exist and be one the grid lets people edit; otherwise there is nothing to
  // judge.
  if (!g || paid < 0 || !g->editableColumns().contains(paid)) return true;
  const int row = below(g->model()->rowCount());
  const QModelIndex cell = g->model()->index(row, paid);
  // The same amount typed again changes nothing and needs no word.
  const bool same = cell.data().toString().trimmed() == QLatin1String("40,00");
  note(QStringLiteral("%1: click the ÖDEME cell of line %2, a person types \"40\" and Enter").arg(name(w)).arg(row + 1));
  // Fingerprint and box count are taken before the click, so whatever the click itself stores or
  // says counts as part of this step, unlike in registerF2, which looks only after it.
  const QString before = fingerprint();
  const int boxes = boxes_;
  clickLine(g, row, paid);
  settle(false);
  // The click can close the window or reload the list with fewer rows, so the row is checked again
  // before an index is built from it.
  if (!w || !g || !g->model() || row >= g->model()->rowCount()) return true;
  // Whether the cell takes typing is seen after the click: a click that ends an entry still being
  // typed frees the grid. The empty last line is no debt and no instalment: its ÖDEME cell takes
  // no typing, and nothing may be stored from it.
  const bool takes = g->model()->flags(g->model()->index(row, paid)) & Qt::ItemIsEditable;
  person(QStringLiteral("40"));
  personKey(Qt::Key_Return);
  settle(true);
  if (!fault_.isEmpty()) return true;
  // A cell that takes no typing must leave the fingerprint as it was, box or no box. One that
  // takes it is at fault only if it did not show "40,00" before, no box came and nothing changed.
  if (!takes && fingerprint() != before)
    fault_ = QStringLiteral("%1: \"40\" typed into the ÖDEME cell of the empty last line stored something").arg(name(w));
  else if (takes && !same && boxes_ == boxes && fingerprint() == before)
    fault_ = QStringLiteral("%1: a payment typed into a clicked ÖDEME cell was dropped without a word").arg(name(w));
  return true;
}

// Leaves the picker of one document open, lets another document take a line and open its name
// list, then picks in the old picker. No result is compared here; the step only brings this order
// of events about.
bool Walker::pickerWhileAnotherLoads() {
  if (QApplication::activeModalWidget()) return false;
  QPointer<doc::DocumentFrame> d = workingDocument({"Form3"});
  if (!d || !d->DataGrid5) return true;
  // The picker is opened from a line, so an empty document is given one first, and the grid is
  // read again because the scan may be refused or close the window.
  if (!d->DataGrid5->model() || d->DataGrid5->model()->rowCount() == 0) scanInto(d, knownBarcode());
  if (!d || !d->DataGrid5->model() || d->DataGrid5->model()->rowCount() == 0) return true;
  const int row = below(d->DataGrid5->model()->rowCount());
  note(QStringLiteral("Form3: double click line %1: the product picker for it").arg(row + 1));
  doubleClick(d->DataGrid5, row);
  settle(false);
  QPointer<QWidget> picker = windows::find(QStringLiteral("Form116"));
  if (!usable(picker)) return true;
  QPointer<doc::DocumentFrame> other = dynamic_cast<doc::DocumentFrame*>(openNamed(QStringLiteral("Form12")));
  if (!other || !usable(other->Text1)) return true;
  scanInto(other, knownBarcode());
  if (other && usable(other->Combo1)) {
    note(QStringLiteral("Form12: click the arrow of the name box, then Esc"));
    // Eight pixels in from the right edge, at half the height, is where the arrow is; a click in
    // the middle would land in the text part.
    QTest::mouseClick(other->Combo1, Qt::LeftButton, {}, QPoint(other->Combo1->width() - 8, other->Combo1->height() / 2));
    settle(false);
    // An ordinary popup gets the Esc itself. Failing that, the key goes to the front window only
    // if it is some third one, so that neither the document nor the picker still needed receives
    // it.
    if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
    else if (front() && front() != other.data() && front() != picker.data()) personKey(Qt::Key_Escape);
    settle(false);
  }
  // The scan or the name box may have closed the picker, and then there is nothing left to pick
  // from.
  if (!usable(picker)) return true;
  bringToFront(picker);
  pickInPicker();
  return true;
}

// Deletes a sale through its list, then opens the same list line again and tries to store it. The
// number goes into deletedSales_, and the verdict is left to checkDeletedSales, which looks for a
// sale stored under it.
bool Walker::deleteListedThenOpen() {
  if (QApplication::activeModalWidget()) return false;
  QPointer<QWidget> w = openNamed(QStringLiteral("Form26"));
  auto* screen = dynamic_cast<reports::ReportScreen*>(w.data());
  if (!screen || !screen->grid(0)) return true;
  if (auto* all = w->findChild<QRadioButton*>(QStringLiteral("Option5")); usable(all)) click(all);
  if (usable(screen->queryButton)) click(screen->queryButton);
  settle(false);
  QTableView* grid = screen->grid(0);
  if (!w || !usable(grid) || !grid->model() || grid->model()->rowCount() == 0) return true;
  const int row = below(grid->model()->rowCount());
  // Read from the list's own data at the row about to be opened, because it is the yardstick for
  // both openings below.
  const qint64 number = screen->list(0).value(row, QStringLiteral("satışkodu")).toLongLong();
  note(QStringLiteral("Form26: \"Bütün satışlar\", double click sale %1, F9 (every question Yes)").arg(number));
  doubleClick(grid, row);
  settle(false);
  auto* c = dynamic_cast<doc::DocumentFrame*>(windows::find(QStringLiteral("Form118")));
  // F9 is pressed with every question answered Yes, so the window must show exactly the sale
  // chosen; otherwise another one would be deleted.
  if (!usable(c) || c->documentNumber() != number) return true;
  // QTest delivers the key before it returns, so questions asked while F9 is handled fall between
  // the two assignments and later ones do not.
  yesToAll_ = true;
  QTest::keyClick(c->Text1, Qt::Key_F9);
  yesToAll_ = false;
  settle(true);
  if (db::scalar(QStringLiteral("SELECT count(*) FROM satışayrıntı WHERE satışkodu = ?"), {number}).toLongLong() > 0)
    return true;  // not deleted (refused, and told why)
  // The query is not run again, so the line of the deleted sale can still be listed; the row is
  // only checked to be in range.
  if (!w || !usable(grid) || row >= grid->model()->rowCount()) return true;
  note(QStringLiteral("Form26: double click the same line again, scan, F4 (every question Yes)"));
  bringToFront(w);
  doubleClick(grid, row);
  settle(false);
  QPointer<doc::DocumentFrame> again = dynamic_cast<doc::DocumentFrame*>(windows::find(QStringLiteral("Form118")));
  // Entered once the table has shown the sale gone, and before the new attempt to store it, so the
  // number is kept even if the window does not open.
  deletedSales_.insert(number);
  // If the list was refreshed meanwhile, the same row may be another sale; comparing the number
  // keeps that one from being changed.
  if (usable(again) && again->documentNumber() == number) {
    scanInto(again, knownBarcode());
    // Cash, so that nothing but the document itself stands in the way of F4.
    if (again && again->Combo2 && again->Combo2->findText(QStringLiteral("Peşin")) >= 0) {
      again->Combo2->setCurrentIndex(again->Combo2->findText(QStringLiteral("Peşin")));
      // Setting the index in code does not emit activated, which Qt keeps for a choice by the
      // user, so it is emitted by hand to run what a real choice would.
      emit again->Combo2->activated(again->Combo2->currentIndex());
    }
    if (again) finishDocument(again);
  }
  return true;
}

// Goes through all numbers noted by deleteListedThenOpen and reports the first one found again; a
// fault already set is kept.
void Walker::checkDeletedSales() {
  // A sale deleted stays deleted: no later step stores a sale under its number.
  for (const qint64 number : std::as_const(deletedSales_))
    if (fault_.isEmpty() &&
        db::scalar(QStringLiteral("SELECT count(*) FROM satışayrıntı WHERE satışkodu = ?"), {number}).toLongLong() > 0)
      fault_ = QStringLiteral("sale %1, deleted, was opened again from its list and stored as a new sale").arg(number);
}

bool Walker::correctWithDateMoved() {
  if (QApplication::activeModalWidget()) return false;
  QList<std::pair<qint64, QString>> stored;
  QSqlQuery q = db::exec(QStringLiteral("SELECT satışkodu, ayrıntı FROM satışayrıntı ORDER BY id"));
  while (db::next(q)) stored.append({q.value(0).toLongLong(), q.value(1).toString()});
  // A correction window already open holds a user's unfinished work, so the step declines instead
  // of replacing it.
  if (stored.isEmpty() || usable(windows::find(QStringLiteral("Form118")))) return false;
  const auto [number, kind] = stored[below(stored.size())];
  // One move forward and one back, since a due day might follow the date in one direction only.
  const int days = chance(50) ? 20 : -3;
  note(QStringLiteral("open sale %1 (%2) for correction, move its date by %3 day(s), F4").arg(number).arg(kind).arg(days));
  // These rows are only text for the notes and the fault. They cannot be compared themselves,
  // because the dates are meant to change.
  const auto terms = [number] {
    QStringList out;
    QSqlQuery q = db::exec(QStringLiteral("SELECT id, tarih, vadetarihi, tutarı, ödeme FROM acikhesap WHERE satisno = ? "
                                          "AND coalesce(ceksenetno, 0) = 0 ORDER BY id"),
                           {number});
    while (db::next(q))
      out << QStringLiteral("%1: %2 due %3 (%4/%5)").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                         q.value(3).toString(), q.value(4).toString());
    return out.join(QStringLiteral("; "));
  };
  note(QStringLiteral("   its account rows: %1").arg(terms()));
  // Days from sale to due day, the value that must survive the move. A sale of 10.01.2027 due
  // 10.02.2027 gives 31; moved by 20 days to 30.01 it must fall due on 02.03, again 31, while an
  // unmoved due day would give 11. Rows with no due day are left out, and sorting by the number
  // makes the order of the rows irrelevant.
  const auto offsets = [number] {
    QStringList out;
    QSqlQuery q = db::exec(QStringLiteral("SELECT CAST(julianday(a.vadetarihi) - julianday(s.satistarihi) AS INTEGER) "
                                          "FROM acikhesap a JOIN satışayrıntı s ON s.satışkodu = a.satisno "
                                          "WHERE a.satisno = ? AND coalesce(a.ceksenetno, 0) = 0 "
                                          "AND coalesce(a.vadetarihi, '') <> '' ORDER BY 1"),
                           {number});
    while (db::next(q)) out << q.value(0).toString();
    return out.join(QLatin1Char(','));
  };
  // Taken before the hand-off, while the sale is stored as it was.
  const QString offsetsBefore = offsets();
  accounts::handOffForCorrection(main_, accounts::DocumentSide::Sale, number);
  settle(false);
  QPointer<doc::DocumentFrame> c = dynamic_cast<doc::DocumentFrame*>(windows::find(QStringLiteral("Form118")));
  if (!usable(c) || c->documentNumber() != number || !usable(c->DTPicker1)) return true;
  current_ = c;
  // The new day is counted from the date the window shows, so the move is relative to the stored
  // sale and not to today.
  typeDay(c->DTPicker1, c->DTPicker1->date().addDays(days));
  if (!c) return true;
  finishDocument(c);
  // Esc closes a dialog that F11 did not settle. If the stored rows then stay untouched, the
  // offsets are equal and the step passes.
  if (QWidget* left = QApplication::activeModalWidget()) QTest::keyClick(left->focusWidget() ? left->focusWidget() : left, Qt::Key_Escape);
  settle(true);
  if (!fault_.isEmpty()) return true;
  // The days from the sale to each day its account falls due stay as they were: the due days
  // move with the sale's date (a cheque or a note keeps the day written on it).
  if (offsets() != offsetsBefore)
    fault_ = QStringLiteral("sale %1 moved by %2 day(s): its account falls due %3 day(s) after it, not %4 (rows now %5)")
                 .arg(number)
                 .arg(days)
                 .arg(offsets(), offsetsBefore, terms());
  return true;
}

bool Walker::pastPurchaseCorrected() {
  // An open Form113 is ruled out at the start, because correctStored would return without judging
  // anything.
  if (QApplication::activeModalWidget() || usable(windows::find(QStringLiteral("Form113")))) return false;
  QPointer<doc::DocumentFrame> d = workingDocument({"Form2"});
  if (!d || !usable(d->DTPicker1) || !d->Combo2) return true;
  note(QStringLiteral("Form2: a purchase dated ten days back"));
  typeDay(d->DTPicker1, QDate::currentDate().addDays(-10));
  if (!d) return true;
  // One or two lines, with the document checked before each scan because the one before may have
  // closed it.
  for (int k = chance(50) ? 2 : 1; k > 0 && d; --k) scanInto(d, knownBarcode());
  if (!d || QApplication::activeModalWidget() || d->Combo2->count() == 0) return true;
  const int kind = below(d->Combo2->count());
  const QString kindText = d->Combo2->itemText(kind);
  note(QStringLiteral("Form2: choose \"%1\", then F4").arg(kindText));
  d->Combo2->setCurrentIndex(kind);
  emit d->Combo2->activated(kind);
  // Read before F4: once the purchase is stored the window may let it go and show another number.
  const qint64 number = d->documentNumber();
  finishDocument(d);
  if (QWidget* left = QApplication::activeModalWidget()) {
    QTest::keyClick(left->focusWidget() ? left->focusWidget() : left, Qt::Key_Escape);
    return true;
  }
  settle(true);
  // The kind is read back from the table, not taken from the choice made above, because
  // correctStored compares it with what the correction window shows. An empty text means the
  // purchase was not stored, and there is nothing to correct.
  const QString stored =
      db::scalar(QStringLiteral("SELECT ayrıntı FROM stokgirişayrıntı WHERE girişkodu = ?"), {number}).toString();
  if (stored.isEmpty() || !fault_.isEmpty()) return true;
  correctStored(false, number, stored, false);
  return true;
}

bool Walker::expenseAfterTypedDate() {
  if (QApplication::activeModalWidget()) return false;
  QPointer<QWidget> w = openNamed(QStringLiteral("Form17"));
  if (!w) return true;
  auto* type = w->findChild<QLineEdit*>(QStringLiteral("Text1"));
  auto* amount = w->findChild<QLineEdit*>(QStringLiteral("Text2"));
  auto* date = w->findChild<QDateEdit*>(QStringLiteral("DTPicker1"));
  if (!usable(date)) return true;
  note(QStringLiteral("Form17: F2, \"Su\", 30, a date typed whole, F4"));
  // Success is judged by the number of rows alone: one more expense, or a box that explains why
  // not.
  const qint64 before = db::scalar(QStringLiteral("SELECT count(*) FROM masraf")).toLongLong();
  const int boxes = boxes_;
  personKey(Qt::Key_F2);
  settle(false);
  // If F2 did not open a new entry, the type box is missing, unusable or read-only, and typing
  // would prove nothing.
  if (!w || !usable(type) || !usable(amount) || type->isReadOnly()) return true;
  aim(type);
  type->selectAll();
  person(QStringLiteral("Su"));
  aim(amount);
  amount->selectAll();
  person(QStringLiteral("30"));
  // Today or up to two days back. The date comes last, so that F4 follows directly on a date just
  // typed and entered.
  typeDay(date, QDate::currentDate().addDays(-below(3)));
  if (!w) return true;
  personKey(Qt::Key_F4);
  settle(true);
  if (fault_.isEmpty() && boxes_ == boxes &&
      db::scalar(QStringLiteral("SELECT count(*) FROM masraf")).toLongLong() == before)
    fault_ = QStringLiteral("Form17: an expense typed after its date was not saved, and nothing said why");
  return true;
}

bool Walker::takeBackPayment() {
  if (QApplication::activeModalWidget()) return false;
  // The shop's own papers in their registers; a customer's on the card's cheque or note tab.
  const int where = below(3);
  QPointer<QWidget> w;
  // The button that takes a payment back: this one serves both registers and the cheque tab, and
  // only the note tab replaces it below.
  const char* button = "Command26";
  if (where < 2) {
    w = openNamed(where == 0 ? QStringLiteral("Form7") : QStringLiteral("Form8"));
  } else {
    w = openNamed(QStringLiteral("Form4"));
    if (!w || !chooseParty(w, 30) || !w) return true;
    const bool cheques = chance(50);
    if (!cardTab(w, cheques ? QStringLiteral("Çek") : QStringLiteral("Senet"), 0) || !w) return true;
    if (!cheques) button = "Command27";
  }
  if (!w) return true;
  // Fetched after the window and its tab are chosen, as another tab may show another grid.
  EditableGrid* g = gridWithRows(w);
  const int paid = columnOf(g, QStringLiteral("ÖDEME"));
  if (!g || paid < 0) return true;
  // A cell an earlier step left open takes what was typed there at the click on the payment
  // cell: that is the person's own change, settled before the papers are counted.
  if (auto* form = dynamic_cast<FormBase*>(w.data())) form->settleCells();
  settle(false);
  if (!w || !g) return true;
  // A payment typed by mistake ("400" for "40")...
  const QHash<QString, QString> before = paperAmounts();
  static const char* const amounts[] = {"400", "40", "1"};
  typeCell(g, below(g->model()->rowCount()), paid, QString::fromUtf8(amounts[below(std::size(amounts))]), true);
  settle(false);
  if (!w) return true;
  const QHash<QString, QString> paidNow = paperAmounts();
  if (paidNow == before) return true;  // refused, and told why
  // ...taken back on the paper's line, every question Yes.
  // The paper paid: the row of its table that existed and changed.
  QString paper;
  // The first paper whose entry changed. A paper that vanished counts too, since value() gives an
  // empty text for it; one newly written is not in the earlier map and cannot be mistaken for the
  // paper paid.
  for (auto it = before.begin(); it != before.end() && paper.isEmpty(); ++it)
    if (paidNow.value(it.key()) != it.value()) paper = it.key();
  // From "çek 12" the part after the space gives 12, the id sought in the grid.
  const qint64 id = paper.section(QLatin1Char(' '), 1, 1).toLongLong();
  // Its line, in whichever of the window's views lists it (a paper paid leaves the open ones).
  const auto lineOf = [&g, id]() {
    // The id is looked up in the record key kept on column 0, not in a visible text, so it does
    // not depend on what the columns show. The grid is captured by reference and may be replaced
    // between calls.
    for (int r = 0; g && g->model() && r < g->model()->rowCount(); ++r)
      if (g->model()->index(r, 0).data(grid::RecordKeyRole).toLongLong() == id) return r;
    return -1;
  };
  int line = lineOf();
  // The view at hand was tried first; the option buttons are then clicked one after another until
  // one of them lists the paper.
  for (QRadioButton* o : visible<QRadioButton>(w)) {
    if (!w || line >= 0) break;
    if (!o->objectName().startsWith(QStringLiteral("Option"))) continue;
    note(QStringLiteral("%1: click %2 \"%3\"").arg(name(w), name(o), o->text()));
    click(o);
    settle(false);
    // Another view may fill another grid, so the pointer is renewed before lineOf looks through
    // it.
    g = gridWithRows(w);
    line = lineOf();
  }
  auto* takeBack = w ? w->findChild<QAbstractButton*>(QString::fromLatin1(button)) : nullptr;
  if (!usable(takeBack) || line < 0) {
    note(QStringLiteral("   the paid paper %1 is not listed, or no button takes it back").arg(paper));
    return true;
  }
  note(QStringLiteral("%1: line %2 (%3) clicked, its payment taken back (every question Yes)").arg(name(w)).arg(line + 1).arg(paper));
  // The line is clicked on its first column, not on the payment cell, so that the button has a
  // current line without a payment entry being started.
  clickLine(g, line, 0);
  if (!w || !takeBack) return true;
  yesToAll_ = true;
  click(takeBack);
  yesToAll_ = false;
  settle(true);
  const QHash<QString, QString> now = paperAmounts();
  // Equal to the state after the payment means nothing was taken back. This is noted as a refusal,
  // not held as a fault.
  if (now == paidNow) {
    note(QStringLiteral("   the payment stays (refused)"));
    return true;
  }
  // Taken back whole: every paper as it stood before the payment, its remainder gone.
  QStringList changes;
  // Compared in both directions. The first pass finds papers altered or gone: "çek 12" at 100/0
  // before must be 100/0 again. The second finds papers that did not exist before, such as a "çek
  // 13" the payment had split off.
  for (auto it = before.begin(); it != before.end(); ++it)
    if (now.value(it.key()) != it.value()) changes << QStringLiteral("%1 %2 -> %3").arg(it.key(), it.value(), now.value(it.key()));
  for (auto it = now.begin(); it != now.end(); ++it)
    if (!before.contains(it.key())) changes << QStringLiteral("%1 left: %2").arg(it.key(), it.value());
  if (fault_.isEmpty() && !changes.isEmpty())
    fault_ = QStringLiteral("%1: a payment taken back left the papers changed: %2").arg(name(w), changes.join(QStringLiteral("; ")));
  return true;
}

}  // namespace walk
