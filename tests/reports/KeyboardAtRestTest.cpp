// A shop works its windows with a barcode scanner (digits and Enter typed into whatever holds the
// keyboard), with the mouse to pick a line or a choice, and with Enter pressed out of habit. In
// every window a user can open: open it and scan; click each button, then scan and press Enter;
// click a cell of each grid, then scan; choose each combo item and two days of each calendar, then
// scan; every question on the way is answered with Esc. After each step no date moved, no button
// was pressed again or by a key, no row was written or changed (but the scanned product's own
// line of a document window) and no list's current row moved; Esc on a question wrote nothing.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QPrintDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <functional>

#include "EveryWindow.h"
#include "KeyboardAtRest.h"
#include "documents/DocumentFrame.h"

namespace {

using atrest::nameOf;
using everywindow::controls;
using everywindow::usable;

const QString kScan = QStringLiteral("8690001000035");

// Whether `w` stands in a combo box, a spin box or a calendar: a part of another control.
bool partOfAnother(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QAbstractItemView*>(p))
      return true;
  return false;
}

template <class T>
QList<T*> usableControls(QWidget* window) {
  QList<T*> out;
  for (T* c : controls<T>(window))
    if (usable(c) && !partOfAnother(c)) out << c;
  return out;
}

QWidget* keyboard() {
  if (QWidget* f = QApplication::focusWidget()) return f;
  return QApplication::activeWindow();
}

// The name of the window `w` stands in.
QString formOf(QWidget* w) {
  for (QWidget* p = w; p; p = p->parentWidget())
    if (p->isWindow() || qobject_cast<QMdiSubWindow*>(p->parentWidget())) return p->objectName();
  return QStringLiteral("(none)");
}

// The document window the keyboard is in, if any (not a dialog standing over one).
doc::DocumentFrame* documentOf(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (auto* d = dynamic_cast<doc::DocumentFrame*>(w)) return d;
    if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget())) return nullptr;
  }
  return nullptr;
}

// A closed popup (a combo's list, a calendar) gives the keyboard back to the window it stood over,
// as a desktop does.
void afterPopup(QWidget* owner, QWidget* popup) {
  for (int i = 0; i < 30 && popup && popup->isVisible(); ++i) QTest::qWait(10);  // a list flashes its choice first
  if (popup && popup->isVisible()) popup->close();
  if (QWidget* f = QApplication::focusWidget(); f && f->isVisible()) return;
  QApplication::setActiveWindow(owner->window());
  QWidget* back = owner->window()->focusWidget();
  (back && back->isVisible() ? back : owner)->setFocus(Qt::PopupFocusReason);
}

class KeyboardAtRestTest : public EveryWindowTest {
 protected:
  void SetUp() override {
    EveryWindowTest::SetUp();
    if (HasFatalFailure()) return;
    scanned_ = addProduct(QStringLiteral("Süt"), kScan, 10, 15);
    // Clicks follow each other faster than a person's: none of them makes a double click, and a
    // combo's list takes the click on its item at once.
    doubleClick_ = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(0);
    // Every question is answered with Esc, every notice with Ok.
    msg::setResponder([this](const msg::Call& c) {
      if (c.buttons == msg::Buttons::Ok) {
        ++notices_;
        return msg::Answer::Ok;
      }
      asked_ << c.text;
      return msg::escapeAnswer(c.buttons);
    });
  }

  void TearDown() override {
    QApplication::setDoubleClickInterval(doubleClick_);
    // Nothing the steps opened outlives the table: popups, Qt's dialogs, windows of windows.
    closeWorkWindows();
    closeWhere(QApplication::topLevelWidgets(), [this](QWidget* w) { return w != main_; });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EveryWindowTest::TearDown();
  }

  static QList<QWidget*> openWindows() {
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) out << w;
    if (QMdiArea* area = windows::mdiArea())
      for (QMdiSubWindow* s : area->subWindowList()) out << s;
    return out;
  }
  // Qt's own print and file dialogs a button opened: not the program's, no scan goes there.
  // Closes the windows `which` picks; closing one may take others with it.
  template <class Pick>
  static void closeWhere(const QList<QWidget*>& windows, Pick which) {
    QList<QPointer<QWidget>> held;
    for (QWidget* w : windows) held << w;
    for (const QPointer<QWidget>& w : held)
      if (w && w->isVisible() && which(w.data())) w->close();
    pump();
  }
  static void closeQtDialogs() {
    closeWhere(QApplication::topLevelWidgets(), [](QWidget* w) {
      return qobject_cast<QFileDialog*>(w) || qobject_cast<QPrintDialog*>(w);
    });
  }
  void closeNew() {
    closeWhere(openWindows(), [this](QWidget* w) { return !before_.contains(w); });
  }

  // The window under test, open again (as it opens from the menu) when a step closed it.
  QWidget* window() {
    if (!window_) {
      closeWorkWindows();
      window_ = everywindow::open(name_);
      before_ = openWindows();
      if (window_) QApplication::setActiveWindow(window_->window());
    }
    return window_;
  }

  // A scanner's burst: each digit to whatever holds the keyboard then, and Enter.
  static void scan() {
    for (const QChar ch : kScan) {
      QWidget* f = keyboard();
      if (!f) return;
      QTest::keyClick(f, ch.toLatin1());
    }
    if (QWidget* f = keyboard()) QTest::keyClick(f, Qt::Key_Return);
    pump();
  }

  // The rows written since the image, less the scanned product's own line of `doc` (and its stock
  // total), and less the one-row tables that hold a screen's query parameters.
  // The region editor's only box is the new region's name, and its Enter saves it (the window's own
  // Enter): what is typed there is stored as typed.
  static bool savesWhatIsTyped(const QString& form, const QString& table) {
    return form == QStringLiteral("Form112") && table == QStringLiteral("caribölge");
  }

  QStringList rowFaults(const atrest::DbImage& now, doc::DocumentFrame* doc, const QString& form) const {
    static const QStringList parameters{"stokkod", "musterino", "tarihler", "tarihbugün", "düzeltno",
                                        "sayı", "ürünisim", "posno", "bölge"};
    QStringList out;
    const auto added = image_.newRows(now);
    for (const QString& table : image_.changedTables(now)) {
      if (parameters.contains(table) || savesWhatIsTyped(form, table)) continue;
      if (doc && (table == doc->policy().lines.table || table == QLatin1String("stoktoplam"))) {
        bool own = true;
        const auto it = added.find(table);
        if (it != added.end())
          for (const QVariantMap& r : it->second) {
            own = own && r.value(QStringLiteral("stokkodu")).toLongLong() == scanned_;
            for (const char* amount : {"miktar", "giren", "cikan"})
              own = own && std::abs(r.value(QString::fromLatin1(amount)).toDouble()) < 1000;
          }
        if (own) continue;
      }
      out << QStringLiteral("rows changed in %1").arg(table);
    }
    return out;
  }

  // How much of the scanned product the document's lines hold.
  double scannedQuantity(doc::DocumentFrame* doc) const {
    const doc::LineTable& t = doc->policy().lines;
    return db::scalar(QStringLiteral("SELECT total(abs(miktar)) FROM %1 WHERE %2 = ? AND stokkodu = ?")
                          .arg(t.table, t.key),
                      {doc->documentNumber(), scanned_})
        .toDouble();
  }

  // Runs `act` (a click, a choice); then the scan, watched. When `act` asked a question, its Esc
  // answer must have written nothing.
  void step(const QString& what, const std::function<void()>& act, QPointer<QAbstractButton> clicked = {}) {
    ++steps_;
    image_.refresh();
    const qsizetype asked = asked_.size();
    act();
    pump();
    closeQtDialogs();
    // The choice is over: no list or calendar is left open (a late mouse event may open one again).
    closeWhere(QApplication::topLevelWidgets(), [](QWidget* w) { return w->windowType() == Qt::Popup; });
    if (QWidget* w = window(); w && (!QApplication::focusWidget() || !QApplication::focusWidget()->isVisible()))
      afterPopup(w, nullptr);
    if (asked_.size() > asked && image_.stale()) {
      atrest::DbImage now;
      now.take();
      faults_ << QStringLiteral("%1 %2: Esc on \"%3\" then rows changed in %4")
                     .arg(name_, what, asked_.last(), image_.changedTables(now).join(QStringLiteral(", ")));
    }
    image_.refresh();
    QWidget* target = keyboard();
    const QString form = formOf(target);
    const QString on = form + QLatin1Char('/') + nameOf(target);
    doc::DocumentFrame* doc = documentOf(target);
    QPointer<doc::DocumentFrame> home = doc;
    const double had = doc ? scannedQuantity(doc) : 0;
    const int notices = notices_;
    atrest::Watch watch(clicked.data());
    QPointer<QLineEdit> line = qobject_cast<QLineEdit*>(target);
    const QString typedBefore = line ? line->text() : QString();
    scan();
    if (qEnvironmentVariableIsSet("DENVO_ATREST_TRACE"))
      std::fprintf(stderr, "%s %s: keyboard in %s (\"%s\" -> \"%s\")\n", qPrintable(name_), qPrintable(what),
                   qPrintable(on), qPrintable(typedBefore), qPrintable(line ? line->text() : QString()));
    QStringList found = watch.faults();
    // In a document window the scan adds its product, or a message says why not.
    // (Without the automatic quantity the scan chooses the product and waits for its quantity.)
    if (home && home->Check1->isChecked() && notices_ == notices &&
        std::abs(scannedQuantity(home) - had - 1) > 1e-9)
      found << QStringLiteral("no line of the scanned product and no message");
    if (image_.stale()) {
      atrest::DbImage now;
      now.take();
      found += rowFaults(now, home.data(), form);
      image_ = std::move(now);
    }
    for (const QString& f : found) faults_ << QStringLiteral("%1 %2, scan in %3: %4").arg(name_, what, on, f);
    closeNew();
  }

  void clickButtons() {
    const int count = usableControls<QAbstractButton>(window()).size();
    for (int i = 0; i < count && window(); ++i) {
      QAbstractButton* b = usableControls<QAbstractButton>(window()).value(i);
      if (!b) continue;
      QPointer<QAbstractButton> button = b;
      const bool wasChecked = b->isChecked();
      step(QStringLiteral("click %1").arg(nameOf(b)), [button] {
        if (button) QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
      }, button);
      // A check box goes back as it was, so that the next steps work the window as it opened.
      if (button && qobject_cast<QCheckBox*>(button) && button->isChecked() != wasChecked && usable(button))
        button->click();
    }
  }

  void clickCells() {
    const int count = usableControls<QAbstractItemView>(window()).size();
    for (int i = 0; i < count && window(); ++i) {
      QAbstractItemView* v = usableControls<QAbstractItemView>(window()).value(i);
      if (!v || !v->model() || v->model()->rowCount() == 0) continue;
      const int columns = v->model()->columnCount();
      for (int c = 0; c < columns && window(); ++c) {
        v = usableControls<QAbstractItemView>(window()).value(i);
        if (!v || !v->model() || v->model()->rowCount() == 0 || c >= v->model()->columnCount()) break;
        if (auto* t = qobject_cast<QTableView*>(v); t && t->isColumnHidden(c)) continue;
        QPointer<QAbstractItemView> view = v;
        step(QStringLiteral("click cell (0,%1) of %2").arg(c).arg(nameOf(v)), [view, c] {
          if (!view) return;
          const QModelIndex index = view->model()->index(0, c);
          view->scrollTo(index);
          const QRect r = view->visualRect(index);
          if (r.isValid()) QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        });
      }
    }
  }

  // Chooses item `i` with the mouse: a click opens the list, a click on the item chooses it.
  static void choose(QComboBox* combo, int i) {
    afterPopup(combo, combo->view()->window());
    // The press on the box: the keyboard comes to it and its list opens.
    combo->setFocus(Qt::MouseFocusReason);
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    const QModelIndex index = combo->model()->index(i, combo->modelColumn());
    if (list && list->isVisible()) {
      list->scrollTo(index);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
    if (list && list->isVisible()) combo->hidePopup();
    if (combo->currentIndex() != i) {  // the list did not take the click: choose as it would
      combo->setCurrentIndex(i);
      emit combo->activated(i);
      emit combo->textActivated(combo->itemText(i));
    }
    afterPopup(combo, list ? list->window() : nullptr);
  }

  void chooseItems() {
    const int count = usableControls<QComboBox>(window()).size();
    for (int i = 0; i < count && window(); ++i) {
      QComboBox* combo = usableControls<QComboBox>(window()).value(i);
      if (!combo) continue;
      const int items = combo->count();
      for (int item = 0; item < items && window(); ++item) {
        combo = usableControls<QComboBox>(window()).value(i);
        if (!combo || item >= combo->count()) break;
        QPointer<QComboBox> box = combo;
        step(QStringLiteral("choose \"%1\" in %2").arg(combo->itemText(item), nameOf(combo)), [box, item] {
          if (box) choose(box, item);
        });
      }
    }
  }

  // Chooses `day` of the month the calendar shows, with the mouse.
  static void chooseDay(QDateTimeEdit* date, int day) {
    QWidget* popup = nullptr;
    for (int attempt = 0; attempt < 2 && !popup; ++attempt) {
      QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 6, date->height() / 2));
      popup = QApplication::activePopupWidget();
    }
    auto* calendar = popup ? popup->findChild<QCalendarWidget*>() : nullptr;
    auto* grid = calendar ? calendar->findChild<QTableView*>() : nullptr;
    if (!grid) return afterPopup(date, popup);
    for (int r = 1; r < grid->model()->rowCount(); ++r)
      for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const QModelIndex index = grid->model()->index(r, c);
        if (index.data().toInt() != day) continue;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        afterPopup(date, popup);
        return;
      }
    afterPopup(date, popup);
  }

  void chooseDays() {
    const int count = usableControls<QDateTimeEdit>(window()).size();
    for (int i = 0; i < count && window(); ++i) {
      for (const int day : {10, 20}) {
        QDateTimeEdit* d = usableControls<QDateTimeEdit>(window()).value(i);
        if (!d || !d->calendarPopup()) break;
        QPointer<QDateTimeEdit> date = d;
        step(QStringLiteral("choose day %1 in %2").arg(day).arg(nameOf(d)), [date, day] {
          if (date) chooseDay(date, day);
        });
      }
    }
  }

  QString name_;
  QPointer<QWidget> window_;
  QList<QWidget*> before_;
  QStringList asked_;
  QStringList faults_;
  atrest::DbImage image_;
  qint64 scanned_ = 0;
  int steps_ = 0;
  int notices_ = 0;
  int doubleClick_ = 400;
};

TEST_F(KeyboardAtRestTest, AScanAfterEveryClickChoiceAndQuestionLandsWhereItDoesNoHarm) {
  const QStringList names = everywindow::names();
  ASSERT_GT(names.size(), 100);
  QElapsedTimer clock;
  clock.start();
  int windowsTried = 0;
  image_.take();
  const bool trace = qEnvironmentVariableIsSet("DENVO_ATREST_TRACE");
  const QStringList only = qEnvironmentVariable("DENVO_ATREST_ONLY").split(QLatin1Char(','), Qt::SkipEmptyParts);
  for (const QString& name : names) {
    if (!only.isEmpty() && !only.contains(name)) continue;
    name_ = name;
    window_ = nullptr;
    if (!window()) continue;
    ++windowsTried;
    if (trace) std::fprintf(stderr, "%6lld ms %s\n", static_cast<long long>(clock.elapsed()), qPrintable(name));
    step(QStringLiteral("opened"), [] {});
    clickButtons();
    clickCells();
    chooseItems();
    chooseDays();
    closeWorkWindows();
  }
  std::printf("%d windows, %d steps, %lld ms\n", windowsTried, steps_, static_cast<long long>(clock.elapsed()));
  asked_.removeDuplicates();
  if (trace) std::fprintf(stderr, "questions answered with Esc:\n%s\n", qPrintable(asked_.join(QLatin1Char('\n'))));
  EXPECT_TRUE(faults_.isEmpty()) << faults_.size() << " faults:\n" << faults_.join(QLatin1Char('\n')).toStdString();
  if (only.isEmpty()) EXPECT_GT(windowsTried, 100);
}

}  // namespace
