// A barcode scanned where the keyboard happens to rest never becomes a number, and no scanned
// product is lost without a message the cashier sees. A barcode of a card typed into the quantity
// box, a price box or a line's cell adds its product as the barcode box would; a scan that comes
// while a refusal is up answers nothing and is named once the refusal is answered; the quantity
// box's checks speak at Enter, never in the middle of a scan; the barcode box selects its text
// when clicked, so that a scan replaces what it held.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "DocumentWindowsFixture.h"

namespace {

class Scans : public DocumentWindowsTest {
 protected:
  void SetUp() override {
    DocumentWindowsTest::SetUp();
    sugar_ = addProduct("Şeker", "870", 2, 2, 18);
    // Barcodes of the lengths a scanner reads, and a short code a quantity may equal.
    addProduct("Süt", "8690001", 3, 3, 8);
    addProduct("Makarna", "86900012", 4, 4, 8);
    addProduct("Ekmek", "8690001000035", 1, 1, 8);
    addProduct("Kısa", "1234", 5, 5, 8);
    addProduct("Pirinç", "871", 6, 6, 8);
  }
  void TearDown() override {
    windows::closeAll();
    pump();
    DocumentWindowsTest::TearDown();
  }
  static QStringList cardPrices() {
    QSqlQuery q = db::exec("SELECT barkod, alışfiyat, satışfiyat FROM stokkart ORDER BY stokkodu");
    QStringList got;
    while (q.next()) got << q.value(0).toString() + ' ' + q.value(1).toString() + ' ' + q.value(2).toString();
    return got;
  }
  static QString nameOf(const QString& barcode) {
    return db::scalar("SELECT ürünisim FROM stokkart WHERE barkod = ?", {barcode}).toString();
  }
  static QString focusName() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("nothing");
  }

  // Where the keys typed at a box go: its button with the keyboard, the default one.
  static QWidget* keysOf(QWidget* box) {
    if (box->focusWidget()) return box->focusWidget();
    auto* m = qobject_cast<QMessageBox*>(box);
    return m && m->defaultButton() ? static_cast<QWidget*>(m->defaultButton()) : box;
  }


  qint64 sugar_ = 0;
};

const char* const kTea = "Çay 1 10";

// A product chosen from the picker waits in the quantity box for its quantity; a barcode scanned
// there (or into a price box reached from it) adds the scanned product, one unit, and no number is
// stored: neither as a quantity, nor as a price of the line or the card.
TEST_F(Scans, ABarcodeTypedIntoTheQuantityOrAPriceBoxAddsItsProduct) {
  struct Case {
    const char* box;
    int lefts;  // Left keys from the quantity box to the box
    const char* code;
  };
  const Case cases[] = {{"Text3", 0, "8690001"}, {"Text3", 0, "8690001000035"},
                        {"Text28", 1, "86900012"}, {"Text27", 2, "8690001000035"}};
  int tried = 0;
  for (const Window& c : kWindows) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + k.box + ", " + k.code);
      QPointer<doc::DocumentFrame> w = withOneLine(c);
      ASSERT_FALSE(w.isNull());
      auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(k.box));
      if (!box || !box->isVisible() || box->isReadOnly()) {
        clean();
        continue;
      }
      ++tried;
      w->productChosen(static_cast<int>(sugar_));
      pump();
      ASSERT_EQ(QApplication::focusWidget(), w->Text3);
      for (int i = 0; i < k.lefts; ++i) key(QApplication::focusWidget(), Qt::Key_Left);
      ASSERT_EQ(QApplication::focusWidget(), box);
      const QStringList cards = cardPrices();
      const QString name = nameOf(QString::fromLatin1(k.code));
      const double price = db::scalar(QStringLiteral("SELECT %1 FROM stokkart WHERE barkod = ?")
                                          .arg(doc::Policy::field(w->policy().workedFrom)),
                                      {QString::fromLatin1(k.code)})
                               .toDouble();
      msgs_->clear();
      scanIntoFocus(QString::fromLatin1(k.code));
      EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
      EXPECT_EQ(linesOf(w, c), (QStringList{kTea, QStringLiteral("%1 1 %2").arg(name).arg(price)}));
      EXPECT_EQ(cardPrices(), cards);
      EXPECT_EQ(focusName(), "Text1");
      clean();
    }
  }
  EXPECT_GT(tried, 9 * 2) << "the price boxes of the purchase windows were tried";
}

// The quantity box clicked before any product: a scan adds its product, and no message stands in
// its way at the first digit.
TEST_F(Scans, ABarcodeTypedIntoTheQuantityBoxWithNoProductAddsItsProduct) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    auto* w = open<doc::DocumentFrame>(QString::fromUtf8(c.name));
    ASSERT_NE(w, nullptr);
    if (w->policy().accountBlock)
      w->customerChosen(db::row("SELECT * FROM musteri WHERE müşterino = ?", {party_}));
    const QStringList before = linesOf(w, c);
    QTest::mouseClick(w->Text3, Qt::LeftButton);
    pump();
    ASSERT_EQ(QApplication::focusWidget(), w->Text3);
    msgs_->clear();
    scanIntoFocus("8690001");
    EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
    EXPECT_EQ(linesOf(w, c), before + QStringList{"Süt 1 3"});
    clean();
  }
}

// A line's quantity or price cell, opened by F2: a barcode typed into it adds its product and the
// line keeps its quantity and price.
TEST_F(Scans, ABarcodeTypedIntoALineCellAddsItsProductAndLeavesTheLine) {
  struct Case {
    const char* column;
    const char* code;
  };
  const Case cases[] = {{"MİKTAR", "8690001"}, {"MİKTAR", "8690001000035"}, {"BİRİM FİYATI", "86900012"},
                        {"BİRİM FİYATI", "8690001000035"}};
  for (const Window& c : kWindows) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + k.column + ", " + k.code);
      QPointer<doc::DocumentFrame> w = withOneLine(c);
      ASSERT_FALSE(w.isNull());
      const int column = columnOf(w, QString::fromUtf8(k.column));
      clickCell(w, 0, column);
      // A double click opens the cell as it stands.
      const QPoint at = w->DataGrid5->visualRect(w->DataGrid5->model()->index(0, column)).center();
      QTest::mouseDClick(w->DataGrid5->viewport(), Qt::LeftButton, {}, at);
      pump();
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      ASSERT_NE(editor, nullptr) << "the double click opens the cell";
      msgs_->clear();
      scanIntoFocus(QString::fromLatin1(k.code));
      EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
      const QString code = QString::fromLatin1(k.code);
      const double price = db::scalar(QStringLiteral("SELECT %1 FROM stokkart WHERE barkod = ?")
                                          .arg(doc::Policy::field(w->policy().workedFrom)),
                                      {code})
                               .toDouble();
      EXPECT_EQ(linesOf(w, c), (QStringList{kTea, QStringLiteral("%1 1 %2").arg(nameOf(code)).arg(price)}));
      EXPECT_EQ(focusName(), "Text1");
      clean();
    }
  }
}

// A quantity is a quantity: a text shorter than a scan stays a number even where a card carries it
// as its barcode, and so does a long number that is no card's barcode.
TEST_F(Scans, AQuantityThatIsNoScanIsStoredAsTyped) {
  struct Case {
    const char* where;  // the quantity box, or the quantity cell of line 1
    const char* text;
    QStringList lines;
  };
  const Case cases[] = {
      {"box", "1234", {kTea, "Şeker 1234 2"}},
      {"box", "86900", {kTea, "Şeker 86900 2"}},
      {"cell", "1234", {"Çay 1234 10"}},
  };
  for (const Window& c : kWindows) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + k.where + ", " + k.text);
      QPointer<doc::DocumentFrame> w = withOneLine(c);
      ASSERT_FALSE(w.isNull());
      msgs_->clear();
      if (QString::fromLatin1(k.where) == "box") {
        w->productChosen(static_cast<int>(sugar_));
        pump();
        type(QApplication::focusWidget(), QString::fromLatin1(k.text));
      } else {
        // On the clicked cell the person's first key opens it.
        clickCell(w, 0, columnOf(w, "MİKTAR"));
        testkeys::typeOverCell(w->DataGrid5, QString::fromLatin1(k.text));
      }
      // Typed by a person: the keys, then Enter where the keyboard is.
      key(QApplication::focusWidget(), Qt::Key_Return);
      pump();
      pump();
      EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
      EXPECT_EQ(linesOf(w, c), k.lines);
      clean();
    }
  }
}

// An unknown barcode is refused; the scans that come while the refusal is up do not answer it and
// are typed nowhere, also after it is answered: the cashier is told which codes were not taken.
TEST_F(Scans, ScansThatComeWhileARefusalIsUpAreDroppedAndNamed) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    QPointer<doc::DocumentFrame> w = withOneLine(c);
    ASSERT_FALSE(w.isNull());
    msgs_->clear();
    bool upAfterScans = false;
    msgs_->showNext([&upAfterScans](QWidget* box) {
      for (const char* code : {"8690001", "86900012"}) testkeys::scan(QString::fromLatin1(code));
      upAfterScans = box->isVisible();
      key(keysOf(box), Qt::Key_Return);  // the cashier's own Enter answers it
    });
    scanIntoFocus("8690009999999");
    pump();
    EXPECT_TRUE(upAfterScans) << "a scan's Enter answered the refusal";
    ASSERT_EQ(msgs_->calls().size(), 2u);
    EXPECT_EQ(msgs_->calls()[0].text, "Bu barkodlu ürün bulunmamaktadir! Stok girişini yapınız!");
    EXPECT_TRUE(msgs_->calls()[1].text.contains("8690001, 86900012")) << msgs_->calls()[1].text.toStdString();
    EXPECT_EQ(linesOf(w, c), QStringList{kTea});
    EXPECT_EQ(w->focusWidget(), w->Text1);
    clean();
  }
}

// Scans dropped under a refusal, an unknown code among them, are named together once it is
// answered; none of them is added later, and the next scan is taken as ever.
TEST_F(Scans, ScansDroppedUnderARefusalAreNeverAddedLater) {
  QPointer<doc::DocumentFrame> w = withOneLine(kWindows[0]);
  ASSERT_FALSE(w.isNull());
  msgs_->clear();
  msgs_->showNext([](QWidget* box) {
    testkeys::scan(QStringLiteral("8690001"));
    testkeys::scan(QStringLiteral("8690009999998"));
    key(keysOf(box), Qt::Key_Return);
  });
  scanIntoFocus("8690009999999");
  pump();
  pump();
  ASSERT_EQ(msgs_->calls().size(), 2u);
  EXPECT_TRUE(msgs_->last().text.contains("8690001, 8690009999998")) << msgs_->lastText().toStdString();
  EXPECT_EQ(linesOf(w, kWindows[0]), QStringList{kTea});
  QApplication::setActiveWindow(w->window());  // as the desktop gives it back after the box
  pump();
  scanIntoFocus("8690001");
  EXPECT_EQ(linesOf(w, kWindows[0]), (QStringList{kTea, "Süt 1 3"}));
}

// Esc answers a refusal as ever, and so does an Enter typed on its own.
TEST_F(Scans, ARefusalIsAnsweredByAKeyOfItsOwn) {
  for (const Qt::Key answer : {Qt::Key_Return, Qt::Key_Escape}) {
    SCOPED_TRACE(answer);
    QPointer<doc::DocumentFrame> w = withOneLine(kWindows[0]);
    ASSERT_FALSE(w.isNull());
    bool answered = false;
    msgs_->showNext([&answered, answer](QWidget* box) {
      QWidget* keys = keysOf(box);
      key(keys, answer);
      answered = !box->isVisible();
    });
    scanIntoFocus("8690009999999");
    pump();
    EXPECT_TRUE(answered);
    EXPECT_EQ(linesOf(w, kWindows[0]), QStringList{kTea});
    clean();
  }
}

// After a product chosen by name its barcode stands in the barcode box; a click there selects it
// (also when the box held the keyboard already, its caret placed by the click), and the next scan
// replaces it instead of joining it.
TEST_F(Scans, AClickIntoTheBarcodeBoxSelectsItsTextSoTheNextScanReplacesIt) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    QPointer<doc::DocumentFrame> w = withOneLine(c);
    ASSERT_FALSE(w.isNull());
    QTest::mouseClick(w->Combo1->lineEdit(), Qt::LeftButton);
    choose(w, "Pirinç");
    pump();
    ASSERT_EQ(w->Label29->text(), "Pirinç");
    ASSERT_EQ(w->Text1->text(), "871");
    QTest::mouseClick(w->Text1, Qt::LeftButton, {}, QPoint(w->Text1->width() - 4, w->Text1->height() / 2));
    pump();
    ASSERT_EQ(focusName(), "Text1");
    msgs_->clear();
    scanIntoFocus("8690001");
    EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
    EXPECT_EQ(linesOf(w, c), (QStringList{kTea, "Süt 1 3"}));
    clean();
  }
}

// The quantity box's checks wait for Enter: eight digits typed (past the quantity range) say
// nothing; Enter refuses the quantity, and nothing is stored.
TEST_F(Scans, TheQuantityCheckSpeaksAtEnterNotInTheMiddleOfAScan) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    QPointer<doc::DocumentFrame> w = withOneLine(c);
    ASSERT_FALSE(w.isNull());
    w->productChosen(static_cast<int>(sugar_));
    pump();
    msgs_->clear();
    type(w->Text3, "12345678");
    EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
    key(w->Text3, Qt::Key_Return);
    pump();
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_TRUE(msgs_->lastText().startsWith("Hatalı Miktar Girişi")) << msgs_->lastText().toStdString();
    EXPECT_EQ(w->Text3->text(), "");
    EXPECT_EQ(linesOf(w, c), QStringList{kTea});
    clean();
  }
}

}  // namespace
