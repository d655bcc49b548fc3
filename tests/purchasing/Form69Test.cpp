// The supplier payment with papers and endorsed customer cheques, driven by its keys.
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "../payments/FakeDocument.h"
#include "Fixture.h"
#include "purchasing/EndorsementBasket.h"
#include "purchasing/Form69.h"
#include "purchasing/Windows.h"

namespace {

// The purchase correction as the dialog sees it: a purchase whose earlier settlement may have
// endorsed cheques.
class ReopenedPurchase : public FakeDocument {
 public:
  using FakeDocument::FakeDocument;
  // The dialog takes this as the purchase under correction. Since it returns the document's own
  // number, cheques whose girisno equals that number can be offered again although they are
  // already marked "Ciro Edildi".
  qint64 reopenedPurchase() const override { return number; }
};

// Holds what the dialog tests share: a supplier without cheques, a customer who owns the cheques,
// and helpers that drive the dialog by keys and read its grids and the tables back. The helpers
// for the dialog are static and take it as an argument, because one test may open it more than
// once.
class Form69Test : public DbTest {
 protected:
  // The base goes first because the inserts below need its database. Both registrations must come
  // before a test opens "Form69" by its name.
  void SetUp() override {
    DbTest::SetUp();
    payments::registerWindows();
    purchasing::registerWindows();
    supplier_ = addCustomer(QStringLiteral("Mehmet"), QStringLiteral("Demir"));
    customer_ = addCustomer(QStringLiteral("Ayşe"), QStringLiteral("Kaya"));
  }

  // The purchase invoice of `total` for the supplier, invoice "F-55", dated 04.03.2024.
  void setUpPurchase(FakeDocument& doc) {
    doc.account = supplier_;
    doc.invoice = QStringLiteral("F-55");
    doc.name = QStringLiteral("Mehmet Demir");
    doc.date = QDate(2024, 3, 4);
  }
  // Inserts a portfolio cheque and returns its id. A customer of 0 means customer_. The status
  // column ayrıntı is left out and so stays null, which is what makes the cheque open to
  // endorsement. The due date counts from today, so the average term shown by the dialog doesn't
  // depend on the day the test runs.
  qint64 cheque(const QString& no, double amount, int days, qint64 customer = 0) {
    return db::insert(QStringLiteral("musteriçeki"),
                      {{"musterino", customer ? customer : customer_},
                       {"çekno", no},
                       {"tarih", db::isoDate(today_)},
                       {"vadetarihi", db::isoDate(today_.addDays(days))},
                       {"tutarı", amount}});
  }
  // Selecting everything first makes the keys replace the "0" a box starts with; otherwise "100"
  // would be added to it. Key clicks also run the box's own handling of each character, which
  // setText would pass by.
  static void type(QLineEdit* b, const QString& text) {
    b->setFocus();
    b->selectAll();
    QTest::keyClicks(b, text);
  }
  static void key(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }
  // Shows the second customer's cheques through the search, as the user would.
  static void searchCustomer(Form69* d, const QString& surname) {
    // F5 opens the search, Down moves from the surname box into the hit list, and Return takes the
    // current customer and hides both again. The order matters, since Return has to reach the
    // list.
    key(d->Text27, Qt::Key_F5);
    EXPECT_TRUE(d->Text9->isVisible());
    type(d->Text9, surname);
    key(d->Text9, Qt::Key_Down);
    EXPECT_EQ(d->focusWidget(), d->List1);
    key(d->List1, Qt::Key_Return);
    EXPECT_FALSE(d->List1->isVisible());
    EXPECT_FALSE(d->Text9->isVisible());
  }
  // Makes the portfolio row of cheque `id` current and presses F2.
  static void addCheque(Form69* d, qint64 id) {
    auto* m = d->DataGrid1->model();
    // The grid is matched by the cheque number in column 0, not by id, so cheques listed together
    // need different numbers. The row is made current before F2, because F2 acts on the current
    // row.
    for (int r = 0; r < m->rowCount(); ++r)
      if (d->DataGrid1->model()->index(r, 0).data().toString() ==
          db::scalar(QStringLiteral("SELECT çekno FROM musteriçeki WHERE id = ?"), {id}).toString()) {
        d->DataGrid1->setCurrentIndex(m->index(r, 0));
        key(d->DataGrid1, Qt::Key_F2);
        return;
      }
    // This marks the test as failed but doesn't stop it, so the checks after a missing cheque
    // still run and may fail as well.
    ADD_FAILURE() << "cheque " << id << " not listed";
  }
  // Column 0 holds the cheque number in both the portfolio and the basket, so one helper reads
  // either grid, in display order.
  static QStringList listed(QTableView* grid) {
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r) out << grid->model()->index(r, 0).data().toString();
    return out;
  }
  static QSqlRecord chequeRow(qint64 id) {
    return db::row(QStringLiteral("SELECT * FROM musteriçeki WHERE id = ?"), {id});
  }
  // Everything a save may write.
  static std::vector<std::vector<QVariantMap>> written() {
    // Sorting by id makes two snapshots comparable with a plain ==. The basket table çekciro is
    // not among them, because filling the basket changes it before any save; tests check it
    // separately with countOf.
    return {rowsOf(QStringLiteral("SELECT * FROM acikhesap ORDER BY id")),
            rowsOf(QStringLiteral("SELECT * FROM çek ORDER BY id")),
            rowsOf(QStringLiteral("SELECT * FROM senet ORDER BY id")),
            rowsOf(QStringLiteral("SELECT * FROM musteriçeki ORDER BY id")),
            rowsOf(QStringLiteral("SELECT * FROM satışayrıntı ORDER BY id"))};
  }

  qint64 supplier_ = 0, customer_ = 0;
  QDate today_ = QDate::currentDate();
};

TEST_F(Form69Test, PaysAPurchaseWithDownPaymentOwnPapersAndEndorsedCheques) {
  FakeDocument doc(QStringLiteral("Form11"), 2000);
  setUpPurchase(doc);
  const qint64 purchase = doc.number;
  // Amounts and terms are chosen so that a plain average of the days, (30 + 45 + 60) / 3 = 45,
  // differs from one weighted by amount, 16500 / 350 = about 47.
  const qint64 a = cheque("M-1", 100, 30), b = cheque("M-2", 100, 45), c = cheque("M-3", 150, 60);
  // Never put into the basket: it shows at the end that the save touches only the chosen cheques.
  const qint64 kept = cheque("M-4", 80, 10);

  auto* d = doc.open<Form69>(QStringLiteral("Form69"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), "Çek Senetle Ödeme Yapma Cirolama");
  EXPECT_EQ(d->Label8->text(), "2000,00");
  // With nothing entered yet, the remainder in Label5 equals the total in Label8.
  EXPECT_EQ(d->Label5->text(), "2000,00");
  EXPECT_EQ(d->Text4->text(), "Mehmet Demir");
  EXPECT_TRUE(d->Text4->isReadOnly());
  EXPECT_TRUE(d->Text3->isReadOnly());
  for (QDateEdit* p : {d->DTPicker1, d->DTPicker2, d->DTPicker3, d->DTPicker4}) EXPECT_EQ(p->date(), doc.date);
  // The purchase stays locked while its payment is open, and is released again by a save or by
  // Esc.
  EXPECT_TRUE(doc.locked);
  // The first customer (the supplier) has no cheques.
  EXPECT_EQ(d->Label4->text(), QString::number(supplier_));
  EXPECT_TRUE(listed(d->DataGrid1).isEmpty());

  type(d->Text27, "100");
  // One decimal typed is enough: the box takes "1250,5" and Text3 repeats it as "1250,50". Text15
  // does the same for the note's amount in Text16.
  type(d->Text14, "1250,5");
  EXPECT_EQ(d->Text3->text(), "1250,50");
  type(d->Text16, "200");
  EXPECT_EQ(d->Text15->text(), "200,00");
  type(d->Text10, "K-1");
  type(d->Text1, "Ziraat");
  type(d->Text2, "Izmir");
  type(d->Text5, "Konak");
  type(d->Text6, "556677");
  type(d->Text7, "Ali");
  // All four dates are set to differ from the purchase date of 04.03.2024, so the rows checked
  // below show which date ended up in which column.
  d->DTPicker2->setDate(QDate(2024, 3, 8));    // the own cheque's date
  d->DTPicker3->setDate(QDate(2024, 5, 31));   // its due date
  type(d->Text8, "S-9");
  d->DTPicker1->setDate(QDate(2024, 3, 6));    // the note's date
  d->DTPicker4->setDate(QDate(2024, 6, 30));   // its due date

  // Three letters in lower case are enough to find "Kaya": the search goes by the start of the
  // surname and ignores case.
  searchCustomer(d, "kay");
  EXPECT_EQ(d->Label4->text(), QString::number(customer_));
  EXPECT_EQ(d->Text13->text(), "Ayşe");
  EXPECT_EQ(d->Text12->text(), "Kaya");
  EXPECT_EQ(listed(d->DataGrid1), (QStringList{"M-1", "M-2", "M-3", "M-4"}));
  addCheque(d, a);
  addCheque(d, b);
  // A double-click adds as F2 does.
  const QModelIndex third = d->DataGrid1->model()->index(2, 0);
  // visualRect gives viewport coordinates, so the mouse events must go to the viewport and not to
  // the table itself. The single click comes first, as it does when a user double-clicks.
  const QPoint at = d->DataGrid1->visualRect(third).center();
  QTest::mouseClick(d->DataGrid1->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(d->DataGrid1->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(listed(d->DataGrid2), (QStringList{"M-1", "M-2", "M-3"}));
  EXPECT_EQ(d->Label24->text(), "350,00");
  EXPECT_EQ(d->Label26->text(), "350,00");
  // The average term is the plain mean of the days of the three cheques, 135 / 3 = 45, whatever
  // their amounts.
  EXPECT_EQ(d->Label30->text(), "45");
  // What is left open: 2000 - 100 down - 1250,50 own cheque - 200 note - 350 endorsed = 99,50.
  EXPECT_EQ(d->Label5->text(), "99,50");
  EXPECT_TRUE(msgs_->empty());

  key(d->Text27, Qt::Key_F11);
  pump();
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  EXPECT_EQ(windows::find(QStringLiteral("Form69")), nullptr);
  // The dialog closes the purchase exactly once and hands it the payment kind, then the step after
  // closing runs once and the lock is gone.
  EXPECT_EQ(doc.closings, std::vector<QString>{"Çek - Senet"});
  EXPECT_EQ(doc.afterClosings, 1);
  EXPECT_FALSE(doc.locked);

  const auto cheques = rowsOf(QStringLiteral("SELECT * FROM çek"));
  ASSERT_EQ(cheques.size(), 1u);
  const QVariantMap own = cheques[0];
  const QVariantMap expectCheque{{"çekno", "K-1"},          {"tarih", "2024-03-08"},  {"vadetarihi", "2024-05-31"},
                                 {"alacaklı", "Mehmet Demir"}, {"bankaadı", "Ziraat"}, {"bankaili", "Izmir"},
                                 {"şubesi", "Konak"},        {"çekhesapno", "556677"}, {"ciroeden", "Ali"},
                                 {"aciklama", "Stok giriş - Kendi çekim"}};
  // Text and dates are compared as strings field by field, with the field name in the message. The
  // amount follows as a double, since its text form could vary.
  for (auto it = expectCheque.cbegin(); it != expectCheque.cend(); ++it)
    EXPECT_EQ(own.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
  EXPECT_DOUBLE_EQ(own.value("tutarı").toDouble(), 1250.5);
  EXPECT_EQ(own.value("girisno").toLongLong(), purchase);
  EXPECT_EQ(own.value("carino").toLongLong(), supplier_);
  EXPECT_TRUE(own.value("ayrıntı").isNull());

  const auto notes = rowsOf(QStringLiteral("SELECT * FROM senet"));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_DOUBLE_EQ(notes[0].value("tutarı").toDouble(), 200);
  EXPECT_EQ(notes[0].value("senetno"), "S-9");
  EXPECT_EQ(notes[0].value("tarih"), "2024-03-06");
  EXPECT_EQ(notes[0].value("vadetarihi"), "2024-06-30");
  EXPECT_EQ(notes[0].value("alacaklı"), "Mehmet Demir");
  EXPECT_EQ(notes[0].value("aciklama"), "Stok giriş - Kendi senedim");
  EXPECT_EQ(notes[0].value("girisno").toLongLong(), purchase);
  EXPECT_EQ(notes[0].value("carino").toLongLong(), supplier_);

  // One expected ledger row. An empty string stands for null as well, because a null QVariant
  // turns into "" with toString. A paper left out likewise becomes 0, which matches a row without
  // ceksenetno.
  struct Row {
    const char *ayrinti, *aciklama;
    double tutari, odeme;
    const char *tarih, *vade, *odemeTarihi;
    QVariant paper;
  };
  // The debt stands negative in tutarı and the payments negative in ödeme. The three endorsed
  // cheques share one row of -350, which carries the due date of DTPicker3, the one entered for
  // the own cheque. The own cheque's payment is dated by the purchase, 04.03, but the note's by
  // its own date, 06.03. The open 99,50 gets no row.
  const Row rows[] = {
      {"Alış", "Stok giriş", -2000, 0, "2024-03-04", "", ""},
      {"Ödeme", "Peşinat", 0, -100, "", "", "2024-03-04"},
      {"Çek Verildi", "", 0, -1250.5, "", "2024-05-31", "2024-03-04", own.value("id")},
      {"Çek Verildi", "Ciro - Ort. Vade=45 ", 0, -350, "", "2024-05-31", "2024-03-04"},
      {"Senet Verildi", "", 0, -200, "", "2024-06-30", "2024-03-06", notes[0].value("id")},
  };
  const auto ledger = rowsOf(QStringLiteral("SELECT * FROM acikhesap ORDER BY id"));
  // The loop indexes rows by the ledger's position, so a different count has to end the test here.
  ASSERT_EQ(ledger.size(), std::size(rows));
  for (size_t i = 0; i < ledger.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const QVariantMap& l = ledger[i];
    const Row& r = rows[i];
    EXPECT_EQ(l.value("ayrıntı").toString(), r.ayrinti);
    EXPECT_EQ(l.value("aciklama").toString(), r.aciklama);
    EXPECT_DOUBLE_EQ(l.value("tutarı").toDouble(), r.tutari);
    EXPECT_DOUBLE_EQ(l.value("ödeme").toDouble(), r.odeme);
    EXPECT_EQ(l.value("tarih").toString(), r.tarih);
    EXPECT_EQ(l.value("vadetarihi").toString(), r.vade);
    EXPECT_EQ(l.value("ödemetarihi").toString(), r.odemeTarihi);
    EXPECT_EQ(l.value("girisno").toLongLong(), purchase);
    EXPECT_EQ(l.value("musterino").toLongLong(), supplier_);
    EXPECT_EQ(l.value("faturano").toString(), "F-55");
    EXPECT_EQ(l.value("ceksenetno").toLongLong(), r.paper.toLongLong());
  }

  // An endorsed cheque counts as paid in full: ödeme equals its own tutarı, on the purchase date,
  // and girisno ties it to the purchase so that a correction can find it again.
  for (qint64 id : {a, b, c}) {
    const QSqlRecord r = chequeRow(id);
    EXPECT_EQ(r.value("ayrıntı").toString(), "Ciro Edildi");
    EXPECT_EQ(r.value("ciroeden").toString(), "Kendim ciroladım");
    EXPECT_EQ(r.value("aciklama").toString(), "Verilen Cari=Mehmet Demir");
    EXPECT_EQ(r.value("girisno").toLongLong(), purchase);
    EXPECT_EQ(r.value("ödemetarihi").toString(), "2024-03-04");
    EXPECT_DOUBLE_EQ(r.value("ödeme").toDouble(), r.value("tutarı").toDouble());
  }
  EXPECT_TRUE(chequeRow(kept).value("ayrıntı").isNull());
  // The save empties the basket table, so the next dialog doesn't inherit these cheques.
  EXPECT_EQ(countOf(QStringLiteral("çekciro")), 0);
  // They have left the portfolio.
  QSqlQuery q = db::exec(basket::portfolioSql(false), basket::portfolioParams(customer_));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value("id").toLongLong(), kept);
  EXPECT_FALSE(q.next());
}

TEST_F(Form69Test, AChequeEntersOnceF7TakesItOutAndEscWritesNothing) {
  FakeDocument doc(QStringLiteral("Form2"), 500);
  setUpPurchase(doc);
  const qint64 a = cheque("D-1", 100, 30), b = cheque("D-2", 60, 90);
  // Taken after the cheques are inserted but before the dialog opens, so that whatever the dialog
  // writes up to Esc would show as a difference.
  const auto before = written();
  auto* d = doc.open<Form69>(QStringLiteral("Form69"));
  ASSERT_NE(d, nullptr);
  searchCustomer(d, "Kaya");
  addCheque(d, a);
  addCheque(d, b);
  addCheque(d, a);
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastText(), "Çek listede mevcut Başka Çek seçiniz");
  EXPECT_EQ(msgs_->lastTitle(), "Uyarı");
  EXPECT_EQ(msgs_->last().icon, msg::Icon::Information);
  EXPECT_EQ(listed(d->DataGrid2), (QStringList{"D-1", "D-2"}));
  // The cheque already in the basket became its current row.
  EXPECT_EQ(d->DataGrid2->currentIndex().row(), 0);
  // 500 - 100 - 60 = 340. The average is (30 + 90) / 2 = 60, where weighting by amount would give
  // 52,5.
  EXPECT_EQ(d->Label5->text(), "340,00");
  EXPECT_EQ(d->Label30->text(), "60");

  // F7 takes out the basket's current row even with the focus in a text box. The refused duplicate
  // had made D-1 current, so D-1 goes and D-2 stays.
  key(d->Text27, Qt::Key_F7);
  EXPECT_EQ(listed(d->DataGrid2), QStringList{"D-2"});
  EXPECT_EQ(d->Label24->text(), "60,00");
  EXPECT_EQ(d->Label30->text(), "90");
  EXPECT_EQ(d->Label5->text(), "440,00");
  key(d->Text27, Qt::Key_F7);
  key(d->Text27, Qt::Key_F7);  // on an empty basket
  // After a change the sums are written as "0,00", unlike the bare "0" of Label26 in a dialog just
  // opened. The extra F7 neither fails nor shows a message.
  EXPECT_EQ(d->Label24->text(), "0,00");
  EXPECT_EQ(d->Label30->text(), "0,00");
  EXPECT_EQ(d->Label26->text(), "0,00");
  EXPECT_EQ(d->Label5->text(), "500,00");

  // The basket and a down payment are filled in again, so that Esc has something to discard.
  addCheque(d, a);
  addCheque(d, b);
  type(d->Text27, "50");
  key(d->Text27, Qt::Key_Escape);
  pump();
  EXPECT_EQ(windows::find(QStringLiteral("Form69")), nullptr);
  EXPECT_EQ(written(), before);
  EXPECT_EQ(countOf(QStringLiteral("çekciro")), 0);
  EXPECT_TRUE(doc.closings.empty());
  EXPECT_FALSE(doc.locked);
  // A later F4 opens it afresh.
  d = doc.open<Form69>(QStringLiteral("Form69"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Text27->text(), "0");
  EXPECT_TRUE(listed(d->DataGrid2).isEmpty());
  d->close();
  pump();
}

TEST_F(Form69Test, OpeningEmptiesABasketLeftOverAndStartsAtZero) {
  const qint64 a = cheque("L-1", 100, 30);
  // Puts a cheque into the basket without a window. The basket lives in the table çekciro, so the
  // row outlasts this temporary object, as it would after a session that ended early.
  basket::EndorsementBasket().add(a);
  ASSERT_EQ(countOf(QStringLiteral("çekciro")), 1);
  FakeDocument doc(QStringLiteral("Form11"), 300);
  setUpPurchase(doc);
  auto* d = doc.open<Form69>(QStringLiteral("Form69"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(countOf(QStringLiteral("çekciro")), 0);
  EXPECT_TRUE(listed(d->DataGrid2).isEmpty());
  // The basket sum starts as plain "0" and the remainder is the whole 300: the leftover 100 must
  // not count as paid.
  EXPECT_EQ(d->Label26->text(), "0");
  EXPECT_EQ(d->Label5->text(), "300,00");
  d->close();
  pump();
}

TEST_F(Form69Test, OnlyChequesThePortfolioOffersEnterTheBasket) {
  FakeDocument doc(QStringLiteral("Form11"), 300);
  setUpPurchase(doc);
  const qint64 open = cheque("O-1", 100, 30);
  const qint64 paid = cheque("O-2", 100, 30);
  // Brings the cheque into the state of one already paid. The portfolio leaves it out from then
  // on, but the list of all cheques still shows it.
  db::exec(QStringLiteral("UPDATE musteriçeki SET ayrıntı = 'Çek Ödendi...', ödeme = 100 WHERE id = ?"), {paid});
  auto* d = doc.open<Form69>(QStringLiteral("Form69"));
  ASSERT_NE(d, nullptr);
  searchCustomer(d, "Kaya");
  EXPECT_EQ(listed(d->DataGrid1), QStringList{"O-1"});
  // A click on the number lists every cheque of the customer, the paid one too.
  QTest::mouseClick(d->Label4, Qt::LeftButton);
  EXPECT_EQ(listed(d->DataGrid1), (QStringList{"O-1", "O-2"}));
  const QSqlRecord before = chequeRow(paid);
  addCheque(d, paid);
  // Being visible in the full list is not enough: the state is checked again on F2, and a refused
  // cheque leaves the basket empty.
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastText(), "Bu Çek üzerinde işlem yapamazsınız");
  EXPECT_EQ(msgs_->lastTitle(), "Hata Bilgi");
  EXPECT_TRUE(listed(d->DataGrid2).isEmpty());
  addCheque(d, open);
  EXPECT_EQ(listed(d->DataGrid2), QStringList{"O-1"});
  key(d->Text27, Qt::Key_F11);
  pump();
  // The whole record is compared, so the save may not change one column of the cheque that was
  // refused.
  EXPECT_EQ(chequeRow(paid), before);
  EXPECT_EQ(chequeRow(open).value("ayrıntı").toString(), "Ciro Edildi");
}

TEST_F(Form69Test, AChequeHandledSinceItEnteredTheBasketStopsTheSave) {
  FakeDocument doc(QStringLiteral("Form11"), 300);
  setUpPurchase(doc);
  const qint64 a = cheque("H-1", 100, 30), b = cheque("H-2", 50, 30);
  auto* d = doc.open<Form69>(QStringLiteral("Form69"));
  ASSERT_NE(d, nullptr);
  searchCustomer(d, "Kaya");
  addCheque(d, a);
  addCheque(d, b);
  type(d->Text27, "20");
  // Paid elsewhere meanwhile.
  db::exec(QStringLiteral("UPDATE musteriçeki SET ayrıntı = 'Çek Ödendi...', ödeme = 50 WHERE id = ?"), {b});
  // Taken after the outside change, so the snapshot holds H-2 as paid and only writes of the
  // failed save could make it differ.
  const auto before = written();
  key(d->Text27, Qt::Key_F11);
  pump();
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_TRUE(msgs_->lastText().startsWith(db::kNotSaved));
  // The message names the cheque by its number, so the user knows which one to take out. H-1 alone
  // would have been fine, but nothing is saved for it either.
  EXPECT_TRUE(msgs_->lastText().contains("H-2")) << msgs_->lastText().toStdString();
  EXPECT_EQ(written(), before);
  EXPECT_EQ(windows::find(QStringLiteral("Form69")), d);
  EXPECT_TRUE(doc.closings.empty());
  // Taken out, the rest is saved.
  d->DataGrid2->setCurrentIndex(d->DataGrid2->model()->index(1, 0));
  key(d->DataGrid2, Qt::Key_F7);
  key(d->Text27, Qt::Key_F11);
  pump();
  EXPECT_EQ(windows::find(QStringLiteral("Form69")), nullptr);
  EXPECT_EQ(chequeRow(a).value("ayrıntı").toString(), "Ciro Edildi");
  // H-2 keeps the state it got elsewhere; the second save no longer looks at it.
  EXPECT_EQ(chequeRow(b).value("ayrıntı").toString(), "Çek Ödendi...");
}

TEST_F(Form69Test, AFailureMidSaveLeavesNothingWritten) {
  // The insert is made to fail in a different table in each pass, so the rollback is tried with
  // different amounts of work already done.
  for (const char* table : {"senet", "acikhesap", "satışayrıntı"}) {
    SCOPED_TRACE(table);
    FakeDocument doc(QStringLiteral("Form11"), 1000);
    setUpPurchase(doc);
    // Cheques of earlier passes stay in the database and in the portfolio, so the table name goes
    // into the number to keep it unique for addCheque.
    const qint64 a = cheque(QStringLiteral("F-%1").arg(table), 100, 30);
    auto* d = doc.open<Form69>(QStringLiteral("Form69"));
    ASSERT_NE(d, nullptr);
    searchCustomer(d, "Kaya");
    addCheque(d, a);
    // Down payment, own cheque, note and endorsement are all filled in, 700 of 1000, so the save
    // has a row to write for every kind of payment.
    type(d->Text27, "100");
    type(d->Text14, "300");
    type(d->Text16, "200");
    failInsertsInto(QString::fromUtf8(table));
    const auto before = written();
    msgs_->clear();
    key(d->Text27, Qt::Key_F11);
    pump();
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_TRUE(msgs_->lastText().startsWith(db::kNotSaved));
    EXPECT_EQ(written(), before);
    EXPECT_EQ(countOf(QStringLiteral("çek")), 0);
    // The endorsement mark is undone together with the inserts: the cheque is free again and the
    // dialog stays open with its entries.
    EXPECT_TRUE(chequeRow(a).value("ayrıntı").isNull());
    EXPECT_EQ(windows::find(QStringLiteral("Form69")), d);
    EXPECT_TRUE(doc.closings.empty());
    // The trigger has to go before the next pass, or that pass would fail on this table and not on
    // its own.
    db::exec(QStringLiteral("DROP TRIGGER fail_%1").arg(QString::fromUtf8(table)));
    d->close();
    pump();
    // Closing the dialog empties the basket even when the save before it failed.
    EXPECT_EQ(countOf(QStringLiteral("çekciro")), 0);
  }
}

TEST_F(Form69Test, AmountsAreNumbersNotBelowZeroAndOverpaymentIsSaved) {
  struct Case {
    const char* box;
    const char* text;
    const char* message;  // empty: saved
  };
  // Each box has its own wording for a negative amount, and a text that is no number gets another.
  // Paying 150 for a purchase of 100 is accepted.
  const Case cases[] = {
      {"Text27", "-50", "Peşinat 0'dan küçük olamaz!"},
      {"Text14", "-50", "Kendi Çekim 0'dan küçük olamaz!"},
      {"Text16", "-1", "Kendi Senedim 0'dan küçük olamaz!"},
      {"Text27", "12,3,4", "Peşinat hatalı girildi!"},
      {"Text27", "150", ""},  // more than the total
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.text);
    FakeDocument doc(QStringLiteral("Form11"), 100);
    setUpPurchase(doc);
    auto* d = doc.open<Form69>(QStringLiteral("Form69"));
    ASSERT_NE(d, nullptr);
    auto* box = d->findChild<QLineEdit*>(c.box);
    // The boxes take no sign from the keyboard.
    type(box, "-");
    EXPECT_EQ(box->text(), "0");
    // Set from code, the text skips the filter that refused the minus sign, so the check made by
    // the save itself is reached.
    box->setText(c.text);
    const auto before = written();
    msgs_->clear();
    key(d->Text27, Qt::Key_F11);
    pump();
    if (*c.message) {
      ASSERT_EQ(msgs_->calls().size(), 1u);
      EXPECT_EQ(msgs_->lastText(), c.message);
      EXPECT_EQ(written(), before);
      EXPECT_EQ(windows::find(QStringLiteral("Form69")), d);
      d->close();
      pump();
    } else {
      EXPECT_TRUE(msgs_->empty());
      EXPECT_EQ(windows::find(QStringLiteral("Form69")), nullptr);
      EXPECT_EQ(doc.closings.size(), 1u);
      // The full 150 is booked and not cut to the total of 100. The query names no purchase, so it
      // relies on there being a single "Ödeme" row, which is why the ledger is emptied afterwards.
      EXPECT_DOUBLE_EQ(db::scalar(QStringLiteral("SELECT ödeme FROM acikhesap WHERE ayrıntı = 'Ödeme'")).toDouble(),
                       -150);
      db::exec(QStringLiteral("DELETE FROM acikhesap"));
    }
  }
}

TEST_F(Form69Test, NeverOpensBesideTheTreasurysEndorsementWindow) {
  // A bare widget with the right object name, tracked as a window, is enough for the dialog to
  // consider the treasury's window open.
  QWidget form99;
  form99.setObjectName(QStringLiteral("Form99"));
  windows::track(&form99);
  form99.show();
  FakeDocument doc(QStringLiteral("Form11"), 100);
  setUpPurchase(doc);
  const qint64 a = cheque("T-1", 100, 30);
  // Both windows use the one basket table. Opening the payment empties it, which would take this
  // cheque away from the other window.
  basket::EndorsementBasket().add(a);
  EXPECT_EQ(doc.open<Form69>(QStringLiteral("Form69")), nullptr);
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastText(), "Çek Cirolama penceresi açık. Önce onu kapatınız.");
  EXPECT_EQ(msgs_->lastTitle(), "Uyarı");
  EXPECT_EQ(msgs_->last().icon, msg::Icon::Information);
  // The other window's basket is left alone, and the purchase stays usable.
  EXPECT_EQ(countOf(QStringLiteral("çekciro")), 1);
  EXPECT_FALSE(doc.locked);
  form99.close();
  pump();
}

TEST_F(Form69Test, ASecondPurchaseWaitsUntilThePaymentOfTheFirstIsClosed) {
  FakeDocument first(QStringLiteral("Form2"), 100), second(QStringLiteral("Form11"), 200);
  setUpPurchase(first);
  setUpPurchase(second);
  const qint64 a = cheque("W-1", 100, 30);
  auto* d = first.open<Form69>(QStringLiteral("Form69"));
  ASSERT_NE(d, nullptr);
  searchCustomer(d, "Kaya");
  addCheque(d, a);
  // F4 again in the same purchase only brings it forward.
  EXPECT_EQ(first.open<Form69>(QStringLiteral("Form69")), d);
  EXPECT_TRUE(msgs_->empty());
  // Another purchase also gets the first one's dialog back, but with a warning. The returned
  // pointer alone therefore doesn't tell whose payment it is; document() does.
  EXPECT_EQ(second.open<Form69>(QStringLiteral("Form69")), d);
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastText(), "Çek Senetle Ödeme penceresi açık. Önce onu kapatınız.");
  EXPECT_EQ(msgs_->lastTitle(), "Uyarı");
  EXPECT_EQ(countOf(QStringLiteral("çekciro")), 1);
  EXPECT_FALSE(second.locked);
  d->close();
  pump();
  d = second.open<Form69>(QStringLiteral("Form69"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->document(), &second);
  d->close();
  pump();
}

TEST_F(Form69Test, ACorrectionOffersTheChequesItsPurchaseHadEndorsed) {
  ReopenedPurchase doc(QStringLiteral("Form113"), 300);
  setUpPurchase(doc);
  const qint64 purchase = doc.number;
  const qint64 again = cheque("M-9", 100, 30);
  // Leaves the cheque as an earlier settlement of this purchase would: endorsed, paid in full and
  // tied to it by girisno.
  db::exec(QStringLiteral("UPDATE musteriçeki SET ayrıntı = 'Ciro Edildi', girisno = ?, ödeme = 100 WHERE id = ?"),
           {doc.number, again});
  const qint64 other = cheque("M-10", 100, 30);
  // Same customer and same status, but girisno is 7 higher and so belongs to another purchase.
  // That alone keeps M-10 out of the list below.
  db::exec(QStringLiteral("UPDATE musteriçeki SET ayrıntı = 'Ciro Edildi', girisno = ? WHERE id = ?"),
           {doc.number + 7, other});
  auto* d = doc.open<Form69>(QStringLiteral("Form69"));
  ASSERT_NE(d, nullptr);
  // The basket starts with it (it used to start empty, the user taking it again with F2).
  EXPECT_EQ(listed(d->DataGrid2), QStringList{"M-9"});
  searchCustomer(d, "Kaya");
  EXPECT_EQ(listed(d->DataGrid1), QStringList{"M-9"});
  addCheque(d, again);
  EXPECT_EQ(msgs_->lastText(), basket::kAlreadyIn);
  msgs_->clear();
  key(d->Text27, Qt::Key_F11);
  pump();
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  const QSqlRecord r = chequeRow(again);
  EXPECT_EQ(r.value("ayrıntı").toString(), "Ciro Edildi");
  EXPECT_EQ(r.value("girisno").toLongLong(), purchase);
  // The endorsement is booked once for the cheque that came in by itself; the refused F2 did not
  // add it a second time.
  EXPECT_EQ(rowsOf(QStringLiteral("SELECT * FROM acikhesap WHERE ayrıntı = 'Çek Verildi'")).size(), 1u);
}

TEST_F(Form69Test, TheSearchFindsByBothNameStartsAndKeepsTheListWhenNobodyIsFound) {
  FakeDocument doc(QStringLiteral("Form11"), 100);
  setUpPurchase(doc);
  cheque("S-1", 100, 30);
  auto* d = doc.open<Form69>(QStringLiteral("Form69"));
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->Text11->isVisible());
  // The button opens the search just as F5 does, with boxes for the first name and the surname.
  QTest::mouseClick(d->Command1, Qt::LeftButton);
  EXPECT_TRUE(d->Text11->isVisible());
  EXPECT_TRUE(d->Text9->isVisible());
  type(d->Text11, "ay");
  EXPECT_TRUE(d->List1->isVisible());
  ASSERT_EQ(d->List1->count(), 1);
  EXPECT_EQ(d->List1->item(0)->text(), "Ayşe Kaya");
  // The first hit's cheques are listed while typing, before a customer is chosen with Return.
  EXPECT_EQ(listed(d->DataGrid1), QStringList{"S-1"});
  // "ay" still stands in the first name box and both must match, so "x" leaves no hit. The number
  // and name are cleared, but the grid keeps the cheques it showed last.
  type(d->Text9, "x");
  EXPECT_EQ(d->List1->count(), 0);
  EXPECT_EQ(d->Label4->text(), "");
  EXPECT_EQ(d->Text13->text(), "");
  EXPECT_EQ(listed(d->DataGrid1), QStringList{"S-1"});
  QTest::mouseClick(d->Command10, Qt::LeftButton);
  // The button hides only the hit list; the search boxes stay, whereas choosing with Return hides
  // both.
  EXPECT_FALSE(d->List1->isVisible());
  EXPECT_TRUE(d->Text9->isVisible());
  d->close();
  pump();
}

}  // namespace
