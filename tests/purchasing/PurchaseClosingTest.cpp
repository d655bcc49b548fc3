// Finishing a stock entry or a purchase invoice with F4: the checks, cash, old stock, and the
// supplier's open account in Form68, with real keys.
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "PurchaseWindowFixture.h"
#include "payments/SettlementDialog.h"
#include "payments/Windows.h"

namespace {
// entryOf100() sets supplier_ and number_, and the expect helpers compare stored rows with them,
// so a test has to call it before expectLedger(), expectStamped() or expectNextEntry(). Calling it
// again replaces both, and from then on the helpers speak of the latest entry.
class PurchaseClosing : public PurchaseWindowTest {
 protected:
  void SetUp() override {
    PurchaseWindowTest::SetUp();
    payments::registerWindows();
  }
  // A window with supplier "Toptan Gıda" (tax data Kadıköy / 123), dated 04.03.2024, with two
  // lines of 50 without VAT: a payable of 100.
  doc::DocumentFrame* entryOf100(const QString& name, const QString& kind) {
    // Tests call this in loops, so the card is made at the first call and shared by the later
    // ones. Its purchase price is 50 and its VAT 0, which is why two scans come to exactly 100.
    if (!db::scalar("SELECT count(*) FROM stokkart WHERE barkod = 'u1'").toInt())
      addProduct("Un", "u1", 50, 60, 0);
    doc::DocumentFrame* w = purchaseWindow(name);
    // A new supplier for each call keeps balance(supplier_) free of what an earlier pass of a loop
    // booked.
    supplier_ = addCustomer("Toptan", "Gıda");
    db::exec("UPDATE musteri SET vergidairesi = 'Kadıköy', vergino = '123' WHERE müşterino = ?",
             {supplier_});
    // The tax data has to be on the supplier's record by now, because expectStamped() later looks
    // for it on the purchase lines.
    chooseSupplier(w, supplier_);
    w->Text23->setText(name == "Form11" ? "F-55" : "");
    w->DTPicker1->setDate(QDate(2024, 3, 4));
    w->Combo2->setCurrentText(kind);
    // Scanning the same barcode twice gives two lines of quantity 1, not one line of 2.
    // expectStamped() and the row counts of the grid rely on that.
    scan(w, "u1");
    scan(w, "u1");
    // Read before F4: a finished entry moves the window on to the next number, while the stored
    // rows keep this one.
    number_ = w->documentNumber();
    EXPECT_EQ(w->Text12->text(), "100,00");
    return w;
  }
  // Every stored purchase line, field by field: what F4 must leave as it was.
  static QStringList storedLines() {
    QStringList out;
    // The fixed order by id lets two snapshots be compared as plain lists, and taking whole rows
    // also catches a change in a column no test names. A null and an empty text look the same
    // here.
    QSqlQuery q = db::exec("SELECT * FROM stokgiriş ORDER BY id");
    while (q.next()) {
      QStringList fields;
      for (int i = 0; i < q.record().count(); ++i) fields << q.value(i).toString();
      out << fields.join('|');
    }
    return out;
  }
  // Negative while the supplier is owed money. A debt is booked as a negative tutarı and a payment
  // as a negative ödeme that is taken off it: -100 with 25 paid gives -100 - (-25) = -75.
  static double balance(qint64 supplier) {
    return db::scalar("SELECT bakiye FROM musteribakiye WHERE musterino = ?", {supplier}).toDouble();
  }
  // A table name cannot be bound as a query parameter, so it is put into the SQL text; callers
  // pass literals.
  static int count(const char* table) {
    return db::scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
  }
  // Null when no Form68 is open, so tests use it both to get the dialog and to check that it has
  // gone.
  static SettlementDialog* form68() {
    return qobject_cast<SettlementDialog*>(windows::find("Form68"));
  }
  // The purchase window has a DTPicker1 of its own, so the search starts at the dialog to get the
  // due date and not the purchase date.
  static QDateEdit* dueDate(QWidget* d) { return d->findChild<QDateEdit*>("DTPicker1"); }
  // Opens Form68 from the window with F4 and types the down payment.
  static SettlementDialog* openAccount(doc::DocumentFrame* w, const QString& down) {
    key(w->Text1, Qt::Key_F4);
    SettlementDialog* d = form68();
    // Callers have to check for null before they go on, since F4 may have been refused.
    if (!d) return nullptr;
    d->Text27->setFocus();
    // The box starts with "0"; selecting it makes the typed amount replace it instead of being
    // added to it.
    d->Text27->selectAll();
    type(d->Text27, down);
    return d;
  }
  // The ledger rows in order, each for this entry and this supplier, each listed field as given
  // (a null value: the field stays empty).
  void expectLedger(const std::vector<QVariantMap>& want) const {
    // Reads the whole table without a filter, so a stray row fails the test too. Tests that finish
    // several entries have to empty acikhesap between them.
    QSqlQuery q = db::exec("SELECT * FROM acikhesap ORDER BY id");
    size_t i = 0;
    for (; q.next(); ++i) {
      // Stops at a surplus row before want[i] is read out of range. Missing rows are caught by the
      // comparison after the loop, for which i is declared outside it.
      ASSERT_LT(i, want.size());
      SCOPED_TRACE(i);
      const QSqlRecord r = q.record();
      EXPECT_EQ(r.value("girisno").toLongLong(), number_);
      EXPECT_EQ(r.value("musterino").toLongLong(), supplier_);
      EXPECT_TRUE(r.value("satisno").isNull());
      EXPECT_TRUE(r.value("ceksenetno").isNull());
      for (auto it = want[i].cbegin(); it != want[i].cend(); ++it) {
        const QVariant got = r.value(it.key());
        // A default QVariant in the wanted map means that the column must be null. Amounts are
        // compared as numbers and the rest as text, so upper and lower case count.
        if (!it.value().isValid())
          EXPECT_TRUE(got.isNull()) << it.key().toStdString();
        else if (it.value().typeId() == QMetaType::Double)
          EXPECT_DOUBLE_EQ(got.toDouble(), it.value().toDouble()) << it.key().toStdString();
        else
          EXPECT_EQ(got.toString(), it.value().toString()) << it.key().toStdString();
      }
    }
    EXPECT_EQ(i, want.size());
  }
  // Every line of the entry carries the kind and the account data.
  void expectStamped(const QString& kind, const QString& invoiceNo) const {
    // The conditions are joined in one count, so a line that misses a single field drops out and
    // the result is no longer 2.
    EXPECT_EQ(db::scalar("SELECT count(*) FROM stokgiriş WHERE alışkodu = ? AND ayrıntı = ? AND "
                         "faturano = ? AND carino = ? AND vergidaire = 'Kadıköy' AND vergino = '123'",
                         {number_, kind, invoiceNo, supplier_})
                  .toInt(),
              2);
  }
  void expectNextEntry(doc::DocumentFrame* w, const QString& kind) const {
    // The stored counter and the number in the window must both move by exactly one; otherwise the
    // next entry would reuse or skip a number.
    EXPECT_EQ(db::counter("girisno", "alışkodu"), number_ + 1);
    EXPECT_EQ(w->documentNumber(), number_ + 1);
    EXPECT_EQ(w->Label8->text(), QString::number(number_ + 1));
    for (QLineEdit* b : {w->Text22, w->Text23, w->Text24, w->Text25, w->Text26}) {
      SCOPED_TRACE(b->objectName().toStdString());
      EXPECT_EQ(b->text(), "");
    }
    EXPECT_EQ(w->DataGrid5->model()->rowCount(), 0);
    // The payment kind is carried over to the next entry, whereas the date goes back to today and
    // the discount to 0.
    EXPECT_EQ(w->Combo2->currentText(), kind);
    EXPECT_EQ(w->DTPicker1->date(), QDate::currentDate());
    EXPECT_EQ(w->Text9->text(), "0");
  }
  qint64 supplier_ = 0, number_ = 0;
};
}  // namespace

TEST_F(PurchaseClosing, CashBooksTheDebtAndItsPaymentAndStartsTheNextEntry) {
  for (const char* name : {"Form2", "Form11"}) {
    SCOPED_TRACE(name);
    // expectLedger() reads the whole table, so the rows of the previous window have to go first.
    // The summary rows may stay, as they are looked up by entry number.
    db::exec("DELETE FROM acikhesap");
    doc::DocumentFrame* w = entryOf100(name, "Peşin");
    // Kept now because finishing the entry empties Text23.
    const QString invoiceNo = w->Text23->text();
    msgs_->clear();
    key(w->Text1, Qt::Key_F4);
    EXPECT_TRUE(msgs_->empty());
    expectStamped("Peşin", invoiceNo);
    const QVariant none;
    // Cash is booked as a debt and a payment on the same day, not as nothing at all. Both rows
    // carry the invoice number, and the debt falls due on the purchase date.
    expectLedger({{{"ayrıntı", "Alış"}, {"aciklama", "Stok Giriş"}, {"tutarı", -100.0},
                   {"tarih", "2024-03-04"}, {"vadetarihi", "2024-03-04"}, {"ödeme", none},
                   {"faturano", invoiceNo}},
                  {{"ayrıntı", "Ödeme"}, {"aciklama", "Peşin Alış"}, {"ödeme", -100.0},
                   {"ödemetarihi", "2024-03-04"}, {"tutarı", none}, {"faturano", invoiceNo}}});
    const QSqlRecord s = db::row("SELECT * FROM stokgirişayrıntı WHERE girişkodu = ?", {number_});
    EXPECT_EQ(db::scalar("SELECT count(*) FROM stokgirişayrıntı WHERE girişkodu = ?", {number_}).toInt(), 1);
    EXPECT_EQ(s.value("ayrıntı").toString(), "Peşin");
    EXPECT_DOUBLE_EQ(s.value("toplam").toDouble(), 100);
    EXPECT_DOUBLE_EQ(s.value("kdvtoplam").toDouble(), 0);
    EXPECT_DOUBLE_EQ(s.value("tutar").toDouble(), 100);
    EXPECT_DOUBLE_EQ(s.value("iskontosuztutar").toDouble(), 100);
    EXPECT_DOUBLE_EQ(s.value("iskonto").toDouble(), 0);
    EXPECT_EQ(s.value("satistarihi").toString(), "2024-03-04");
    EXPECT_EQ(s.value("faturano").toString(), invoiceNo);
    EXPECT_EQ(s.value("carino").toLongLong(), supplier_);
    EXPECT_EQ(s.value("vergidaire").toString(), "Kadıköy");
    EXPECT_EQ(s.value("vergino").toString(), "123");
    // The debt of -100 and the payment of -100 cancel out: -100 - (-100) = 0.
    EXPECT_DOUBLE_EQ(balance(supplier_), 0);
    expectNextEntry(w, "Peşin");
    discard(w);
  }
}

// Stock that was already in the depot creates no debt and no payment, so the ledger stays empty.
// The lines are still stamped, the summary row is written and the entry number is used up.
TEST_F(PurchaseClosing, OldStockWritesTheSummaryRowAndNoLedgerRow) {
  doc::DocumentFrame* w = entryOf100("Form2", "Depodaki Eski Stok");
  key(w->Text1, Qt::Key_F4);
  expectStamped("Depodaki Eski Stok", "");
  EXPECT_EQ(count("acikhesap"), 0);
  EXPECT_EQ(db::scalar("SELECT ayrıntı FROM stokgirişayrıntı WHERE girişkodu = ?", {number_}).toString(),
            "Depodaki Eski Stok");
  expectNextEntry(w, "Depodaki Eski Stok");
}

TEST_F(PurchaseClosing, WhatF4RefusesWritesNothing) {
  struct Case {
    const char* kind;
    bool lines;
    const char* text;
    const char* title;
    msg::Icon icon;
  };
  // The check for lines comes before the check of the kind: "Seçiniz" without lines gets the
  // message about missing lines. Letter case counts as well, so "peşin" is refused where "Peşin"
  // would pass.
  const Case cases[] = {
      {"Peşin", false, "Zaten Kayıt Eklememişsiniz!", "Bilgi", msg::Icon::Information},
      {"Seçiniz", false, "Zaten Kayıt Eklememişsiniz!", "Bilgi", msg::Icon::Information},
      {"Seçiniz", true, "Ödeme Şeklini Seçiniz", "", msg::Icon::None},
      // A kind that is none of the list is refused as the prompt is.
      {"peşin", true, "Ödeme Şeklini Seçiniz", "", msg::Icon::None},
      {"Kredi Kartı", true, "Ödeme Şeklini Seçiniz", "", msg::Icon::None},
  };
  for (const char* name : {"Form2", "Form11"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name) + " " + c.kind);
      doc::DocumentFrame* w = c.lines ? entryOf100(name, c.kind) : readyWindow(name);
      // readyWindow() is not given a kind, so it is set here for the cases without lines; for the
      // others this repeats what entryOf100() did.
      w->Combo2->setCurrentText(c.kind);
      const qint64 number = w->documentNumber();
      const QStringList before = storedLines();
      // Cleared after the set-up, so that the single message counted below can only come from F4.
      msgs_->clear();
      key(w->Text1, Qt::Key_F4);
      ASSERT_EQ(msgs_->calls().size(), 1u);
      EXPECT_EQ(msgs_->lastText(), c.text);
      EXPECT_EQ(msgs_->lastTitle(), c.title);
      EXPECT_EQ(msgs_->last().icon, c.icon);
      EXPECT_EQ(storedLines(), before);
      EXPECT_EQ(count("stokgirişayrıntı"), 0);
      EXPECT_EQ(count("acikhesap"), 0);
      EXPECT_EQ(w->documentNumber(), number);
      EXPECT_EQ(w->DataGrid5->model()->rowCount(), c.lines ? 2 : 0);
      discard(w);
    }
  }
}

TEST_F(PurchaseClosing, OpenAccountAndPapersHandOverToTheirDialogs) {
  std::vector<QString> asked;
  // Takes the place of the real dialogs and just notes which one is asked for. It holds asked by
  // reference, so it is meant for use within this test body alone.
  payment::setOpener([&asked](DocumentWindow*, const QString& dialog) {
    asked.push_back(dialog);
    return true;
  });
  doc::DocumentFrame* w = entryOf100("Form11", "Açık Hsp.");
  const QStringList before = storedLines();
  key(w->Text1, Qt::Key_F4);
  // The first F4 wrote nothing, so the same purchase can change its kind and be sent to the other
  // dialog.
  w->Combo2->setCurrentText("Çek - Senet");
  key(w->Text1, Qt::Key_F4);
  EXPECT_EQ(asked, (std::vector<QString>{"Form68", "Form69"}));
  // Nothing is written until a dialog confirms.
  EXPECT_EQ(storedLines(), before);
  EXPECT_EQ(count("stokgirişayrıntı"), 0);
  EXPECT_EQ(count("acikhesap"), 0);
  EXPECT_EQ(w->documentNumber(), number_);
}

TEST_F(PurchaseClosing, OpenAccountWithADownPaymentAndADueDate) {
  doc::DocumentFrame* w = entryOf100("Form11", "Açık Hsp.");
  SettlementDialog* d = openAccount(w, "25");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), "Açık / Vadeli Hesap Girişi");
  EXPECT_EQ(d->windowModality(), Qt::WindowModal);
  EXPECT_EQ(d->Label8->text(), "100,00");
  // What is left to pay follows the typed amount: 100 - 25 = 75. The due date starts at the
  // purchase date until it is changed.
  EXPECT_EQ(d->Label5->text(), "75,00");
  EXPECT_EQ(dueDate(d)->date(), QDate(2024, 3, 4));
  dueDate(d)->setDate(QDate(2024, 5, 1));
  // The purchase is held while the dialog is open.
  scan(w, "u1");
  EXPECT_EQ(w->DataGrid5->model()->rowCount(), 2);
  msgs_->clear();
  // F11 confirms; the events are pumped before form68() is asked whether the dialog has gone.
  key(d->Text27, Qt::Key_F11);
  pump();
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  EXPECT_EQ(form68(), nullptr);

  const QVariant none;
  // This differs from cash: the text is "Stok giriş" with a small g, the debt takes the due date
  // from the dialog, and the down payment row has neither invoice number nor due date.
  expectLedger({{{"ayrıntı", "Alış"}, {"aciklama", "Stok giriş"}, {"tutarı", -100.0},
                 {"tarih", "2024-03-04"}, {"vadetarihi", "2024-05-01"}, {"faturano", "F-55"},
                 {"ödeme", none}, {"ödemetarihi", none}},
                {{"ayrıntı", "Ödeme"}, {"aciklama", "Peşinat"}, {"ödeme", -25.0},
                 {"ödemetarihi", "2024-03-04"}, {"faturano", none}, {"tutarı", none},
                 {"tarih", none}, {"vadetarihi", none}}});
  EXPECT_DOUBLE_EQ(balance(supplier_), -75);
  expectStamped("Açık Hsp.", "F-55");
  const QSqlRecord s = db::row("SELECT * FROM stokgirişayrıntı WHERE girişkodu = ?", {number_});
  EXPECT_EQ(s.value("ayrıntı").toString(), "Açık Hsp.");
  // The summary row keeps the full payable of 100, not the 75 still open.
  EXPECT_DOUBLE_EQ(s.value("tutar").toDouble(), 100);
  EXPECT_EQ(s.value("faturano").toString(), "F-55");
  expectNextEntry(w, "Açık Hsp.");
}

TEST_F(PurchaseClosing, TheOpenAccountDialogStandsAtItsSizeWithItsCaptions) {
  doc::DocumentFrame* w = entryOf100("Form2", "Açık Hsp.");
  key(w->Text1, Qt::Key_F4);
  SettlementDialog* d = form68();
  ASSERT_NE(d, nullptr);
  pump();
  // The sizes are given in twips, 15 to a pixel: 3840 / 15 = 256 wide and 3360 / 15 = 224 high,
  // with 2 pixels of tolerance.
  EXPECT_NEAR(d->frameGeometry().width(), 3840 / 15, 2);
  EXPECT_NEAR(d->frameGeometry().height(), 3360 / 15, 2);
  EXPECT_FALSE(d->windowFlags() & Qt::WindowMaximizeButtonHint);
  QStringList captions;
  // Captions are the labels without an object name, which leaves out value labels such as Label5
  // and Label8. The list also fixes their order among the dialog's children.
  for (QLabel* l : d->findChildren<QLabel*>())
    if (l->objectName().isEmpty()) captions << l->text();
  EXPECT_EQ(captions, (QStringList{"Tutar", "Peşinat", "Vade Tarihi", "Kalan Tutar"}));
  ASSERT_NE(d->Command2, nullptr);
  EXPECT_EQ(d->Command2->text(), "Aktar (F11)");
  EXPECT_EQ(d->Text27->text(), "0");
  EXPECT_EQ(d->Label5->text(), "100,00");
  for (QWidget* c : d->findChildren<QWidget*>()) {
    // Separate windows, hidden widgets and widgets without a size have no place in the layout to
    // check.
    if (c->isWindow() || !c->isVisibleTo(d) || c->size().isEmpty()) continue;
    EXPECT_TRUE(c->parentWidget()->rect().contains(c->geometry())) << c->objectName().toStdString();
  }
  d->close();
  pump();
}

TEST_F(PurchaseClosing, EnterInTheDownPaymentConfirmsAndZeroWritesNoDownPaymentRow) {
  doc::DocumentFrame* w = entryOf100("Form2", "Açık Hsp.");
  SettlementDialog* d = openAccount(w, "0");
  ASSERT_NE(d, nullptr);
  // Enter in the amount box does what F11 does. With a down payment of 0 just the debt row is
  // booked, so the balance is the full -100.
  key(d->Text27, Qt::Key_Return);
  pump();
  EXPECT_EQ(form68(), nullptr);
  EXPECT_EQ(count("acikhesap"), 1);
  const QSqlRecord r = db::row("SELECT * FROM acikhesap");
  EXPECT_DOUBLE_EQ(r.value("tutarı").toDouble(), -100);
  EXPECT_EQ(r.value("faturano").toString(), "");  // a stock entry without an invoice number
  EXPECT_EQ(r.value("vadetarihi").toString(), "2024-03-04");
  EXPECT_DOUBLE_EQ(balance(supplier_), -100);
  expectNextEntry(w, "Açık Hsp.");
}

TEST_F(PurchaseClosing, ADownPaymentAboveTheTotalIsBookedAsTyped) {
  doc::DocumentFrame* w = entryOf100("Form2", "Açık Hsp.");
  SettlementDialog* d = openAccount(w, "130");
  ASSERT_NE(d, nullptr);
  // A payment above the total is not cut down: 100 - 130 shows -30,00, and the balance ends at
  // -100 - (-130) = 30 in the shop's favour.
  EXPECT_EQ(d->Label5->text(), "-30,00");
  key(d->Text27, Qt::Key_F11);
  pump();
  EXPECT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM acikhesap WHERE ayrıntı = 'Ödeme'").toDouble(), -130);
  EXPECT_DOUBLE_EQ(balance(supplier_), 30);
  EXPECT_EQ(w->documentNumber(), number_ + 1);
}

TEST_F(PurchaseClosing, ADownPaymentThatIsNoAmountOrNegativeIsRefused) {
  struct Case {
    const char* typed;
    const char* text;
  };
  const Case cases[] = {{"-5", "Peşinat 0'dan küçük olamaz!"}, {"1,2,3", "Peşinat hatalı girildi!"}};
  doc::DocumentFrame* w = entryOf100("Form11", "Açık Hsp.");
  key(w->Text1, Qt::Key_F4);
  SettlementDialog* d = form68();
  ASSERT_NE(d, nullptr);
  // The box takes amounts only: a minus typed or pasted does not get in.
  d->Text27->selectAll();
  // The "0" is selected at this point, so a minus that was let in would have replaced it.
  type(d->Text27, "-");
  EXPECT_EQ(d->Text27->text(), "0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // QLineEdit::setText() does not ask the validator, so this reaches the check made on
    // confirming, which the keyboard cannot.
    d->Text27->setText(c.typed);  // as if it had got in all the same
    msgs_->clear();
    key(d->Text27, Qt::Key_F11);
    pump();
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastText(), c.text);
    // The very same dialog is still open after a refusal, and the second case is tried in it.
    EXPECT_EQ(form68(), d);
    EXPECT_EQ(count("acikhesap"), 0);
    EXPECT_EQ(count("stokgirişayrıntı"), 0);
    EXPECT_EQ(w->documentNumber(), number_);
  }
}

TEST_F(PurchaseClosing, EscInTheOpenAccountDialogWritesNothingAndALaterF4Works) {
  doc::DocumentFrame* w = entryOf100("Form11", "Açık Hsp.");
  const QStringList before = storedLines();
  SettlementDialog* d = openAccount(w, "25");
  ASSERT_NE(d, nullptr);
  dueDate(d)->setDate(QDate(2024, 6, 1));
  key(d->Text27, Qt::Key_Escape);
  pump();
  EXPECT_EQ(form68(), nullptr);
  EXPECT_EQ(count("acikhesap"), 0);
  EXPECT_EQ(count("stokgirişayrıntı"), 0);
  EXPECT_EQ(storedLines(), before);
  // Esc gives nothing away: the counter, the window's number and the chosen supplier are as they
  // were before F4.
  EXPECT_EQ(db::counter("girisno", "alışkodu"), number_);
  EXPECT_EQ(w->documentNumber(), number_);
  EXPECT_EQ(w->Text22->text(), QString::number(supplier_));
  // The purchase is free again: a line can be added, and F4 opens a fresh dialog.
  scan(w, "u1");
  EXPECT_EQ(w->Text12->text(), "150,00");
  // The third line of 50 makes the total 150. The new dialog reads the window again, so the due
  // date is 4 March once more and not the 1 June set in the dismissed one.
  d = openAccount(w, "0");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Label8->text(), "150,00");
  EXPECT_EQ(dueDate(d)->date(), QDate(2024, 3, 4));
  key(d->Text27, Qt::Key_F11);
  pump();
  EXPECT_EQ(count("acikhesap"), 1);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT tutarı FROM acikhesap").toDouble(), -150);
  EXPECT_EQ(w->documentNumber(), number_ + 1);
}

TEST_F(PurchaseClosing, AFailedSummaryWriteLeavesNoLedgerRowAndTheSameNumber) {
  for (const char* kind : {"Peşin", "Açık Hsp."}) {
    SCOPED_TRACE(kind);
    doc::DocumentFrame* w = entryOf100("Form11", kind);
    const QStringList before = storedLines();
    // Makes SQLite abort the insert of the summary row. Ledger rows and line stamps must then be
    // absent as well, which shows that the writes of one F4 or F11 stand or fall together.
    db::exec("CREATE TRIGGER f BEFORE INSERT ON stokgirişayrıntı BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
    msgs_->clear();
    SettlementDialog* d = nullptr;
    if (QString(kind) == "Peşin") {
      key(w->Text1, Qt::Key_F4);
    } else {
      d = openAccount(w, "25");
      ASSERT_NE(d, nullptr);
      key(d->Text27, Qt::Key_F11);
      pump();
    }
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastTitle(), "Hata");
    EXPECT_EQ(count("acikhesap"), 0);
    EXPECT_EQ(count("stokgirişayrıntı"), 0);
    EXPECT_EQ(storedLines(), before);
    EXPECT_EQ(db::counter("girisno", "alışkodu"), number_);
    EXPECT_EQ(w->documentNumber(), number_);
    EXPECT_EQ(w->DataGrid5->model()->rowCount(), 2);
    // The dialog stays open to try again; mended, the same confirm books it.
    db::exec("DROP TRIGGER f");
    // For cash d is null and the retry is F4 in the window; for the open account it is F11 in the
    // dialog that stayed open.
    if (d) {
      EXPECT_EQ(form68(), d);
      key(d->Text27, Qt::Key_F11);
    } else {
      key(w->Text1, Qt::Key_F4);
    }
    pump();
    EXPECT_EQ(count("stokgirişayrıntı"), 1);
    // Two rows for either kind: the debt with the cash payment, or the debt with the down payment
    // of 25.
    EXPECT_EQ(count("acikhesap"), 2);
    EXPECT_EQ(w->documentNumber(), number_ + 1);
    // The next kind counts these tables as a whole, so they have to be empty again.
    db::exec("DELETE FROM acikhesap");
    db::exec("DELETE FROM stokgirişayrıntı");
    discard(w);
  }
}

TEST_F(PurchaseClosing, TheSummaryRowKeepsItsFiguresWithoutSign) {
  struct Case {
    const char* discount;
    double ledger;    // tutarı and ödeme of the cash rows
    double payable;   // the summary row's tutar
    double iskonto;
  };
  // A discount above the gross is refused at F4 (the table over every document window); one
  // within it lowers the payable, the ledger rows and the summary row alike.
  const Case cases[] = {{"", -100, 100, 0}, {"40", -60, 60, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.discount);
    db::exec("DELETE FROM acikhesap");
    doc::DocumentFrame* w = entryOf100("Form2", "Peşin");
    // Set after entryOf100(), which itself expects the payable to be the undiscounted 100.
    w->Text9->setText(c.discount);
    key(w->Text1, Qt::Key_F4);
    EXPECT_DOUBLE_EQ(db::scalar("SELECT tutarı FROM acikhesap WHERE ayrıntı = 'Alış'").toDouble(), c.ledger);
    EXPECT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM acikhesap WHERE ayrıntı = 'Ödeme'").toDouble(), c.ledger);
    const QSqlRecord s = db::row("SELECT tutar, iskonto, toplam FROM stokgirişayrıntı WHERE girişkodu = ?",
                                 {number_});
    EXPECT_DOUBLE_EQ(s.value("tutar").toDouble(), c.payable);
    EXPECT_DOUBLE_EQ(s.value("iskonto").toDouble(), c.iskonto);
    EXPECT_DOUBLE_EQ(s.value("toplam").toDouble(), 100);
    EXPECT_DOUBLE_EQ(balance(supplier_), 0);
    EXPECT_EQ(w->Text9->text(), "0");
    discard(w);
  }
}
