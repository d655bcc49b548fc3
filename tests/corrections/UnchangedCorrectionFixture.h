#pragma once
// A stored document of each kind as the correction tests take it: first settled through the
// correction window itself (a rough stored document, then F4 and its dialog with the terms of the
// case), so that its rows are the program's own; what a shop does later (a debtor changed in the
// register, a schedule split years ago) is then done by SQL. Then opened for correction again and
// confirmed, with nothing changed or with one quantity changed.
//
// Every rough document carries every header field: the date, the kind, the party, the invoice
// number, the tax office and number (not the party card's: what the document stored), and the
// discount its case gives.
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

#include "../purchasing/PurchaseWindowFixture.h"
#include "Invariants.h"
#include "Snapshot.h"
#include "corrections/Form113.h"
#include "corrections/Form118.h"
#include "corrections/StoredPurchase.h"
#include "corrections/StoredSale.h"
#include "corrections/Windows.h"
#include "payments/CardDialog.h"
#include "payments/ChequeNoteDialogs.h"
#include "payments/InstalmentDialogs.h"
#include "payments/SettlementDialog.h"
#include "payments/Windows.h"
#include "accounts/InstalmentCollection.h"
#include "purchasing/EndorsementBasket.h"
#include "purchasing/Form69.h"
#include "treasury/PartPayment.h"

const QDate kSaleDay(2024, 3, 5);
const QDate kDue(2027, 1, 17);
// How far a correction moves a document's date.
constexpr int kMovedDays = 20;

enum class Side { Sale, Purchase };

// The customer cheques a purchase passed on to its supplier.
enum class Endorsed {
  None,
  BesideOwnCheque,  // with a down payment and the shop's own cheque
  Alone,            // with a down payment only, their due date chosen in "Vade Tarihi"
};

// What the shop did with the document's papers or instalments after it was stored: a correction
// may then change its header alone.
enum class Since {
  Nothing,
  ChequePartPaid,       // its cheque (the customer's, or the shop's own) paid in part
  InstalmentCollected,  // its first instalment collected
};

struct Case {
  const char* what;
  Side side;
  const char* kind;
  // Columns that follow from a quantity changed from 2 to 3, besides the lines' and summary's
  // amounts and the stock totals.
  QMap<QString, QStringList> follows;
  // The document names no party (a till sale settled in cash, a customer never chosen).
  bool noParty = false;
  // The discount of its summary row.
  double discount = 0;
  Endorsed endorsed = Endorsed::None;
  Since since = Since::Nothing;
  bool handled() const { return since != Since::Nothing; }
  // Finished by F4 without a payment dialog.
  bool settledAtOnce() const {
    return QString::fromUtf8(kind) == "Peşin" || QString::fromUtf8(kind) == "Depodaki Eski Stok";
  }
};

// The due date chosen for the endorsed cheques when no own cheque is given.
const QDate kEndorsedDue(2024, 5, 20);

// The tax office and number every rough document stores: typed into the document, not its
// party card's (which has none).
inline const QString kTaxOffice = QStringLiteral("Konak");
inline const QString kTaxNo = QStringLiteral("1234567890");

const QStringList kBalances{"tborç", "tödeme", "taksittutar", "cborç", "cödeme", "sborç", "södeme", "acikborc",
                            "aciködeme"};

inline QMap<QString, QStringList> quantityFollows(Side side, QMap<QString, QStringList> more) {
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

  // Sale 50 as a rough stored row set: 2 × 100 at 18 % on 05.03.2024 for Ahmet Kaya (or for no
  // one, party 0), invoice 777, with the tax office and number typed and `discount` off the total.
  void roughSale(const QString& kind, qint64 party, double discount = 0) {
    db::insert("satış", {{"satışkodu", 50}, {"stokkodu", tea_}, {"barkod", "118"}, {"ürünisim", "Çay"},
                         {"birim", "Adet"}, {"kdv", 18}, {"satışfiyat", 100}, {"alışfiyat", 80}, {"miktar", 2},
                         {"iskonto1", 0}, {"iskonto2", 0}, {"toplam", 200}, {"kdvtutar", 36},
                         {"toplamsatış", 236}, {"satıştarihi", db::isoDate(kSaleDay)}, {"ayrıntı", kind},
                         {"faturano", "777"}, {"carino", party}, {"vergidaire", kTaxOffice}, {"vergino", kTaxNo}});
    db::insert("satışayrıntı", {{"satışkodu", 50}, {"ayrıntı", kind}, {"satistarihi", db::isoDate(kSaleDay)},
                                {"iskonto", discount}, {"tutar", 236 - discount}, {"faturano", "777"},
                                {"carino", party}, {"vergidaire", kTaxOffice}, {"vergino", kTaxNo}});
  }
  void roughSale(const QString& kind) { roughSale(kind, ahmet_); }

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

  // A day typed into the window's date box as a person types it, over its selected text, then
  // Enter.
  static void typeDate(doc::DocumentFrame* w, const QDate& day) {
    w->DTPicker1->setFocus(Qt::OtherFocusReason);
    if (QLineEdit* editor = w->DTPicker1->findChild<QLineEdit*>()) editor->selectAll();
    type(w->DTPicker1, day.toString("dd.MM.yyyy"));
    key(w->DTPicker1, Qt::Key_Return);
    ASSERT_EQ(w->DTPicker1->date(), day);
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
  void storeSale(const QString& kind) { storeSale(kind, ahmet_); }
  void storeSale(const QString& kind, qint64 party, double discount = 0) {
    nameParties(false);
    roughSale(kind, party, discount);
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
    nameParties(true);
    ASSERT_TRUE(inv::holds());
  }

  // The customer and the supplier as their cards named them when the document was stored, or
  // with the other names they have been given since.
  void nameParties(bool renamed) {
    db::exec("UPDATE musteri SET soyadı = ? WHERE müşterino = ?", {renamed ? "Kaya Ticaret" : "Kaya", ahmet_});
    db::exec("UPDATE musteri SET soyadı = ? WHERE müşterino = ?", {renamed ? "Demir Gıda" : "Demir", mehmet_});
  }

  // What the shop did since with the stored document's papers or instalments, by their own rules.
  void handleSince(Since since, Side side) {
    const QDate today = QDate::currentDate();
    if (since == Since::ChequePartPaid) {
      const bool sale = side == Side::Sale;
      const papers::Family family = sale ? papers::customerCheques() : papers::ownCheques();
      const qint64 id = db::scalar(QStringLiteral("SELECT id FROM %1 WHERE %2 = ? ORDER BY id LIMIT 1")
                                       .arg(family.table, sale ? "satisno" : "girisno"),
                                   {sale ? 50 : 40})
                            .toLongLong();
      ASSERT_NE(id, 0);
      papers::GridPayment paid;
      ASSERT_TRUE(db::transaction([&] { paid = papers::payInGrid(family, id, 30, sale ? ahmet_ : mehmet_, today); }));
      ASSERT_EQ(paid.kind, papers::GridPayment::PartPaid) << paid.message.toStdString();
    } else if (since == Since::InstalmentCollected) {
      const QSqlRecord first = db::row(
          "SELECT i.id, i.taksittutarı FROM taksitpayı p JOIN taksit i ON i.id = p.taksitid JOIN taksit d ON "
          "d.id = p.borçid WHERE d.satışkodu = 50 ORDER BY i.vadetarihi LIMIT 1");
      ASSERT_FALSE(first.isEmpty());
      collection::Outcome o{};
      ASSERT_TRUE(db::transaction([&] {
        o = collection::tahsilat(ahmet_, first.value(0).toLongLong(), first.value(1).toDouble(), today);
      }));
      ASSERT_EQ(o, collection::Outcome::Paid);
    }
    ASSERT_TRUE(inv::holds());
  }

  // ---- the stored purchase -------------------------------------------------------------------

  // Purchase 40 as a rough stored row set: 2 × 100 at 18 % from Mehmet Demir, invoice F-55, with
  // the tax office and number typed and `discount` off the total.
  void roughPurchase(const QString& kind, const QDate& day, double discount = 0) {
    db::insert("stokgiriş", {{"alışkodu", 40}, {"stokkodu", tea_}, {"barkod", "118"}, {"ürünisim", "Çay"},
                             {"birim", "Adet"}, {"kdv", 18}, {"alışfiyat", 100}, {"satışfiyat", 140},
                             {"miktar", 2}, {"iskonto1", 0}, {"iskonto2", 0}, {"toplam", 200},
                             {"kdvtutar", 36}, {"toplamalış", 236}, {"alıştarihi", db::isoDate(day)},
                             {"ayrıntı", kind}, {"faturano", "F-55"}, {"carino", mehmet_},
                             {"vergidaire", kTaxOffice}, {"vergino", kTaxNo}});
    db::insert("stokgirişayrıntı", {{"girişkodu", 40}, {"ayrıntı", kind}, {"satistarihi", db::isoDate(day)},
                                    {"iskonto", discount}, {"tutar", 236 - discount}, {"faturano", "F-55"},
                                    {"carino", mehmet_}, {"vergidaire", kTaxOffice}, {"vergino", kTaxNo}});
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
  // customer's cheques when `endorsed` names them (beside the own cheque, or alone with their due
  // date chosen). A purchase of a past day, entered today.
  void storePurchase(const QString& kind, const QList<qint64>& endorsed = {}, double discount = 0,
                     bool ownCheque = true) {
    nameParties(false);
    roughPurchase(kind, QDate(2024, 3, 4), discount);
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
      if (ownCheque) {
        pay->Text14->setText("100");
        pay->Text10->setText("K-1");
        pay->DTPicker3->setDate(QDate(2024, 5, 4));
      } else {
        pay->DTPicker3->setDate(kEndorsedDue);
      }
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
    nameParties(true);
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
    // A document whose papers or instalments were handled since is settled again as it stands:
    // no dialog, its payment left as it was.
    if (c.handled() && !changeOne) dialog = nullptr;
    SettlementDialog* d = settle(w.data(), dialog);
    if (dialog) ASSERT_NE(d, nullptr) << dialog;
    confirm(w.data(), d);
  }

  void storeCase(const Case& c) {
    if (c.side == Side::Sale) {
      storeSale(QString::fromUtf8(c.kind), c.noParty ? 0 : ahmet_, c.discount);
    } else if (c.endorsed != Endorsed::None) {
      storePurchase(QString::fromUtf8(c.kind), {portfolioCheque("MC1", 60), portfolioCheque("MC2", 20)}, c.discount,
                    c.endorsed == Endorsed::BesideOwnCheque);
    } else {
      storePurchase(QString::fromUtf8(c.kind), {}, c.discount);
    }
    if (!HasFatalFailure()) handleSince(c.since, c.side);
  }

  qint64 can_ = 0, ahmet_ = 0, mehmet_ = 0, tea_ = 0;
};
