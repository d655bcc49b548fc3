/*
 * Drives the purchase correction window Form113 by keys and box entries, then checks the tables
 * behind it. The tests start from stored purchase 40; opening the window copies its lines to
 * `stokgirişdüzelt`, and edits have to show up there while the stored rows still equal the text
 * kept in `before_`. F4 writes the purchase back, directly or through the settlement dialogs
 * Form68 and Form69, which F11 confirms; F9 removes the purchase. A successful finish closes the
 * window and may delete it, so those tests hold it in a QPointer and let events run before they
 * look.
 */
#include <QDateEdit>
#include <QLabel>
#include <QLayout>

#include "../purchasing/PurchaseWindowFixture.h"
#include "corrections/Form113.h"
#include "corrections/StoredPurchase.h"
#include "corrections/StoredSale.h"
#include "corrections/Windows.h"
#include "payments/SettlementDialog.h"
#include "payments/Windows.h"
#include "platform/ActiveRegister.h"
#include "purchasing/Form69.h"

namespace {
// Purchase 40: supplier "Mehmet Demir", invoice "F-55", discount 1,60, 04.03.2024,
// "Çek - Senet", 2 × 60 at 18 %, settled with the own cheque K-1 and the endorsed customer
// cheque M-9.
class PurchaseCorrectionTest : public PurchaseWindowTest {
 protected:
  void SetUp() override {
    PurchaseWindowTest::SetUp();
    corrections::registerWindows();
    mehmet_ = addCustomer("Mehmet", "Demir");
    bolt_ = addProduct("Cıvata", "4040", 60, 90, 18);
    db::insert("stokgiriş", {{"alışkodu", 40}, {"stokkodu", bolt_}, {"barkod", "4040"},
                             {"ürünisim", "Cıvata"}, {"birim", "Adet"}, {"kdv", 18}, {"alışfiyat", 60},
                             {"satışfiyat", 90}, {"miktar", 2}, {"iskonto1", 0}, {"iskonto2", 0},
                             {"toplam", 120}, {"kdvtutar", 21.6}, {"toplamalış", 141.6},
                             {"alıştarihi", "2024-03-04"}, {"ayrıntı", "Çek - Senet"},
                             {"faturano", "F-55"}, {"carino", mehmet_}});
    // The discount comes off the gross total: 141,60 − 1,60 = 140 to pay.
    db::insert("stokgirişayrıntı", {{"girişkodu", 40}, {"toplam", 120}, {"kdvtoplam", 21.6},
                                    {"ayrıntı", "Çek - Senet"}, {"satistarihi", "2024-03-04"},
                                    {"iskonto", 1.6}, {"tutar", 140}, {"iskontosuztutar", 141.6},
                                    {"faturano", "F-55"}, {"carino", mehmet_},
                                    {"vergidaire", "Konak"}, {"vergino", "123"}});
    // A debt to the supplier stands in the ledger as a negative amount, here the whole payable of
    // 140.
    db::insert("acikhesap", {{"girisno", 40}, {"musterino", mehmet_}, {"ayrıntı", "Alış"},
                             {"tutarı", -140}, {"tarih", "2024-03-04"}});
    // The own cheque of 90 and the endorsed one of 50 together cover the 140.
    db::insert("çek", {{"girisno", 40}, {"carino", mehmet_}, {"çekno", "K-1"}, {"tutarı", 90}});
    // This cheque came from customer 9 and was only passed on, so undoing the settlement has to
    // free the row and must not delete it.
    db::insert("musteriçeki", {{"musterino", 9}, {"çekno", "M-9"}, {"tutarı", 50}, {"girisno", 40},
                               {"ödeme", 50}, {"ödemetarihi", "2024-03-04"}, {"ayrıntı", "Ciro Edildi"},
                               {"ciroeden", "Kendim ciroladım"},
                               {"aciklama", "Verilen Cari=Mehmet Demir"}});
    db::exec("UPDATE düzeltno SET alisno = 40");
    // The working rows of another correction, open in another copy of the program: kept.
    db::insert("stokgirişdüzelt", {{"alışkodu", 9}, {"miktar", 1}, {"toplamalış", 5}});
    // Comes after the inserts above, since the tests compare with this text to show that nothing
    // stored has changed.
    before_ = snapshot();
  }

  // Every stored row of purchase 40 and the cheque M-9, as text.
  static QStringList snapshot() {
    // Walks the tables a purchase can write to. `stokgirişdüzelt` is left out on purpose: edits on
    // the working copy must not count as a change.
    QStringList out;
    for (const auto& [table, where] :
         {std::pair{"stokgiriş", "alışkodu = 40"}, {"stokgirişayrıntı", "girişkodu = 40"},
          {"acikhesap", "girisno = 40"}, {"çek", "girisno = 40"}, {"senet", "girisno = 40"},
          {"musteriçeki", "çekno = 'M-9'"}}) {
      // The fixed order by id keeps two snapshots comparable line by line.
      QSqlQuery q = db::exec(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY id")
                                 .arg(QString::fromUtf8(table), QString::fromUtf8(where)));
      while (q.next()) {
        QStringList f;
        // A null column becomes an empty text, so a change between null and an empty string would
        // not show here.
        for (int i = 0; i < q.record().count(); ++i) f << q.value(i).toString();
        out << QString::fromUtf8(table) + ':' + f.join('|');
      }
    }
    return out;
  }
  Form113* correction() { return open<Form113>("Form113"); }
  // What the old settlement left is undone: the own cheque K-1 is gone, M-9 is back in the
  // portfolio, and no purchase counter moved.
  static void expectOldSettlementUndone(qint64 counter) {
    // Counts the whole table, which works because K-1 is the one own cheque the set-up stores.
    EXPECT_EQ(db::scalar("SELECT count(*) FROM çek").toInt(), 0) << "the own cheque K-1 is gone";
    EXPECT_EQ(db::scalar("SELECT count(*) FROM musteriçeki WHERE çekno = 'M-9' AND girisno IS NULL "
                         "AND ayrıntı IS NULL AND ödeme IS NULL")
                  .toInt(),
              1);
    // An unmoved counter shows that the correction kept number 40 and drew no new one.
    EXPECT_EQ(db::counter("girisno", "alışkodu"), counter);
  }
  static int count(const char* sql) { return db::scalar(QString::fromUtf8(sql)).toInt(); }
  // Loads the first line into the entry boxes, replaces its quantity and saves it with F3. The box
  // is cleared first so that the typed digits stand alone.
  static void changeQuantity(Form113* w, const char* qty) {
    select(w, 0);
    w->Text3->clear();
    type(w->Text3, qty);
    key(w, Qt::Key_F3);
  }

  qint64 mehmet_ = 0, bolt_ = 0;
  QStringList before_;
};
}  // namespace

TEST_F(PurchaseCorrectionTest, OpensThePurchaseOnItsWorkingCopyAndChangesOnlyTheCopy) {
  // Read before the window opens, so that a number drawn by the opening itself would be noticed
  // too.
  const qint64 counter = db::counter("girisno", "alışkodu");
  Form113* w = correction();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Alış Düzenleme");
  const windows::Frame* frame = windows::declaredFrame("Form113");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->at, windows::Frame::At::TopLeft);
  // Sizes are declared in twips; at 15 twips to a pixel (96 dpi) this makes 908 × 679 pixels.
  EXPECT_EQ(frame->sizeTwips, QSize(13620, 10185));
  EXPECT_EQ(ActiveRegister::aktifform, "Form113");
  EXPECT_TRUE(w->Check1->isChecked());
  EXPECT_EQ(w->Label8->text(), "40");
  EXPECT_EQ(w->Text22->text(), QString::number(mehmet_));
  EXPECT_EQ(w->Text24->text(), "Mehmet Demir");
  EXPECT_EQ(w->Text23->text(), "F-55");
  EXPECT_EQ(w->Text25->text(), "Konak");
  EXPECT_EQ(w->Text26->text(), "123");
  EXPECT_EQ(w->Combo2->currentText(), "Çek - Senet");
  EXPECT_EQ(w->DTPicker1->date(), QDate(2024, 3, 4));
  // The discount box drops the trailing zero of 1,60, whereas the totals are shown with two
  // decimals.
  EXPECT_EQ(w->Text9->text(), "1,6");
  EXPECT_TRUE(w->Text27->isReadOnly());
  EXPECT_TRUE(w->Text28->isReadOnly());
  EXPECT_EQ(count("SELECT count(*) FROM stokgirişdüzelt WHERE alışkodu = 40"), 1);
  // Opening may replace the working rows of its own purchase only; the row of purchase 9 belongs
  // to another correction.
  EXPECT_EQ(count("SELECT count(*) FROM stokgirişdüzelt WHERE alışkodu = 9"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM stokgirişdüzelt WHERE alışkodu = 40 AND faturano = 'F-55'"), 1);

  changeQuantity(w, "3");
  EXPECT_EQ(msgs_->lastText(), "Değişiklikler Kaydedildi");
  // 3 × 60 = 180, plus 18 % tax of 32,40, gives 212,40.
  EXPECT_DOUBLE_EQ(db::scalar("SELECT toplamalış FROM stokgirişdüzelt WHERE alışkodu = 40").toDouble(), 212.4);
  // The payable is the new gross total less the loaded discount: 212,40 − 1,60 = 210,80.
  EXPECT_EQ(w->Text12->text(), "210,80");
  EXPECT_EQ(snapshot(), before_) << "the stored purchase is untouched";

  // Leaving with Esc discards the correction: neither the stored rows nor the counter move.
  key(w, Qt::Key_Escape);
  pump();
  EXPECT_EQ(snapshot(), before_);
  EXPECT_EQ(db::counter("girisno", "alışkodu"), counter);
}

TEST_F(PurchaseCorrectionTest, ChangingALineLeavesTheCardsOwnPrices) {
  // A price far from the line's 60 and with four decimals, so that both an overwrite and a
  // rounding of the card would be caught.
  db::exec("UPDATE stokkart SET alışfiyat = 1.2345 WHERE stokkodu = ?", {bolt_});
  Form113* w = correction();
  changeQuantity(w, "3");
  EXPECT_EQ(msgs_->lastText(), "Değişiklikler Kaydedildi");
  EXPECT_DOUBLE_EQ(cardPrice(bolt_), 1.2345);
  EXPECT_DOUBLE_EQ(cardPrice(bolt_, "satışfiyat"), 90);
}

TEST_F(PurchaseCorrectionTest, WithoutSummaryRowTheHeaderIsANewDocuments) {
  // The lines of purchase 40 stay; only the row that feeds the header is gone.
  db::exec("DELETE FROM stokgirişayrıntı");
  Form113* w = correction();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->DTPicker1->date(), QDate::currentDate());
  EXPECT_EQ(w->Combo2->currentText(), "Seçiniz");
  EXPECT_EQ(w->Text9->text(), "0");
  for (QLineEdit* b : {w->Text22, w->Text23, w->Text24, w->Text25, w->Text26})
    EXPECT_EQ(b->text(), "") << b->objectName().toStdString();
  // The missing summary does not keep the lines from being copied.
  EXPECT_EQ(count("SELECT count(*) FROM stokgirişdüzelt WHERE alışkodu = 40"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM stokgirişdüzelt WHERE alışkodu = 9"), 1);
}

TEST_F(PurchaseCorrectionTest, ASupplierCardGoneLeavesTheNameEmpty) {
  // The account number comes from the purchase's summary row and the name from the customer card,
  // so only the name is lost.
  db::exec("DELETE FROM musteri");
  Form113* w = correction();
  EXPECT_EQ(w->Text22->text(), QString::number(mehmet_));
  EXPECT_EQ(w->Text24->text(), "");
  EXPECT_EQ(w->Text23->text(), "F-55");
}

TEST_F(PurchaseCorrectionTest, AReturnIsRefusedAndTheWorkingCopyStays) {
  // The payment kind in the summary row is what marks the document as a return.
  db::exec("UPDATE stokgirişayrıntı SET ayrıntı = 'İade'");
  // A refused opening yields no window, so the result has to be compared with null before use.
  EXPECT_EQ(windows::show("Form113"), nullptr);
  EXPECT_EQ(msgs_->lastText(), "İade belgeleri bu pencereden düzeltilemez!");
  EXPECT_EQ(msgs_->calls().back().title, "Bilgi");
  EXPECT_EQ(count("SELECT count(*) FROM stokgirişdüzelt WHERE alışkodu = 9"), 1);
}

TEST_F(PurchaseCorrectionTest, FinishRefusalsChangeNothing) {
  // One row per refusal. A null `account` leaves the supplier number as loaded, and `paidCheque`
  // marks the own cheque as already handled.
  const struct {
    const char* kind;
    const char* account;  // Text22
    bool paidCheque;
    const char* shown;    // nullptr: no box
  } cases[] = {
      {"Seçiniz", nullptr, false, "Ödeme Şeklini Seçiniz"},
      {"Kredi", nullptr, false, "Ödeme Şeklini Seçiniz"},
      {"Peşin", "", false, "Cari kartı seçiniz!"},
      {"Açık Hsp.", "abc", false, "Cari kartı seçiniz!"},
      {"Peşin", nullptr, true, "Bu alışın çek veya senetlerinde işlem yapılmış! Alış değiştirilemez."},
  };
  for (const auto& c : cases) {
    // Set before the window opens and bound as null for the other cases, so that each case starts
    // from a known state of the cheque.
    db::exec("UPDATE çek SET ayrıntı = ?", {c.paidCheque ? QVariant("Çek Ödendi") : QVariant()});
    QPointer<Form113> w = correction();
    ASSERT_FALSE(w.isNull());
    w->Combo2->setEditText(QString::fromUtf8(c.kind));
    if (c.account) w->Text22->setText(QString::fromUtf8(c.account));
    // The count is taken just before F4 because the case without a message has to prove that no
    // box was added.
    const std::size_t boxes = msgs_->calls().size();
    key(w, Qt::Key_F4);
    pump();
    if (c.shown) EXPECT_EQ(msgs_->lastText(), QString::fromUtf8(c.shown)) << c.kind;
    else EXPECT_EQ(msgs_->calls().size(), boxes) << c.kind;
    // Without a supplier number F4 answers as F2 does: the customer picker opens.
    EXPECT_EQ(windows::find("Form67") != nullptr, c.account != nullptr) << c.kind;
    // The mark has to go before the comparison: `before_` was taken without it and the snapshot
    // includes the cheque row.
    db::exec("UPDATE çek SET ayrıntı = NULL");
    EXPECT_EQ(snapshot(), before_) << c.kind;
    ASSERT_FALSE(w.isNull()) << c.kind;
    EXPECT_TRUE(w->isVisible()) << c.kind;
    w->close();
    pump();
    // Closes the customer picker as well, which would otherwise still be found in the next case.
    windows::closeAll();
  }
}

TEST_F(PurchaseCorrectionTest, CancelNeedsItsRightAndRemovesThePurchase) {
  // Logs in without the cancel right; F9 then has to stop at the message, before a stored row is
  // touched.
  loginWithout({"faturaiptal"});
  QPointer<Form113> w = correction();
  key(w, Qt::Key_F9);
  EXPECT_EQ(msgs_->lastText(), "Yetkili Değilsiniz!");
  EXPECT_EQ(snapshot(), before_);

  loginWithout({});
  key(w, Qt::Key_F9);
  pump();
  // Closing may delete the window or merely hide it, and either counts as closed.
  EXPECT_TRUE(w.isNull() || !w->isVisible());
  // The stored tables can be counted without a filter, since purchase 40 owns their only rows; the
  // working table needs one because of purchase 9.
  for (const char* sql : {"SELECT count(*) FROM stokgiriş", "SELECT count(*) FROM stokgirişayrıntı",
                          "SELECT count(*) FROM acikhesap", "SELECT count(*) FROM çek",
                          "SELECT count(*) FROM stokgirişdüzelt WHERE alışkodu = 40"})
    EXPECT_EQ(count(sql), 0) << sql;
  EXPECT_EQ(count("SELECT count(*) FROM stokgirişdüzelt WHERE alışkodu = 9"), 1);
  // The endorsed cheque survives the cancel with its link, remark and payment cleared, so it can
  // be used again.
  EXPECT_EQ(count("SELECT count(*) FROM musteriçeki WHERE çekno = 'M-9' AND girisno IS NULL AND "
                  "ayrıntı IS NULL AND ödeme IS NULL"),
            1);
}

TEST_F(PurchaseCorrectionTest, CancelIsRefusedWhenAnOwnPaperWasHandledSince) {
  db::exec("UPDATE çek SET ayrıntı = 'Çek Ödendi...'");
  // The cheque was changed after the set-up, so `before_` no longer fits and a fresh snapshot is
  // needed.
  const QStringList before = snapshot();
  QPointer<Form113> w = correction();
  key(w, Qt::Key_F9);
  pump();
  EXPECT_EQ(msgs_->calls().size(), 2u) << "the question, then the refusal";
  EXPECT_EQ(msgs_->lastText(), "Bu alışın çek veya senetlerinde işlem yapılmış! Alış değiştirilemez.");
  EXPECT_EQ(msgs_->lastTitle(), "Bilgi");
  EXPECT_EQ(msgs_->last().icon, msg::Icon::Information);
  EXPECT_EQ(snapshot(), before);
  // A refused cancel keeps the working copy, and the user can go on with the correction.
  EXPECT_EQ(count("SELECT count(*) FROM stokgirişdüzelt WHERE alışkodu = 40"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM stokgirişdüzelt WHERE alışkodu = 9"), 1);
  ASSERT_FALSE(w.isNull());
  EXPECT_TRUE(w->isVisible());
}

TEST_F(PurchaseCorrectionTest, ASecondOpeningBringsTheHeldPurchaseForward) {
  Form113* w = correction();
  changeQuantity(w, "3");
  db::insert("stokgiriş", {{"alışkodu", 41}, {"stokkodu", bolt_}, {"miktar", 7}, {"alışfiyat", 60}});
  // Another purchase is now selected while the window still holds 40 with an unsaved change.
  db::exec("UPDATE düzeltno SET alisno = 41");
  // The same window object comes back, not a second one on purchase 41.
  EXPECT_EQ(windows::show("Form113"), w);
  EXPECT_EQ(w->Label8->text(), "40");
  EXPECT_EQ(count("SELECT count(*) FROM stokgirişdüzelt WHERE alışkodu = 40"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM stokgirişdüzelt WHERE alışkodu = 9"), 1);
  // The quantity 3 shows that the working rows were not copied again from the stored line, which
  // would have brought back the 2.
  EXPECT_EQ(count("SELECT count(*) FROM stokgirişdüzelt WHERE alışkodu = 40 AND miktar = 3"), 1);
}

TEST_F(PurchaseCorrectionTest, EntryKeepsALoneCommaShowsTheRateAndWarnsOfNoDiscount) {
  Form113* w = correction();
  load(w, "4040");
  EXPECT_EQ(w->Label16->text(), "KDV % 18");
  // Empties the message list, so that the next check sees only what the comma causes.
  msgs_->clear();
  type(w->Text3, ",");
  EXPECT_TRUE(msgs_->empty()) << "the comma waits for its digits";
  key(w->Text3, Qt::Key_Return);
  EXPECT_EQ(msgs_->lastText(), "Hatalı giriş!");
  EXPECT_EQ(msgs_->lastTitle(), "Hata");
  EXPECT_EQ(w->Text3->text(), ",") << "the comma stays in the box";
  type(w->Text3, "5");
  EXPECT_EQ(w->Text3->text(), ",5");
  // The entry ",5" counts as 0,5: 0,5 × 60 = 30,00, and with 18 % tax 35,40.
  EXPECT_EQ(w->Label23->text(), "30,00 YTL");
  EXPECT_EQ(w->Label19->text(), "35,40 YTL");

  // A discount far above what the lines earn: no warning here.
  msgs_->clear();
  // With the old discount selected, the typed 100 replaces it.
  w->Text9->selectAll();
  type(w->Text9, "100");
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  // 141,60 − 100 = 41,60. The half piece still in the entry boxes is not part of the purchase's
  // total.
  EXPECT_EQ(w->Text12->text(), "41,60");
}

TEST_F(PurchaseCorrectionTest, AGridEditIsWorkedOutUnrounded) {
  // Values picked so that the results have more than two decimals. The stored totals are left as
  // they were, so the figures checked below must have been worked out anew.
  db::exec("UPDATE stokgiriş SET alışfiyat = 1.25, iskonto1 = 10, miktar = 1 WHERE alışkodu = 40");
  const QStringList before = snapshot();
  Form113* w = correction();
  select(w, 0);
  // Column 2 of the grid holds the quantity; the value goes in through the model, as an editor
  // would set it.
  ASSERT_TRUE(w->DataGrid5->model()->setData(w->DataGrid5->model()->index(0, 2), 3));
  pump();  // the grid hands the value on once its editor has closed
  w->güncel();
  const QSqlRecord l = db::row("SELECT miktar, toplam, kdvtutar, toplamalış FROM stokgirişdüzelt WHERE alışkodu = 40");
  EXPECT_DOUBLE_EQ(l.value(0).toDouble(), 3);
  // 3 × 1,25 = 3,75 less 10 % is 3,375; 18 % tax on it is 0,6075, together 3,9825. Rounding to two
  // decimals would give 3,38 and miss the tolerance.
  EXPECT_NEAR(l.value(1).toDouble(), 3.375, 1e-12);
  EXPECT_NEAR(l.value(2).toDouble(), 0.6075, 1e-12);
  EXPECT_NEAR(l.value(3).toDouble(), 3.9825, 1e-12);
  EXPECT_EQ(snapshot(), before) << "only the working copy changes";
}

TEST_F(PurchaseCorrectionTest, CashSavesThePurchaseAgainInOneStep) {
  const qint64 counter = db::counter("girisno", "alışkodu");
  QPointer<Form113> w = correction();
  changeQuantity(w, "3");
  // A cash purchase needs no settlement dialog, so F4 saves it at once.
  w->Combo2->setEditText("Peşin");
  key(w, Qt::Key_F4);
  pump();
  EXPECT_TRUE(w.isNull() || !w->isVisible());
  // One row means that the old line was replaced; a copy-back without the removal would leave two.
  EXPECT_EQ(count("SELECT count(*) FROM stokgiriş WHERE alışkodu = 40"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM stokgiriş WHERE alışkodu = 40 AND miktar = 3 AND "
                  "faturano = 'F-55' AND ayrıntı = 'Peşin'"),
            1);
  const QSqlRecord s = db::row("SELECT count(*), tutar, ayrıntı FROM stokgirişayrıntı WHERE girişkodu = 40");
  EXPECT_EQ(s.value(0).toInt(), 1);
  EXPECT_DOUBLE_EQ(s.value(1).toDouble(), 210.8);
  // The single old ledger row gives way to a pair: the purchase, and the payment that settles it
  // in full.
  EXPECT_EQ(count("SELECT count(*) FROM acikhesap WHERE girisno = 40"), 2);
  // Amounts are compared rounded, because they are stored as binary fractions.
  EXPECT_EQ(count("SELECT count(*) FROM acikhesap WHERE girisno = 40 AND ayrıntı = 'Alış' AND "
                  "aciklama = 'Stok Giriş' AND round(tutarı, 2) = -210.8"),
            1);
  EXPECT_EQ(count("SELECT count(*) FROM acikhesap WHERE girisno = 40 AND ayrıntı = 'Ödeme' AND "
                  "aciklama = 'Peşin Alış' AND round(ödeme, 2) = -210.8"),
            1);
  expectOldSettlementUndone(counter);
}

TEST_F(PurchaseCorrectionTest, GoodsInStoreWriteNoLedgerAndAFailedSummaryChangesNothing) {
  QPointer<Form113> w = correction();
  w->Combo2->setEditText("Depodaki Eski Stok");
  // Lets the summary insert fail, so the test can tell whether the steps around it are undone with
  // it.
  db::exec("CREATE TRIGGER f BEFORE INSERT ON stokgirişayrıntı BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
  key(w, Qt::Key_F4);
  pump();
  // The old lines, ledger row and cheques must all be back, not just the summary row.
  EXPECT_EQ(snapshot(), before_);
  ASSERT_FALSE(w.isNull());
  EXPECT_TRUE(w->isVisible());

  db::exec("DROP TRIGGER f");
  // The same window finishes once the cause is gone; the failed attempt has not used it up.
  key(w, Qt::Key_F4);
  pump();
  EXPECT_TRUE(w.isNull() || !w->isVisible());
  // Goods already in store create no debt, and the old debt of 140 is removed as well.
  EXPECT_EQ(count("SELECT count(*) FROM acikhesap WHERE girisno = 40"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM stokgirişayrıntı WHERE girişkodu = 40 AND "
                  "ayrıntı = 'Depodaki Eski Stok'"),
            1);
  EXPECT_EQ(count("SELECT count(*) FROM stokgiriş WHERE alışkodu = 40 AND ayrıntı = 'Depodaki Eski Stok'"),
            1);
}

TEST_F(PurchaseCorrectionTest, AnAddedLineIsWorkedOutOnTheCopyOnly) {
  const qint64 nail = addProduct("Çivi", "5050", 50, 70, 18);
  Form113* w = correction();
  load(w, "5050");
  // The two discounts apply one after the other: 2 × 50 = 100, less 10 % is 90, less 10 % is 81.
  // Tax of 14,58 brings it to 95,58.
  enterLine(w, "2", "10", "10");
  key(w, Qt::Key_F2);
  const QSqlRecord l = db::row("SELECT toplam, kdvtutar, toplamalış, alışkodu FROM stokgirişdüzelt "
                               "WHERE stokkodu = ?",
                               {nail});
  ASSERT_FALSE(l.isEmpty());
  EXPECT_DOUBLE_EQ(l.value(0).toDouble(), 81);
  EXPECT_DOUBLE_EQ(l.value(1).toDouble(), 14.58);
  EXPECT_DOUBLE_EQ(l.value(2).toDouble(), 95.58);
  // The added line carries the number of the purchase being corrected.
  EXPECT_EQ(l.value(3).toLongLong(), 40);
  EXPECT_EQ(snapshot(), before_);
  // The card keeps its own purchase price, although a line with this product was entered.
  EXPECT_DOUBLE_EQ(cardPrice(nail), 50);
}

TEST_F(PurchaseCorrectionTest, PrintWritesTheHeaderWithoutSign) {
  Form113* w = correction();
  changeQuantity(w, "3");
  key(w, Qt::Key_F12);
  // F12 leaves the header in this print buffer, taken from the window and its working copy and not
  // from the stored summary.
  const QSqlRecord b = db::row("SELECT toplam, kdvtoplam, ayrıntı, satistarihi, iskonto, tutar, "
                               "iskontosuztutar, faturano, carino, vergidaire, vergino "
                               "FROM yazsatışayrıntı");
  EXPECT_DOUBLE_EQ(b.value("toplam").toDouble(), 180);
  EXPECT_DOUBLE_EQ(b.value("kdvtoplam").toDouble(), 32.4);
  EXPECT_EQ(b.value("ayrıntı").toString(), "Çek - Senet");
  EXPECT_EQ(b.value("satistarihi").toString(), "2024-03-04");
  EXPECT_DOUBLE_EQ(b.value("iskonto").toDouble(), 1.6);
  // The ledger holds a purchase as a negative amount, but the print needs the plain 210,80.
  EXPECT_DOUBLE_EQ(b.value("tutar").toDouble(), 210.8);
  EXPECT_DOUBLE_EQ(b.value("iskontosuztutar").toDouble(), 212.4);
  EXPECT_EQ(b.value("faturano").toString(), "F-55");
  EXPECT_EQ(b.value("carino").toLongLong(), mehmet_);
  EXPECT_EQ(b.value("vergidaire").toString(), "Konak");
  EXPECT_EQ(b.value("vergino").toString(), "123");
  EXPECT_EQ(snapshot(), before_);
}

namespace {
// The correction settled on the supplier's open account through Form68.
class PurchaseCorrectionOnAccount : public PurchaseCorrectionTest {
 protected:
  void SetUp() override {
    PurchaseCorrectionTest::SetUp();
    // F4 opens the settlement dialogs by name, so their windows must be registered before a test
    // presses it.
    payments::registerWindows();
  }
  // Returns null when no such dialog is open, which the tests also use to check that it has
  // closed.
  static SettlementDialog* form68() {
    return qobject_cast<SettlementDialog*>(windows::find("Form68"));
  }
  // The corrected purchase (3 instead of 2: a payable of 210,80) on "Açık Hsp.", F4 pressed.
  SettlementDialog* openAccount(Form113* w) {
    // Changes the quantity only if the payable is not yet 210,80, so a second call after Esc finds
    // the edited line and leaves it alone.
    if (w->DataGrid5->model()->rowCount() == 1 && w->Text12->text() != "210,80") changeQuantity(w, "3");
    w->Combo2->setEditText("Açık Hsp.");
    key(w, Qt::Key_F4);
    return form68();
  }
};
}  // namespace

TEST_F(PurchaseCorrectionOnAccount, EscChangesNothingAndTheConfirmRewritesThePurchaseOnce) {
  const qint64 counter = db::counter("girisno", "alışkodu");
  QPointer<Form113> w = correction();
  SettlementDialog* d = openAccount(w);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Label8->text(), "210,80");
  // Opening the dialog writes nothing; the old settlement is still in place until the confirm.
  EXPECT_EQ(snapshot(), before_);
  key(d->Text27, Qt::Key_Escape);
  pump();
  EXPECT_EQ(form68(), nullptr);
  EXPECT_EQ(snapshot(), before_);
  ASSERT_FALSE(w.isNull());
  EXPECT_TRUE(w->isVisible());
  // Esc drops the dialog only, and the edited working copy waits for another try.
  EXPECT_EQ(count("SELECT count(*) FROM stokgirişdüzelt WHERE alışkodu = 40 AND miktar = 3"), 1);

  d = openAccount(w);
  ASSERT_NE(d, nullptr);
  d->Text27->selectAll();
  type(d->Text27, "50");
  // The date set in the dialog is the due date; the purchase date stays 04.03.2024.
  d->findChild<QDateEdit*>("DTPicker1")->setDate(QDate(2024, 4, 4));
  key(d->Text27, Qt::Key_F11);
  pump();
  EXPECT_TRUE(w.isNull() || !w->isVisible());
  EXPECT_EQ(count("SELECT count(*) FROM stokgiriş WHERE alışkodu = 40"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM stokgiriş WHERE alışkodu = 40 AND miktar = 3 AND "
                  "faturano = 'F-55' AND ayrıntı = 'Açık Hsp.'"),
            1);
  EXPECT_EQ(count("SELECT count(*) FROM stokgirişayrıntı WHERE girişkodu = 40 AND "
                  "ayrıntı = 'Açık Hsp.' AND round(tutar, 2) = 210.8"),
            1);
  EXPECT_EQ(count("SELECT count(*) FROM stokgirişayrıntı"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM acikhesap"), 2);
  // The text differs in one letter from the cash save, which writes 'Stok Giriş', and the
  // comparison is case-sensitive.
  EXPECT_EQ(count("SELECT count(*) FROM acikhesap WHERE girisno = 40 AND ayrıntı = 'Alış' AND "
                  "aciklama = 'Stok giriş' AND round(tutarı, 2) = -210.8 AND faturano = 'F-55' AND "
                  "tarih = '2024-03-04' AND vadetarihi = '2024-04-04'"),
            1);
  // The down payment of 50 is stored as a negative payment on the purchase date, without the
  // invoice number.
  EXPECT_EQ(count("SELECT count(*) FROM acikhesap WHERE girisno = 40 AND ayrıntı = 'Ödeme' AND "
                  "aciklama = 'Peşinat' AND ödeme = -50 AND ödemetarihi = '2024-03-04' AND "
                  "faturano IS NULL"),
            1);
  expectOldSettlementUndone(counter);
}

// The down payment the purchase paid is offered again, so that it stays on the books unless the
// user changes it.
TEST_F(PurchaseCorrectionOnAccount, TheDialogStartsWithTheDownPaymentPaid) {
  // Stored with a minus sign, as payments to a supplier are; the dialog has to offer it as a plain
  // 30,1.
  db::insert("acikhesap", {{"girisno", 40}, {"musterino", mehmet_}, {"ayrıntı", "Ödeme"},
                           {"aciklama", "Peşinat"}, {"ödeme", -30.1}, {"ödemetarihi", "2024-03-04"}});
  QPointer<Form113> w = correction();
  SettlementDialog* d = openAccount(w);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Text27->text(), "30,1");
  // Confirmed without touching the box, so the amount written back is the one that was offered.
  key(d->Text27, Qt::Key_F11);
  pump();
  EXPECT_TRUE(w.isNull() || !w->isVisible());
  EXPECT_EQ(count("SELECT count(*) FROM acikhesap WHERE girisno = 40 AND ayrıntı = 'Ödeme' AND "
                  "aciklama = 'Peşinat' AND round(ödeme, 2) = -30.1"),
            1);
}

TEST_F(PurchaseCorrectionOnAccount, AFailureMidConfirmChangesNothing) {
  // The removal comes first, then the dialog's rows, the copy-back and the summary row.
  for (const char* table : {"acikhesap", "stokgiriş", "stokgirişayrıntı"}) {
    SCOPED_TRACE(table);
    QPointer<Form113> w = correction();
    SettlementDialog* d = openAccount(w);
    ASSERT_NE(d, nullptr);
    // Created after the dialog is open, so that only the confirm runs into it.
    db::exec(QStringLiteral("CREATE TRIGGER f BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, "
                            "'disk dolu'); END")
                 .arg(QString::fromUtf8(table)));
    // Clears earlier boxes, such as the one for the saved line, to let the count below stand for
    // the failure alone.
    msgs_->clear();
    key(d->Text27, Qt::Key_F11);
    pump();
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastTitle(), "Hata");
    // The removal of the old rows ran before the failing insert, so it has to be rolled back too.
    EXPECT_EQ(snapshot(), before_);
    EXPECT_EQ(form68(), d) << "the dialog stays to try again";
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(count("SELECT count(*) FROM stokgirişdüzelt WHERE alışkodu = 40 AND miktar = 3"), 1);
    // The trigger must go before the next round, which creates one under the same name.
    db::exec("DROP TRIGGER f");
    key(d->Text27, Qt::Key_Escape);
    pump();
    w->close();
    pump();
    windows::closeAll();
  }
}

// The last purchase prices open for the account number "0" too; only an empty number keeps
// them shut.
TEST_F(PurchaseCorrectionTest, ThePriceHistoryOpensForAccountZero) {
  // Only the summary row gets account 0; the stored line of purchase 40 keeps Mehmet's number.
  db::exec("UPDATE stokgirişayrıntı SET carino = 0 WHERE girişkodu = 40");
  db::insert("stokgirişayrıntı", {{"girişkodu", 30}, {"ayrıntı", "Peşin"}, {"carino", 0}});
  db::insert("stokgiriş", {{"alışkodu", 30}, {"stokkodu", bolt_}, {"carino", 0}, {"miktar", 1},
                           {"alıştarihi", "2024-01-01"}, {"ürünisim", "Cıvata"}, {"alışfiyat", 58},
                           {"iskonto1", 0}, {"iskonto2", 0}});
  auto* w = open<Form113>("Form113");
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Text22->text(), "0");
  load(w, "4040");
  // Moving the mouse over the label is what opens the list of earlier prices.
  move(w->Label29);
  ASSERT_TRUE(w->DataGrid2Frame->isVisibleTo(w));
  // Purchase 30 is the one purchase with account 0 in both its line and its summary.
  EXPECT_EQ(w->DataGrid2->model()->rowCount(), 1);
}

// The corrected purchase shows its purchase price as any price is shown, and its three totals
// stand in one row, white on dark red.
TEST_F(PurchaseCorrectionTest, ShowsItsPurchasePriceAndItsTotalsInOneRow) {
  Form113* w = correction();
  ASSERT_NE(w, nullptr);
  select(w, 0);
  ASSERT_FALSE(w->Text27->text().isEmpty());
  const QPalette price = w->Text27->palette();
  // Text28 serves as the model of an ordinary price box, so the test needs no fixed colour.
  EXPECT_EQ(price.color(QPalette::Text), w->Text28->palette().color(QPalette::Text));
  EXPECT_NE(price.color(QPalette::Text), price.color(QPalette::Base));
  // Positions are valid only after the layout has run; without this the labels could still sit at
  // their starting places.
  w->layout()->activate();
  pump();
  const int y = w->Label15->mapTo(w, QPoint(0, 0)).y();
  // Starts left of the window edge, so that a first label at 0 still passes the strict comparison.
  int x = -1;
  for (QLabel* l : {w->Label15, w->Label24, w->Label28}) {
    SCOPED_TRACE(l->objectName().toStdString());
    // Mapped to the window, because positions inside different parents could not be compared.
    const QPoint at = l->mapTo(w, QPoint(0, 0));
    EXPECT_EQ(at.y(), y);
    EXPECT_GT(at.x(), x);
    x = at.x();
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(l->palette().color(QPalette::Window), QColor(128, 0, 0));
  }
}

// The own papers the purchase was paid with are offered again, the cheque with its number, bank
// and dates: confirmed unchanged, the purchase keeps them instead of the cheque leaving the
// register and its amount turning into open debt to the supplier.
TEST_F(PurchaseCorrectionOnAccount, ThePaperDialogStartsWithTheOwnPapersGiven) {
  // Paid with the own cheque alone.
  db::exec("DELETE FROM musteriçeki");
  // The cheque is raised from 90 to the full payable of 140, since the endorsed cheque is gone.
  db::exec("UPDATE çek SET tutarı = 140, bankaadı = 'Ziraat', çekhesapno = '556677', tarih = '2024-03-04', "
           "vadetarihi = '2024-05-31', alacaklı = 'Mehmet Demir'");
  // The id is left out of the columns, so a cheque written anew with the same details still counts
  // as kept.
  const auto papers = [] {
    return rowsOf("SELECT carino, çekno, tutarı, bankaadı, çekhesapno, tarih, vadetarihi, alacaklı FROM çek "
                  "ORDER BY id");
  };
  const auto before = papers();
  QPointer<Form113> w = correction();
  ASSERT_NE(w, nullptr);
  // The loaded payment kind is cheque and note, so F4 leads to the paper dialog without any edit.
  key(w, Qt::Key_F4);
  pump();
  auto* d = qobject_cast<Form69*>(windows::find("Form69"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Text14->text(), "140");
  EXPECT_EQ(d->Text10->text(), "K-1");
  EXPECT_EQ(d->Text1->text(), "Ziraat");
  EXPECT_EQ(d->DTPicker3->date(), QDate(2024, 5, 31));
  // The offered cheque covers the payable: 140 − 140 = 0.
  EXPECT_EQ(d->Label5->text(), "0,00") << "nothing is left owed to the supplier";
  key(d->Text27, Qt::Key_F11);
  pump();
  EXPECT_TRUE(w.isNull() || !w->isVisible()) << msgs_->lastText().toStdString();
  EXPECT_EQ(papers(), before);
  // The ledger records the cheque as a payment to the supplier, again with a minus sign.
  EXPECT_EQ(count("SELECT count(*) FROM acikhesap WHERE girisno = 40 AND ayrıntı = 'Çek Verildi' AND "
                  "round(ödeme, 2) = -140"),
            1);
}
