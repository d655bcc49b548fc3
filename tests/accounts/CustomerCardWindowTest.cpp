/*
 * Drives the customer card window by its function keys, buttons and options, and compares its
 * fields, grids and messages with the database. The window moves between the modes Empty, View,
 * New and Edit: choosing a party leads to View, F2 to New, F3 to Edit, and a successful F4 back to
 * View, while F7 deletes and F12 prints. The chosen party is also written to the musterino
 * parameter, which is checked beside the visible card. Answers to questions are queued in msgs_
 * before the key that raises them.
 */
#include <QLineEdit>
#include <functional>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "AccountFixture.h"
#include "data/Session.h"
#include "platform/ActiveRegister.h"
#include "reports/PrintWindow.h"

namespace {
// Types text key by key, letters outside ASCII included.
void type(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    // keyClick takes a plain char, which covers ASCII only. For other letters the key code is the
    // upper-case code point, as Qt numbers its keys, while the text keeps the letter as typed: ö
    // is sent as key U+00D6 with the text "ö", so the field receives the small letter.
    if (c.unicode() < 128)
      QTest::keyClick(w, char(c.unicode()));
    else
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c),
                          Qt::NoModifier);
  }
}
}  // namespace

TEST_F(AccountTest, OpensEmptyWithOnlyNewAndTheRemainingInstalmentsOption) {
  // A leftover party number is planted first; the check for 0 further down then proves that
  // opening the window resets it.
  db::setParameter(QStringLiteral("musterino"), {{"musterino", 9}});
  Form4* w = open();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Müşteri Kartları - Hesap Bilgileri"));
  EXPECT_TRUE(w->Label5->text().isEmpty());
  EXPECT_TRUE(w->Command2->isEnabled());
  EXPECT_FALSE(w->Command3->isEnabled());
  EXPECT_FALSE(w->Command4->isEnabled());
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_TRUE(w->Text3->isReadOnly());
  EXPECT_TRUE(w->Option1->isChecked());
  EXPECT_EQ(w->SSTab1->currentIndex(), 0);
  EXPECT_EQ(parameterParty(), 0);
  // The spaces at the edges of two captions are part of the expected text, as tabText is compared
  // exactly.
  const QStringList captions{"Genel Bilgiler", "Açık Hsp. / Peşin ", " Taksit Bilgileri",
                             "Çek Bilgileri", "Senet Bilgileri"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(w->SSTab1->tabText(i), captions[i]);
  for (QTableView* g : {w->DataGrid1, w->DataGrid4, w->DataGrid5, w->DataGrid6})
    EXPECT_EQ(rows(g), 0);
  EXPECT_EQ(w->Label31->text(), QStringLiteral("0,00"));
}

TEST_F(AccountTest, ChoosingAPartyShowsItsCardAndBalancesFromTheRunningTotals) {
  const qint64 c = arrangeCustomer();
  Form4* w = open();
  // F5 is sent to a grid, not to the window itself, so the shortcut has to work while a child has
  // the focus.
  QTest::keyClick(w->DataGrid1, Qt::Key_F5);
  EXPECT_EQ(ActiveRegister::aktifform, QStringLiteral("Form4"));
  ASSERT_NE(windows::find(QStringLiteral("Form67")), nullptr);
  windows::find(QStringLiteral("Form67"))->close();
  // The choice is handed over by a direct call, with the chooser already closed; the card does not
  // depend on that window staying open.
  w->customerChosen(card(c));

  EXPECT_EQ(w->Label5->text(), QString::number(c));
  EXPECT_EQ(w->Text3->text(), QStringLiteral("Ayşe"));
  EXPECT_TRUE(w->Text3->isReadOnly());
  EXPECT_TRUE(w->Command3->isEnabled() && w->Command4->isEnabled() && w->Command2->isEnabled());
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_EQ(parameterParty(), c);
  // The figures must agree with each other: open account 50 + instalments 200 + cheques 50 + notes
  // 0 give the 300 in Label31, and so does 468 - 168. A positive total reads "Borçlu".
  const std::pair<const char*, const char*> expected[] = {
      {"bakiyeaçık", "50,00"}, {"Label25", "200,00"}, {"bakiyec", "50,00"}, {"bakiyes", "0,00"},
      {"Label50", "468,00"},   {"Label46", "168,00"}, {"Label31", "300,00"}, {"durum", "Borçlu"},
      {"Label15", "200,00"},   {"Label70", "50,00"},  {"Label35", "50,00"},  {"Label36", "0,00"},
      {"taksittutar", "300,00"}};
  for (const auto& [name, text] : expected) EXPECT_EQ(label(w, name), QString::fromUtf8(text)) << name;
  EXPECT_EQ(rows(w->DataGrid1), 2);  // the two open instalments

  w->SSTab1->setCurrentIndex(1);
  EXPECT_TRUE(w->Option12->isChecked());
  EXPECT_EQ(rows(w->DataGrid5), 3);

  // A supplier owed for a purchase.
  const qint64 s = addCustomer(QStringLiteral("Toptan"), QStringLiteral("Gıda"));
  // A negative amount with no payment makes the total -80, which turns the status to "Alacaklı".
  acik(s, "Alış", -80.0, {}, "2024-02-02");
  w->customerChosen(card(s));
  EXPECT_EQ(label(w, "Label31"), QStringLiteral("-80,00"));
  EXPECT_EQ(label(w, "durum"), QStringLiteral("Alacaklı"));
  // The open account tab stays in front while the party changes, so its grid must drop the three
  // rows of the former party and show the one of this supplier.
  EXPECT_EQ(rows(w->DataGrid5), 1);
  EXPECT_EQ(parameterParty(), s);
}

TEST_F(AccountTest, OptionsAreOneGroupAndEachTabTurnsItsFirstOptionOn) {
  const qint64 c = arrangeCustomer();
  Form4* w = open();
  w->customerChosen(card(c));
  struct Case {
    QRadioButton* option;
    QTableView* grid;
    int rows;
  };
  // Each option is paired with the grid it fills and the rows expected there. click() works on a
  // button whose tab is not in front, so the loop never switches tabs.
  const Case cases[] = {{w->Option1, w->DataGrid1, 2}, {w->Option2, w->DataGrid1, 4},
                        {w->Option4, w->DataGrid1, 1}, {w->Option12, w->DataGrid5, 3},
                        {w->Option8, w->DataGrid4, 1}, {w->Option7, w->DataGrid4, 1},
                        {w->Option6, w->DataGrid4, 0}, {w->Option9, w->DataGrid6, 0},
                        {w->Option10, w->DataGrid6, 0}, {w->Option5, w->DataGrid6, 0}};
  for (const Case& k : cases) {
    k.option->click();
    // Adding up the checked states catches both failures: a sum of 2 means that options on
    // different tabs do not exclude each other, 0 that none is on.
    int on = 0;
    for (QRadioButton* o : w->options) on += o->isChecked();
    EXPECT_EQ(on, 1);
    EXPECT_EQ(rows(k.grid), k.rows) << k.option->objectName().toStdString();
  }
  // The undivided debt comes before every dated row in the full view.
  w->Option2->click();
  EXPECT_EQ(w->DataGrid1->model()->index(0, 6).data().toString(), QStringLiteral("Taksitlere Bölündü"));

  // Tab 0 is missing here because it turns no option on by itself.
  const std::pair<int, QRadioButton*> tabs[] = {
      {1, w->Option12}, {2, w->Option1}, {3, w->Option8}, {4, w->Option9}};
  for (const auto& [tab, option] : tabs) {
    w->SSTab1->setCurrentIndex(tab);
    EXPECT_TRUE(option->isChecked()) << tab;
  }
  // Going back to the first tab leaves the option of the last visited one on, here Option9 from
  // tab 4.
  w->SSTab1->setCurrentIndex(0);
  EXPECT_TRUE(w->Option9->isChecked());
}

TEST_F(AccountTest, ClickingThePartyNumberRefreshesTheAccountOnly) {
  const qint64 c = arrangeCustomer();
  Form4* w = open();
  w->customerChosen(card(c));
  w->Option12->click();
  // The account and the name are both changed behind the window. After the click the account
  // follows, with 3 + 1 rows and 50 + 10 = 60,00, while the old name stays because the card itself
  // is not read again.
  acik(c, "Satış", 10.0, {}, "2024-06-01");
  db::exec(QStringLiteral("UPDATE musteri SET adı = 'Başka' WHERE müşterino = ?"), {c});
  QTest::mouseClick(w->Label5, Qt::LeftButton);
  EXPECT_EQ(rows(w->DataGrid5), 4);
  EXPECT_EQ(label(w, "bakiyeaçık"), QStringLiteral("60,00"));
  EXPECT_EQ(w->Text3->text(), QStringLiteral("Ayşe"));
}

TEST_F(AccountTest, DeleteRefusesWhileAnyPartOfTheAccountIsOpen) {
  const qint64 c = addCustomer(QStringLiteral("Borçlu"), QStringLiteral("Kişi"));
  Form4* w = open();
  struct Case {
    const char* table;
    QVariantMap row;
  };
  // One row for each kind of debt. The third holds a payment without a debt, a balance of -25, so
  // the deletion is refused for any balance other than zero and not just for money owed.
  const Case cases[] = {
      {"acikhesap", {{"musterino", c}, {"tutarı", 25.0}}},
      {"taksit", {{"musterino", c}, {"borç", 25.0}}},
      {"taksit", {{"musterino", c}, {"ödeme", 25.0}}},  // overpaid instalments
      {"musteriçeki", {{"musterino", c}, {"tutarı", 25.0}}},
      {"musterisenedi", {{"musterino", c}, {"tutarı", 25.0}}},
  };
  for (const Case& k : cases) {
    const qint64 id = db::insert(QString::fromUtf8(k.table), k.row);
    // The party is chosen again in each round so that the window takes in the row just inserted.
    w->customerChosen(card(c));
    msgs_->clear();
    QTest::keyClick(w->Text3, Qt::Key_F7);
    // Exactly one box: the refusal comes before the question whether to delete.
    ASSERT_EQ(msgs_->calls().size(), 1u) << k.table;
    EXPECT_EQ(msgs_->lastText(), QStringLiteral("Müşterinin Borcu Bitmeden Müşteri Kaydını Silemezsiniz!"));
    EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Önemli Uyarı"));
    EXPECT_EQ(msgs_->last().icon, msg::Icon::Critical);
    EXPECT_FALSE(card(c).isEmpty());
    EXPECT_EQ(w->Label5->text(), QString::number(c));
    // The row is removed so that the next refusal can come only from its own table. Left in place,
    // the second and third cases would also cancel out: 25 - 25 = 0.
    db::exec(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(QString::fromUtf8(k.table)), {id});
  }
}

TEST_F(AccountTest, ConfirmedDeleteTakesTheCardOnlyAndEmptiesTheWindow) {
  const qint64 c = addCustomer(QStringLiteral("Kapalı"), QStringLiteral("Hesap"));
  // A debt of 40 paid with 40 leaves a balance of zero, so the deletion gets as far as its
  // question.
  acik(c, "Satış", 40.0, 40.0, "2024-01-01");
  Form4* w = open();
  w->customerChosen(card(c));
  w->SSTab1->setCurrentIndex(1);

  msgs_->answerNext(msg::Answer::No);
  QTest::keyClick(w->DataGrid5, Qt::Key_F7);  // in an account grid: one box
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Bu müşteri kaydı tamamiyle silinecek eminmisiniz?"));
  EXPECT_EQ(msgs_->last().buttons, msg::Buttons::YesNo);
  EXPECT_FALSE(card(c).isEmpty());

  msgs_->clear();
  QTest::keyClick(w->DataGrid5, Qt::Key_F7);
  // No answer is queued this time and the question counts as accepted; the second box is the
  // notice that the card is gone.
  ASSERT_EQ(msgs_->calls().size(), 2u);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Müşteri Kaydı Silindi!"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Bilgi"));
  EXPECT_TRUE(card(c).isEmpty());
  // The settled account row outlives its card: deleting a customer removes nothing from acikhesap.
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT count(*) FROM acikhesap WHERE musterino = ?"), {c}).toInt(), 1);
  EXPECT_TRUE(w->Label5->text().isEmpty());
  EXPECT_TRUE(w->Text3->text().isEmpty());
  EXPECT_EQ(w->mode(), Form4::Mode::Empty);
  EXPECT_TRUE(w->Command2->isEnabled());
  EXPECT_FALSE(w->Command3->isEnabled() || w->Command4->isEnabled() || w->Command1->isEnabled());
  EXPECT_EQ(rows(w->DataGrid5), 0);
  // The parameter must be emptied too, or it would go on naming a party that no longer exists.
  EXPECT_EQ(parameterParty(), 0);

  // With no party the dialogs are not opened.
  msgs_->clear();
  w->Command22->click();
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Cari Kaydını Tamamlayınız veya Cari Kartı Seçiniz"));
  w->Command10->click();
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Tahsilat Yapılacak Cariyi Seçiniz!"));
  EXPECT_EQ(msgs_->last().icon, msg::Icon::Critical);
}

TEST_F(AccountTest, NewCardChecksInOrderAndSavesOnlyAfterTheTaxQuestion) {
  Form4* w = open();
  QTest::keyClick(w, Qt::Key_F2);
  EXPECT_EQ(w->mode(), Form4::Mode::New);
  EXPECT_EQ(w->Text15->text(), QStringLiteral("15"));
  EXPECT_FALSE(w->Text3->isReadOnly());
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_FALSE(w->Command2->isEnabled());

  struct Step {
    QString message;
    std::function<void()> mend;
  };
  // Each step holds the message expected now and the change that leads to the next one. The third
  // puts 32 in the day field, which ends the "missing" message and brings up the range check; the
  // last mends nothing, as its field is set after the loop.
  const Step steps[] = {
      {"Ad veya Soyad Boş Girilemez!", [&] { w->Text3->setText(QStringLiteral("Mehmet")); }},
      {"Ad veya Soyad Boş Girilemez!", [&] { w->Text4->setText(QStringLiteral("Öztürk")); }},
      {"Müşterinin ödeme gününü girmelisiniz!", [&] { w->Text15->setText(QStringLiteral("32")); }},
      {"Ödeme Günü ayın bir günü olmalıdır (1 - 31).", [] {}},
  };
  // A new card starts with day 15, which would pass the check, so it is cleared to reach the
  // message about a missing day.
  w->Text15->clear();
  for (const Step& s : steps) {
    msgs_->clear();
    QTest::keyClick(w->Text3, Qt::Key_F4);
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastText(), s.message);
    EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Uyarı"));
    // A failed check must leave the card open for editing, with the fields filled so far still in
    // place.
    EXPECT_EQ(w->mode(), Form4::Mode::New);
    s.mend();
  }
  // The focus should land on the faulty day field, but a widget can hold it only in an active
  // window, so the check is waived where the window was not activated.
  EXPECT_TRUE(w->Text15->hasFocus() || !w->isActiveWindow());
  w->Text15->setText(QStringLiteral("10"));
  // Typed through key events and not set directly, which shows that Turkish letters survive the
  // window's own key handling. Only the tax office is filled, so the tax question still comes.
  type(w->Text8, QStringLiteral("Ödemiş"));
  w->regionChosen(QStringLiteral("Ege"));

  msgs_->clear();
  msgs_->answerNext(msg::Answer::No);
  QTest::keyClick(w->Text3, Qt::Key_F4);
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Vergi Numarası veya Dairesi Bilgilerini Eksik Girdiniz! "
                                              "Bu Bilgileri Girmeden Kaydetmek İstiyormusunuz!"));
  EXPECT_EQ(msgs_->last().icon, msg::Icon::None);
  // Answering No must write nothing and keep the entry open, so that the missing tax details can
  // still be added.
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT count(*) FROM musteri")).toInt(), 0);
  EXPECT_EQ(w->mode(), Form4::Mode::New);

  QTest::keyClick(w->Text3, Qt::Key_F4);  // Yes this time
  // The table was empty a moment ago, so the one row in it is the card just saved.
  const QSqlRecord m = db::row(QStringLiteral("SELECT * FROM musteri"));
  ASSERT_FALSE(m.isEmpty());
  EXPECT_EQ(m.value("adı").toString(), QStringLiteral("Mehmet"));
  EXPECT_EQ(m.value("vergidairesi").toString(), QStringLiteral("Ödemiş"));
  EXPECT_EQ(m.value("odemegunu").toInt(), 10);
  EXPECT_EQ(m.value("bölge").toString(), QStringLiteral("Ege"));
  // The number exists only once the card is saved; the window and the parameter must both take it
  // over from the new row.
  EXPECT_EQ(w->Label5->text(), m.value("müşterino").toString());
  EXPECT_EQ(parameterParty(), m.value("müşterino").toLongLong());
  EXPECT_EQ(w->mode(), Form4::Mode::View);
  EXPECT_TRUE(w->Text3->isReadOnly());
}

TEST_F(AccountTest, EditNeedsTheRightAndChangesTheLoadedCard) {
  const qint64 c = addCustomer(QStringLiteral("Eski"), QStringLiteral("Ad"));
  Form4* w = open();
  w->customerChosen(card(c));

  // This user lacks both rights, to change and to delete. The login comes after the card was
  // loaded, so the refusals show that the right is looked up when the key is pressed.
  const qint64 clerk = db::insert(QStringLiteral("yetkiler"),
                                  {{"kadi", "kasiyer"}, {"musteridegis", 0}, {"musterisil", 0}});
  session::login(static_cast<int>(clerk));
  QTest::keyClick(w, Qt::Key_F3);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Yetkili Değilsiniz!"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Engelleme"));
  EXPECT_EQ(w->mode(), Form4::Mode::View);
  // F7 gives the same text as F3; without clearing, the message left from F3 would satisfy the
  // next check.
  msgs_->clear();
  QTest::keyClick(w, Qt::Key_F7);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Yetkili Değilsiniz!"));
  EXPECT_FALSE(card(c).isEmpty());
  // With nobody logged in, F3 is let through again.
  session::logout();

  QTest::keyClick(w, Qt::Key_F3);
  EXPECT_EQ(w->mode(), Form4::Mode::Edit);
  w->Text3->setText(QStringLiteral("Yeni"));
  // Filling both the tax number and the tax office keeps the tax question away, so the save can be
  // expected to raise no box.
  w->Text9->setText(QStringLiteral("123"));
  w->Text8->setText(QStringLiteral("Konak"));
  msgs_->clear();
  QTest::keyClick(w->Text3, Qt::Key_F4);
  EXPECT_TRUE(msgs_->empty());
  EXPECT_EQ(card(c).value("adı").toString(), QStringLiteral("Yeni"));
  // Still one card: saving in Edit mode updates the loaded row and does not insert another.
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT count(*) FROM musteri")).toInt(), 1);
  EXPECT_EQ(w->mode(), Form4::Mode::View);
}

TEST_F(AccountTest, ChoosingAPartyDropsAnUnsavedCard) {
  const qint64 c = addCustomer(QStringLiteral("Var"), QStringLiteral("Olan"));
  Form4* w = open();
  QTest::keyClick(w, Qt::Key_F2);
  w->Text3->setText(QStringLiteral("Yarım"));
  // Choosing a party in New mode ends the entry without saving it. The count of 1 below is the
  // existing card alone; "Yarım" never reaches the table.
  w->customerChosen(card(c));
  EXPECT_EQ(w->mode(), Form4::Mode::View);
  EXPECT_EQ(w->Text3->text(), QStringLiteral("Var"));
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT count(*) FROM musteri")).toInt(), 1);
}

TEST_F(AccountTest, PrintWritesThePartyAndOpensTheWindowOfTheOptionThatIsOn) {
  Form4* w = open();
  QTest::keyClick(w, Qt::Key_F12);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Müşteri Şeçimi yapınız!"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Bilgi"));

  const qint64 c = arrangeCustomer();
  w->customerChosen(card(c));
  // The print window opens with a delay, so the timer is cut to one millisecond and the loop then
  // waits for the window.
  w->Timer3->setInterval(1);
  // The cheque options share one window and so do the note options, whereas each instalment option
  // has its own.
  const std::pair<QRadioButton*, const char*> cases[] = {
      {w->Option1, "Form55"},  {w->Option2, "Form56"},  {w->Option4, "Form57"},
      {w->Option12, "Form107"}, {w->Option8, "Form108"}, {w->Option7, "Form108"},
      {w->Option6, "Form108"}, {w->Option9, "Form109"}, {w->Option10, "Form109"},
      {w->Option5, "Form109"}};
  for (const auto& [option, window] : cases) {
    option->click();
    // Reset in every round, so that the party found afterwards can only have been written by this
    // F12 and not by the choice above or the round before.
    db::setParameter(QStringLiteral("musterino"), {{"musterino", 0}});
    msgs_->clear();
    QTest::keyClick(w->Text3, Qt::Key_F12);
    EXPECT_EQ(parameterParty(), c);
    (void)QTest::qWaitFor([&] { return windows::find(QString::fromLatin1(window)) != nullptr; }, 5000);
    // The result of the wait is ignored and the window looked up again, so a timeout fails here
    // with the window's name.
    QWidget* pw = windows::find(QString::fromLatin1(window));
    ASSERT_NE(pw, nullptr) << window;
    EXPECT_EQ(pw->windowTitle(), QStringLiteral("Yazdır"));
    EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
    // The old window must be gone before the next round: Form108 and Form109 serve several options
    // in a row, and one left open would pass for the new one.
    pw->close();
    pump();
  }
}

TEST_F(AccountTest, TheProductListButtonsOpenTheirWindows) {
  Form4* w = open();
  w->Command17->click();
  // The lookup by name gives null while no such window is open, so finding it shows that the click
  // opened it.
  EXPECT_NE(windows::find(QStringLiteral("Form77")), nullptr);
  w->Command19->click();
  EXPECT_NE(windows::find(QStringLiteral("Form104")), nullptr);
}

// The open account lists its rows by their day (the debt's date, or the day a payment was made),
// then in the order they were written: a debt written again by a correction after a later
// collection still stands above it.
TEST_F(AccountTest, TheOpenAccountListsItsRowsByDayThenByEntry) {
  const qint64 c = addCustomer(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
  // A row carries either a debt day or a payment day; the null pointer for the other becomes a
  // null column. The list therefore has to take its sorting day from whichever of the two is set.
  const auto row = [c](const char* kind, const char* remark, const QVariant& debt, const QVariant& paid,
                       const char* debtDay, const char* paidDay) {
    db::insert(QStringLiteral("acikhesap"),
               {{"musterino", c}, {"ayrıntı", QString::fromUtf8(kind)}, {"aciklama", QString::fromUtf8(remark)},
                {"tutarı", debt}, {"ödeme", paid}, {"tarih", debtDay ? QVariant(debtDay) : QVariant()},
                {"ödemetarihi", paidDay ? QVariant(paidDay) : QVariant()}});
  };
  // Written on purpose out of day order. By day, then entry, the expected order is the fourth row
  // (1 December), the second and third (14 December), then the first and fifth (15 December).
  // Sorting by entry alone would put the collection of 40 on top, and listing debts before
  // payments would put the sale of 59 above it.
  row("Tahsilat", "Tahsilat", {}, 40.0, nullptr, "2026-12-15");
  row("Satış", "Stok Çıkış", 118.0, {}, "2026-12-14", nullptr);  // written again by a correction
  row("Tahsilat", "Peşinat", {}, 18.0, nullptr, "2026-12-14");
  row("Devir", "Devir", 10.0, {}, "2026-12-01", nullptr);
  row("Satış", "Stok Çıkış", 59.0, {}, "2026-12-15", nullptr);
  Form4* w = open();
  w->customerChosen(card(c));
  w->SSTab1->setCurrentIndex(1);
  ASSERT_TRUE(w->Option12->isChecked());
  QStringList shown;
  // Columns 8 and 9 hold the kind and the remark. Both sales read alike in this form; the print
  // below tells them apart by their amounts.
  for (int r = 0; r < rows(w->DataGrid5); ++r)
    shown << w->DataGrid5->model()->index(r, 8).data().toString() + '/' +
                 w->DataGrid5->model()->index(r, 9).data().toString();
  EXPECT_EQ(shown, QStringList({"Devir/Devir", "Satış/Stok Çıkış", "Tahsilat/Peşinat", "Tahsilat/Tahsilat",
                                "Satış/Stok Çıkış"}));

  // Its print lists them in the same order.
  w->Timer3->setInterval(1);
  QTest::keyClick(w->Text3, Qt::Key_F12);
  (void)QTest::qWaitFor([] { return windows::find(QStringLiteral("Form107")) != nullptr; }, 5000);
  // The cast gives access to the printed text; it yields null both when no window opened and when
  // the window is of another type.
  auto* print = dynamic_cast<report::PrintWindow*>(windows::find(QStringLiteral("Form107")));
  ASSERT_NE(print, nullptr);
  const QString text = print->reportText();
  const qsizetype devir = text.indexOf(QStringLiteral("Devir")), down = text.indexOf(QStringLiteral("Peşinat")),
                  debt = text.indexOf(QStringLiteral("118,00")), later = text.indexOf(QStringLiteral("59,00"));
  // indexOf returns -1 for a missing text. With the first position at 0 or more, each strictly
  // greater one after it is also proved present.
  EXPECT_GE(devir, 0);
  EXPECT_LT(devir, debt);
  EXPECT_LT(debt, down);
  EXPECT_LT(down, later);
}
