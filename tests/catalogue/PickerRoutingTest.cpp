// Every receiver name of each picker, through the real picker windows: the answer lands in
// the right controls of the window registered under that name, and nowhere else.
#include "PickerTestSupport.h"
#include "catalogue/Form111.h"
#include "catalogue/Form116.h"
#include "catalogue/Form117.h"
#include "catalogue/Form67.h"

using PickerRoutingTest = PickerTest;

namespace {
// One party with a value in each field the receivers show. The first name and surname are stored
// apart, which lets the tests tell "Ayşe Kaya" joined in one control from the two parts in
// separate ones. The 15 in odemegunu appears in no expected map, so a receiver box showing it
// would fail the comparison.
qint64 addParty() {
  return db::insert("musteri", {{"adı", "Ayşe"},
                                {"soyadı", "Kaya"},
                                {"vergidairesi", "Kadıköy"},
                                {"vergino", "4440001"},
                                {"odemegunu", 15}});
}
}  // namespace

// filled() returns each box that is not empty, so comparing whole maps catches a value in a wrong
// control as well as a missing one.
TEST_F(PickerRoutingTest, CustomerChoiceLandsInTheControlsOfEachReceiver) {
  const QString no = QString::number(addParty());
  const QMap<QString, QString> document{{"Text22", no},
                                        {"Text24", "Ayşe Kaya"},
                                        {"Text25", "Kadıköy"},
                                        {"Text26", "4440001"}};
  const QList<std::pair<QString, QMap<QString, QString>>> cases = {
      {"Form2", document},
      {"Form11", document},
      {"Form113", document},
      {"Form118", document},
      {"Form12", document},
      {"Form15", document},
      {"Form19", document},
      {"Form7", {{"Text9", no}, {"Text4", "Ayşe Kaya"}}},
      {"Form8", {{"Text9", no}, {"Text4", "Ayşe Kaya"}}},
      {"Form99", {{"Text22", no}, {"Text24", "Ayşe Kaya"}}},
      {"Form4", {{"Label5", no}}},
      {"Form10", {{"Text2", no}}},
      {"Form9", {{"Text16", no}}},
      {"Form61", {{"Text12", "Kaya"}, {"Text13", "Ayşe"}, {"Label6", no}}},
      {"Form70", {{"Text12", "Kaya"}, {"Text13", "Ayşe"}, {"Label4", no}}},
  };
  // A name added to the routing without a case here makes the sizes differ and stops the test
  // before the loop.
  ASSERT_EQ(cases.size(), picker::customerReceivers().size());
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name.toStdString());
    auto* target = new Receiver(name);
    ActiveRegister::aktifform = name;
    auto* picker = open<Form67>("Form67");
    ASSERT_TRUE(picker);
    // No search is needed: the picker opens with its first row current, and the table holds one
    // party.
    QTest::keyClick(picker->Text1, Qt::Key_F11);
    pump();
    EXPECT_FALSE(isOpen("Form67"));
    EXPECT_EQ(target->filled(), expected);
    EXPECT_EQ(target->focusedAfter, document == expected ? "Text23" : "");
    closeNow(target);
  }
}

// A window called Form3 is open during the choice, so its empty boxes show that the name itself
// was turned down. The customer picker closes all the same, unlike the region picker, which stays
// open for an unknown name.
TEST_F(PickerRoutingTest, CustomerChoiceForAnUnknownNameWritesNothingAndCloses) {
  addParty();
  // The cash sale opens no customer picker of its own: its name is not a receiver.
  auto* cashSale = new Receiver("Form3");
  ActiveRegister::aktifform = "Form3";
  auto* picker = open<Form67>("Form67");
  QTest::keyClick(picker->Text1, Qt::Key_F11);
  pump();
  EXPECT_FALSE(isOpen("Form67"));
  EXPECT_TRUE(cashSale->filled().isEmpty());
}

TEST_F(PickerRoutingTest, ProductChoiceReachesEachReceiverAndOnlyThose) {
  const qint64 code = addProduct("Süt", "869001", 10, 12);
  const QStringList names{"Form113", "Form11", "Form2",  "Form15", "Form19",
                          "Form118", "Form3",  "Form12", "Form14"};
  // The comparison includes the order, so reordering productReceivers() fails here too.
  ASSERT_EQ(names, picker::productReceivers());
  // The three extra names are not product receivers: Form61 takes customers, Form67 is the
  // customer picker, and the empty string stands for no registered window.
  for (const QString& name : names + QStringList{"Form61", "Form67", ""}) {
    SCOPED_TRACE(name.toStdString());
    auto* target = new Receiver(name.isEmpty() ? "Form3" : name);
    ActiveRegister::aktifform = name;
    auto* picker = open<Form117>("Form117");
    QTest::keyClick(picker->Text1, Qt::Key_F11);
    pump();
    EXPECT_FALSE(isOpen("Form117")) << "the picker closes whoever receives";
    if (names.contains(name))
      EXPECT_EQ(target->product, std::optional<int>(code));
    else
      EXPECT_FALSE(target->product.has_value());
    closeNow(target);
  }
}

// Unlike the choice picker, which passes on a product code, the search picker hands over the
// card's whole record. Ekmek is stored first, so typing "pey" is what makes Peynir the current
// card.
TEST_F(PickerRoutingTest, ProductSearchGivesTheCardToTheCurrentLineOfEachReceiver) {
  addProduct("Ekmek", "1", 1, 2);
  const qint64 code = addProduct("Peynir", "869002", 80, 100, 8);
  for (const QString& name : picker::productReceivers()) {
    SCOPED_TRACE(name.toStdString());
    auto* target = new Receiver(name);
    ActiveRegister::aktifform = name;
    auto* picker = open<Form116>("Form116");
    type(picker->Text1, "pey");
    QTest::keyClick(picker->Text1, Qt::Key_Return);
    pump();
    EXPECT_FALSE(isOpen("Form116"));
    EXPECT_EQ(target->lineCard.value("stokkodu").toLongLong(), code);
    EXPECT_EQ(target->lineCard.value("ürünisim").toString(), "Peynir");
    EXPECT_EQ(target->lineCard.value("kdv").toInt(), 8);
    closeNow(target);
  }
}

// With hasLine off, the receiver answers NoLine before it stores the card. That answer makes the
// picker show the message and stay open, and lineCard remains empty.
TEST_F(PickerRoutingTest, ProductSearchWithoutACurrentLineSaysSoAndStaysOpen) {
  addProduct("Peynir", "869002", 80, 100);
  auto* target = new Receiver("Form12");
  target->hasLine = false;
  ActiveRegister::aktifform = "Form12";
  auto* picker = open<Form116>("Form116");
  QTest::keyClick(picker->Text1, Qt::Key_F11);
  pump();
  EXPECT_TRUE(isOpen("Form116"));
  EXPECT_EQ(msgs_->lastText(), "İşlem Yapılacak Satırı Seçiniz!");
  EXPECT_TRUE(target->lineCard.isEmpty());
}

// The region picker takes its receiver from aktifform1, while the customer and product pickers use
// aktifform. Setting the wrong one would leave the answer without its window.
TEST_F(PickerRoutingTest, RegionChoiceLandsInEachReceiverAndAnUnknownNameKeepsThePickerOpen) {
  db::insert("caribölge", {{"bölgeadı", "Merkez"}});
  const QList<std::pair<QString, QString>> cases = {
      {"Form4", "Label71"}, {"Form28", "Label71"}, {"Form66", "Text9"}};
  ASSERT_EQ(picker::regionReceivers(), (QStringList{"Form4", "Form28", "Form66"}));
  for (const auto& [name, control] : cases) {
    SCOPED_TRACE(name.toStdString());
    auto* target = new Receiver(name);
    ActiveRegister::aktifform1 = name;
    auto* picker = open<Form111>("Form111");
    QTest::keyClick(picker->Text11, Qt::Key_F11);
    pump();
    EXPECT_FALSE(isOpen("Form111"));
    EXPECT_EQ(target->filled(), (QMap<QString, QString>{{control, "Merkez"}}));
    closeNow(target);
  }
  // A product picker opened the quick card meanwhile: the region goes nowhere, the picker waits.
  auto* target = new Receiver("Form117");
  // Form117 is open but is no region receiver. Nothing is written, no message appears, and the
  // picker stays open.
  ActiveRegister::aktifform1 = "Form117";
  auto* picker = open<Form111>("Form111");
  QTest::keyClick(picker->Text11, Qt::Key_F11);
  pump();
  EXPECT_TRUE(isOpen("Form111"));
  EXPECT_TRUE(target->filled().isEmpty());
  EXPECT_TRUE(msgs_->empty());
}

// A receiver closed after it registered is not opened again: opening a document window
// would advance its counter and start a new document.
TEST_F(PickerRoutingTest, AnAnswerForAClosedWindowReopensNothingAndMovesNoCounter) {
  addParty();
  addProduct("Süt", "869001", 10, 12);
  db::insert("caribölge", {{"bölgeadı", "Merkez"}});
  int opened = 0;
  for (const char* name : {"Form12", "Form66"})
    windows::registerFactory(name, [&opened, name] {
      // The factory behaves like a document window that advances its counter on opening. A
      // reopened window would therefore show twice, in opened and in the counter.
      ++opened;
      db::nextCounter("satışno", "satışkodu");
      return new Receiver(name);
    });
  const qint64 before = db::counter("satışno", "satışkodu");

  struct Case {
    const char* picker;
    const char* receiver;
    QString* reg;
  };
  // Each case carries a pointer to the register its picker reads, so one loop can set aktifform
  // for three pickers and aktifform1 for the region picker.
  for (const Case& c : {Case{"Form67", "Form12", &ActiveRegister::aktifform},
                        Case{"Form117", "Form12", &ActiveRegister::aktifform},
                        Case{"Form116", "Form12", &ActiveRegister::aktifform},
                        Case{"Form111", "Form66", &ActiveRegister::aktifform1}}) {
    SCOPED_TRACE(c.picker);
    // The receiver is built directly and not through the factory, so opened stays at 0. After the
    // close its name is still a valid receiver, but no window carries it.
    closeNow(new Receiver(c.receiver));
    *c.reg = c.receiver;
    QWidget* picker = windows::show(c.picker);
    pump();
    // Wrapping one side in QString compares the characters, where two plain char pointers would
    // compare addresses. The region picker's search box is Text11, the others use Text1.
    QTest::keyClick(picker->findChild<QLineEdit*>(c.picker == QString("Form111") ? "Text11" : "Text1"),
                    Qt::Key_F11);
    pump();
    // A known receiver that is no longer open lets the picker close without a message, for regions
    // as well.
    EXPECT_FALSE(isOpen(c.picker));
    EXPECT_FALSE(isOpen(c.receiver));
  }
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(db::counter("satışno", "satışkodu"), before);
  EXPECT_TRUE(msgs_->empty());
}

// The register holds one name, so the second assignment replaces the first. Raising the first
// window puts it on top, and the answer must still go to Form12, because delivery looks the window
// up by name.
TEST_F(PickerRoutingTest, TheWindowRegisteredLastReceivesNotTheOneOnTop) {
  addParty();
  auto* first = new Receiver("Form11");
  auto* last = new Receiver("Form12");
  ActiveRegister::aktifform = "Form11";
  ActiveRegister::aktifform = "Form12";
  first->raise();
  auto* picker = open<Form67>("Form67");
  QTest::keyClick(picker->DataGrid1, Qt::Key_Return);
  pump();
  EXPECT_TRUE(first->filled().isEmpty());
  EXPECT_EQ(last->text("Text24"), "Ayşe Kaya");
}

TEST(PickerPartyName, IsFirstNameBlankSurnameWithMissingPartsEmpty) {
  // The fields are appended first because QSqlRecord::setValue changes only fields that already
  // exist in the record.
  auto rec = [](const QVariant& adi, const QVariant& soyadi) {
    QSqlRecord r;
    r.append(QSqlField("adı", QMetaType(QMetaType::QString)));
    r.append(QSqlField("soyadı", QMetaType(QMetaType::QString)));
    r.setValue("adı", adi);
    r.setValue("soyadı", soyadi);
    return r;
  };
  EXPECT_EQ(picker::partyName(rec("Ayşe", "Kaya")), "Ayşe Kaya");
  // The blank stays even when one part is missing, which gives a leading or a trailing space. A
  // Null first name and an empty one give the same text.
  EXPECT_EQ(picker::partyName(rec(QVariant(), "Kaya")), " Kaya");
  EXPECT_EQ(picker::partyName(rec("", "Kaya")), " Kaya");
  EXPECT_EQ(picker::partyName(rec("Ayşe", QVariant())), "Ayşe ");
}
