/*
 * Drives the two dialogs of the customer card, Form62 for collections and payments and Form110 for
 * balances carried over, by typing into their widgets and confirming. Each test first calls
 * choose(), which opens the card on a party and keeps both in the fixture; a dialog is then opened
 * by name or by a button of the card. A confirm is judged from three sides: the messages recorded
 * in msgs_, the rows in acikhesap and taksit, and what the card shows afterwards. Messages
 * accumulate, so tests clear msgs_ before a step whose messages they count.
 */
#include <functional>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QSqlQuery>
#include <QTableView>

#include "AccountFixture.h"
#include "Invariants.h"
#include "LedgerChecks.h"
#include "accounts/Form110.h"
#include "accounts/Form62.h"
#include "platform/Geometry.h"
#include "platform/PictureButton.h"

namespace {
// The helpers share card_ and party_, so choose() has to run before ledgerRows() or any check on
// the card. Calling it again replaces both.
class CardDialogs : public AccountTest {
 protected:
  Form4* card_ = nullptr;
  qint64 party_ = 0;

  void choose(qint64 party) {
    party_ = party;
    card_ = open();
    card_->customerChosen(card(party));
  }
  // A window that is missing or of another type records a failure and comes back as null.
  // ASSERT_TRUE cannot be used here, because it returns without a value.
  template <class T>
  T* dialog(const char* name) {
    auto* d = qobject_cast<T*>(windows::show(QString::fromLatin1(name)));
    EXPECT_TRUE(d);
    return d;
  }
  // Counts only the rows of the party last chosen; rows booked on another party do not show here.
  int ledgerRows() const {
    return db::scalar("SELECT count(*) FROM acikhesap WHERE musterino = ?", {party_}).toInt();
  }
  // Pumps before looking, so that a close still waiting in the event loop has taken effect.
  bool isOpen(const char* name) { pump(); return windows::find(QString::fromLatin1(name)) != nullptr; }
};
}  // namespace

// Follows one balance through the dialog: a sale of 200, a collection of 50 that leaves 150, then
// a payment of 30 to the party that raises it to 180.
TEST_F(CardDialogs, OpenAccountCollectionAndPayment) {
  const qint64 c = addCustomer("Ayşe", "Yılmaz");
  acik(c, "Satış", 200.0, {}, "2025-12-01");
  choose(c);
  card_->SSTab1->setCurrentIndex(1);
  card_->Command10->click();
  // Uses find, not dialog(), because dialog() would open the window itself and hide a button that
  // does nothing.
  auto* d = qobject_cast<Form62*>(windows::find("Form62"));
  ASSERT_TRUE(d);

  // An empty box and a zero share one message; a negative amount and text that is no number share
  // the other.
  const std::pair<const char*, const char*> refused[] = {{"", "Boş Giriş Yaptınız!"},
                                                         {"0", "Boş Giriş Yaptınız!"},
                                                         {"-50", "Tutar hatalı girildi!"},
                                                         {",,", "Tutar hatalı girildi!"}};
  for (const auto& [bad, text] : refused) {
    d->Text2->setText(QString::fromLatin1(bad));
    // Cleared in each round, so that the count of one below belongs to this input alone.
    msgs_->clear();
    QTest::keyClick(d->Text2, Qt::Key_Return);
    ASSERT_EQ(msgs_->calls().size(), 1u) << bad;
    EXPECT_EQ(msgs_->lastText(), QString::fromUtf8(text)) << bad;
    EXPECT_EQ(msgs_->last().icon, msg::Icon::Critical);
    // The one row is the sale booked above; a refused amount adds none.
    EXPECT_EQ(ledgerRows(), 1);
    EXPECT_TRUE(isOpen("Form62"));
  }
  d->Text2->setText("50");
  msgs_->clear();
  QTest::keyClick(d->Text2, Qt::Key_Return);
  EXPECT_TRUE(msgs_->empty());
  EXPECT_FALSE(isOpen("Form62"));
  const QSqlRecord r = db::row("SELECT * FROM acikhesap WHERE ayrıntı = 'Tahsilat'");
  EXPECT_EQ(r.value("musterino").toLongLong(), c);
  EXPECT_DOUBLE_EQ(r.value("ödeme").toDouble(), 50.0);
  EXPECT_EQ(r.value("ödemetarihi").toString(), db::isoDate(QDate::currentDate()));
  // Columns that have no meaning for a plain collection must stay NULL, not become 0 or an empty
  // text.
  for (const char* f : {"tutarı", "tarih", "vadetarihi", "satisno", "girisno", "faturano", "ceksenetno", "aciklama"})
    EXPECT_TRUE(r.value(f).isNull()) << f;
  // 200 less the 50 collected, refreshed on the open card without choosing the party again.
  EXPECT_EQ(card_->Label70->text(), QStringLiteral("150,00"));
  EXPECT_EQ(rows(card_->DataGrid5), 2);

  card_->Command10->click();
  // The confirm closed the first dialog, so the pointer must be fetched again before it is used.
  d = qobject_cast<Form62*>(windows::find("Form62"));
  ASSERT_TRUE(d);
  d->Text1->setText("30");
  d->Command2->click();
  // A payment to the party goes into the same column as a collection but with a minus sign, so the
  // balance becomes 200 - 50 + 30 = 180.
  EXPECT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM acikhesap WHERE ayrıntı = 'Ödeme'").toDouble(), -30.0);
  EXPECT_EQ(card_->Label70->text(), QStringLiteral("180,00"));
}

// The confirm buttons of both dialogs are pictures without captions, each with its tip, and a
// click confirms.
TEST_F(CardDialogs, TheConfirmButtonsArePicturesWithoutCaptions) {
  const qint64 c = addCustomer("Ayşe", "Yılmaz");
  acik(c, "Satış", 200.0, {}, "2025-12-01");
  choose(c);
  auto* d = dialog<Form62>("Form62");
  ASSERT_TRUE(d);
  // Both dialogs are open together here, and confirming Form110 must leave Form62 usable for the
  // second half of the test.
  auto* carry = dialog<Form110>("Form110");
  ASSERT_TRUE(carry);
  // Widths are in twips: at 96 dpi, where a pixel is 15 twips, 1815 by 495 comes to 121 by 33
  // pixels.
  const struct {
    PictureButton* button;
    const char* tip;
    int width;
  } buttons[] = {{d->Command1, "Tahsil Et", 1815}, {d->Command2, "Öde", 1815}, {carry->Command2, "Aktar (F11)", 1770}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.tip);
    EXPECT_TRUE(b.button->text().isEmpty());
    // With no caption, a button without a glyph would be blank.
    EXPECT_NE(b.button->glyph(), PictureButton::Glyph::None);
    EXPECT_EQ(b.button->toolTip(), QString::fromUtf8(b.tip));
    EXPECT_EQ(b.button->size(), geo::twipsSize(b.width, 495));
  }
  carry->Combo2->setCurrentText("Borçlu");
  carry->Text27->setText("25");
  QTest::mouseClick(carry->Command2, Qt::LeftButton);
  EXPECT_FALSE(isOpen("Form110"));
  EXPECT_DOUBLE_EQ(db::scalar("SELECT tutarı FROM acikhesap WHERE ayrıntı = 'Devir'").toDouble(), 25.0);
  d->Text2->setText("50");
  QTest::mouseClick(d->Command1, Qt::LeftButton);
  EXPECT_FALSE(isOpen("Form62"));
  EXPECT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM acikhesap WHERE ayrıntı = 'Tahsilat'").toDouble(), 50.0);
}

// The dialog's grey is its surface: the payment's amount box keeps the ground of a box open to
// typing, the collection's its white on dark red.
TEST_F(CardDialogs, TheAmountBoxesLookOpenOnTheGreySurface) {
  const qint64 c = addCustomer("Ayşe", "Yılmaz");
  choose(c);
  auto* d = dialog<Form62>("Form62");
  ASSERT_TRUE(d);
  const QColor grey = geo::vbColor(0xE0E0E0);
  EXPECT_EQ(d->palette().color(QPalette::Window), grey);
  EXPECT_TRUE(d->Text1->isEnabled());
  EXPECT_FALSE(d->Text1->isReadOnly());
  // Compared with a fresh QLineEdit instead of a fixed colour, so the check follows whatever
  // palette the application runs with.
  EXPECT_EQ(d->Text1->palette().color(QPalette::Base), QLineEdit().palette().color(QPalette::Base));
  EXPECT_NE(d->Text1->palette().color(QPalette::Base), grey);
  // The number is a Visual Basic colour with red in the lowest byte, so 128 means red 128, green
  // 0, blue 0.
  EXPECT_EQ(d->Text2->palette().color(QPalette::Base), geo::vbColor(128));
  EXPECT_EQ(d->Text2->palette().color(QPalette::Text), QColor(Qt::white));
}

TEST_F(CardDialogs, InstalmentCollectionTellsRefusalFromSuccess) {
  const qint64 c = addCustomer("Ali", "Kaya");
  // A split debt is one row holding the total and the count, plus a row with a due date for each
  // instalment; here 200 as two of 100.
  db::insert("taksit", {{"musterino", c}, {"borç", 200.0}, {"taksitsayısı", 2}, {"ödemebilgi", "Taksitlere Bölündü"}});
  db::insert("taksit", {{"musterino", c}, {"vadetarihi", "2026-01-15"}, {"taksittutarı", 100.0}});
  db::insert("taksit", {{"musterino", c}, {"vadetarihi", "2026-02-15"}, {"taksittutarı", 100.0}});
  choose(c);
  auto* d = dialog<Form62>("Form62");
  d->Combo1->setCurrentText("Taksit tahsil et");
  // 250 is more than the 200 still open, so the whole amount is refused and no instalment is
  // marked paid.
  d->Text2->setText("250");
  d->Command1->click();
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Taksit bakiyesinden büyük değer girilemez!"));
  EXPECT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE ödemebilgi = 'Ödendi...'").toInt(), 0);

  msgs_->clear();
  d->Text2->setText("100");
  d->Command1->click();
  EXPECT_FALSE(isOpen("Form62"));
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Girdiğiniz tutar müşteri hesabından düşülmüştür"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Ödeme!"));
  const QSqlRecord jan = db::row("SELECT * FROM taksit WHERE vadetarihi = '2026-01-15'");
  EXPECT_EQ(jan.value("ödemebilgi").toString(), QStringLiteral("Ödendi..."));
  EXPECT_DOUBLE_EQ(jan.value("ödeme").toDouble(), 100.0);
  EXPECT_EQ(jan.value("tarih").toString(), db::isoDate(QDate::currentDate()));
  // Money collected on instalments is recorded in taksit and must not appear in the open account
  // as well.
  EXPECT_EQ(db::scalar("SELECT count(*) FROM acikhesap").toInt(), 0);
  // The confirm also moves the card to the instalment tab with Option1 checked, where only the
  // February row is left.
  EXPECT_EQ(card_->SSTab1->currentIndex(), 2);
  EXPECT_TRUE(card_->Option1->isChecked());
  EXPECT_EQ(rows(card_->DataGrid1), 1);
  EXPECT_EQ(card_->Label25->text(), QStringLiteral("100,00"));
}

TEST_F(CardDialogs, ARefusedCarryKeepsTheDialogOpenWithoutTheConfirmation) {
  const qint64 c = addCustomer("Ali", "Kaya");
  db::insert("taksit", {{"musterino", c}, {"borç", 300.0}, {"taksitsayısı", 3}, {"ödemebilgi", "Taksitlere Bölündü"}});
  // February is left out on purpose: 200 would cover January and has to carry 100 into the
  // following month, which has no row.
  db::insert("taksit", {{"musterino", c}, {"vadetarihi", "2026-01-15"}, {"taksittutarı", 100.0}});
  db::insert("taksit", {{"musterino", c}, {"vadetarihi", "2026-03-15"}, {"taksittutarı", 100.0}});
  choose(c);
  auto* d = dialog<Form62>("Form62");
  d->Combo1->setCurrentText("Taksit tahsil et");
  d->Text2->setText("200");
  d->Command1->click();
  // Exactly one message proves that the success text does not follow the refusal.
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Fazla Tahsilat Yaptınız!"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Kritik Uyarı"));
  EXPECT_TRUE(isOpen("Form62"));
  // Both instalments are still open, so the part that January could have taken was not kept
  // either.
  EXPECT_EQ(db::scalar("SELECT count(*) FROM taksit WHERE ödemebilgi IS NULL").toInt(), 2);
}

TEST_F(CardDialogs, AnUnsplitDebtAddsToItsDownPayment) {
  const qint64 c = addCustomer("Ali", "Kaya");
  // No instalment count and no state: this debt is not split, so the 50 goes onto its own row,
  // giving 100 + 50 = 150 paid and 350 left.
  const qint64 debt = db::insert("taksit", {{"musterino", c}, {"borç", 500.0}, {"ödeme", 100.0}});
  choose(c);
  auto* d = dialog<Form62>("Form62");
  d->Combo1->setCurrentText("Taksit tahsil et");
  d->Text2->setText("50");
  d->Command1->click();
  EXPECT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM taksit WHERE id = ?", {debt}).toDouble(), 150.0);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Girdiğiniz tutar müşteri hesabından düşülmüştür"));
  EXPECT_EQ(card_->Label25->text(), QStringLiteral("350,00"));
}

// "Taksit tahsil et" on a party with a debt not yet split and a split one: the debt's rest is
// collected first, the rest of the amount goes to the instalments; an amount the instalments
// cannot take is refused whole and nothing is written.
TEST_F(CardDialogs, ACollectionPaysAnUnsplitDebtsRestThenTheInstalments) {
  struct Case {
    const char* typed;
    bool gap;            // the split debt's second month is missing (a carry stops there)
    double down;         // the unsplit debt's down payment afterwards
    QStringList months;  // the instalment rows afterwards: amount, paid amount, state
    QString message;
  };
  const QString done = QStringLiteral("Girdiğiniz tutar müşteri hesabından düşülmüştür");
  // The unsplit debt has 80 open (100 less 20 down) and the months 100 each. Typing 130 gives 80
  // to the debt and 50 to February, whose row becomes 50 paid with a new open row of 50. Typing
  // 280 settles everything: February records the whole 200 and March is marked paid with 0. With
  // the gap, 120 would be left for February and the 20 beyond it has nowhere to go, so the down
  // payment stays at 20.
  const Case cases[] = {
      {"50", false, 70, {"100.00 0.00 ", "100.00 0.00 "}, done},
      {"80", false, 100, {"100.00 0.00 ", "100.00 0.00 "}, done},
      {"130", false, 100, {"50.00 50.00 Ödendi...", "50.00 0.00 ", "100.00 0.00 "}, done},
      {"280", false, 100, {"100.00 200.00 Ödendi...", "100.00 0.00 Ödendi..."}, done},
      {"200", true, 20, {"100.00 0.00 ", "100.00 0.00 "}, QStringLiteral("Fazla Tahsilat Yaptınız!")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    // The card and any dialog a refusal left open belong to the previous party and must be gone
    // before the next round.
    windows::closeAll();
    pump();
    msgs_->clear();
    const qint64 c = addCustomer("Ali", QString::fromLatin1(k.typed));
    const qint64 debt = db::insert("taksit", {{"musterino", c}, {"borç", 100.0}, {"ödeme", 20.0}, {"tarih", "2026-01-02"}});
    // The down payment is also entered as a dated collection, so that the debt row and its
    // collections agree from the start.
    db::insert("taksittahsilat", {{"taksitid", debt}, {"musterino", c}, {"tarih", "2026-01-02"}, {"tutar", 20.0}});
    const qint64 split = db::insert("taksit", {{"musterino", c}, {"borç", 200.0}, {"taksitsayısı", 2},
                                               {"ödemebilgi", "Taksitlere Bölündü"}, {"tarih", "2026-01-03"}});
    for (const char* due : {"2026-02-15", k.gap ? "2026-04-15" : "2026-03-15"}) {
      const qint64 m = db::insert("taksit", {{"musterino", c}, {"vadetarihi", due}, {"taksittutarı", 100.0}});
      // Ties each month to the split debt by its share; the two shares of 100 add up to the debt
      // of 200.
      db::insert("taksitpayı", {{"borçid", split}, {"taksitid", m}, {"tutar", 100.0}});
    }
    choose(c);
    auto* d = dialog<Form62>("Form62");
    d->Combo1->setCurrentText("Taksit tahsil et");
    d->Text2->setText(QString::fromLatin1(k.typed));
    QTest::keyClick(d->Text2, Qt::Key_Return);
    pump();
    ASSERT_EQ(msgs_->calls().size(), 1u) << msgs_->lastText().toStdString();
    EXPECT_EQ(msgs_->lastText(), k.message);
    EXPECT_EQ(isOpen("Form62"), k.message != done);
    EXPECT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM taksit WHERE id = ?", {debt}).toDouble(), k.down);
    QStringList months;
    // NULLs are read as 0 and empty text, which is why an open row ends in a space in the expected
    // lists. Sorting by id within a due date puts a row split off later behind the one it came
    // from.
    QSqlQuery q = db::exec("SELECT taksittutarı, coalesce(ödeme, 0), coalesce(ödemebilgi, '') FROM taksit "
                           "WHERE musterino = ? AND vadetarihi IS NOT NULL ORDER BY vadetarihi, id", {c});
    while (q.next())
      months << QStringLiteral("%1 %2 %3").arg(q.value(0).toDouble(), 0, 'f', 2).arg(q.value(1).toDouble(), 0, 'f', 2)
                    .arg(q.value(2).toString());
    EXPECT_EQ(months, k.months);
    EXPECT_TRUE(instalmentsHold());
  }
}

TEST_F(CardDialogs, CarryOverRows) {
  const qint64 c = addCustomer("Ali", "Kaya");
  choose(c);
  auto* d = dialog<Form110>("Form110");
  EXPECT_EQ(d->Text27->text(), QStringLiteral("0"));
  d->Text27->setText("1500,50");
  QTest::keyClick(d, Qt::Key_F11);
  // The amount is valid, but without a type its sign is unknown, so nothing is booked.
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Devir tipi Belitleyiniz!"));
  EXPECT_EQ(ledgerRows(), 0);

  d->Combo2->setCurrentText("Alacaklı");
  d->Text1->setText("Eski defter");
  d->DTPicker1->setDate(QDate(2026, 6, 30));
  QTest::keyClick(d, Qt::Key_F11);
  EXPECT_FALSE(isOpen("Form110"));
  QSqlRecord r = db::row("SELECT * FROM acikhesap ORDER BY id DESC LIMIT 1");
  // "Alacaklı" stores the amount as negative, "Borçlu" as positive: 1500,50 becomes -1500.5 here
  // and 250 stays 250 below.
  EXPECT_DOUBLE_EQ(r.value("tutarı").toDouble(), -1500.5);
  EXPECT_EQ(r.value("ayrıntı").toString(), QStringLiteral("Devir"));
  EXPECT_EQ(r.value("aciklama").toString(), QStringLiteral("Eski defter"));
  EXPECT_EQ(r.value("tarih").toString(), db::isoDate(QDate::currentDate()));
  EXPECT_EQ(r.value("vadetarihi").toString(), QStringLiteral("2026-06-30"));
  EXPECT_EQ(r.value("musterino").toLongLong(), c);
  EXPECT_TRUE(r.value("ödeme").isNull());
  EXPECT_EQ(card_->Label31->text(), QStringLiteral("-1500,50"));

  d = dialog<Form110>("Form110");
  d->Combo2->setCurrentText("Borçlu");
  d->Text27->setText("250");
  d->Command2->click();
  EXPECT_DOUBLE_EQ(db::scalar("SELECT tutarı FROM acikhesap ORDER BY id DESC LIMIT 1").toDouble(), 250.0);

  d = dialog<Form110>("Form110");
  d->Combo2->setCurrentText("Borçlu");
  QTest::keyClick(d, Qt::Key_Escape);
  EXPECT_FALSE(isOpen("Form110"));
  // Still the two rows confirmed before; Escape books nothing even with a type chosen.
  EXPECT_EQ(ledgerRows(), 2);
  // Emptied, the amount box puts "0" back.
  d = dialog<Form110>("Form110");
  d->Text27->clear();
  EXPECT_EQ(d->Text27->text(), QStringLiteral("0"));
}

TEST_F(CardDialogs, TheDialogsCloseWithTheCard) {
  choose(addCustomer("Ali", "Kaya"));
  dialog<Form62>("Form62");
  dialog<Form110>("Form110");
  // Only the card is closed; both dialogs have to follow without being closed themselves.
  card_->close();
  pump();
  EXPECT_FALSE(isOpen("Form62"));
  EXPECT_FALSE(isOpen("Form110"));
}

// The card deleted (F7, Evet) while one of its dialogs is open: the dialog's confirm reads its
// party again, finds the card gone and refuses with the cause; no row is booked anywhere.
TEST_F(CardDialogs, AConfirmAfterTheCardWasDeletedBooksNothingAndSaysWhy) {
  // The casts in these functions rely on the dialog name in the same entry, so the two must be
  // changed together.
  const struct {
    const char* what;
    const char* dialog;
    std::function<void(QWidget*)> fill, confirm;
  } cases[] = {
      {"Tahsilat", "Form62", [](QWidget* w) { static_cast<Form62*>(w)->Text2->setText("100"); },
       [](QWidget* w) { QTest::keyClick(static_cast<Form62*>(w)->Text2, Qt::Key_Return); }},
      {"Taksit tahsil et", "Form62",
       [](QWidget* w) {
         auto* d = static_cast<Form62*>(w);
         d->Combo1->setCurrentText("Taksit tahsil et");
         d->Text2->setText("100");
       },
       [](QWidget* w) { static_cast<Form62*>(w)->Command1->click(); }},
      {"Ödeme", "Form62", [](QWidget* w) { static_cast<Form62*>(w)->Text1->setText("30"); },
       [](QWidget* w) { QTest::keyClick(static_cast<Form62*>(w)->Text1, Qt::Key_Return); }},
      {"Devir", "Form110",
       [](QWidget* w) {
         auto* d = static_cast<Form110*>(w);
         d->Text27->setText("250");
         d->Combo2->setCurrentText("Alacaklı");
       },
       [](QWidget* w) { QTest::keyClick(w, Qt::Key_F11); }},
  };
  // Counts across all parties, so a row booked under a wrong or empty party number would be
  // noticed too.
  const auto booked = [] {
    return db::scalar("SELECT (SELECT count(*) FROM acikhesap) + (SELECT count(*) FROM taksit) + "
                      "(SELECT count(*) FROM taksittahsilat)")
        .toInt();
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // The previous round deleted its party, so each round needs a new one.
    choose(addCustomer("Ali", "Kaya"));
    QWidget* d = windows::show(QString::fromLatin1(k.dialog));
    ASSERT_TRUE(d);
    k.fill(d);
    msgs_->clear();
    // The answer must be queued before F7, because the question is asked while the key is being
    // handled.
    msgs_->answerNext(msg::Answer::Yes);
    QTest::keyClick(card_, Qt::Key_F7);
    pump();
    // Stops the test if the card was not really deleted; the refusal below would otherwise prove
    // nothing.
    ASSERT_EQ(msgs_->lastText(), QStringLiteral("Müşteri Kaydı Silindi!"));
    ASSERT_EQ(db::scalar("SELECT count(*) FROM musteri WHERE müşterino = ?", {party_}).toInt(), 0);

    // Drops the messages of the deletion, so that the single one counted below comes from the
    // dialog.
    msgs_->clear();
    k.confirm(d);
    pump();
    EXPECT_EQ(booked(), 0);
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastText(), QStringLiteral("Cari kart bulunamadı; silinmiş olabilir. Kayıt yapılmadı."));
    EXPECT_EQ(msgs_->last().icon, msg::Icon::Critical);
    EXPECT_TRUE(isOpen(k.dialog)) << "what was typed stays for the user to see";
    EXPECT_TRUE(inv::holds());
    // The refusal leaves the dialog open, so it is closed here before the next round opens one of
    // its own.
    d->close();
    card_->close();
    pump();
  }
}
