// The treasury's cheque endorsement: customers' cheques passed on to a supplier.
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>

#include "Invariants.h"
#include "TreasuryFixture.h"
#include "WholeCells.h"
#include "catalogue/PickerRouting.h"
#include "data/Session.h"
#include "platform/Format.h"
#include "platform/EditableGrid.h"
#include "platform/PictureButton.h"
#include "platform/ActiveRegister.h"
#include "documents/DocumentWindow.h"
#include "payments/Windows.h"
#include "purchasing/EndorsementBasket.h"
#include "purchasing/Windows.h"
#include "shell/MDIForm1.h"
#include "shell/Windows.h"
#include "treasury/Form99.h"
#include "treasury/PaperWindow.h"
#include "treasury/PartPayment.h"

namespace {
// Drives Form99 through an endorsement: open cheques from `musteriçeki` are listed on one side,
// chosen ones are copied into the basket table `çekciro`, a supplier is picked and Command1 saves.
// A save writes one negative `acikhesap` row for the supplier and marks each cheque, or else
// writes nothing and leaves the window open. The basket keeps the number, amount and days of a
// cheque from the moment it was taken, which is why the tests change cheques behind it. That one
// table also serves the supplier payment Form69, so the two windows exclude each other.
class Form99Test : public TreasuryTest {
 protected:
  void SetUp() override {
    TreasuryTest::SetUp();
    kaya = addCustomer("Ahmet", "Kaya");
    // The supplier gets a fixed number, so the tests can expect "17" in the number box.
    db::insert("musteri", {{"müşterino", kSupplier}, {"adı", "Deniz"}, {"soyadı", "Toptan"}});
  }

  // Stores a cheque as received two days ago and returns its id. A negative `dueInDays` makes it
  // overdue. Entries in `more` are put in last and replace the defaults, so an empty value there
  // gives a cheque without a due date.
  qint64 cheque(const char* number, double amount, int dueInDays, const QVariantMap& more = {}) {
    QVariantMap v{{"musterino", kaya},
                  {"çekno", QString::fromUtf8(number)},
                  {"tarih", iso(today.addDays(-2))},
                  {"vadetarihi", iso(today.addDays(dueInDays))},
                  {"borçlu", "Ahmet Kaya"},
                  {"tutarı", amount}};
    for (auto it = more.begin(); it != more.end(); ++it) v.insert(it.key(), it.value());
    return db::insert("musteriçeki", v);
  }
  // The entry that credits cheque `id` to Kaya, as the register writes it.
  void creditEntry(qint64 id, double amount) {
    // `ceksenetno` ties the entry to its cheque; by it the register's changes to the cheque reach
    // the ledger.
    db::insert("acikhesap", {{"musterino", kaya}, {"ödemetarihi", iso(today.addDays(-2))}, {"ödeme", amount},
                             {"ayrıntı", "Çek Alındı"}, {"aciklama", "Çek Girişi"}, {"ceksenetno", id}});
  }

  static Form99* openWindow() { return open<Form99>("Form99"); }

  // Moves the list's current row onto the cheque with the arrow keys.
  static void pick(Form99* w, qint64 id) {
    // Looks through the rows the list has read so far; a cheque that is not among them fails with
    // its id.
    int target = -1;
    for (int i = 0; i < w->Adodc1.count(); ++i)
      if (w->Adodc1.value(i, "id").toLongLong() == id) target = i;
    ASSERT_GE(target, 0) << "cheque " << id << " is not listed";
    w->DataGrid1->setFocus();
    // Of the two loops just one presses keys: the first when the current row is below the target,
    // the second when it is above.
    for (int i = w->DataGrid1->currentIndex().row(); i > target; --i) QTest::keyClick(w->DataGrid1, Qt::Key_Up);
    for (int i = w->DataGrid1->currentIndex().row(); i < target; ++i)
      QTest::keyClick(w->DataGrid1, Qt::Key_Down);
    ASSERT_EQ(w->DataGrid1->currentIndex().row(), target);
  }
  static void click(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton);
    pump();
  }
  static void add(Form99* w, qint64 id) {
    pick(w, id);
    click(w->Command3);
  }
  // Command13 records Form99 as the window waiting for a choice. The customer is then delivered
  // directly, as a picker would do it, without working the picker window itself.
  void chooseSupplier(Form99* w) {
    click(w->Command13);
    EXPECT_EQ(ActiveRegister::aktifform, "Form99");
    picker::deliverCustomer(ActiveRegister::aktifform,
                            db::row("SELECT * FROM musteri WHERE müşterino = ?", {kSupplier}));
    pump();
  }
  // Reads the cheque from the table each time, so a test sees what was stored and not what the
  // window holds.
  static QSqlRecord paper(qint64 id) { return db::row("SELECT * FROM musteriçeki WHERE id = ?", {id}); }
  static QString cell(QTableView* g, int row, int column) {
    return g->model()->index(row, column).data().toString();
  }

  static constexpr qint64 kSupplier = 17;
  // Taken once for each test object, so the dates stored and the dates expected agree.
  const QDate today = QDate::currentDate();
  qint64 kaya = 0;
};

// Goes through a whole endorsement, with a paid, a part-paid and an already endorsed cheque beside
// the two chosen ones to show that those are neither offered nor touched.
TEST_F(Form99Test, EndorsesTwoChequesToASupplier) {
  const qint64 thousand = cheque("A-1", 1000, 30);
  const qint64 fiveHundred = cheque("A-2", 500, 60);
  const qint64 paid = cheque("A-3", 250, 10, {{"ayrıntı", "Çek Ödendi..."}, {"ödeme", 250}});
  const qint64 partPaid = cheque("A-4", 400, 20, {{"ayrıntı", "Kısmen Ödendi"}, {"ödeme", 100}});
  // The remainder has its own row with the amount in `devreden` and none in `tutarı`; it shares
  // the number A-4 with the cheque it comes from.
  db::insert("musteriçeki", {{"musterino", kaya}, {"çekno", "A-4"}, {"vadetarihi", iso(today.addDays(20))},
                             {"devreden", 300}});  // the remainder of the part payment
  const qint64 endorsed = cheque("A-5", 90, 5, {{"ayrıntı", "Ciro Edildi"}});

  auto* w = openWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Çek Cirolama");
  const windows::Frame* frame = windows::declaredFrame("Form99");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->at, windows::Frame::At::Dialog);
  EXPECT_EQ(frame->sizeTwips, QSize(14610, 6960));
  EXPECT_EQ(w->Label24->text(), "0");
  EXPECT_EQ(w->Label2->text(), "0");
  // Only the open cheques, the remainder of the part payment among them, with their customer's names.
  ASSERT_EQ(w->Adodc1.count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(w->Adodc1.value(i, "id").toLongLong(), paid);
    EXPECT_EQ(cell(w->DataGrid1, i, 1), "Ahmet");
    EXPECT_EQ(cell(w->DataGrid1, i, 2), "Kaya");
  }
  EXPECT_EQ(w->DataGrid1->model()->headerData(2, Qt::Horizontal).toString(), "FİRM. ÜNV. / SOYAD");

  add(w, thousand);
  EXPECT_EQ(w->Label24->text(), "1000,00");
  EXPECT_EQ(w->Label2->text(), "30");
  add(w, fiveHundred);
  EXPECT_EQ(w->Label24->text(), "1500,00");
  // A plain mean of the days, (30 + 60) / 2 = 45. Weighted by amount it would be (30000 + 30000) /
  // 1500 = 40.
  EXPECT_EQ(w->Label2->text(), "45");
  EXPECT_TRUE(msgs_->empty());

  // The same cheque again: the message, and the basket points at the cheque it holds.
  add(w, thousand);
  EXPECT_EQ(msgs_->lastText(), "Çek listede mevcut Başka Çek seçiniz");
  EXPECT_EQ(msgs_->lastTitle(), "Uyarı");
  EXPECT_EQ(msgs_->last().icon, msg::Icon::Information);
  EXPECT_EQ(countOf("çekciro"), 2);
  // The first cheque is row 0 of the basket, so the selection has moved back from the one added
  // last.
  EXPECT_EQ(w->DataGrid2->currentIndex().row(), 0);
  EXPECT_EQ(w->Label24->text(), "1500,00");
  EXPECT_EQ(cell(w->DataGrid2, 1, 2), "60");
  msgs_->clear();

  chooseSupplier(w);
  EXPECT_EQ(w->Text22->text(), "17");
  EXPECT_EQ(w->Text24->text(), "Deniz Toptan");
  click(w->Command1);

  const auto ledger = rowsOf("SELECT * FROM acikhesap");
  // Two cheques make one payment row over their sum; the amount is negative because it is paid to
  // the supplier.
  ASSERT_EQ(ledger.size(), 1u);
  EXPECT_DOUBLE_EQ(ledger[0].value("ödeme").toDouble(), -1500);
  EXPECT_EQ(ledger[0].value("ayrıntı").toString(), "Çek Verildi");
  EXPECT_EQ(ledger[0].value("aciklama").toString(), "Ciro - Ort. Vade=45 ");
  // The due date is the day of the endorsement. The average due time survives just in the
  // description, whose trailing space is part of the expected text.
  EXPECT_EQ(ledger[0].value("vadetarihi").toString(), iso(today));
  EXPECT_EQ(ledger[0].value("ödemetarihi").toString(), iso(today));
  EXPECT_EQ(ledger[0].value("musterino").toLongLong(), kSupplier);
  for (const char* empty : {"tutarı", "tarih", "satisno", "girisno", "faturano", "ceksenetno"})
    EXPECT_TRUE(ledger[0].value(QString::fromUtf8(empty)).isNull()) << empty;

  for (auto [id, amount] : {std::pair{thousand, 1000.0}, {fiveHundred, 500.0}}) {
    const QSqlRecord c = paper(id);
    EXPECT_EQ(c.value("ayrıntı").toString(), "Ciro Edildi");
    EXPECT_EQ(c.value("ciroeden").toString(), "Kendim ciroladım");
    EXPECT_EQ(c.value("aciklama").toString(), "Verilen Cari=Deniz Toptan");
    EXPECT_DOUBLE_EQ(c.value("ödeme").toDouble(), amount);
    EXPECT_EQ(c.value("ödemetarihi").toString(), iso(today));
    // The cheque is tied to no purchase entry, as this endorsement is made outside one.
    EXPECT_TRUE(c.value("girisno").isNull());
  }
  EXPECT_EQ(paper(paid).value("ayrıntı").toString(), "Çek Ödendi...");
  EXPECT_EQ(paper(partPaid).value("ayrıntı").toString(), "Kısmen Ödendi");
  EXPECT_EQ(paper(endorsed).value("aciklama").toString(), "");

  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastText(), "Çekler Başarıyla Ciro Edildi");
  EXPECT_EQ(msgs_->lastTitle(), "Bilgi");
  pump();
  EXPECT_EQ(windows::find("Form99"), nullptr);
  EXPECT_EQ(countOf("çekciro"), 0);

  // The next endorsement starts empty, and the endorsed cheques are no longer offered.
  auto* again = openWindow();
  // Both endorsed cheques have left the list, and the rows that were closed before were not in it.
  ASSERT_EQ(again->Adodc1.count(), 1);
  EXPECT_EQ(cell(again->DataGrid1, 0, 0), "A-4") << "the remainder of the part payment";
  EXPECT_EQ(again->DataGrid2->model()->rowCount(), 0);
}

// The list reads its cheques a page at a time; Ctrl+End still reaches the last one.
TEST_F(Form99Test, CtrlEndReachesTheLastOpenCheque) {
  // More cheques than one page, so the last one is not read when the window opens.
  const int n = PickerList::kPage + 20;
  ASSERT_TRUE(db::transaction([&] {
    for (int i = 0; i < n; ++i) cheque("C", 10, i);
  }));
  // Due later than the n others, which fall due on days 0 to n - 1, so it sorts to the very end,
  // at row n.
  const qint64 last = cheque("SON", 10, n + 5);
  Form99* w = openWindow();
  ASSERT_NE(w, nullptr);
  w->DataGrid1->setFocus();
  QTest::keyClick(w->DataGrid1, Qt::Key_End, Qt::ControlModifier);
  pump();
  EXPECT_EQ(w->DataGrid1->currentIndex().row(), n);
  EXPECT_EQ(w->Adodc1.value(w->DataGrid1->currentIndex().row(), "id").toLongLong(), last);
}

// A save needs a basket and a supplier, and the basket is asked for first. Each refusal leaves the
// window open and the ledger empty.
TEST_F(Form99Test, SaveRefusesAnEmptyBasketAndAMissingSupplier) {
  const qint64 id = cheque("B-1", 700, 15);
  auto* w = openWindow();
  // Freshly opened: nothing to endorse, and the window stays.
  click(w->Command1);
  EXPECT_EQ(msgs_->lastText(), "Ciro edilecek çek yok!");
  EXPECT_EQ(msgs_->lastTitle(), "Kayıt yok");
  EXPECT_EQ(msgs_->last().icon, msg::Icon::Information);
  pump();
  EXPECT_EQ(windows::find("Form99"), w);

  add(w, id);
  click(w->Command1);
  EXPECT_EQ(msgs_->lastText(), "Cari Seçimi Yapmadınız!");
  EXPECT_EQ(msgs_->lastTitle(), "Hata");
  EXPECT_EQ(msgs_->last().icon, msg::Icon::Information);
  // A typed name is no supplier: the ledger row needs the number.
  type(w->Text24, "Deniz");
  click(w->Command1);
  EXPECT_EQ(msgs_->lastText(), "Cari Seçimi Yapmadınız!");
  pump();
  EXPECT_EQ(windows::find("Form99"), w);
  EXPECT_EQ(countOf("acikhesap"), 0);
  EXPECT_TRUE(paper(id).value("ayrıntı").isNull());
  EXPECT_EQ(countOf("çekciro"), 1);

  // The basket emptied by hand is as good as none.
  pick(w, id);
  w->DataGrid2->setFocus();
  click(w->Command4);
  // An emptied basket shows "0,00" and a blank average, unlike the "0" in both labels of a freshly
  // opened window.
  EXPECT_EQ(w->Label24->text(), "0,00");
  EXPECT_EQ(w->Label2->text(), "");
  // With a supplier chosen, the empty basket is the one thing left to refuse.
  chooseSupplier(w);
  click(w->Command1);
  EXPECT_EQ(msgs_->lastText(), "Ciro edilecek çek yok!");
  EXPECT_EQ(countOf("acikhesap"), 0);
}

TEST_F(Form99Test, KeysDoNothingAndClosingEmptiesTheBasket) {
  const qint64 id = cheque("C-1", 120, 3);
  auto* w = openWindow();
  add(w, id);
  chooseSupplier(w);
  // The supplier and a cheque are in place, so a key that did save would show in the ledger, and
  // one that closed or removed would show in the window or the basket.
  for (Qt::Key key : {Qt::Key_F2, Qt::Key_F4, Qt::Key_F7, Qt::Key_F11, Qt::Key_Escape, Qt::Key_Delete})
    QTest::keyClick(w->DataGrid2, key);
  QTest::keyClick(w->DataGrid1, Qt::Key_Return);
  // The point comes from visualRect, which counts from the viewport, so the click has to go to the
  // viewport too.
  QTest::mouseDClick(w->DataGrid1->viewport(), Qt::LeftButton, {},
                     w->DataGrid1->visualRect(w->DataGrid1->model()->index(0, 0)).center());
  pump();
  EXPECT_EQ(windows::find("Form99"), w);
  EXPECT_EQ(countOf("çekciro"), 1) << "a double-click adds nothing";
  EXPECT_TRUE(msgs_->empty());

  // Closing without saving empties the basket table and leaves the ledger and the cheque as they
  // were.
  w->close();
  pump();
  EXPECT_EQ(windows::find("Form99"), nullptr);
  EXPECT_EQ(countOf("çekciro"), 0);
  EXPECT_EQ(countOf("acikhesap"), 0);
  EXPECT_TRUE(paper(id).value("ayrıntı").isNull());
}

TEST_F(Form99Test, AverageIsShownUnroundedAndFollowsRemovals) {
  const struct {
    std::vector<int> due;
    const char *total, *average;
  } cases[] = {
      {{10, 15}, "300,00", "12,5"},
      {{-4}, "100,00", "-4"},
      {{-3, 3}, "300,00", "0"},
      {{1, 2, 2}, "600,00", "1,66666666666667"},
  };
  for (const auto& c : cases) {
    db::exec("DELETE FROM musteriçeki");
    std::vector<qint64> ids;
    // Amounts grow by 100 with each cheque, so three make 600. The days 1, 2, 2 give 5 / 3, shown
    // with fifteen digits, while a mean weighted by amount would be 11 / 6.
    for (size_t i = 0; i < c.due.size(); ++i)
      ids.push_back(cheque(std::to_string(i).c_str(), 100.0 * (i + 1), c.due[i]));
    auto* w = openWindow();
    for (qint64 id : ids) add(w, id);
    EXPECT_EQ(w->Label24->text(), c.total) << c.average;
    EXPECT_EQ(w->Label2->text(), c.average);
    EXPECT_EQ(w->Adodc3.value(0, "vadegün").toInt(), c.due[0]);
    w->close();
    pump();
  }

  // 10 and 15 days, then taken out one by one.
  db::exec("DELETE FROM musteriçeki");
  const qint64 ten = cheque("D-1", 250, 10), fifteen = cheque("D-2", 80.5, 15);
  auto* w = openWindow();
  add(w, ten);
  add(w, fifteen);
  ASSERT_EQ(w->Label2->text(), "12,5");
  // Command4 removes the current basket row, so the key has to reach the basket grid and not the
  // list of cheques.
  w->DataGrid2->setFocus();
  QTest::keyClick(w->DataGrid2, Qt::Key_Up);
  click(w->Command4);  // the first row, chosen with the keys
  EXPECT_EQ(w->Adodc3.recordCount(), 1);
  EXPECT_EQ(w->Adodc3.value(0, "çekid").toLongLong(), fifteen);
  EXPECT_EQ(w->Label24->text(), "80,50");
  EXPECT_EQ(w->Label2->text(), "15");
  click(w->Command4);
  EXPECT_EQ(w->Label24->text(), "0,00");
  EXPECT_EQ(w->Label2->text(), "");
  // Removing from an empty basket must change neither label.
  click(w->Command4);  // nothing left to remove
  EXPECT_EQ(w->Label24->text(), "0,00");
  EXPECT_EQ(w->Label2->text(), "");

  // Back in, with the supplier's name overtyped: the cheques carry the typed name, the ledger
  // the number and the average as shown.
  add(w, ten);
  add(w, fifteen);
  chooseSupplier(w);
  // The name box can be overtyped after the choice without losing the number behind it.
  type(w->Text24, "Deniz Ltd.");
  click(w->Command1);
  EXPECT_EQ(db::scalar("SELECT aciklama FROM acikhesap").toString(), "Ciro - Ort. Vade=12,5 ");
  EXPECT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM acikhesap").toDouble(), -330.5);
  EXPECT_EQ(db::scalar("SELECT musterino FROM acikhesap").toLongLong(), kSupplier);
  EXPECT_EQ(paper(ten).value("aciklama").toString(), "Verilen Cari=Deniz Ltd.");
  EXPECT_EQ(paper(fifteen).value("aciklama").toString(), "Verilen Cari=Deniz Ltd.");
}

// The register gives a basket cheque another face amount: the save names the cheque and writes
// nothing, so that the supplier is never paid an amount the cheque no longer carries; taken out and
// in again, it goes for what it carries now.
TEST_F(Form99Test, AChequeWhoseAmountChangedSinceItWasTakenIsRefused) {
  const qint64 id = cheque("E-1", 1000, 20);
  // The credit entry belongs to the cheque, so the register has to change both when the amount
  // changes.
  db::insert("acikhesap", {{"musterino", kaya}, {"ayrıntı", "Çek Alındı"}, {"aciklama", "Çek Girişi"},
                           {"ödeme", 1000}, {"ödemetarihi", iso(today)}, {"ceksenetno", id}});
  auto* w = openWindow();
  // From here on the basket holds the cheque at 1000, whatever happens to the cheque itself.
  add(w, id);
  chooseSupplier(w);

  // The face amount changed at the register, by its card.
  auto* form9 = open<PaperWindow>("Form9");
  ASSERT_NE(form9, nullptr);
  // The register is searched by the beginning of the customer's name; the cheque must be its one
  // row before F3 opens it for a change.
  type(form9->findChild<QLineEdit*>("Text9"), "Ka");
  ASSERT_EQ(form9->Adodc1.recordCount(), 1);
  QTest::keyClick(form9, Qt::Key_F3);
  pump();
  type(form9->findChild<QLineEdit*>("Text3"), "1200");
  QTest::keyClick(form9, Qt::Key_F4);
  pump();
  ASSERT_DOUBLE_EQ(paper(id).value("tutarı").toDouble(), 1200);
  // The register has carried the new amount over to the credit entry, so cheque and ledger agree
  // at 1200 while the basket still says 1000.
  ASSERT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM acikhesap WHERE ceksenetno = ?", {id}).toDouble(), 1200);
  form9->close();
  pump();

  msgs_->clear();
  click(w->Command1);
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_TRUE(msgs_->lastText().contains("E-1")) << msgs_->lastText().toStdString();
  // The one row left is Kaya's credit from the start of the test.
  EXPECT_EQ(countOf("acikhesap"), 1) << "no payment row for the supplier";
  EXPECT_TRUE(paper(id).value("ayrıntı").isNull());
  EXPECT_TRUE(paper(id).value("ödeme").isNull());
  EXPECT_EQ(windows::find("Form99"), w);
  EXPECT_TRUE(inv::holds());

  w->DataGrid2->setFocus();
  // Taking the cheque out and in again copies its present amount, which is the way on after such a
  // refusal.
  click(w->Command4);
  add(w, id);
  EXPECT_EQ(w->Label24->text(), "1200,00");
  click(w->Command1);
  EXPECT_EQ(msgs_->lastText(), "Çekler Başarıyla Ciro Edildi");
  // Asked for by the supplier's number, since the ledger also holds Kaya's credit for this cheque.
  EXPECT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM acikhesap WHERE musterino = ?", {kSupplier}).toDouble(), -1200);
  EXPECT_EQ(paper(id).value("ayrıntı").toString(), "Ciro Edildi");
  EXPECT_DOUBLE_EQ(paper(id).value("ödeme").toDouble(), 1200);
  EXPECT_TRUE(inv::holds());
}

// What is left of a part-paid cheque is a cheque of the portfolio: listed for the amount it
// carries and endorsed for it, the paper rules holding at every step.
TEST_F(Form99Test, TheRestOfAPartPaidChequeIsEndorsedForWhatItCarries) {
  const qint64 id = cheque("R-1", 300, 20);
  creditEntry(id, 300);
  auto* form9 = open<PaperWindow>("Form9");
  ASSERT_NE(form9, nullptr);
  type(form9->findChild<QLineEdit*>("Text9"), "Ka");
  ASSERT_EQ(form9->Adodc1.recordCount(), 1);
  // Typing a payment of 100 against a cheque of 300 marks it as part paid and makes a new row for
  // the remaining 200.
  typeIntoCell(form9->DataGrid1, 0, papers::Payment, "100");
  ASSERT_EQ(paper(id).value("ayrıntı").toString(), "Kısmen Ödendi");
  // The remainder was inserted last, so it has the highest id.
  const qint64 rest = db::scalar("SELECT max(id) FROM musteriçeki").toLongLong();
  ASSERT_NE(rest, id);
  ASSERT_DOUBLE_EQ(paper(rest).value("devreden").toDouble(), 200);
  EXPECT_TRUE(inv::holds());
  form9->close();
  pump();

  auto* w = openWindow();
  ASSERT_EQ(w->Adodc1.count(), 1) << "the part-paid cheque is no longer offered, what is left of it is";
  EXPECT_EQ(w->Adodc1.value(0, "id").toLongLong(), rest);
  // This row has its amount in `devreden`, and the list shows it in the same column as the face
  // amount of an ordinary cheque.
  EXPECT_EQ(cell(w->DataGrid1, 0, 4), "200,00");
  add(w, rest);
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  EXPECT_EQ(w->Label24->text(), "200,00");
  EXPECT_TRUE(inv::holds());
  chooseSupplier(w);
  click(w->Command1);
  EXPECT_EQ(msgs_->lastText(), "Çekler Başarıyla Ciro Edildi");
  EXPECT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM acikhesap WHERE musterino = ?", {kSupplier}).toDouble(), -200);
  const QSqlRecord r = paper(rest);
  EXPECT_EQ(r.value("ayrıntı").toString(), "Ciro Edildi");
  EXPECT_DOUBLE_EQ(r.value("ödeme").toDouble(), 200);
  EXPECT_EQ(r.value("ödemetarihi").toString(), iso(today));
  // Only the remainder was endorsed for 200; the 100 paid earlier stay on the first cheque, and
  // together they are its 300.
  EXPECT_DOUBLE_EQ(paper(id).value("ödeme").toDouble(), 100) << "the part-paid cheque keeps its payment";
  EXPECT_TRUE(inv::holds());
}

// Makes a save fail halfway through by a database error, then by a cheque that was paid meanwhile,
// and lets it succeed at the end with what is left.
TEST_F(Form99Test, LedgerRowAndMarksLandTogetherOrNotAtAll) {
  const qint64 first = cheque("F-1", 300, 20), second = cheque("F-2", 200, 40);
  auto* w = openWindow();
  add(w, first);
  add(w, second);
  chooseSupplier(w);

  // The disk refuses the second mark: the payment row and the first mark go too.
  db::exec("CREATE TRIGGER f BEFORE UPDATE ON musteriçeki WHEN new.id = " + QString::number(second) +
           " BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
  click(w->Command1);
  EXPECT_NE(msgs_->lastText(), "Çekler Başarıyla Ciro Edildi");
  EXPECT_TRUE(msgs_->lastText().startsWith(db::kNotSaved)) << msgs_->lastText().toStdString();
  EXPECT_EQ(countOf("acikhesap"), 0);
  EXPECT_TRUE(paper(first).value("ayrıntı").isNull());
  pump();
  EXPECT_EQ(windows::find("Form99"), w);
  // The basket survives the failure, so the same save can be tried again.
  EXPECT_EQ(countOf("çekciro"), 2);
  // The trigger would also stop the update in the next step, so it goes first.
  db::exec("DROP TRIGGER f");

  // Paid at the register since it entered the basket: the save names it and writes nothing.
  db::exec("UPDATE musteriçeki SET ayrıntı = 'Çek Ödendi...', ödeme = 200 WHERE id = ?", {second});
  msgs_->clear();
  click(w->Command1);
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_TRUE(msgs_->lastText().contains("F-2")) << msgs_->lastText().toStdString();
  EXPECT_EQ(countOf("acikhesap"), 0);
  EXPECT_TRUE(paper(first).value("ayrıntı").isNull());
  EXPECT_DOUBLE_EQ(paper(second).value("ödeme").toDouble(), 200);

  // Taken out, the rest goes through.
  w->DataGrid2->setFocus();
  // Moves to the second basket row, the paid cheque, so that Command4 takes out that one and
  // leaves the first.
  QTest::keyClick(w->DataGrid2, Qt::Key_Down);
  click(w->Command4);
  click(w->Command1);
  EXPECT_EQ(msgs_->lastText(), "Çekler Başarıyla Ciro Edildi");
  // The sum has followed the removal: 300 for the first cheque, without the 200 of the second.
  EXPECT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM acikhesap").toDouble(), -300);
  EXPECT_EQ(paper(first).value("ayrıntı").toString(), "Ciro Edildi");
  EXPECT_EQ(paper(second).value("ayrıntı").toString(), "Çek Ödendi...");
}

// Four ways in which a cheque can stop being open while it lies in the basket. One such cheque
// stops the whole save, so the good one beside it stays unmarked.
TEST_F(Form99Test, SaveRefusesACheckThatChangedSinceItWasTaken) {
  const struct {
    const char* what;
    const char* change;
  } cases[] = {
      {"paid", "UPDATE musteriçeki SET ayrıntı = 'Çek Ödendi...', ödeme = tutarı WHERE id = ?"},
      {"part paid", "UPDATE musteriçeki SET ayrıntı = 'Kısmen Ödendi', ödeme = 10 WHERE id = ?"},
      {"endorsed", "UPDATE musteriçeki SET ayrıntı = 'Ciro Edildi' WHERE id = ?"},
      {"deleted", "DELETE FROM musteriçeki WHERE id = ?"},
  };
  for (const auto& c : cases) {
    db::exec("DELETE FROM musteriçeki");
    const qint64 kept = cheque("K-1", 100, 10), changed = cheque("K-2", 50, 20);
    auto* w = openWindow();
    add(w, kept);
    add(w, changed);
    chooseSupplier(w);
    // Changed directly in the table after it was taken, so the window learns of it at the save.
    db::exec(QString::fromUtf8(c.change), {changed});
    msgs_->clear();
    click(w->Command1);
    ASSERT_EQ(msgs_->calls().size(), 1u) << c.what;
    // The message names the cheque even when its row is deleted, so the number has to come from
    // the basket's own copy.
    EXPECT_TRUE(msgs_->lastText().contains("K-2")) << c.what;
    EXPECT_EQ(countOf("acikhesap"), 0) << c.what;
    EXPECT_TRUE(paper(kept).value("ayrıntı").isNull()) << c.what;
    pump();
    EXPECT_EQ(windows::find("Form99"), w) << c.what;
    // Closing empties the basket, so the next case does not start with the cheques of this one.
    w->close();
    pump();
  }
}

TEST_F(Form99Test, OnlyChequesStillOpenEnterTheBasket) {
  const qint64 id = cheque("G-1", 75, 9);
  auto* w = openWindow();
  // The list was read before this change and still offers the cheque, so the refusal must come
  // from looking at its present state when it is added.
  db::exec("UPDATE musteriçeki SET ayrıntı = 'Çek Ödendi...' WHERE id = ?", {id});
  add(w, id);
  EXPECT_EQ(msgs_->lastText(), "Bu Çek üzerinde işlem yapamazsınız");
  EXPECT_EQ(msgs_->lastTitle(), "Hata Bilgi");
  EXPECT_EQ(countOf("çekciro"), 0);
  EXPECT_EQ(w->Label24->text(), "0");

  // An empty list takes nothing and says nothing.
  db::exec("DELETE FROM musteriçeki");
  w->close();
  pump();
  msgs_->clear();
  // Opened anew so that the list is read again, this time with no cheque and no current row.
  w = openWindow();
  click(w->Command3);
  EXPECT_TRUE(msgs_->empty());
  EXPECT_EQ(countOf("çekciro"), 0);
}

TEST_F(Form99Test, NeverOpenWhileTheSupplierPaymentHoldsTheBasket) {
  const qint64 id = cheque("H-1", 500, 30);
  db::insert("çekciro", {{"çekid", id}, {"çekno", "H-1"}, {"tutarı", 500}, {"vadegün", 30}});
  // A plain widget registered under the name Form69 is enough here, because the check asks whether
  // a window of that name is open.
  auto* payment = new QWidget;
  payment->setObjectName("Form69");
  // The widget must really go when it is closed, so that Form99 can open afterwards.
  payment->setAttribute(Qt::WA_DeleteOnClose);
  windows::track(payment);
  payment->show();

  // The refusal comes before the basket is cleared; otherwise opening this window would wipe the
  // rows of the payment.
  EXPECT_EQ(windows::show("Form99"), nullptr);
  EXPECT_EQ(msgs_->lastText(), "Çek Senetle Ödeme penceresi açık. Önce onu kapatınız.");
  EXPECT_EQ(msgs_->lastTitle(), "Uyarı");
  EXPECT_EQ(msgs_->last().icon, msg::Icon::Information);
  EXPECT_EQ(countOf("çekciro"), 1) << "the payment's basket stays";

  payment->close();
  pump();
  auto* w = openWindow();
  ASSERT_NE(w, nullptr);
  // A row left behind belongs to no open window: the basket starts empty.
  EXPECT_EQ(countOf("çekciro"), 0);
  EXPECT_EQ(w->DataGrid2->model()->rowCount(), 0);
}
// Reaches the window by the main window's buttons and checks that it becomes the content of the
// one subwindow in the MDI area, not a window of its own.
TEST_F(Form99Test, OpensFromTheChequePanelOfTheMainWindow) {
  shell::registerWindows();
  session::login(1);
  auto* main = qobject_cast<MDIForm1*>(windows::show("MDIForm1"));
  ASSERT_NE(main, nullptr);
  main->setUserId(1);
  QTest::mouseClick(main->button("Picture9"), Qt::LeftButton);
  QTest::mouseClick(main->button("Picture37"), Qt::LeftButton);
  pump();
  auto* w = qobject_cast<Form99*>(windows::find("Form99"));
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(main->mdiArea->subWindowList().size(), 1);
  EXPECT_EQ(main->mdiArea->subWindowList().first()->widget(), w);
  EXPECT_EQ(main->mdiArea->subWindowList().first()->windowTitle(), "Çek Cirolama");
}
// Repeats the exclusion with the real payment window, in both directions and with a cheque in the
// basket each time.
TEST_F(Form99Test, OneBasketBetweenThisWindowAndTheSupplierPayment) {
  payments::registerWindows();
  purchasing::registerWindows();
  session::login(1);
  const qint64 a = cheque("P-1", 100, 30), b = cheque("P-2", 200, 40);
  auto* invoice = dynamic_cast<DocumentWindow*>(windows::show("Form11"));
  ASSERT_NE(invoice, nullptr);

  // The purchase's payment holds the basket: this window stays shut and leaves it alone.
  ASSERT_TRUE(payments::openDialog(invoice, "Form69"));
  QWidget* payment = windows::find("Form69");
  ASSERT_NE(payment, nullptr);
  // Put in directly, without working the payment window, since what matters is that the table is
  // not empty.
  basket::EndorsementBasket().add(a);
  msgs_->clear();
  EXPECT_EQ(windows::show("Form99"), nullptr);
  EXPECT_EQ(msgs_->lastText(), "Çek Senetle Ödeme penceresi açık. Önce onu kapatınız.");
  EXPECT_EQ(countOf("çekciro"), 1);
  payment->close();
  pump();

  // And the other way round: the payment does not open beside this window's basket.
  auto* w = openWindow();
  ASSERT_NE(w, nullptr);
  add(w, b);
  msgs_->clear();
  // The result is not looked at; that Form69 is absent and the message is shown tells of the
  // refusal.
  payments::openDialog(invoice, "Form69");
  pump();
  EXPECT_EQ(windows::find("Form69"), nullptr);
  EXPECT_EQ(msgs_->lastText(), "Çek Cirolama penceresi açık. Önce onu kapatınız.");
  ASSERT_EQ(w->Adodc3.recordCount(), 1);
  EXPECT_EQ(countOf("çekciro"), 1);
  // The cheque is the one this window took, not the one left from the payment before.
  EXPECT_EQ(db::scalar("SELECT çekid FROM çekciro").toLongLong(), b);
}
}  // namespace

TEST_F(Form99Test, HeadingsAndAmountsShowWhole) {
  // A large amount makes wide cells; the window is shown first so that the columns have their real
  // widths when they are measured.
  const qint64 big = cheque("C-777", 123456.78, 30);
  Form99* w = openWindow();
  w->show();
  add(w, big);
  pump();
  expectWholeCells(w->DataGrid1);
  expectWholeCells(w->DataGrid2);
  w->close();
  pump();
}

TEST_F(Form99Test, ALargePortfolioIsReadAPageAtATimeSoonestDueFirst) {
  // Due dates repeat and some cheques have none, so that pages end inside runs of equal days.
  db::transaction([&] {
    for (int i = 0; i < 1200; ++i) {
      QVariantMap more;
      // Every fiftieth cheque, 24 in all, loses its due date; the others fall on forty different
      // days from -5 to 34.
      if (i % 50 == 0) more.insert("vadetarihi", QVariant());
      cheque(QString("C-%1").arg(i).toUtf8().constData(), 10 + i % 7, i % 40 - 5, more);
    }
  });
  auto* w = openWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Adodc1.count(), PickerList::kPage) << "one page when the window opens";
  EXPECT_EQ(w->DataGrid1->currentIndex().row(), 0);

  // Scrolling down reads the rest, each cheque once, in the order of their due days.
  QAbstractItemModel* m = w->DataGrid1->model();
  while (m->canFetchMore({})) m->fetchMore({});
  ASSERT_EQ(m->rowCount(), 1200);
  // The id settles the order among equal due days; without it a page could repeat or skip cheques.
  // SQLite puts those without a date first.
  QSqlQuery all = db::exec("SELECT id FROM musteriçeki ORDER BY vadetarihi, id");
  for (int row = 0; all.next(); ++row)
    ASSERT_EQ(w->Adodc1.value(row, "id").toLongLong(), all.value(0).toLongLong()) << "row " << row;

  // The basket, its totals and the save work on the cheques chosen, wherever they were read.
  const qint64 first = w->Adodc1.value(0, "id").toLongLong();
  const qint64 last = w->Adodc1.value(1199, "id").toLongLong();
  // Set directly, since reaching row 1199 with the arrow keys would take over a thousand key
  // presses.
  w->DataGrid1->setCurrentIndex(m->index(1199, 0));
  click(w->Command3);
  w->DataGrid1->setCurrentIndex(m->index(0, 0));
  click(w->Command3);
  // The first row is cheque 0 with 10 and the last is cheque 1199 with 10 + 1199 % 7 = 12, so the
  // total is 22.
  const double total = paper(first).value("tutarı").toDouble() + paper(last).value("tutarı").toDouble();
  EXPECT_EQ(w->Label24->text(), fmt("0.00", total));
  chooseSupplier(w);
  click(w->Command1);
  EXPECT_EQ(paper(first).value("ayrıntı").toString(), "Ciro Edildi");
  EXPECT_EQ(paper(last).value("ayrıntı").toString(), "Ciro Edildi");
  // Counts the marks in the whole table: just the two chosen cheques may have one.
  EXPECT_EQ(db::scalar("SELECT count(*) FROM musteriçeki WHERE ayrıntı IS NOT NULL").toInt(), 2);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM acikhesap WHERE musterino = ?", {kSupplier}).toDouble(), -total);
}
