// A window a settlement dialog opens (the customer picker) stands in front of the dialog, fully
// in sight and taking the user's clicks, until it is answered; then the dialog is in front again.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "../payments/MainWindowFixture.h"
#include "documents/DocumentWindow.h"
#include "payments/Windows.h"
#include "platform/WindowRegistry.h"
#include "reports/Windows.h"

namespace {

class PickerOverDialog : public MainWindowTest {
 protected:
  void registerWindows() override { reports::registerEveryWindow(); }
};

struct Case {
  const char* dialog;
  const char* document;
  bool byKey;  // F5 opens the customer picker; the other dialogs open it by name
};

TEST_F(PickerOverDialog, ThePickerIsTheFrontWindowUntilAnsweredAndThenTheDialogIs) {
  addCustomer(QStringLiteral("Ali"), QStringLiteral("Veli"));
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

}  // namespace
