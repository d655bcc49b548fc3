#include "Walker.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "catalogue/PickerDialog.h"
#include "data/Database.h"
#include "documents/DocumentFrame.h"
#include "platform/FormBase.h"
#include "platform/Msg.h"
#include "platform/WindowRegistry.h"
#include "reports/PrintWindow.h"
#include "shell/MDIForm1.h"
#include "shell/Menu.h"

namespace walk {
namespace {

QString answerText(msg::Answer a) {
  switch (a) {
    case msg::Answer::Ok: return QStringLiteral("Ok");
    case msg::Answer::Cancel: return QStringLiteral("Cancel");
    case msg::Answer::Yes: return QStringLiteral("Yes");
    case msg::Answer::No: return QStringLiteral("No");
  }
  return {};
}

bool isPrintWindow(const QWidget* w) { return dynamic_cast<const report::PrintWindow*>(w) != nullptr; }

}  // namespace

void clickCell(QTableView* grid, const QModelIndex& index, bool twice) {
  grid->scrollTo(index);
  const QPoint at = grid->visualRect(index).center();
  if (twice)
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
  else
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
}

QString keyText(int key) {
  switch (key) {
    case Qt::Key_Return: return QStringLiteral("Enter");
    case Qt::Key_Escape: return QStringLiteral("Esc");
    case Qt::Key_Tab: return QStringLiteral("Tab");
    case Qt::Key_Delete: return QStringLiteral("Delete");
    case Qt::Key_Up: return QStringLiteral("Up");
    case Qt::Key_Down: return QStringLiteral("Down");
    default: return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
  }
}

QWidget* formOf(QWidget* w) {
  while (w && !w->isWindow() && !qobject_cast<QMdiSubWindow*>(w->parentWidget())) w = w->parentWidget();
  return w;
}

Walker::Walker(MDIForm1* main, unsigned seed) : main_(main), rng_(seed), seed_(seed) {
  invoiceNumbersBefore_ = storedInvoiceNumbers();
  // Every box is answered by the walk's generator, Esc included where the box has a way out.
  msg::setResponder([this](const msg::Call& c) {
    // Yes (or Ok), No, or Esc, which gives what the real box gives for it.
    int yes = 100, no = 0;
    switch (c.buttons) {
      case msg::Buttons::Ok: break;
      case msg::Buttons::OkCancel: yes = 70; break;
      case msg::Buttons::YesNo: yes = 50, no = 35; break;
      case msg::Buttons::YesNoCancel: yes = 50, no = 30; break;
      case msg::Buttons::YesNoEscCancels: yes = 45, no = 30; break;
    }
    int r = below(100);
    const bool question = c.buttons != msg::Buttons::Ok;
    // A chain that asks for it answers every question by Esc, or every one Yes.
    if (question && escapeAll_) r = 100;
    if (yesToAll_) r = 0;
    const msg::Answer a = r < yes ? (question && c.buttons != msg::Buttons::OkCancel ? msg::Answer::Yes : msg::Answer::Ok)
                          : r < yes + no ? msg::Answer::No
                                         : msg::escapeAnswer(c.buttons);
    ++boxes_;
    boxTexts_ << c.text;
    note(QStringLiteral("   box \"%1\" [%2] -> %3%4")
             .arg(c.text, c.title, answerText(a), r >= yes + no ? QStringLiteral(" (Esc)") : QString()));
    // Esc on a question stops what asked: from here on the step writes nothing.
    if (escapeAll_ && question && afterEscape_.isEmpty()) {
      afterEscape_ = everything();
      escapedQuestion_ = c.text;
    }
    // A scan that comes while the box is up: the real box is shown, the scanner reads a code
    // into it, and then the box is answered by the same choice as a person's click or Esc.
    if (scanUnderBoxes_ && !answering_) {
      answering_ = true;
      const QString code = knownBarcode();
      note(QStringLiteral("   while it is up the scanner reads %1").arg(code));
      const msg::Answer shown = msg::showBox(c, [this, code, a, &c](QWidget* box) {
        scanner(code);
        if (!box->isVisible()) return;
        auto* mb = qobject_cast<QMessageBox*>(box);
        const QMessageBox::StandardButton button = a == msg::Answer::Yes  ? QMessageBox::Yes
                                                   : a == msg::Answer::No ? QMessageBox::No
                                                   : a == msg::Answer::Ok ? QMessageBox::Ok
                                                                          : QMessageBox::Cancel;
        if (QAbstractButton* b = mb ? mb->button(button) : nullptr; b && a != msg::escapeAnswer(c.buttons))
          b->click();
        else
          QTest::keyClick(box, Qt::Key_Escape);
        if (box->isVisible()) static_cast<QDialog*>(box)->reject();
      });
      answering_ = false;
      if (shown != a) note(QStringLiteral("   the box was answered %1").arg(answerText(shown)));
      return shown;
    }
    return a;
  });
}

Walker::~Walker() {
  msg::setResponder([](const msg::Call& c) {
    return c.buttons == msg::Buttons::Ok || c.buttons == msg::Buttons::OkCancel ? msg::Answer::Ok : msg::Answer::Yes;
  });
}

void Walker::closeEverything() {
  ++stepNo_;
  note(QStringLiteral("%1. close every window (the main window's close box)").arg(stepNo_));
  main_->mdiArea->closeAllSubWindows();
  for (QWidget* w : openWindows()) w->close();
  settle(true);
  closePrintWindows();
  checkDeletedSales();
}

void Walker::removeEverything() {
  // What refused to close (a window that keeps its lines) goes now, so the next walk starts clean.
  for (QMdiSubWindow* s : main_->mdiArea->subWindowList()) delete s;
  for (QWidget* w : openWindows()) delete w;
  settle(false);
}

int Walker::below(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }
bool Walker::chance(int percent) { return below(100) < percent; }

void Walker::note(const QString& what) {
  log_ << what;
  // DENVO_WALK_TRACE prints each line as it is taken (a walk that hangs shows where).
  static const bool trace = qEnvironmentVariableIsSet("DENVO_WALK_TRACE");
  if (trace) std::fprintf(stderr, "walk %u: %s\n", seed_, qPrintable(what));
}

QString Walker::report() const {
  return QStringLiteral("walk seed %1, %2 step(s):\n%3").arg(seed_).arg(stepNo_).arg(log_.join('\n'));
}

QString Walker::name(QWidget* w) const {
  if (!w) return QStringLiteral("?");
  QString n = w->objectName();
  if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
  return n;
}

QString Walker::randomText() {
  static const char* const texts[] = {"1", "2", "5", "7", "0", "10", "1,5", ",75", "50", "300",
                                      "-3", "99999999", "abc", "111", "222", "18,5", "210"};
  if (chance(8)) return {};
  if (chance(25)) return numberText();
  return QString::fromUtf8(texts[below(std::size(texts))]);
}

QString Walker::numberText() {
  // Turkish digit grouping and decimal comma, a point where a foreign keyboard puts the comma,
  // a leading comma, nothing, and a scanner's digits in the wrong box.
  static const char* const texts[] = {"1.500", "1.000,00", "2,5", "2.5", ",75", "0", "1001234567890",
                                      "40", "12.345.678", "1.50", "0,01"};
  return QString::fromUtf8(texts[below(std::size(texts))]);
}

std::vector<QWidget*> Walker::openWindows() const {
  std::vector<QWidget*> out;
  for (QMdiSubWindow* s : main_->mdiArea->subWindowList(QMdiArea::CreationOrder))
    if (s->isVisible() && s->widget()) out.push_back(s->widget());
  std::vector<QWidget*> tops;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != main_ && !qobject_cast<MDIForm1*>(w) && w->isVisible() && w->isWindow() && !isPrintWindow(w) &&
        !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) && !w->objectName().isEmpty())
      tops.push_back(w);
  // The application lists its top-level windows in no fixed order: by name, for replay.
  std::sort(tops.begin(), tops.end(), [](QWidget* a, QWidget* b) { return a->objectName() < b->objectName(); });
  out.insert(out.end(), tops.begin(), tops.end());
  return out;
}

QWidget* Walker::front() {
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
  const std::vector<QWidget*> open = openWindows();
  if (current_ && std::find(open.begin(), open.end(), current_.data()) != open.end()) return current_;
  current_ = open.empty() ? nullptr : open.back();
  return current_;
}

void Walker::noteNewWindows(const std::vector<QWidget*>& before) {
  for (QWidget* w : openWindows())
    if (std::find(before.begin(), before.end(), w) == before.end()) current_ = w;
}

std::vector<QLineEdit*> Walker::editableBoxes(QWidget* in) const {
  std::vector<QLineEdit*> out;
  for (QLineEdit* b : visible<QLineEdit>(in))
    // A cell editor of a grid is typed into through the grid.
    if (!b->isReadOnly() && !qobject_cast<QAbstractItemView*>(b->parentWidget() ? b->parentWidget()->parentWidget() : nullptr) &&
        !qobject_cast<QComboBox*>(b->parentWidget()))
      out.push_back(b);
  return out;
}

std::vector<QAbstractButton*> Walker::buttons(QWidget* in) const {
  std::vector<QAbstractButton*> out;
  for (QAbstractButton* b : visible<QAbstractButton>(in))
    if (!qobject_cast<QTabWidget*>(b->parentWidget()) && b->parentWidget() &&
        QLatin1String(b->metaObject()->className()) != QLatin1String("QTableCornerButton") &&
        !qobject_cast<QMdiSubWindow*>(b->parentWidget()))
      out.push_back(b);
  return out;
}

QString Walker::fingerprint() const {
  QStringList parts;
  for (const char* t : {"satış", "satışayrıntı", "stokgiriş", "stokgirişayrıntı", "acikhesap", "taksit",
                        "musteriçeki", "musterisenedi", "çek", "senet", "masraf"})
    parts << db::scalar(QStringLiteral("SELECT count(*) || '/' || max(id) FROM %1").arg(QString::fromUtf8(t))).toString();
  for (const char* sum : {"SELECT total(ödeme) FROM musteriçeki", "SELECT total(ödeme) FROM musterisenedi",
                          "SELECT total(ödeme) FROM çek", "SELECT total(ödeme) FROM senet",
                          "SELECT total(ödeme) + total(borç) + total(taksittutarı) FROM taksit",
                          "SELECT total(miktar) + total(toplam) FROM satış",
                          "SELECT total(miktar) + total(toplam) FROM stokgiriş",
                          "SELECT total(masraftutarı) FROM masraf"})
    parts << QString::number(db::scalar(QString::fromUtf8(sum)).toDouble(), 'f', 4);
  return parts.join(QLatin1Char(' '));
}

// ---- the user's hands: windows, clicks, keys ------------------------------------------

void Walker::closePopups() {
  // A real click outside an open popup (a combo's list, a calendar) closes it first; a
  // click sent straight to a button does not, so the walker does what the click would.
  for (int guard = 0; guard < 5; ++guard) {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup) return;
    note(QStringLiteral("   the click outside closes %1").arg(QString::fromLatin1(popup->metaObject()->className())));
    popup->close();
    settle(false);
  }
}

QWidget* Walker::openThroughMenu(const menu::SubButton& sub) {
  // A settlement dialog stands modal over the main window: its menu takes no click then.
  if (QWidget* modal = QApplication::activeModalWidget()) {
    note(QStringLiteral("the menu is behind %1: no window opens").arg(name(modal)));
    return nullptr;
  }
  closePopups();
  for (const menu::MainButton& m : menu::mainButtons())
    if (m.panel && QString::fromUtf8(m.panel) == QString::fromUtf8(sub.panel)) {
      note(QStringLiteral("menu %1 > %2 (%3)").arg(QString::fromUtf8(m.caption), QString::fromUtf8(sub.caption),
                                                   QString::fromUtf8(sub.window)));
      QTest::mouseClick(main_->button(QString::fromUtf8(m.name)), Qt::LeftButton);
      settle(false);
      QTest::mouseClick(main_->button(QString::fromUtf8(sub.name)), Qt::LeftButton);
      QWidget* w = main_->mdiArea->activeSubWindow() ? main_->mdiArea->activeSubWindow()->widget() : nullptr;
      if (w) current_ = w;
      return w;
    }
  return nullptr;
}

QWidget* Walker::openNamed(const QString& window) {
  for (const menu::SubButton& b : menu::subButtons())
    if (QString::fromUtf8(b.window) == window) {
      openThroughMenu(b);
      settle(false);
      QWidget* w = windows::find(window);
      if (!usable(w)) return nullptr;
      current_ = w;
      return w;
    }
  return nullptr;
}

void Walker::bringToFront(QWidget* w) {
  note(QStringLiteral("click into window %1").arg(name(w)));
  if (QMdiSubWindow* s = subWindowOf(w)) main_->mdiArea->setActiveSubWindow(s);
  else w->activateWindow();
  current_ = w;
  settle(false);
}

void Walker::click(QAbstractButton* b) {
  aimAt(b);
  QTest::mouseClick(b, Qt::LeftButton);
}

void Walker::clickLine(QTableView* grid, int row, int column) {
  aimAt(grid);
  clickCell(grid, grid->model()->index(row, column));
}

void Walker::doubleClick(QTableView* grid, int row) {
  QPointer<QTableView> alive(grid);
  clickLine(grid, row);
  if (alive && grid->model() && row < grid->model()->rowCount()) clickCell(grid, grid->model()->index(row, 0), true);
}

void Walker::aim(QWidget* w) {
  aimAt(w);
  // The user reaches a box by a click, whose press settles a cell still open in the window.
  if (QWidget* f = QApplication::focusWidget(); f && f != w && f->parentWidget())
    if (auto* view = qobject_cast<QAbstractItemView*>(f->parentWidget()->parentWidget());
        view && f->parentWidget() == view->viewport())
      if (auto* form = dynamic_cast<FormBase*>(formOf(view))) form->settleCells();
  if (w) w->setFocus();
}

void Walker::keyWhereTheKeyboardIs(QWidget* fallback, int key) {
  QWidget* target = QApplication::focusWidget();
  if (!target || !target->isVisible()) target = fallback;
  if (!target) return;
  note(QStringLiteral("   %1 where the keyboard is (%2 in %3)").arg(keyText(key), name(target), name(formOf(target))));
  // Enter in a box moves the keyboard on as the window means it to.
  if (key == Qt::Key_Return && !qobject_cast<QAbstractButton*>(target)) tabbed_ = true;
  QTest::keyClick(target, static_cast<Qt::Key>(key));
}

int Walker::columnOf(const QTableView* grid, const QString& heading) {
  if (!grid || !grid->model()) return -1;
  for (int c = 0; c < grid->model()->columnCount(); ++c)
    if (!grid->isColumnHidden(c) &&
        grid->model()->headerData(c, Qt::Horizontal).toString().trimmed() == heading)
      return c;
  return -1;
}
// ---- one step ------------------------------------------------------------------------------

void Walker::step() {
  ++stepNo_;
  const int header = log_.size();
  note(QStringLiteral("%1.").arg(stepNo_));
  const std::vector<QWidget*> before = openWindows();
  const std::vector<DocumentDate> dates = documentDates();
  rememberAimedDates();
  scanned_.clear();
  afterEscape_.clear();
  escapedQuestion_.clear();
  const QHash<QString, QStringList> lines = rightless_ ? lineEntries() : QHash<QString, QStringList>();
  const QHash<qint64, QString> cardsBefore = cards();
  personTypedCard_ = false;
  struct Kind {
    const char* name;
    int weight;
    bool (Walker::*act)();
  };
#define KIND(weight, act) {#act, weight, &Walker::act}
  const Kind all[] = {
      KIND(8, openFromMenu),       KIND(2, switchWindow),      KIND(12, scan),
      KIND(14, typeIntoBox),       KIND(14, typeIntoCell),     KIND(10, pressKey),
      KIND(12, clickButton),       KIND(5, chooseInCombo),     KIND(10, pickInPicker),
      KIND(6, deleteRow),          KIND(3, closeBox),          KIND(4, chooseTab),
      KIND(16, workDocument),      KIND(14, workAccount),      KIND(5, doubleClickLine),
      KIND(8, scannerBurst),       KIND(4, secondWindow),      KIND(3, dialogChain),
      KIND(5, partPayments),       KIND(3, correctSale),       KIND(2, cashSummary),
      KIND(6, openAnyWindow),      KIND(10, clickThenScan),    KIND(4, escapeQuestion),
      KIND(4, typeDate),           KIND(4, correctUnchanged),  KIND(3, sellWithTerms),
      KIND(4, deletePaper),        KIND(2, listForOneCustomer), KIND(2, deleteWhileHeld),
      KIND(rightless_ ? 30 : 0, rightlessTries),
      KIND(4, nameThenQuantity),   KIND(3, f3ThenScan),        KIND(3, loneComma),
      KIND(2, quantityLikeBarcode), KIND(6, scanIntoState),    KIND(3, changeCard),
      KIND(2, registerF2),         KIND(3, payIntoCell),       KIND(2, pickerWhileAnotherLoads),
      KIND(2, deleteListedThenOpen), KIND(2, moveCardUnderList), KIND(2, correctWithDateMoved),
      KIND(2, pastPurchaseCorrected), KIND(2, expenseAfterTypedDate), KIND(2, takeBackPayment),
  };
#undef KIND
  // DENVO_WALK_SKIP names step kinds a walk leaves out ("typeDate,escapeQuestion"), to look past
  // a fault one kind finds at once.
  static const QStringList skipped =
      QString::fromLocal8Bit(qgetenv("DENVO_WALK_SKIP")).split(QLatin1Char(','), Qt::SkipEmptyParts);
  // DENVO_WALK_ONLY names the only kinds a walk takes (the menu besides), to aim at one fault.
  static const QStringList only =
      QString::fromLocal8Bit(qgetenv("DENVO_WALK_ONLY")).split(QLatin1Char(','), Qt::SkipEmptyParts);
  std::vector<Kind> kinds;
  for (const Kind& k : all) {
    const QString n = QString::fromLatin1(k.name);
    if (!only.isEmpty() && !only.contains(n) && n != QLatin1String("openFromMenu")) continue;
    if (!skipped.contains(n) && !heldBack(k.name)) kinds.push_back(k);
  }
  int total = 0;
  for (const Kind& k : kinds) total += k.weight;
  // A picker in front is mostly answered, or else left now and then.
  bool done = dynamic_cast<PickerDialog*>(front()) && chance(50) && pickInPicker();
  if (!done && dynamic_cast<PickerDialog*>(front()) && chance(20)) done = closeBox();
  // A kind the windows offer nothing for draws again; the menu always offers something.
  for (int tries = 0; !done && tries < 20; ++tries) {
    int r = below(total);
    const Kind* chosen = &kinds[0];
    for (const Kind& k : kinds) {
      if (r < k.weight) {
        chosen = &k;
        break;
      }
      r -= k.weight;
    }
    if ((this->*chosen->act)()) break;
    if (tries == 19) openFromMenu();
  }
  // The step's first line goes beside its number.
  if (log_.size() > header + 1) log_[header] += QLatin1Char(' ') + log_.takeAt(header + 1);
  settle(true);
  noteNewWindows(before);
  closePrintWindows();
  if (std::exchange(tabbed_, false)) {
    QWidget* at = QApplication::focusWidget();
    aimAt(at);
    if (qobject_cast<QAbstractButton*>(at)) tabbedTo_.insert(at);
  }
  checkDates(dates);
  if (escapeAll_ && fault_.isEmpty() && !afterEscape_.isEmpty() && everything() != afterEscape_)
    fault_ = QStringLiteral("Esc answered the question \"%1\", and the step wrote afterwards").arg(escapedQuestion_);
  escapeAll_ = yesToAll_ = scanUnderBoxes_ = false;
  checkListCustomers();
  checkCards(cardsBefore);
  checkInvoiceNumbers();
  checkOrphans();
  checkDeletedSales();
  if (rightless_) checkRights(lines);
}

void Walker::settle(bool waitForTimers) {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  if (!waitForTimers) return;
  // A short one-shot timer (a print shown after half a second, a focus moved later) runs out
  // within the step, so that the next step meets the same windows on every replay.
  for (int round = 0; round < 3; ++round) {
    int wait = -1;
    for (QWidget* w : openWindows())
      for (QTimer* t : w->findChildren<QTimer*>())
        if (t->isActive() && t->isSingleShot() && t->interval() <= 1500) wait = std::max(wait, t->interval());
    if (wait < 0) return;
    QTest::qWait(wait + 30);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void Walker::closePrintWindows() {
  bool closed = false;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && isPrintWindow(w)) {
      w->close();
      closed = true;
    }
  if (closed) settle(false);
}

}  // namespace walk
