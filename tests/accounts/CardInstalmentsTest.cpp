// The instalment tab of the customer card: counts, deletions that take a split debt back, and
// collections that land on a row that can take the money.
#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include "AccountFixture.h"
#include "LedgerChecks.h"
#include "accounts/AccountViews.h"
#include "accounts/InstalmentCollection.h"
#include "accounts/InstalmentGrid.h"
#include "payments/Instalments.h"

using account::Ledger;

namespace {
class CardInstalments : public AccountTest {
 protected:
  qint64 party_ = 0;
  Form4* w_ = nullptr;
  void SetUp() override {
    AccountTest::SetUp();
    party_ = addCustomer("Ayşe", "Yılmaz", 15);
  }
  void TearDown() override {
    EXPECT_TRUE(instalmentsHold());
    AccountTest::TearDown();
  }
  void show(account::View v = account::View::AllInstalments) {
    w_ = open();
    w_->customerChosen(card(party_));
    w_->SSTab1->setCurrentIndex(2);
    w_->selectView(v);
  }
  static int instalmentRows() {
    return db::scalar("SELECT count(*) FROM taksit WHERE vadetarihi IS NOT NULL").toInt();
  }
  // The file opened again as one of the version before splits recorded their shares: the debts
  // without a record get their shares from the rows as they stand.
  void reopenAsOlderFile() {
    db::exec("PRAGMA user_version = 1");
    db::close();
    QString error;
    ASSERT_TRUE(db::open(dir_->filePath(db::kFileName), &error)) << error.toStdString();
  }
};
}  // namespace

TEST_F(CardInstalments, TheGridRefusesACountBeyond120AtOnce) {
  const qint64 debt = db::insert("taksit", {{"musterino", party_}, {"borç", 500.0}, {"tarih", "2026-01-05"}});
  show();
  for (const char* typed : {"121", "99999999"}) {
    SCOPED_TRACE(typed);
    msgs_->clear();
    typeInto(w_->DataGrid1, 0, 3, QString::fromLatin1(typed));
    EXPECT_EQ(msgs_->lastText(), QStringLiteral("Taksit sayısını girmediniz!"));
    EXPECT_EQ(instalmentRows(), 0);
    EXPECT_TRUE(db::row("SELECT taksitsayısı FROM taksit WHERE id = ?", {debt}).value(0).isNull());
  }
  typeInto(w_->DataGrid1, 0, 3, "120");
  EXPECT_EQ(instalmentRows(), 120);
}

namespace {
// A sale settled in instalments as the sale dialogs do it: lines, summary row, debt row, split.
qint64 instalmentSale(qint64 party, qint64 sale, double total, double down, int count,
                      const QDate& day = QDate::currentDate()) {
  qint64 debt = 0;
  EXPECT_TRUE(db::transaction([&] {
    db::insert("satış", {{"satışkodu", sale}, {"ürünisim", "Çay"}, {"miktar", 1}, {"toplam", total},
                         {"kdvtutar", 0.0}, {"toplamsatış", total}});
    db::insert("satışayrıntı", {{"satışkodu", sale}, {"ayrıntı", "Taksitli"}, {"toplam", total},
                                {"kdvtoplam", 0.0}, {"iskontosuztutar", total}, {"iskonto", 0.0},
                                {"tutar", total}, {"iskontosuzkar", total}});
    db::exec("UPDATE satışno SET satışkodu = max(satışkodu, ?)", {sale});
    debt = instalments::addDebt({party, day, total, down, count, sale});
    EXPECT_EQ(instalments::taksitböl(debt, day), instalments::SplitResult::Split);
  }));
  return debt;
}

std::vector<QVariantMap> ledger() {
  auto rows = rowsOf("SELECT * FROM taksit ORDER BY id");
  const auto shares = rowsOf("SELECT * FROM taksitpayı ORDER BY id");
  const auto sales = rowsOf("SELECT satışkodu FROM satışayrıntı UNION ALL SELECT satışkodu FROM satış");
  rows.insert(rows.end(), shares.begin(), shares.end());
  rows.insert(rows.end(), sales.begin(), sales.end());
  return rows;
}
}  // namespace

class CardTakeBack : public CardInstalments {
 protected:
  // Selects the row of `taksit` id `id` in the instalment grid and presses Delete.
  void deleteInGrid(qint64 id) {
    RecordSet& rs = w_->tab(Ledger::Instalments)->records();
    int row = -1;
    for (int r = 0; r < rs.recordCount(); ++r)
      if (rs.value(r, "id").toLongLong() == id) row = r;
    ASSERT_GE(row, 0);
    w_->DataGrid1->setFocus();
    w_->DataGrid1->selectRow(row);
    QTest::keyClick(w_->DataGrid1, Qt::Key_Delete);
    pump();
  }
  // Delete on instalment row `id` is refused as part of its debt: nothing changes and the ledgers
  // still agree.
  void expectNotDeletedAlone(qint64 id) {
    SCOPED_TRACE(id);
    const auto before = ledger();
    msgs_->clear();
    deleteInGrid(id);
    EXPECT_EQ(msgs_->lastText(), QStringLiteral("Taksitlere bölünmüş borcun taksiti tek başına silinemez! "
                                                 "Borç satırını siliniz."));
    EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Uyarı"));
    EXPECT_EQ(ledger(), before);
    EXPECT_TRUE(instalmentsHold());
  }
};

TEST_F(CardTakeBack, DeletingAnUnpaidSalesDebtRowTakesItsInstalmentsWithIt) {
  const qint64 debt = instalmentSale(party_, 41, 300, 60, 3);
  show();
  deleteInGrid(debt);
  EXPECT_TRUE(msgs_->empty());
  EXPECT_EQ(countOf("taksit"), 0);
  EXPECT_EQ(countOf("taksitpayı"), 0);
  EXPECT_EQ(countOf("satış"), 0);
  EXPECT_EQ(countOf("satışayrıntı"), 0);
}

TEST_F(CardTakeBack, APaidInstalmentRefusesTheDeletionAndChangesNothing) {
  const qint64 debt = instalmentSale(party_, 41, 200, 0, 2);
  const qint64 first = db::scalar("SELECT min(id) FROM taksit WHERE vadetarihi IS NOT NULL").toLongLong();
  ASSERT_TRUE(db::transaction([&] { collection::tahsilat(party_, first, 100, QDate::currentDate()); }));
  const auto before = ledger();
  show();
  deleteInGrid(debt);
  EXPECT_EQ(msgs_->lastText(), instalments::kHandledSince);
  EXPECT_EQ(ledger(), before);
}

TEST_F(CardTakeBack, DeletingOneOfTwoMergedSalesTakesOnlyItsShares) {
  const qint64 first = instalmentSale(party_, 41, 200, 0, 2);
  const qint64 second = instalmentSale(party_, 42, 100, 0, 2);
  ASSERT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE vadetarihi IS NOT NULL").toInt(), 2);  // merged
  show();
  deleteInGrid(first);
  EXPECT_TRUE(msgs_->empty());
  const auto left = rowsOf("SELECT taksittutarı FROM taksit WHERE vadetarihi IS NOT NULL ORDER BY vadetarihi");
  ASSERT_EQ(left.size(), 2u);
  for (const auto& r : left) EXPECT_DOUBLE_EQ(r["taksittutarı"].toDouble(), 50);
  EXPECT_FALSE(db::row("SELECT id FROM taksit WHERE id = ?", {second}).isEmpty());
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satışayrıntı WHERE satışkodu = 42").toInt(), 1);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satışayrıntı WHERE satışkodu = 41").toInt(), 0);
  // The second sale can still be taken back in full.
  deleteInGrid(second);
  EXPECT_EQ(countOf("taksit"), 0);
}

TEST_F(CardTakeBack, DeletingADebtTypedAndSplitInTheGridTakesItsInstalments) {
  show();
  typeInto(w_->DataGrid1, 0, 1, "90");
  typeInto(w_->DataGrid1, 0, 3, "3");
  ASSERT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE vadetarihi IS NOT NULL").toInt(), 3);
  const qint64 debt = db::scalar("SELECT id FROM taksit WHERE vadetarihi IS NULL").toLongLong();
  deleteInGrid(debt);
  EXPECT_TRUE(msgs_->empty());
  EXPECT_EQ(countOf("taksit"), 0);
}

TEST_F(CardTakeBack, ADebtOfAnOlderFileIsTakenBackByTheSharesRecordedWhenItWasOpened) {
  // Another party's instalments on the same days are not touched.
  const qint64 other = addCustomer("Ali", "Kaya", 15);
  instalmentSale(other, 40, 90, 0, 3);
  const qint64 debt = instalmentSale(party_, 41, 300, 0, 3);
  db::exec("DELETE FROM taksitpayı WHERE borçid = ?", {debt});
  reopenAsOlderFile();
  EXPECT_EQ(instalments::sharesOf(debt).size(), 3u);
  show();
  deleteInGrid(debt);
  EXPECT_TRUE(msgs_->empty());
  EXPECT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE musterino = ?", {party_}).toInt(), 0);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE musterino = ?", {other}).toInt(), 4);
}

// An instalment row that carries a share of a debt still standing is part of that debt: deleting
// it alone is refused, open or paid, and nothing changes. The debt row can still be taken back.
TEST_F(CardTakeBack, AnInstalmentCarryingAShareOfAStandingDebtIsNotDeletedAlone) {
  const qint64 debt = instalmentSale(party_, 41, 200, 0, 2);
  const qint64 first = db::scalar("SELECT min(id) FROM taksit WHERE vadetarihi IS NOT NULL").toLongLong();
  const qint64 second = db::scalar("SELECT max(id) FROM taksit WHERE vadetarihi IS NOT NULL").toLongLong();
  // A merged row whose other share is one of 0 (left by an older split) is still part of the sale.
  db::insert("taksitpayı", {{"borçid", debt}, {"taksitid", second}, {"tutar", 0.0}});
  show();
  for (const qint64 row : {first, second}) expectNotDeletedAlone(row);
  // Paid, it is refused the same way.
  ASSERT_TRUE(db::transaction([&] { collection::tahsilat(party_, first, 100, QDate::currentDate()); }));
  show();
  expectNotDeletedAlone(first);
}

// A debt of an older file, paid in part before the file was opened, has its shares on the rows
// as they stand: each of them, open or paid, is part of that debt and is not deleted alone, so
// that the balance and the open rows never part.
TEST_F(CardTakeBack, AnInstalmentOfADebtOfAnOlderFileIsNotDeletedAlone) {
  // Another party's older debt on the same days claims none of this party's rows, and this one's
  // claims none of theirs.
  const qint64 other = addCustomer("Ali", "Kaya", 15);
  const qint64 theirs = instalmentSale(other, 40, 90, 0, 3);
  const qint64 debt = instalmentSale(party_, 41, 180, 0, 3);
  db::exec("DELETE FROM taksitpayı WHERE borçid IN (?, ?)", {theirs, debt});
  const auto mine = rowsOf("SELECT id FROM taksit WHERE musterino = ? AND vadetarihi IS NOT NULL ORDER BY id",
                           {party_});
  ASSERT_EQ(mine.size(), 3u);
  const qint64 paid = mine[0]["id"].toLongLong();
  ASSERT_TRUE(db::transaction([&] { collection::tahsilat(party_, paid, 60, QDate::currentDate()); }));
  // The rest of a part payment, open or paid in turn, holds part of the debt as well.
  const qint64 part = mine[1]["id"].toLongLong();
  ASSERT_TRUE(db::transaction([&] { collection::tahsilat(party_, part, 20, QDate::currentDate()); }));
  const qint64 rest = db::scalar("SELECT max(id) FROM taksit").toLongLong();
  ASSERT_TRUE(db::transaction([&] { collection::tahsilat(party_, rest, 15, QDate::currentDate()); }));
  const qint64 restOfRest = db::scalar("SELECT max(id) FROM taksit").toLongLong();
  reopenAsOlderFile();
  EXPECT_TRUE(inv::holds());
  show();
  for (const qint64 row : {paid, part, rest, restOfRest, mine[2]["id"].toLongLong()}) expectNotDeletedAlone(row);
  EXPECT_TRUE(inv::holds());
}

// A row no standing debt took a share on still goes alone once an older file is opened: the rows
// of an older debt whose debt row is gone, and a row on a day the party's older debt has no
// instalment on.
TEST_F(CardTakeBack, AnInstalmentNoDebtOfAnOlderFileTookIsDeletedAlone) {
  const qint64 gone = instalmentSale(party_, 40, 90, 0, 2);
  db::exec("DELETE FROM taksitpayı WHERE borçid = ?", {gone});
  db::exec("DELETE FROM taksit WHERE id = ?", {gone});
  const auto orphans = rowsOf("SELECT id, vadetarihi FROM taksit ORDER BY id");
  ASSERT_EQ(orphans.size(), 2u);
  // A standing older debt of the party, due on other days than the orphans.
  const QDate later = QDate::currentDate().addMonths(3);
  const qint64 debt = instalmentSale(party_, 41, 60, 0, 2, later);
  db::exec("DELETE FROM taksitpayı WHERE borçid = ?", {debt});
  const QDate day = QDate::fromString(orphans[0]["vadetarihi"].toString(), Qt::ISODate).addDays(1);
  const qint64 loose = db::insert("taksit", {{"musterino", party_}, {"vadetarihi", db::isoDate(day)},
                                             {"taksittutarı", 0.0}});
  reopenAsOlderFile();
  EXPECT_EQ(instalments::sharesOf(debt).size(), 2u);
  show();
  for (const qint64 row : {orphans[0]["id"].toLongLong(), orphans[1]["id"].toLongLong(), loose}) {
    SCOPED_TRACE(row);
    msgs_->clear();
    deleteInGrid(row);
    EXPECT_TRUE(msgs_->empty());
    EXPECT_TRUE(db::row("SELECT id FROM taksit WHERE id = ?", {row}).isEmpty());
  }
  EXPECT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE vadetarihi IS NOT NULL").toInt(), 2);
}

// A row that carries no share of a standing debt goes alone, as before: one whose only share is
// 0, and one whose debt row is gone (an older grid deleted debt rows and kept their instalments).
TEST_F(CardTakeBack, AnInstalmentCarryingNoShareIsDeletedAlone) {
  const qint64 whole = instalmentSale(party_, 41, 100, 100, 1);
  const qint64 zero = db::insert("taksit", {{"musterino", party_}, {"vadetarihi", "2026-02-15"}, {"taksittutarı", 0.0}});
  db::insert("taksitpayı", {{"borçid", whole}, {"taksitid", zero}, {"tutar", 0.0}});
  const qint64 gone = instalmentSale(party_, 42, 200, 0, 2);
  const qint64 paid = db::scalar("SELECT min(id) FROM taksit WHERE id > ? AND vadetarihi IS NOT NULL", {gone})
                          .toLongLong();
  const qint64 open = db::scalar("SELECT max(id) FROM taksit WHERE vadetarihi IS NOT NULL").toLongLong();
  ASSERT_TRUE(db::transaction([&] { collection::tahsilat(party_, paid, 100, QDate::currentDate()); }));
  db::exec("DELETE FROM taksit WHERE id = ?", {gone});
  show();
  for (const qint64 row : {zero, open, paid}) {
    SCOPED_TRACE(row);
    deleteInGrid(row);
    EXPECT_TRUE(msgs_->empty());
    EXPECT_TRUE(db::row("SELECT id FROM taksit WHERE id = ?", {row}).isEmpty());
  }
  EXPECT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE id = ?", {whole}).toInt(), 1);
}

// The rest of a part payment, and of the last month a carry reached, is part of its debt like the
// row it was split from: Delete refuses it alone, open or paid, and the balance can still be
// collected in full.
TEST_F(CardTakeBack, TheRestOfAPartPaymentIsNotDeletedAlone) {
  struct Case {
    const char* name;
    double payment;  // on the first instalment of 300 in 3
    double left;     // what stays open
  };
  for (const Case& k : {Case{"part payment", 40, 260}, Case{"carry", 250, 50}}) {
    SCOPED_TRACE(k.name);
    for (const char* t : {"taksit", "taksitpayı", "taksittahsilat", "satış", "satışayrıntı"})
      db::exec(QStringLiteral("DELETE FROM %1").arg(t));
    instalmentSale(party_, 41, 300, 0, 3);
    const qint64 first = db::scalar("SELECT min(id) FROM taksit WHERE vadetarihi IS NOT NULL").toLongLong();
    ASSERT_TRUE(db::transaction([&] { collection::tahsilat(party_, first, k.payment, QDate::currentDate()); }));
    EXPECT_TRUE(inv::holds());
    const qint64 rest = db::scalar("SELECT max(id) FROM taksit").toLongLong();
    const qint64 paidPart = db::scalar("SELECT max(id) FROM taksit WHERE ödemebilgi = 'Ödendi...'").toLongLong();
    show();
    expectNotDeletedAlone(rest);
    expectNotDeletedAlone(paidPart);
    EXPECT_TRUE(inv::holds());
    // The balance is what stays open, and it can be collected.
    EXPECT_DOUBLE_EQ(db::scalar("SELECT bakiyet FROM musteribakiye WHERE musterino = ?", {party_}).toDouble(), k.left);
    const qint64 open = db::scalar("SELECT id FROM taksit WHERE vadetarihi IS NOT NULL AND ödemebilgi IS NULL "
                                   "ORDER BY vadetarihi, id LIMIT 1").toLongLong();
    collection::Outcome o{};
    ASSERT_TRUE(db::transaction([&] { o = collection::tahsilat(party_, open, k.left, QDate::currentDate()); }));
    EXPECT_EQ(o, collection::Outcome::Paid);
    EXPECT_TRUE(inv::holds());
  }
}

// A rest paid in turn, in full or in part, stays part of its debt; so does the rest of the rest.
TEST_F(CardTakeBack, APaidRestIsNotDeletedAloneEither) {
  for (const double second : {60.0, 25.0}) {
    SCOPED_TRACE(second);
    for (const char* t : {"taksit", "taksitpayı", "taksittahsilat", "satış", "satışayrıntı"})
      db::exec(QStringLiteral("DELETE FROM %1").arg(t));
    instalmentSale(party_, 41, 300, 0, 3);
    const qint64 first = db::scalar("SELECT min(id) FROM taksit WHERE vadetarihi IS NOT NULL").toLongLong();
    ASSERT_TRUE(db::transaction([&] { collection::tahsilat(party_, first, 40, QDate::currentDate()); }));
    const qint64 rest = db::scalar("SELECT max(id) FROM taksit").toLongLong();
    ASSERT_TRUE(db::transaction([&] { collection::tahsilat(party_, rest, second, QDate::currentDate()); }));
    EXPECT_TRUE(inv::holds());
    show();
    for (const QVariantMap& row : rowsOf("SELECT id FROM taksit WHERE id >= ? ORDER BY id", {rest}))
      expectNotDeletedAlone(row["id"].toLongLong());
    EXPECT_TRUE(inv::holds());
  }
}

// A debt paid in part is handled: its take-back is refused and changes nothing. A debt merged on
// the same row that the payment did not reach is taken back in full, lowering the rest.
TEST_F(CardTakeBack, AfterAPartPaymentOnlyADebtThePaymentDidNotReachIsTakenBack) {
  const qint64 first = instalmentSale(party_, 41, 200, 0, 2);
  const qint64 second = instalmentSale(party_, 42, 100, 0, 2);
  const qint64 row = db::scalar("SELECT min(id) FROM taksit WHERE vadetarihi IS NOT NULL").toLongLong();
  ASSERT_TRUE(db::transaction([&] { collection::tahsilat(party_, row, 40, QDate::currentDate()); }));
  const qint64 rest = db::scalar("SELECT max(id) FROM taksit").toLongLong();
  ASSERT_DOUBLE_EQ(db::scalar("SELECT taksittutarı FROM taksit WHERE id = ?", {rest}).toDouble(), 110);
  show();
  const auto before = ledger();
  deleteInGrid(first);
  EXPECT_EQ(msgs_->lastText(), instalments::kHandledSince);
  EXPECT_EQ(ledger(), before);
  EXPECT_TRUE(inv::holds());
  msgs_->clear();
  deleteInGrid(second);
  EXPECT_TRUE(msgs_->empty());
  EXPECT_TRUE(db::row("SELECT id FROM taksit WHERE id = ?", {second}).isEmpty());
  EXPECT_DOUBLE_EQ(db::scalar("SELECT taksittutarı FROM taksit WHERE id = ?", {rest}).toDouble(), 60);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT sum(taksittutarı) FROM taksit WHERE vadetarihi IS NOT NULL AND "
                              "ödemebilgi IS NULL").toDouble(), 160);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satışayrıntı WHERE satışkodu = 42").toInt(), 0);
  EXPECT_TRUE(inv::holds());
}

// After a deletion no row is selected: a second Delete takes nothing the user did not pick.
TEST_F(CardTakeBack, ASecondDeleteTakesNoRowTheUserDidNotPick) {
  const qint64 a = db::insert("taksit", {{"musterino", party_}, {"borç", 10.0}, {"tarih", "2026-01-05"}});
  const qint64 b = db::insert("taksit", {{"musterino", party_}, {"borç", 20.0}, {"tarih", "2026-01-06"}});
  const qint64 c = db::insert("taksit", {{"musterino", party_}, {"borç", 30.0}, {"tarih", "2026-01-07"}});
  show();
  deleteInGrid(b);
  EXPECT_FALSE(w_->DataGrid1->selectionModel()->hasSelection());
  QTest::keyClick(w_->DataGrid1, Qt::Key_Delete);
  pump();
  EXPECT_TRUE(msgs_->empty());
  EXPECT_EQ(countOf("taksit"), 2);
  EXPECT_TRUE(db::row("SELECT id FROM taksit WHERE id = ?", {b}).isEmpty());
  for (const qint64 id : {a, c}) EXPECT_FALSE(db::row("SELECT id FROM taksit WHERE id = ?", {id}).isEmpty());
}

// An instalment paid in full leaves the list of open ones: the row that takes its place is not
// selected, so a Delete pressed next acts on nothing. A row that stays in its place stays selected.
TEST_F(CardTakeBack, AfterAnEditOnlyTheRowTypedIntoStaysSelected) {
  instalmentSale(party_, 41, 200, 0, 2);
  const qint64 first = db::scalar("SELECT min(id) FROM taksit WHERE vadetarihi IS NOT NULL").toLongLong();
  show(account::View::OpenInstalments);
  RecordSet& rs = w_->tab(Ledger::Instalments)->records();
  ASSERT_EQ(rs.value(0, "id").toLongLong(), first);
  typeInto(w_->DataGrid1, 0, 7, "kapıda");
  EXPECT_TRUE(w_->DataGrid1->selectionModel()->isRowSelected(0));
  typeInto(w_->DataGrid1, 0, 2, "100");
  ASSERT_EQ(db::scalar("SELECT ödemebilgi FROM taksit WHERE id = ?", {first}).toString(), "Ödendi...");
  EXPECT_FALSE(w_->DataGrid1->selectionModel()->hasSelection());
  const auto before = ledger();
  QTest::keyClick(w_->DataGrid1, Qt::Key_Delete);
  pump();
  EXPECT_TRUE(msgs_->empty());
  EXPECT_EQ(ledger(), before);
}

// A down payment of the whole total leaves nothing to collect: no 0,00 rows. A collection then
// lands on the first row that can take money, past a debt paid down in full and past 0,00 rows
// an earlier split left.
TEST_F(CardInstalments, ACollectionLandsOnARowThatCanTakeIt) {
  const qint64 paidDown = db::insert("taksit", {{"musterino", party_}, {"borç", 50.0}, {"ödeme", 50.0},
                                                {"tarih", "2026-01-02"}});
  db::insert("taksittahsilat", {{"taksitid", paidDown}, {"musterino", party_}, {"tarih", "2026-01-02"}, {"tutar", 50.0}});
  const qint64 whole = instalmentSale(party_, 41, 100, 100, 3);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE vadetarihi IS NOT NULL").toInt(), 0);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM taksitpayı WHERE borçid = ?", {whole}).toInt(), 0);
  // 0,02 in 3: two instalments of 0,01 and none of 0.
  const qint64 small = instalmentSale(party_, 42, 0.02, 0, 3);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM taksitpayı WHERE borçid = ?", {small}).toInt(), 2);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE vadetarihi IS NOT NULL AND taksittutarı = 0").toInt(), 0);
  db::exec("DELETE FROM taksit WHERE vadetarihi IS NOT NULL");  // an instalment row of 0,00 from an older split
  db::exec("DELETE FROM taksitpayı");
  db::exec("UPDATE taksit SET borç = 0, ödeme = 0 WHERE id = ?", {small});
  db::insert("taksit", {{"musterino", party_}, {"vadetarihi", "2026-02-15"}, {"taksittutarı", 0.0}});
  instalmentSale(party_, 43, 200, 0, 2);

  show(account::View::OpenInstalments);
  CustomerAccount* card = w_;
  card->showOpenInstalments();
  ASSERT_TRUE(card->tahsilat(30));
  EXPECT_TRUE(msgs_->empty());
  const auto paid = rowsOf("SELECT taksittutarı, ödeme FROM taksit WHERE ödemebilgi = 'Ödendi...'");
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_DOUBLE_EQ(paid[0]["ödeme"].toDouble(), 30);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM taksit WHERE id = ?", {paidDown}).toDouble(), 50);
}

// A value that leaves its row in the view keeps that row's cell current and selected.
TEST_F(CardInstalments, ACellWhoseRowStaysInTheViewStaysCurrent) {
  instalmentSale(party_, 41, 120, 0, 2);
  show(account::View::OpenInstalments);
  typeInto(w_->DataGrid1, 1, 7, "NOT");
  ASSERT_EQ(w_->tab(Ledger::Instalments)->records().value(1, "aciklama").toString(), "NOT");
  EXPECT_EQ(w_->DataGrid1->currentIndex().row(), 1);
  EXPECT_EQ(w_->DataGrid1->currentIndex().column(), 7);
  EXPECT_EQ(w_->DataGrid1->selectionModel()->selectedRows().size(), 1);
  EXPECT_TRUE(w_->DataGrid1->selectionModel()->isRowSelected(1));
}


// A down payment typed on a debt not yet split can be set back to 0: what it held is given back
// today. A payment of 0 on an instalment is still refused.
TEST_F(CardInstalments, ADownPaymentCanBeSetBackToZero) {
  const qint64 debt = db::insert("taksit", {{"musterino", party_}, {"borç", 500.0}, {"tarih", "2026-01-05"}});
  show();
  typeInto(w_->DataGrid1, 0, 2, "30");
  ASSERT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM taksit WHERE id = ?", {debt}).toDouble(), 30);
  typeInto(w_->DataGrid1, 0, 2, "0");
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  EXPECT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM taksit WHERE id = ?", {debt}).toDouble(), 0);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT total(tutar) FROM taksittahsilat WHERE taksitid = ?", {debt}).toDouble(), 0);
  typeInto(w_->DataGrid1, 0, 3, "2");
  const qint64 first = db::scalar("SELECT min(id) FROM taksit WHERE vadetarihi IS NOT NULL").toLongLong();
  show();
  RecordSet& rs = w_->tab(Ledger::Instalments)->records();
  int row = -1;
  for (int r = 0; r < rs.recordCount(); ++r)
    if (rs.value(r, "id").toLongLong() == first) row = r;
  ASSERT_GE(row, 0);
  typeInto(w_->DataGrid1, row, 2, "0");
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Tutar hatalı girildi!"));
  EXPECT_TRUE(db::row("SELECT ödemebilgi FROM taksit WHERE id = ?", {first}).value(0).toString().isEmpty());
}

// BORÇ typed on a debt row another window deleted meanwhile saves nothing: the user is told, and
// the list is read again without the row.
TEST_F(CardInstalments, ADebtTypedOnARowDeletedMeanwhileIsToldAndTheListReadAgain) {
  const qint64 gone = db::insert("taksit", {{"musterino", party_}, {"borç", 100.0}, {"tarih", "2026-01-05"}});
  db::insert("taksit", {{"musterino", party_}, {"borç", 200.0}, {"tarih", "2026-01-06"}});
  show();
  ASSERT_EQ(rows(w_->DataGrid1), 2);
  db::exec("DELETE FROM taksit WHERE id = ?", {gone});  // another window's deletion
  typeInto(w_->DataGrid1, 0, 1, "150");
  EXPECT_EQ(msgs_->lastText(), ledgergrid::message(ledgergrid::Debt::Gone).text);
  EXPECT_FALSE(msgs_->lastText().isEmpty());
  EXPECT_EQ(countOf("taksit"), 1);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE borç = 150").toInt(), 0);
  EXPECT_EQ(rows(w_->DataGrid1), 1);
}
