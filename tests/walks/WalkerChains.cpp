// The chains of steps users take where one action leads into the next: a scanner burst into
// whatever has the keyboard, a second window on the paper another one holds, the picker chain
// over a settlement dialog, part payments then Delete, and a stored sale's correction.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "Walker.h"
#include "accounts/CorrectionHandOff.h"
#include "shell/MDIForm1.h"
#include "catalogue/PickerDialog.h"
#include "data/Database.h"
#include "documents/DocumentFrame.h"
#include "platform/EditableGrid.h"
#include "platform/WindowRegistry.h"

namespace walk {
namespace {

template <class T = QAbstractButton>
T* child(QWidget* in, const char* name) {
  T* w = in ? in->findChild<T*>(QString::fromUtf8(name)) : nullptr;
  return usable(w) ? w : nullptr;
}

// The grid of a form the user sees: the first visible editable grid with rows.
EditableGrid* shownGrid(QWidget* form) {
  if (!form) return nullptr;
  for (EditableGrid* g : form->findChildren<EditableGrid*>())
    if (usable(g) && g->model() && g->model()->rowCount() > 0) return g;
  return nullptr;
}

}  // namespace

QPointer<QWidget> Walker::openFrom(QWidget* from, const char* button, const QString& window) {
  auto* b = child(from, button);
  if (!b) return nullptr;
  note(QStringLiteral("%1: click %2 \"%3\"").arg(name(from), name(b), b->text()));
  click(b);
  settle(false);
  QPointer<QWidget> w = windows::find(window);
  if (!usable(w)) return nullptr;
  current_ = w;
  return w;
}

bool Walker::chooseParty(QPointer<QWidget>& w, int percent) {
  // The card's party shows in Label5, the basket's supplier in Text22.
  const bool card = w->objectName() == QLatin1String("Form4");
  auto* shown = card ? static_cast<QWidget*>(w->findChild<QLabel*>(QStringLiteral("Label5")))
                     : w->findChild<QLineEdit*>(QStringLiteral("Text22"));
  const QString text = qobject_cast<QLabel*>(shown)   ? qobject_cast<QLabel*>(shown)->text()
                       : qobject_cast<QLineEdit*>(shown) ? qobject_cast<QLineEdit*>(shown)->text()
                                                         : QString();
  if (!text.trimmed().isEmpty() && !chance(percent)) return true;
  if (!openFrom(w, card ? "Command6" : "Command13", QStringLiteral("Form67"))) return w;
  pickInPicker();
  settle(false);
  if (!w) return false;
  bringToFront(w);
  return true;
}

bool Walker::scannerBurst() {
  QWidget* w = front();
  if (!w) return false;
  // Known products, an unknown code and long codes that only a barcode box takes whole.
  static const char* const codes[] = {"111", "222", "333", "555", "999", "8691234567890", "0012345678905",
                                      "1001234567890"};
  const QString code = QString::fromUtf8(codes[below(std::size(codes))]);
  QWidget* at = QApplication::focusWidget();
  if (!at || !at->isVisible()) at = w->focusWidget();
  note(QStringLiteral("%1: the scanner reads %2 where the keyboard is (%3), then Enter")
           .arg(name(w), code, name(at ? at : w)));
  watchedBurst(code, at ? at : w);
  return true;
}

// ---- a second window on the same paper -------------------------------------------------------

namespace {
// Two windows that show the same papers: the endorsement basket and the customer cheques, the
// registers and the customer card's paper tabs.
struct Pair {
  const char *first, *second;
};
const Pair kPairs[] = {{"Form99", "Form9"}, {"Form9", "Form99"}, {"Form9", "Form4"},
                       {"Form4", "Form9"},  {"Form10", "Form4"}, {"Form4", "Form10"},
                       {"Form3", "Form116"}, {"Form12", "Form116"}, {"Form2", "Form116"}};

// The card's tab that shows the papers of a register.
QString tabFor(const QString& other) {
  return other == QLatin1String("Form10") ? QStringLiteral("Senet") : QStringLiteral("Çek");
}
}  // namespace

bool Walker::secondWindow() {
  const Pair& p = kPairs[below(std::size(kPairs))];
  const QString first = QString::fromUtf8(p.first), second = QString::fromUtf8(p.second);
  if (second == QLatin1String("Form116")) return pickerOverLines(first);
  note(QStringLiteral("a second window on a paper: %1 holds it, %2 changes it").arg(first, second));
  // Holding a paper: the basket takes one; the card and the registers select one.
  const auto hold = [this](const QString& form, const QString& other) -> QPointer<QWidget> {
    QPointer<QWidget> w = openNamed(form);
    if (!w) return nullptr;
    if (form == QLatin1String("Form4")) {
      if (!chooseParty(w, 40)) return nullptr;
      cardTab(w, tabFor(other), 0);
    }
    if (form == QLatin1String("Form99")) {
      if (!chooseParty(w, 40)) return nullptr;
      auto* list = w->findChild<QTableView*>(QStringLiteral("DataGrid1"));
      auto* into = child(w, "Command3");
      for (int k = chance(40) ? 2 : 1; k > 0 && list && into && list->model() && list->model()->rowCount() > 0; --k) {
        const int row = below(list->model()->rowCount());
        note(QStringLiteral("Form99: line %1 of the cheques into the basket").arg(row + 1));
        clickLine(list, row);
        if (w && into) click(into);
        settle(false);
      }
      return w;
    }
    if (EditableGrid* g = shownGrid(w)) {
      const int row = below(g->model()->rowCount());
      note(QStringLiteral("%1: select line %2").arg(form).arg(row + 1));
      clickLine(g, row);
    }
    return w;
  };
  QPointer<QWidget> a = hold(first, second);
  if (!a) return true;
  QPointer<QWidget> b = hold(second, first);
  if (!b) return true;
  // The change in the second window: an amount or a payment typed, a Delete or the basket's save.
  if (second == QLatin1String("Form99")) {
    if (auto* save = child(b, "Command1"); save && chance(50)) {
      note(QStringLiteral("Form99: click Command1 \"%1\"").arg(save->text()));
      click(save);
    }
  } else if (EditableGrid* g = shownGrid(b)) {
    const int row = below(g->model()->rowCount());
    QList<int> columns = g->editableColumns().values();
    std::sort(columns.begin(), columns.end());
    if (chance(20) || columns.isEmpty()) {
      note(QStringLiteral("%1: select line %2, then Delete").arg(second).arg(row + 1));
      clickLine(g, row);
      if (g) QTest::keyClick(g, Qt::Key_Delete);
    } else {
      typeCell(g, row, columns[below(columns.size())], chance(60) ? numberText() : randomText(), chance(80));
    }
  }
  settle(false);
  if (!a || !a->isVisible()) return true;
  bringToFront(a);
  // Back in the first window, the user goes on with the paper it holds.
  if (first == QLatin1String("Form99")) {
    if (auto* save = child(a, "Command1")) {
      note(QStringLiteral("Form99: click Command1 \"%1\"").arg(save->text()));
      click(save);
    }
  } else if (first == QLatin1String("Form4")) {
    EditableGrid* g = shownGrid(a);
    const int paid = columnOf(g, QStringLiteral("ÖDEME"));
    auto* collect = child(a, second == QLatin1String("Form10") ? "Command15" : "Command14");
    if (collect && chance(40)) {
      note(QStringLiteral("Form4: click %1 \"%2\"").arg(name(collect), collect->text()));
      click(collect);
    } else if (g && paid >= 0) {
      const int row = g->currentIndex().isValid() ? g->currentIndex().row() : below(g->model()->rowCount());
      typeCell(g, row, paid, chance(50) ? numberText() : randomText(), true);
    }
  } else {
    // A register: Pay, Edit then Save, or F3 on the selected paper.
    const int how = below(3);
    if (how == 0) {
      if (auto* pay = child(a, "Command5")) {
        note(QStringLiteral("%1: click Command5 \"%2\"").arg(first, pay->text()));
        click(pay);
      }
    } else if (how == 1) {
      if (auto* edit = child(a, "Command3")) {
        note(QStringLiteral("%1: click Command3 (Edit), then Command2 (Save)").arg(first));
        click(edit);
        settle(false);
        if (auto* save = child(a, "Command2")) click(save);
      }
    } else {
      keyWhereTheKeyboardIs(a, Qt::Key_F3);
    }
  }
  return true;
}

bool Walker::pickerOverLines(const QString& form) {
  // The product picker opened from a line by a double click; meanwhile the document takes another
  // product, and then the user chooses in the picker.
  note(QStringLiteral("the product picker of %1 open while the document takes another line").arg(form));
  QPointer<doc::DocumentFrame> d = dynamic_cast<doc::DocumentFrame*>(openNamed(form));
  if (!d || !usable(d->Text1) || !d->DataGrid5) return true;
  if (form == QLatin1String("Form2")) {  // a purchase takes no line before its supplier
    QPointer<QWidget> w = d.data();
    if (!chooseParty(w, 0) || !d) return true;
  }
  for (int k = chance(50) ? 2 : 1; k > 0 && d; --k) scanInto(d, knownBarcode());
  if (!d || !d->DataGrid5->model() || d->DataGrid5->model()->rowCount() == 0) return true;
  const int row = below(d->DataGrid5->model()->rowCount());
  note(QStringLiteral("%1: double click line %2 of DataGrid5").arg(form).arg(row + 1));
  doubleClick(d->DataGrid5, row);
  settle(false);
  if (!usable(windows::find(QStringLiteral("Form116"))) || !d) return true;
  bringToFront(d);
  if (chance(70)) scanInto(d, knownBarcode());
  else if (d->DataGrid5->model()->rowCount() > 0) {
    const int other = below(d->DataGrid5->model()->rowCount());
    note(QStringLiteral("%1: click line %2").arg(form).arg(other + 1));
    clickLine(d->DataGrid5, other);
  }
  settle(false);
  pickInPicker();
  return true;
}

// ---- the picker chain over a settlement dialog ---------------------------------------------

bool Walker::dialogChain() {
  // A sale on open account or by papers asks for its customer in a dialog; the user finds none
  // in the picker, makes the card (and perhaps its region) from there, and chooses it with F11.
  QWidget* dialog = QApplication::activeModalWidget();
  const auto settling = [](QWidget* d) {
    return d && (d->objectName() == QLatin1String("Form61") || d->objectName() == QLatin1String("Form70"));
  };
  if (!settling(dialog)) {
    if (dialog) return false;
    auto* doc = dynamic_cast<doc::DocumentFrame*>(openNamed(chance(50) ? QStringLiteral("Form3") : QStringLiteral("Form12")));
    if (!doc || !usable(doc->Text1) || !doc->Combo2) return true;
    const QString kind = chance(60) ? QStringLiteral("Açık Hsp.") : QStringLiteral("Çek - Senet");
    note(QStringLiteral("%1: scan 333, choose \"%2\", then F4").arg(name(doc), kind));
    scanInto(doc, QStringLiteral("333"), false);
    settle(false);
    const int i = doc->Combo2->findText(kind);
    if (i < 0 || QApplication::activeModalWidget()) return true;
    doc->Combo2->setCurrentIndex(i);
    emit doc->Combo2->activated(i);
    emit doc->Combo2->textActivated(kind);
    QTest::keyClick(doc->Text1, Qt::Key_F4);
    settle(false);
    dialog = QApplication::activeModalWidget();
    if (!settling(dialog)) return true;
  }
  current_ = dialog;
  QPointer<QWidget> d(dialog);
  // A card or region window left open by an earlier chain stands between: where the keyboard
  // goes when the next one closes is then no rule of this chain.
  bool leftOver = false;
  for (const char* n : {"Form66", "Form111", "Form112"})
    leftOver = leftOver || usable(windows::find(QString::fromUtf8(n)));
  QPointer<QWidget> picker = openFrom(dialog, "Command1", QStringLiteral("Form67"));
  if (!picker) return true;
  // From the picker: a new card, perhaps with a region made or picked from it.
  QPointer<QWidget> card = openFrom(picker, "Command1", QStringLiteral("Form66"));
  if (!card) return true;
  static const char* const names[] = {"Veli", "Can", ""};
  for (const char* box : {"Text3", "Text4", "Text2"})
    if (auto* b = child<QLineEdit>(card, box)) {
      const QString text = QString::fromUtf8(names[below(std::size(names))]);
      note(QStringLiteral("Form66: type \"%1\" into %2").arg(text, box));
      aim(b);
      b->selectAll();
      QTest::keyClicks(b, text);
    }
  QPointer<QWidget> closing = card;
  QPointer<QWidget> opener = picker;
  if (QPointer<QWidget> regions = chance(50) ? openFrom(card, "Command24", QStringLiteral("Form111")) : nullptr) {
    opener = card;
    closing = regions;
    if (QPointer<QWidget> editor = chance(50) ? openFrom(regions, "Command1", QStringLiteral("Form112")) : nullptr) {
      opener = regions;
      closing = editor;
      if (auto* b = child<QLineEdit>(editor, "Text3")) {
        note(QStringLiteral("Form112: type \"Merkez\" into Text3"));
        aim(b);
        QTest::keyClicks(b, QStringLiteral("Merkez"));
      }
    }
  }
  // The last window of the chain saved (F4; the region picker chooses with F11) or left (Esc).
  const QString closingName = name(closing);
  const int key = chance(40) ? Qt::Key_Escape : closingName == QLatin1String("Form111") ? Qt::Key_F11 : Qt::Key_F4;
  note(QStringLiteral("%1: %2").arg(closingName, keyText(key)));
  QWidget* at = closing->focusWidget();
  QTest::keyClick(at ? at : closing.data(), static_cast<Qt::Key>(key));
  settle(true);
  if (closing && closing->isVisible()) return true;  // refused (a box said why): the user goes on elsewhere
  // The keyboard goes back to the window that opened the one that closed while that one is open.
  if (!leftOver && usable(opener) && d && d->isVisible() && QApplication::activeWindow() != opener->window())
    fault_ = QStringLiteral("%1 closed and the keyboard went to %2, not to %3 that opened it and is still open")
                 .arg(closingName, name(QApplication::activeWindow()), name(opener));
  // The F-key the user meant: F11 chooses in the picker (or F4 saves the card that is left).
  if (usable(opener)) {
    current_ = opener;
    keyWhereTheKeyboardIs(opener, opener == picker ? Qt::Key_F11 : Qt::Key_F4);
  }
  return true;
}

// ---- part payments then Delete ---------------------------------------------------------------

bool Walker::partPayments() {
  const int where = below(3);
  QPointer<QWidget> w;
  if (where == 0) {
    w = front() && front()->objectName() == QLatin1String("Form4") ? front() : openNamed(QStringLiteral("Form4"));
    if (!w) return true;
    if (!chooseParty(w, 30)) return true;
    cardTab(w, QStringLiteral("Taksit"), 50);
  } else {
    w = openNamed(where == 1 ? QStringLiteral("Form9") : QStringLiteral("Form10"));
    if (!w) return true;
  }
  // One or two part payments, each on a line of the list as it then stands.
  static const char* const parts[] = {"1", "40", "0,5", "60", "99,99", "5"};
  for (int k = chance(40) ? 2 : 1; k > 0 && w; --k) {
    EditableGrid* g = shownGrid(w);
    const int paid = columnOf(g, QStringLiteral("ÖDEME"));
    if (!g || paid < 0) return true;
    const QString amount = chance(75) ? QString::fromUtf8(parts[below(std::size(parts))]) : numberText();
    typeCell(g, below(g->model()->rowCount()), paid, amount, true);
    settle(false);
  }
  // Then Delete on any line, the rests included.
  if (w && chance(70))
    if (EditableGrid* g = shownGrid(w)) deleteWatched(w, g, below(g->model()->rowCount()));
  return true;
}

// ---- a stored sale's correction --------------------------------------------------------------

bool Walker::correctSale() {
  // Any stored sale, counter sales and returns included, opened for correction as a double click
  // on its line in a list opens it.
  QList<std::pair<qint64, QString>> sales;
  QSqlQuery q = db::exec(QStringLiteral("SELECT satışkodu, ayrıntı FROM satışayrıntı ORDER BY id"));
  while (db::next(q)) sales.append({q.value(0).toLongLong(), q.value(1).toString()});
  if (sales.isEmpty() || QApplication::activeModalWidget()) return false;
  const auto [number, kind] = sales[below(sales.size())];
  note(QStringLiteral("open sale %1 (%2) for correction").arg(number).arg(kind));
  const auto open = [] { return dynamic_cast<doc::DocumentFrame*>(windows::find(QStringLiteral("Form118"))); };
  // A correction already open on this sale comes to the front as the user left it.
  const bool held = usable(open()) && open()->documentNumber() == number;
  accounts::handOffForCorrection(main_, accounts::DocumentSide::Sale, number);
  settle(false);
  auto* c = open();
  if (!usable(c) || c->documentNumber() != number) return true;  // refused, and told why
  current_ = c;
  // The correction opens on the sale as it was stored: its kind shows.
  if (!held && c->Combo2 && c->Combo2->currentText() != kind)
    fault_ = QStringLiteral("the correction of sale %1, stored as \"%2\", shows the kind \"%3\"")
                 .arg(number)
                 .arg(kind, c->Combo2->currentText());
  return true;
}

}  // namespace walk
