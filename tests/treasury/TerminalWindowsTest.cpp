// The card-terminal analysis and the bank-account window.
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

#include "TreasuryFixture.h"
#include "payments/PosAccounts.h"
#include "payments/TableEditor.h"
#include "treasury/BankAccounts.h"
#include "treasury/PosAnalysis.h"

namespace {
// Drives the card-terminal analysis and the bank-account window through key presses and clicks,
// then checks both the widgets and the database. Accounts and sales are written straight into the
// tables first, so the expected totals follow from known rows. The analysis tests pick an account,
// refresh with a button and read two totals split by charge kind. The last test takes one account
// through adding, a refused delete and the closing choice.
class TerminalWindowsTest : public TreasuryTest {
 protected:
  static qint64 addAccount(const char* bank) {
    return pos::add({0, QString::fromUtf8(bank), QStringLiteral("İzmir"), QStringLiteral("Merkez"),
                     QStringLiteral("001"), QStringLiteral("TR1")});
  }
  // Gross and payable are the same amount, so the stored discount is 0 and the total expected is
  // simply the sum of the amounts passed in.
  static void cardSale(const QDate& d, double amount, qint64 posno, const char* charge) {
    summary("satışayrıntı", d, "Kredi Kartı", amount, amount, 0, posno, charge);
  }
};

TEST_F(TerminalWindowsTest, TotalsOfOneAccountByChargeKind) {
  const QDate today = QDate::currentDate();
  // These two go in first so that Garanti gets number 3, which the assertion below pins down.
  for (const char* bank : {"Ziraat", "Halk"}) addAccount(bank);
  const qint64 three = addAccount("Garanti");
  const qint64 four = addAccount("Örnek Bank");
  ASSERT_EQ(three, 3);
  // For Garanti, today alone gives 59 in one charge kind and 120 in the other; yesterday's 41
  // counts only once the start date moves back. The 999 belongs to another account and the cash
  // 500 names none, so neither may leak into its totals.
  cardSale(today, 59, three, "tekçekim");
  cardSale(today.addDays(-1), 41, three, "tekçekim");
  cardSale(today, 120, three, "taksitliçekim");
  cardSale(today, 999, four, "tekçekim");
  summary("satışayrıntı", today, "Peşin", 500, 500);

  auto* w = open<Form23>("Form23");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Pos Analizi"));
  EXPECT_EQ(w->Text1->text(), QStringLiteral("Ziraat")) << "the first account at opening";
  EXPECT_EQ(w->Label11->text(), QStringLiteral("0,00 YTL"));
  EXPECT_EQ(w->Label13->text(), QStringLiteral("0,00 YTL"));

  // Lower-case letters find "Garanti", and it is the single match among the four accounts.
  type(w->Text6, QStringLiteral("gar"));
  ASSERT_TRUE(w->List1->isVisible());
  ASSERT_EQ(w->List1->count(), 1);
  QTest::keyClick(w->List1, Qt::Key_Return);
  EXPECT_FALSE(w->List1->isVisible());
  EXPECT_EQ(w->Text1->text(), QStringLiteral("Garanti"));
  EXPECT_EQ(w->Label11->text(), QStringLiteral("0,00 YTL")) << "a pick alone does not refresh";
  QTest::mouseClick(w->Command3, Qt::LeftButton);
  EXPECT_EQ(w->Label11->text(), QStringLiteral("59,00"));
  EXPECT_EQ(w->Label13->text(), QStringLiteral("120,00"));
  // The refresh also leaves the chosen account's number in the posno table.
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT posno FROM posno")).toLongLong(), three);

  // With the start a day earlier the first total takes in yesterday's sale: 59 + 41 = 100.
  w->DTPicker1->setDate(today.addDays(-1));
  QTest::mouseClick(w->Command3, Qt::LeftButton);
  EXPECT_EQ(w->Label11->text(), QStringLiteral("100,00"));
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT bastarihi FROM tarihler")), iso(today.addDays(-1)));

  w->DTPicker1->setDate(today);
  type(w->Text6, QStringLiteral("Örnek"));
  ASSERT_EQ(w->List1->count(), 1);
  // The signal is emitted directly, standing in for a double click as the second way to pick.
  emit w->List1->itemDoubleClicked(w->List1->item(0));
  QTest::mouseClick(w->Command3, Qt::LeftButton);
  EXPECT_EQ(w->Label11->text(), QStringLiteral("999,00"));
  // This account has no instalment sale, so the total must fall back to the zero text and not keep
  // Garanti's 120.
  EXPECT_EQ(w->Label13->text(), QStringLiteral("0,00 YTL"));

  // A search that finds nothing leaves an empty list and its "X".
  type(w->Text6, QStringLiteral("Yok"));
  EXPECT_EQ(w->List1->count(), 0);
  EXPECT_TRUE(w->Command10->isVisible());
  QTest::mouseClick(w->Command10, Qt::LeftButton);
  EXPECT_FALSE(w->List1->isVisible());
  EXPECT_FALSE(w->Command10->isVisible());
}

TEST_F(TerminalWindowsTest, WithoutAccountsTheTotalsAreZero) {
  // The sale names account 1, which does not exist, so its 59 must not show up in either total.
  cardSale(QDate::currentDate(), 59, 1, "tekçekim");
  auto* w = open<Form23>("Form23");
  EXPECT_TRUE(w->Text1->text().isEmpty());
  // A null value converts to 0 as well, so this accepts a stored zero or a null.
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT posno FROM posno")).toLongLong(), 0);
  EXPECT_EQ(w->Label11->text(), QStringLiteral("0,00 YTL"));
  EXPECT_EQ(w->Label13->text(), QStringLiteral("0,00 YTL"));
}

TEST_F(TerminalWindowsTest, BankAccountsAreEditedOnTheCardDialogsList) {
  auto* w = open<Form20>("Form20");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Banka Tanımları"));
  // Empty: only "Ekle (F2)" acts.
  QTest::keyClick(w->DataGrid1, Qt::Key_F3);
  QTest::keyClick(w->DataGrid1, Qt::Key_F7);
  QTest::keyClick(w->DataGrid1, Qt::Key_F4);
  EXPECT_TRUE(w->Text1->isReadOnly());
  QTest::keyClick(w->DataGrid1, Qt::Key_F2);
  type(w->Text1, QStringLiteral("Vakıf"));
  type(w->Text5, QStringLiteral("998877"));
  QTest::keyClick(w->Text5, Qt::Key_F7);  // nothing while editing
  QTest::keyClick(w->Text5, Qt::Key_F4);
  // A single row shows that F4 saved once and that the earlier keys on the empty list added
  // nothing.
  const auto saved = rowsOf(QStringLiteral("SELECT * FROM poshesabi"));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]["bankaadi"], QStringLiteral("Vakıf"));
  // The account's number is its own row id, and sales refer to it by that number.
  EXPECT_EQ(saved[0]["posno"], saved[0]["id"]);
  EXPECT_EQ(w->Text7->text(), saved[0]["posno"].toString());

  // An account a sale names stays.
  summary("satışayrıntı", QDate::currentDate(), "Kredi Kartı", 10, 10, 0, saved[0]["posno"].toLongLong(),
          "tekçekim");
  // The sale above carries this account's posno, so the delete is refused with a message and the
  // row stays.
  QTest::keyClick(w->DataGrid1, Qt::Key_F7);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Bu hesapla yapılmış satışlar var, hesap silinemez!"));
  EXPECT_EQ(countOf(QStringLiteral("poshesabi")), 1);

  // The choice hands nothing on: it closes the window.
  QTest::keyClick(w->DataGrid1, Qt::Key_F11);
  pump();
  EXPECT_EQ(windows::find(QStringLiteral("Form20")), nullptr);
  EXPECT_EQ(countOf(QStringLiteral("poshesabi")), 1);
}
}  // namespace
