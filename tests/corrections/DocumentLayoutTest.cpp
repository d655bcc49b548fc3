// What the nine document windows show reads whole at their declared size: a 13-digit barcode,
// the amounts of a large line and the totals below the grid; and the totals stand where each
// window puts them.
#include <QLayout>
#include <QTest>
#include <map>

#include "DocumentWindowsFixture.h"
#include "WholeCells.h"

namespace {
// A product of a large price under a shop's 13-digit barcode.
constexpr char kBarcode[] = "8690001000012";

// With DENVO_SCREENSHOTS naming a folder, the window as it is drawn is saved there.
void saveShot(QWidget* w, const QString& name) {
  const QString folder = qEnvironmentVariable("DENVO_SCREENSHOTS");
  if (folder.isEmpty()) return;
  QTest::qWait(50);
  w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

class DocumentLayoutTest : public DocumentWindowsTest {
 protected:
  void SetUp() override {
    DocumentWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    // One unit is 76.543,21 net, 90.320,99 with the VAT.
    big_ = addProduct("Buzdolabı", kBarcode, 76543.21, 76543.21, 18);
    db::insert("stokgiriş", {{"alışkodu", 901}, {"stokkodu", big_}, {"miktar", 50}, {"toplam", 1}});
    // The stored sale and purchase the corrections open carry the same line.
    for (const char* table : {"satış", "stokgiriş"})
      db::exec(QStringLiteral("UPDATE %1 SET stokkodu = ?, barkod = ?, ürünisim = ?, satışfiyat = ?, "
                              "alışfiyat = ?, toplam = ?, kdvtutar = ?, %2 = ? WHERE %3 = ?")
                   .arg(QString::fromUtf8(table),
                        QString::fromUtf8(table == std::string("satış") ? "toplamsatış" : "toplamalış"),
                        QString::fromUtf8(table == std::string("satış") ? "satışkodu" : "alışkodu")),
               {big_, kBarcode, "Buzdolabı", 76543.21, 76543.21, 76543.21,
                13777.78, 90320.99, table == std::string("satış") ? 50 : 40});
  }

  // The window with one unit of the large product: scanned, or the stored line of a correction.
  doc::DocumentFrame* withTheLargeLine(const Window& c) {
    doc::DocumentFrame* w = withOneLine(c, QString::fromLatin1(kBarcode));
    if (w) w->layout()->activate();
    pump();
    return w;
  }

  qint64 big_ = 0;
};

TEST_F(DocumentLayoutTest, ALargeLineAndItsTotalsReadWholeAtTheWindowsSize) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = withTheLargeLine(c);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->engine().lineCount(), 1);
    EXPECT_EQ(w->DataGrid5->model()->index(0, 0).data().toString(), QString::fromLatin1(kBarcode));
    expectWholeCells(w->DataGrid5);
    for (QLabel* l : {w->Label15, w->Label24, w->Label28, w->Label9, w->Label23, w->Label22, w->Label19})
      expectWholeText(l);
    EXPECT_EQ(w->Label9->text().remove('-'), QStringLiteral("90320,99 YTL"));
    saveShot(w, QString::fromLatin1(c.name));

    // The product loaded again shows its prices whole in the entry row.
    w->Check1->setChecked(false);
    scan(w, QString::fromLatin1(kBarcode));
    for (QLineEdit* b : {w->Text27, w->Text28})
      if (b) expectWholeText(b);

    // A document of nine figures: its totals still read whole.
    type(w->Text3, QStringLiteral("9999"));
    key(w->Text3, Qt::Key_F2);
    pump();
    ASSERT_EQ(w->engine().lineCount(), 2);
    EXPECT_EQ(w->Label9->text().remove('-'), QStringLiteral("903209878,00 YTL"));
    for (QLabel* l : {w->Label15, w->Label24, w->Label28, w->Label9}) expectWholeText(l);
    saveShot(w, QString::fromLatin1(c.name) + QStringLiteral("-large"));
    w->close();
    pump();
  }
}

// A line of ten units: six-digit amounts (765.432,10 net, 903.209,88 with the VAT) read whole in
// every column of the line grid.
TEST_F(DocumentLayoutTest, SixDigitLineAmountsReadWholeInTheGrid) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = withTheLargeLine(c);
    ASSERT_NE(w, nullptr);
    w->Check1->setChecked(false);
    scan(w, QString::fromLatin1(kBarcode));
    type(w->Text3, QStringLiteral("10"));
    key(w->Text3, Qt::Key_F2);
    pump();
    ASSERT_EQ(w->engine().lineCount(), 2);
    w->layout()->activate();
    pump();
    expectWholeCells(w->DataGrid5);
    w->close();
    pump();
    clean();
  }
}
}  // namespace

// The counter return, the sales-return invoice and the two corrections stand their three totals
// in one row under the grid (net, VAT, total from left to right), the corrections white on dark
// red; the other windows one under another. The counter return centres its quantity.
TEST_F(DocumentLayoutTest, TheTotalsStandWhereEachWindowPutsThem) {
  const std::map<std::string, doc::TotalsPlace> places{
      {"Form14", doc::TotalsPlace::Row},         {"Form19", doc::TotalsPlace::Row},
      {"Form118", doc::TotalsPlace::DarkRedRow}, {"Form113", doc::TotalsPlace::DarkRedRow}};
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    doc::DocumentFrame* w = withTheLargeLine(c);
    ASSERT_NE(w, nullptr);
    const auto place = places.count(c.name) ? places.at(c.name) : doc::TotalsPlace::Column;
    const QPoint net = w->Label15->mapTo(w, QPoint(0, 0));
    const QPoint vat = w->Label24->mapTo(w, QPoint(0, 0));
    const QPoint total = w->Label28->mapTo(w, QPoint(0, 0));
    const QPoint grid = w->DataGrid5->mapTo(w, QPoint(0, w->DataGrid5->height()));
    EXPECT_GT(net.y(), grid.y());
    if (place == doc::TotalsPlace::Column) {
      EXPECT_EQ(net.x(), vat.x());
      EXPECT_LT(net.y(), vat.y());
      EXPECT_LT(vat.y(), total.y());
    } else {
      EXPECT_EQ(net.y(), vat.y());
      EXPECT_EQ(vat.y(), total.y());
      EXPECT_LT(net.x() + w->Label15->width(), vat.x());
      EXPECT_LT(vat.x() + w->Label24->width(), total.x());
      // The discount box and the payable stand below them.
      EXPECT_GT(w->Text9->mapTo(w, QPoint(0, 0)).y(), net.y());
    }
    const bool darkRed = place == doc::TotalsPlace::DarkRedRow;
    for (QLabel* l : {w->Label15, w->Label24, w->Label28}) {
      EXPECT_EQ(l->palette().color(QPalette::WindowText) == QColor(Qt::white), darkRed) << l->objectName().toStdString();
      EXPECT_EQ(l->palette().color(QPalette::Window) == QColor(128, 0, 0), darkRed) << l->objectName().toStdString();
    }
    EXPECT_EQ(w->Text3->alignment() & Qt::AlignHorizontal_Mask,
              c.name == std::string("Form14") ? Qt::AlignHCenter : Qt::AlignLeft);
    saveShot(w, QString::fromLatin1(c.name) + QStringLiteral("-totals"));
    w->close();
    pump();
  }
}
