// Steps that reach every window and every paper: any registered window opened the way a user
// opens it, a customer's list beside a document that works for another customer, a card or
// party deleted while a window or dialog holds it, and Delete on any paper.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "Walker.h"
#include "accounts/AccountViews.h"
#include "accounts/CustomerAccount.h"
#include "catalogue/ProductLines.h"
#include "data/Database.h"
#include "data/TableModel.h"
#include "documents/DocumentFrame.h"
#include "platform/EditableGrid.h"
#include "platform/WindowRegistry.h"
#include "reports/ListModel.h"
#include "reports/ReportScreen.h"
#include "shell/MDIForm1.h"
#include "shell/Menu.h"

namespace walk {
namespace {

// A settlement dialog opens from the document it serves.
const QHash<QString, QString> kDialogs{{"Form61", "Form3"},  {"Form63", "Form3"},  {"Form64", "Form3"},
                                       {"Form70", "Form3"},  {"Form71", "Form12"}, {"Form72", "Form12"},
                                       {"Form73", "Form12"}, {"Form68", "Form11"}, {"Form69", "Form11"}};
// The card's lists of one customer, by the button that opens each.
const QHash<QString, const char*> kCardLists{{"Form5", "Command16"},   {"Form77", "Command17"},
                                             {"Form76", "Command18"},  {"Form104", "Command19"},
                                             {"Form105", "Command20"}, {"Form106", "Command21"}};

// Reads the party number off the card's Label5 without its sign, so that -17 and 17 are the same
// party. A missing card or label gives 0, which callers treat as no party shown.
qint64 shownParty(QWidget* card) {
  auto* label = card ? card->findChild<QLabel*>(QStringLiteral("Label5")) : nullptr;
  return label ? std::llabs(account::partyNumber(label->text())) : 0;
}

// Rows of the ledgers that name a party no card has (party 0 included).
qint64 rowsOfNoParty() {
  // The count covers the whole ledgers and may be above zero from the start. Callers therefore
  // compare two counts around a step and do not test for zero.
  qint64 n = 0;
  for (const char* t : {"acikhesap", "taksit", "musteriçeki", "musterisenedi"})
    n += db::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE musterino IS NOT NULL AND musterino NOT IN "
                                   "(SELECT müşterino FROM musteri)")
                        .arg(QString::fromUtf8(t)))
             .toLongLong();
  return n;
}

}  // namespace

// Draws one window from the registered ones and the settlement dialogs and opens it by the first
// route that fits: a submenu button, a main menu button, a button on the customer card, the F4 of
// its document, or the registry by name. It returns false just under a modal window; otherwise the
// step counts as taken even if the window did not come up.
bool Walker::openAnyWindow() {
  if (QApplication::activeModalWidget()) return false;
  QStringList names = windows::registeredNames();
  names.removeAll(QStringLiteral("MDIForm1"));
  names += kDialogs.keys();
  // The login window comes filled in for the shop's manager: the walk without the rights stays
  // its own user's.
  if (rightless_) names.removeAll(QStringLiteral("Form1"));
  // QHash gives its keys in no fixed order, so the names are sorted for a draw to mean the same
  // window from run to run. A dialog that is registered as well would stand twice, which unique()
  // removes; it needs the sorted order to do so.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  const QString n = names[below(static_cast<int>(names.size()))];
  for (const menu::SubButton& b : menu::subButtons())
    if (QString::fromUtf8(b.window) == n) {
      openThroughMenu(b);
      return true;
    }
  for (const menu::MainButton& m : menu::mainButtons())
    if (m.window && QString::fromUtf8(m.window) == n) {
      note(QStringLiteral("menu %1 (%2)").arg(QString::fromUtf8(m.caption), n));
      // An open popup would take the mouse click meant for the main button.
      closePopups();
      QTest::mouseClick(main_->button(QString::fromUtf8(m.name)), Qt::LeftButton);
      settle(false);
      // current_ moves just to a window that really came up, so later steps do not work on one
      // that was refused.
      if (QWidget* w = windows::find(n); usable(w)) current_ = w;
      return true;
    }
  if (kCardLists.contains(n)) {
    openFromCard(kCardLists.value(n), n);
    return true;
  }
  if (kDialogs.contains(n)) {
    // A settlement dialog comes from its document's F4, after the document's own checks.
    QPointer<doc::DocumentFrame> d = dynamic_cast<doc::DocumentFrame*>(openNamed(kDialogs.value(n)));
    if (!d || !usable(d->Text1) || !d->Combo2) return true;
    // These two dialogs belong to Form11, which takes no line before its supplier is chosen; the
    // scan below would otherwise be turned away.
    if (n == QLatin1String("Form68") || n == QLatin1String("Form69")) {
      QPointer<QWidget> dw = d.data();
      if (!chooseParty(dw, 0) || !d) return true;
    }
    scanInto(d, knownBarcode());
    settle(false);
    if (!d || QApplication::activeModalWidget()) return true;
    // Any of the terms may be drawn, so F4 need not lead to the dialog named by n. The note says
    // "towards" for that reason.
    const int kind = below(d->Combo2->count());
    note(QStringLiteral("%1: choose \"%2\" in Combo2, then F4 (towards %3)").arg(name(d), d->Combo2->itemText(kind), n));
    d->Combo2->setCurrentIndex(kind);
    emit d->Combo2->activated(kind);
    QTest::keyClick(d->Text1, Qt::Key_F4);
    return true;
  }
  // A window without a button of its own comes from the window that opens it: by its name.
  note(QStringLiteral("open %1 from its opener").arg(n));
  // The call is posted to the event loop and runs once events are processed, not inside this
  // statement. The name is captured by copy because the call outlives the line that posts it.
  QTimer::singleShot(0, [n] { windows::show(n); });
  settle(false);
  if (QWidget* w = windows::find(n); usable(w)) current_ = w;
  return true;
}

void Walker::followCardLists(QWidget* card) {
  // Whatever step presses one of the card's list buttons later, the list it brings forward is
  // for the party the card shows then; this holds for every card, however it was opened.
  if (!card || card->property("walkListsFollowed").isValid()) return;
  // The property marks the card as connected. checkListCustomers() calls this for open cards again
  // and again, and without the mark each call would add another set of connections.
  card->setProperty("walkListsFollowed", true);
  // The same pairs as kCardLists, turned round; a list added to one must be added to the other.
  static const std::pair<const char*, const char*> kLists[] = {
      {"Command16", "Form5"},  {"Command17", "Form77"},  {"Command18", "Form76"},
      {"Command19", "Form104"}, {"Command20", "Form105"}, {"Command21", "Form106"}};
  for (const auto& [b, list] : kLists)
    if (auto* pressed = card->findChild<QAbstractButton*>(QString::fromLatin1(b)))
      QObject::connect(pressed, &QAbstractButton::clicked, card, [this, card, l = QString::fromLatin1(list)] {
        // Qt runs slots in the order they were connected, so this comes after those the card had
        // already connected to the click. A list not yet followed is left alone here, since
        // openFromCard() enters it. When the card shows no party, the list is no longer judged.
        QWidget* shown = windows::find(l);
        if (!shown || !listCustomers_.contains(shown)) return;
        if (const qint64 now = shownParty(card)) listCustomers_[shown] = now;
        else listCustomers_.remove(shown);
      });
}

// Opens one of the customer's lists by its button on the card and enters it in listCustomers_ with
// the party it was opened for. checkListCustomers() later holds its rows against that number. The
// result is null if the card, the party or the list cannot be had.
QPointer<QWidget> Walker::openFromCard(const char* button, const QString& window) {
  QPointer<QWidget> card = front() && front()->objectName() == QLatin1String("Form4") ? front()
                                                                                    : openNamed(QStringLiteral("Form4"));
  if (!card || !chooseParty(card, 30) || !card) return nullptr;
  auto* tabs = card->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
  if (tabs) tabs->setCurrentIndex(0);  // the lists stand on the first tab
  settle(false);
  const qint64 party = shownParty(card);
  followCardLists(card);
  // Asked before the button is pressed, because afterwards the list is open in either case and a
  // new one could not be told from one brought forward.
  const bool wasOpen = usable(windows::find(window));
  QPointer<QWidget> w = openFrom(card, button, window);
  if (!w) return nullptr;
  // A list opened for this customer shows this customer's rows; one brought forward for another
  // customer is no longer judged by either.
  if (!wasOpen && party != 0) {
    listCustomers_.insert(w, party);
    // A list is judged by what it reads: the rows shown since its last reading, not rows other
    // windows changed afterwards.
    for (QTableView* t : w->findChildren<QTableView*>())
      if (t->model())
        QObject::connect(t->model(), &QAbstractItemModel::modelReset, w, [this, l = w.data()] { listsRead_.insert(l); });
    // The first reading happened before the connections above were made, so it is marked by hand.
    listsRead_.insert(w.data());
  } else if (wasOpen && listCustomers_.value(w, party) != party) {
    // value() falls back to the present party, so a list that is not followed compares equal and
    // does not come here.
    listCustomers_.remove(w);
  }
  return w;
}

// Judges the followed lists that were read again since the last call. Lists no longer open are
// dropped, the expected party is settled, and the rows are searched for one that belongs to
// someone else. The first offender becomes the fault, and an earlier fault is not overwritten.
void Walker::checkListCustomers() {
  for (QWidget* w : openWindows())
    if (w->objectName() == QLatin1String("Form4")) followCardLists(w);
  // Takes the marks and empties the set in one move, so a reading is judged once. Changes made by
  // other windows stay out until the list reads again.
  const QSet<QWidget*> read = std::exchange(listsRead_, {});
  const auto readNow = [&read](QWidget* w) { return read.contains(w); };
  for (auto it = listCustomers_.begin(); it != listCustomers_.end();) {
    QWidget* w = it.key();
    const std::vector<QWidget*> open = openWindows();
    // The key may point to a window that has been destroyed. It is compared as an address here and
    // used as a widget only after it was found among the open ones.
    if (std::find(open.begin(), open.end(), w) == open.end()) {
      it = listCustomers_.erase(it);
      continue;
    }
    qint64 party = it.value();
    // Advanced here, so that the continue statements further down move on to the next list.
    ++it;
    if (!fault_.isEmpty() || !readNow(w)) continue;
    // A customer's whole sales or purchases list reads the customer the card shows now; with no
    // card open it keeps the one it read last.
    if (w->objectName() == QLatin1String("Form105") || w->objectName() == QLatin1String("Form106"))
      if (const auto* card = windows::findAs<CustomerAccount>(QStringLiteral("Form4"))) {
        // The expectation follows the card and is stored back, so that it still holds for a later
        // reading after the card is closed.
        party = std::llabs(account::partyNumber(card->partyText()));
        listCustomers_[w] = party;
      }
    QString offender;
    if (auto* lines = dynamic_cast<ProductLinesWindow*>(w)) {
      // Product lines carry their party in carino, so each row is compared directly, and the
      // search ends at the first that differs.
      for (int r = 0; r < lines->Adodc5.recordCount() && offender.isEmpty(); ++r)
        if (lines->Adodc5.value(r, QStringLiteral("carino")).toLongLong() != party)
          offender = QStringLiteral("line %1 of party %2").arg(lines->Adodc5.value(r, QStringLiteral("id")).toString(),
                                                               lines->Adodc5.value(r, QStringLiteral("carino")).toString());
    } else if (auto* screen = dynamic_cast<reports::ReportScreen*>(w); screen && screen->grid(0)) {
      const bool sales = w->objectName() == QLatin1String("Form105");
      // Of the report screens just these two are judged; the others have no ownership rule here
      // and are passed over.
      if (!sales && w->objectName() != QLatin1String("Form106")) continue;
      reports::ListModel& list = screen->list(0);
      // Goes through the rows the list has fetched so far and does not make it load more.
      for (int r = 0; r < list.fetched() && offender.isEmpty(); ++r) {
        const QVariant number = list.value(r, sales ? QStringLiteral("satışkodu") : QStringLiteral("girişkodu"));
        const QString own =
            sales ? QStringLiteral("SELECT EXISTS (SELECT 1 FROM satışayrıntı WHERE satışkodu = ? AND carino = ?) "
                                   "OR EXISTS (SELECT 1 FROM satış WHERE satışkodu = ? AND carino = ?) "
                                   "OR EXISTS (SELECT 1 FROM taksit WHERE satışkodu = ? AND musterino = ?)")
                  : QStringLiteral("SELECT EXISTS (SELECT 1 FROM stokgirişayrıntı WHERE girişkodu = ? AND carino = ?) "
                                   "OR EXISTS (SELECT 1 FROM stokgiriş WHERE alışkodu = ? AND carino = ?) "
                                   "OR (? IS NULL AND ? IS NULL)");
        // A document belongs to the customer if one of its stored lines, working lines or
        // instalments names the party. Both queries take the same six values, three pairs of
        // number and party. Purchases have no third table, so their last pair goes into an IS NULL
        // test, which is false because the party is a number.
        if (!db::scalar(own, {number, party, number, party, number, party}).toBool())
          offender = QStringLiteral("document %1, not this customer's").arg(number.toString());
      }
    } else {
      continue;
    }
    if (!offender.isEmpty())
      fault_ = QStringLiteral("%1, opened from the card of customer %2, shows %3").arg(name(w)).arg(party).arg(offender);
  }
}

// ---- a list on one customer, a document on another ------------------------------------------

bool Walker::listForOneCustomer() {
  // Opens a list for one customer, then lets a document choose a party of its own and show
  // something for it, and finally makes the list read again. The rows must still be the first
  // customer's, which checkListCustomers() decides. A stage that cannot be reached ends the step
  // early.
  if (QApplication::activeModalWidget()) return false;
  static const char* const lists[] = {"Form105", "Form106", "Form77", "Form104"};
  const QString list = QString::fromUtf8(lists[below(std::size(lists))]);
  note(QStringLiteral("%1 open on one customer while a document works for another").arg(list));
  QPointer<QWidget> l = openFromCard(kCardLists.value(list), list);
  // A list that is not followed, as when the card showed no party, has nothing to be judged by, so
  // going on would prove nothing.
  if (!l || !listCustomers_.contains(l)) return true;
  // A document chooses another customer and shows a product's earlier prices for it.
  const QString form = chance(50) ? QStringLiteral("Form12") : QStringLiteral("Form11");
  QPointer<doc::DocumentFrame> d = dynamic_cast<doc::DocumentFrame*>(openNamed(form));
  if (!d || !usable(d->Text1)) return true;
  QPointer<QWidget> dw = d.data();
  if (!chooseParty(dw, 100) || !d) return true;
  scanInto(d, knownBarcode());
  settle(false);
  if (!d || !d->Label29 || !d->Label29->isVisible()) return true;
  note(QStringLiteral("%1: the pointer moves over the product name").arg(form));
  const QPoint at = d->Label29->rect().center();
  // The move event is built by hand and sent straight to the label, with no button held. It is
  // delivered before sendEvent() returns and does not depend on where the real pointer stands.
  QMouseEvent move(QEvent::MouseMove, at, d->Label29->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(d->Label29, &move);
  settle(false);
  // Then the list is asked again.
  if (!l || !l->isVisible()) return true;
  bringToFront(l);
  auto* ask = l->findChild<QAbstractButton*>(QStringLiteral("Command1"));
  if (auto* lines = dynamic_cast<ProductLinesWindow*>(l.data())) {
    const QString name = chance(50) ? QStringLiteral("Ş") : QStringLiteral("Ç");
    note(QStringLiteral("%1: type \"%2\" into Text11, then click Command1").arg(list, name));
    aim(lines->Text11);
    lines->Text11->selectAll();
    // insert() puts the letter in as text and sends no key event. The selection made just before
    // is replaced by it.
    lines->Text11->insert(name);  // a letter no test key gives: as a keyboard layout types it
  } else {
    note(QStringLiteral("%1: click Command1 \"%2\"").arg(list, ask ? ask->text() : QString()));
  }
  if (usable(ask)) click(ask);
  return true;
}

// The opposite of listForOneCustomer(): here the card itself changes its customer while its list
// stays open, and the list is then asked again.
bool Walker::moveCardUnderList() {
  if (QApplication::activeModalWidget()) return false;
  const QString list = chance(50) ? QStringLiteral("Form105") : QStringLiteral("Form106");
  note(QStringLiteral("%1 open from the card, the card moved to another customer, then Göster").arg(list));
  QPointer<QWidget> l = openFromCard(kCardLists.value(list), list);
  QPointer<QWidget> card = windows::find(QStringLiteral("Form4"));
  // The card is fetched again from the registry because openFromCard() hands back just the list.
  // It may have been closed meanwhile.
  if (!l || !usable(card)) return true;
  bringToFront(card);
  if (!chooseParty(card, 100) || !card || !l || !l->isVisible()) return true;
  // The show button lists the customer the card shows now.
  if (const qint64 now = shownParty(card)) listCustomers_[l] = now;
  bringToFront(l);
  if (auto* ask = l->findChild<QAbstractButton*>(QStringLiteral("Command1")); usable(ask)) {
    note(QStringLiteral("%1: click Command1 \"%2\"").arg(list, ask->text()));
    click(ask);
  }
  return true;
}

// ---- deleted while held ------------------------------------------------------------------------

bool Walker::deleteWhileHeld() {
  // Three situations are drawn here: a product's card deleted under a document in half of the
  // runs, and a party deleted under a document or under a dialog of its card in a quarter each.
  // The outcome is judged from the database, and just if the deletion really went through.
  if (QApplication::activeModalWidget()) return false;
  if (chance(50)) {
    // A document holds a product in its entry row; the catalogue deletes its card; the
    // document then takes the line.
    static const char* const forms[] = {"Form3", "Form12", "Form2", "Form11"};
    const QString form = QString::fromUtf8(forms[below(std::size(forms))]);
    note(QStringLiteral("a card deleted while %1 holds it").arg(form));
    QPointer<doc::DocumentFrame> d = dynamic_cast<doc::DocumentFrame*>(openNamed(form));
    if (!d || !usable(d->Text1)) return true;
    if (form == QLatin1String("Form2") || form == QLatin1String("Form11")) {
      QPointer<QWidget> dw = d.data();
      if (!chooseParty(dw, 0) || !d) return true;
    }
    const QString code = knownBarcode();
    // The number is read while the card still exists; afterwards the barcode would no longer lead
    // to it.
    const qint64 product = db::scalar(QStringLiteral("SELECT stokkodu FROM stokkart WHERE barkod = ?"), {code}).toLongLong();
    note(QStringLiteral("%1: type %2 into Text1, then Enter").arg(form, code));
    aim(d->Text1);
    d->Text1->selectAll();
    QTest::keyClicks(d->Text1, code);
    QTest::keyClick(d->Text1, Qt::Key_Return);
    settle(false);
    QPointer<QWidget> cards = openNamed(QStringLiteral("Form31"));
    if (!cards || !d) return true;
    auto* list = cards->findChild<QTableView*>(QStringLiteral("DataGrid1"));
    if (!list || !list->model()) return true;
    // Looks for the code in every cell, so it does not depend on the order of the columns. If
    // several rows match, the last one is taken; -1 means the list does not show the card.
    int row = -1;
    for (int r = 0; r < list->model()->rowCount(); ++r)
      for (int c = 0; c < list->model()->columnCount(); ++c)
        if (list->model()->index(r, c).data().toString() == code) row = r;
    if (row < 0) return true;
    note(QStringLiteral("Form31: click line %1 (%2), then F7").arg(row + 1).arg(code));
    clickLine(list, row);
    // Set just around the key, so that the questions raised by F7 are answered Yes and later ones
    // are not.
    yesToAll_ = true;
    if (cards) QTest::keyClick(cards, Qt::Key_F7);
    yesToAll_ = false;
    settle(false);
    // The program may refuse to delete a card. The count is then 1, gone is false, and the stored
    // line is no fault.
    const bool gone = !db::scalar(QStringLiteral("SELECT count(*) FROM stokkart WHERE stokkodu = ?"), {product}).toBool();
    if (!d || !d->isVisible()) return true;
    // Counts the product's lines over the sale and purchase tables and those of their corrections,
    // whichever form is at work.
    const auto linesOfIt = [product] {
      qint64 n = 0;
      for (const char* t : {"satış", "stokgiriş", "satışdüzelt", "stokgirişdüzelt"})
        n += db::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE stokkodu = ?").arg(QString::fromUtf8(t)), {product})
                 .toLongLong();
      return n;
    };
    // Taken after the deletion and before the document goes on, so lines stored earlier do not
    // count against it.
    const qint64 before = linesOfIt();
    bringToFront(d);
    // The two ways a document takes the held product: a quantity with Enter, or F2. If Text3 is
    // not usable, F2 is the one left.
    const bool enter = usable(d->Text3) && chance(50);
    note(QStringLiteral("%1: %2").arg(form, enter ? QStringLiteral("type 1 into Text3, then Enter") : QStringLiteral("F2")));
    if (enter) {
      aim(d->Text3);
      d->Text3->selectAll();
      QTest::keyClicks(d->Text3, QStringLiteral("1"));
      QTest::keyClick(d->Text3, Qt::Key_Return);
    } else {
      QTest::keyClick(d->Text1, Qt::Key_F2);
    }
    settle(false);
    // A rise, say from 0 to 1, means a line was stored for a product without a card. The same
    // number or a smaller one is accepted.
    if (gone && linesOfIt() > before && fault_.isEmpty())
      fault_ = QStringLiteral("%1 stored a line of product %2 (%3), whose card Form31 deleted meanwhile")
                   .arg(form)
                   .arg(product)
                   .arg(code);
    return true;
  }
  if (chance(50)) return partyGoneUnderDocument();
  // A dialog of the card holds its party; the card deletes the party; the dialog is confirmed.
  const bool collect = chance(50);
  const QString window = collect ? QStringLiteral("Form62") : QStringLiteral("Form110");
  note(QStringLiteral("a party deleted while %1 holds it").arg(window));
  QPointer<QWidget> card = openNamed(QStringLiteral("Form4"));
  if (!card || !chooseParty(card, 60) || !card) return true;
  // Kept from before the deletion, because the check at the end asks for this number when the card
  // may no longer show it.
  const qint64 party = shownParty(card);
  QPointer<QWidget> dialog = openFrom(card, collect ? "Command10" : "Command22", window);
  if (!dialog) return true;
  if (auto* amount = dialog->findChild<QLineEdit*>(collect ? QStringLiteral("Text2") : QStringLiteral("Text27"));
      usable(amount)) {
    note(QStringLiteral("%1: type \"100\" into %2").arg(window, name(amount)));
    aim(amount);
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("100"));
  }
  if (!card) return true;
  deleteOnCard(card);
  if (!dialog || !dialog->isVisible()) return true;
  // Rows the deletion itself left without a party are already in this count, so a later rise comes
  // from the dialog's confirmation.
  const qint64 before = rowsOfNoParty();
  bringToFront(dialog);
  auto* confirm = dialog->findChild<QAbstractButton*>(collect ? QStringLiteral("Command1") : QStringLiteral("Command2"));
  if (!usable(confirm)) return true;
  note(QStringLiteral("%1: click %2 \"%3\"").arg(window, name(confirm), confirm->text()));
  click(confirm);
  settle(false);
  const bool gone = !db::scalar(QStringLiteral("SELECT count(*) FROM musteri WHERE müşterino = ?"), {party}).toBool();
  // Both conditions are needed: with the party still there a booking is in order, and without a
  // rise nothing was booked for it.
  if (gone && rowsOfNoParty() > before && fault_.isEmpty())
    fault_ = QStringLiteral("%1 booked a row for party %2, whose card was deleted while it was open").arg(window).arg(party);
  return true;
}

// Deletes the party the card shows at this moment, so the caller must have made sure it is the
// right one. The automatic Yes is limited to the key itself. A refusal is not reported; callers
// ask the database.
void Walker::deleteOnCard(QWidget* card) {
  bringToFront(card);
  note(QStringLiteral("Form4: F7 (every question Yes)"));
  yesToAll_ = true;
  QTest::keyClick(card, Qt::Key_F7);
  yesToAll_ = false;
  settle(false);
}

// Lets a document take a party and a line, deletes that same party through the card, and then
// finishes the document. The card has to be led to the document's party first, since it opens on
// its own terms.
bool Walker::partyGoneUnderDocument() {
  // A document holds a party in its account block; the card deletes that party's card; the
  // document is finished on any terms, its dialog confirmed.
  const QString form = chance(60) ? QStringLiteral("Form12") : QStringLiteral("Form11");
  note(QStringLiteral("a party deleted while %1 holds it").arg(form));
  QPointer<doc::DocumentFrame> d = dynamic_cast<doc::DocumentFrame*>(openNamed(form));
  if (!d || !usable(d->Text1) || !d->Combo2) return true;
  QPointer<QWidget> dw = d.data();
  if (!chooseParty(dw, 50) || !d) return true;
  const qint64 party = d->accountNumber();
  // A document without an account has no party that could be deleted under it.
  if (party == 0) return true;
  scanInto(d, knownBarcode());
  settle(false);
  if (!d || QApplication::activeModalWidget()) return true;
  QPointer<QWidget> card = openNamed(QStringLiteral("Form4"));
  if (!card || !openFrom(card, "Command6", QStringLiteral("Form67"))) return true;
  // The card's picker: the line of the document's party.
  QPointer<QWidget> picker = windows::find(QStringLiteral("Form67"));
  auto* list = picker ? picker->findChild<QTableView*>(QStringLiteral("DataGrid1")) : nullptr;
  auto* number = picker ? picker->findChild<QLabel*>(QStringLiteral("Label5")) : nullptr;
  if (!list || !number || !list->model()) return true;
  // Clicks the lines from the top until the picker's label shows the wanted number. It also ends
  // when the rows run out or the picker closes, so the label is compared once more afterwards.
  for (int r = 0; r < list->model()->rowCount() && picker && number->text() != QString::number(party); ++r)
    clickLine(list, r);
  if (!picker || number->text() != QString::number(party)) return true;
  note(QStringLiteral("Form67: pick party %1 by Enter").arg(party));
  QTest::keyClick(list, Qt::Key_Return);
  settle(false);
  // Without this check F7 could delete some other party, and the document's own would still have
  // its card.
  if (!card || shownParty(card) != party) return true;
  deleteOnCard(card);
  if (!d || !d->isVisible()) return true;
  // Counted between the deletion and F4, so that just rows booked by finishing the document can
  // raise it.
  const qint64 before = rowsOfNoParty();
  bringToFront(d);
  const int kind = below(d->Combo2->count());
  note(QStringLiteral("%1: choose \"%2\", then F4").arg(form, d->Combo2->itemText(kind)));
  d->Combo2->setCurrentIndex(kind);
  emit d->Combo2->activated(kind);
  QTest::keyClick(d->Text1, Qt::Key_F4);
  settle(false);
  // Some terms finish at once and others open a dialog. An open one becomes the current window and
  // is confirmed, since the booking may wait for that.
  if (QWidget* dialog = QApplication::activeModalWidget()) {
    current_ = dialog;
    countThenF11(dialog);
    settle(false);
  }
  const bool gone = !db::scalar(QStringLiteral("SELECT count(*) FROM musteri WHERE müşterino = ?"), {party}).toBool();
  if (gone && rowsOfNoParty() > before && fault_.isEmpty())
    fault_ = QStringLiteral("%1 booked a row for party %2, whose card was deleted while it held it").arg(form).arg(party);
  return true;
}

// ---- Delete on any paper -----------------------------------------------------------------------

bool Walker::deletePaper() {
  // Chooses a place where papers are listed, either a register or the card's own tabs, optionally
  // changes the view, and hands one row to deleteWatched(). An empty place ends the step.
  if (QApplication::activeModalWidget()) return false;
  static const char* const registers[] = {"Form7", "Form8", "Form9", "Form10", "Form4"};
  const QString where = QString::fromUtf8(registers[below(std::size(registers))]);
  QPointer<QWidget> w = openNamed(where);
  if (!w) return true;
  if (where == QLatin1String("Form4")) {
    if (!chooseParty(w, 40) || !w) return true;
    cardTab(w, chance(50) ? QStringLiteral("Çek") : QStringLiteral("Senet"), 60);
  } else if (chance(60)) {
    // The register's views: the open papers, the paid ones, all.
    std::vector<QRadioButton*> views;
    // Gathers just the visible radio buttons whose names begin with "Option", so other radio
    // buttons on the form are not pressed.
    for (QRadioButton* o : visible<QRadioButton>(w))
      if (o->objectName().startsWith(QStringLiteral("Option"))) views.push_back(o);
    if (!views.empty()) {
      QRadioButton* o = views[below(static_cast<int>(views.size()))];
      note(QStringLiteral("%1: click %2 \"%3\"").arg(where, name(o), o->text()));
      click(o);
      settle(false);
      if (!w) return true;
    }
  }
  // Settles on a usable grid that has rows; if there are several, the last one found is taken. The
  // row test also keeps below() from being called with 0.
  EditableGrid* g = nullptr;
  for (EditableGrid* e : w->findChildren<EditableGrid*>())
    if (usable(e) && e->model() && e->model()->rowCount() > 0) g = e;
  if (!g) return true;
  deleteWatched(w, g, below(g->model()->rowCount()));
  return true;
}

// Deletes the selected row and compares the papers with a history before and after, over all four
// tables and not just for that row. This also catches a deletion that takes another paper with it.
void Walker::deleteWatched(QWidget* w, EditableGrid* g, int row) {
  // The papers with a history as they stand: paid, endorsed, part-paid, or the rest of one.
  const auto withHistory = [] {
    // An entry is text in the form table, id, details in brackets. The check at the end takes
    // table and id back out by position, so the two leading words and the single spaces between
    // them must stay.
    QStringList out;
    for (const char* t : {"musteriçeki", "musterisenedi", "çek", "senet"}) {
      QSqlQuery q = db::exec(QStringLiteral("SELECT id, coalesce(ayrıntı, '') FROM %1 "
                                            "WHERE coalesce(trim(ayrıntı), '') <> '' OR coalesce(devreden, 0) <> 0 "
                                            "OR coalesce(ödeme, 0) <> 0")
                                 .arg(QString::fromUtf8(t)));
      while (db::next(q))
        out << QStringLiteral("%1 %2 (%3)").arg(QString::fromUtf8(t), q.value(0).toString(), q.value(1).toString());
    }
    return out;
  };
  const QStringList before = withHistory();
  const QString where = name(w);
  // A register deletes by F7 ("Sil"); the card's lists by Delete (its F7 deletes the card).
  const bool register_ = where != QLatin1String("Form4");
  note(QStringLiteral("%1: select line %2 of %3, then %4 (every question Yes)")
           .arg(where)
           .arg(row + 1)
           .arg(name(g), register_ ? QStringLiteral("F7") : QStringLiteral("Delete")));
  // The click may rebuild or close the window, so the key is sent just if the grid still exists.
  QPointer<EditableGrid> grid(g);
  clickLine(g, row);
  yesToAll_ = true;
  if (grid) QTest::keyClick(grid, register_ ? Qt::Key_F7 : Qt::Key_Delete);
  yesToAll_ = false;
  settle(false);
  const QStringList after = withHistory();
  // An entry can be missing because its details changed, which is allowed, so the row itself is
  // looked up. From "senet 14 (x)" the first word gives the table and the second the id 14; a
  // fault is raised just when no such row is left.
  for (const QString& p : before)
    if (!after.contains(p) && fault_.isEmpty() &&
        !db::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE id = ?").arg(p.section(QLatin1Char(' '), 0, 0)),
                    {p.section(QLatin1Char(' '), 1, 1)})
             .toBool())
      fault_ = QStringLiteral("Delete in %1 removed the paper %2, which has a history").arg(where, p);
}

}  // namespace walk
