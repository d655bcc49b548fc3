// A counter sale corrected: its summary row names no customer, so the window takes the kind it
// was settled with from the summary and the customer from its lines; the settlement dialog
// starts with the down payment the sale took, so that money received stays on the books.
#include <QPointer>

#include "Invariants.h"
#include "SaleCorrectionFixture.h"
#include "payments/InstalmentDialogs.h"
#include "payments/ChequeNoteDialogs.h"
#include "payments/Instalments.h"
#include "payments/SettlementRows.h"
#include "payments/SettlementDialog.h"

namespace {
class CounterSaleCorrection : public SaleCorrectionTest {
 protected:
  void SetUp() override {
    SaleCorrectionTest::SetUp();
    db::exec("UPDATE düzeltno SET satisno = 60");
    db::exec("UPDATE satışno SET satışkodu = 100");
  }
  // Counter sale 60 of one tea (118,00) settled as `kind`; its lines carry `customer` (0: none)
  // and its summary row none, as the cash sale writes them.
  void counterSale(const QString& kind, qint64 customer) {
    db::insert("satış", {{"satışkodu", 60}, {"stokkodu", tea_}, {"barkod", "118"},
                         {"ürünisim", "Çay"}, {"birim", "Adet"}, {"kdv", 18}, {"satışfiyat", 100},
                         {"alışfiyat", 80}, {"miktar", 1}, {"iskonto1", 0}, {"iskonto2", 0},
                         {"toplam", 100}, {"kdvtutar", 18}, {"toplamsatış", 118},
                         {"satıştarihi", "2024-03-05"}, {"ayrıntı", kind},
                         {"carino", customer ? QVariant(customer) : QVariant()}});
    db::insert("satışayrıntı", {{"satışkodu", 60}, {"toplam", 100}, {"kdvtoplam", 18},
                                {"ayrıntı", kind}, {"satistarihi", "2024-03-05"}, {"iskonto", 0},
                                {"tutar", 118}, {"iskontosuztutar", 118},
                                {"iskontosuzkar", 20}});
  }
  static double scalar(const char* sql) { return db::scalar(QString::fromUtf8(sql)).toDouble(); }
};
}  // namespace

TEST_F(CounterSaleCorrection, ACashSaleOpensAsCashAndSettlesAgainWithoutACustomer) {
  counterSale("Peşin", 0);
  QPointer<Form118> w = correction();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Combo2->currentText(), "Peşin");
  EXPECT_EQ(w->Text22->text(), "0");
  msgs_->clear();
  key(w, Qt::Key_F4);
  pump();
  EXPECT_TRUE(msgs_->calls().empty()) << msgs_->lastText().toStdString();
  EXPECT_EQ(windows::find("Form67"), nullptr) << "no customer is asked for";
  EXPECT_TRUE(w.isNull() || !w->isVisible());
  EXPECT_EQ(db::scalar("SELECT ayrıntı FROM satışayrıntı WHERE satışkodu = 60").toString(), "Peşin");
  EXPECT_EQ(scalar("SELECT count(*) FROM acikhesap WHERE satisno = 60"), 0) << "no debt for anybody";
  EXPECT_TRUE(inv::holds());
}

TEST_F(CounterSaleCorrection, AnOpenAccountSaleKeepsItsCustomerAndItsDownPayment) {
  counterSale("Açık Hsp.", ahmet_);
  db::insert("acikhesap", {{"satisno", 60}, {"musterino", ahmet_}, {"ayrıntı", "Satış"},
                           {"aciklama", "Stok Çıkış"}, {"tutarı", 118}, {"tarih", "2024-03-05"},
                           {"vadetarihi", "2024-04-05"}});
  db::insert("acikhesap", {{"satisno", 60}, {"musterino", ahmet_}, {"ayrıntı", "Tahsilat"},
                           {"aciklama", "Peşinat"}, {"ödeme", 30.1}, {"ödemetarihi", "2024-03-05"}});
  ASSERT_TRUE(inv::holds());
  QPointer<Form118> w = correction();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Combo2->currentText(), "Açık Hsp.");
  EXPECT_EQ(w->Text22->text(), QString::number(ahmet_));
  EXPECT_EQ(w->Text24->text(), "Ahmet Kaya");
  key(w, Qt::Key_F4);
  pump();
  auto* d = qobject_cast<SettlementDialog*>(windows::find("Form71"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Text27->text(), "30,1") << "the down payment received is offered again";
  EXPECT_EQ(d->Label5->text(), "87,90");
  QTest::keyClick(d, Qt::Key_F11);
  pump();
  EXPECT_TRUE(w.isNull() || !w->isVisible());
  EXPECT_DOUBLE_EQ(scalar("SELECT total(tutarı) FROM acikhesap WHERE satisno = 60 AND musterino IS NOT NULL"), 118);
  EXPECT_DOUBLE_EQ(scalar("SELECT total(ödeme) FROM acikhesap WHERE satisno = 60 AND aciklama = 'Peşinat'"), 30.1);
  EXPECT_EQ(scalar("SELECT count(*) FROM acikhesap WHERE satisno = 60"), 2);
  EXPECT_EQ(db::scalar("SELECT musterino FROM acikhesap WHERE satisno = 60 AND ayrıntı = 'Satış'").toLongLong(), ahmet_);
  EXPECT_TRUE(inv::holds());
}

// The counter's instalment dialog finds its customer itself and names it on the debt row only,
// not on the lines: the correction takes the customer from the lines, else from the debt, so F4
// asks for nobody and the debt stays with the customer who owes it.
TEST_F(CounterSaleCorrection, AnInstalmentSaleKeepsItsCustomerAndOffersItsDownPaymentAgain) {
  for (const bool linesNameTheCustomer : {true, false}) {
    SCOPED_TRACE(linesNameTheCustomer ? "customer on the lines" : "customer on the debt only");
    for (const char* t : {"satış", "satışayrıntı", "taksit", "taksitpayı", "taksittahsilat"})
      db::exec(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(t)));
    counterSale("Taksitli", linesNameTheCustomer ? ahmet_ : 0);
    const QDate day(2024, 3, 5);
    ASSERT_TRUE(db::transaction([&] {
      const qint64 debt = instalments::addDebt({ahmet_, day, 118, 30.1, 2, 60});
      ASSERT_EQ(instalments::taksitböl(debt, day), instalments::SplitResult::Split);
    }));
    ASSERT_TRUE(inv::holds());
    QPointer<Form118> w = correction();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Combo2->currentText(), "Taksitli");
    EXPECT_EQ(w->Text22->text(), QString::number(ahmet_));
    EXPECT_EQ(w->Text24->text(), "Ahmet Kaya");
    msgs_->clear();
    key(w, Qt::Key_F4);
    pump();
    EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
    auto* d = qobject_cast<InstalmentDialog*>(windows::find("Form72"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Text22->text(), "30,1");
    type(d->Text19, "2");
    QTest::keyClick(d, Qt::Key_F11);
    pump();
    EXPECT_TRUE(w.isNull() || !w->isVisible()) << msgs_->lastText().toStdString();
    EXPECT_EQ(db::scalar("SELECT musterino FROM taksit WHERE satışkodu = 60 AND vadetarihi IS NULL").toLongLong(), ahmet_);
    EXPECT_DOUBLE_EQ(scalar("SELECT total(ödeme) FROM taksit WHERE satışkodu = 60 AND vadetarihi IS NULL"), 30.1);
    EXPECT_DOUBLE_EQ(scalar("SELECT total(borç) FROM taksit WHERE satışkodu = 60 AND vadetarihi IS NULL"), 118);
    EXPECT_TRUE(inv::holds());
  }
}

// A sale taken against a cheque and a note: the correction removes both papers with the sale, so
// its dialog starts with them as they were taken (amount, number, bank, dates), and the sale
// settled again unchanged keeps them in the portfolio instead of turning them into open debt.
TEST_F(CounterSaleCorrection, AChequeAndNoteSaleOffersItsPapersAgain) {
  counterSale("Çek - Senet", ahmet_);
  const settlement::Paper cheque{80, "C-1", QDate(2024, 3, 5), QDate(2024, 5, 31), "Ziraat", "İzmir",
                                 "Konak", "556677", "Ali"};
  const settlement::Paper note{18, "S-9", QDate(2024, 3, 6), QDate(2024, 6, 30), {}, {}, {}, {}, {}};
  ASSERT_TRUE(db::transaction([&] {
    settlement::append(settlement::chequeNoteRows({60, QDate(2024, 3, 5), 118, ahmet_, std::nullopt}, 20,
                                                  cheque, note, "Ahmet Kaya"));
  }));
  ASSERT_TRUE(inv::holds());
  const auto papers = [] {
    auto out = rowsOf("SELECT musterino, tutarı, çekno, bankaadı, bankaili, şubesi, çekhesapno, ciroeden, "
                      "tarih, vadetarihi, borçlu, aciklama FROM musteriçeki ORDER BY id");
    const auto notes = rowsOf("SELECT musterino, tutarı, senetno, tarih, vadetarihi, borçlu, aciklama "
                              "FROM musterisenedi ORDER BY id");
    const auto ledger = rowsOf("SELECT musterino, ayrıntı, aciklama, tutarı, ödeme, ödemetarihi, vadetarihi "
                               "FROM acikhesap ORDER BY id");
    out.insert(out.end(), notes.begin(), notes.end());
    out.insert(out.end(), ledger.begin(), ledger.end());
    return out;
  };
  const auto before = papers();
  QPointer<Form118> w = correction();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Combo2->currentText(), "Çek - Senet");
  key(w, Qt::Key_F4);
  pump();
  auto* d = qobject_cast<ChequeNoteDialog*>(windows::find("Form73"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Text27->text(), "20");
  EXPECT_EQ(d->Text14->text(), "80");
  EXPECT_EQ(d->Text16->text(), "18");
  EXPECT_EQ(d->Text10->text(), "C-1");
  EXPECT_EQ(d->Text1->text(), "Ziraat");
  EXPECT_EQ(d->Text8->text(), "S-9");
  EXPECT_EQ(d->Label5->text(), "0,00") << "nothing is left on open account";
  QTest::keyClick(d, Qt::Key_F11);
  pump();
  EXPECT_TRUE(w.isNull() || !w->isVisible()) << msgs_->lastText().toStdString();
  EXPECT_EQ(papers(), before);
  EXPECT_TRUE(inv::holds());
}
