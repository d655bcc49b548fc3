// Hostile text in the number boxes of the stock card, typed and pasted: refused with the card's
// own messages, no card written, the editor still usable.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>

#include "CardTestSupport.h"
#include "Fixture.h"
#include "catalogue/Form31.h"
#include "catalogue/Windows.h"
#include "platform/WindowRegistry.h"

using cardtest::cardBy;
using cardtest::cards;
using cardtest::type;

namespace {
class CardNumberBoxes : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    catalogue::registerCardWindows();
  }
  static void paste(QLineEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  }
};

TEST_F(CardNumberBoxes, PricesAndUnitsOutOfRangeAreRefused) {
  auto* w = qobject_cast<Form31*>(windows::show("Form31"));
  ASSERT_TRUE(w);
  QTest::keyClick(w, Qt::Key_F2);
  type(w->Text2, "8690000000017");
  type(w->Text3, "Çay");
  type(w->Combo1, "Adet");
  type(w->Combo2, "18");

  const QString units = "Birimler alanına sayı girmelisiniz! Örnek: 10 Adet 1 Koli";
  struct Case {
    QString katsayi, alis, satis;
    QString message;
  };
  const Case cases[] = {
      {QString(400, '9'), "8", "10", units},
      {"10000000", "8", "10", units},
      {"", "8", QString(400, '9'), "Hatalı Satış Fiyatı Girişi"},
      {"", "8", QString(308, '9'), "Hatalı Satış Fiyatı Girişi"},
      {"", "8", "1000000000", "Hatalı Satış Fiyatı Girişi"},
      {"", "0," + QString(320, '0') + "1", "10", "Alış Fiyatı sıfır olamaz!"},
      {"", "0,00004", "10", "Alış Fiyatı sıfır olamaz!"},
      // A margin of 10^15 per cent is no figure for a card either.
      {"", "0,0001", "999999999", "Hatalı Satış Fiyatı Girişi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    w->Text10->clear();
    if (!c.katsayi.isEmpty()) paste(w->Text10, c.katsayi);
    paste(w->Text5, c.alis);
    paste(w->Text6, c.satis);
    EXPECT_EQ(w->Text6->text(), c.satis);
    msgs_->clear();
    QTest::keyClick(w->Text6, Qt::Key_F4);
    EXPECT_EQ(msgs_->lastText(), c.message);
    EXPECT_EQ(msgs_->lastTitle(), "Kayıt Uyarı!");
    EXPECT_EQ(cards(), 0);
    EXPECT_TRUE(w->Command1->isEnabled());
  }

  // Signs, letters, emoji and zero-width characters never enter a price or the units.
  w->Text10->setText("10");
  w->Text5->setText("8");
  for (QLineEdit* box : {w->Text10, w->Text5, w->Text6}) {
    const QString before = box->text();
    for (const QString& bad : {QString("-5"), QString("5😀"), QString("5") + QChar(0x200B),
                               QString("1e3")}) {
      paste(box, bad);
      EXPECT_EQ(box->text(), before) << bad.toStdString();
    }
  }
  type(w->Text6, "1x0,5-");
  EXPECT_EQ(w->Text6->text(), "10,5");

  // Still usable: the card is written with its figures.
  QTest::keyClick(w->Text6, Qt::Key_F4);
  EXPECT_EQ(cards(), 1);
  const QSqlRecord r = cardBy("barkod", "8690000000017");
  EXPECT_DOUBLE_EQ(r.value("katsayı").toDouble(), 10);
  EXPECT_DOUBLE_EQ(r.value("alışfiyat").toDouble(), 8);
  EXPECT_DOUBLE_EQ(r.value("satışfiyat").toDouble(), 10.5);
  w->close();
}

}  // namespace
