// The card dialog: the choice handed to the document, the account editor and its refusals.
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "FakeDocument.h"
#include "Fixture.h"
#include "payments/CardDialog.h"
#include "payments/PosAccounts.h"
#include "platform/ActiveRegister.h"
#include "platform/Targets.h"

namespace {
class CardDialogTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    payments::registerWindows();
  }
  static void addAccounts(int n) {
    for (int i = 1; i <= n; ++i)
      pos::add({0, QStringLiteral("Banka %1").arg(i), QStringLiteral("İzmir"),
                QStringLiteral("Merkez"), QStringLiteral("00%1").arg(i),
                QStringLiteral("TR%1").arg(i)});
  }
  static void selectRow(Form64* d, int row) {
    d->DataGrid1->selectionModel()->setCurrentIndex(
        d->DataGrid1->model()->index(row, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  static void type(QLineEdit* b, const QString& text) {
    b->selectAll();
    QTest::keyClicks(b, text);
  }
};

TEST_F(CardDialogTest, CardSaleRightAfterAnOpenAccountSaleReachesTheCashSale) {
  addAccounts(4);
  addCustomer(QStringLiteral("Ali"), QStringLiteral("Kaya"));
  FakeDocument doc(QStringLiteral("Form3"), 50);
  ActiveRegister::aktifform = QStringLiteral("Form3");

  // An open-account sale first, through Form61.
  auto* open = doc.open(QStringLiteral("Form61"));
  windows::findAs<CustomerTarget>(ActiveRegister::aktifform)
      ->customerChosen(db::row(QStringLiteral("SELECT * FROM musteri")));
  QTest::keyClick(open, Qt::Key_F11);
  pump();
  ASSERT_EQ(doc.closings.size(), 1u);

  // The register may well still name the open-account dialog: the card dialog serves its opener.
  for (const QString reg : {ActiveRegister::aktifform, QStringLiteral("Form61")}) {
    SCOPED_TRACE(reg.toStdString());
    ActiveRegister::aktifform = reg;
    doc.addLine(75);
    const qint64 sale = doc.number;
    const qint64 ledger = countOf(QStringLiteral("acikhesap"));
    auto* d = doc.open<Form64>(QStringLiteral("Form64"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Kredi Kartına Satış Aktarımı"));
    EXPECT_TRUE(d->Option1->isChecked());
    selectRow(d, 2);
    EXPECT_EQ(d->Text1->text(), QStringLiteral("Banka 3"));
    d->Option2->click();
    QTest::keyClick(d->DataGrid1, Qt::Key_F11);
    pump();
    EXPECT_EQ(doc.cardKind, QStringLiteral("taksitliçekim"));
    EXPECT_EQ(doc.posno, 3);
    const auto summary =
        rowsOf(QStringLiteral("SELECT * FROM satışayrıntı WHERE satışkodu = ?"), {sale});
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0]["ayrıntı"], "Kredi Kartı");
    EXPECT_EQ(summary[0]["cekimtürü"], "taksitliçekim");
    EXPECT_EQ(summary[0]["posno"], 3);
    EXPECT_EQ(countOf(QStringLiteral("acikhesap")), ledger) << "a card sale writes no ledger row";
    EXPECT_EQ(doc.number, sale + 1);
    EXPECT_EQ(windows::find(QStringLiteral("Form64")), nullptr);
  }
}

TEST_F(CardDialogTest, SingleChargeIsTheDefault) {
  addAccounts(1);
  FakeDocument doc(QStringLiteral("Form12"));
  auto* d = doc.open<Form64>(QStringLiteral("Form64"));
  QTest::mouseClick(d->Command5, Qt::LeftButton);
  pump();
  EXPECT_EQ(doc.cardKind, QStringLiteral("tekçekim"));
  EXPECT_EQ(doc.posno, 1);
}

TEST_F(CardDialogTest, NewAndChangedAccountsAreStoredAndLockedAgain) {
  FakeDocument doc;
  auto* d = doc.open<Form64>(QStringLiteral("Form64"));
  EXPECT_TRUE(d->Text1->isReadOnly());
  EXPECT_FALSE(d->Command3->isEnabled()) << "nothing to change in an empty list";
  EXPECT_FALSE(d->Command4->isEnabled());
  EXPECT_FALSE(d->Command2->isEnabled());

  QTest::keyClick(d->Text6, Qt::Key_F4);  // save while browsing: nothing
  EXPECT_EQ(countOf(QStringLiteral("poshesabi")), 0);

  QTest::keyClick(d->Text6, Qt::Key_F2);
  EXPECT_FALSE(d->Text1->isReadOnly());
  EXPECT_FALSE(d->Command1->isEnabled());
  type(d->Text1, QStringLiteral("Ziraat"));
  type(d->Text2, QStringLiteral("Ankara"));
  type(d->Text5, QStringLiteral("12345"));
  QTest::keyClick(d->Text5, Qt::Key_F2);  // new while editing: nothing
  EXPECT_EQ(d->Text1->text(), QStringLiteral("Ziraat"));
  QTest::keyClick(d->Text5, Qt::Key_F4);
  EXPECT_TRUE(d->Text1->isReadOnly());
  const auto rows = rowsOf(QStringLiteral("SELECT * FROM poshesabi"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["bankaadi"], "Ziraat");
  EXPECT_EQ(rows[0]["il"], "Ankara");
  EXPECT_EQ(rows[0]["hesapno"], "12345");
  EXPECT_EQ(rows[0]["posno"], rows[0]["id"]) << "the database gives the account its number";
  EXPECT_EQ(d->Text7->text(), rows[0]["posno"].toString());
  EXPECT_TRUE(d->Command3->isEnabled());

  QTest::keyClick(d->Text1, Qt::Key_F3);
  EXPECT_FALSE(d->Text1->isReadOnly());
  type(d->Text1, QStringLiteral("Halk"));
  QTest::keyClick(d->Text1, Qt::Key_F4);
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT bankaadi FROM poshesabi")), "Halk");
  EXPECT_EQ(countOf(QStringLiteral("poshesabi")), 1);
  EXPECT_EQ(d->Text1->text(), QStringLiteral("Halk"));
}

TEST_F(CardDialogTest, ChoiceNeedsASavedAccount) {
  FakeDocument doc;
  auto* d = doc.open<Form64>(QStringLiteral("Form64"));
  const auto refused = [&](const char* what) {
    SCOPED_TRACE(what);
    msgs_->clear();
    QTest::keyClick(d->Text6, Qt::Key_F11);
    pump();
    EXPECT_EQ(msgs_->lastText(), QStringLiteral("Banka Tanımı Yok veya yanlış giriş!"));
    EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Hata"));
    EXPECT_TRUE(doc.closings.empty());
    EXPECT_EQ(windows::find(QStringLiteral("Form64")), d);
  };
  refused("no account at all");
  QTest::keyClick(d->Text6, Qt::Key_F2);
  d->Text1->setText(QStringLiteral("Vakıf"));
  refused("an account not yet saved");
  QTest::keyClick(d->Text1, Qt::Key_F4);
  d->Text6->setText(QStringLiteral("Garanti"));
  EXPECT_EQ(d->DataGrid1->model()->rowCount(), 0);
  refused("a search that matched nothing");
  d->Text6->setText(QStringLiteral("vak"));
  EXPECT_EQ(d->DataGrid1->model()->rowCount(), 1);
  QTest::keyClick(d->Text6, Qt::Key_F11);
  pump();
  EXPECT_EQ(doc.closings, std::vector<QString>{QStringLiteral("Kredi Kartı")});
}

TEST_F(CardDialogTest, AnAccountThatSalesNameCannotBeDeleted) {
  addAccounts(2);
  db::insert(QStringLiteral("satışayrıntı"),
             {{"satışkodu", 1}, {"ayrıntı", "Kredi Kartı"}, {"posno", 1}});
  FakeDocument doc;
  auto* d = doc.open<Form64>(QStringLiteral("Form64"));
  selectRow(d, 0);
  QTest::keyClick(d->DataGrid1, Qt::Key_F7);
  EXPECT_EQ(msgs_->lastText(),
            QStringLiteral("Bu hesapla yapılmış satışlar var, hesap silinemez!"));
  EXPECT_EQ(countOf(QStringLiteral("poshesabi")), 2);
  selectRow(d, 1);
  msgs_->clear();
  QTest::keyClick(d->DataGrid1, Qt::Key_F7);
  EXPECT_TRUE(msgs_->empty());
  EXPECT_EQ(rowsOf(QStringLiteral("SELECT id FROM poshesabi")).size(), 1u);
  EXPECT_EQ(d->DataGrid1->model()->rowCount(), 1);
  EXPECT_TRUE(d->Command4->isEnabled());
}

TEST_F(CardDialogTest, EscDropsAnUnsavedAccountAndWritesNothing) {
  FakeDocument doc;
  const qint64 sale = doc.number;
  auto* d = doc.open<Form64>(QStringLiteral("Form64"));
  QTest::keyClick(d->Text6, Qt::Key_F2);
  type(d->Text1, QStringLiteral("Yapi"));
  QTest::keyClick(d->Text1, Qt::Key_Escape);
  pump();
  EXPECT_EQ(countOf(QStringLiteral("poshesabi")), 0);
  EXPECT_EQ(countOf(QStringLiteral("satışayrıntı")), 0);
  EXPECT_EQ(doc.number, sale);
  EXPECT_FALSE(doc.locked);
}

TEST_F(CardDialogTest, FailureInTheSummaryWriteLeavesTheSaleOpen) {
  addAccounts(1);
  FakeDocument doc;
  const qint64 sale = doc.number;
  auto* d = doc.open<Form64>(QStringLiteral("Form64"));
  failInsertsInto(QStringLiteral("satışayrıntı"));
  QTest::keyClick(d->Text6, Qt::Key_F11);
  pump();
  EXPECT_EQ(countOf(QStringLiteral("satışayrıntı")), 0);
  EXPECT_EQ(db::counter(QStringLiteral("satışno"), QStringLiteral("satışkodu")), sale);
  EXPECT_EQ(doc.afterClosings, 0);
  EXPECT_EQ(windows::find(QStringLiteral("Form64")), d);
}
}  // namespace
