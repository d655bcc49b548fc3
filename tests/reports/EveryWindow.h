#pragma once
// Every window a user can open, found by the registry's names, and the controls a window holds;
// the tables that walk every window (refused reads, the Enter walk) open them the same way, over
// the main window with every window registered and a few rows.
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "../payments/MainWindowFixture.h"
#include "documents/DocumentWindow.h"
#include "payments/Windows.h"
#include "platform/WindowRegistry.h"
#include "reports/Windows.h"

namespace everywindow {

// A settlement dialog opens from the document it serves.
inline const QHash<QString, QString> kDialogs{
    {"Form61", "Form3"},  {"Form63", "Form3"},  {"Form64", "Form3"},
    {"Form70", "Form3"},  {"Form71", "Form12"}, {"Form72", "Form12"},
    {"Form73", "Form12"}, {"Form68", "Form11"}, {"Form69", "Form11"}};

// Every registered window but the main window (the frame the others stand in), and the dialogs.
inline QStringList names() {
  QStringList all = windows::registeredNames();
  all.removeAll(QStringLiteral("MDIForm1"));
  all += kDialogs.keys();
  return all;
}

inline bool usable(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

// The controls of kind T that stand in the window itself (not in a window it owns).
template <class T>
QList<T*> controls(QWidget* window) {
  QList<T*> all;
  for (T* c : window->findChildren<T*>())
    if (c->window() == window->window()) all << c;
  return all;
}

// Opens the window from the event loop, as a menu button or a document's key opens it; a
// settlement dialog from its document. Null when it did not open.
inline QWidget* open(const QString& name) {
  QPointer<QWidget> w;
  QTimer::singleShot(0, [&w, name] {
    if (kDialogs.contains(name)) {
      auto* doc = dynamic_cast<DocumentWindow*>(windows::show(kDialogs.value(name)));
      if (doc && payments::openDialog(doc, name)) w = windows::find(name);
    } else {
      w = windows::show(name);
    }
  });
  for (int i = 0; i < 2; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return w;
}

}  // namespace everywindow

// The main window with every window registered behind it, and a few rows, so that lists and
// cards have something to act on.
class EveryWindowTest : public MainWindowTest {
 protected:
  void registerWindows() override { reports::registerEveryWindow(); }

  void SetUp() override {
    MainWindowTest::SetUp();
    if (HasFatalFailure()) return;
    storeDocumentsToCorrect();
    addProduct(QStringLiteral("Çay"), QStringLiteral("8690001"), 10, 15);
    const qint64 c = addCustomer(QStringLiteral("Ali"), QStringLiteral("Veli"));
    const QString today = db::isoDate(QDate::currentDate());
    for (const char* table : {"musteriçeki", "musterisenedi"})
      db::insert(QString::fromUtf8(table), {{"musterino", c}, {"tutarı", 100.0},
                                            {"tarih", today}, {"vadetarihi", today}});
    for (const char* table : {"çek", "senet"})
      db::insert(QString::fromUtf8(table), {{"tutarı", 50.0}, {"tarih", today}, {"vadetarihi", today}});
    db::insert(QStringLiteral("acikhesap"), {{"musterino", c}, {"tutarı", 30.0}, {"tarih", today},
                                             {"ayrıntı", QStringLiteral("Satış")}});
    db::insert(QStringLiteral("masraftipi"), {{"masraftipi", QStringLiteral("Kira")}});
    db::insert(QStringLiteral("masraf"), {{"masraftipi", QStringLiteral("Kira")},
                                          {"masraftutarı", 20.0}, {"tarih", today}});
    db::insert(QStringLiteral("poshesabi"), {{"bankaadi", QStringLiteral("Banka")}});
  }
};
