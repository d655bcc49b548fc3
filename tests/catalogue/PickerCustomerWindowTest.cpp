// The customer picker driven by keys: searches on both boxes, balance, choosing, new card.
#include "PickerTestSupport.h"
#include "catalogue/Form66.h"
#include "catalogue/Form67.h"
#include "platform/Format.h"

using PickerCustomerWindowTest = PickerTest;

namespace {
// Joins first name and surname with a blank, giving one string per party in grid order.
QStringList listed(const Form67* w) { return gridRows(w->DataGrid1, {0, 1}); }
}  // namespace

TEST_F(PickerCustomerWindowTest, NameAndSurnamePrefixesNarrowTogetherWithTurkishFolding) {
  // The names are picked to differ in one letter at a time: ı against i, â against a, and capitals
  // against small letters. The last two carry an apostrophe and a percent sign, which have a
  // meaning in SQL.
  for (const auto& [a, s] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Kadir", "Mutlu"},  {"KAAN", "MERT"},      {"kamil", "mısır"},  {"Kadir", "Ak"},
           {"Ali", "Mert"},     {"Kırmızı", "Mavi"},   {"Kiraz", "Mor"},    {"kâzım", "Mert"},
           {"Kaya", "İnce"},    {"O'Brien", "Mak"},    {"%", "Mak"}})
    addCustomer(QString::fromUtf8(a), QString::fromUtf8(s));
  auto* w = open<Form67>("Form67");
  EXPECT_EQ(w->windowTitle(), "Cari Kart Seçimi");
  EXPECT_EQ(listed(w).size(), 11);
  struct Case {
    const char* adi;
    const char* soyadi;
    QStringList expected;
  };
  // Text11 filters the first name and Text1 the surname, and a party must match both. For ka with
  // m, Kadir Ak and Kaya İnce drop out on the surname. The prefix ka does not find kâzım, and kı
  // and ki find different people.
  const QList<Case> cases = {
      {"ka", "m", {"Kadir Mutlu", "KAAN MERT", "kamil mısır"}},
      {"ka", "", {"Kadir Mutlu", "KAAN MERT", "kamil mısır", "Kadir Ak", "Kaya İnce"}},
      {"", "me", {"KAAN MERT", "Ali Mert", "kâzım Mert"}},
      {"kı", "", {"Kırmızı Mavi"}},
      {"ki", "", {"Kiraz Mor"}},
      {"", "i", {"Kaya İnce"}},
      {"o'", "", {"O'Brien Mak"}},
      {"%", "", {"% Mak"}},
      {"x", "m", {}},
      {"", "", {}},  // filled below: every party again
  };
  for (const Case& c : cases) {
    // Both boxes are emptied first, so that no filter from the previous case narrows the next one.
    w->Text11->clear();
    w->Text1->clear();
    type(w->Text11, QString::fromUtf8(c.adi));
    type(w->Text1, QString::fromUtf8(c.soyadi));
    // The last case ignores its expected list: with both boxes empty all 11 parties must come
    // back.
    if (QString(c.adi).isEmpty() && QString(c.soyadi).isEmpty())
      EXPECT_EQ(listed(w).size(), 11);
    else
      EXPECT_EQ(listed(w), c.expected) << c.adi << " / " << c.soyadi;
  }
}

TEST_F(PickerCustomerWindowTest, ShowsTheWholeAccountBalanceAndItsState) {
  const qint64 owes = addCustomer("Ayşe", "Kaya");
  const qint64 owed = addCustomer("Veli", "Tedarik");
  // The balance sums what is owed less what is paid over all ledgers: 200 - 50 in the open
  // account, 100 - 25.5 in instalments and 10 in cheques make 234.5. Amounts left out of a row
  // count as zero.
  db::insert("acikhesap", {{"musterino", owes}, {"tutarı", 200.0}, {"ödeme", 0.0}});
  db::insert("acikhesap", {{"musterino", owes}, {"ödeme", 50.0}});
  db::insert("taksit", {{"musterino", owes}, {"borç", 100.0}, {"ödeme", 25.5}});
  db::insert("musteriçeki", {{"musterino", owes}, {"tutarı", 10.0}});
  db::insert("acikhesap", {{"musterino", owed}, {"tutarı", -300.0}});
  auto* w = open<Form67>("Form67");
  const PickerTableModel* m = w->DataGrid1->tableModel();
  ASSERT_EQ(m->rowCount(), 2);
  EXPECT_EQ(m->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Bakiye");
  // A positive balance reads Borçlu and a negative one Alacaklı, and both are shown with two
  // decimals and a comma.
  EXPECT_EQ(QStringList({m->text(0, 2), m->text(0, 3)}), QStringList({"234,50", "Borçlu"}));
  EXPECT_EQ(QStringList({m->text(1, 2), m->text(1, 3)}), QStringList({"-300,00", "Alacaklı"}));
}

// The grid reads each party's balance for the rows it shows; the figures are those of the
// whole-account list, for parties with and without movements in each ledger.
TEST_F(PickerCustomerWindowTest, BalancesAreThoseOfTheWholeAccountList) {
  // The remainders give each party its own mix of ledgers: party 0 has no movements, party 1 has
  // one in all four, and party 6 has only a cheque and a note.
  for (int i = 0; i < 12; ++i) {
    const qint64 no = addCustomer(QString("Cari %1").arg(i), "Test");
    // The factor 10.005 gives some balances a third decimal, so rounding in the grid has to agree
    // with rounding of the list figure.
    if (i % 2) db::insert("acikhesap", {{"musterino", no}, {"tutarı", 10.005 * i}, {"ödeme", i % 3}});
    if (i % 3) db::insert("taksit", {{"musterino", no}, {"borç", 7.0 * i}, {"ödeme", 1.25}});
    if (i % 4) db::insert("musteriçeki", {{"musterino", no}, {"tutarı", 3.0}, {"ödeme", 3.5 * i}});
    if (i % 5) db::insert("musterisenedi", {{"musterino", no}, {"tutarı", 2.0 * i}});
  }
  auto* w = open<Form67>("Form67");
  // Sorting by number puts the list in the order the parties were added, which is also the order
  // of the grid, so rows can be compared by position.
  QSqlQuery q = db::exec("SELECT bakiye, durum FROM alacakhepsilisteleme ORDER BY müşterino");
  const PickerTableModel* m = w->DataGrid1->tableModel();
  for (int row = 0; q.next(); ++row) {
    EXPECT_EQ(m->text(row, 2), fmt("0.00", q.value(0).toDouble())) << row;
    EXPECT_EQ(m->text(row, 3), q.value(1).toString()) << row;
  }
  EXPECT_EQ(m->rowCount(), 12);
}

TEST_F(PickerCustomerWindowTest, BoundBoxesFollowTheHighlightedRow) {
  db::insert("musteri", {{"adı", "Ayşe"}, {"soyadı", "Kaya"}, {"vergidairesi", "Kadıköy"},
                         {"vergino", "11"}});
  // The returned key is kept because Label5 must show it once the second row is highlighted.
  const qint64 second = db::insert(
      "musteri", {{"adı", "Veli"}, {"soyadı", "Can"}, {"vergidairesi", "Üsküdar"}, {"vergino", "22"}});
  auto* w = open<Form67>("Form67");
  // The first row is already bound on opening, before any key is pressed.
  EXPECT_EQ(w->Text3->text(), "Ayşe");
  QTest::keyClick(w->DataGrid1, Qt::Key_Down);
  EXPECT_EQ(QStringList({w->Text3->text(), w->Text2->text(), w->Label4->text(), w->Label3->text(),
                         w->Label5->text()}),
            QStringList({"Veli", "Can", "Üsküdar", "22", QString::number(second)}));
  // Label5 carries the number of the highlighted party for the code and stays hidden from the
  // user.
  EXPECT_FALSE(w->Label5->isVisible());
}

TEST_F(PickerCustomerWindowTest, AnEmptyChoiceIsRefusedInEveryWay) {
  addCustomer("Ayşe", "Kaya");
  auto* target = new Receiver("Form12");
  // aktifform names the window that receives the chosen customer, here the Receiver registered as
  // Form12.
  ActiveRegister::aktifform = "Form12";
  auto* w = open<Form67>("Form67");
  // No surname begins with zz, so the list is empty and Label5 loses its number. That empty number
  // is what every way of choosing below meets.
  type(w->Text1, "zz");
  ASSERT_TRUE(w->Label5->text().isEmpty());
  const QList<std::function<void()>> ways = {
      [&] { QTest::keyClick(w->Text1, Qt::Key_F11); },
      [&] { QTest::keyClick(w->Text1, Qt::Key_Return); },
      [&] { QTest::keyClick(w->Text11, Qt::Key_Return); },
      [&] { QTest::keyClick(w->DataGrid1, Qt::Key_Return); },
      [&] { QTest::mouseClick(w->Command2, Qt::LeftButton); },
  };
  for (const auto& act : ways) {
    // Messages are cleared before each way, so a count of 1 means that this one action raised
    // exactly one message.
    msgs_->clear();
    act();
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastText(), "Müşteri Seçili değil!");
    EXPECT_EQ(msgs_->lastTitle(), "Bilgi");
  }
  EXPECT_TRUE(isOpen("Form67"));
  EXPECT_TRUE(target->filled().isEmpty());
}

TEST_F(PickerCustomerWindowTest, APartyDeletedSinceTheListWasReadIsNotHandedOver) {
  const qint64 gone = addCustomer("Ayşe", "Kaya");
  auto* target = new Receiver("Form12");
  ActiveRegister::aktifform = "Form12";
  auto* w = open<Form67>("Form67");
  // The party is deleted behind the open picker, so its row is still listed and highlighted when
  // F11 is pressed.
  db::exec("DELETE FROM musteri WHERE müşterino = ?", {gone});
  QTest::keyClick(w->Text1, Qt::Key_F11);
  EXPECT_EQ(msgs_->lastText(), "Müşteri Seçili değil!");
  EXPECT_TRUE(target->filled().isEmpty());
  // The refusal also re-reads the list, so the deleted party disappears from the grid.
  EXPECT_EQ(w->DataGrid1->tableModel()->rowCount(), 0);
}

TEST_F(PickerCustomerWindowTest, ChoosingForTheSalesInvoiceFillsItsAccountBlock) {
  // The customer has no first name. Name and surname are joined with a blank, so the invoice gets
  // the text with a leading blank.
  db::insert("musteri", {{"soyadı", "Yapı Ltd."}, {"vergidairesi", "Kozyatağı"}, {"vergino", "9"}});
  auto* invoice = new Receiver("Form12");
  ActiveRegister::aktifform = "Form12";
  auto* w = open<Form67>("Form67");
  // A double click chooses the row like F11: it closes the picker, fills the invoice and sends the
  // keyboard on to Text23.
  doubleClickCell(w->DataGrid1, 0, 1);
  pump();
  EXPECT_FALSE(isOpen("Form67"));
  EXPECT_EQ(invoice->text("Text24"), " Yapı Ltd.");
  EXPECT_EQ(invoice->text("Text25"), "Kozyatağı");
  EXPECT_EQ(invoice->focusedAfter, "Text23");
}

TEST_F(PickerCustomerWindowTest, NewCardKeyOpensTheNewCustomerCardOnce) {
  auto* w = open<Form67>("Form67");
  QTest::keyClick(w->Text11, Qt::Key_F2);
  auto* card = windows::findAs<Form66>("Form66");
  ASSERT_TRUE(card);
  // With the card already open, F2 from the grid must lead back to the same window and not create
  // a second one.
  QTest::keyClick(w->DataGrid1, Qt::Key_F2);
  EXPECT_EQ(windows::findAs<Form66>("Form66"), card);
}
