// A person's keys in the card editors: the text left in the unit or VAT box is no choice from its
// list, so Enter walks on through the boxes and the prices typed next are stored as prices; a
// choice made in the list walks on to the next box; the VAT box stores a typed number as typed
// and completes nothing.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>

#include "CardTestSupport.h"
#include "Fixture.h"
#include "Keys.h"
#include "catalogue/CardRules.h"
#include "catalogue/Form120.h"
#include "catalogue/Form31.h"
#include "catalogue/Windows.h"
#include "platform/ActiveRegister.h"
#include "platform/WindowRegistry.h"

using cardtest::cardBy;


class CardKeysTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    catalogue::registerCardWindows();
  }
  Form31* openEditor() {
    auto* w = qobject_cast<Form31*>(windows::show("Form31"));
    EXPECT_TRUE(w);
    QApplication::setActiveWindow(w);
    (void)QTest::qWaitForWindowActive(w);
    pump();
    return w;
  }
  static QString focusName() {
    QWidget* f = QApplication::focusWidget();
    if (f && f->parentWidget() && qobject_cast<QComboBox*>(f->parentWidget())) f = f->parentWidget();
    return f ? f->objectName() : QStringLiteral("nothing");
  }
  static void enter() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
  }
  // F3 on the card shown, a click into the barcode box, Enter four times to the purchase price,
  // the two prices typed over what the boxes show, F4.
  static void changePrices(Form31* w, const QString& alis, const QString& satis) {
    QTest::keyClick(w, Qt::Key_F3);
    pump();
    QTest::mouseClick(w->Text2, Qt::LeftButton);
    pump();
    for (int i = 0; i < 4; ++i) enter();
    EXPECT_EQ(focusName(), "Text5");
    w->Text5->selectAll();
    cardtest::keys(QApplication::focusWidget(), alis);
    enter();
    EXPECT_EQ(focusName(), "Text6");
    w->Text6->selectAll();
    cardtest::keys(QApplication::focusWidget(), satis);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    pump();
  }
};

// F3 on a card of 18 %: Enter four times from the barcode box reaches the purchase price; the
// prices typed there are the card's new prices, and its barcode and name stay.
TEST_F(CardKeysTest, EnterThroughTheUnitAndVatBoxesLeavesTheBarcodeAndNameAlone) {
  const qint64 code = addProduct("Vida", "8690002", 30, 40, 18);
  Form31* w = openEditor();
  ASSERT_EQ(w->Label10->text(), QString::number(code));
  changePrices(w, "35", "45");
  const QSqlRecord card = cardBy("stokkodu", code);
  EXPECT_EQ(card.value("barkod").toString(), "8690002");
  EXPECT_EQ(card.value("ürünisim").toString(), "Vida");
  EXPECT_DOUBLE_EQ(card.value("alışfiyat").toDouble(), 35);
  EXPECT_DOUBLE_EQ(card.value("satışfiyat").toDouble(), 45);
  EXPECT_EQ(card.value("kdv").toInt(), 18);
}

// A unit or VAT rate picked in the open list: the keyboard goes on to the next box.
TEST_F(CardKeysTest, AChoiceInTheUnitOrVatListGoesOnToTheNextBox) {
  Form31* w = openEditor();
  QTest::keyClick(w, Qt::Key_F2);
  pump();
  const struct {
    QComboBox* box;
    int item;
    const char* next;
  } cases[] = {{w->Combo1, 1, "Combo3"}, {w->Combo2, 2, "Text5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box->objectName().toStdString());
    c.box->setFocus(Qt::MouseFocusReason);
    c.box->showPopup();
    pump();
    QAbstractItemView* list = c.box->view();
    ASSERT_TRUE(list->isVisible());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(c.item, 0)).center());
    pump();
    pump();
    EXPECT_EQ(c.box->currentIndex(), c.item);
    EXPECT_EQ(focusName(), c.next);
  }
}

// The VAT box stores a typed number as typed: "0" stays 0, "1" stays 1, a letter is dropped.
TEST_F(CardKeysTest, TheVatBoxCompletesNothing) {
  Form31* w = openEditor();
  QTest::keyClick(w, Qt::Key_F2);
  pump();
  QLineEdit* vat = w->Combo2->lineEdit();
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"0", "0"}, {"k", ""}, {"1", "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    QTest::mouseClick(vat, Qt::LeftButton);
    vat->selectAll();
    QTest::keyClick(vat, Qt::Key_Delete);
    cardtest::keys(vat, QString::fromLatin1(c.typed));
    pump();
    EXPECT_EQ(w->Combo2->currentText(), QString::fromLatin1(c.shown));
  }
  enter();
  EXPECT_EQ(w->Combo2->currentText(), "1");
  cardtest::type(w->Text2, "8690010");
  cardtest::type(w->Text3, "Pul");
  cardtest::type(w->Text5, "2");
  cardtest::type(w->Text6, "3");
  QTest::keyClick(w->Text6, Qt::Key_F4);
  pump();
  EXPECT_EQ(cardBy("barkod", "8690010").value("kdv").toInt(), 1);
}

// The quick card: the unit and the rate typed and left by a click on the next box; what is typed
// there stays there, and the card stores each box as typed.
TEST_F(CardKeysTest, TheQuickCardKeepsTheKeyboardWhereTheUserClicks) {
  ActiveRegister::aktifform1 = QStringLiteral("Form117");
  auto* w = qobject_cast<Form120*>(windows::show("Form120"));
  ASSERT_NE(w, nullptr);
  QApplication::setActiveWindow(w);
  pump();
  const auto clickAndType = [](QWidget* box, const QString& text) {
    QLineEdit* line = qobject_cast<QLineEdit*>(box);
    if (auto* c = qobject_cast<QComboBox*>(box)) line = c->lineEdit();
    QTest::mouseClick(line, Qt::LeftButton);
    pump();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    cardtest::keys(QApplication::focusWidget(), text);
    pump();
  };
  clickAndType(w->Text2, "8690009");
  clickAndType(w->Text3, "Somun");
  clickAndType(w->Combo1, "Kğ");
  clickAndType(w->Combo2, "18");
  clickAndType(w->Text5, "2");
  EXPECT_EQ(focusName(), "Text5");
  clickAndType(w->Text6, "3");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
  pump();
  const QSqlRecord card = cardBy("ürünisim", "Somun");
  ASSERT_FALSE(card.isEmpty());
  EXPECT_EQ(card.value("barkod").toString(), "8690009");
  EXPECT_EQ(card.value("birim").toString(), "Kğ");
  EXPECT_EQ(card.value("kdv").toInt(), 18);
  EXPECT_DOUBLE_EQ(card.value("alışfiyat").toDouble(), 2);
  EXPECT_DOUBLE_EQ(card.value("satışfiyat").toDouble(), 3);
}

// A card left open with text in its boxes (a scan in the barcode box, a name typed, the save
// refused), then a click on a line of the list: the open card is left as Esc would leave it, the
// clicked card is shown, and F3 on it writes only what is typed after F3.
TEST_F(CardKeysTest, AClickOnTheListLeavesTheOpenCardForTheClickedOne) {
  const qint64 cay = addProduct("Çay", "8690001", 1, 2, 18);
  const qint64 sut = addProduct("Süt", "555", 30, 40, 18);  // newest: line 1
  const struct {
    const char* what;
    int openedOnLine;  // 0: a new card (F2)
  } cases[] = {{"a new card", 0}, {"the clicked card changed", 1}, {"another card changed", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Form31* w = openEditor();
    const auto clickLine = [w](int line) {
      QAbstractItemView* list = w->DataGrid1;
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualRect(list->model()->index(line - 1, 2)).center());
      pump();
    };
    if (c.openedOnLine) {
      clickLine(c.openedOnLine);
      QTest::keyClick(w, Qt::Key_F3);
    } else {
      QTest::keyClick(w, Qt::Key_F2);
    }
    pump();
    QTest::mouseClick(w->Text2, Qt::LeftButton);
    pump();
    testkeys::scan("444");
    pump();
    cardtest::type(w->Text3, ",75");
    cardtest::type(w->Text6, "0,5");
    QTest::keyClick(w, Qt::Key_F4);
    pump();
    ASSERT_EQ(msgs_->calls().size(), 1u);
    ASSERT_EQ(msgs_->last().title, card::kCheckTitle);

    clickLine(1);
    EXPECT_EQ(w->Label10->text(), QString::number(sut));
    EXPECT_EQ(w->Text2->text(), "555");
    changePrices(w, "35", "45");
    EXPECT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(cardtest::cards(), 2);
    const QSqlRecord card = cardBy("stokkodu", sut);
    EXPECT_EQ(card.value("barkod").toString(), "555");
    EXPECT_EQ(card.value("ürünisim").toString(), "Süt");
    EXPECT_DOUBLE_EQ(card.value("alışfiyat").toDouble(), 35);
    EXPECT_DOUBLE_EQ(card.value("satışfiyat").toDouble(), 45);
    EXPECT_EQ(cardBy("stokkodu", cay).value("barkod").toString(), "8690001");
    EXPECT_EQ(cardBy("stokkodu", cay).value("ürünisim").toString(), "Çay");
    // Back as it was for the next case.
    db::exec("UPDATE stokkart SET alışfiyat = 30, satışfiyat = 40 WHERE stokkodu = ?", {sut});
    w->close();
    pump();
    msgs_->clear();
  }
}

// A save refused by a check: the keyboard goes to the box the check is about, so the next Enter
// walks on from there and never presses Save again unseen.
TEST_F(CardKeysTest, ARefusedSaveSendsTheKeyboardToTheBoxItNames) {
  Form31* w = openEditor();
  const struct {
    const char *barkod, *name, *unit, *alis, *satis, *box;
  } cases[] = {{"", "", "Adet", "1", "2", "Text2"},
               {"1", "A", "", "1", "2", "Combo1"},
               {"1", "A", "Adet", "0", "2", "Text5"},
               {"1", "A", "Adet", "1", "", "Text6"},
               {"1", "A", "Adet", "3", "2", "Text5"}};
  QTest::keyClick(w, Qt::Key_F2);
  pump();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    cardtest::type(w->Text2, QString::fromUtf8(c.barkod));
    cardtest::type(w->Text3, QString::fromUtf8(c.name));
    cardtest::type(w->Combo1, QString::fromUtf8(c.unit));
    cardtest::type(w->Text5, QString::fromUtf8(c.alis));
    cardtest::type(w->Text6, QString::fromUtf8(c.satis));
    w->Text6->setFocus();
    enter();
    ASSERT_EQ(focusName(), "Command1");
    enter();  // Save
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(focusName(), c.box);
    enter();  // walks on from the box: Save is not pressed again
    EXPECT_EQ(msgs_->calls().size(), 1u);
    msgs_->clear();
  }
  EXPECT_EQ(cardtest::cards(), 0);
}

// The quick card shares the entry frame: its refusals send the keyboard to the box as well.
TEST_F(CardKeysTest, TheQuickCardSendsTheKeyboardToTheBoxARefusalNames) {
  ActiveRegister::aktifform1 = QStringLiteral("Form117");
  auto* w = qobject_cast<Form120*>(windows::show("Form120"));
  ASSERT_NE(w, nullptr);
  QApplication::setActiveWindow(w);
  pump();
  cardtest::type(w->Text5, "1");
  cardtest::type(w->Text6, "2");
  w->Text6->setFocus();
  QTest::keyClick(w->Text6, Qt::Key_F4);
  pump();
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastText(), "Barkod Alanı ve Ürün ismi ikisinden birisini girmelisiniz!");
  EXPECT_EQ(focusName(), "Text2");
}
