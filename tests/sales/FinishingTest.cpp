/*
 * Checks what F4 writes when it closes a cash sale or an invoice: the lines' payment kind, one
 * summary row in satışayrıntı, the customer's account rows in acikhesap and the next document
 * number. Cash is finished in the window itself; the other payment kinds hand over to a dialog,
 * which the tests replace with a recorder or act out by calling the window's closing methods.
 * Document numbers are read before F4, because a finished window has already moved on to the next
 * one.
 */
#include "SaleWindowFixture.h"

namespace {
class Finishing : public SaleWindowTest {
 protected:
  // Records the payment dialogs the windows ask for.
  void recordDialogs() {
    // Stands in for the real dialogs: it stores the name and the document and opens nothing, so
    // the sale stays as F4 left it. The lambda holds this, so it must not be called once the
    // fixture object is gone.
    payment::setOpener([this](DocumentWindow* doc, const QString& name) {
      dialogs_.push_back(name);
      doc_ = doc;
      return true;
    });
  }
  // An invoice to customer `customer_` with two lines of 100 at 18 %, set to finish in cash.
  Form12* invoiceInCash() {
    addProduct("Masa", "m1", 60, 100, 18);
    customer_ = addCustomer("Deniz", "Ak");
    // Without a WHERE clause this reaches all customers stored so far; the finished lines are
    // later expected to carry these tax values.
    db::exec("UPDATE musteri SET vergidairesi = 'Kadıköy', vergino = '123'");
    Form12* w = invoice();
    // Both numbers are kept now, since a finished invoice leaves the window showing the next ones.
    number_ = w->documentNumber();
    invoiceNo_ = w->Text23->text();
    chooseCustomer(w, customer_);
    scan(w, "m1");
    scan(w, "m1");
    w->Combo2->setCurrentText("Peşin");
    return w;
  }
  std::vector<QString> dialogs_;
  DocumentWindow* doc_ = nullptr;
  qint64 customer_ = 0, number_ = 0;
  QString invoiceNo_;
};
}  // namespace

TEST_F(Finishing, ACashSaleOfThreeLinesFinishedInCash) {
  addProduct("A", "1", 5, 10, 18);
  addProduct("B", "2", 1, 2.5, 8);
  addProduct("C", "3", 20, 30, 0);
  Form3* w = cashSale();
  const qint64 n = w->documentNumber();
  for (const char* b : {"1", "2", "3"}) scan(w, b);
  w->Text9->setText("1,3");
  key(w->Text1, Qt::Key_F4);
  // An open cash line carries 'Pesin' with a plain s; finishing writes 'Peşin', so this condition
  // counts just the lines that were closed.
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satış WHERE satışkodu = ? AND ayrıntı = 'Peşin'", {n})
                .toInt(),
            3);
  const QSqlRecord s = db::row("SELECT * FROM satışayrıntı");
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satışayrıntı").toInt(), 1);
  EXPECT_EQ(s.value("satışkodu").toLongLong(), n);
  EXPECT_EQ(s.value("ayrıntı").toString(), "Peşin");
  // Net prices 10 + 2.5 + 30 = 42.5 and tax 1.8 + 0.2 + 0 = 2 make 44.5; less the discount of 1.3
  // that is 43.2. The profit of 5 + 1.5 + 10 = 16.5 is stored before the discount.
  EXPECT_DOUBLE_EQ(s.value("toplam").toDouble(), 42.5);
  EXPECT_DOUBLE_EQ(s.value("kdvtoplam").toDouble(), 2);
  EXPECT_DOUBLE_EQ(s.value("iskontosuztutar").toDouble(), 44.5);
  EXPECT_DOUBLE_EQ(s.value("iskonto").toDouble(), 1.3);
  EXPECT_DOUBLE_EQ(s.value("tutar").toDouble(), 43.2);
  EXPECT_DOUBLE_EQ(s.value("iskontosuzkar").toDouble(), 16.5);
  EXPECT_TRUE(s.value("posno").isNull());
  EXPECT_TRUE(s.value("cekimtürü").isNull());
  EXPECT_EQ(db::counter("satışno", "satışkodu"), n + 1);
  EXPECT_EQ(w->Label8->text(), QString::number(n + 1));
  EXPECT_EQ(w->Text9->text(), "0");
  EXPECT_EQ(w->DataGrid5->model()->rowCount(), 0);
  // focusWidget() on the window names the child that last took the focus within it, so the check
  // holds even when the window is not the active one.
  EXPECT_EQ(w->focusWidget(), w->Text1);
  EXPECT_EQ(w->Label29->text(), "");
  EXPECT_TRUE(msgs_->empty());
  // Ready for the next sale.
  scan(w, "1");
  EXPECT_EQ(lines(n + 1), 1);
}

TEST_F(Finishing, AnInvoiceFinishedInCash) {
  Form12* w = invoiceInCash();
  const qint64 n = number_, customer = customer_;
  const QString invoiceNo = invoiceNo_;
  key(w->Text1, Qt::Key_F4);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satış WHERE satışkodu = ? AND ayrıntı = 'Peşin' "
                       "AND faturano = ? AND carino = ? AND vergidaire = 'Kadıköy' "
                       "AND vergino = '123'",
                       {n, invoiceNo, customer})
                .toInt(),
            2);
  // A cash invoice still passes through the customer's account, as a debt of 2 × 100 × 1.18 = 236
  // and a payment of the same sum, so the balance does not move. The debt row leaves ödeme null
  // and the payment row leaves tutarı null.
  QSqlQuery q = db::exec("SELECT ayrıntı, aciklama, tutarı, ödeme, satisno, musterino, faturano, "
                         "tarih, ödemetarihi FROM acikhesap ORDER BY id");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), "Satış");
  EXPECT_EQ(q.value(1).toString(), "Stok Çıkış");
  EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 236);
  EXPECT_TRUE(q.value(3).isNull());
  EXPECT_EQ(q.value(4).toLongLong(), n);
  EXPECT_EQ(q.value(5).toLongLong(), customer);
  EXPECT_EQ(q.value(6).toString(), invoiceNo);
  EXPECT_EQ(q.value(7).toString(), db::isoDate(QDate::currentDate()));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), "Tahsilat");
  EXPECT_EQ(q.value(1).toString(), "Peşin Satış");
  EXPECT_TRUE(q.value(2).isNull());
  EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 236);
  EXPECT_EQ(q.value(8).toString(), db::isoDate(QDate::currentDate()));
  EXPECT_FALSE(q.next());
  const QSqlRecord s = db::row("SELECT * FROM satışayrıntı");
  EXPECT_DOUBLE_EQ(s.value("tutar").toDouble(), 236);
  EXPECT_EQ(s.value("faturano").toString(), invoiceNo);
  EXPECT_EQ(s.value("carino").toLongLong(), customer);
  // The next invoice has the next numbers; the account block stays.
  EXPECT_EQ(w->documentNumber(), n + 1);
  EXPECT_EQ(w->Text23->text(), QString::number(invoiceNo.toLongLong() + 1));
  EXPECT_EQ(w->Text22->text(), QString::number(customer));
  EXPECT_EQ(w->Text27->text(), "");  // no product left loaded behind the cleared labels
}

TEST_F(Finishing, AFailedSummaryWriteLeavesTheSaleOpenAndNothingWritten) {
  Form12* w = invoiceInCash();
  const qint64 n = number_;
  const QString invoiceNo = invoiceNo_;
  // The trigger makes the summary insert fail. In SQLite, ABORT undoes that one statement and
  // leaves the transaction open, so stamps, account rows and counters written alongside it vanish
  // only if the whole closing is rolled back.
  db::exec("CREATE TRIGGER f BEFORE INSERT ON satışayrıntı BEGIN SELECT RAISE(ABORT, 'x'); END");
  msgs_->clear();
  key(w->Text1, Qt::Key_F4);
  EXPECT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastTitle(), "Hata");
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satış WHERE ayrıntı = 'Peşin'").toInt(), 0);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM acikhesap").toInt(), 0);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satışayrıntı").toInt(), 0);
  // Both counters hold the numbers of the document still open, so a failed closing must not raise
  // them.
  EXPECT_EQ(db::counter("satışno", "satışkodu"), n);
  EXPECT_EQ(db::counter("faturano", "faturano"), invoiceNo.toLongLong());
  EXPECT_EQ(w->documentNumber(), n);
  EXPECT_EQ(w->Text23->text(), invoiceNo);
  EXPECT_EQ(w->DataGrid5->model()->rowCount(), 2);
  // Mended, it finishes.
  db::exec("DROP TRIGGER f");
  key(w->Text1, Qt::Key_F4);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satışayrıntı").toInt(), 1);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM acikhesap").toInt(), 2);
}

TEST_F(Finishing, TheOtherKindsHandOverToTheirDialogs) {
  recordDialogs();
  addProduct("A", "1", 5, 10, 18);
  const qint64 customer = addCustomer("Ece", "Su");
  Form3* cash = cashSale();
  Form12* inv = invoice();
  chooseCustomer(inv, customer);
  scan(cash, "1");
  scan(inv, "1");
  const std::pair<const char*, const char*> cashKinds[] = {
      {"Kredi Kartı", "Form64"}, {"Açık Hsp.", "Form61"}, {"Taksitli", "Form63"},
      {"Çek - Senet", "Form70"}};
  for (const auto& [kind, dialog] : cashKinds) {
    // One sale serves all four kinds, because a handover leaves it open with its line.
    cash->Combo2->setCurrentText(kind);
    key(cash->Text1, Qt::Key_F4);
    EXPECT_EQ(dialogs_.back(), dialog);
    EXPECT_EQ(doc_, static_cast<DocumentWindow*>(cash));
  }
  const std::pair<const char*, const char*> invoiceKinds[] = {
      {"Kredi Kartı", "Form64"}, {"Açık Hsp.", "Form71"}, {"Taksitli", "Form72"},
      {"Çek - Senet", "Form73"}};
  for (const auto& [kind, dialog] : invoiceKinds) {
    inv->Combo2->setCurrentText(kind);
    key(inv->Text1, Qt::Key_F4);
    EXPECT_EQ(dialogs_.back(), dialog);
  }
  // Nothing is stamped or closed until a dialog confirms.
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satış WHERE ayrıntı IN ('Pesin', 'Açık Hsp.')").toInt(), 2);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satışayrıntı").toInt(), 0);
}

TEST_F(Finishing, ADialogConfirmingClosesTheSaleInItsTransaction) {
  addProduct("A", "1", 5, 10, 18);
  Form3* w = cashSale();
  const qint64 n = w->documentNumber();
  scan(w, "1");
  w->Combo2->setCurrentText("Kredi Kartı");
  w->setPaymentDialogOpen(true);
  // Locked while the dialog is open: no line, no finish, no cancel, no close.
  scan(w, "1");
  key(w->Text1, Qt::Key_F4);
  key(w->Text1, Qt::Key_F9);
  key(w->Text1, Qt::Key_Escape);
  pump();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(lines(n), 1);
  // What the card dialog does on confirm.
  ASSERT_TRUE(db::transaction([&] {
    w->setCardReturn("taksitliçekim", 3);
    w->setSaleCustomer(9);
    w->writeClosing("Kredi Kartı");
  }));
  w->afterClosing();
  w->setPaymentDialogOpen(false);
  const QSqlRecord s = db::row("SELECT * FROM satışayrıntı");
  EXPECT_EQ(s.value("posno").toInt(), 3);
  EXPECT_EQ(s.value("cekimtürü").toString(), "taksitliçekim");
  EXPECT_DOUBLE_EQ(s.value("tutar").toDouble(), 11.8);
  EXPECT_EQ(db::scalar("SELECT carino FROM satış").toInt(), 9);
  EXPECT_EQ(w->documentNumber(), n + 1);
  // The customer was for that sale only.
  scan(w, "1");
  w->Combo2->setCurrentText("Peşin");
  key(w->Text1, Qt::Key_F4);
  // Two sales are stored by now, so the query names n + 1; its null carino shows that customer 9
  // was not carried over.
  EXPECT_TRUE(db::scalar("SELECT carino FROM satış WHERE satışkodu = ?", {n + 1}).isNull());
}

TEST_F(Finishing, EmptySaleUnknownKindAndBadDiscount) {
  addProduct("A", "1", 5, 10, 18);
  Form3* w = cashSale();
  key(w->Text1, Qt::Key_F4);
  EXPECT_EQ(msgs_->lastText(), "Zaten Kayıt Eklememişsiniz!");
  EXPECT_EQ(msgs_->last().icon, msg::Icon::None);
  scan(w, "1");
  // A kind that is none of the list is refused before the lines are stamped.
  w->Combo2->setCurrentText("Havale");
  key(w->Text1, Qt::Key_F4);
  EXPECT_EQ(msgs_->lastText(), "Ödeme Şeklini Seçiniz");
  EXPECT_EQ(db::scalar("SELECT ayrıntı FROM satış").toString(), "Pesin");
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satışayrıntı").toInt(), 0);
  EXPECT_EQ(lines(w->documentNumber()), 1);
  w->Combo2->setCurrentText("Peşin");
  // A lone decimal comma is not a number, so the discount is refused and the sale is not closed.
  w->Text9->setText(",");
  key(w->Text1, Qt::Key_F4);
  EXPECT_EQ(msgs_->lastText(), "Hatalı İskonto Girişi");
  EXPECT_EQ(db::scalar("SELECT count(*) FROM satışayrıntı").toInt(), 0);
}

// F4 with the discount box emptied: the box takes "0" first and its change handling runs, so a
// sale below cost is warned about before it is finished, in both sale windows.
TEST_F(Finishing, AnEmptiedDiscountBoxBecomesZeroAndWarnsOfASaleBelowCost) {
  // Cost 80 against a price of 50 is a loss of 30, so even a discount of 0 is more than the
  // profit.
  addProduct("Zarar", "z1", 80, 50, 18);
  const qint64 customer = addCustomer("Deniz", "Ak");
  const QString warning = QStringLiteral(
      "Yaptığınız İskonto Bu Satıştaki Karınızdan Daha Fazladır.İskonto Tutarını Düşürmeniz "
      "Önerilir Aksi taktirde Bu Satıştan zarar Etmiş olacaksınız!");
  for (const bool isInvoice : {false, true}) {
    SCOPED_TRACE(isInvoice ? "Form12" : "Form3");
    doc::DocumentFrame* w = isInvoice ? static_cast<doc::DocumentFrame*>(invoice())
                                      : static_cast<doc::DocumentFrame*>(cashSale());
    if (isInvoice) {
      chooseCustomer(static_cast<Form12*>(w), customer);
      w->Combo2->setCurrentText("Peşin");
    }
    const qint64 number = w->documentNumber();
    scan(w, "z1");
    w->Text9->setFocus();
    w->Text9->selectAll();
    key(w->Text9, Qt::Key_Backspace);
    ASSERT_EQ(w->Text9->text(), "");
    // Scanning at a loss and emptying the box may warn as well, so the list is cleared to count
    // just the warning from F4.
    msgs_->clear();
    key(w->Text1, Qt::Key_F4);
    EXPECT_EQ(messages(warning), 1);
    EXPECT_EQ(db::scalar("SELECT count(*) FROM satışayrıntı WHERE satışkodu = ?", {number}).toInt(), 1);
    EXPECT_DOUBLE_EQ(db::scalar("SELECT iskonto FROM satışayrıntı WHERE satışkodu = ?", {number}).toDouble(), 0);
    delete w;
  }
}

// A line sold below its cost is a loss: the invoice's summary row keeps the profit's sign, and
// the day's net profit in the cash summary goes down by it.
TEST_F(Finishing, AnInvoiceBelowCostStoresItsLossAndTheCashSummaryFollows) {
  addProduct("Un", "u1", 7, 10, 0);
  const qint64 customer = addCustomer("Deniz", "Ak");
  Form12* w = invoice();
  const qint64 n = w->documentNumber();
  chooseCustomer(w, customer);
  w->Check1->setChecked(false);
  scan(w, "u1");
  // 50 in Text20 halves the price of 10 to 5, which is 2 below the cost of 7. Check1 is off so
  // that this can be entered before Return adds the line.
  w->Text20->setText("50");
  w->Text3->clear();
  type(w->Text3, "1");
  key(w->Text3, Qt::Key_Return);
  ASSERT_EQ(lines(n), 1);
  w->Combo2->setCurrentText("Peşin");
  key(w->Text1, Qt::Key_F4);
  const QSqlRecord s = db::row("SELECT * FROM satışayrıntı WHERE satışkodu = ?", {n});
  EXPECT_DOUBLE_EQ(s.value("iskontosuzkar").toDouble(), -2);
  EXPECT_DOUBLE_EQ(s.value("tutar").toDouble(), 5);
  // The line's own reduction is already in both amounts; they differ by the document discount,
  // which is 0 here.
  EXPECT_DOUBLE_EQ(s.value("iskontosuztutar").toDouble(), 5);
  const QString today = db::isoDate(QDate::currentDate());
  // The profit in kasa follows the dates held in tarihler, so the range is narrowed to today, the
  // day of this sale.
  db::exec("UPDATE tarihler SET bastarihi = ?, sontarihi = ?", {today, today});
  EXPECT_DOUBLE_EQ(db::scalar("SELECT pnetkar FROM kasa").toDouble(), -2);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT snetkar FROM kasa").toDouble(), -2);
}
