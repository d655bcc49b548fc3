/*
 * Exercises the stock card editor through its keys, buttons and list, and checks both the window
 * and the rows of `stokkart`. The editor is either browsing, with locked boxes that follow the
 * list, or has a card open: F2 begins a new one, F3 opens the chosen one for change, F4 saves and
 * F7 deletes. A save goes through the field checks, then for a new card the duplicate questions,
 * then the database; a successful save begins another new card. Answers to questions are queued on
 * `msgs_` before the key that raises them, and an unqueued question is answered Yes.
 */
#include <QLabel>
#include <QAbstractButton>
#include <QRadioButton>
#include <QTableView>

#include "CardTestSupport.h"
#include "Fixture.h"
#include "catalogue/Form31.h"
#include "catalogue/Windows.h"
#include "data/Session.h"
#include "platform/WindowRegistry.h"

using cardtest::cardBy;
using cardtest::cards;
using cardtest::type;

class CardEditorTest : public DbTest {
 protected:
  // The card windows are registered before a test runs, as open() asks the registry for Form31 by
  // name.
  void SetUp() override {
    DbTest::SetUp();
    catalogue::registerCardWindows();
  }

  // Waits for the window to become active because hasFocus() is true only in an active window. The
  // result of the wait is dropped; a test that depends on focus fails at its own check.
  Form31* open() {
    auto* w = qobject_cast<Form31*>(windows::show("Form31"));
    EXPECT_TRUE(w);
    (void)QTest::qWaitForWindowActive(w);
    return w;
  }

  // F2, then the boxes typed in with real keys (the unit and VAT keep their defaults when
  // not given), then F4.
  void addCard(Form31* w, const QString& barkod, const QString& name, const QString& buy,
               const QString& sell, const QString& kdv = {}, const QString& unit = "Adet") {
    // Command1 is enabled while a card is open. After a save or a failed check that is already so,
    // and F2 is left out to go on with that card.
    if (!w->Command1->isEnabled()) QTest::keyClick(w, Qt::Key_F2);
    type(w->Text2, barkod);
    type(w->Text3, name);
    type(w->Combo1, unit);
    // A null string means "not given" and keeps the default; an empty but non-null one would still
    // be typed.
    if (!kdv.isNull()) type(w->Combo2, kdv);
    type(w->Text5, buy);
    type(w->Text6, sell);
    QTest::keyClick(w->Text6, Qt::Key_F4);
  }

  // Reads one column of the list from top to bottom: 0 is the stock code, 1 the barcode, 2 the
  // name.
  static QStringList listed(Form31* w, int column = 0) {
    QStringList out;
    auto* m = w->DataGrid1->model();
    for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, column).data().toString();
    return out;
  }

  // Chooses a card of the list with the arrow keys, as the user does.
  static void choose(Form31* w, const QString& code) {
    // A code that is not listed gives -1 and stops here. The ASSERT leaves this helper only, so
    // the calling test goes on with its next line.
    const int target = listed(w).indexOf(code);
    ASSERT_GE(target, 0) << code.toStdString();
    w->DataGrid1->setFocus();
    // Ctrl+Home goes to the first row, where plain Home would only move within the current one.
    // From there the row index is the number of Down presses.
    QTest::keyClick(w->DataGrid1, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < target; ++i) QTest::keyClick(w->DataGrid1, Qt::Key_Down);
    ASSERT_EQ(w->Label10->text(), code);
  }

  // A click on the option's own circle and caption, as the user makes it.
  static void pick(QRadioButton* option) {
    // Aims near the left edge, since a radio button wider than its caption does not react over its
    // whole width.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    ASSERT_TRUE(option->isChecked());
  }

  // True when the save button, the lock on the barcode and Command3 all agree. It is not the
  // opposite of browsing(): a window caught between the two states fails both, so tests ask for
  // the state they expect.
  static bool adding(Form31* w) {
    return w->Command1->isEnabled() && !w->Command3->isEnabled() && !w->Text2->isReadOnly();
  }
  static bool browsing(Form31* w) {
    return !w->Command1->isEnabled() && w->Command3->isEnabled() && w->Text2->isReadOnly();
  }
};

TEST_F(CardEditorTest, OpensNewestFirstLockedWithTheCount) {
  addProduct("Eski", "1", 1, 2);
  // The last argument is the VAT rate. A stored 0 is shown as "Kdv Dahil", not as a number.
  addProduct("Yeni", "2", 1, 2, 0);
  Form31* w = open();
  EXPECT_EQ(w->windowTitle(), "Stok Kartı Ekle");
  EXPECT_EQ(listed(w, 2), (QStringList{"Yeni", "Eski"}));
  EXPECT_EQ(w->Text3->text(), "Yeni");
  EXPECT_EQ(w->Combo2->currentText(), "Kdv Dahil");
  EXPECT_EQ(w->Label15->text(), "2");
  EXPECT_TRUE(browsing(w));
  EXPECT_TRUE(w->Option3->isChecked());
  EXPECT_TRUE(w->Command5->isEnabled() && w->Command2->isEnabled());
  for (QLineEdit* box : {w->Text2, w->Text3, w->Text10, w->Text5, w->Text6})
    EXPECT_TRUE(box->isReadOnly());
}

// The units per package are locked and unlocked together with the other boxes, and refilling the
// list after a search must not unlock them.
TEST_F(CardEditorTest, TheUnitsPerPackageTakeNoTypingWhileBrowsing) {
  addProduct("Çay", "1", 1, 2);
  Form31* w = open();
  EXPECT_TRUE(w->Text10->isReadOnly());
  type(w->Text1, "1");  // a search shows the list again, still browsing
  EXPECT_TRUE(w->Text10->isReadOnly());
  QTest::keyClick(w, Qt::Key_F3);
  EXPECT_FALSE(w->Text10->isReadOnly());
}

// Prices with four decimals reveal any rounding on the way through the boxes: written back at two
// decimals, 1.2345 would become 1.23.
TEST_F(CardEditorTest, ANameOnlyChangeKeepsThePricesAsStored) {
  const qint64 code = addProduct("Çay", "1", 1.2345, 2.3456);
  Form31* w = open();
  QTest::keyClick(w, Qt::Key_F3);
  type(w->Text3, "Demli Çay");
  QTest::keyClick(w, Qt::Key_F4);
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  const QSqlRecord r = cardBy("stokkodu", code);
  EXPECT_EQ(r.value("ürünisim").toString(), "Demli Çay");
  EXPECT_DOUBLE_EQ(r.value("alışfiyat").toDouble(), 1.2345);
  EXPECT_DOUBLE_EQ(r.value("satışfiyat").toDouble(), 2.3456);
  EXPECT_DOUBLE_EQ(r.value("kar").toDouble(), 2.3456 - 1.2345);
}

TEST_F(CardEditorTest, PricesStoredWhileTheEditorWasOpenSurviveAnUntouchedChange) {
  const qint64 code = addProduct("Çay", "1", 1, 2);
  Form31* w = open();
  // A purchase writes new prices on the card while the editor shows the old ones.
  db::update("stokkart", {{"alışfiyat", 1.75}, {"satışfiyat", 2.8}}, "stokkodu", code);
  QTest::keyClick(w, Qt::Key_F3);
  // F3 reads the card again, so the box shows the purchase price stored since and not the 1 that
  // was loaded when the window opened.
  EXPECT_EQ(w->Text5->text(), "1,75");
  QTest::keyClick(w, Qt::Key_F4);
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  QSqlRecord r = cardBy("stokkodu", code);
  EXPECT_DOUBLE_EQ(r.value("alışfiyat").toDouble(), 1.75);
  EXPECT_DOUBLE_EQ(r.value("satışfiyat").toDouble(), 2.8);
  // 2.8 - 1.75 is not exact in binary, hence the tolerance.
  EXPECT_NEAR(r.value("kar").toDouble(), 1.05, 1e-9);

  // Changed again while the card is open: the price typed is written, the other stays as
  // stored now and the profit is worked from both.
  w->close();
  pump();
  w = open();
  QTest::keyClick(w, Qt::Key_F3);
  // This time the price changes after F3, so the box still holds the old 1,75. The untouched box
  // must not be written back: the stored 1.5 stays, and with 3 typed the profit is 1.5, a rate of
  // 100 %.
  db::update("stokkart", {{"alışfiyat", 1.5}}, "stokkodu", code);
  type(w->Text6, "3");
  QTest::keyClick(w, Qt::Key_F4);
  r = cardBy("stokkodu", code);
  EXPECT_DOUBLE_EQ(r.value("alışfiyat").toDouble(), 1.5);
  EXPECT_DOUBLE_EQ(r.value("satışfiyat").toDouble(), 3);
  EXPECT_DOUBLE_EQ(r.value("kar").toDouble(), 1.5);
  EXPECT_DOUBLE_EQ(r.value("karoran").toDouble(), 100);
}

// Change shows the prices a save keeps as they are stored, every decimal included, and a save
// refused against prices read again since shows those: the figures on screen are the ones checked.
TEST_F(CardEditorTest, ChangeShowsThePricesTheSaveChecks) {
  // At two decimals both prices would read 10,90 and the refusal would make no sense to the user.
  // The third decimal has to be shown, while 10.9 is filled up to two.
  const qint64 code = addProduct("Çay", "1", 10.904, 10.9);
  Form31* w = open();
  QTest::keyClick(w, Qt::Key_F3);
  EXPECT_EQ(w->Text5->text(), "10,904");
  EXPECT_EQ(w->Text6->text(), "10,90");
  QTest::keyClick(w, Qt::Key_F4);
  EXPECT_EQ(msgs_->lastText(), "Alış Fiyatı, Satış Fiyatından büyük Olamaz!");
  // 11 is above 10.904, so the same card now passes with its purchase price untouched.
  type(w->Text6, "11");
  msgs_->clear();
  QTest::keyClick(w, Qt::Key_F4);
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  EXPECT_DOUBLE_EQ(cardBy("stokkodu", code).value("alışfiyat").toDouble(), 10.904);
  EXPECT_DOUBLE_EQ(cardBy("stokkodu", code).value("satışfiyat").toDouble(), 11);

  // A purchase price stored above the sale price while the card is open: the refusal shows it.
  w->close();
  pump();
  w = open();
  QTest::keyClick(w, Qt::Key_F3);
  EXPECT_EQ(w->Text5->text(), "10,904");
  // Stored behind the open card, 12 exceeds the sale price of 11. The save checks the stored
  // figure and then puts it in the box.
  db::update("stokkart", {{"alışfiyat", 12}}, "stokkodu", code);
  QTest::keyClick(w, Qt::Key_F4);
  EXPECT_EQ(msgs_->lastText(), "Alış Fiyatı, Satış Fiyatından büyük Olamaz!");
  EXPECT_EQ(w->Text5->text(), "12,00");
  EXPECT_EQ(w->Text6->text(), "11,00");
  // The refused save wrote nothing.
  EXPECT_DOUBLE_EQ(cardBy("stokkodu", code).value("satışfiyat").toDouble(), 11);
}

TEST_F(CardEditorTest, AnEmptyCatalogueOffersOnlyNew) {
  Form31* w = open();
  EXPECT_TRUE(browsing(w));
  EXPECT_FALSE(w->Command5->isEnabled());
  EXPECT_FALSE(w->Command2->isEnabled());
  // With no card to act on, delete and change do nothing and stay silent.
  QTest::keyClick(w, Qt::Key_F7);
  QTest::keyClick(w, Qt::Key_F3);
  EXPECT_TRUE(msgs_->empty());
  EXPECT_TRUE(browsing(w));
}

TEST_F(CardEditorTest, SavedCardCarriesProfitAndRateAndTheNextCardBegins) {
  Form31* w = open();
  // `stored` is the rate in the database and `shown` its text when browsing. The first case leaves
  // the VAT box alone and gets the default, which is stored as 0.
  const struct {
    QString barkod, kdvTyped;
    int stored;
    QString shown;
  } cases[] = {{"111", {}, 0, "Kdv Dahil"}, {"222", "08", 8, "8"}, {"333", "18", 18, "18"}};
  for (const auto& c : cases) {
    addCard(w, c.barkod, "Ürün " + c.barkod, "8", "10", c.kdvTyped);
    const QSqlRecord r = cardBy("barkod", c.barkod);
    ASSERT_FALSE(r.isEmpty()) << c.barkod.toStdString();
    EXPECT_EQ(r.value("kdv").toInt(), c.stored);
    // Profit is 10 - 8 = 2, and the rate is taken on the purchase price: 2 / 8 = 25 %.
    EXPECT_DOUBLE_EQ(r.value("kar").toDouble(), 2);
    EXPECT_DOUBLE_EQ(r.value("karoran").toDouble(), 25);
    EXPECT_EQ(r.value("birim").toString(), "Adet");
    // A new empty card is begun at once, with the defaults chosen.
    EXPECT_TRUE(adding(w));
    EXPECT_EQ(w->Text2->text(), "");
    EXPECT_EQ(w->Text5->text(), "");
    EXPECT_EQ(w->Combo1->currentText(), "Adet");
    EXPECT_EQ(w->Combo2->currentText(), "Kdv Dahil");
  }
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  EXPECT_EQ(w->Label15->text(), "3");
  // Browsing the saved cards shows the stored rate ("08" shows as 8) and the profit.
  QTest::keyClick(w, Qt::Key_Escape);
  pump();
  w = open();
  for (const auto& c : cases) {
    // choose() works on stock codes, so the barcode is first turned into the code the database
    // gave the card.
    choose(w, cardBy("barkod", c.barkod).value("stokkodu").toString());
    EXPECT_EQ(w->Combo2->currentText(), c.shown);
    EXPECT_EQ(w->Label11->text(), "2,00 YTL");
    EXPECT_EQ(w->Label12->text(), "% 25,00");
    EXPECT_EQ(w->Text5->text(), "8,00");
  }
}

// Each case breaks one rule and fills in what the others ask for. From the second on, the barcode
// stands alone without a name, which is enough for the first rule. In the last, 10,90 is above
// 10,50.
TEST_F(CardEditorTest, AFailedCheckShowsItsTextAndKeepsTheCardOpen) {
  Form31* w = open();
  const struct {
    QString barkod, name, unit, buy, sell, text;
  } cases[] = {
      {"", "", "Adet", "8", "10", "Barkod Alanı ve Ürün ismi ikisinden birisini girmelisiniz!"},
      {"5", "", "", "8", "10", "Ürün Birimini girmediniz!"},
      {"5", "", "Adet", "", "10", "Alış Fiyatını Girmediniz!"},
      {"5", "", "Adet", "0,00", "10", "Alış Fiyatı sıfır olamaz!"},
      {"5", "", "Adet", "8", "", "Satış Fiyatını Girmediniz!"},
      {"5", "", "Adet", "10,90", "10,50", "Alış Fiyatı, Satış Fiyatından büyük Olamaz!"},
  };
  for (const auto& c : cases) {
    msgs_->clear();
    // The card from the failed case is still open, so its boxes are typed over without a new F2.
    addCard(w, c.barkod, c.name, c.buy, c.sell, {}, c.unit);
    // A failed save reports once, and no duplicate question follows it.
    ASSERT_EQ(msgs_->calls().size(), 1u) << c.text.toStdString();
    EXPECT_EQ(msgs_->lastText(), c.text);
    EXPECT_EQ(msgs_->lastTitle(), "Kayıt Uyarı!");
    EXPECT_EQ(msgs_->last().icon, msg::Icon::Critical);
    EXPECT_TRUE(adding(w));
    EXPECT_EQ(w->Text6->text(), c.sell);  // the typed values stay
    EXPECT_EQ(cards(), 0);
  }
  // The VAT box takes digits only.
  type(w->Combo2, "1a8");
  EXPECT_EQ(w->Combo2->currentText(), "18");
  // A price takes digits and the decimal comma; the letter is dropped as it is typed.
  type(w->Text5, "8,5x");
  EXPECT_EQ(w->Text5->text(), "8,5");
}

// Yes gives up the new card and searches for the existing one, with the option that fits the
// question: 3 for a barcode, 2 for a name.
TEST_F(CardEditorTest, DuplicateOfANewCardAnsweredYesShowsTheExistingCardAndWritesNothing) {
  const struct {
    QString barkod, name, question, search;
    int option;
  } cases[] = {
      {"8690", "Başka", "Bu barkoda sahip stok kartı bulunmaktadır.Kartı görmek istermisiniz!", "8690", 3},
      {"9999", "Çay", "Bu ürün ismine sahip stok kartı bulunmaktadır.Kartı görmek istermisiniz!", "Çay", 2},
  };
  for (const auto& c : cases) {
    // The second product begins with the barcode and the name of the first, so the search lists
    // both and the exact match has to be the one shown.
    addProduct("Çay", "8690", 1, 2);
    addProduct("Çaydanlık", "86901", 1, 2);
    Form31* w = open();
    addCard(w, c.barkod, c.name, "1", "2");  // the question is answered Yes
    EXPECT_EQ(msgs_->lastText(), c.question);
    EXPECT_EQ(msgs_->lastTitle(), "Bilgi");
    EXPECT_EQ(msgs_->last().icon, msg::Icon::None);
    EXPECT_EQ(cards(), 2);
    EXPECT_TRUE(browsing(w));
    EXPECT_TRUE((c.option == 3 ? w->Option3 : w->Option2)->isChecked());
    EXPECT_EQ(w->Text1->text(), c.search);
    EXPECT_EQ(listed(w, 2), (QStringList{"Çay", "Çaydanlık"}));  // begins with the text
    EXPECT_EQ(w->Text3->text(), "Çay");
    QTest::keyClick(w, Qt::Key_Escape);
    pump();
    // The cases share one database, and the counts and lists of the next one need an empty table.
    db::exec("DELETE FROM stokkart");
    msgs_->clear();
  }
}

TEST_F(CardEditorTest, DuplicateAnsweredNoIsSavedAsASecondCard) {
  addProduct("Çay", "8690", 1, 2);
  Form31* w = open();
  // Answers are used in the order they were queued: one for the barcode and one for the name,
  // since this card repeats both.
  msgs_->answerNext(msg::Answer::No);
  msgs_->answerNext(msg::Answer::No);
  addCard(w, "8690", "Çay", "1", "2");
  EXPECT_EQ(msgs_->calls().size(), 2u);  // the barcode, then the name
  EXPECT_EQ(db::scalar("SELECT count(*) FROM stokkart WHERE barkod = '8690'").toInt(), 2);
  EXPECT_TRUE(adding(w));
}

// Esc on a duplicate question stops the save where it asked: nothing is written and the card
// stays open as typed, the keyboard in the box the question was about.
TEST_F(CardEditorTest, EscOnADuplicateQuestionStopsTheSave) {
  // In the third case both barcode and name exist. The barcode question gets its No, and Esc falls
  // on the name question that follows.
  const struct {
    QString barkod, name, question;
    int noesBefore;  // questions answered No before the one answered Esc
  } cases[] = {
      {"8690", "Başka", "Bu barkoda sahip stok kartı bulunmaktadır.Kartı görmek istermisiniz!", 0},
      {"9999", "Çay", "Bu ürün ismine sahip stok kartı bulunmaktadır.Kartı görmek istermisiniz!", 0},
      {"8690", "Çay", "Bu ürün ismine sahip stok kartı bulunmaktadır.Kartı görmek istermisiniz!", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question.toStdString());
    addProduct("Çay", "8690", 1, 2);
    Form31* w = open();
    for (int i = 0; i < c.noesBefore; ++i) msgs_->answerNext(msg::Answer::No);
    // Queued after the Noes, so it meets the question named by the case.
    msgs_->escapeNext();
    addCard(w, c.barkod, c.name, "1", "2");
    EXPECT_EQ(msgs_->lastText(), c.question);
    EXPECT_EQ(cards(), 1);
    EXPECT_TRUE(adding(w));
    EXPECT_EQ(w->Text2->text(), c.barkod);
    EXPECT_EQ(w->Text3->text(), c.name);
    // Unlike Yes, Esc starts no search, so the search box stays empty.
    EXPECT_EQ(w->Text1->text(), "");
    QTest::keyClick(w, Qt::Key_Escape);
    pump();
    db::exec("DELETE FROM stokkart");
    msgs_->clear();
  }
}

// Duplicates are asked about for new cards only. Here one card is given the barcode of another and
// is saved without a word.
TEST_F(CardEditorTest, ChangingACardAsksNoDuplicateQuestion) {
  addProduct("Çay", "8690", 1, 2);
  const qint64 seker = addProduct("Şeker", "7000", 1, 2);
  Form31* w = open();
  choose(w, QString::number(seker));
  QTest::keyClick(w, Qt::Key_F3);
  EXPECT_TRUE(w->Command1->isEnabled() && !w->Text2->isReadOnly());
  type(w->Text2, "8690");
  QTest::keyClick(w->Text2, Qt::Key_Return);  // no barcode check while changing
  type(w->Text6, "3");
  QTest::keyClick(w, Qt::Key_F4);
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  const QSqlRecord r = cardBy("stokkodu", seker);
  EXPECT_EQ(r.value("barkod").toString(), "8690");
  // The profit is worked again from the new sale price: 3 - 1 = 2, which is 200 % of the purchase
  // price.
  EXPECT_DOUBLE_EQ(r.value("kar").toDouble(), 2);
  EXPECT_DOUBLE_EQ(r.value("karoran").toDouble(), 200);
  EXPECT_EQ(cards(), 2);
  EXPECT_TRUE(adding(w));  // every save begins a new card
}

TEST_F(CardEditorTest, EnterWalksTheBoxesAndChecksTheBarcodeOfANewCard) {
  addProduct("Çay", "8690", 1, 2);
  Form31* w = open();
  QTest::keyClick(w, Qt::Key_F2);
  EXPECT_TRUE(w->Text2->hasFocus());
  type(w->Text2, "8690");
  // The question comes up while the key press is being handled, so its answer has to be waiting
  // already.
  msgs_->answerNext(msg::Answer::No);
  QTest::keyClick(w->Text2, Qt::Key_Return);
  EXPECT_EQ(msgs_->lastText(),
            "Bu barkoda sahip stok kartı bulunmaktadır.Kartı görmek istermisiniz!");
  EXPECT_TRUE(w->Text3->hasFocus());
  type(w->Text3, "Yeni Çay");
  QTest::keyClick(w->Text3, Qt::Key_Return);
  EXPECT_EQ(msgs_->calls().size(), 1u);  // the name is new
  EXPECT_TRUE(w->Combo1->hasFocus());
  // Enter is sent to whichever widget holds the keyboard, so the walk follows the real focus from
  // here.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(w->Combo2->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(w->Text5->hasFocus());
  // Uses the keys alone, so the focus that Enter moved here stays part of the test.
  cardtest::keys(w->Text5, "4");
  QTest::keyClick(w->Text5, Qt::Key_Return);
  EXPECT_TRUE(w->Text6->hasFocus());
  cardtest::keys(w->Text6, "5");
  QTest::keyClick(w->Text6, Qt::Key_Return);
  EXPECT_TRUE(w->Command1->hasFocus());
  // The save asks about the barcode once more; No lets the second card through.
  msgs_->answerNext(msg::Answer::No);
  // Space presses the focused save button, which completes the walk without the mouse or F4.
  QTest::keyClick(w->Command1, Qt::Key_Space);
  // One question came on leaving the barcode box and one on saving. The new name raised none.
  EXPECT_EQ(msgs_->calls().size(), 2u);
  EXPECT_FALSE(cardBy("ürünisim", "Yeni Çay").isEmpty());
}

// Refusal depends on the stock that is left, not on whether there were movements.
TEST_F(CardEditorTest, DeleteIsRefusedWithStockAndOtherwiseAsksFirst) {
  const qint64 five = addProduct("Beş", "1", 1, 2);
  const qint64 zero = addProduct("Sıfır", "2", 1, 2);
  // 8 in and 3 out leave the 5 named in the message. The other card has movements too, 3 in and 3
  // out, but nothing left, so it can be deleted.
  cardtest::moveStock(five, 8, 3);
  cardtest::moveStock(zero, 3, 3);
  Form31* w = open();
  choose(w, QString::number(five));
  QTest::keyClick(w, Qt::Key_F7);
  EXPECT_EQ(msgs_->lastText(),
            "Bu üründen stoğa giriş ve çıkış yapılmış bu nedenle silme onaylanmadı! Canlı stok = 5");
  EXPECT_EQ(msgs_->lastTitle(), "Kritik Uyarı");
  EXPECT_EQ(msgs_->last().icon, msg::Icon::Critical);
  EXPECT_EQ(cards(), 2);

  choose(w, QString::number(zero));
  // No and Cancel both keep the card.
  for (msg::Answer a : {msg::Answer::No, msg::Answer::Cancel}) {
    msgs_->answerNext(a);
    QTest::keyClick(w, Qt::Key_F7);
    EXPECT_EQ(msgs_->lastText(), "Stok kartı kalıcı olarak silinecektir eminmisiniz?");
    EXPECT_EQ(msgs_->lastTitle(), "Kayıt Silme");
    EXPECT_EQ(msgs_->last().buttons, msg::Buttons::YesNoCancel);
    EXPECT_EQ(cards(), 2);
  }
  msgs_->answerNext(msg::Answer::Yes);
  QTest::keyClick(w, Qt::Key_F7);
  EXPECT_TRUE(cardBy("stokkodu", zero).isEmpty());
  EXPECT_EQ(listed(w), QStringList{QString::number(five)});
  // After the delete, the list moves to the remaining card and the boxes follow it.
  EXPECT_EQ(w->Label10->text(), QString::number(five));
  EXPECT_EQ(w->Label15->text(), "1");
}

TEST_F(CardEditorTest, MissingRightsRefuseNewChangeAndDelete) {
  addProduct("Çay", "8690", 1, 2);
  // A right stored as 0 refuses. `stokdegis` covers both new and change, `stoksil` the delete.
  const qint64 id = db::insert("yetkiler", {{"kadi", "kasiyer"}, {"stokdegis", 0}, {"stoksil", 0}});
  session::login(id);
  Form31* w = open();
  // The refusal comes before anything opens, so the editor is still browsing after each key.
  for (Qt::Key key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F7}) {
    msgs_->clear();
    QTest::keyClick(w, key);
    EXPECT_EQ(msgs_->lastText(), "Yetkili Değilsiniz!");
    EXPECT_EQ(msgs_->lastTitle(), "Engelleme");
    EXPECT_TRUE(browsing(w));
  }
  EXPECT_EQ(cards(), 1);
  // An empty right grants.
  db::exec("UPDATE yetkiler SET stokdegis = NULL WHERE id = ?", {id});
  // Loads the rights again after the update, so the next key is judged by the changed one.
  session::reload();
  msgs_->clear();
  QTest::keyClick(w, Qt::Key_F2);
  EXPECT_TRUE(msgs_->empty());
  EXPECT_TRUE(adding(w));
}

// The chosen option decides which column is searched, and the text has to match from its
// beginning.
TEST_F(CardEditorTest, SearchesByCodeNameAndBarcodeOnEveryChange) {
  for (int i = 1; i <= 12; ++i) addProduct(QString("Ürün %1").arg(i), QString("B%1").arg(i), 1, 2);
  addProduct("ŞEKER", "ŞK", 1, 2);  // code 13
  Form31* w = open();
  pick(w->Option1);
  EXPECT_EQ(listed(w).size(), 13);  // choosing the option alone does not search
  cardtest::keys(w->Text1, "1");
  // The code is matched as text: "1" finds 1 and 10 to 13 but not 2.
  EXPECT_EQ(listed(w), (QStringList{"1", "10", "11", "12", "13"}));
  EXPECT_EQ(w->Label10->text(), "1");
  // keys() adds to what is in the box, making "11", whereas type() replaces it.
  cardtest::keys(w->Text1, "1");
  EXPECT_EQ(listed(w), QStringList{"11"});
  pick(w->Option2);
  // Lower case has to find "ŞEKER". SQLite's own LIKE ignores case for ASCII letters only, so the
  // Turkish letter needs more than that.
  type(w->Text1, "şe");
  EXPECT_EQ(listed(w, 2), QStringList{"ŞEKER"});
  pick(w->Option3);
  type(w->Text1, "b1");
  EXPECT_EQ(listed(w, 1), (QStringList{"B1", "B10", "B11", "B12"}));
  type(w->Text1, "yok");
  EXPECT_TRUE(listed(w).isEmpty());
  // An empty result leaves no card to change or delete, so those buttons are disabled as in an
  // empty catalogue.
  EXPECT_FALSE(w->Command5->isEnabled());
  EXPECT_FALSE(w->Command2->isEnabled());
  // Clearing the text brings the whole list back.
  type(w->Text1, "");
  EXPECT_EQ(listed(w).size(), 13);
  EXPECT_EQ(w->Label15->text(), "13");
  EXPECT_TRUE(msgs_->empty());
}

// The question comes from clicking into the search box, before anything is typed there.
TEST_F(CardEditorTest, SearchBoxAsksBeforeGivingUpAnOpenCard) {
  addProduct("Çay", "8690", 1, 2);
  Form31* w = open();
  QTest::mouseClick(w->Text1, Qt::LeftButton);  // browsing: nothing asked
  pump();
  EXPECT_TRUE(msgs_->empty());

  QTest::keyClick(w, Qt::Key_F2);
  type(w->Text2, "123");
  // No keeps the card as typed and sends the keyboard back to the box it was in.
  msgs_->answerNext(msg::Answer::No);
  QTest::mouseClick(w->Text1, Qt::LeftButton);
  pump();
  EXPECT_EQ(msgs_->lastText(),
            "Yeni kayıt eklerken veya değiştirirken arama yapamazsınız! Kayıt ekleme veya "
            "değiştirmeyi iptal etmek istiyormusunuz!");
  EXPECT_EQ(msgs_->lastTitle(), "Arama Hata");
  EXPECT_TRUE(adding(w));
  EXPECT_EQ(w->Text2->text(), "123");
  EXPECT_TRUE(w->Text2->hasFocus());

  // Yes drops the typed "123", and the boxes show the stored card again.
  msgs_->answerNext(msg::Answer::Yes);
  QTest::mouseClick(w->Text1, Qt::LeftButton);
  pump();
  EXPECT_EQ(msgs_->calls().size(), 2u);
  EXPECT_TRUE(browsing(w));
  EXPECT_EQ(w->Text2->text(), "8690");
  EXPECT_EQ(cards(), 1);
}

TEST_F(CardEditorTest, ACardTheDatabaseRefusesIsReportedOnceAndStaysOpen) {
  Form31* w = open();
  // The trigger makes the database itself refuse the insert, after the editor's own checks have
  // passed.
  db::exec("CREATE TRIGGER refuse BEFORE INSERT ON stokkart BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
  addCard(w, "123", "Çay", "1", "2");
  ASSERT_EQ(msgs_->calls().size(), 1u);
  // The user reads the cause in Turkish; the database's own words go to the log.
  EXPECT_EQ(msgs_->lastText(), "Kayıt yapılamadı, hiçbir değişiklik yazılmadı.\nVeritabanı hatası.");
  // The database's text is looked for in the log, as the message leaves it out.
  EXPECT_TRUE(lastLogLine().contains("disk dolu"));
  EXPECT_EQ(msgs_->last().icon, msg::Icon::Critical);
  EXPECT_TRUE(adding(w));
  EXPECT_EQ(w->Text3->text(), "Çay");
  EXPECT_EQ(cards(), 0);
  // Once the database takes it again, the same card is saved as typed.
  db::exec("DROP TRIGGER refuse");
  // F4 alone is enough: the failed save left the typed values and the open card in place.
  QTest::keyClick(w, Qt::Key_F4);
  EXPECT_EQ(cards(), 1);
  EXPECT_EQ(cardBy("barkod", "123").value("ürünisim").toString(), "Çay");
}

// The code is given by the database. A click on its label explains that and offers nothing but OK.
TEST_F(CardEditorTest, TheCodeIsNeverTyped) {
  addProduct("Çay", "8690", 1, 2);
  Form31* w = open();
  QTest::mouseClick(w->Label10, Qt::LeftButton);
  EXPECT_EQ(msgs_->lastText(), "Stok kodu Otamatik değer üretmektedir!");
  EXPECT_EQ(msgs_->lastTitle(), "Uyarı!");
  EXPECT_EQ(msgs_->last().buttons, msg::Buttons::Ok);
}

// Another card chosen in the list while one is open leaves the open one unsaved, as Esc would,
// and shows the chosen card: what was typed never stays in the boxes to land on it.
TEST_F(CardEditorTest, ChoosingAnotherCardLeavesTheOpenOne) {
  addProduct("Çay", "1", 1, 2);
  addProduct("Şeker", "2", 1, 2);
  Form31* w = open();
  // Opens the card in the first row, Şeker, since the newest is listed first. Down then moves to
  // Çay.
  QTest::keyClick(w, Qt::Key_F3);
  type(w->Text3, "Değişen");
  QTest::keyClick(w->DataGrid1, Qt::Key_Down);
  EXPECT_TRUE(browsing(w));
  EXPECT_EQ(w->Text3->text(), "Çay");
  // F4 has no open card to save while browsing. Had the typed name stayed in the box, this is
  // where it would be written to Çay.
  QTest::keyClick(w, Qt::Key_F4);
  EXPECT_EQ(cardBy("barkod", "1").value("ürünisim").toString(), "Çay");
  EXPECT_EQ(cardBy("barkod", "2").value("ürünisim").toString(), "Şeker");
  EXPECT_EQ(cards(), 2);
}
