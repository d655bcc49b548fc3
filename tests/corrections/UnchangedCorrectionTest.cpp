// A stored document of each kind, opened for correction and confirmed with nothing changed,
// leaves every stored row as it was: the document, its ledger, its papers, its instalments and
// their shares and payments, and the running totals. With one quantity changed, only what follows
// from the quantity differs.
//
// Each stored document is first settled through the correction window itself (a rough stored
// document, then F4 and its dialog with the terms of the case), so that its rows are the
// program's own; what a shop does later (a debtor changed in the register, a schedule split years
// ago) is then done by SQL.
//
// Columns that may differ (snap::storedTables): the row key `id` of each table, since a document
// written again gets new keys, and `acikhesap`.`ceksenetno`, the key of the paper an entry names.
#include <QDateEdit>
#include <QRadioButton>

#include "../purchasing/PurchaseWindowFixture.h"
#include "Invariants.h"
#include "Snapshot.h"
#include "corrections/Form113.h"
#include "corrections/Form118.h"
#include "corrections/Windows.h"
#include "payments/CardDialog.h"
#include "payments/ChequeNoteDialogs.h"
#include "payments/InstalmentDialogs.h"
#include "payments/SettlementDialog.h"
#include "payments/Windows.h"
#include "purchasing/EndorsementBasket.h"
#include "purchasing/Form69.h"

namespace {

const QDate kSaleDay(2024, 3, 5);
const QDate kDue(2027, 1, 17);

enum class Side { Sale, Purchase };

struct Case {
  const char* what;
  Side side;
  const char* kind;
  // Columns that follow from a quantity changed from 2 to 3, besides the lines' and summary's
  // amounts and the stock totals.
  QMap<QString, QStringList> follows;
};

const QStringList kBalances{"tborç", "tödeme", "taksittutar", "cborç", "cödeme", "sborç", "södeme", "acikborc",
                            "aciködeme"};

QMap<QString, QStringList> quantityFollows(Side side, QMap<QString, QStringList> more) {
  if (side == Side::Sale) {
    more["satış"] += QStringList{"miktar", "toplam", "kdvtutar", "toplamsatış"};
    more["satışayrıntı"] += QStringList{"toplam", "kdvtoplam", "tutar", "iskontosuztutar", "iskontosuzkar"};
  } else {
    more["stokgiriş"] += QStringList{"miktar", "toplam", "kdvtutar", "toplamalış"};
    more["stokgirişayrıntı"] += QStringList{"toplam", "kdvtoplam", "tutar", "iskontosuztutar"};
  }
  more["caribakiye"] += kBalances;
  more["stoktoplam"] += QStringList{"giren", "cikan", "alışmiktar", "alıştutar"};
  return more;
}

class UnchangedCorrection : public PurchaseWindowTest {
 protected:
  void SetUp() override {
    PurchaseWindowTest::SetUp();
    payments::registerWindows();
    corrections::registerWindows();
    // The cheques' customer comes first: the supplier payment shows the first customer's cheques.
    can_ = addCustomer("Can", "Yıldız");
    ahmet_ = addCustomer("Ahmet", "Kaya");
    mehmet_ = addCustomer("Mehmet", "Demir");
    tea_ = addProduct("Çay", "118", 80, 100, 18);
    db::insert("poshesabi", {{"bankaadi", "Ziraat"}, {"posno", 1}});
    db::insert("poshesabi", {{"bankaadi", "Garanti"}, {"posno", 2}});
    // The counters stand above the stored documents, as the program keeps them.
    db::exec("UPDATE satışno SET satışkodu = 100");
    db::exec("UPDATE girisno SET alışkodu = 100");
  }

  // ---- the stored sale -----------------------------------------------------------------------

  // Sale 50 as a rough stored row set: 2 × 100 at 18 % on 05.03.2024 for Ahmet Kaya, invoice 777.
  void roughSale(const QString& kind) {
    db::insert("satış", {{"satışkodu", 50}, {"stokkodu", tea_}, {"barkod", "118"}, {"ürünisim", "Çay"},
                         {"birim", "Adet"}, {"kdv", 18}, {"satışfiyat", 100}, {"alışfiyat", 80}, {"miktar", 2},
                         {"iskonto1", 0}, {"iskonto2", 0}, {"toplam", 200}, {"kdvtutar", 36},
                         {"toplamsatış", 236}, {"satıştarihi", db::isoDate(kSaleDay)}, {"ayrıntı", kind},
                         {"faturano", "777"}, {"carino", ahmet_}});
    db::insert("satışayrıntı", {{"satışkodu", 50}, {"ayrıntı", kind}, {"satistarihi", db::isoDate(kSaleDay)},
                                {"iskonto", 0}, {"tutar", 236}, {"faturano", "777"}, {"carino", ahmet_}});
  }

  Form118* saleCorrection() {
    db::exec("UPDATE düzeltno SET satisno = 50");
    return open<Form118>("Form118");
  }

  // F4 in the correction window, and the dialog it shows (null for cash, which needs none).
  template <class W>
  SettlementDialog* settle(W* w, const char* dialog) {
    key(w, Qt::Key_F4);
    pump();
    return dialog ? qobject_cast<SettlementDialog*>(windows::find(QString::fromUtf8(dialog))) : nullptr;
  }
  template <class W>
  void confirm(W* w, SettlementDialog* d) {
    if (d) {
      key(d->focusWidget() ? d->focusWidget() : d, Qt::Key_F11);
      pump();
    }
    EXPECT_TRUE(w == nullptr || !w->isVisible()) << msgs_->lastText().toStdString();
  }

  static void changeQuantity(doc::DocumentFrame* w) {
    select(w, 0);
    w->Text3->clear();
    type(w->Text3, "3");
    key(w, Qt::Key_F3);
  }

  // A paper changed in its register has its entry written again, on the day of the change.
  static void rewriteEntries(const char* link, qint64 number, const char* cheque, const char* note) {
    for (const auto& [kind, remark] : {std::pair{cheque, "Çek Girişi"}, {note, "Senet Girişi"}})
      db::exec(QStringLiteral("UPDATE acikhesap SET ödemetarihi = '2024-04-01', aciklama = ? WHERE %1 = ? AND "
                              "ayrıntı = ?")
                   .arg(QString::fromUtf8(link)),
               {QString::fromUtf8(remark), number, QString::fromUtf8(kind)});
  }

  // The first settlement of sale 50, with the terms of its kind.
  void storeSale(const QString& kind) {
    roughSale(kind);
    QPointer<Form118> w = saleCorrection();
    ASSERT_NE(w, nullptr);
    const char* dialog = kind == "Kredi Kartı" ? "Form64"
                         : kind == "Açık Hsp." ? "Form71"
                         : kind == "Taksitli"  ? "Form72"
                         : kind == "Çek - Senet" ? "Form73"
                                                 : nullptr;
    SettlementDialog* d = settle(w.data(), dialog);
    if (kind == "Kredi Kartı") {
      auto* card = qobject_cast<Form64*>(d);
      ASSERT_NE(card, nullptr);
      for (int row = 0; row < card->DataGrid1->model()->rowCount() && card->Text7->text() != "2"; ++row)
        card->DataGrid1->setCurrentIndex(card->DataGrid1->model()->index(row, 0));
      ASSERT_EQ(card->Text7->text(), "2");
      card->Option2->setChecked(true);
    } else if (kind == "Açık Hsp.") {
      ASSERT_NE(d, nullptr);
      d->Text27->setText("30");
      d->DTPicker1->setDate(kDue);
    } else if (kind == "Taksitli") {
      auto* split = qobject_cast<InstalmentDialog*>(d);
      ASSERT_NE(split, nullptr);
      split->Text22->setText("20");
      split->Text19->setText("36");
    } else if (kind == "Çek - Senet") {
      auto* papers = qobject_cast<ChequeNoteDialog*>(d);
      ASSERT_NE(papers, nullptr);
      papers->Text27->setText("16");
      papers->Text14->setText("120");
      papers->Text10->setText("C-7");
      papers->Text1->setText("Ziraat");
      papers->DTPicker3->setDate(QDate(2024, 6, 5));
      papers->Text16->setText("100");
      papers->Text8->setText("S-7");
      papers->DTPicker4->setDate(QDate(2024, 7, 5));
    }
    confirm(w.data(), d);
    // What the shop did since.
    if (kind == "Çek - Senet") {
      db::exec("UPDATE musteriçeki SET borçlu = 'Kaya İnşaat' WHERE satisno = 50");
      db::exec("UPDATE musterisenedi SET borçlu = 'Ayşe Kaya' WHERE satisno = 50");
      rewriteEntries("satisno", 50, "Çek Alındı", "Senet Alındı");
    }
    if (kind == "Taksitli") {
      // Split 33 months ago: most of it overdue, the last months still to come.
      const QString back = QStringLiteral("-33 months");
      db::exec("UPDATE taksit SET tarih = date(tarih, ?) WHERE tarih IS NOT NULL", {back});
      db::exec("UPDATE taksit SET vadetarihi = date(vadetarihi, ?) WHERE vadetarihi IS NOT NULL", {back});
      db::exec("UPDATE taksittahsilat SET tarih = date(tarih, ?)", {back});
    }
    ASSERT_TRUE(inv::holds());
  }

  // ---- the stored purchase -------------------------------------------------------------------

  // Purchase 40 as a rough stored row set: 2 × 100 at 18 % from Mehmet Demir, invoice F-55.
  void roughPurchase(const QString& kind, const QDate& day) {
    db::insert("stokgiriş", {{"alışkodu", 40}, {"stokkodu", tea_}, {"barkod", "118"}, {"ürünisim", "Çay"},
                             {"birim", "Adet"}, {"kdv", 18}, {"alışfiyat", 100}, {"satışfiyat", 140},
                             {"miktar", 2}, {"iskonto1", 0}, {"iskonto2", 0}, {"toplam", 200},
                             {"kdvtutar", 36}, {"toplamalış", 236}, {"alıştarihi", db::isoDate(day)},
                             {"ayrıntı", kind}, {"faturano", "F-55"}, {"carino", mehmet_}});
    db::insert("stokgirişayrıntı", {{"girişkodu", 40}, {"ayrıntı", kind}, {"satistarihi", db::isoDate(day)},
                                    {"iskonto", 0}, {"tutar", 236}, {"faturano", "F-55"}, {"carino", mehmet_}});
  }

  Form113* purchaseCorrection() {
    db::exec("UPDATE düzeltno SET alisno = 40");
    return open<Form113>("Form113");
  }

  // A customer's cheque in the portfolio, as the sale that took it left it, with the entry that
  // credits it.
  qint64 portfolioCheque(const char* number, double amount) {
    const qint64 id = db::insert("musteriçeki",
                                 {{"musterino", can_}, {"çekno", number}, {"tutarı", amount},
                                  {"tarih", db::isoDate(QDate::currentDate())},
                                  {"vadetarihi", db::isoDate(QDate::currentDate().addDays(45))},
                                  {"borçlu", "Can Yıldız"}, {"ciroeden", "Ali Veli"},
                                  {"aciklama", "Satış - Cari çeki"}});
    db::insert("acikhesap", {{"musterino", can_}, {"ödemetarihi", db::isoDate(QDate::currentDate())},
                             {"ödeme", amount}, {"ayrıntı", "Çek Alındı"}, {"ceksenetno", id}});
    return id;
  }

  // The first settlement of purchase 40: "Çek - Senet" with the own papers, and with the
  // customer's cheques when `endorsed` names them.
  void storePurchase(const QString& kind, const QList<qint64>& endorsed = {}) {
    // Endorsed on the day of the purchase, as a shop pays it.
    const QDate day = endorsed.isEmpty() ? QDate(2024, 3, 4) : QDate::currentDate();
    roughPurchase(kind, day);
    QPointer<Form113> w = purchaseCorrection();
    ASSERT_NE(w, nullptr);
    const char* dialog = kind == "Açık Hsp." ? "Form68" : kind == "Çek - Senet" ? "Form69" : nullptr;
    SettlementDialog* d = settle(w.data(), dialog);
    if (kind == "Açık Hsp.") {
      ASSERT_NE(d, nullptr);
      d->Text27->setText("36");
      d->DTPicker1->setDate(QDate(2027, 1, 15));
    } else if (kind == "Çek - Senet") {
      auto* pay = qobject_cast<Form69*>(d);
      ASSERT_NE(pay, nullptr);
      pay->Text27->setText("50");
      pay->Text14->setText("100");
      pay->Text10->setText("K-1");
      pay->DTPicker3->setDate(QDate(2024, 5, 4));
      if (endorsed.isEmpty()) {
        pay->Text16->setText("40");
        pay->Text8->setText("N-1");
      }
      basket::EndorsementBasket basket(40);
      for (const qint64 id : endorsed) ASSERT_EQ(basket.add(id), basket::EndorsementBasket::Add::Added);
    }
    confirm(w.data(), d);
    if (kind == "Çek - Senet" && endorsed.isEmpty()) {
      // What the shop did since: the payees changed in the register, which wrote the papers'
      // entries again on the day of the change.
      db::exec("UPDATE çek SET alacaklı = 'Demir Ltd.' WHERE girisno = 40");
      db::exec("UPDATE senet SET alacaklı = 'M. Demir' WHERE girisno = 40");
      rewriteEntries("girisno", 40, "Çek Verildi", "Senet Verildi");
    }
    ASSERT_TRUE(inv::holds());
  }

  // Every stored document, paper and instalment goes (the running totals follow), for the next case.
  static void clearDocuments() {
    for (const snap::Table& t : snap::storedTables()) {
      const bool total = t.name == "caribakiye" || t.name == "stoktoplam";
      const bool exists = db::scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?", {t.name})
                              .toLongLong() > 0;
      if (!total && exists) db::exec(QStringLiteral("DELETE FROM %1").arg(t.name));
    }
    db::exec("DELETE FROM satışdüzelt");
    db::exec("DELETE FROM stokgirişdüzelt");
  }

  // ---- the two passes ------------------------------------------------------------------------

  // Opens the stored document for correction, changes the first line's quantity to 3 when asked,
  // and confirms F4 and its dialog without touching them.
  void correctUnchanged(const Case& c, bool changeOne) {
    const bool sale = c.side == Side::Sale;
    QPointer<doc::DocumentFrame> w = sale ? static_cast<doc::DocumentFrame*>(saleCorrection())
                                          : static_cast<doc::DocumentFrame*>(purchaseCorrection());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Combo2->currentText(), QString::fromUtf8(c.kind));
    if (changeOne) changeQuantity(w);
    const QString kind = QString::fromUtf8(c.kind);
    const char* dialog = nullptr;
    if (kind == "Kredi Kartı") dialog = "Form64";
    if (kind == "Açık Hsp.") dialog = sale ? "Form71" : "Form68";
    if (kind == "Taksitli") dialog = "Form72";
    if (kind == "Çek - Senet") dialog = sale ? "Form73" : "Form69";
    SettlementDialog* d = settle(w.data(), dialog);
    if (dialog) ASSERT_NE(d, nullptr) << dialog;
    confirm(w.data(), d);
  }

  void storeCase(const Case& c) {
    if (c.side == Side::Sale) {
      storeSale(QString::fromUtf8(c.kind));
    } else if (QString::fromUtf8(c.what).contains("ciro")) {
      storePurchase(QString::fromUtf8(c.kind), {portfolioCheque("MC1", 60), portfolioCheque("MC2", 20)});
    } else {
      storePurchase(QString::fromUtf8(c.kind));
    }
  }

  qint64 can_ = 0, ahmet_ = 0, mehmet_ = 0, tea_ = 0;
};

const Case kCases[] = {
    {"peşin satış", Side::Sale, "Peşin", {{"acikhesap", {"tutarı", "ödeme"}}}},
    {"kartla satış, 2. hesap, taksitli çekim", Side::Sale, "Kredi Kartı", {}},
    {"açık hesap, vadesi 17.01.2027", Side::Sale, "Açık Hsp.", {{"acikhesap", {"tutarı"}}}},
    {"çek ve senet, borçluları değişmiş", Side::Sale, "Çek - Senet", {{"acikhesap", {"tutarı"}}}},
    // The amount split changes with the quantity: the debt is split anew from today.
    {"taksitli, geçmişte bölünmüş", Side::Sale, "Taksitli",
     {{"taksit", {"tarih", "borç", "vadetarihi", "taksittutarı"}}, {"taksitpayı", {"*"}},
      {"taksittahsilat", {"*"}}}},
    {"peşin alış", Side::Purchase, "Peşin", {{"acikhesap", {"tutarı", "ödeme"}}}},
    {"açık hesap alış, vadesi 15.01.2027", Side::Purchase, "Açık Hsp.", {{"acikhesap", {"tutarı"}}}},
    {"kendi çek ve senedimle alış, alacaklıları değişmiş", Side::Purchase, "Çek - Senet", {{"acikhesap", {"tutarı"}}}},
    {"müşteri çekleri ciro edilerek alış", Side::Purchase, "Çek - Senet", {{"acikhesap", {"tutarı"}}}},
};

}  // namespace

TEST_F(UnchangedCorrection, ConfirmedWithNothingChangedEveryStoredRowStays) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    clearDocuments();
    storeCase(c);
    if (HasFatalFailure()) return;
    const snap::Snapshot before = snap::take();
    correctUnchanged(c, false);
    if (HasFatalFailure()) return;
    EXPECT_EQ(snap::diff(before, snap::take()), QStringList{});
    EXPECT_TRUE(inv::holds());
  }
}

TEST_F(UnchangedCorrection, WithOneQuantityChangedOnlyWhatFollowsFromItDiffers) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    clearDocuments();
    storeCase(c);
    if (HasFatalFailure()) return;
    const QList<snap::Table> kept = snap::leavingOut(quantityFollows(c.side, c.follows));
    const snap::Snapshot before = snap::take(kept);
    const snap::Snapshot whole = snap::take();
    correctUnchanged(c, true);
    if (HasFatalFailure()) return;
    EXPECT_EQ(snap::diff(before, snap::take(kept)), QStringList{});
    // The quantity did change: the lines and the summary carry it.
    const QString lines = c.side == Side::Sale ? "satış" : "stokgiriş";
    const QString summary = c.side == Side::Sale ? "satışayrıntı" : "stokgirişayrıntı";
    EXPECT_TRUE(snap::changedTables(whole, snap::take()).contains(lines));
    EXPECT_TRUE(snap::changedTables(whole, snap::take()).contains(summary));
    EXPECT_EQ(db::scalar(QStringLiteral("SELECT miktar FROM %1").arg(lines)).toDouble(), 3);
    EXPECT_TRUE(inv::holds());
  }
}

// The supplier payment of a purchase settled again starts with the customer's cheques endorsed
// into it, their customer shown; a cheque taken out of the basket goes back to the portfolio with
// the endorser and the note it had before it was passed on.
TEST_F(UnchangedCorrection, ACheckTakenOutOfTheBasketGoesBackAsItWas) {
  const qint64 mc1 = portfolioCheque("MC1", 60), mc2 = portfolioCheque("MC2", 20);
  const QSqlRecord before = db::row("SELECT * FROM musteriçeki WHERE id = ?", {mc1});
  storePurchase("Çek - Senet", {mc1, mc2});
  ASSERT_EQ(db::scalar("SELECT ayrıntı FROM musteriçeki WHERE id = ?", {mc1}).toString(), "Ciro Edildi");

  QPointer<Form113> w = purchaseCorrection();
  ASSERT_NE(w, nullptr);
  auto* d = qobject_cast<Form69*>(settle(w.data(), "Form69"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->DataGrid2->model()->rowCount(), 2);
  EXPECT_EQ(d->Label24->text(), "80,00");
  EXPECT_EQ(d->Label4->text(), QString::number(can_));
  EXPECT_EQ(d->Text13->text(), "Can");
  EXPECT_EQ(d->Text12->text(), "Yıldız");
  EXPECT_EQ(d->Label5->text(), "6,00") << "236 less 50, the own cheque's 100 and the cheques' 80";

  // MC1 out: F7 on its row.
  d->DataGrid2->setCurrentIndex(d->DataGrid2->model()->index(0, 0));
  key(d->DataGrid2, Qt::Key_F7);
  EXPECT_EQ(d->DataGrid2->model()->rowCount(), 1);
  confirm(w.data(), d);
  const QSqlRecord after = db::row("SELECT * FROM musteriçeki WHERE id = ?", {mc1});
  for (int i = 0; i < before.count(); ++i)
    EXPECT_EQ(after.value(i), before.value(i)) << before.fieldName(i).toStdString();
  EXPECT_EQ(db::scalar("SELECT ayrıntı FROM musteriçeki WHERE id = ?", {mc2}).toString(), "Ciro Edildi");
  EXPECT_EQ(db::scalar("SELECT count(*) FROM ciroöncesi WHERE çekid = ?", {mc1}).toInt(), 0);
  EXPECT_TRUE(inv::holds());
}

// The dialogs of a correction start with the terms the document was settled on.
TEST_F(UnchangedCorrection, TheDialogsStartWithTheStoredTerms) {
  const struct {
    const char* kind;
    const char* dialog;
  } cases[] = {{"Kredi Kartı", "Form64"}, {"Açık Hsp.", "Form71"}, {"Taksitli", "Form72"}, {"Çek - Senet", "Form73"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    clearDocuments();
    storeSale(QString::fromUtf8(c.kind));
    if (HasFatalFailure()) return;
    QPointer<Form118> w = saleCorrection();
    SettlementDialog* d = settle(w.data(), c.dialog);
    ASSERT_NE(d, nullptr);
    if (auto* card = qobject_cast<Form64*>(d)) {
      EXPECT_EQ(card->Text7->text(), "2");
      EXPECT_EQ(card->Text1->text(), "Garanti");
      EXPECT_TRUE(card->Option2->isChecked());
    } else if (auto* split = qobject_cast<InstalmentDialog*>(d)) {
      EXPECT_EQ(split->Text19->text(), "36");
      EXPECT_EQ(split->Text22->text(), "20");
    } else if (auto* papers = qobject_cast<ChequeNoteDialog*>(d)) {
      EXPECT_EQ(papers->Text4->text(), "Kaya İnşaat");
    } else {
      EXPECT_EQ(d->DTPicker1->date(), kDue);
    }
    key(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
    pump();
    delete w.data();
  }
}

// Confirmed unchanged twice in a row, and after the dialog was left once with Esc: the second
// settlement reads the terms the first one wrote, so nothing stored moves either time.
TEST_F(UnchangedCorrection, TwiceInARowAndAfterEscEveryStoredRowStays) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    clearDocuments();
    storeCase(c);
    if (HasFatalFailure()) return;
    const snap::Snapshot before = snap::take();
    // Esc in the dialog: the window stays open on the document and nothing is written.
    const bool sale = c.side == Side::Sale;
    const QString kind = QString::fromUtf8(c.kind);
    if (kind != "Peşin") {
      QPointer<doc::DocumentFrame> w = sale ? static_cast<doc::DocumentFrame*>(saleCorrection())
                                            : static_cast<doc::DocumentFrame*>(purchaseCorrection());
      ASSERT_NE(w, nullptr);
      key(w, Qt::Key_F4);
      pump();
      QWidget* d = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::focusWidget();
      ASSERT_NE(d, nullptr);
      key(d, Qt::Key_Escape);
      pump();
      EXPECT_TRUE(w && w->isVisible());
      EXPECT_EQ(snap::diff(before, snap::take()), QStringList{});
      delete w.data();
      pump();
    }
    correctUnchanged(c, false);
    if (HasFatalFailure()) return;
    EXPECT_EQ(snap::diff(before, snap::take()), QStringList{}) << "first";
    correctUnchanged(c, false);
    if (HasFatalFailure()) return;
    EXPECT_EQ(snap::diff(before, snap::take()), QStringList{}) << "second";
    EXPECT_TRUE(inv::holds());
  }
}

// A card sale corrected to cash and back to the card on the same terminal and kind stands as it
// was stored.
TEST_F(UnchangedCorrection, ACardSaleCorrectedToCashAndBackStandsAsItWas) {
  storeSale("Kredi Kartı");
  if (HasFatalFailure()) return;
  // The cash pair the customer has meanwhile gives him a running total, left at 0 when the pair
  // goes: the totals are compared by the invariants instead.
  const QList<snap::Table> kept = snap::leavingOut({{"caribakiye", {"*"}}});
  const snap::Snapshot before = snap::take(kept);
  {
    QPointer<Form118> w = saleCorrection();
    ASSERT_NE(w, nullptr);
    w->Combo2->setCurrentText("Peşin");
    confirm(w.data(), settle(w.data(), nullptr));
  }
  EXPECT_EQ(db::scalar("SELECT ayrıntı FROM satışayrıntı WHERE satışkodu = 50").toString(), "Peşin");
  EXPECT_TRUE(inv::holds());
  QPointer<Form118> w = saleCorrection();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Combo2->currentText(), "Peşin");
  w->Combo2->setCurrentText("Kredi Kartı");
  auto* card = qobject_cast<Form64*>(settle(w.data(), "Form64"));
  ASSERT_NE(card, nullptr);
  for (int row = 0; row < card->DataGrid1->model()->rowCount() && card->Text7->text() != "2"; ++row)
    card->DataGrid1->setCurrentIndex(card->DataGrid1->model()->index(row, 0));
  card->Option2->setChecked(true);
  confirm(w.data(), card);
  EXPECT_EQ(snap::diff(before, snap::take(kept)), QStringList{});
  EXPECT_DOUBLE_EQ(db::scalar("SELECT total(tborç) + total(tödeme) FROM caribakiye WHERE musterino = ?", {ahmet_})
                       .toDouble(),
                   0);
  EXPECT_TRUE(inv::holds());
}

// A purchase paid with endorsed cheques, one of which has since gone from the register: the
// correction confirmed unchanged leaves the other where it was and the books whole.
TEST_F(UnchangedCorrection, AnEndorsedChequeGoneSinceLeavesTheBooksWhole) {
  const qint64 mc1 = portfolioCheque("MC1", 60), mc2 = portfolioCheque("MC2", 20);
  storePurchase("Çek - Senet", {mc1, mc2});
  if (HasFatalFailure()) return;
  db::exec("DELETE FROM musteriçeki WHERE id = ?", {mc2});
  db::exec("DELETE FROM acikhesap WHERE ayrıntı = 'Çek Alındı' AND ceksenetno = ?", {mc2});
  db::exec("DELETE FROM ciroöncesi WHERE çekid = ?", {mc2});
  const snap::Snapshot before = snap::take();
  QPointer<Form113> w = purchaseCorrection();
  ASSERT_NE(w, nullptr);
  auto* d = qobject_cast<Form69*>(settle(w.data(), "Form69"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->DataGrid2->model()->rowCount(), 1);
  key(d->focusWidget() ? d->focusWidget() : d, Qt::Key_F11);
  pump();
  if (w && w->isVisible()) {
    // Refused: nothing stored moved.
    EXPECT_EQ(snap::diff(before, snap::take()), QStringList{});
  } else {
    // Settled again: the endorsement entry is MC1's 60 alone, and the supplier is owed the 20
    // the gone cheque no longer pays.
    EXPECT_EQ(db::scalar("SELECT ayrıntı FROM musteriçeki WHERE id = ?", {mc1}).toString(), "Ciro Edildi");
    EXPECT_DOUBLE_EQ(
        db::scalar("SELECT total(ödeme) FROM acikhesap WHERE girisno = 40 AND aciklama LIKE 'Ciro%'").toDouble(), -60);
    EXPECT_EQ(snap::changedTables(before, snap::take()), (QStringList{"acikhesap", "caribakiye"}));
  }
  EXPECT_TRUE(inv::holds());
}

// A sale finished at the counter, by keys and its own dialogs, corrected as the invoice list hands
// it on, twice. The correction stamps its boxes on the lines and the summary: a counter sale's
// empty customer fields (NULL) come back as no customer (0 and empty texts), and its ledger rows'
// empty invoice number as an empty text, which every list and report reads alike; the rest stays
// as it was.
TEST_F(UnchangedCorrection, ACounterSaleCorrectedUnchangedStays) {
  const struct {
    const char* kind;
    const char* dialog;      // the counter's
    const char* correction;  // the correction's
  } cases[] = {{"Peşin", nullptr, nullptr},
               {"Kredi Kartı", "Form64", "Form64"},
               {"Açık Hsp.", "Form61", "Form71"},
               {"Taksitli", "Form63", "Form72"},
               {"Çek - Senet", "Form70", "Form73"}};
  const QStringList stamp{"carino", "faturano", "vergidaire", "vergino"};
  const QList<snap::Table> kept =
      snap::leavingOut({{"satış", stamp}, {"satışayrıntı", stamp}, {"acikhesap", {"faturano"}}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    clearDocuments();
    QPointer<Form3> sale = cashSale();
    ASSERT_NE(sale, nullptr);
    const qint64 n = sale->documentNumber();
    scan(sale, "118");
    key(sale->Text3, Qt::Key_Return);
    pump();
    sale->Combo2->setCurrentText(QString::fromUtf8(c.kind));
    key(sale->Text1, Qt::Key_F4);
    pump();
    if (c.dialog) {
      auto* d = qobject_cast<SettlementDialog*>(windows::find(QString::fromUtf8(c.dialog)));
      ASSERT_NE(d, nullptr);
      // The counter's open-account and paper dialogs take their customer from the picker.
      if (QString::fromUtf8(c.dialog) == "Form61" || QString::fromUtf8(c.dialog) == "Form70")
        d->customerChosen(db::row("SELECT * FROM musteri WHERE müşterino = ?", {ahmet_}));
      if (auto* card = qobject_cast<Form64*>(d)) {
        for (int row = 0; row < card->DataGrid1->model()->rowCount() && card->Text7->text() != "2"; ++row)
          card->DataGrid1->setCurrentIndex(card->DataGrid1->model()->index(row, 0));
        card->Option2->setChecked(true);
      } else if (auto* split = qobject_cast<InstalmentDialog*>(d)) {
        split->Text22->setText("20");
        split->Text19->setText("3");
      } else if (auto* papers = qobject_cast<ChequeNoteDialog*>(d)) {
        papers->Text27->setText("10");
        papers->Text14->setText("50");
        papers->Text10->setText("C-9");
        papers->DTPicker3->setDate(QDate::currentDate().addDays(40));
      } else {
        d->Text27->setText("15");
        d->DTPicker1->setDate(kDue);
      }
      key(d->focusWidget() ? d->focusWidget() : d, Qt::Key_F11);
      pump();
    }
    ASSERT_EQ(db::scalar("SELECT count(*) FROM satışayrıntı WHERE satışkodu = ?", {n}).toInt(), 1)
        << msgs_->lastText().toStdString();
    delete sale.data();
    ASSERT_TRUE(inv::holds());
    const snap::Snapshot before = snap::take(kept);
    for (int round = 0; round < 2; ++round) {
      db::exec("UPDATE düzeltno SET satisno = ?", {n});
      QPointer<Form118> w = open<Form118>("Form118");
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->Combo2->currentText(), QString::fromUtf8(c.kind));
      SettlementDialog* d = settle(w.data(), c.correction);
      if (c.correction) ASSERT_NE(d, nullptr) << msgs_->lastText().toStdString();
      confirm(w.data(), d);
      EXPECT_EQ(snap::diff(before, snap::take(kept)), QStringList{}) << round;
      EXPECT_EQ(db::scalar("SELECT count(*) FROM satışayrıntı WHERE satışkodu = ? AND coalesce(faturano, '') = ''",
                           {n})
                    .toInt(),
                1);
    }
    EXPECT_TRUE(inv::holds());
  }
}

// A correction with a quantity changed, given up by Esc in its dialog and Esc on the window,
// writes nothing; opened again and confirmed unchanged, it leaves the stored document as it was.
TEST_F(UnchangedCorrection, ALeftCorrectionChangesNothingAndIsNotTakenUpAgain) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    clearDocuments();
    storeCase(c);
    if (HasFatalFailure()) return;
    const QString kind = QString::fromUtf8(c.kind);
    if (kind == "Peşin") continue;
    const snap::Snapshot before = snap::take();
    const bool sale = c.side == Side::Sale;
    QPointer<doc::DocumentFrame> w = sale ? static_cast<doc::DocumentFrame*>(saleCorrection())
                                          : static_cast<doc::DocumentFrame*>(purchaseCorrection());
    ASSERT_NE(w, nullptr);
    changeQuantity(w);
    key(w, Qt::Key_F4);
    pump();
    // Esc in the dialog, then Esc on the window: the correction is given up.
    QWidget* d = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::focusWidget();
    ASSERT_NE(d, nullptr);
    key(d, Qt::Key_Escape);
    pump();
    msgs_->clear();
    key(w, Qt::Key_Escape);
    pump();
    EXPECT_EQ(snap::diff(before, snap::take()), QStringList{});
    EXPECT_TRUE(inv::holds());
    delete w.data();
    pump();
    // Opened again, it shows the stored document, not the quantity given up.
    correctUnchanged(c, false);
    if (HasFatalFailure()) return;
    EXPECT_EQ(snap::diff(before, snap::take()), QStringList{}) << "reopened";
  }
}
