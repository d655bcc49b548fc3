/*
 * Tests the login at two levels. The parameterised part calls login::findUser on rows written for
 * each case and pins down which row, if any, a typed name and password match. The window part then
 * goes through Form1 with keys and clicks: a match closes it and opens the main window for that
 * user, a refusal shows a message and leaves everything in place. User rows are read when the
 * window opens, so their order and the moment of reading both matter.
 */
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "ShellFixture.h"
#include "data/Password.h"
#include "data/RecordSet.h"
#include "data/Session.h"
#include "platform/Settings.h"
#include "platform/WindowRegistry.h"
#include "platform/PictureButton.h"
#include "shell/Form1.h"
#include "shell/Login.h"
#include "shell/MDIForm1.h"

namespace {
struct Row {
  const char* kadi;  // nullptr: Null
  const char* sifre;  // nullptr: Null
  // When set, the row stores the hash of "gizli1" and the text in sifre is ignored, which is why
  // those cases just say "h". A null sifre still wins and stores Null.
  bool hashed;
};
struct LoginCase {
  const char* what;
  std::vector<Row> rows;
  QString typedName, typedPassword;
  int expectRow;  // index into rows, -1 for a refusal
};

// A stored form made once and reused, to keep the table quick.
const QString& hashOfSecret() {
  // Built on the first call and kept, so the cases and the rows they are checked against share the
  // identical stored text.
  static const QString h = password::hash(QStringLiteral("gizli1"));
  return h;
}
}  // namespace

// Combines the database fixture with the case table; each case gets its own set-up.
class LoginCheckTest : public ShellTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginCheckTest, ScansRowsInOrderWithExactMatch) {
  const LoginCase& c = GetParam();
  // Removes the users the fixture's database starts with, so only the case's rows can match.
  db::exec(QStringLiteral("DELETE FROM yetkiler"));
  std::vector<qint64> ids;
  for (const Row& r : c.rows) {
    const QVariant name = r.kadi ? QVariant(QString::fromUtf8(r.kadi)) : QVariant();
    const QVariant pass = !r.sifre ? QVariant()
                          : r.hashed ? QVariant(hashOfSecret())
                                     : QVariant(QString::fromUtf8(r.sifre));
    ids.push_back(addUser(QString(), pass));
    // The name is written by a separate UPDATE because it may have to be Null.
    db::exec(QStringLiteral("UPDATE yetkiler SET kadi = ? WHERE id = ?"), {name, ids.back()});
  }
  RecordSet users(QStringLiteral("yetkiler"));
  // Sorting by id gives the order of insertion, on which the case with two matching rows depends.
  users.open(QStringLiteral("SELECT * FROM yetkiler ORDER BY id"));
  const std::optional<int> got = login::findUser(users, c.typedName, c.typedPassword);
  if (c.expectRow < 0) {
    EXPECT_FALSE(got.has_value()) << c.what;
  } else {
    ASSERT_TRUE(got.has_value()) << c.what;
    // Case rows are translated through ids, as the database need not number them from 0 or 1.
    EXPECT_EQ(*got, ids[c.expectRow]) << c.what;
  }
}

// Names and passwords must match exactly, with case and trailing blanks counting. An empty input
// does not match Null, and typing the stored hash itself is refused. In the case with two matches
// "veli" is row 0, so the expected row is 1 and not the equal row 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginCheckTest,
    ::testing::Values(
        LoginCase{"name differs in case", {{"yönetici", "123456", false}}, "Yönetici", "123456", -1},
        LoginCase{"exact plain match", {{"yönetici", "123456", false}}, "yönetici", "123456", 0},
        LoginCase{"blank after the name", {{"ali", "123456", false}}, "ali ", "123456", -1},
        LoginCase{"blank after the password", {{"ali", "123456", false}}, "ali", "123456 ", -1},
        LoginCase{"plain password differs in case", {{"ali", "Abc", false}}, "ali", "abc", -1},
        LoginCase{"Null password never matches", {{"ali", nullptr, false}}, "ali", "", -1},
        LoginCase{"Null name never matches", {{nullptr, "123456", false}}, "", "123456", -1},
        LoginCase{"stored form matches its password", {{"ali", "h", true}}, "ali", "gizli1", 0},
        LoginCase{"stored text typed in is refused", {{"ali", "h", true}}, "ali",
                  hashOfSecret(), -1},
        LoginCase{"first of two matching rows wins",
                  {{"veli", "x", false}, {"ali", "123456", false}, {"ali", "123456", false}},
                  "ali", "123456", 1},
        LoginCase{"no rows at all", {}, "yönetici", "907215", -1}));

class LoginWindowTest : public ShellTest {
 protected:
  // Waits until the window is active, since a widget reports keyboard focus only inside the active
  // window. EXPECT is used because ASSERT cannot return from a function that has a result.
  Form1* openLogin() {
    auto* f = qobject_cast<Form1*>(windows::show(QStringLiteral("Form1")));
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    return f;
  }
};

TEST_F(LoginWindowTest, StartsWithTheDefaultUserAndPassword) {
  Form1* f = openLogin();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Denvo Yazılım-Denvo Ticari V2.3"));
  EXPECT_EQ(f->Text1->text(), QStringLiteral("yönetici"));
  EXPECT_EQ(f->Text2->text(), settings::defaultPassword());
  EXPECT_EQ(f->Text2->echoMode(), QLineEdit::Password);
}

// Enter in the password box is enough to log in; the button is not needed. The main window must
// then show the id and full name of the user held in the session.
TEST_F(LoginWindowTest, DefaultLoginOpensTheMainWindowForThatUser) {
  Form1* f = openLogin();
  QPointer<Form1> alive(f);
  f->Text2->setFocus();
  QTest::keyClick(f->Text2, Qt::Key_Return);
  pump();
  EXPECT_TRUE(msgs_->empty());
  EXPECT_TRUE(alive.isNull());  // the login window closed itself
  auto* main = windows::findAs<MDIForm1>(QStringLiteral("MDIForm1"));
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->windowTitle(), QStringLiteral("Denvo Ticari"));
  EXPECT_EQ(main->Label3->text(), QStringLiteral("1"));
  EXPECT_EQ(session::userId(), 1);
  EXPECT_EQ(main->Label4->text(), session::user().value("adsoyad").toString());
}

TEST_F(LoginWindowTest, RefusalKeepsBothBoxesAndCanBeRepeated) {
  Form1* f = openLogin();
  // Both entries are wrong on purpose, the name by its capital and the password by a trailing
  // blank, and neither may be tidied up or cleared by the refusal.
  f->Text1->setText(QStringLiteral("Yönetici"));
  f->Text2->setText(QStringLiteral("907215 "));
  f->Text2->setFocus();
  QTest::keyClick(f->Text2, Qt::Key_Return);
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Kullanıcı Adı Veya Şifre Yanlış!"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Yanlış Giriş"));
  EXPECT_EQ(msgs_->last().icon, msg::Icon::Critical);
  EXPECT_EQ(f->Text1->text(), QStringLiteral("Yönetici"));
  EXPECT_EQ(f->Text2->text(), QStringLiteral("907215 "));
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(windows::find(QStringLiteral("MDIForm1")), nullptr);

  // Corrected, the next check starts again from the first row.
  f->Text1->setText(QStringLiteral("yönetici"));
  f->Text2->setText(settings::defaultPassword());
  QTest::mouseClick(f->Command1, Qt::LeftButton);
  pump();
  // The count is still the one message from the first attempt, so the second went through
  // silently.
  EXPECT_EQ(msgs_->calls().size(), 1u);
  EXPECT_NE(windows::find(QStringLiteral("MDIForm1")), nullptr);
}

// A password is already filled in when the window opens, so a key that also submitted would log in
// at once. The absent main window shows that it did not.
TEST_F(LoginWindowTest, EnterOrDownInTheUserBoxOnlyMovesToThePassword) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Down}) {
    Form1* f = openLogin();
    f->Text1->setFocus();
    QTest::keyClick(f->Text1, key);
    EXPECT_TRUE(f->Text2->hasFocus());
    EXPECT_TRUE(msgs_->empty());
    EXPECT_EQ(windows::find(QStringLiteral("MDIForm1")), nullptr);
    EXPECT_EQ(f->Text1->text(), QStringLiteral("yönetici"));
  }
}

// The new user is added after the window has loaded its rows, so even the right name and password
// are refused.
TEST_F(LoginWindowTest, ReadsTheUsersAsTheyWereWhenItOpened) {
  Form1* f = openLogin();
  addUser(QStringLiteral("yeni"), QStringLiteral("111111"));
  f->Text1->setText(QStringLiteral("yeni"));
  f->Text2->setText(QStringLiteral("111111"));
  f->girisKontrol();
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Kullanıcı Adı Veya Şifre Yanlış!"));
}

TEST_F(LoginWindowTest, PasswordBoxesShowEveryCharacterAsAStar) {
  Form1* login = openLogin();
  ASSERT_NE(login, nullptr);
  auto* editor = windows::show(QStringLiteral("Form65"));
  ASSERT_NE(editor, nullptr);
  // The cast gives both entries the same pointer type, which the braced list needs.
  for (QWidget* w : {static_cast<QWidget*>(login), editor}) {
    auto* box = w->findChild<QLineEdit*>(QStringLiteral("Text2"));
    ASSERT_NE(box, nullptr) << w->objectName().toStdString();
    // The editor may hold its box locked, and a read-only box ignores typed keys.
    box->setReadOnly(false);
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, QStringLiteral("90a7"));
    EXPECT_EQ(box->text(), QStringLiteral("90a7"));
    // displayText is what appears on screen. Checking the echo mode alone would not do, as the
    // style chooses the masking character.
    EXPECT_EQ(box->displayText(), QStringLiteral("****")) << w->objectName().toStdString();
  }
}
