// The keyboard at rest, watched: a scanner's burst typed where the keyboard is after a click, a
// question answered by Esc, a day typed into a date box as people type it. What the keys did
// that the user did not aim them at becomes the step's fault.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "Keys.h"
#include "Snapshot.h"
#include "Walker.h"
#include "data/Database.h"
#include "documents/DocumentFrame.h"
#include "platform/EditableGrid.h"
#include "shell/MDIForm1.h"

namespace walk {

namespace {

QString nameOf(const QWidget* w) {
  if (!w) return QStringLiteral("(none)");
  const QWidget* named = w;
  while (named && named->objectName().isEmpty()) named = named->parentWidget();
  QString n = named ? named->objectName() : QStringLiteral("?");
  if (named != w) n += QLatin1Char('/') + QString::fromLatin1(w->metaObject()->className());
  return n;
}

QString day(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

// The lines of a document window as they stand, by line: every column that says what was sold.
QHash<qint64, QString> linesOf(doc::DocumentFrame* d) {
  QHash<qint64, QString> out;
  const doc::LineTable& t = d->policy().lines;
  QSqlQuery q = db::exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(t.table, t.key), {d->documentNumber()});
  while (db::next(q)) {
    const QSqlRecord r = q.record();
    QStringList parts;
    for (const char* f : {"stokkodu", "ürünisim", "miktar", "satışfiyat", "alışfiyat", "kdv", "iskonto1", "iskonto2"})
      if (r.indexOf(QString::fromUtf8(f)) >= 0) parts << QString::fromUtf8(f) + QLatin1Char('=') + r.value(QString::fromUtf8(f)).toString();
    out.insert(r.value(QStringLiteral("id")).toLongLong(), parts.join(QStringLiteral(", ")));
  }
  return out;
}

}  // namespace

// What stood before a burst: the dates, the editable combos' texts, each document's lines, and
// the buttons pressed while they held the keyboard.
struct Walker::Watch {
  std::vector<std::pair<QPointer<QDateTimeEdit>, QDate>> dates;
  std::vector<QPointer<QDateTimeEdit>> typedInto;  // dates that changed while they held the keyboard
  std::vector<std::pair<QPointer<QComboBox>, QString>> combos;
  std::vector<std::pair<QPointer<doc::DocumentFrame>, QHash<qint64, QString>>> lines;
  std::vector<QPointer<QWidget>> aimed;  // where the user put the keyboard on purpose
  QStringList pressed;
  QString listMoved;
  QString code;
  bool inPicker = false;  // the keyboard stood in a window other than a document's
  bool inCell = false;    // the keyboard stood in a cell the user opened
  // Documents with a cell the user opened and left open: a scan settles it as a click on the
  // barcode box would, so one of their lines may take what the user typed there.
  std::vector<QPointer<doc::DocumentFrame>> openCells;
  QObject context;
};

std::unique_ptr<Walker::Watch> Walker::startWatch(const QString& code, bool datesAimed, QWidget* at) {
  auto w = std::make_unique<Watch>();
  w->code = code;
  if (datesAimed)
    for (const QPointer<QWidget>& d : aimedDates_) w->aimed.push_back(d);
  for (QWidget* x : QApplication::allWidgets()) {
    if (!x->isVisible()) continue;
    if (auto* d = qobject_cast<QDateTimeEdit*>(x)) {
      // A date set by the program (a record loaded after a choice) is no key's doing: only a
      // change while the box holds the keyboard counts.
      Watch* raw = w.get();
      QObject::connect(d, &QDateTimeEdit::dateChanged, &w->context, [raw, d](const QDate&) {
        if (d->hasFocus() && std::none_of(raw->typedInto.begin(), raw->typedInto.end(),
                                          [d](const QPointer<QDateTimeEdit>& t) { return t == d; }))
          raw->typedInto.push_back(d);
      });
      w->dates.push_back({d, d->date()});
    }
    if (auto* c = qobject_cast<QComboBox*>(x); c && c->isEditable() && !(at && (at == c || c->isAncestorOf(at))))
      w->combos.push_back({c, c->currentText()});
    if (auto* b = qobject_cast<QAbstractButton*>(x)) {
      if (tabbedTo_.count(b)) continue;
      Watch* raw = w.get();
      QObject::connect(b, &QAbstractButton::pressed, &w->context, [raw, b] {
        if (b->hasFocus()) raw->pressed << QStringLiteral("%1 \"%2\" in %3").arg(nameOf(b), b->text(), nameOf(formOf(b)));
      });
    }
  }
  for (QWidget* x : openWindows())
    if (auto* d = dynamic_cast<doc::DocumentFrame*>(x)) {
      w->lines.push_back({d, linesOf(d)});
      for (EditableGrid* g : visible<EditableGrid>(d))
        for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
          if (e->isVisible() && std::none_of(w->openCells.begin(), w->openCells.end(),
                                             [d](const QPointer<doc::DocumentFrame>& o) { return o == d; }))
            w->openCells.push_back(d);
    }
  return w;
}

void Walker::endWatch(Watch& w, const QString& what) {
  if (!fault_.isEmpty()) return;
  const auto aimedAt = [&w](QWidget* x) {
    return std::any_of(w.aimed.begin(), w.aimed.end(), [x](const QPointer<QWidget>& a) { return a == x; });
  };
  if (!w.listMoved.isEmpty()) {
    fault_ = QStringLiteral("%1: %2").arg(what, w.listMoved);
    return;
  }
  if (!w.pressed.isEmpty()) {
    fault_ = QStringLiteral("%1: the button %2 was pressed by a key the user did not aim at it (it kept the keyboard)")
                 .arg(what, w.pressed.first());
    return;
  }
  const auto typed = [&w](QDateTimeEdit* x) {
    return std::any_of(w.typedInto.begin(), w.typedInto.end(), [x](const QPointer<QDateTimeEdit>& t) { return t == x; });
  };
  for (const auto& [box, before] : w.dates)
    if (box && box->isVisible() && box->date() != before && typed(box) && !aimedAt(box)) {
      fault_ = QStringLiteral("%1: the date %2 in %3 moved from %4 to %5, by keys the user did not aim at it")
                   .arg(what, nameOf(box), nameOf(formOf(box)), day(before), day(box->date()));
      return;
    }
  // A combo showing what a scan chose (a product's name) is the scan's answer; one that took
  // the scanned digits into its text took the keys.
  for (const auto& [combo, before] : w.combos)
    if (combo && combo->isVisible() && combo->currentText() != before && !w.code.isEmpty() &&
        combo->currentText().contains(w.code)) {
      fault_ = QStringLiteral("%1: %2 in %3 took the keys: \"%4\" became \"%5\"")
                   .arg(what, nameOf(combo), nameOf(formOf(combo)), before, combo->currentText());
      return;
    }
  // The user's own Enter in a picker chooses there (a line's "..." opened it for that line); a
  // cell the user opened takes what is typed into it, as any box does.
  if ((w.code.isEmpty() && w.inPicker) || w.inCell) return;
  // A scan adds the product it reads, or is refused: no other line of a document changes or goes.
  const QVariant product = db::scalar(QStringLiteral("SELECT stokkodu FROM stokkart WHERE barkod = ?"), {w.code});
  const QString own = product.isValid() && !product.isNull() ? QStringLiteral("stokkodu=") + product.toString() + QLatin1Char(',')
                                                             : QStringLiteral("\x01");
  for (const auto& [d, before] : w.lines) {
    if (!d || !d->isVisible()) continue;
    const QHash<qint64, QString> now = linesOf(d);
    int settled = std::any_of(w.openCells.begin(), w.openCells.end(),
                              [&d](const QPointer<doc::DocumentFrame>& o) { return o == d; })
                      ? 1
                      : 0;
    for (auto it = before.begin(); it != before.end(); ++it) {
      if (it.value().startsWith(own)) continue;
      if (!now.contains(it.key())) {
        // A document closed or cancelled by the keys takes its lines with it; one still open keeps them.
        if (now.isEmpty()) break;
        fault_ = QStringLiteral("%1: line %2 of %3 (%4) went").arg(what).arg(it.key()).arg(nameOf(d), it.value());
        return;
      }
      if (now.value(it.key()) != it.value() && settled-- <= 0) {
        fault_ = QStringLiteral("%1: line %2 of %3 changed: %4 -> %5")
                     .arg(what)
                     .arg(it.key())
                     .arg(nameOf(d), it.value(), now.value(it.key()));
        return;
      }
    }
  }
}

void Walker::watchedBurst(const QString& code, QWidget* fallback, bool enter, bool datesAimed) {
  // With no widget holding the keyboard (a popup closed while no window was active) the keys go
  // to the fallback, the window's own keyboard: the watch judges by the widget they go to.
  QWidget* at = QApplication::focusWidget();
  if (!at || !at->isVisible()) at = fallback;
  std::unique_ptr<Watch> w = startWatch(code, datesAimed, at);
  scanned_ << code;
  w->inPicker = at && !dynamic_cast<doc::DocumentFrame*>(formOf(at));
  for (QWidget* p = at ? at->parentWidget() : nullptr; p && !w->inCell; p = p->parentWidget())
    if (auto* view = qobject_cast<QAbstractItemView*>(p)) w->inCell = at != view->viewport();
  // A cell the user typed into and left open (the window went behind another and came back with
  // the keyboard in its barcode box) is handed on by the scan, as a click on that box hands it on.
  if (QWidget* form = formOf(at); form && !w->inCell)
    for (EditableGrid* g : form->findChildren<EditableGrid*>())
      if (g->isVisible() && g->openEditor()) w->inCell = true;
  // An Enter alone is a person's key, not a scan: the fault names it as such.
  const QString what = code.isEmpty()
                           ? QStringLiteral("a person's Enter into %1 (%2)").arg(nameOf(at), nameOf(formOf(at)))
                           : QStringLiteral("the scan %1 into %2 (%3)").arg(code, nameOf(at), nameOf(formOf(at)));
  // A code is the scanner's: its keys stamped a few ms apart. An Enter alone is a person's key.
  // Each key goes where the keyboard is as it comes: a key may move it.
  ulong stamp = testkeys::nextPause();
  if (!code.isEmpty()) everScanned_.insert(code);
  // A scan into a card editor's barcode box holding the keyboard is that box's to take.
  if (!code.isEmpty()) noteScanInto(at);
  for (const QChar c : code) {
    QWidget* to = QApplication::focusWidget();
    if (!to || !to->isVisible()) to = at;
    if (!to) return;
    auto* view = qobject_cast<QAbstractItemView*>(to);
    const int row = view && view->currentIndex().isValid() ? view->currentIndex().row() : -1;
    QPointer<QAbstractItemView> alive(view);
    testkeys::scannerKey(c, stamp, to);
    stamp += 4;
    QCoreApplication::processEvents();
    if (alive && w->listMoved.isEmpty() && view->currentIndex().isValid() && view->currentIndex().row() != row)
      w->listMoved = QStringLiteral("the current row of %1 in %2 moved from %3 to %4 by the typed \"%5\"")
                         .arg(nameOf(view), nameOf(formOf(view)))
                         .arg(row + 1)
                         .arg(view->currentIndex().row() + 1)
                         .arg(c);
  }
  if (enter) {
    QWidget* to = QApplication::focusWidget();
    if (!to || !to->isVisible()) to = at;
    if (to && code.isEmpty()) QTest::keyClick(to, Qt::Key_Return);
    else if (to) testkeys::stampedKey(Qt::Key_Return, QStringLiteral("\r"), stamp, to);
    testkeys::stampClock() = stamp;
    // Enter in a box moves the keyboard on as the window means it to: a button it gives the
    // keyboard to (a save button after the last box) is the one the next Enter is for.
    if (to && !qobject_cast<QAbstractButton*>(to))
      if (auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget())) tabbedTo_.insert(b);
  }
  settle(false);
  endWatch(*w, what);
}

// ---- a click, then a scan or Enter -------------------------------------------------------

bool Walker::clickThenScan() {
  QWidget* w = front();
  if (!w) return false;
  // What the mouse can choose here.
  enum Kind { Button, Cell, ComboItem, CalendarDay };
  std::vector<Kind> kinds;
  const std::vector<QAbstractButton*> b = buttons(w);
  if (!b.empty()) kinds.push_back(Button);
  std::vector<QTableView*> grids;
  for (QTableView* t : visible<QTableView>(w))
    if (t->model() && t->model()->rowCount() > 0 && t->model()->columnCount() > 0) grids.push_back(t);
  if (!grids.empty()) kinds.insert(kinds.end(), 2, Cell);
  std::vector<QComboBox*> combos;
  for (QComboBox* c : visible<QComboBox>(w))
    if (c->count() > 0) combos.push_back(c);
  if (!combos.empty()) kinds.push_back(ComboItem);
  std::vector<QDateEdit*> dates;
  for (QDateEdit* d : visible<QDateEdit>(w))
    if (d->calendarPopup()) dates.push_back(d);
  if (!dates.empty()) kinds.push_back(CalendarDay);
  if (kinds.empty()) return false;
  QPointer<QWidget> window(w);
  switch (kinds[below(static_cast<int>(kinds.size()))]) {
    case Button: {
      QAbstractButton* button = b[below(static_cast<int>(b.size()))];
      note(QStringLiteral("%1: click %2 \"%3\"").arg(name(w), name(button), button->text()));
      QTest::mouseClick(button, Qt::LeftButton);
      // A button the user tabbed to keeps the keyboard through a click: Enter is still for it.
      if (!button->hasFocus()) tabbedTo_.erase(button);
      break;
    }
    case Cell: {
      QTableView* g = grids[below(static_cast<int>(grids.size()))];
      std::vector<int> columns;
      for (int c = 0; c < g->model()->columnCount(); ++c)
        if (!g->isColumnHidden(c)) columns.push_back(c);
      if (columns.empty()) return false;
      const int row = below(g->model()->rowCount()), column = columns[below(static_cast<int>(columns.size()))];
      note(QStringLiteral("%1: click line %2, column \"%3\" of %4")
               .arg(name(w))
               .arg(row + 1)
               .arg(g->model()->headerData(column, Qt::Horizontal).toString(), name(g)));
      clickCell(g, g->model()->index(row, column));
      break;
    }
    case ComboItem: {
      QComboBox* c = combos[below(static_cast<int>(combos.size()))];
      const int i = below(c->count());
      note(QStringLiteral("%1: choose \"%2\" in %3 with the mouse").arg(name(w), c->itemText(i), name(c)));
      // A click on the box's arrow opens its list (and gives it the keyboard, as the mouse does).
      QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() - 8, c->height() / 2));
      settle(false);
      if (!c->view() || !c->view()->isVisible()) c->showPopup();
      settle(false);
      QAbstractItemView* list = c->view();
      if (list && list->isVisible()) {
        const QModelIndex index = list->model()->index(i, c->modelColumn(), list->rootIndex());
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
      } else {
        c->setCurrentIndex(i);
        emit c->activated(i);
      }
      break;
    }
    case CalendarDay: {
      QDateEdit* d = dates[below(static_cast<int>(dates.size()))];
      // The arrow at the box's right end opens the calendar.
      QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(d->width() - 6, d->height() / 2));
      settle(false);
      QCalendarWidget* cal = d->calendarWidget();
      auto* days = cal ? cal->findChild<QTableView*>() : nullptr;
      if (!days || !days->isVisible()) {
        note(QStringLiteral("%1: click the arrow of %2; no calendar came up").arg(name(w), name(d)));
        break;
      }
      // A day of the month shown (rows 1..6 of the view are weeks, column 0 the week number).
      const int row = 1 + below(5), column = 1 + below(7);
      const QModelIndex index = days->model()->index(std::min(row, days->model()->rowCount() - 1),
                                                     std::min(column, days->model()->columnCount() - 1));
      aimAt(d);
      note(QStringLiteral("%1: choose day \"%2\" in the calendar of %3")
               .arg(name(w), days->model()->data(index).toString(), name(d)));
      QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(index).center());
      break;
    }
  }
  settle(false);
  if (!window) return true;
  // The keys after a click are aimed at no date, the one the mouse chose a day in included.
  if (chance(70)) {
    static const char* const codes[] = {"111", "555", "8690001", "86900012", "1001234567890"};
    const QString code = QString::fromUtf8(codes[below(std::size(codes))]);
    note(QStringLiteral("   then the scanner reads %1 where the keyboard is (%2), then Enter")
             .arg(code, name(QApplication::focusWidget())));
    watchedBurst(code, window, true, false);
  } else {
    note(QStringLiteral("   then Enter where the keyboard is (%1)").arg(name(QApplication::focusWidget())));
    watchedBurst(QString(), window, true, false);
  }
  return true;
}

// ---- Esc on a question ----------------------------------------------------------------------

bool Walker::escapeQuestion() {
  QWidget* w = front();
  if (!w) return false;
  escapeAll_ = true;
  note(QStringLiteral("every question of this step is answered by Esc"));
  if (chance(30) && !QApplication::activeModalWidget()) {
    // A new card with a barcode another card has: the catalogue asks before it writes.
    QPointer<QWidget> cards = openNamed(QStringLiteral("Form31"));
    if (!cards) return true;
    note(QStringLiteral("Form31: F2, a card with the barcode 111 of another card, then F4"));
    QTest::keyClick(cards, Qt::Key_F2);
    settle(false);
    for (QLineEdit* b : editableBoxes(cards)) {
      if (!cards) return true;
      const QString n = b->objectName();
      const QString text = n == QLatin1String("Text2")   ? QStringLiteral("111")
                           : n == QLatin1String("Text3") ? QStringLiteral("YENI URUN %1").arg(stepNo_)
                           : b->text().trimmed().isEmpty() ? QStringLiteral("10")
                                                           : QString();
      if (text.isEmpty()) continue;
      aim(b);
      b->selectAll();
      QTest::keyClicks(b, text);
      notePersonTyping(b, text);
    }
    if (cards) QTest::keyClick(cards->focusWidget() ? cards->focusWidget() : cards.data(), Qt::Key_F4);
    return true;
  }
  // The moves that ask: F-keys that delete, save or cancel, a button, Delete on a line, the close box.
  switch (below(4)) {
    case 0: return pressKey();
    case 1: return clickButton();
    case 2: return deleteRow() || closeBox();
    default: return closeBox();
  }
}

// ---- a day typed as people type it -------------------------------------------------------

namespace {
// The day a text names as people type it, or an invalid date when it names none.
QDate dayTyped(const QString& text) {
  QString t = text.trimmed();
  int d = 0, m = 0, y = 0;
  const QStringList parts = t.split(QLatin1Char('.'));
  bool ok1 = false, ok2 = false, ok3 = false;
  if (parts.size() == 3) {
    d = parts[0].toInt(&ok1);
    m = parts[1].toInt(&ok2);
    y = parts[2].toInt(&ok3);
    if (parts[2].size() == 2) y += 2000;
  } else if (t.size() == 8) {
    d = t.left(2).toInt(&ok1);
    m = t.mid(2, 2).toInt(&ok2);
    y = t.mid(4).toInt(&ok3);
  }
  if (!ok1 || !ok2 || !ok3) return {};
  return QDate(y, m, d);
}
}  // namespace

bool Walker::typeDate() {
  QWidget* w = front();
  std::vector<QDateEdit*> dates;
  for (QDateEdit* d : visible<QDateEdit>(w))
    if (!d->isReadOnly()) dates.push_back(d);
  if (dates.empty()) return false;
  QDateEdit* box = dates[below(static_cast<int>(dates.size()))];
  static const char* const texts[] = {"15.01.2027", "5.1.2027", "15012027", "31.02.2027", "30.12.2026",
                                      "01.02.2027", "15.1.2027", "15.13.2027"};
  const QString text = QString::fromUtf8(texts[below(std::size(texts))]);
  const QDate before = box->date();
  // Over the selected date, from the focus alone, or after a click into the box.
  const int how = below(3);
  note(QStringLiteral("%1: type \"%2\" into %3 %4, then Enter")
           .arg(name(w), text, name(box),
                how == 0 ? QStringLiteral("over its selected date")
                : how == 1 ? QStringLiteral("from the focus") : QStringLiteral("after a click into it")));
  aimAt(box);
  QPointer<QDateEdit> alive(box);
  // The user works in this window: it is the active one, so the box really gets the keyboard.
  if (QMdiSubWindow* sub = subWindowOf(w)) main_->mdiArea->setActiveSubWindow(sub);
  else QApplication::setActiveWindow(w->window());
  settle(false);
  if (!alive) return true;
  QLineEdit* edit = box->findChild<QLineEdit*>();
  if (how == 2 && edit) {
    // The click brings the keyboard to the box (a click into a box that has it already only
    // moves the caret, as in any box).
    if (box->hasFocus()) box->clearFocus();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 3, edit->height() / 2));
  } else {
    box->setFocus(Qt::TabFocusReason);
    if (how == 0) box->selectAll();
  }
  settle(false);
  if (!alive) return true;
  if (!box->hasFocus()) {
    note(QStringLiteral("   the box did not take the keyboard"));
    return true;
  }
  const int boxes = boxes_;
  QTest::keyClicks(box, text);
  // Enter takes the typed day (Tab moves between the box's own parts).
  if (alive) QTest::keyClick(box, Qt::Key_Return);
  settle(false);
  if (!alive || !fault_.isEmpty()) return true;
  const QDate meant = dayTyped(text);
  const QDate shown = box->date();
  // A day the window refuses with a word (a period's start after its end) need not show.
  if (meant.isValid() && shown != meant && boxes_ == boxes && shown >= box->minimumDate() &&
      meant <= box->maximumDate())
    fault_ = QStringLiteral("\"%1\" typed into %2 of %3 shows %4, not the day typed")
                 .arg(text, name(box), name(w), day(shown));
  else if (!meant.isValid() && shown != before)
    fault_ = QStringLiteral("\"%1\" (no such day) typed into %2 of %3 moved its date from %4 to %5")
                 .arg(text, name(box), name(w), day(before), day(shown));
  else if (!meant.isValid() && boxes_ == boxes)
    fault_ = QStringLiteral("\"%1\" (no such day) typed into %2 of %3 was taken without a word")
                 .arg(text, name(box), name(w));
  if (!fault_.isEmpty()) return true;
  // Then perhaps stored: an expense or a document on that day is stored on the day its box shows.
  if (w->objectName() == QLatin1String("Form17") && box->objectName() == QLatin1String("DTPicker1") && chance(60)) {
    auto* kind = w->findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* amount = w->findChild<QLineEdit*>(QStringLiteral("Text2"));
    const QDate showing = box->date();
    const qint64 last = db::scalar(QStringLiteral("SELECT coalesce(max(id), 0) FROM masraf")).toLongLong();
    note(QStringLiteral("Form17: F2, \"Kira\" into Text1, \"20\" into Text2, then F4"));
    QTest::keyClick(w, Qt::Key_F2);
    settle(false);
    for (auto [b, text] : {std::pair{kind, QStringLiteral("Kira")}, std::pair{amount, QStringLiteral("20")}})
      if (usable(b) && !b->isReadOnly()) {
        aim(b);
        b->selectAll();
        QTest::keyClicks(b, text);
      }
    if (alive) QTest::keyClick(w, Qt::Key_F4);
    settle(false);
    const QVariant stored = db::scalar(QStringLiteral("SELECT tarih FROM masraf WHERE id > ? ORDER BY id DESC LIMIT 1"), {last});
    if (stored.isValid() && !stored.isNull() && QDate::fromString(stored.toString().left(10), Qt::ISODate) != showing)
      fault_ = QStringLiteral("Form17 stored an expense on %1 while its date box showed %2").arg(stored.toString(), day(showing));
    return true;
  }
  auto* d = dynamic_cast<doc::DocumentFrame*>(w);
  if (!d || box != d->DTPicker1 || !usable(d->Text1) || !d->Combo2 || !chance(60)) return true;
  QPointer<doc::DocumentFrame> doc(d);
  scanInto(d, knownBarcode());
  settle(false);
  if (!doc || QApplication::activeModalWidget()) return true;
  const qint64 number = d->documentNumber();
  const QDate showing = d->DTPicker1->date();
  const int peşin = d->Combo2->findText(QStringLiteral("Peşin"));
  if (peşin < 0) return true;
  note(QStringLiteral("%1: choose \"Peşin\" in Combo2, then F4").arg(name(d)));
  d->Combo2->setCurrentIndex(peşin);
  emit d->Combo2->activated(peşin);
  QTest::keyClick(d->Text1, Qt::Key_F4);
  settle(false);
  const auto& summary = d->policy();
  const QString table = summary.lines.table == QLatin1String("satış") ? QStringLiteral("satışayrıntı")
                        : summary.lines.table == QLatin1String("stokgiriş") ? QStringLiteral("stokgirişayrıntı")
                                                                             : QString();
  if (table.isEmpty()) return true;
  const QString key = table == QLatin1String("satışayrıntı") ? QStringLiteral("satışkodu") : QStringLiteral("girişkodu");
  const QVariant stored =
      db::scalar(QStringLiteral("SELECT satistarihi FROM %1 WHERE %2 = ?").arg(table, key), {number});
  if (stored.isValid() && !stored.isNull() && QDate::fromString(stored.toString().left(10), Qt::ISODate) != showing)
    fault_ = QStringLiteral("%1 stored document %2 on %3 while its date box showed %4")
                 .arg(name(d))
                 .arg(number)
                 .arg(stored.toString(), day(showing));
  return true;
}

QString Walker::everything() const {
  // The stored tables with the cards, the users, the expenses and the banks beside them.
  QList<snap::Table> tables = snap::storedTables();
  for (const char* t : {"yetkiler", "stokkart", "musteri", "caribölge", "çekciro", "masraftipi", "masraf", "poshesabi"})
    tables.append({QString::fromUtf8(t), {}});
  const snap::Snapshot s = snap::take(tables);
  QStringList all;
  for (auto it = s.begin(); it != s.end(); ++it) all << it.key() << it.value();
  return all.join(QLatin1Char('\n'));
}

}  // namespace walk
