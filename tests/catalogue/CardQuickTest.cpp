/*
 * Types products into the quick card window with simulated keys, then checks the stored row, the
 * messages shown and whether the window stays open. The link to the picker is a name: it is
 * written to ActiveRegister::aktifform1 before Form120 is shown, and a successful save re-reads
 * the list of the window with that name. A small counting window plays the picker in these tests,
 * except in the last one, which runs the real Form117. The register is static state shared between
 * tests, so a test has to set it before opening the card.
 */
#include <QAbstractButton>
#include <QGroupBox>
#include <QTableView>

#include "CardTestSupport.h"
#include "Fixture.h"
#include "catalogue/Form120.h"
#include "catalogue/Windows.h"
#include "platform/ActiveRegister.h"
#include "platform/Targets.h"
#include "platform/WindowRegistry.h"

using cardtest::cardBy;
using cardtest::cards;
using cardtest::type;

namespace {
// Stands in for a product picker: counts how often its list was re-read.
class ListWindow : public QWidget, public ListTarget {
 public:
  explicit ListWindow(const QString& name) {
    // The save reaches the picker by name, so this has to equal the name put in the register.
    setObjectName(name);
    // close() deletes the object as well, so a pointer to it must not be used after the events
    // have run.
    setAttribute(Qt::WA_DeleteOnClose);
  }
  // Counting rather than setting a flag lets the tests tell one re-read from several.
  void refreshList() override { ++refreshed; }
  int refreshed = 0;
};
}  // namespace

class CardQuickTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    catalogue::registerCardWindows();
  }

  // The picker writes its name into the second register, then shows the quick card.
  Form120* openFrom(const QString& picker) {
    ActiveRegister::aktifform1 = picker;
    auto* w = qobject_cast<Form120*>(windows::show("Form120"));
    // EXPECT, because googletest's ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(w);
    return w;
  }

  ListWindow* picker(const QString& name) {
    auto* p = new ListWindow(name);
    windows::track(p);
    p->show();
    return p;
  }

  // Fills the six boxes but does not save; the caller presses F4. Typing replaces what a box held,
  // so a test can correct one box afterwards and leave the others.
  static void fill(Form120* w, const QString& barkod, const QString& name, const QString& unit,
                   const QString& kdv, const QString& buy, const QString& sell) {
    type(w->Text2, barkod);
    type(w->Text3, name);
    type(w->Combo1, unit);
    type(w->Combo2, kdv);
    type(w->Text5, buy);
    type(w->Text6, sell);
  }

  static bool isOpen() {
    // The close may still be waiting in the event queue, so events run before the registry is
    // asked.
    pump();
    return windows::find("Form120") != nullptr;
  }
};

// The barcode and name are built from the picker's name, which keeps the second round from being
// refused as a duplicate of the first.
TEST_F(CardQuickTest, NewProductIsSavedThePickerRereadsItsListAndTheCardCloses) {
  for (const QString name : {"Form116", "Form117"}) {
    ListWindow* list = picker(name);
    Form120* w = openFrom(name);
    EXPECT_EQ(w->windowTitle(), "Hızlı Ürün Ekleme");
    // Unlike the stock card editor, unit and VAT start empty.
    EXPECT_EQ(w->Combo1->currentText(), "");
    EXPECT_EQ(w->Combo2->currentText(), "");
    EXPECT_FALSE(w->Frame2->isVisible() || w->Frame3->isVisible());
    fill(w, "B" + name, "Ürün " + name, "Adet", "08", "8", "10");
    QTest::keyClick(w->Text6, Qt::Key_F4);
    EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
    const QSqlRecord r = cardBy("barkod", "B" + name);
    ASSERT_FALSE(r.isEmpty());
    // The typed "08" is stored as the number 8. Profit is 10 - 8 = 2, and the margin is taken on
    // the purchase price: 2 / 8 * 100 = 25.
    EXPECT_EQ(r.value("kdv").toInt(), 8);
    EXPECT_DOUBLE_EQ(r.value("kar").toDouble(), 2);
    EXPECT_DOUBLE_EQ(r.value("karoran").toDouble(), 25);
    EXPECT_EQ(list->refreshed, 1);
    EXPECT_FALSE(isOpen());
    list->close();
    pump();
  }
}

TEST_F(CardQuickTest, ADuplicateBarcodeOrNameBlocksTheCardUntilCorrected) {
  addProduct("Çay", "8690", 1, 2);
  ListWindow* list = picker("Form117");
  Form120* w = openFrom("Form117");
  fill(w, "8690", "Çay", "Adet", "18", "1", "2");
  QTest::keyClick(w, Qt::Key_F4);
  // Both duplicates are reported in one save, barcode first, instead of stopping at the first.
  // ASSERT guards the two indexed reads below.
  ASSERT_EQ(msgs_->calls().size(), 2u);
  EXPECT_EQ(msgs_->calls()[0].text, "Bu barkoda sahip stok kartı bulunmaktadır.");
  EXPECT_EQ(msgs_->calls()[1].text, "Bu ürün ismine sahip stok kartı bulunmaktadır.");
  for (const auto& c : msgs_->calls()) {
    EXPECT_EQ(c.title, "Bilgi");
    EXPECT_EQ(c.icon, msg::Icon::Information);
    EXPECT_EQ(c.buttons, msg::Buttons::Ok);
  }
  EXPECT_EQ(cards(), 1);
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(w->Text2->text(), "8690");

  msgs_->clear();
  type(w->Text3, "Yeşil Çay");  // the barcode alone still blocks
  QTest::keyClick(w, Qt::Key_F4);
  EXPECT_EQ(msgs_->lastText(), "Bu barkoda sahip stok kartı bulunmaktadır.");
  EXPECT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(cards(), 1);

  msgs_->clear();
  type(w->Text2, "8691");
  QTest::keyClick(w, Qt::Key_F4);
  EXPECT_TRUE(msgs_->empty());
  EXPECT_EQ(cardBy("barkod", "8691").value("ürünisim").toString(), "Yeşil Çay");
  EXPECT_EQ(list->refreshed, 1);
  EXPECT_FALSE(isOpen());
}

// Each F4 meets the next check after one box is corrected: no unit, then no VAT rate, then a
// purchase price of 5 above the sale price of 2.
TEST_F(CardQuickTest, SaveChecksAreTheEditorsWithoutDefaults) {
  Form120* w = openFrom("Form117");
  fill(w, "1", "Çay", "", "", "1", "2");
  QTest::keyClick(w, Qt::Key_F4);
  EXPECT_EQ(msgs_->lastText(), "Ürün Birimini girmediniz!");
  EXPECT_EQ(msgs_->lastTitle(), "Kayıt Uyarı!");
  EXPECT_EQ(msgs_->last().icon, msg::Icon::Critical);
  type(w->Combo1, "Adet");
  QTest::keyClick(w, Qt::Key_F4);
  EXPECT_EQ(msgs_->lastText(), "Kdv Oranını girmediniz!");
  type(w->Combo2, "18");
  type(w->Text5, "5");
  QTest::keyClick(w, Qt::Key_F4);
  EXPECT_EQ(msgs_->lastText(), "Alış Fiyatı, Satış Fiyatından büyük Olamaz!");
  EXPECT_EQ(cards(), 0);
  EXPECT_TRUE(isOpen());
}

TEST_F(CardQuickTest, WithNoPickerToAnswerTheCardIsSavedAndTheWindowStaysForTheNext) {
  // Another window took the register meanwhile: nobody to answer, the window stays.
  Form120* w = openFrom("Form4");
  fill(w, "1", "Çay", "Adet", "18", "1", "2");
  QTest::keyClick(w, Qt::Key_F4);
  EXPECT_EQ(cards(), 1);
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(w->Text2->text(), "");  // a second F4 adds no copy of the first card
  // The boxes were emptied by the save, so this F4 stops at the first check and the count stays at
  // 1.
  QTest::keyClick(w, Qt::Key_F4);
  EXPECT_EQ(msgs_->lastText(), "Barkod Alanı ve Ürün ismi ikisinden birisini girmelisiniz!");
  EXPECT_EQ(cards(), 1);

  // The picker named in the register was closed: the card closes and no picker is opened.
  w->close();
  // Showing a card that is still open returns that same window, so the close has to finish before
  // the next one is opened.
  pump();
  // The register names Form117, but no such window exists in this test.
  w = openFrom("Form117");
  fill(w, "2", "Şeker", "Kğ", "08", "1", "2");
  QTest::keyClick(w, Qt::Key_F4);
  EXPECT_EQ(cards(), 2);
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(windows::find("Form117"), nullptr);
}

TEST_F(CardQuickTest, EscapeWritesNothingAndReopeningKeepsTheTypedCard) {
  Form120* w = openFrom("Form117");
  (void)QTest::qWaitForWindowActive(w);
  type(w->Text2, "123");
  w->Text2->setFocus();
  QTest::keyClick(w->Text2, Qt::Key_Return);  // Enter does not move on here
  EXPECT_TRUE(w->Text2->hasFocus());
  EXPECT_EQ(openFrom("Form116"), w);  // brought forward with what was typed
  EXPECT_EQ(w->Text2->text(), "123");
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(cards(), 0);
}

TEST_F(CardQuickTest, ACardTheDatabaseRefusesIsReportedAndStaysTyped) {
  ListWindow* list = picker("Form117");
  Form120* w = openFrom("Form117");
  // The trigger makes the database itself refuse the insert after the card's own checks have
  // passed. The user sees a general message, while the trigger's word goes to the log.
  db::exec("CREATE TRIGGER refuse BEFORE INSERT ON stokkart BEGIN SELECT RAISE(ABORT, 'kilitli'); END");
  fill(w, "1", "Çay", "Adet", "18", "1", "2");
  QTest::keyClick(w, Qt::Key_F4);
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastText(), "Kayıt yapılamadı, hiçbir değişiklik yazılmadı.\nVeritabanı hatası.");
  EXPECT_TRUE(lastLogLine().contains("kilitli"));
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(w->Text3->text(), "Çay");
  EXPECT_EQ(list->refreshed, 0);
  db::exec("DROP TRIGGER refuse");
  // Nothing is retyped: the boxes kept after the failure are enough for the second save.
  QTest::keyClick(w, Qt::Key_F4);
  EXPECT_EQ(cards(), 1);
  EXPECT_EQ(list->refreshed, 1);
}

TEST_F(CardQuickTest, TheRealProductPickerListsTheNewCardAtOnce) {
  catalogue::registerWindows();
  addProduct("Çay", "8690", 1, 2);
  QWidget* picker = windows::show("Form117");
  ASSERT_TRUE(picker);
  auto* list = picker->findChild<QTableView*>("DataGrid1");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->model()->rowCount(), 1);
  // F2 in the picker does what openFrom does by hand: it writes the register and shows the quick
  // card.
  QTest::keyClick(picker, Qt::Key_F2);
  EXPECT_EQ(ActiveRegister::aktifform1, "Form117");
  auto* w = qobject_cast<Form120*>(windows::find("Form120"));
  ASSERT_TRUE(w);
  fill(w, "8691", "Yeşil Çay", "Adet", "18", "1", "2");
  QTest::keyClick(w, Qt::Key_F4);
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(list->model()->rowCount(), 2);
}
