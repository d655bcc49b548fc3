// A document window holds a customer or supplier whose card the customer card deletes (F7, Evet)
// meanwhile: finishing the document (F4), or confirming the settlement dialog it opened, books
// nothing for the party that is gone and says why.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "AccountFixture.h"
#include "Invariants.h"
#include "Snapshot.h"
#include "catalogue/PickerRouting.h"
#include "platform/ActiveRegister.h"
#include "documents/DocumentFrame.h"
#include "payments/SettlementDialog.h"
#include "payments/Windows.h"
#include "purchasing/Windows.h"
#include "returns/Windows.h"
#include "sales/Windows.h"
#include "treasury/Form99.h"
#include "treasury/Windows.h"

namespace {
const QString kGone = QStringLiteral("Cari kart bulunamadı; silinmiş olabilir. Kayıt yapılmadı.");

class DeletedParty : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    sales::registerWindows();
    payments::registerWindows();
    purchasing::registerWindows();
    returns::registerWindows();
    addProduct(QStringLiteral("Çay"), QStringLiteral("118"), 80, 100, 18);
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) w->close();
    pump();
    windows::closeAll();
    pump();
    AccountTest::TearDown();
  }

  // The document window `form` with the party chosen in its account block, as the picker does,
  // and one line scanned with real keys.
  doc::DocumentFrame* documentFor(const QString& form, qint64 party) {
    auto* w = dynamic_cast<doc::DocumentFrame*>(windows::show(form));
    EXPECT_TRUE(w);
    if (!w) return nullptr;
    // The cash sale has no account block: its dialogs pick the customer.
    if (auto* t = windows::findAs<CustomerTarget>(form)) t->customerChosen(card(party));
    QApplication::setActiveWindow(w);
    w->Text1->setFocus();
    QTest::keyClicks(w->Text1, QStringLiteral("118"));
    QTest::keyClick(w->Text1, Qt::Key_Return);
    if (w->Text3->hasFocus()) QTest::keyClick(w->Text3, Qt::Key_Return);
    pump();
    return w;
  }

  // The customer card, on the party, takes F7 and Evet; the card window is closed after it.
  void pressF7OnCard(qint64 party) {
    Form4* c = open();
    c->customerChosen(card(party));
    msgs_->clear();
    msgs_->answerNext(msg::Answer::Yes);
    QTest::keyClick(c, Qt::Key_F7);
    pump();
    c->close();
    pump();
  }
  static int cards(qint64 party) {
    return db::scalar("SELECT count(*) FROM musteri WHERE müşterino = ?", {party}).toInt();
  }
  // The customer card deletes the party's card.
  void deleteCard(qint64 party) {
    pressF7OnCard(party);
    ASSERT_EQ(msgs_->lastText(), QStringLiteral("Müşteri Kaydı Silindi!"));
    ASSERT_EQ(cards(party), 0);
  }

  // The document given up: closed, its lines cancelled ("Hayır" to saving them).
  void giveUp(doc::DocumentFrame* w) {
    msgs_->answerNext(msg::Answer::No);
    w->close();
    pump();
  }

  static void chooseKind(doc::DocumentFrame* w, const QString& kind) {
    const int i = w->Combo2->findText(kind);
    ASSERT_GE(i, 0) << kind.toStdString();
    w->Combo2->setCurrentIndex(i);
  }
};

struct Case {
  const char* form;
  const char* kind;
  const char* dialog;  // "" for a kind that books at F4
  // What the dialog needs before its confirm goes through: the party where the dialog picks it,
  // the instalment count.
  std::function<void(QWidget* dialog, qint64 party)> fill;
};

void noFill(QWidget*, qint64) {}
void instalmentCount(QWidget* d, qint64) {
  d->findChild<QLineEdit*>(QStringLiteral("Text19"))->setText(QStringLiteral("3"));
}
// The customer picker's answer to the dialog (F5 opens it).
void picked(QWidget* d, qint64 party) {
  QTest::keyClick(d, Qt::Key_F5);
  windows::findAs<CustomerTarget>(d->objectName())
      ->customerChosen(db::row(QStringLiteral("SELECT * FROM musteri WHERE müşterino = ?"), {party}));
}
// The cash sale's instalment dialog lists the customers by the names typed.
void listed(QWidget* d, qint64 party) {
  QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("Kaya"));
  ASSERT_EQ(d->findChild<QLabel*>(QStringLiteral("Label5"))->text(), QString::number(party));
  instalmentCount(d, party);
}

const Case kCases[] = {
    {"Form12", "Çek - Senet", "Form73", noFill}, {"Form12", "Açık Hsp.", "Form71", noFill},
    {"Form12", "Taksitli", "Form72", instalmentCount}, {"Form12", "Peşin", "", noFill},
    {"Form11", "Açık Hsp.", "Form68", noFill},   {"Form11", "Çek - Senet", "Form69", noFill},
    {"Form11", "Peşin", "", noFill},             {"Form3", "Açık Hsp.", "Form61", picked},
    {"Form3", "Çek - Senet", "Form70", picked},  {"Form3", "Taksitli", "Form63", listed},
};
}  // namespace

// The card deleted before F4: F4 refuses with the cause, opens no dialog and writes nothing; the
// document stays open with its line for another party.
TEST_F(DeletedParty, FinishingADocumentForADeletedPartyIsRefusedAtF4) {
  for (const Case& k : kCases) {
    if (std::string(k.form) == "Form3") continue;  // no party before its dialog
    SCOPED_TRACE(std::string(k.form) + " " + k.kind);
    const qint64 party = addCustomer(QStringLiteral("Ali"), QStringLiteral("Kaya"));
    doc::DocumentFrame* w = documentFor(QString::fromLatin1(k.form), party);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->accountNumber(), party);
    const qint64 number = w->documentNumber();
    deleteCard(party);

    const snap::Snapshot before = snap::take();
    QApplication::setActiveWindow(w);
    chooseKind(w, QString::fromUtf8(k.kind));
    msgs_->clear();
    QTest::keyClick(w->Text1, Qt::Key_F4);
    pump();
    EXPECT_EQ(snap::diff(before, snap::take()), QStringList{});
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastText(), kGone);
    if (*k.dialog) EXPECT_EQ(windows::find(QString::fromLatin1(k.dialog)), nullptr);
    EXPECT_EQ(w->documentNumber(), number);
    EXPECT_TRUE(inv::holds());
    giveUp(w);
  }
}

// The card deleted while the settlement dialog is open: its confirm (F11) refuses with the
// cause and writes nothing; the dialog stays open.
TEST_F(DeletedParty, ConfirmingASettlementForAPartyDeletedMeanwhileBooksNothing) {
  for (const Case& k : kCases) {
    if (!*k.dialog) continue;
    SCOPED_TRACE(std::string(k.form) + " " + k.kind);
    const qint64 party = addCustomer(QStringLiteral("Ali"), QStringLiteral("Kaya"));
    doc::DocumentFrame* w = documentFor(QString::fromLatin1(k.form), party);
    ASSERT_TRUE(w);
    chooseKind(w, QString::fromUtf8(k.kind));
    QTest::keyClick(w->Text1, Qt::Key_F4);
    pump();
    QPointer<QWidget> d = windows::find(QString::fromLatin1(k.dialog));
    ASSERT_TRUE(d);
    k.fill(d, party);
    deleteCard(party);

    const snap::Snapshot before = snap::take();
    ASSERT_TRUE(d);
    QApplication::setActiveWindow(d);
    msgs_->clear();
    QTest::keyClick(d, Qt::Key_F11);
    pump();
    EXPECT_EQ(snap::diff(before, snap::take()), QStringList{});
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastText(), kGone);
    EXPECT_TRUE(d) << "what was typed stays for the user to see";
    EXPECT_TRUE(inv::holds());
    if (d) d->close();
    pump();
    giveUp(w);
  }
}

// A paper register holds a party in an entry (a customer's cheque or note for the customer found,
// an own cheque or note for the payee picked); the card deletes the party; Save refuses with the
// cause, and neither the paper nor its entry is stored.
TEST_F(DeletedParty, APaperEnteredForAPartyDeletedMeanwhileIsNotSaved) {
  treasury::registerWindows();
  const auto box = [](QWidget* w, const char* name) { return w->findChild<QLineEdit*>(QString::fromUtf8(name)); };
  const auto key = [](QWidget* w, Qt::Key k) {
    QTest::keyClick(w, k);
    pump();
  };
  const struct {
    const char* window;
    std::function<void(QWidget*, qint64)> choose;  // the party into the entry
  } cases[] = {
      {"Form9", [&](QWidget* w, qint64) { QTest::keyClicks(box(w, "Text9"), QStringLiteral("Kay")); }},
      {"Form10", [&](QWidget* w, qint64) { QTest::keyClicks(box(w, "Text9"), QStringLiteral("Kay")); }},
      {"Form7", [&](QWidget* w, qint64 party) {
         key(w, Qt::Key_F5);
         picker::deliverCustomer(ActiveRegister::aktifform, card(party));
         pump();
       }},
      {"Form8", [&](QWidget* w, qint64 party) {
         key(w, Qt::Key_F5);
         picker::deliverCustomer(ActiveRegister::aktifform, card(party));
         pump();
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.window);
    const qint64 party = addCustomer(QStringLiteral("Ali"), QStringLiteral("Kaya"));
    QWidget* w = windows::show(QString::fromLatin1(k.window));
    ASSERT_TRUE(w);
    QApplication::setActiveWindow(w);
    const bool customers = QLatin1String(k.window) == "Form9" || QLatin1String(k.window) == "Form10";
    if (customers) k.choose(w, party);
    key(w, Qt::Key_F2);
    if (!customers) k.choose(w, party);
    QTest::keyClicks(box(w, "Text10"), QStringLiteral("K-1"));
    QTest::keyClicks(box(w, "Text3"), QStringLiteral("100"));
    deleteCard(party);

    const snap::Snapshot before = snap::take();
    QApplication::setActiveWindow(w);
    msgs_->clear();
    key(w, Qt::Key_F4);
    EXPECT_EQ(snap::diff(before, snap::take()), QStringList{});
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastText(), kGone);
    EXPECT_TRUE(inv::holds());
    w->close();
    pump();
  }
}

// A supplier paid with a cheque or note of the shop's that the bank has not yet paid: the account
// stands at 0, but the paper is still open on it. F7 refuses the card; once the paper is paid it
// goes.
TEST_F(DeletedParty, ACardIsNotDeletedWhileAPaperOfTheShopsGivenToItIsOpen) {
  for (const char* own : {"çek", "senet"}) {
    SCOPED_TRACE(own);
    const QString table = QString::fromUtf8(own);
    const bool cheque = table == QStringLiteral("çek");
    const qint64 party = addCustomer(QStringLiteral("Toptan"), QStringLiteral("Gıda"));
    acik(party, "Alış", -100.0, {}, "2024-01-05");
    const qint64 paper = db::insert(table, {{"carino", party}, {"tutarı", 100.0}, {"vadetarihi", "2024-03-01"}});
    db::insert(QStringLiteral("acikhesap"),
               {{"musterino", party}, {"ayrıntı", cheque ? "Çek Verildi" : "Senet Verildi"}, {"ödeme", -100.0},
                {"ödemetarihi", "2024-01-05"}, {"ceksenetno", paper}});
    ASSERT_TRUE(inv::holds());
    pressF7OnCard(party);
    EXPECT_EQ(msgs_->lastText(), QStringLiteral("Müşterinin Borcu Bitmeden Müşteri Kaydını Silemezsiniz!"));
    EXPECT_EQ(cards(party), 1);

    db::update(table, {{"ayrıntı", cheque ? "Çek Ödendi..." : "Senet Ödendi..."}, {"ödeme", 100.0},
                       {"ödemetarihi", "2024-03-01"}},
               QStringLiteral("id"), paper);
    deleteCard(party);
    EXPECT_TRUE(inv::holds());
  }
}

// The cheque endorsement holds a supplier with a customer's cheque in its basket; the card deletes
// the supplier; KAYDET refuses with the cause and books nothing.
TEST_F(DeletedParty, AnEndorsementToASupplierDeletedMeanwhileIsNotSaved) {
  treasury::registerWindows();
  const qint64 customer = addCustomer(QStringLiteral("Ahmet"), QStringLiteral("Kaya"));
  const qint64 supplier = addCustomer(QStringLiteral("Deniz"), QStringLiteral("Toptan"));
  const qint64 cheque = db::insert("musteriçeki", {{"musterino", customer}, {"çekno", "A-1"}, {"borçlu", "Ahmet Kaya"},
                                                   {"tutarı", 300.0}, {"vadetarihi", "2030-01-01"}});
  db::insert("acikhesap", {{"musterino", customer}, {"ödeme", 300.0}, {"ayrıntı", "Çek Alındı"},
                           {"aciklama", "Çek Girişi"}, {"ödemetarihi", "2029-12-01"}, {"ceksenetno", cheque}});
  auto* w = qobject_cast<Form99*>(windows::show(QStringLiteral("Form99")));
  ASSERT_TRUE(w);
  QApplication::setActiveWindow(w);
  QTest::mouseClick(w->Command13, Qt::LeftButton);
  picker::deliverCustomer(ActiveRegister::aktifform, card(supplier));
  pump();
  ASSERT_EQ(w->Text22->text(), QString::number(supplier));
  w->DataGrid1->setFocus();
  QTest::mouseClick(w->Command3, Qt::LeftButton);
  pump();
  ASSERT_EQ(countOf(QStringLiteral("çekciro")), 1) << "the cheque is in the basket";
  deleteCard(supplier);

  const snap::Snapshot before = snap::take();
  QApplication::setActiveWindow(w);
  msgs_->clear();
  QTest::mouseClick(w->Command1, Qt::LeftButton);
  pump();
  EXPECT_EQ(snap::diff(before, snap::take()), QStringList{});
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastText(), kGone);
  EXPECT_TRUE(inv::holds());
}
