// The new customer card and the region picker and editor, through their windows and rules.
#include "PickerTestSupport.h"
#include "catalogue/Form111.h"
#include "catalogue/Form112.h"
#include "catalogue/Form66.h"
#include "catalogue/Form67.h"
#include "catalogue/PickerCards.h"

using PickerCardsTest = PickerTest;

// The fields are checked in the order name, surname, payment day, and only the first failure is
// reported. An empty refusal means the card may be saved.
TEST(PickerNewCustomerRules, TheFirstMissingOrWrongFieldIsNamed) {
  struct Case {
    NewCustomer card;
    const char* refusal;
  };
  // Fills only the three fields that the expected refusals depend on and leaves the rest of the
  // card at its defaults.
  auto card = [](QString adi, QString soyadi, QString gun) {
    NewCustomer c;
    c.adi = adi, c.soyadi = soyadi, c.odemegunu = gun;
    return c;
  };
  // The day must be a whole number from 1 to 31, so 0, 32, 1,5 and a lone comma fail while 31 and
  // 01 pass. The last case shows that names are not trimmed: a single blank counts as filled in.
  const QList<Case> cases = {
      {card("", "", ""), "Firma Adı / Adı Giriniz"},
      {card("", "Kaya", "15"), "Firma Adı / Adı Giriniz"},
      {card("Ayşe", "", ""), "Firma Ünv. / Soyadı Giriniz"},
      {card("Ayşe", "Kaya", ""), "Ödeme Gününü Giriniz"},
      {card("Ayşe", "Kaya", "1,5"), "Ödeme Günü ayın bir günü olmalıdır (1 - 31)."},
      {card("Ayşe", "Kaya", "0"), "Ödeme Günü ayın bir günü olmalıdır (1 - 31)."},
      {card("Ayşe", "Kaya", "32"), "Ödeme Günü ayın bir günü olmalıdır (1 - 31)."},
      {card("Ayşe", "Kaya", ","), "Ödeme Günü ayın bir günü olmalıdır (1 - 31)."},
      {card("Ayşe", "Kaya", "31"), ""},
      {card("Ayşe", "Kaya", "01"), ""},
      {card(" ", " ", "15"), ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(newcustomer::refusal(c.card), QString::fromUtf8(c.refusal))
        << c.card.adi.toStdString() << "/" << c.card.soyadi.toStdString() << "/"
        << c.card.odemegunu.toStdString();
}

TEST_F(PickerCardsTest, NewCustomerCardRefusesMissingFieldsAndKeepsWhatWasTyped) {
  auto* w = open<Form66>("Form66");
  EXPECT_EQ(w->windowTitle(), "Yeni Cari Ekleme");
  EXPECT_EQ(w->Text8->text(), "15");
  // F4 saves from whichever box has the keyboard. Here nothing has been typed, so the name is the
  // first field missing even though the surname is empty too.
  QTest::keyClick(w->Text3, Qt::Key_F4);
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastText(), "Firma Adı / Adı Giriniz");
  EXPECT_EQ(msgs_->lastTitle(), "Kayıt uyarı");
  EXPECT_EQ(msgs_->last().icon, msg::Icon::Information);

  msgs_->clear();
  type(w->Text3, "Ayşe");
  QTest::keyClick(w->Text4, Qt::Key_F4);
  ASSERT_EQ(msgs_->calls().size(), 1u) << "one press, one message";
  EXPECT_EQ(msgs_->lastText(), "Firma Ünv. / Soyadı Giriniz");

  type(w->Text4, "Kaya");
  // Every other box is filled directly, so the payment day is the only thing left to refuse.
  for (QLineEdit* box : {w->Text10, w->Text1, w->Text7, w->Text2, w->Text6}) box->setText("x");
  // The box opens with 15, which would pass the check, so it has to be emptied to reach this
  // refusal.
  w->Text8->clear();
  // Enter in the payment day box saves just as F4 does, and so runs the same checks.
  QTest::keyClick(w->Text8, Qt::Key_Return);
  EXPECT_EQ(msgs_->lastText(), "Ödeme Gününü Giriniz");
  EXPECT_TRUE(isOpen("Form66"));
  // A refusal must leave the window open with its text intact and write no row, so the user can
  // correct one field and save again.
  EXPECT_EQ(w->Text3->text(), "Ayşe");
  EXPECT_EQ(db::scalar("SELECT count(*) FROM musteri").toInt(), 0);
}

TEST_F(PickerCardsTest, PaymentDayTakesDigitsAndTheCommaOnly) {
  auto* w = open<Form66>("Form66");
  w->Text8->clear();
  // The box drops a, x and - as they are typed, which leaves 1,5.
  type(w->Text8, "a1,5x-");
  EXPECT_EQ(w->Text8->text(), "1,5");
  // A comma gets into the box but never into the card: a payment day is a day of the month.
  w->Text3->setText("Ayşe");
  w->Text4->setText("Kaya");
  QTest::keyClick(w->Text8, Qt::Key_Return);
  EXPECT_EQ(msgs_->lastText(), "Ödeme Günü ayın bir günü olmalıdır (1 - 31).");
  EXPECT_EQ(db::scalar("SELECT count(*) FROM musteri").toInt(), 0);
}

TEST_F(PickerCardsTest, ASavedCustomerIsStoredWithEveryFieldAndListedByThePickerAtOnce) {
  addCustomer("Ali", "Kara");
  addCustomer("Veli", "Demir");
  auto* picker = open<Form67>("Form67");
  // Text1 searches surnames: Ka matches Kara and not Demir, so one row is left before the new card
  // is opened.
  type(picker->Text1, "Ka");
  ASSERT_EQ(picker->DataGrid1->tableModel()->rowCount(), 1);
  // F2 opens the customer card from the picker, which stays open behind it with its search still
  // in place.
  QTest::keyClick(picker->Text1, Qt::Key_F2);
  auto* w = windows::findAs<Form66>("Form66");
  ASSERT_TRUE(w);
  type(w->Text3, "Ayşe");
  type(w->Text4, "Kaya");
  type(w->Text5, "Çarşı Cad. 5");
  type(w->Text10, "12345678901");
  type(w->Text1, "0216");
  type(w->Text7, "0532");
  type(w->Text2, "Kadıköy");
  type(w->Text6, "777");
  w->Text8->clear();
  type(w->Text8, "20");
  // Enter in the last box stores the card and closes it without any message.
  QTest::keyClick(w->Text8, Qt::Key_Return);
  pump();
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  EXPECT_FALSE(isOpen("Form66"));
  // Every typed box is compared with its own column, so two boxes swapped in the insert would show
  // up here.
  const QSqlRecord r = db::row("SELECT * FROM musteri WHERE soyadı = 'Kaya'");
  ASSERT_FALSE(r.isEmpty());
  EXPECT_EQ(r.value("adres").toString(), "Çarşı Cad. 5");
  EXPECT_EQ(r.value("tcno").toString(), "12345678901");
  EXPECT_EQ(r.value("tlf").toString(), "0216");
  EXPECT_EQ(r.value("gsm").toString(), "0532");
  EXPECT_EQ(r.value("vergidairesi").toString(), "Kadıköy");
  EXPECT_EQ(r.value("vergino").toString(), "777");
  EXPECT_EQ(r.value("odemegunu").toInt(), 20);
  EXPECT_EQ(r.value("bölge").toString(), "") << "no region chosen: empty, not Null";
  EXPECT_FALSE(r.value("bölge").isNull());
  // The picker repeated its search: the new party is there, the others still filtered out.
  EXPECT_EQ(picker->DataGrid1->tableModel()->rowCount(), 2);
  // Rows keep the order of entry, so Ali Kara stays in row 0 and the new customer comes after him.
  EXPECT_EQ(picker->DataGrid1->tableModel()->text(1, 0), "Ayşe");
}

TEST_F(PickerCardsTest, ARegionPickedForTheNewCustomerIsShownAndStored) {
  db::insert("caribölge", {{"bölgeadı", "Merkez"}});
  db::insert("caribölge", {{"bölgeadı", "Sahil"}});
  auto* w = open<Form66>("Form66");
  QTest::keyClick(w->Text3, Qt::Key_F5);
  // F5 notes the calling window in aktifform1 before the region picker opens. That name tells the
  // picker which window receives the region.
  EXPECT_EQ(ActiveRegister::aktifform1, "Form66");
  auto* regions = windows::findAs<Form111>("Form111");
  ASSERT_TRUE(regions);
  EXPECT_EQ(regions->windowTitle(), "Bölge Seçimi");
  // The lower-case sa narrows the list to Sahil, so F11 chooses that row and not Merkez, which was
  // added first.
  type(regions->Text11, "sa");
  QTest::keyClick(regions->Text11, Qt::Key_F11);
  pump();
  EXPECT_FALSE(isOpen("Form111"));
  EXPECT_EQ(w->Text9->text(), "Sahil");
  // The region cannot be typed in by hand, so the text in this box comes from the picker.
  EXPECT_TRUE(w->Text9->isReadOnly());
  w->Text3->setText("Ayşe");
  w->Text4->setText("Kaya");
  // The payment day was never touched: its opening value of 15 lets this save pass the checks.
  QTest::keyClick(w->Text4, Qt::Key_F4);
  EXPECT_EQ(db::scalar("SELECT bölge FROM musteri").toString(), "Sahil");
}

TEST_F(PickerCardsTest, EscClosesTheCardWithoutStoringAndANewOpeningStartsEmpty) {
  auto* w = open<Form66>("Form66");
  w->Text3->setText("Ayşe");
  w->Text4->setText("Kaya");
  QTest::keyClick(w->Text4, Qt::Key_Escape);
  pump();
  EXPECT_FALSE(isOpen("Form66"));
  EXPECT_EQ(db::scalar("SELECT count(*) FROM musteri").toInt(), 0);
  // The pointer is taken again because the first window has closed. The new one must show neither
  // the old name nor anything but the opening payment day.
  w = open<Form66>("Form66");
  EXPECT_TRUE(w->Text3->text().isEmpty());
  EXPECT_EQ(w->Text8->text(), "15");
}

TEST_F(PickerCardsTest, AFailedSaveSaysSoAndKeepsTheCardOpen) {
  // The trigger aborts every insert into musteri, so the card passes its field checks and then
  // fails in the database.
  db::exec("CREATE TRIGGER f BEFORE INSERT ON musteri BEGIN SELECT RAISE(ABORT, 'disk'); END");
  auto* picker = open<Form67>("Form67");
  auto* w = open<Form66>("Form66");
  w->Text3->setText("Ayşe");
  w->Text4->setText("Kaya");
  QTest::keyClick(w->Text3, Qt::Key_F4);
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastTitle(), "Hata");
  EXPECT_TRUE(isOpen("Form66"));
  // The picker was opened before the save, so an empty grid shows that the failed insert did not
  // put a row into its list.
  EXPECT_EQ(picker->DataGrid1->tableModel()->rowCount(), 0);
}

TEST_F(PickerCardsTest, RegionEditorRefusesOnlyTheEmptyNameAndFeedsTheOpenPicker) {
  db::insert("caribölge", {{"bölgeadı", "Merkez"}});
  auto* regions = open<Form111>("Form111");
  QTest::keyClick(regions->Text11, Qt::Key_Return);  // Enter in the search box: the editor
  auto* editor = windows::findAs<Form112>("Form112");
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->windowTitle(), "Cari Bölge Ekleme");
  EXPECT_TRUE(isOpen("Form111")) << "Enter in the search box does not choose";

  // The name box is still empty here, and this is the one input the editor refuses.
  QTest::keyClick(editor->Text3, Qt::Key_Return);
  EXPECT_EQ(msgs_->lastText(), "Boş Giriş Yaptınız!");
  EXPECT_EQ(msgs_->lastTitle(), "Eksik Giriş");
  EXPECT_TRUE(isOpen("Form112"));

  // Blanks and a repeated name are accepted; each row keeps its own number.
  for (const QString name : {"  ", "Merkez"}) {
    // F2 on the grid opens the editor as Enter in the search box does. A successful save closes
    // the editor, so each pass has to open it and look it up again.
    QTest::keyClick(regions->DataGrid1, Qt::Key_F2);
    editor = windows::findAs<Form112>("Form112");
    ASSERT_TRUE(editor);
    type(editor->Text3, name);
    QTest::keyClick(editor->Text3, Qt::Key_F4);
    pump();
    EXPECT_FALSE(isOpen("Form112"));
  }
  // The single message is the refusal of the empty name above, so neither of the two saves raised
  // one.
  EXPECT_EQ(msgs_->calls().size(), 1u);
  const PickerTableModel* m = regions->DataGrid1->tableModel();
  ASSERT_EQ(m->rowCount(), 3);
  // Column 0 is the number and column 1 the name. Row 0 is the Merkez inserted at the start with
  // number 1, so the blank name gets 2 and the second Merkez 3.
  EXPECT_EQ(QStringList({m->text(1, 0), m->text(1, 1), m->text(2, 0), m->text(2, 1)}),
            QStringList({"2", "  ", "3", "Merkez"}));
}

TEST_F(PickerCardsTest, RegionEditorClosedWithEscStoresNothing) {
  auto* editor = open<Form112>("Form112");
  type(editor->Text3, "Sahil");
  // Esc discards the typed name: the window closes and the table stays empty.
  QTest::keyClick(editor->Text3, Qt::Key_Escape);
  pump();
  EXPECT_FALSE(isOpen("Form112"));
  EXPECT_EQ(db::scalar("SELECT count(*) FROM caribölge").toInt(), 0);
}

TEST_F(PickerCardsTest, ARegionSavedWhileThePickerIsClosedDoesNotOpenIt) {
  auto* editor = open<Form112>("Form112");
  type(editor->Text3, "Sahil");
  QTest::keyClick(editor->Text3, Qt::Key_Return);
  pump();
  EXPECT_EQ(db::scalar("SELECT bölgeadı FROM caribölge").toString(), "Sahil");
  // A save refreshes a region picker that is already open, but it must not bring one up when there
  // is none.
  EXPECT_FALSE(isOpen("Form111"));
}

TEST_F(PickerCardsTest, RegionPickerRefusesAnEmptyChoiceAndNeverChoosesByMouse) {
  db::insert("caribölge", {{"bölgeadı", "Merkez"}});
  // The Receiver takes the place of the window named in aktifform1 and records whatever the picker
  // fills in, so an empty record proves that nothing was handed over.
  auto* target = new Receiver("Form28");
  ActiveRegister::aktifform1 = "Form28";
  auto* regions = open<Form111>("Form111");
  // A double click on a region leaves the picker open and fills nothing, unlike the customer
  // picker, where it chooses the row.
  doubleClickCell(regions->DataGrid1, 0, 1);
  pump();
  EXPECT_TRUE(isOpen("Form111"));
  EXPECT_TRUE(target->filled().isEmpty());

  // No region begins with yok, so the list is empty and F11 has nothing to hand over.
  type(regions->Text11, "yok");
  QTest::keyClick(regions->Text11, Qt::Key_F11);
  EXPECT_EQ(msgs_->lastText(), "Seçim Yapılmadı!");
  EXPECT_EQ(msgs_->lastTitle(), "Hata");
  EXPECT_TRUE(isOpen("Form111"));

  // Esc closes: nobody gets a region.
  regions->Text11->clear();
  // Clearing the search has brought Merkez back, so a row could be chosen when Esc is pressed, and
  // still none is passed on.
  QTest::keyClick(regions->DataGrid1, Qt::Key_Escape);
  pump();
  EXPECT_FALSE(isOpen("Form111"));
  EXPECT_TRUE(target->filled().isEmpty());
}
