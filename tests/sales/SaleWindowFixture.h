#pragma once
// Sale windows opened by name as the menu opens them, real key presses, and a user whose
// rights a test can take away.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <vector>

#include "Fixture.h"
#include "data/Session.h"
#include "data/TableModel.h"
#include "platform/WindowRegistry.h"
#include "sales/Form12.h"
#include "sales/Form3.h"
#include "sales/Windows.h"


class SaleWindowTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    sales::registerWindows();
    // Stand-ins for the pickers: the windows open them by name.
    for (const char* name : {"Form67", "Form116", "Form117"})
      windows::registerFactory(name, [name] {
        auto* w = new QWidget;
        w->setObjectName(name);
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
      });
  }
  void TearDown() override {
    for (const QPointer<QWidget>& w : opened_) delete w.data();
    payment::setOpener({});
    DbTest::TearDown();
  }

  template <class W>
  W* open(const QString& name) {
    auto* w = dynamic_cast<W*>(windows::show(name));
    opened_.push_back(w);
    QApplication::setActiveWindow(w);
    return w;
  }
  Form3* cashSale() { return open<Form3>("Form3"); }
  Form12* invoice() { return open<Form12>("Form12"); }

  // Deletes a window as a case ends with it, and gives its document's lines back: the next
  // window of its kind then starts a new document instead of being offered this one.
  static void discard(doc::DocumentFrame* w) {
    const doc::Policy& p = w->policy();
    const qint64 number = w->documentNumber();
    delete w;
    db::transaction([&] { doc::unfinished::giveBack(p, number); });
  }

  // A user with every right but the ones named (set to 0 = refused).
  void loginWithout(std::initializer_list<const char*> refused) {
    QVariantMap u{{"kadi", "kasiyer"}};
    for (const char* r : refused) u.insert(r, 0);
    session::login(static_cast<int>(db::insert("yetkiler", u)));
  }

  static void key(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }
  // Types text key by key; letters beyond ASCII (ç, İ, ı) as keys carrying their text.
  static void type(QWidget* w, const QString& text) {
    for (const QChar c : text) {
      if (c.unicode() < 128) {
        QTest::keyClick(w, c.toLatin1());
      } else {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
      }
    }
  }
  static void scan(doc::DocumentFrame* w, const QString& barcode) {
    type(w->Text1, barcode);
    key(w->Text1, Qt::Key_Return);
  }
  // Selects a line in the grid as a click would.
  static void select(doc::DocumentFrame* w, int row) {
    w->DataGrid5->setCurrentIndex(w->DataGrid5->model()->index(row, 1));
  }
  // Loads a product by name from the list, as a double click on it would.
  static void choose(doc::DocumentFrame* w, const QString& name) {
    w->Combo1->lineEdit()->clear();
    type(w->Combo1->lineEdit(), name);
    key(w->Combo1->lineEdit(), Qt::Key_Return);
    key(w->List1, Qt::Key_Return);
  }
  void chooseCustomer(Form12* w, qint64 musterino) {
    w->customerChosen(db::row("SELECT * FROM musteri WHERE müşterino = ?", {musterino}));
  }
  static int lines(qint64 number) {
    return db::scalar("SELECT count(*) FROM satış WHERE satışkodu = ?", {number}).toInt();
  }
  static int cashLines(qint64 number) {
    return db::scalar("SELECT count(*) FROM satış WHERE satışkodu = ? AND ayrıntı = 'Peşin'", {number})
        .toInt();
  }
  static int summaries(qint64 number) {
    return db::scalar("SELECT count(*) FROM satışayrıntı WHERE satışkodu = ?", {number}).toInt();
  }
  // A finish was refused: the cash sale is still open on its number with its lines, and nothing
  // of its closing is stored.
  static void expectStillOpen(Form3* w, qint64 number, int count) {
    EXPECT_EQ(w->documentNumber(), number);
    EXPECT_EQ(db::counter("satışno", "satışkodu"), number);
    EXPECT_EQ(w->DataGrid5->model()->rowCount(), count);
    EXPECT_EQ(lines(number), count);
    EXPECT_EQ(cashLines(number), 0);
    EXPECT_EQ(summaries(number), 0);
  }
  // F4 finishes the cash sale whole, without a message, and the window moves to the next one.
  void expectFinishes(Form3* w, qint64 number, int count) {
    msgs_->clear();
    key(w->Text1, Qt::Key_F4);
    EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
    EXPECT_EQ(cashLines(number), count);
    EXPECT_EQ(summaries(number), 1);
    EXPECT_EQ(w->documentNumber(), number + 1);
    EXPECT_EQ(w->DataGrid5->model()->rowCount(), 0);
  }
  int messages(const QString& text) const {
    int n = 0;
    for (const auto& c : msgs_->calls()) n += c.text == text;
    return n;
  }

  std::vector<QPointer<QWidget>> opened_;
};
