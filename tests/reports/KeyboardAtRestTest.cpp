// A shop works its windows with a barcode scanner. The scanner's burst (each key stamped a few ms
// after the one before, then Enter) reaches the window's scan entry wherever the keyboard rests, or
// is refused with a short message. In every window a user can open, and in every state its
// keyboard can reach (each box, each list with its cell closed and open, each combo closed and
// open, each date box and its calendar open, each button reached by Tab, a question up), a burst is
// sent: it reaches only the window's scan entry or is refused, and nothing else changes (no control
// shows another value, no date moves, no button is pressed, no row is written but the scanned
// product's line of a document window).
//
// The table: states() lists a window's states (Row: a kind and the index of its control among the
// window's usable controls of that kind, so that a window opened again finds the same control),
// reach() brings the keyboard into a state, burst() sends the scan there and checks it.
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
#include "CalendarClick.h"
#include "Keys.h"
#include "documents/DocumentFrame.h"
#include "platform/FormBase.h"
#include "platform/ScanRecogniser.h"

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

QList<QLineEdit*> typedBoxes(QWidget* window) {
  QList<QLineEdit*> out;
  for (QLineEdit* b : usableControls<QLineEdit>(window))
    if (!b->isReadOnly()) out << b;
  return out;
}

QList<QAbstractItemView*> lists(QWidget* window) {
  QList<QAbstractItemView*> out;
  for (QAbstractItemView* v : usableControls<QAbstractItemView>(window))
    if (v->model() && v->model()->rowCount() > 0 && (v->focusPolicy() & Qt::ClickFocus)) out << v;
  return out;
}

QList<QAbstractButton*> tabButtons(QWidget* window) {
  QList<QAbstractButton*> out;
  for (QAbstractButton* b : usableControls<QAbstractButton>(window))
    if (b->focusPolicy() & Qt::TabFocus) out << b;
  return out;
}

// The first cell of a list that shows (that takes typing, with `editable`): row 0, the first such
// column not hidden.
QModelIndex firstCell(QAbstractItemView* v, bool editable = false) {
  for (int c = 0; c < v->model()->columnCount(); ++c) {
    if (auto* t = qobject_cast<QTableView*>(v); t && t->isColumnHidden(c)) continue;
    const QModelIndex cell = v->model()->index(0, c);
    if (!editable || (v->model()->flags(cell) & Qt::ItemIsEditable)) return cell;
  }
  return {};
}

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

  // A burst in the state `row`, checked.
  void burst(const Row& row) {
    QPointer<QWidget> control = reach(row);
    if (!control || !window()) return;
    ++steps_;
    image_.refresh();
    // The window the keyboard is in (the one under test, or a window it keeps in front of it).
    QWidget* holder = keyboard();
    QPointer<FormBase> form = FormBase::of(holder);
    QPointer<QWidget> w = form ? static_cast<QWidget*>(form.data()) : window();
    const QString what = QStringLiteral("%1 %2 %3 (keyboard in %4)")
                             .arg(name_, kindName(row.kind), nameOf(control), w ? w->objectName() : QString());
    QPointer<doc::DocumentFrame> doc = dynamic_cast<doc::DocumentFrame*>(w.data());
    const double had = doc ? scannedQuantity(doc) : 0;
    // Where the scan must go: the window's entry, when it takes one with the keyboard where it is.
    const FormBase::ScanEntry entry = form ? form->scanEntry() : FormBase::ScanEntry{};
    const bool held = entry.box && holder && (holder == entry.box || entry.box->isAncestorOf(holder));
    const bool question = row.kind == Kind::Question;
    const bool takes = !question && entry.box && usable(entry.box) && !entry.box->isReadOnly() &&
                       (!entry.onlyWhenHeld || held);
    const atrest::Values before(w);
    const QStringList holdingBefore = before.holding(kScan, {});
    const qsizetype said = said_.size();
    QStringList found;
    {
      atrest::Watch watch;
      if (question) {
        bool up = false;
        const msg::Answer a = msg::showBox({QStringLiteral("Devam edilsin mi?"), QStringLiteral("Soru"),
                                            msg::Icon::Question, msg::Buttons::YesNo, w},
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
    if (!w) {
      found << QStringLiteral("the window closed");
    } else if (takes) {
      // Typed nowhere but the entry (a read-only box may show the scanned card).
      QList<const QWidget*> except{entry.box.data()};
      for (QLineEdit* b : w->findChildren<QLineEdit*>())
        if (b->isReadOnly()) except << b;
      for (const QString& n : atrest::Values(w).holding(kScan, except))
        if (!holdingBefore.contains(n)) found << QStringLiteral("%1 took the scan").arg(n);
      for (const QString& t : told)
        if (isRefusal(t)) found << QStringLiteral("refused: %1").arg(t);
      // A document window adds the scanned product, or a message says why not (without the
      // automatic quantity the scan chooses the product and waits for its quantity).
      if (doc && doc->Check1->isChecked() && told.isEmpty() && std::abs(scannedQuantity(doc) - had - 1) > 1e-9)
        found << QStringLiteral("no line of the scanned product and no message");
    } else {
      const QStringList changed = atrest::Values(w).changedSince(before);
      if (!changed.isEmpty()) found << QStringLiteral("changed: %1").arg(changed.join(QStringLiteral("; ")));
      if (question) {
        if (told.size() != 1 || !told.value(0).contains(kScan))
          found << QStringLiteral("not told of the dropped scan: %1").arg(told.join(QStringLiteral(" | ")));
      } else if (told.size() != 1 || !isRefusal(told.value(0))) {
        found << QStringLiteral("not refused: %1").arg(told.join(QStringLiteral(" | ")));
      }
    }
    if (image_.stale()) {
      atrest::DbImage now;
      now.take();
      found += rowFaults(now, takes ? doc.data() : nullptr);
      image_ = std::move(now);
    }
    if (qEnvironmentVariableIsSet("DENVO_ATREST_TRACE"))
      std::fprintf(stderr, "%s: %s\n", qPrintable(what), takes ? "taken" : "refused");
    for (const QString& f : found) faults_ << QStringLiteral("%1: %2").arg(what, f);
    closeNew();
  }

  QString name_;
  QPointer<QWidget> window_;
  QList<QWidget*> before_;
  QStringList said_;
  QStringList faults_;
  atrest::DbImage image_;
  qint64 scanned_ = 0;
  int steps_ = 0;
  int doubleClick_ = 400;
};

TEST_F(KeyboardAtRestTest, AScanReachesOnlyTheWindowsScanEntryOrIsRefused) {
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
    // The first scan as the window opened; a document window then has a line to click.
    burst({Kind::Opened});
    for (const Row& row : states())
      if (row.kind != Kind::Opened) burst(row);
    closeWorkWindows();
  }
  std::printf("%d windows, %d steps, %lld ms\n", windowsTried, steps_, static_cast<long long>(clock.elapsed()));
  EXPECT_TRUE(faults_.isEmpty()) << faults_.size() << " faults:\n" << faults_.join(QLatin1Char('\n')).toStdString();
  if (only.isEmpty()) EXPECT_GT(windowsTried, 100);
}

}  // namespace
