/*
 * Prints one stored sales return and checks the page, first as the report's text and then as a
 * PDF. The fixture writes the return twice, as product lines with negative amounts and as a buffer
 * row with positive totals, because the report takes its lines from one and its totals from the
 * other. Both must carry the same document number.
 */
#include <QDir>
#include <QRegularExpression>

#include "PrintFixture.h"

// The sales-return invoice (`Form103`): the buffer carries the return's figures without sign and
// its number; the report lists that return's lines, also without sign.
class ReturnInvoicePrint : public PrintTest {
 protected:
  // A return of two lines for a customer, stored as the return window stores them (negative
  // quantities and amounts), with the buffer the window writes before printing.
  qint64 returnOf(qint64 number) {
    const qint64 c = addCustomer(QStringLiteral("Gülşen"), QStringLiteral("Öztürk"));
    db::exec(QStringLiteral("UPDATE musteri SET adres = 'İnönü Mah. Çınar Sok. 4' WHERE müşterino = ?"),
             {c});
    // The discounts apply one after the other: 2 x 10 = 20, less 10 % is 18, less 5 % is 17.10.
    // Tax of 18 % rounds to 3.08, which gives 20.18.
    const struct {
      const char* name;
      double qty, price, d1, d2, net, vat, gross;
    } lines[] = {
        {"Zeytinyağı 1 lt", 2, 10, 10, 5, 17.10, 3.08, 20.18},
        {"Kaşar Peyniri", 1, 200, 0, 0, 200, 36, 236},
    };
    for (const auto& l : lines)
      db::insert(QStringLiteral("satış"),
                 {{"satışkodu", number}, {"ürünisim", QString::fromUtf8(l.name)}, {"birim", "Adet"},
                  {"miktar", -l.qty}, {"kdv", 18}, {"satışfiyat", l.price}, {"alışfiyat", l.price / 2},
                  {"iskonto1", l.d1}, {"iskonto2", l.d2}, {"toplam", -l.net}, {"kdvtutar", -l.vat},
                  {"toplamsatış", -l.gross}, {"satıştarihi", "2024-03-15"}, {"ayrıntı", "İade"},
                  {"carino", c}, {"faturano", "R-9"}});
    // The buffer holds one document at a time, so an older row is removed first. Its totals follow
    // from the lines: 17.10 + 200 = 217.10 net, plus 39.08 tax is 256.18, and with the 20 of
    // iskonto 276.18.
    db::exec(QStringLiteral("DELETE FROM yazsatışayrıntı"));
    db::insert(QStringLiteral("yazsatışayrıntı"),
               {{"id", 1}, {"satışkodu", number}, {"toplam", 217.10}, {"kdvtoplam", 39.08},
                {"ayrıntı", "İade"}, {"satistarihi", "2024-03-15"}, {"iskonto", 20},
                {"tutar", 276.18}, {"iskontosuztutar", 256.18}, {"faturano", "R-9"},
                {"carino", c}, {"vergidaire", "Karşıyaka"}, {"vergino", "9876543210"}});
    return c;
  }
};

TEST_F(ReturnInvoicePrint, ListsTheReturnsLinesAndTotalsWithoutSign) {
  setCompany();
  returnOf(90);
  // Another document's lines stay off the page.
  addSale(91, {{QStringLiteral("Ekmek"), 1, 5, 8}}, QStringLiteral("Peşin"));
  auto* pw = qobject_cast<report::PrintWindow*>(windows::show(QStringLiteral("Form103")));
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(pw->windowTitle(), QStringLiteral("Yazdır"));
  const QString text = pw->reportText();
  for (const QString& piece :
       {QStringLiteral("SATIŞ İADE FATURASI"), QStringLiteral("Gülşen Öztürk"),
        QStringLiteral("Fatura No: R-9"), QStringLiteral("Vergi Dairesi: Karşıyaka"),
        QStringLiteral("Zeytinyağı 1 lt\n2\nAdet\n10,00\n% 10\n% 5\n% 18\n17,10"),
        QStringLiteral("Kaşar Peyniri\n1\nAdet\n200,00"), QStringLiteral("217,10 YTL"),
        QStringLiteral("256,18 YTL"), QStringLiteral("20,00 YTL"), QStringLiteral("276,18 YTL")})
    EXPECT_TRUE(text.contains(piece)) << piece.toStdString() << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Ekmek")));
  // Looks for a minus at the start or after white space, so the hyphen in the invoice number R-9
  // does not count as a sign.
  EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("(^|\\s)-\\d")))) << text.toStdString();
  EXPECT_TRUE(msgs_->empty());

  // The skip ends the test here and marks it as skipped, but the text checks above have already
  // run.
  if (!printout::haveTool()) GTEST_SKIP() << "pdftotext is not installed";
  const QString pdf = QDir(dir_->path()).filePath(QStringLiteral("iade.pdf"));
  ASSERT_TRUE(pw->saveAsPdf(pdf));
  const QString pdfOut = printout::text(pdf);
  for (const QString& piece : {QStringLiteral("SATIŞ İADE FATURASI"), QStringLiteral("Kaşar Peyniri"),
                               QStringLiteral("276,18 YTL")})
    EXPECT_TRUE(pdfOut.contains(piece)) << piece.toStdString() << "\n" << pdfOut.toStdString();
}
