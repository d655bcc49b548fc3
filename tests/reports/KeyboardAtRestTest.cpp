// A shop works its windows with a barcode scanner. The scanner's burst (each key stamped a few ms
// after the one before, then Enter) reaches the window's scan entry wherever the keyboard rests, or
// is refused with a short message. In every window a user can open, and in every state its
// keyboard can reach (each box, each list with its cell closed and open, each combo closed and
// open, each date box and its calendar open, each button reached by Tab, a question up), a burst is
// sent: it reaches only the window's scan entry or is refused, and nothing else changes (no control
// shows another value, no date moves, no button is pressed, no row is written but the scanned
// product's line of a document window). A person's keys (a number equal to a card's barcode,
// then Enter, stamped 0 as a program's keys are) are sent in the same states: they go to what
// holds the keyboard, the number lands as typed in the box, the open cell or the clicked cell that
// takes typing, an open calendar takes none, an open combo list becomes no other choice, no
// refusal speaks, a scan entry that does not hold the keyboard keeps its text and the number
// alone stores nothing.
//
// The table: states() lists a window's states (Row: a kind and the index of its control among the
// window's usable controls of that kind, so that a window opened again finds the same control),
// reach() brings the keyboard into a state, burst() sends the scan there and checks it,
// typeAsPerson() types there and checks it, walk() goes through every window and state.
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
#include <optional>

#include "EveryWindow.h"
#include "KeyboardAtRest.h"
#include "KeyboardAtRestControls.h"
#include "CalendarClick.h"
#include "Keys.h"
#include "documents/DocumentFrame.h"
#include "platform/FormBase.h"
#include "platform/ScanRecogniser.h"

namespace {

using atrest::firstCell;
using atrest::lists;
using atrest::listRows;
using atrest::nameOf;
using atrest::partOf;
using atrest::tabButtons;
using atrest::takesTyping;
using atrest::typedBoxes;
using atrest::typedText;
using atrest::usableControls;
using everywindow::controls;
using testkeys::typeHere;
using everywindow::usable;

const QString kScan = QStringLiteral("8690001000035");

// The refusals a window without a scan entry where the keyboard is gives.
bool isRefusal(const QString& text) {
  return text == QStringLiteral("Bu pencerede barkod okutulamaz.") ||
         text == QStringLiteral("Barkod okutmak için önce Barkod kutusuna tıklayınız.");
}

// A state the keyboard of a window can be in.
enum class Kind { Opened, Box, List, Cell, Combo, ComboOpen, Date, Calendar, Button, Question };

struct Row {
  Kind kind;
  int index = 0;  // among the window's usable controls of that kind
};

QString kindName(Kind k) {
  switch (k) {
    case Kind::Opened: return QStringLiteral("opened");
    case Kind::Box: return QStringLiteral("box");
    case Kind::List: return QStringLiteral("list");
    case Kind::Cell: return QStringLiteral("open cell of");
    case Kind::Combo: return QStringLiteral("combo");
    case Kind::ComboOpen: return QStringLiteral("open list of");
    case Kind::Date: return QStringLiteral("date");
    case Kind::Calendar: return QStringLiteral("open calendar of");
    case Kind::Button: return QStringLiteral("button");
    case Kind::Question: return QStringLiteral("question up");
  }
  return {};
}

// What a person types in the person's rows: the barcode of a card in the catalogue, so that a
// number typed at a person's pace is seen to stay a number and never become that card.
const QString kTyped = QStringLiteral("8690001");


class KeyboardAtRestTest : public EveryWindowTest {
 protected:
  void SetUp() override {
    EveryWindowTest::SetUp();
    if (HasFatalFailure()) return;
    scanned_ = addProduct(QStringLiteral("Süt"), kScan, 10, 15);
    doubleClick_ = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(0);
    // Every question is answered with Esc, every notice with Ok.
    msg::setResponder([this](const msg::Call& c) {
      said_ << c.text;
      return msg::escapeAnswer(c.buttons);
    });
  }

  void TearDown() override {
    QApplication::setDoubleClickInterval(doubleClick_);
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
  // Closes the windows `which` picks; closing one may take others with it.
  template <class Pick>
  static void closeWhere(const QList<QWidget*>& windows, Pick which) {
    QList<QPointer<QWidget>> held;
    for (QWidget* w : windows) held << w;
    for (const QPointer<QWidget>& w : held)
      if (w && w->isVisible() && which(w.data())) w->close();
    pump();
  }
  void closeNew() {
    closeWhere(openWindows(), [this](QWidget* w) { return !before_.contains(w) && w->windowType() != Qt::Popup; });
    closeWhere(QApplication::topLevelWidgets(), [](QWidget* w) {
      return w->windowType() == Qt::Popup || qobject_cast<QFileDialog*>(w) || qobject_cast<QPrintDialog*>(w);
    });
  }

  // Closes the window under test and whatever it opened; the next step opens it again.
  void reopen() {
    closeWorkWindows();
    closeWhere(QApplication::topLevelWidgets(), [this](QWidget* w) { return w != main_; });
    window_ = nullptr;
  }

  // The window under test, open again (as it opens from the menu) when a step closed it.
  QWidget* window() {
    if (!window_) {
      closeWorkWindows();
      window_ = everywindow::open(name_);
      before_ = openWindows();
      openedRows_ = listRows(window_);
      if (window_) QApplication::setActiveWindow(window_->window());
    }
    return window_;
  }

  // The states of the window as it is now.
  std::vector<Row> states() {
    std::vector<Row> out{{Kind::Opened}};
    QWidget* w = window();
    if (!w) return out;
    const auto add = [&out](Kind k, qsizetype n) {
      for (int i = 0; i < n; ++i) out.push_back({k, i});
    };
    add(Kind::Box, typedBoxes(w).size());
    add(Kind::List, lists(w).size());
    add(Kind::Cell, lists(w).size());
    add(Kind::Combo, usableControls<QComboBox>(w).size());
    add(Kind::ComboOpen, usableControls<QComboBox>(w).size());
    add(Kind::Date, usableControls<QDateTimeEdit>(w).size());
    add(Kind::Calendar, usableControls<QDateTimeEdit>(w).size());
    add(Kind::Button, tabButtons(w).size());
    out.push_back({Kind::Question});
    return out;
  }

  // Brings the keyboard into `row`'s state; the control of the state, or null when it cannot be
  // reached there (the state is left out).
  QWidget* reach(const Row& row) {
    QWidget* w = window();
    if (!w) return nullptr;
    QApplication::setActiveWindow(w->window());
    switch (row.kind) {
      case Kind::Opened:
      case Kind::Question: return w;
      case Kind::Box: {
        QLineEdit* box = typedBoxes(w).value(row.index);
        if (!box) return nullptr;
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        pump();
        return box->hasFocus() ? box : nullptr;
      }
      case Kind::List:
      case Kind::Cell: {
        QAbstractItemView* v = lists(w).value(row.index);
        if (!v) return nullptr;
        const QModelIndex cell = firstCell(v, row.kind == Kind::Cell);
        if (!cell.isValid()) return nullptr;
        v->scrollTo(cell);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(cell).center());
        pump();
        if (!window_ || !v->isVisible()) return nullptr;
        if (row.kind == Kind::List) return v->hasFocus() ? v : nullptr;
        v->setFocus(Qt::MouseFocusReason);
        v->setCurrentIndex(cell);
        v->edit(cell);
        pump();
        QWidget* f = QApplication::focusWidget();
        return f && v->viewport()->isAncestorOf(f) ? f : nullptr;
      }
      case Kind::Combo:
      case Kind::ComboOpen: {
        QComboBox* combo = usableControls<QComboBox>(w).value(row.index);
        if (!combo) return nullptr;
        combo->setFocus(Qt::MouseFocusReason);
        if (row.kind == Kind::ComboOpen) combo->showPopup();
        pump();
        if (row.kind == Kind::ComboOpen) return combo->view()->isVisible() ? combo : nullptr;
        return combo->hasFocus() || combo->isAncestorOf(QApplication::focusWidget()) ? combo : nullptr;
      }
      case Kind::Date:
      case Kind::Calendar: {
        QDateTimeEdit* date = usableControls<QDateTimeEdit>(w).value(row.index);
        if (!date) return nullptr;
        if (row.kind == Kind::Date) {
          date->setFocus(Qt::MouseFocusReason);
          pump();
          return date->hasFocus() || date->isAncestorOf(QApplication::focusWidget()) ? date : nullptr;
        }
        if (!date->calendarPopup()) return nullptr;
        testkeys::openCalendar(date);
        pump();
        return date->calendarWidget() && date->calendarWidget()->isVisible() ? date : nullptr;
      }
      case Kind::Button: {
        // A button takes the keyboard by Tab only: Tab from the control before it.
        QAbstractButton* b = tabButtons(w).value(row.index);
        if (!b) return nullptr;
        QWidget* before = b->previousInFocusChain();
        while (before && before != b && !(usable(before) && (before->focusPolicy() & Qt::TabFocus) && !before->focusProxy()))
          before = before->previousInFocusChain();
        if (!before || before == b) return nullptr;
        before->setFocus(Qt::MouseFocusReason);
        pump();
        if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, Qt::Key_Tab);
        pump();
        return b->hasFocus() ? b : nullptr;
      }
    }
    return nullptr;
  }

  // How much of the scanned product the document's lines hold.
  double scannedQuantity(doc::DocumentFrame* doc) const {
    const doc::LineTable& t = doc->policy().lines;
    return db::scalar(QStringLiteral("SELECT total(abs(miktar)) FROM %1 WHERE %2 = ? AND stokkodu = ?")
                          .arg(t.table, t.key),
                      {doc->documentNumber(), scanned_})
        .toDouble();
  }

  // The rows written since the image, less the scanned product's own line of `doc` (and its stock
  // total), and less the one-row tables that hold a screen's query parameters.
  QStringList rowFaults(const atrest::DbImage& now, doc::DocumentFrame* doc) const {
    static const QStringList parameters{"stokkod", "musterino", "tarihler", "tarihbugün", "düzeltno",
                                        "sayı", "ürünisim", "posno", "bölge"};
    QStringList out;
    const auto added = image_.newRows(now);
    for (const QString& table : image_.changedTables(now)) {
      if (parameters.contains(table)) continue;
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

  // Where a step stands once its state is reached: the window the keyboard is in (the one under
  // test, or a window it keeps in front of it) and that window's scan entry.
  struct Place {
    QPointer<QWidget> control;  // the state's control
    QPointer<QWidget> holder;   // what holds the keyboard
    QPointer<FormBase> form;
    QPointer<QWidget> w;
    QPointer<doc::DocumentFrame> doc;
    FormBase::ScanEntry entry;
    bool held = false;  // the scan entry holds the keyboard
    QString what;
  };

  // Brings the keyboard into `row`'s state and says where it stands; nothing when the state
  // cannot be reached.
  std::optional<Place> arrive(const Row& row) {
    QPointer<QWidget> control = reach(row);
    if (!control || !window()) return std::nullopt;
    ++steps_;
    image_.refresh();
    Place p;
    p.control = control;
    p.holder = testkeys::keyboardHolder();
    p.form = FormBase::of(p.holder);
    p.w = p.form ? static_cast<QWidget*>(p.form.data()) : window();
    p.what = QStringLiteral("%1 %2 %3 (keyboard in %4)")
                 .arg(name_, kindName(row.kind), nameOf(control), p.w ? p.w->objectName() : QString());
    p.doc = dynamic_cast<doc::DocumentFrame*>(p.w.data());
    if (p.form) p.entry = p.form->scanEntry();
    p.held = p.entry.box && p.holder && (p.holder == p.entry.box || p.entry.box->isAncestorOf(p.holder));
    return p;
  }

  // The rows written since the image was taken (but the scanned product's line of `doc`).
  QStringList written(doc::DocumentFrame* doc) {
    if (!image_.stale()) return {};
    atrest::DbImage now;
    now.take();
    const QStringList out = rowFaults(now, doc);
    image_ = std::move(now);
    return out;
  }

  // The lines of one unit of the card whose barcode the person types, written since the image
  // was taken.
  QStringList typedCardLines() {
    if (!image_.stale()) return {};
    atrest::DbImage now;
    now.take();
    QStringList out;
    const qint64 card =
        db::scalar(QStringLiteral("SELECT stokkodu FROM stokkart WHERE barkod = ?"), {kTyped}).toLongLong();
    for (const auto& [table, rows] : image_.newRows(now))
      for (const QVariantMap& r : rows) {
        if (!r.contains(QStringLiteral("stokkodu")) || r.value(QStringLiteral("stokkodu")).toLongLong() != card) continue;
        for (const char* amount : {"miktar", "giren", "cikan"})
          if (std::abs(std::abs(r.value(QString::fromLatin1(amount)).toDouble()) - 1) < 1e-9)
            out << QStringLiteral("the typed number became a line of its card in %1").arg(table);
      }
    image_ = std::move(now);
    return out;
  }

  // Files the faults a step found, and closes what it opened.
  void finish(const Place& p, const char* how, const QStringList& found) {
    if (qEnvironmentVariableIsSet("DENVO_ATREST_TRACE")) std::fprintf(stderr, "%s: %s\n", qPrintable(p.what), how);
    for (const QString& f : found) faults_ << QStringLiteral("%1: %2").arg(p.what, f);
    closeNew();
  }

  // A burst in the state `row`, checked.
  void burst(const Row& row) {
    const std::optional<Place> at = arrive(row);
    if (!at) return;
    const Place& p = *at;
    const double had = p.doc ? scannedQuantity(p.doc) : 0;
    // Where the scan must go: the window's entry, when it takes one with the keyboard where it is.
    const bool question = row.kind == Kind::Question;
    const bool takes = !question && p.entry.box && usable(p.entry.box) && !p.entry.box->isReadOnly() &&
                       (!p.entry.onlyWhenHeld || p.held);
    const atrest::Values before(p.w);
    const QStringList holdingBefore = before.holding(kScan, {});
    const qsizetype said = said_.size();
    QStringList found;
    {
      atrest::Watch watch;
      if (question) {
        bool up = false;
        const msg::Answer a = msg::showBox({QStringLiteral("Devam edilsin mi?"), QStringLiteral("Soru"),
                                            msg::Icon::Question, msg::Buttons::YesNo, p.w},
                                           [&up](QWidget* box) {
                                             testkeys::scan(kScan);
                                             up = box->isVisible();
                                             QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
                                           });
        if (!up || a != msg::Answer::Cancel) found << QStringLiteral("the scan answered the question");
        pump();
      } else {
        testkeys::scan(kScan);
        pump();
      }
      found += watch.faults();
    }
    const QStringList told = said_.mid(said);
    if (!p.w) {
      found << QStringLiteral("the window closed");
    } else if (takes) {
      // Typed nowhere but the entry (a read-only box may show the scanned card).
      QList<const QWidget*> except{p.entry.box.data()};
      for (QLineEdit* b : p.w->findChildren<QLineEdit*>())
        if (b->isReadOnly()) except << b;
      for (const QString& n : atrest::Values(p.w).holding(kScan, except))
        if (!holdingBefore.contains(n)) found << QStringLiteral("%1 took the scan").arg(n);
      for (const QString& t : told)
        if (isRefusal(t)) found << QStringLiteral("refused: %1").arg(t);
      // A document window adds the scanned product, or a message says why not (without the
      // automatic quantity the scan chooses the product and waits for its quantity).
      if (p.doc && p.doc->Check1->isChecked() && told.isEmpty() && std::abs(scannedQuantity(p.doc) - had - 1) > 1e-9)
        found << QStringLiteral("no line of the scanned product and no message");
    } else {
      const QStringList changed = atrest::Values(p.w).changedSince(before);
      if (!changed.isEmpty()) found << QStringLiteral("changed: %1").arg(changed.join(QStringLiteral("; ")));
      if (question) {
        if (told.size() != 1 || !told.value(0).contains(kScan))
          found << QStringLiteral("not told of the dropped scan: %1").arg(told.join(QStringLiteral(" | ")));
      } else if (told.size() != 1 || !isRefusal(told.value(0))) {
        found << QStringLiteral("not refused: %1").arg(told.join(QStringLiteral(" | ")));
      }
    }
    found += written(takes ? p.doc.data() : nullptr);
    finish(p, takes ? "taken" : "refused", found);
  }

  // A person's keys in the state `row`: a number, then Enter. The number goes to what holds the
  // keyboard and nowhere else, is never taken for a scan, and stores nothing; Enter does that
  // control's own step and is never taken for a scan either.
  void typeAsPerson(const Row& row) {
    const std::optional<Place> at = arrive(row);
    if (!at) return;
    const Place& p = *at;
    const atrest::Values before(p.w);
    const QList<int> rowsBefore = listRows(p.w);
    const QString entryText = p.entry.box ? p.entry.box->text() : QString();
    QCalendarWidget* calendar = row.kind == Kind::Calendar ? qobject_cast<QDateTimeEdit*>(p.control)->calendarWidget() : nullptr;
    const QDate day = calendar ? calendar->selectedDate() : QDate();
    const QString dayShown = calendar ? qobject_cast<QDateTimeEdit*>(p.control)->text() : QString();
    // A combo chooses no item by the number but one it begins (an editable combo takes it as its
    // text; its open list closes on the first key and the others go to its box).
    QPointer<QComboBox> combo = qobject_cast<QComboBox*>(p.control.data());
    const int choice = combo ? combo->currentIndex() : -1;
    const qsizetype said = said_.size();
    QStringList found;
    if (row.kind == Kind::Question) {
      bool up = false;
      const msg::Answer a = msg::showBox({QStringLiteral("Devam edilsin mi?"), QStringLiteral("Soru"),
                                          msg::Icon::Question, msg::Buttons::YesNo, p.w},
                                         [&up](QWidget* box) {
                                           typeHere(kTyped, box);
                                           QCoreApplication::processEvents();
                                           up = box->isVisible();
                                           QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
                                         });
      if (!up) found << QStringLiteral("a typed number answered the question");
      if (a != msg::Answer::Cancel) found << QStringLiteral("Esc did not cancel the question");
      pump();
    } else {
      atrest::Watch watch;
      typeHere(kTyped);
      pump();
      found += watch.faults();
    }
    // The window's own warnings may speak at a typed key (a discount above the profit); a
    // scan's refusal never does.
    for (const QString& t : said_.mid(said))
      if (isRefusal(t)) found << QStringLiteral("the number refused as a scan: %1").arg(t);
    if (!p.w) {
      found << QStringLiteral("the window closed");
      return finish(p, "typed", found);
    }
    QWidget* now = testkeys::keyboardHolder();
    if (p.entry.box && !p.held) {
      if (now && (now == p.entry.box || p.entry.box->isAncestorOf(now)))
        found << QStringLiteral("the number sent the keyboard to the scan entry");
      if (p.entry.box && p.entry.box->text() != entryText)
        found << QStringLiteral("the scan entry's text \"%1\" -> \"%2\"").arg(entryText, p.entry.box->text());
    }
    // Where the number must land as typed: the box, the open cell, the date box that holds the keyboard, or
    // the clicked cell of a list when that cell takes typing.
    QWidget* lands = takesTyping(p.holder) ? p.holder.data() : nullptr;
    if (auto* v = qobject_cast<QAbstractItemView*>(p.holder.data()); row.kind == Kind::List && v && v->model() &&
                                                                      (v->model()->flags(v->currentIndex()) & Qt::ItemIsEditable))
      lands = v;
    if (lands && row.kind != Kind::Question) {
      const bool there = now && (now == lands || lands->isAncestorOf(now));
      const std::optional<QString> text = there ? typedText(now) : std::nullopt;
      if (!text || !text->contains(kTyped))
        found << QStringLiteral("the number did not land in %1 (keyboard in %2, \"%3\")")
                     .arg(nameOf(lands), nameOf(now), text.value_or(QString()));
    }
    if (calendar && calendar->selectedDate() != day)
      found << QStringLiteral("the open calendar took the number: %1").arg(calendar->selectedDate().toString(Qt::ISODate));
    if (calendar && p.control && qobject_cast<QDateTimeEdit*>(p.control)->text() != dayShown)
      found << QStringLiteral("the date box under the open calendar took the number: \"%1\"")
                   .arg(qobject_cast<QDateTimeEdit*>(p.control)->text());
    if (combo && combo->currentIndex() != choice && !combo->itemText(combo->currentIndex()).startsWith(kTyped.front()))
      found << QStringLiteral("the number chose \"%1\" in %2").arg(combo->itemText(combo->currentIndex()), nameOf(combo));
    // No other combo, date or check box shows another value. Other boxes may follow what is typed
    // (a search as the user types, a total kept as an amount is typed), and a list may be found
    // again; the Watch holds its current row.
    // When the number searched (the lists show other rows), the controls that show the current
    // row follow it too.
    const bool searched = listRows(p.w) != rowsBefore;
    const auto follows = [&p, &combo, searched](const QWidget* w) {
      return partOf(w, p.holder) || partOf(w, combo) || qobject_cast<const QLineEdit*>(w) ||
             qobject_cast<const QAbstractItemView*>(w) || (searched && qobject_cast<const QComboBox*>(w));
    };
    for (const QString& c : atrest::Values(p.w).changedSince(before, follows))
      found << QStringLiteral("changed: %1").arg(c);
    found += written(nullptr);
    // Enter: the control's own step, never a scan.
    if (window_ && p.w) {
      const qsizetype beforeEnter = said_.size();
      if (QWidget* f = testkeys::keyboardHolder(); f && row.kind != Kind::Question) QTest::keyClick(f, Qt::Key_Return);
      pump();
      for (const QString& t : said_.mid(beforeEnter))
        if (isRefusal(t)) found << QStringLiteral("Enter refused as a scan: %1").arg(t);
      // Typed anywhere but a barcode box, the number is a quantity, a price or a search: never a
      // line of the card whose barcode it equals.
      if (!p.held) found += typedCardLines();
    }
    finish(p, "typed", found);
  }

  // Every window the user can open, each state its keyboard can reach, and `step` in each.
  void walk(const std::function<void(const Row&)>& step) {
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
      // The first step as the window opened; a document window then has a line to click.
      step({Kind::Opened});
      for (const Row& row : states())
        if (row.kind != Kind::Opened) step(row);
      closeWorkWindows();
    }
    std::printf("%d windows, %d steps, %lld ms\n", windowsTried, steps_, static_cast<long long>(clock.elapsed()));
    EXPECT_TRUE(faults_.isEmpty()) << faults_.size() << " faults:\n" << faults_.join(QLatin1Char('\n')).toStdString();
    if (only.isEmpty()) EXPECT_GT(windowsTried, 100);
  }

  QString name_;
  QPointer<QWidget> window_;
  QList<QWidget*> before_;
  QList<int> openedRows_;  // the rows of the window's lists as it opened
  QStringList said_;
  QStringList faults_;
  atrest::DbImage image_;
  qint64 scanned_ = 0;
  int steps_ = 0;
  int doubleClick_ = 400;
};

TEST_F(KeyboardAtRestTest, AScanReachesOnlyTheWindowsScanEntryOrIsRefused) {
  walk([this](const Row& row) { burst(row); });
}

TEST_F(KeyboardAtRestTest, APersonsKeysGoWhereTheKeyboardIs) {
  walk([this](const Row& row) {
    typeAsPerson(row);
    if (!window_) return;  // Enter closed it: the next state opens it again
    if (!dynamic_cast<doc::DocumentFrame*>(window_.data()) && listRows(window_) != openedRows_) {
      // The keys searched or filtered the window's lists: the next state is reached in the
      // window as it opens.
      reopen();
    } else if (row.kind == Kind::Opened) {
      // A document window is given a line, so that its lines and their cells are tried too.
      QApplication::setActiveWindow(window_->window());
      if (auto* entry = window_->findChild<QLineEdit*>(QStringLiteral("Text1"))) {
        QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
        pump();
      }
      testkeys::scan(kScan);
      pump();
      closeNew();
    }
  });
}

}  // namespace
