// A window a settlement dialog opens (the customer picker) stands in front of the dialog, fully
// in sight and taking the user's clicks, until it is answered; then the dialog is in front again.
// A window the picker opens in turn gives the keyboard back to the picker when it closes.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <vector>

#include "../payments/MainWindowFixture.h"
#include "documents/DocumentWindow.h"
#include "payments/Windows.h"
#include "platform/WindowRegistry.h"
#include "reports/Windows.h"
#include "sales/Form3.h"

namespace {

class PickerOverDialog : public MainWindowTest {
 protected:
  void registerWindows() override { reports::registerEveryWindow(); }

  // Where the user's keys go: the box with the focus, else the window in front.
  static QWidget* keyTarget() {
    if (QWidget* f = QApplication::focusWidget()) return f;
    return QApplication::activeWindow();
  }
  static QString front() {
    QWidget* w = QApplication::activeWindow();
    return w ? w->objectName() : QStringLiteral("(none)");
  }
  // Types a text, then presses a key, where the keyboard is; the user is slower than the events.
  static void atFocus(const QString& typed, int key) {
    if (!typed.isEmpty()) QTest::keyClicks(keyTarget(), typed);
    QTest::keyClick(keyTarget(), Qt::Key(key));
    for (int i = 0; i < 3; ++i) pump();
  }
};

struct Case {
  const char* dialog;
  const char* document;
  bool byKey;  // F5 opens the customer picker; the other dialogs open it by name
};

TEST_F(PickerOverDialog, ThePickerIsTheFrontWindowUntilAnsweredAndThenTheDialogIs) {
  addCustomer(QStringLiteral("Ali"), QStringLiteral("Veli"));
  storeDocumentsToCorrect();
  const Case cases[] = {
      {"Form61", "Form3", true},    {"Form70", "Form3", true},    {"Form63", "Form3", false},
      {"Form64", "Form3", false},   {"Form71", "Form12", false},  {"Form72", "Form12", false},
      {"Form73", "Form12", false},  {"Form68", "Form11", false},  {"Form69", "Form11", false},
      {"Form71", "Form118", false}, {"Form68", "Form113", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dialog) + " over " + c.document);
    auto* doc = dynamic_cast<DocumentWindow*>(windows::show(QString::fromLatin1(c.document)));
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(payments::openDialog(doc, QString::fromLatin1(c.dialog)));
    QWidget* d = windows::find(QString::fromLatin1(c.dialog));
    ASSERT_NE(d, nullptr);
    pump();
    ASSERT_EQ(QApplication::activeWindow(), d);

    if (c.byKey)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    else
      windows::show(QStringLiteral("Form67"));
    pump();
    QWidget* picker = windows::find(QStringLiteral("Form67"));
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(picker->isWindow()) << "not a window inside the frame the dialog covers";
    ASSERT_NE(picker->windowHandle(), nullptr);
    EXPECT_EQ(picker->windowHandle()->transientParent(), d->windowHandle())
        << "the window system keeps it in front of the dialog";
    EXPECT_EQ(QApplication::activeWindow(), picker) << "the front window";
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->window(), picker) << "the focus is in a box in sight";
    EXPECT_TRUE(picker->screen()->availableGeometry().contains(picker->frameGeometry()))
        << "fully in sight";
    // It takes the user's clicks while the dialog still holds the document.
    auto* search = picker->findChild<QLineEdit*>(QStringLiteral("Text11"));
    ASSERT_NE(search, nullptr);
    QTest::mouseClick(search, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), search);
    EXPECT_EQ(d->windowModality(), Qt::WindowModal);

    // The dialogs with a customer block take the picker's choice; the others close it unanswered.
    QTest::keyClick(search, c.byKey ? Qt::Key_F11 : Qt::Key_Escape);
    pump();
    EXPECT_EQ(windows::find(QStringLiteral("Form67")), nullptr);
    if (c.byKey) {
      const char* number = QString::fromLatin1(c.dialog) == QLatin1String("Form61") ? "Label6" : "Label4";
      EXPECT_FALSE(d->findChild<QLabel*>(QString::fromLatin1(number))->text().isEmpty());
    }
    EXPECT_EQ(QApplication::activeWindow(), d) << "the dialog is in front again";
    closeWorkWindows();
  }
}

// A picker already open inside the main frame, behind the dialog, opens afresh in front of it.
TEST_F(PickerOverDialog, APickerOpenBehindTheDialogComesInFront) {
  QWidget* behind = windows::show(QStringLiteral("Form67"));
  ASSERT_NE(behind, nullptr);
  EXPECT_FALSE(behind->isWindow());
  auto* doc = dynamic_cast<DocumentWindow*>(windows::show(QStringLiteral("Form3")));
  ASSERT_TRUE(payments::openDialog(doc, QStringLiteral("Form61")));
  QWidget* d = windows::find(QStringLiteral("Form61"));
  pump();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
  pump();
  QWidget* picker = windows::find(QStringLiteral("Form67"));
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->isWindow());
  EXPECT_EQ(picker->parentWidget(), d);
  EXPECT_EQ(QApplication::activeWindow(), picker);
}

// Inside the picker chain over a settlement dialog each window that closes hands the keyboard to
// the window that opened it; the dialog takes it back only when its picker has closed. F11 pressed
// where the focus is then chooses the new customer in the picker and books nothing; only the
// dialog's own F11 books the sale, to the customer chosen last.
TEST_F(PickerOverDialog, AWindowClosingInThePickerChainHandsTheKeysToItsOpener) {
  addCustomer(QStringLiteral("Ali"), QStringLiteral("Veli"));  // the customer chosen first
  addProduct(QStringLiteral("Çay"), QStringLiteral("118"), 80, 100, 18);
  struct Step {
    const char* typed;
    int key;
    const char* front;  // the window in front afterwards ("dialog": the settlement dialog)
  };
  struct Chain {
    const char* name;
    const char* surname;  // of the new card; empty: none is saved
    const char* region;   // the new card's region
    std::vector<Step> steps;
  };
  const Chain chains[] = {
      {"new card with a new region saved and chosen", "Yenibir", "Merkez",
       {{"", Qt::Key_F5, "Form67"}, {"", Qt::Key_F2, "Form66"}, {"Yeni", Qt::Key_Return, "Form66"},
        {"Yenibir", Qt::Key_F5, "Form111"}, {"", Qt::Key_F2, "Form112"},
        {"Merkez", Qt::Key_Return, "Form111"}, {"", Qt::Key_F11, "Form66"},
        {"", Qt::Key_F4, "Form67"}, {"Yenibir", Qt::Key_F11, "dialog"}}},
      {"region picker left with Esc, new card saved", "Yeniiki", "",
       {{"", Qt::Key_F5, "Form67"}, {"", Qt::Key_F2, "Form66"}, {"Yeni", Qt::Key_Return, "Form66"},
        {"Yeniiki", Qt::Key_F5, "Form111"}, {"", Qt::Key_Escape, "Form66"},
        {"", Qt::Key_F4, "Form67"}, {"Yeniiki", Qt::Key_F11, "dialog"}}},
      {"new card and picker left with Esc", "", "",
       {{"", Qt::Key_F5, "Form67"}, {"", Qt::Key_F2, "Form66"}, {"", Qt::Key_Escape, "Form67"},
        {"", Qt::Key_Escape, "dialog"}}},
  };
  for (const char* dialog : {"Form61", "Form70"}) {
    const QString dialogName = QString::fromLatin1(dialog);
    const QString numberLabel = dialogName == QLatin1String("Form61") ? QStringLiteral("Label6")
                                                                      : QStringLiteral("Label4");
    for (const Chain& chain : chains) {
      SCOPED_TRACE(std::string(dialog) + ": " + chain.name);
      db::exec(QStringLiteral("DELETE FROM acikhesap"));
      auto* sale = qobject_cast<Form3*>(windows::show(QStringLiteral("Form3")));
      ASSERT_NE(sale, nullptr);
      sale->Text1->setFocus();
      QTest::keyClicks(sale->Text1, QStringLiteral("118"));
      QTest::keyClick(sale->Text1, Qt::Key_Return);
      ASSERT_TRUE(payments::openDialog(sale, dialogName));
      QWidget* d = windows::find(dialogName);
      ASSERT_NE(d, nullptr);
      for (int i = 0; i < 3; ++i) pump();
      ASSERT_EQ(front(), dialogName);
      auto* number = d->findChild<QLabel*>(numberLabel);
      ASSERT_NE(number, nullptr);
      // The customer chosen first, as the user did before the chain.
      atFocus({}, Qt::Key_F5);
      ASSERT_EQ(front(), QStringLiteral("Form67"));
      atFocus(QStringLiteral("Veli"), Qt::Key_F11);
      ASSERT_EQ(front(), dialogName);
      ASSERT_EQ(number->text(), QStringLiteral("1"));

      int step = 0;
      for (const Step& s : chain.steps) {
        SCOPED_TRACE("step " + std::to_string(++step));
        atFocus(QString::fromUtf8(s.typed), s.key);
        const QString want = qstrcmp(s.front, "dialog") == 0 ? dialogName : QString::fromLatin1(s.front);
        ASSERT_EQ(front(), want) << "the keyboard is in the wrong window";
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->window()->objectName(), want);
        EXPECT_EQ(countOf(QStringLiteral("acikhesap")), 0) << "nothing is booked inside the chain";
        EXPECT_EQ(windows::find(dialogName), d) << "the dialog stays open";
      }
      const qint64 chosen =
          *chain.surname ? db::scalar(QStringLiteral("SELECT müşterino FROM musteri WHERE soyadı = ?"),
                                      {QString::fromUtf8(chain.surname)})
                               .toLongLong()
                         : 1;
      ASSERT_NE(chosen, 0) << "the new card was saved";
      if (*chain.surname)
        EXPECT_EQ(db::scalar(QStringLiteral("SELECT bölge FROM musteri WHERE müşterino = ?"), {chosen})
                      .toString(),
                  QString::fromUtf8(chain.region));
      EXPECT_EQ(number->text(), QString::number(chosen)) << "the picker chose the customer";
      // The dialog's own F11 books the sale, to that customer.
      atFocus({}, Qt::Key_F11);
      EXPECT_EQ(windows::find(dialogName), nullptr);
      EXPECT_EQ(db::scalar(QStringLiteral("SELECT musterino FROM acikhesap WHERE ayrıntı = 'Satış'"))
                    .toLongLong(),
                chosen);
      closeWorkWindows();
    }
  }
}

// A settlement dialog closing gives the keyboard back to the document it served: after Esc, and
// after its confirm when the document stays open for the next sale, the next key or scan goes into
// the document, not nowhere.
TEST_F(PickerOverDialog, ADialogClosingHandsTheKeysBackToItsDocument) {
  addCustomer(QStringLiteral("Ali"), QStringLiteral("Veli"));
  addProduct(QStringLiteral("Çay"), QStringLiteral("118"), 80, 100, 18);
  const Case cases[] = {
      {"Form61", "Form3", true},   {"Form70", "Form3", true},   {"Form63", "Form3", false},
      {"Form64", "Form3", false},  {"Form71", "Form12", false}, {"Form72", "Form12", false},
      {"Form73", "Form12", false}, {"Form68", "Form11", false}, {"Form69", "Form11", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dialog) + " over " + c.document);
    auto* doc = dynamic_cast<DocumentWindow*>(windows::show(QString::fromLatin1(c.document)));
    ASSERT_NE(doc, nullptr);
    for (int i = 0; i < 3; ++i) pump();
    ASSERT_TRUE(payments::openDialog(doc, QString::fromLatin1(c.dialog)));
    for (int i = 0; i < 3; ++i) pump();
    ASSERT_EQ(front(), QString::fromLatin1(c.dialog));
    atFocus({}, Qt::Key_Escape);
    EXPECT_EQ(windows::find(QString::fromLatin1(c.dialog)), nullptr);
    EXPECT_EQ(QApplication::activeWindow(), main_) << "the main window holding the document is in front";
    QWidget* f = QApplication::focusWidget();
    EXPECT_TRUE(f && doc->documentWidget()->isAncestorOf(f)) << "the keys go into the document";
    closeWorkWindows();
  }

  // Confirmed: the cash sale stays open for the next sale and takes the next scan.
  auto* sale = qobject_cast<Form3*>(windows::show(QStringLiteral("Form3")));
  ASSERT_NE(sale, nullptr);
  sale->Text1->setFocus();
  QTest::keyClicks(sale->Text1, QStringLiteral("118"));
  QTest::keyClick(sale->Text1, Qt::Key_Return);
  ASSERT_TRUE(payments::openDialog(sale, QStringLiteral("Form61")));
  for (int i = 0; i < 3; ++i) pump();
  atFocus({}, Qt::Key_F5);
  atFocus(QStringLiteral("Veli"), Qt::Key_F11);
  ASSERT_EQ(front(), QStringLiteral("Form61"));
  atFocus({}, Qt::Key_F11);
  ASSERT_EQ(windows::find(QStringLiteral("Form61")), nullptr);
  ASSERT_EQ(countOf(QStringLiteral("satışayrıntı")), 1);
  EXPECT_EQ(QApplication::activeWindow(), main_);
  EXPECT_EQ(QApplication::focusWidget(), sale->Text1) << "the next scan goes into the barcode box";
  atFocus(QStringLiteral("118"), Qt::Key_Return);
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT count(*) FROM satış WHERE satışkodu = ?"),
                       {sale->documentNumber()})
                .toInt(),
            1)
      << "the scan added its product to the next sale";
}

}  // namespace
