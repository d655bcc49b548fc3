// Every date box of every window a user can open takes a date as a Turkish user types it, or
// refuses it with a word: typed over its selected date, with the keyboard just arrived in it, and
// after a click into it, each text is that day or "Tarih hatalı girildi!" and the box keeps its
// date. Then, in windows with real steps (a document's F4, a register's save, a report's query,
// an expense's save, a cheque dialog's confirm), the date a step stores is the one typed.
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "EveryWindow.h"
#include "DateTexts.h"
#include "payments/SettlementDialog.h"
#include "platform/DateBox.h"
#include "reports/ReportScreen.h"

namespace {

using everywindow::controls;
using everywindow::usable;

using datetexts::kShown;
using datetexts::kTyped;
using datetexts::Typed;


// How the keyboard comes to the box before the user types.
enum class Way { OverSelected, FromFocus, AfterClick };
const char* const kWays[] = {"over the selected date", "from the focus", "after a click"};

QLineEdit* editorOf(QDateEdit* box) { return box->findChild<QLineEdit*>(); }

// Brings the keyboard to `box` the user's way; false when the window keeps it elsewhere.
bool reach(QDateEdit* box, Way way) {
  QApplication::setActiveWindow(box->window());
  box->clearFocus();
  switch (way) {
    case Way::OverSelected:
      box->setFocus(Qt::OtherFocusReason);  // the window's own step: aimed
      editorOf(box)->selectAll();
      break;
    case Way::FromFocus:
      box->setFocus(Qt::OtherFocusReason);  // the window's own step: aimed
      break;
    case Way::AfterClick: {
      QLineEdit* e = editorOf(box);
      QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() / 2, e->height() / 2));
      break;
    }
  }
  return box->hasFocus();
}

int refusals(const msg::Script& s) {
  int n = 0;
  for (const msg::Call& c : s.calls()) n += c.text == forms::badDateText();
  return n;
}

class DateBoxes : public EveryWindowTest {
 protected:
  // Types `text` into the box of the window the user's way; the text is then read as a step reads
  // it (`leave`). What the box holds afterwards, with the refusal said or not, against `t`.
  QStringList tryTyped(const QString& window, QDateEdit* box, Way way, const Typed& t,
                       const std::function<void()>& leave) {
    const QString where = QStringLiteral("%1/%2, \"%3\" typed %4")
                              .arg(window, box->objectName(),
                                   QString::fromUtf8(t.text), QString::fromLatin1(kWays[int(way)]));
    box->setDate(kShown);
    if (!reach(box, way)) return {};
    msgs_->clear();
    QTest::keyClicks(box, QString::fromUtf8(t.text));
    leave();
    QStringList faults;
    if (!box) return {where + QStringLiteral(": the box went away")};
    const QDate want = t.day.isValid() ? t.day : kShown;
    if (box->date() != want)
      faults << QStringLiteral("%1: %2").arg(where, box->date().toString(QStringLiteral("dd.MM.yyyy")));
    if (box->text() != want.toString(QStringLiteral("dd.MM.yyyy")))
      faults << QStringLiteral("%1: shows \"%2\"").arg(where, box->text());
    if (refusals(*msgs_) != (t.day.isValid() ? 0 : 1))
      faults << QStringLiteral("%1: %2 refusals").arg(where).arg(refusals(*msgs_));
    return faults;
  }
};

TEST_F(DateBoxes, EveryDateBoxOfEveryWindowTakesTheTypedDayOrRefusesIt) {
  const QStringList names = everywindow::names();
  ASSERT_GT(names.size(), 100);
  int boxesTried = 0;
  QStringList windowsWithDates, faults;
  for (const QString& name : names) {
    QPointer<QWidget> w = everywindow::open(name);
    if (!w) continue;
    int count = 0;
    for (QDateEdit* d : controls<QDateEdit>(w)) count += usable(d);
    for (int i = 0; i < count; ++i) {
      for (Way way : {Way::OverSelected, Way::FromFocus, Way::AfterClick}) {
        for (const Typed& t : kTyped) {
          if (!w) {
            closeWorkWindows();
            w = everywindow::open(name);
            if (!w) break;
          }
          QList<QDateEdit*> dates;
          for (QDateEdit* d : controls<QDateEdit>(w))
            if (usable(d)) dates << d;
          QPointer<QDateEdit> box = dates.value(i);
          if (!box) continue;
          EXPECT_NE(qobject_cast<forms::DateBox*>(box.data()), nullptr) << name.toStdString();
          faults << tryTyped(name, box, way, t, [&box] {
            // The user leaves the box with Tab.
            if (box) QTest::keyClick(box, Qt::Key_Tab);
            pump();
          });
          if (way == Way::OverSelected && &t == &kTyped[0]) ++boxesTried;
        }
      }
    }
    if (count) windowsWithDates << name;
    closeWorkWindows();
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.mid(0, 60).join(QLatin1Char('\n')).toStdString();
  // The windows the issue saw: the cheque dialog, the purchase's own cheque, the sales report.
  for (const char* seen : {"Form70", "Form69", "Form26", "Form3", "Form9", "Form17"})
    EXPECT_TRUE(windowsWithDates.contains(QString::fromLatin1(seen))) << seen;
  EXPECT_GT(boxesTried, 40) << windowsWithDates.join(QLatin1Char(' ')).toStdString();
}

// A window with a real step: how it is made ready, the box the day is typed into, the step (taken
// with the keyboard still in the box), and the date the step stored ("" when it stored nothing).
struct StepCase {
  const char* window;
  const char* box;
  std::function<void(QWidget*)> prepare;
  std::function<void(QWidget*)> take;
  std::function<QString()> stored;
  // The day is chosen before the rest is filled in: the window lists the day's entries, and
  // another day drops an entry not yet saved.
  bool dayFirst = false;
};

template <class T = QLineEdit>
T* child(QWidget* w, const char* name) {
  return w->findChild<T*>(QString::fromLatin1(name));
}
void typeInto(QWidget* box, const QString& text) {
  box->setFocus(Qt::TabFocusReason);
  if (auto* e = qobject_cast<QLineEdit*>(box)) e->selectAll();
  QTest::keyClicks(box, text);
}
void keyTo(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
// The date of the newest row of `table`, when the step added one.
std::function<QString()> newest(const char* table, const char* field) {
  const QString t = QString::fromUtf8(table);
  const qint64 before = countOf(t);
  return [=] {
    if (countOf(t) == before) return QString();
    return db::scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid DESC LIMIT 1").arg(QString::fromUtf8(field), t))
        .toString();
  };
}

TEST_F(DateBoxes, TheDateAStepStoresIsTheOneTypedAndARefusedOneStopsTheStep) {
  const std::vector<std::function<StepCase()>> cases{
      // The cash sale's F4 closes a sale of one line on the day in its date box.
      [] {
        return StepCase{"Form3", "DTPicker1",
                        [](QWidget* w) {
                          typeInto(child(w, "Text1"), QStringLiteral("8690001"));
                          keyTo(Qt::Key_Return);
                        },
                        [](QWidget*) { keyTo(Qt::Key_F4); }, newest("satışayrıntı", "satistarihi")};
      },
      // The customer cheque register's save, with the cheque's due date typed.
      [] {
        return StepCase{"Form9", "DTPicker2",
                        [](QWidget* w) {
                          typeInto(child(w, "Text9"), QStringLiteral("Ve"));
                          keyTo(Qt::Key_F2);
                          typeInto(child(w, "Text10"), QStringLiteral("C-1"));
                          typeInto(child(w, "Text3"), QStringLiteral("75"));
                        },
                        [](QWidget*) { keyTo(Qt::Key_F4); }, newest("musteriçeki", "vadetarihi")};
      },
      // The sales report's query, from the start of its period.
      [] {
        return StepCase{"Form26", "DTPicker1",
                        [](QWidget*) {
                          db::setParameter(QStringLiteral("tarihler"),
                                           {{"bastarihi", QStringLiteral("2000-01-01")},
                                            {"sontarihi", QStringLiteral("2030-01-01")}});
                        },
                        [](QWidget* w) {
                          QTest::mouseClick(qobject_cast<reports::ReportScreen*>(w)->queryButton, Qt::LeftButton);
                        },
                        [] {
                          const QString v = db::scalar(QStringLiteral("SELECT bastarihi FROM tarihler")).toString();
                          return v == QStringLiteral("2000-01-01") ? QString() : v;
                        }};
      },
      // An expense saved into the day typed.
      [] {
        return StepCase{"Form17", "DTPicker1",
                        [](QWidget* w) {
                          keyTo(Qt::Key_F2);
                          typeInto(child(w, "Text1"), QStringLiteral("Kira"));
                          typeInto(child(w, "Text2"), QStringLiteral("30"));
                        },
                        [](QWidget*) { keyTo(Qt::Key_F4); }, newest("masraf", "tarih"), true};
      },
      // The cash sale's cheque dialog: the cheque's due date, where "15.01.2027" was once stored
      // as the 14th.
      [] {
        return StepCase{"Form70", "DTPicker3",
                        [](QWidget* w) {
                          qobject_cast<SettlementDialog*>(w)->customerChosen(
                              db::row(QStringLiteral("SELECT * FROM musteri LIMIT 1")));
                          typeInto(child(w, "Text14"), QStringLiteral("60"));
                          typeInto(child(w, "Text10"), QStringLiteral("C-2"));
                        },
                        [](QWidget*) { keyTo(Qt::Key_F11); }, newest("musteriçeki", "vadetarihi")};
      },
  };
  for (const auto& makeCase : cases) {
    for (const Typed& t : {kTyped[0], kTyped[5], kTyped[3], kTyped[7]}) {
      closeWorkWindows();
      const StepCase c = makeCase();
      const QString where = QStringLiteral("%1/%2 \"%3\"").arg(c.window, c.box, QString::fromUtf8(t.text));
      QPointer<QWidget> w = everywindow::open(QString::fromLatin1(c.window));
      ASSERT_TRUE(w) << c.window;
      auto* box = child<QDateEdit>(w, c.box);
      ASSERT_NE(box, nullptr) << c.window;
      box->setDate(kShown);
      if (!c.dayFirst) c.prepare(w);
      const QDate kept = box->date();
      msgs_->clear();
      ASSERT_TRUE(reach(box, Way::FromFocus)) << where.toStdString();
      QTest::keyClicks(box, QString::fromUtf8(t.text));
      if (c.dayFirst) c.prepare(w);
      c.take(w);
      pump();
      const QString stored = c.stored();
      if (t.day.isValid()) {
        EXPECT_EQ(stored, db::isoDate(t.day)) << where.toStdString() << " " << msgs_->lastText().toStdString();
        EXPECT_EQ(refusals(*msgs_), 0) << where.toStdString();
      } else {
        EXPECT_EQ(stored, QString()) << where.toStdString();
        EXPECT_EQ(refusals(*msgs_), 1) << where.toStdString();
        if (w) EXPECT_EQ(box->date(), kept) << where.toStdString();
      }
    }
  }
}

}  // namespace
