// The supplier payment opened by the purchase windows' F4 with "Çek - Senet": the purchase
// invoice closes with it, and the purchase correction may endorse its old cheques again.
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTableView>

#include "PurchaseWindowFixture.h"
#include "WholeCells.h"
#include "corrections/Form113.h"
#include "corrections/Windows.h"
#include "payments/Windows.h"
#include "purchasing/Form69.h"

namespace {
class Form69Window : public PurchaseWindowTest {
 protected:
  // The dialog and the correction window are opened by name, so their registrations must be in
  // place before a test presses F4 or opens "Form113".
  void SetUp() override {
    PurchaseWindowTest::SetUp();
    payments::registerWindows();
    corrections::registerWindows();
  }
  // Gives null when no such window is open, because qobject_cast passes null through. The tests
  // use it both to get the dialog and to check that it is gone.
  static Form69* form69() { return qobject_cast<Form69*>(windows::find("Form69")); }
  // The selection makes the typed text replace the "0" in the box instead of joining it.
  static void retypeBox(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    type(box, text);
  }
  // The customer `surname`'s cheques through the search, and the cheque numbered `no` added.
  static void endorse(Form69* d, const QString& surname, const QString& no) {
    // F5, the surname, Down and Return choose the customer. Then the row is found by the cheque
    // number in column 0 and made current, since F2 takes the current row. A missing cheque is
    // reported but doesn't end the test.
    key(d->Text27, Qt::Key_F5);
    type(d->Text9, surname);
    key(d->Text9, Qt::Key_Down);
    key(d->List1, Qt::Key_Return);
    auto* m = d->DataGrid1->model();
    for (int r = 0; r < m->rowCount(); ++r)
      if (m->index(r, 0).data().toString() == no) {
        d->DataGrid1->setCurrentIndex(m->index(r, 0));
        key(d->DataGrid1, Qt::Key_F2);
        return;
      }
    ADD_FAILURE() << no.toStdString() << " not offered";
  }
  static int count(const QString& sql, const QVariantList& params = {}) {
    return db::scalar(sql, params).toInt();
  }
};

TEST_F(Form69Window, ThePurchaseInvoiceClosesWithPapersAndAnEndorsedCheque) {
  addProduct("Un", "u1", 50, 60, 0);
  doc::DocumentFrame* w = purchaseWindow("Form11");
  const qint64 supplier = addCustomer("Toptan", "Gıda");
  chooseSupplier(w, supplier);
  w->Text23->setText("F-55");
  w->DTPicker1->setDate(QDate(2024, 3, 4));
  w->Combo2->setCurrentText("Çek - Senet");
  // Two scans at a purchase price of 50 and no tax make the total of 100, and also two separate
  // stock lines.
  scan(w, "u1");
  scan(w, "u1");
  // Read before the save, because the window moves on to the next number once the purchase is
  // stored.
  const qint64 number = w->documentNumber();
  const qint64 customer = addCustomer("Ayse", "Kaya");
  // No ayrıntı is given, so the cheque is open and the portfolio offers it. It is due in 20 days
  // and is the only one in the basket, so the average term is 20 too.
  const qint64 m1 = db::insert("musteriçeki", {{"musterino", customer}, {"çekno", "M-1"}, {"tutarı", 40},
                                               {"vadetarihi", db::isoDate(QDate::currentDate().addDays(20))}});

  key(w->Text1, Qt::Key_F4);
  Form69* d = form69();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Label8->text(), "100,00");
  EXPECT_EQ(d->Text4->text(), "Toptan Gıda");
  retypeBox(d->Text27, "25");
  retypeBox(d->Text16, "30");
  endorse(d, "Kaya", "M-1");
  EXPECT_EQ(d->Label30->text(), "20");
  // 100 - 25 down - 30 note - 40 endorsed = 5.
  EXPECT_EQ(d->Label5->text(), "5,00");
  key(d->Text27, Qt::Key_F11);
  pump();
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  EXPECT_EQ(form69(), nullptr);

  // One stokgiriş row per scan, but a single row for the document in stokgirişayrıntı. Both carry
  // the payment kind chosen in Combo2.
  EXPECT_EQ(count("SELECT count(*) FROM stokgiriş WHERE alışkodu = ? AND ayrıntı = 'Çek - Senet' AND faturano = "
                  "'F-55'",
                  {number}),
            2);
  EXPECT_EQ(count("SELECT count(*) FROM stokgirişayrıntı WHERE girişkodu = ? AND ayrıntı = 'Çek - Senet'",
                  {number}),
            1);
  // The counter in the database and the number shown in the window both move on by one, so the
  // next purchase can't reuse this one.
  EXPECT_EQ(db::counter("girisno", "alışkodu"), number + 1);
  EXPECT_EQ(w->documentNumber(), number + 1);
  // A debt has its amount in tutarı and a payment in ödeme, so coalesce yields the filled one.
  // This works only while tutarı is null in payment rows; a 0 there would hide the payment.
  const auto kinds = [&] {
    QStringList out;
    QSqlQuery q = db::exec("SELECT ayrıntı, coalesce(tutarı, ödeme) FROM acikhesap WHERE girisno = ? ORDER BY id",
                           {number});
    while (q.next()) out << q.value(0).toString() + ' ' + q.value(1).toString();
    return out;
  }();
  EXPECT_EQ(kinds, (QStringList{"Alış -100", "Ödeme -25", "Çek Verildi -40", "Senet Verildi -30"}));
  // The supplier is owed what stays on open account: 5.
  EXPECT_DOUBLE_EQ(db::scalar("SELECT bakiyeaçık FROM musteribakiye WHERE musterino = ?", {supplier}).toDouble(),
                   -5);
  EXPECT_EQ(db::scalar("SELECT ayrıntı FROM musteriçeki WHERE id = ?", {m1}).toString(), "Ciro Edildi");
  EXPECT_EQ(db::scalar("SELECT girisno FROM musteriçeki WHERE id = ?", {m1}).toLongLong(), number);
  EXPECT_EQ(count("SELECT count(*) FROM çekciro"), 0);
}

TEST_F(Form69Window, TheStockEntryPaysWithItsOwnPapersAfterAnEscThatWroteNothing) {
  addProduct("Un", "u1", 50, 60, 0);
  doc::DocumentFrame* w = purchaseWindow("Form2");
  const qint64 supplier = addCustomer("Toptan", "Gıda");
  chooseSupplier(w, supplier);
  w->DTPicker1->setDate(QDate(2024, 3, 4));
  w->Combo2->setCurrentText("Çek - Senet");
  scan(w, "u1");
  scan(w, "u1");
  // Kept for two checks: Esc must leave the number as it is, and the save must raise it by one.
  const qint64 number = w->documentNumber();
  const qint64 customer = addCustomer("Ayse", "Kaya");
  const qint64 m1 = db::insert("musteriçeki", {{"musterino", customer}, {"çekno", "M-1"}, {"tutarı", 40},
                                               {"vadetarihi", db::isoDate(QDate::currentDate().addDays(20))}});

  // Typed, a cheque in the basket, then Esc: nothing is kept, not even in the next dialog.
  key(w->Text1, Qt::Key_F4);
  Form69* d = form69();
  ASSERT_NE(d, nullptr);
  retypeBox(d->Text14, "60");
  d->Text10->setText("K-1");
  endorse(d, "Kaya", "M-1");
  EXPECT_EQ(d->Label26->text(), "40,00");
  key(d->Text27, Qt::Key_Escape);
  pump();
  EXPECT_EQ(form69(), nullptr);
  // Nothing was settled before in this database, so an empty table is proof enough that Esc wrote
  // nothing. The basket is emptied as well.
  for (const char* table : {"acikhesap", "çek", "senet", "stokgirişayrıntı", "çekciro"})
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(table)), 0) << table;
  EXPECT_TRUE(db::scalar("SELECT ayrıntı FROM musteriçeki WHERE id = ?", {m1}).isNull());
  EXPECT_EQ(w->documentNumber(), number);

  key(w->Text1, Qt::Key_F4);
  d = form69();
  ASSERT_NE(d, nullptr);
  // The second F4 builds a fresh dialog: amounts back at "0", no cheque number, no basket, and the
  // full 100 open.
  for (QLineEdit* b : {d->Text27, d->Text14, d->Text16}) EXPECT_EQ(b->text(), "0");
  EXPECT_EQ(d->Text10->text(), "");
  EXPECT_EQ(d->Label26->text(), "0");
  EXPECT_EQ(d->Label5->text(), "100,00");
  // 60 by own cheque and 40 by note cover the 100 exactly, so no amount stays open and the
  // supplier's balance must end at 0.
  retypeBox(d->Text14, "60");
  d->Text10->setText("K-1");
  retypeBox(d->Text16, "40");
  d->Text8->setText("S-1");
  // The papers get dates apart from each other and from the purchase's 04.03, so that each date in
  // the rows below can be traced to its source.
  d->DTPicker2->setDate(QDate(2024, 3, 10));
  d->DTPicker1->setDate(QDate(2024, 3, 12));
  EXPECT_EQ(d->Label5->text(), "0,00");
  key(d->Text27, Qt::Key_F11);
  pump();
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  EXPECT_EQ(form69(), nullptr);

  // A stock entry has no invoice number: the rows carry none. The debt stands on the purchase
  // date, the note's payment on the note's date.
  const auto rows = [&] {
    QStringList out;
    QSqlQuery q = db::exec("SELECT ayrıntı, coalesce(tutarı, ödeme), coalesce(tarih, ödemetarihi), "
                           "coalesce(faturano, '-'), musterino FROM acikhesap WHERE girisno = ? ORDER BY id",
                           {number});
    while (q.next())
      out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString(), q.value(4).toString()}
                 .join('|');
    return out;
  }();
  const QString s = QString::number(supplier);
  // The own cheque's payment is dated 04.03 like the purchase, although the cheque itself says
  // 10.03. The note's payment follows the note, 12.03. No down payment was entered, so there is no
  // "Ödeme" row.
  EXPECT_EQ(rows, (QStringList{"Alış|-100|2024-03-04|-|" + s, "Çek Verildi|-60|2024-03-04|-|" + s,
                               "Senet Verildi|-40|2024-03-12|-|" + s}));
  // The cheque and the note keep the dates entered for them in their own tables, whatever date the
  // ledger uses.
  EXPECT_EQ(count("SELECT count(*) FROM çek WHERE çekno = 'K-1' AND tutarı = 60 AND girisno = ? AND "
                  "alacaklı = 'Toptan Gıda' AND tarih = '2024-03-10'",
                  {number}),
            1);
  EXPECT_EQ(count("SELECT count(*) FROM senet WHERE senetno = 'S-1' AND tutarı = 40 AND girisno = ? AND "
                  "tarih = '2024-03-12'",
                  {number}),
            1);
  EXPECT_EQ(count("SELECT count(*) FROM stokgiriş WHERE alışkodu = ? AND ayrıntı = 'Çek - Senet'", {number}), 2);
  EXPECT_EQ(count("SELECT count(*) FROM stokgirişayrıntı WHERE girişkodu = ?", {number}), 1);
  EXPECT_EQ(w->documentNumber(), number + 1);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT bakiyeaçık FROM musteribakiye WHERE musterino = ?", {supplier}).toDouble(),
                   0);
}

TEST_F(Form69Window, StandsAtItsSizeAndHoldsItsControls) {
  addProduct("Un", "u1", 50, 60, 0);
  doc::DocumentFrame* w = purchaseWindow("Form11");
  chooseSupplier(w, addCustomer("Toptan", "Gıda"));
  w->Combo2->setCurrentText("Çek - Senet");
  scan(w, "u1");
  key(w->Text1, Qt::Key_F4);
  Form69* d = form69();
  ASSERT_NE(d, nullptr);
  // Pending events are handled first, so the sizes below are read from a window that has been laid
  // out.
  pump();
  // The integer divisions give 671 by 668 pixels, and 2 pixels either way are allowed for the
  // frame.
  EXPECT_NEAR(d->frameGeometry().width(), 10065 / 15, 2);
  EXPECT_NEAR(d->frameGeometry().height(), 10020 / 15, 2);
  EXPECT_GE(d->width(), d->minimumSizeHint().width());
  EXPECT_GE(d->height(), d->minimumSizeHint().height());
  for (QWidget* c : d->findChildren<QWidget*>()) {
    // Windows of their own, hidden controls such as the search boxes, and widgets without an area
    // are passed over, as their geometry says nothing about the layout.
    if (c->isWindow() || !c->isVisibleTo(d) || c->size().isEmpty()) continue;
    // A widget's geometry is given in its parent's coordinates, so it is compared with the
    // parent's rect and not with the dialog's.
    EXPECT_TRUE(c->parentWidget()->rect().contains(c->geometry())) << c->objectName().toStdString();
  }
  const QString folder = qEnvironmentVariable("DENVO_SCREENSHOTS");
  // The picture is written only when the environment variable names a folder; an ordinary run
  // leaves no file.
  if (!folder.isEmpty()) d->grab().save(folder + "/Form69.png");
  d->close();
  pump();
}

TEST_F(Form69Window, PortfolioAndBasketShowWhole) {
  addProduct("Un", "u1", 50, 60, 0);
  const qint64 ayse = addCustomer("Ayse", "Kaya");
  // A six-digit amount with decimals and both dates filled in give the columns long texts to fit.
  db::insert("musteriçeki", {{"musterino", ayse}, {"çekno", "K-1"}, {"tutarı", 123456.78},
                             {"tarih", db::isoDate(QDate::currentDate())},
                             {"vadetarihi", db::isoDate(QDate::currentDate().addDays(30))}});
  doc::DocumentFrame* w = purchaseWindow("Form11");
  chooseSupplier(w, addCustomer("Toptan", "Gıda"));
  w->Combo2->setCurrentText("Çek - Senet");
  scan(w, "u1");
  key(w->Text1, Qt::Key_F4);
  Form69* d = form69();
  ASSERT_NE(d, nullptr);
  endorse(d, "Kaya", "K-1");
  pump();
  // With an empty basket there would be no cells to check in the second grid, so the test stops
  // here if the cheque did not arrive.
  ASSERT_EQ(d->DataGrid2->model()->rowCount(), 1);
  expectWholeCells(d->DataGrid1);
  expectWholeCells(d->DataGrid2);
  d->close();
  pump();
}

// Purchase 40 of "Mehmet Demir", once settled with the customer cheque M-9 endorsed to him.
class Form69Correction : public Form69Window {
 protected:
  // Writes the settled purchase straight into the tables, as no window is needed to create it. The
  // figures agree with each other: 2 x 60 = 120, 18 percent tax 21.6, total 141.6, of which the
  // endorsed cheque paid 50.
  void SetUp() override {
    Form69Window::SetUp();
    mehmet_ = addCustomer("Mehmet", "Demir");
    const qint64 ayse = addCustomer("Ayse", "Kaya");
    const qint64 bolt = addProduct("Civata", "4040", 60, 90, 18);
    db::insert("stokgiriş", {{"alışkodu", 40}, {"stokkodu", bolt}, {"barkod", "4040"}, {"ürünisim", "Civata"},
                             {"kdv", 18}, {"alışfiyat", 60}, {"miktar", 2}, {"toplam", 120}, {"kdvtutar", 21.6},
                             {"toplamalış", 141.6}, {"alıştarihi", "2024-03-04"}, {"ayrıntı", "Çek - Senet"},
                             {"faturano", "F-55"}, {"carino", mehmet_}});
    db::insert("stokgirişayrıntı", {{"girişkodu", 40}, {"toplam", 120}, {"kdvtoplam", 21.6},
                                    {"ayrıntı", "Çek - Senet"}, {"satistarihi", "2024-03-04"}, {"iskonto", 0},
                                    {"tutar", 141.6}, {"faturano", "F-55"}, {"carino", mehmet_}});
    // The debt and its payment are separate rows with the same girisno of 40. A correction has to
    // replace them, not add to them.
    db::insert("acikhesap", {{"girisno", 40}, {"musterino", mehmet_}, {"ayrıntı", "Alış"}, {"tutarı", -141.6},
                             {"tarih", "2024-03-04"}});
    db::insert("acikhesap", {{"girisno", 40}, {"musterino", mehmet_}, {"ayrıntı", "Çek Verildi"},
                             {"ödeme", -50}, {"aciklama", "Ciro - Ort. Vade=30 "}});
    // girisno 40 ties the cheque to this purchase. Without it the correction would not put the
    // cheque into its basket.
    m9_ = db::insert("musteriçeki", {{"musterino", ayse}, {"çekno", "M-9"}, {"tutarı", 50}, {"girisno", 40},
                                     {"ödeme", 50}, {"ödemetarihi", "2024-03-04"}, {"ayrıntı", "Ciro Edildi"},
                                     {"ciroeden", "Kendim ciroladım"}, {"aciklama", "Verilen Cari=Mehmet Demir"},
                                     {"vadetarihi", db::isoDate(QDate::currentDate().addDays(30))}});
    // Tells the correction window which purchase to load when it opens.
    db::exec("UPDATE düzeltno SET alisno = 40");
  }
  static QStringList stored() {
    QStringList out;
    // Rows are joined as text in id order, so two calls compare with one ==. Null and empty look
    // alike in this form. The basket table is left out, because opening the dialog fills it.
    for (const char* sql : {"SELECT * FROM stokgiriş", "SELECT * FROM stokgirişayrıntı", "SELECT * FROM acikhesap",
                            "SELECT * FROM musteriçeki", "SELECT * FROM çek", "SELECT * FROM senet"}) {
      QSqlQuery q = db::exec(QString::fromUtf8(sql) + " ORDER BY id");
      while (q.next()) {
        QStringList f;
        for (int i = 0; i < q.record().count(); ++i) f << q.value(i).toString();
        out << f.join('|');
      }
    }
    return out;
  }
  qint64 mehmet_ = 0, m9_ = 0;
};

// The basket starts with the cheque the purchase was paid with (it used to start empty, the
// user taking the cheque again with F2): confirmed as it opens, the cheque stays endorsed.
TEST_F(Form69Correction, TheCorrectionEndorsesItsOldChequeAgainAndEscChangesNothing) {
  const QStringList before = stored();
  // The window may be deleted when it closes. QPointer turns null in that case, where a plain
  // pointer would dangle in the checks after the save.
  QPointer<Form113> w = open<Form113>("Form113");
  ASSERT_FALSE(w.isNull());
  ASSERT_EQ(w->Combo2->currentText(), "Çek - Senet");

  // Esc with the cheque in the basket: every stored row as it was, the window still open.
  key(w, Qt::Key_F4);
  Form69* d = form69();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Text4->text(), "Mehmet Demir");
  // A new purchase starts with the first customer in the portfolio view; here the dialog starts
  // with the owner of the cheque it took into the basket.
  EXPECT_EQ(d->Text12->text(), "Kaya") << "the cheque's customer is shown";
  EXPECT_EQ(d->Label24->text(), "50,00");
  // Taken again with F2, it is already there.
  endorse(d, "Kaya", "M-9");
  EXPECT_EQ(msgs_->lastText(), basket::kAlreadyIn);
  msgs_->clear();
  EXPECT_EQ(d->Label24->text(), "50,00");
  key(d->Text27, Qt::Key_Escape);
  pump();
  EXPECT_EQ(form69(), nullptr);
  EXPECT_EQ(stored(), before);
  ASSERT_FALSE(w.isNull());
  EXPECT_TRUE(w->isVisible());

  // Esc emptied the basket, so the cheque must come in again by itself on this second F4. F11 then
  // confirms it without any entry.
  key(w, Qt::Key_F4);
  d = form69();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Label24->text(), "50,00");
  key(d->Text27, Qt::Key_F11);
  pump();
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  // Hidden and deleted both count as closed, and the null check has to come first.
  EXPECT_TRUE(w.isNull() || !w->isVisible());
  const QSqlRecord m9 = db::row("SELECT * FROM musteriçeki WHERE id = ?", {m9_});
  EXPECT_EQ(m9.value("ayrıntı").toString(), "Ciro Edildi");
  EXPECT_EQ(m9.value("girisno").toLongLong(), 40);
  // One row each: the old debt and endorsement were replaced. Two would mean the correction was
  // booked on top of the first settlement.
  EXPECT_EQ(count("SELECT count(*) FROM acikhesap WHERE girisno = 40 AND ayrıntı = 'Çek Verildi'"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM acikhesap WHERE girisno = 40 AND ayrıntı = 'Alış'"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM stokgirişayrıntı WHERE girişkodu = 40"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM çekciro"), 0);
}
}  // namespace
