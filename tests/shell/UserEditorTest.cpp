/*
 * Works the user editor through its keys, buttons and grid, then reads the yetkiler table to see
 * what was really stored. The editor is either idle or editing: F2 starts a new row, F3 changes
 * the current one, F4 saves, F7 deletes, and expectIdle and expectEditing check which controls
 * each state allows. Tests call open() first, because the other helpers work on the editor it
 * stores. Some tests also open the main window, to show that saving or deleting the logged-in user
 * takes effect in the running session.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include "ShellFixture.h"
#include "data/Password.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "platform/PictureButton.h"
#include "platform/WindowRegistry.h"
#include "shell/Form65.h"
#include "shell/Login.h"
#include "shell/MDIForm1.h"
#include "shell/UserEditor.h"

namespace {
// Counts rows in the database, not in the grid, so a row still being added is not included.
int userCount() { return db::scalar(QStringLiteral("SELECT count(*) FROM yetkiler")).toInt(); }

// A column name cannot be bound as a parameter, so it is put into the text, while the id is bound.
// A missing row gives an invalid value, which the delete tests use as proof that the row is gone.
QVariant field(qint64 id, const QString& name) {
  return db::scalar(QStringLiteral("SELECT %1 FROM yetkiler WHERE id = ?").arg(name), {id});
}

// Opens a fresh record set at each call, so the answer depends on what is stored now. Returns the
// id of the matching user, or nothing.
std::optional<int> canLogIn(const QString& kadi, const QString& sifre) {
  RecordSet users(QStringLiteral("yetkiler"));
  users.open(QStringLiteral("SELECT * FROM yetkiler ORDER BY id"));
  return login::findUser(users, kadi, sifre);
}
}  // namespace

class UserEditorTest : public ShellTest {
 protected:
  Form65* open() {
    editor_ = qobject_cast<Form65*>(windows::show(QStringLiteral("Form65")));
    editor_->activateWindow();
    // key() sends its keys to the grid, so the window is made active and the grid focused, as for
    // a user standing on a row.
    editor_->DataGrid1->setFocus();
    return editor_;
  }
  void key(Qt::Key k) { QTest::keyClick(editor_->DataGrid1, k); }
  void selectRow(int row) {
    // Rows count from 0. Row 0 is the user a fresh database already holds; users added by a test
    // follow from row 1 in the order they were added.
    editor_->DataGrid1->setCurrentIndex(editor_->DataGrid1->model()->index(row, 0));
  }
  // Counts from 1 while the list counts from 0: check(4) is checks[3], the box for satis.
  QCheckBox* check(int n) { return editor_->checks[n - 1]; }
  void expectIdle() {
    EXPECT_TRUE(editor_->Command1->isEnabled());
    EXPECT_FALSE(editor_->Command2->isEnabled());
    // Change and Delete need a row to act on, so they depend on the number of stored users.
    EXPECT_EQ(editor_->Command3->isEnabled(), userCount() > 0);
    EXPECT_EQ(editor_->Command4->isEnabled(), userCount() > 0);
    EXPECT_TRUE(editor_->Text1->isReadOnly());
    EXPECT_TRUE(editor_->Text2->isReadOnly());
    EXPECT_TRUE(editor_->Text6->isReadOnly());
    EXPECT_FALSE(check(1)->isEnabled());
    // The date box stays usable while idle, unlike the text and check boxes;
    // DateChangedWhileIdleIsStoredByChange relies on it.
    EXPECT_TRUE(editor_->DTPicker1->isEnabled());
  }
  void expectEditing() {
    EXPECT_FALSE(editor_->Command1->isEnabled());
    EXPECT_TRUE(editor_->Command2->isEnabled());
    EXPECT_FALSE(editor_->Command3->isEnabled());
    EXPECT_FALSE(editor_->Command4->isEnabled());
    EXPECT_FALSE(editor_->Text1->isReadOnly());
    EXPECT_FALSE(editor_->Text2->isReadOnly());
    EXPECT_TRUE(check(20)->isEnabled());
  }

  Form65* editor_ = nullptr;
};

TEST_F(UserEditorTest, OpensIdleOnTheFirstUserWithThePasswordBoxEmpty) {
  open();
  EXPECT_EQ(editor_->windowTitle(), QStringLiteral("Yetki Düzenleme"));
  EXPECT_EQ(editor_->Text1->text(), QStringLiteral("yönetici"));
  EXPECT_TRUE(editor_->Text2->text().isEmpty());
  EXPECT_EQ(editor_->checks.size(), 20);
  EXPECT_EQ(check(4)->text(), QStringLiteral("SATIŞ"));
  // The property holds the table column that the box stands for, which its caption does not show.
  EXPECT_EQ(check(19)->property("field").toString(), QStringLiteral("yetkiler"));
  expectIdle();
}

TEST_F(UserEditorTest, StateMachineActsOncePerKeyAndIgnoresDisabledActions) {
  open();
  const int before = userCount();
  key(Qt::Key_F4);  // Save while idle: nothing
  key(Qt::Key_F2);
  expectEditing();
  EXPECT_TRUE(editor_->Text1->text().isEmpty());
  // A new row starts with its boxes cleared, whereas a stored row with Null rights shows them
  // ticked.
  EXPECT_FALSE(check(1)->isChecked());
  key(Qt::Key_F2);  // New while editing: nothing
  key(Qt::Key_F3);  // Change while editing: nothing
  key(Qt::Key_F7);  // Delete while editing: nothing
  EXPECT_EQ(userCount(), before);
  editor_->Text1->setText(QStringLiteral("ayse"));
  key(Qt::Key_F4);
  EXPECT_EQ(userCount(), before + 1);
  expectIdle();
  key(Qt::Key_F4);  // a second Save does nothing
  EXPECT_EQ(userCount(), before + 1);
  EXPECT_EQ(editor_->Text1->text(), QStringLiteral("ayse"));

  // Change, then Esc-less leave by Save; the buttons follow the same way.
  key(Qt::Key_F3);
  expectEditing();
  editor_->Text3->setText(QStringLiteral("Ayşe Yılmaz"));
  QTest::mouseClick(editor_->Command2, Qt::LeftButton);
  expectIdle();
  EXPECT_EQ(db::scalar("SELECT adsoyad FROM yetkiler WHERE kadi = 'ayse'").toString(),
            QStringLiteral("Ayşe Yılmaz"));
  EXPECT_TRUE(msgs_->empty());
}

TEST_F(UserEditorTest, NewUserWithEveryRightClearedStoresTwentyNo) {
  open();
  key(Qt::Key_F2);
  editor_->Text1->setText(QStringLiteral("stajyer"));
  key(Qt::Key_F4);
  const QSqlRecord r = db::row("SELECT * FROM yetkiler WHERE kadi = 'stajyer'");
  for (const QString& right : UserEditor::rights()) {
    // Null would be read as granted, so a cleared box has to be written as an explicit 0.
    EXPECT_FALSE(r.value(right).isNull()) << right.toStdString();
    EXPECT_EQ(r.value(right).toInt(), 0) << right.toStdString();
  }
  EXPECT_EQ(r.value("eklemetar").toString(), db::isoDate(QDate::currentDate()));
  // An empty password box stores Null, not the hashed form of an empty text.
  EXPECT_TRUE(r.value("sifre").isNull());
}

TEST_F(UserEditorTest, EmptyRightShowsGrantedAndTickedBoxesStoreYes) {
  // Only stok is given, as 0; satis stays Null. The test then swaps the two, so each box is stored
  // against its earlier state.
  const qint64 id = addUser("ali", "x", {{"stok", 0}});
  open();
  selectRow(1);
  EXPECT_FALSE(check(1)->isChecked());  // stored No
  EXPECT_TRUE(check(4)->isChecked());   // Null: granted
  key(Qt::Key_F3);
  check(1)->setChecked(true);
  check(4)->setChecked(false);
  key(Qt::Key_F4);
  EXPECT_EQ(field(id, "stok").toInt(), 1);
  EXPECT_EQ(field(id, "satis").toInt(), 0);
}

// Starts with three users and presses F7 three times: the count goes from 3 to 2 to 1 and then
// stays at 1 with a message.
TEST_F(UserEditorTest, DeleteRefusesTheLastUserAndRemovesExactlyTheCurrentOne) {
  const qint64 ali = addUser("ali", "x");
  const qint64 veli = addUser("veli", "x");
  open();
  selectRow(1);
  EXPECT_EQ(editor_->Text1->text(), QStringLiteral("ali"));
  key(Qt::Key_F7);  // focus in the grid: one press, one user
  EXPECT_EQ(userCount(), 2);
  EXPECT_FALSE(field(ali, "id").isValid());
  EXPECT_TRUE(field(veli, "id").isValid());
  EXPECT_TRUE(field(1, "id").isValid());
  EXPECT_EQ(editor_->Text1->text(), QStringLiteral("veli"));  // the next row is current

  key(Qt::Key_F7);
  EXPECT_EQ(userCount(), 1);
  EXPECT_TRUE(msgs_->empty());
  key(Qt::Key_F7);
  EXPECT_EQ(userCount(), 1);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("En Az bir kullanıcı tanımlı olmalıdır!"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Hata"));
  EXPECT_EQ(msgs_->last().icon, msg::Icon::Information);
}

TEST_F(UserEditorTest, PasswordIsStoredHashedAndAnEmptyBoxKeepsIt) {
  open();
  key(Qt::Key_F2);
  QTest::keyClicks(editor_->Text1, QStringLiteral("mehmet"));
  QTest::keyClicks(editor_->Text2, QStringLiteral("Gizli 42"));
  key(Qt::Key_F4);
  // Saving clears the box, so the typed password does not stay in the window.
  EXPECT_TRUE(editor_->Text2->text().isEmpty());
  const QString stored = db::scalar("SELECT sifre FROM yetkiler WHERE kadi = 'mehmet'").toString();
  EXPECT_TRUE(password::isStoredForm(stored));
  EXPECT_FALSE(stored.contains(QStringLiteral("Gizli 42")));
  const std::optional<int> id = canLogIn("mehmet", "Gizli 42");
  ASSERT_TRUE(id.has_value());
  // The stored text is not itself accepted as a password; only the text it was made from is.
  EXPECT_FALSE(canLogIn("mehmet", stored).has_value());

  // Re-saved with the box left empty: the stored form stays and the login still works.
  key(Qt::Key_F3);
  EXPECT_TRUE(editor_->Text2->text().isEmpty());
  editor_->Text5->setText(QStringLiteral("Depo"));
  key(Qt::Key_F4);
  EXPECT_EQ(field(*id, "sifre").toString(), stored);
  EXPECT_EQ(canLogIn("mehmet", "Gizli 42"), id);

  // A plain password stored earlier is converted when it is next saved here.
  const qint64 old = addUser("eski", "1234");
  // The row was inserted behind the editor's back. Closing it and letting the deletion run makes
  // open() build a new editor that reads the table again.
  editor_->close();
  pump();
  open();
  // Row 0 is the first user, row 1 is mehmet and row 2 is eski.
  selectRow(2);
  ASSERT_EQ(editor_->Text1->text(), QStringLiteral("eski"));
  EXPECT_TRUE(editor_->Text2->text().isEmpty());
  key(Qt::Key_F3);
  editor_->Text2->setText(QStringLiteral("5678"));
  key(Qt::Key_F4);
  EXPECT_TRUE(password::isStoredForm(field(old, "sifre").toString()));
  EXPECT_EQ(canLogIn("eski", "5678"), std::optional<int>(int(old)));
  EXPECT_FALSE(canLogIn("eski", "1234").has_value());
}

TEST_F(UserEditorTest, OwnRightsApplyAtTheNextMenuPressWithoutANewLogin) {
  const qint64 me = addUser("ben", "x");
  const qint64 other = addUser("o", "x");
  // Makes "ben" the session's user, so the edits below are to the row the running session was
  // loaded from.
  openMain(me);
  open();
  selectRow(1);
  ASSERT_EQ(editor_->Text1->text(), QStringLiteral("ben"));
  key(Qt::Key_F3);
  check(4)->setChecked(false);  // satis
  editor_->Text3->setText(QStringLiteral("Yeni Adım"));
  key(Qt::Key_F4);
  press("Picture4");
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Yetkili Değilsiniz!"));
  EXPECT_EQ(main_->Label4->text(), QStringLiteral("Yeni Adım"));

  key(Qt::Key_F3);
  check(4)->setChecked(true);
  key(Qt::Key_F4);
  // The earlier refusal is still recorded and would make the check for no message fail.
  msgs_->clear();
  press("Picture4");
  EXPECT_TRUE(msgs_->empty());
  EXPECT_TRUE(main_->panel("Frame3")->isVisibleTo(main_));

  // Another user's rights do not touch the running session.
  selectRow(2);
  key(Qt::Key_F3);
  check(8)->setChecked(false);  // kasa
  key(Qt::Key_F4);
  EXPECT_EQ(field(other, "kasa").toInt(), 0);
  press("Picture5");
  EXPECT_TRUE(msgs_->empty());
}

// The deleted user had only Null rights, all granted until now. A missing row must therefore not
// be treated like a row with empty rights.
TEST_F(UserEditorTest, DeletingTheLoggedInUserWithdrawsEveryRight) {
  const qint64 me = addUser("ben", "x");
  openMain(me);
  open();
  selectRow(1);
  key(Qt::Key_F7);
  ASSERT_FALSE(field(me, "id").isValid());
  press("Picture2");
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Yetkili Değilsiniz!"));
  EXPECT_FALSE(session::granted(QStringLiteral("stok")));
}

TEST_F(UserEditorTest, DateChangedWhileIdleIsStoredByChange) {
  open();
  const QDate d(2021, 3, 4);
  editor_->DTPicker1->setDate(d);
  key(Qt::Key_F3);
  // The date is already in the table when Change starts, before any Save; the second check shows
  // that Save keeps it.
  EXPECT_EQ(field(1, "eklemetar").toString(), QStringLiteral("2021-03-04"));
  key(Qt::Key_F4);
  EXPECT_EQ(field(1, "eklemetar").toString(), QStringLiteral("2021-03-04"));
}

TEST_F(UserEditorTest, MovingOffARowBeingAddedStoresIt) {
  addUser("ali", "x");
  open();
  key(Qt::Key_F2);
  editor_->Text1->setText(QStringLiteral("yeni"));
  editor_->Text2->setText(QStringLiteral("s1"));
  // Leaving the row is enough to store it, password included: the first user, ali and yeni make
  // three.
  selectRow(0);
  EXPECT_EQ(userCount(), 3);
  EXPECT_TRUE(canLogIn("yeni", "s1").has_value());
  EXPECT_EQ(editor_->Text1->text(), QStringLiteral("yönetici"));
  EXPECT_TRUE(editor_->Text2->text().isEmpty());
  expectEditing();  // still editing: Save stores the row now shown
  key(Qt::Key_F4);
  expectIdle();
  // Save now acts on the existing row that is shown, so no fourth row appears.
  EXPECT_EQ(userCount(), 3);
}

TEST_F(UserEditorTest, EscClosesTheWindowDroppingAnUnsavedRow) {
  open();
  // The window is deleted on closing, so it is watched through a guarded pointer instead of
  // editor_.
  QPointer<Form65> w(editor_);
  key(Qt::Key_F2);
  editor_->Text1->setText(QStringLiteral("yarım"));
  key(Qt::Key_Escape);
  pump();
  EXPECT_TRUE(w.isNull());
  EXPECT_EQ(userCount(), 1);
}
