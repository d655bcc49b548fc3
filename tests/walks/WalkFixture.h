#pragma once
// The real main window with every window registered behind it, logged in, over a small shop:
// five products (one sold below its cost), three customers (one of whom also supplies), an instalment debt split in three
// and one not split, and a paper of each kind still open. Everything is written by the
// program's own ledger code or as its windows would store it.
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTest>

#include "../payments/MainWindowFixture.h"
#include "data/Session.h"
#include "documents/DocumentFrame.h"
#include "payments/InstalmentDialogs.h"
#include "payments/Instalments.h"
#include "treasury/PaperRegister.h"
#include "reports/Windows.h"

class WalkFixture : public MainWindowTest {
 protected:
  void registerWindows() override { reports::registerEveryWindow(); }

  void SetUp() override {
    MainWindowTest::SetUp();
    addProduct(QStringLiteral("ŞEKER"), QStringLiteral("111"), 5, 7, 8);
    addProduct(QStringLiteral("UN"), QStringLiteral("222"), 8, 10, 8);
    addProduct(QStringLiteral("ÇAY"), QStringLiteral("333"), 80, 100, 18);
    addProduct(QStringLiteral("KAHVE"), QStringLiteral("444"), 1.2345, 2.3456, 18);
    addProduct(QStringLiteral("SÜT"), QStringLiteral("555"), 12, 10, 8);  // on sale below cost
    // Short barcodes a person's quantity may equal.
    addProduct(QStringLiteral("SİMİT"), QStringLiteral("2"), 1, 2, 8);
    addProduct(QStringLiteral("VİDA"), QStringLiteral("10000"), 0.5, 1, 18);
    ali_ = addCustomer(QStringLiteral("Ali"), QStringLiteral("Yılmaz"));
    addCustomer(QStringLiteral("Ayşe"), QStringLiteral("Kaya"), 10);
    addCustomer(QStringLiteral("Toptan"), QStringLiteral("Gıda"), 1);
    ASSERT_TRUE(db::transaction([this] {
      const QDate today = QDate::currentDate();
      const qint64 debt = instalments::addDebt({ali_, today, 200, 20, 3, std::nullopt});
      instalments::taksitböl(debt, today);
      instalments::addDebt({ali_, today, 50, 0, 0, std::nullopt});
      // Each paper as its register saves it, with the entry that books it.
      const auto enter = [&](papers::PaperPolicy (*policy)(), const char* number, const char* partyField,
                             const char* partyName, double amount, const QVariant& party) {
        papers::PaperCard c;
        c.fields = {{policy().card[0].field, QString::fromUtf8(number)},
                    {QStringLiteral("tutarı"), amount},
                    {QString::fromUtf8(partyField), QString::fromUtf8(partyName)}};
        c.date = today;
        c.due = today.addDays(30);
        c.party = party;
        papers::PaperRegister(policy()).add(c, today);
      };
      enter(papers::customerChequeRegister, "MC1", "borçlu", "Ali Yılmaz", 210, ali_);
      enter(papers::customerNoteRegister, "MS1", "borçlu", "Ali Yılmaz", 120, ali_);
      enter(papers::ownChequeRegister, "KC1", "alacaklı", "Toptan Gıda", 100, 3);
      enter(papers::ownNoteRegister, "KS1", "alacaklı", "Toptan Gıda", 80, QVariant());
    }));
  }

  qint64 ali_ = 0;
};

// The walk's shop as an older shop brings its file: two instalment sales (one of them on a
// customer who had a split debt already, sharing its due dates), the customers' payment days
// changed since, a debt split by hand in the card's grid, and no share records and no payments
// journal, as a file the program never opened before.
class OlderShopWalkFixture : public WalkFixture {
 protected:
  void SetUp() override {
    WalkFixture::SetUp();
    if (HasFatalFailure()) return;
    instalmentSale(QStringLiteral("Y"));     // Ali Yılmaz, who has a split debt
    instalmentSale(QStringLiteral("Kaya"));  // Ayşe Kaya
    const QDate today = QDate::currentDate();
    ASSERT_TRUE(db::transaction([&] {
      // A debt split by hand: its due dates are the ones typed, not a payment day's.
      const qint64 toptan = 3;
      db::insert(QStringLiteral("taksit"), {{"musterino", toptan}, {"tarih", db::isoDate(today.addDays(-40))},
                                            {"borç", 90}, {"ödeme", 0}, {"taksitsayısı", 2},
                                            {"ödemebilgi", instalments::kSplitMark}});
      for (int k = 1; k <= 2; ++k)
        db::insert(QStringLiteral("taksit"), {{"musterino", toptan}, {"tarih", db::isoDate(today.addDays(-40))},
                                              {"vadetarihi", db::isoDate(today.addDays(-20 + 30 * k))},
                                              {"taksittutarı", 45}});
      db::exec(QStringLiteral("UPDATE musteri SET odemegunu = 3 WHERE müşterino = ?"), {ali_});
      db::exec(QStringLiteral("UPDATE musteri SET odemegunu = 28 WHERE adı = 'Ayşe'"));
    }));
    closeWorkWindows();
    // The older program kept neither the shares nor the journal.
    db::exec(QStringLiteral("DROP TABLE taksitpayı"));
    db::exec(QStringLiteral("DROP TABLE taksittahsilat"));
    db::exec(QStringLiteral("PRAGMA user_version = 0"));
    restoreCopy(keepCopy(QStringLiteral("older.db")));
  }

  // A till sale of two ÇAY in three instalments, to the customer whose surname begins with
  // `surname` (typed keys: ASCII only).
  void instalmentSale(const QString& surname) {
    auto* w = dynamic_cast<doc::DocumentFrame*>(windows::show(QStringLiteral("Form3")));
    ASSERT_NE(w, nullptr);
    for (int k = 0; k < 2; ++k) {
      w->Text1->setFocus();
      w->Text1->selectAll();
      QTest::keyClicks(w->Text1, QStringLiteral("333"));
      QTest::keyClick(w->Text1, Qt::Key_Return);
    }
    w->Combo2->setCurrentIndex(w->Combo2->findText(QStringLiteral("Taksitli")));
    QTest::keyClick(w->Text1, Qt::Key_F4);
    pump();
    auto* d = qobject_cast<Form63*>(windows::find(QStringLiteral("Form63")));
    ASSERT_NE(d, nullptr);
    for (auto [box, text] : {std::pair{d->Text1, surname}, std::pair{d->Text22, QStringLiteral("20")},
                             std::pair{d->Text19, QStringLiteral("3")}}) {
      box->setFocus();
      box->selectAll();
      QTest::keyClicks(box, text);
    }
    QTest::keyClick(d->Text19, Qt::Key_Return);
    pump();
    closeWorkWindows();
  }
};

// The walk's shop worked by a cashier who may sell but neither change nor delete: every change
// and delete right is taken away.
class RightlessWalkFixture : public WalkFixture {
 protected:
  void SetUp() override {
    WalkFixture::SetUp();
    if (HasFatalFailure()) return;
    QVariantMap u{{"kadi", QStringLiteral("kasiyer")}, {"adsoyad", QStringLiteral("Kasiyer")}};
    for (const char* r : {"stok", "satis", "kasa", "musteri", "fatura", "ceksenet", "iade"}) u.insert(r, 1);
    for (const char* r : {"stokdegis", "stoksil", "satisdegis", "satissil", "satisiptal", "musterisil",
                          "musterisatiptal", "musteridegis", "faturasil", "faturaiptal", "ceksenetsil",
                          "ceksenetdegis", "yetkiler"})
      u.insert(r, 0);
    const qint64 id = db::insert(QStringLiteral("yetkiler"), u);
    session::login(static_cast<int>(id));
  }
};
