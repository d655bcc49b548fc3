/*
 * Prints a purchase return through Form102 and checks the page against figures fixed by hand.
 * returnOf() stores the lines in stokgiriş and the totals in the one-row buffer yazsatışayrıntı;
 * the satışkodu in the buffer decides which lines the report picks up. The tests then add rows
 * that must stay off the page, or point the buffer at a number without lines, before opening the
 * window, because the report is read on opening.
 */
#include <QDir>

#include "PrintFixture.h"

// The purchase-return invoice (`Form102`): the buffer carries the return's figures with their
// sign, the words and the return's number; the report lists that return's lines as stored.
class PurchaseReturnPrint : public PrintTest {
 protected:
  // A return of two lines to a supplier, stored as the return window stores them (negative
  // quantities and amounts, positive prices), with the buffer the window writes before printing.
  qint64 returnOf(qint64 number) {
    const qint64 c = addCustomer(QStringLiteral("Yıldız"), QStringLiteral("Gıda"));
    const struct {
      const char* name;
      double qty, price, d1, net, vat, gross;
    } lines[] = {
        {"Çay 1 kg", 2, 60, 10, 108, 19.44, 127.44},
        {"Şeker 5 kg", 1, 90, 0, 90, 16.2, 106.2},
    };
    for (const auto& l : lines)
      db::insert(QStringLiteral("stokgiriş"),
                 {{"alışkodu", number}, {"ürünisim", QString::fromUtf8(l.name)}, {"birim", "Adet"},
                  {"miktar", -l.qty}, {"kdv", 18}, {"alışfiyat", l.price}, {"satışfiyat", l.price * 1.5},
                  {"iskonto1", l.d1}, {"iskonto2", 0}, {"toplam", -l.net}, {"kdvtutar", -l.vat},
                  {"toplamalış", -l.gross}, {"alıştarihi", "2024-03-15"}, {"ayrıntı", "İade"}});
    // The buffer row has the fixed id 1, so an earlier one is removed first and the report finds
    // exactly one.
    db::exec(QStringLiteral("DELETE FROM yazsatışayrıntı"));
    // The totals are the sums of the lines above: 108 + 90 = 198 net, 19.44 + 16.2 = 35.64 VAT and
    // 233.64 together. Taking off the discount of 10 gives -233.64 - 10 = -243.64, which the words
    // spell without the sign.
    db::insert(QStringLiteral("yazsatışayrıntı"),
               {{"id", 1}, {"satışkodu", number}, {"toplam", -198.0}, {"kdvtoplam", -35.64},
                {"ayrıntı", "İade"}, {"satistarihi", "2024-03-15"}, {"iskonto", 10},
                {"tutar", -243.64}, {"iskontosuztutar", -233.64}, {"faturano", "41"},
                {"carino", c}, {"vergidaire", "Bornova"}, {"vergino", "1112223334"},
                {"yalniz", "Yalnız İkiYüzKırkÜç YTL AltmışDört YKr "}});
    return c;
  }
};

TEST_F(PurchaseReturnPrint, ListsTheReturnsLinesAndSignedTotalsWithTheWords) {
  setCompany();
  returnOf(11);
  // Another purchase's lines stay off the page, and so do the sales under the same number.
  db::insert(QStringLiteral("stokgiriş"), {{"alışkodu", 12}, {"ürünisim", "Un 10 kg"}, {"miktar", 3},
                                           {"alışfiyat", 100}, {"toplam", 300}});
  // Sales live in satış and purchases in stokgiriş, each with its own numbers, so both can hold an
  // 11; a report that read the wrong table would show this product.
  addSale(11, {{QStringLiteral("Ekmek"), 1, 5, 8}}, QStringLiteral("Peşin"));
  auto* pw = qobject_cast<report::PrintWindow*>(windows::show(QStringLiteral("Form102")));
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(pw->windowTitle(), QStringLiteral("Yazdır"));
  const QString text = pw->reportText();
  // The pieces joined by line breaks also fix the column order: name, quantity, unit, price, the
  // two discounts, VAT rate and net amount. A value that is right but in the wrong column fails.
  for (const QString& piece :
       {QStringLiteral("ALIŞ İADE FATURASI"), QStringLiteral("Yıldız Gıda"),
        QStringLiteral("Fatura No: 41"), QStringLiteral("Vergi Dairesi: Bornova"),
        QStringLiteral("Vergi No: 1112223334"),
        QStringLiteral("Çay 1 kg\n-2\nAdet\n60,00\n% 10\n% 0\n% 18\n-108,00"),
        QStringLiteral("Şeker 5 kg\n-1\nAdet\n90,00"), QStringLiteral("-198,00 YTL"),
        QStringLiteral("-35,64 YTL"), QStringLiteral("-233,64 YTL"), QStringLiteral("10,00 YTL"),
        QStringLiteral("-243,64 YTL"), QStringLiteral("Yalnız İkiYüzKırkÜç YTL AltmışDört YKr")})
    EXPECT_TRUE(text.contains(piece)) << piece.toStdString() << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Un 10 kg")));
  EXPECT_FALSE(text.contains(QStringLiteral("Ekmek")));
  EXPECT_TRUE(msgs_->empty());

  // Only the PDF part depends on the tool; the checks on the window's own text have already run by
  // now.
  if (!printout::haveTool()) GTEST_SKIP() << "pdftotext is not installed";
  const QString pdf = QDir(dir_->path()).filePath(QStringLiteral("alisiade.pdf"));
  ASSERT_TRUE(pw->saveAsPdf(pdf));
  const QString pdfOut = printout::text(pdf);
  for (const QString& piece : {QStringLiteral("ALIŞ İADE FATURASI"), QStringLiteral("Çay 1 kg"),
                               QStringLiteral("-243,64 YTL")})
    EXPECT_TRUE(pdfOut.contains(piece)) << piece.toStdString() << "\n" << pdfOut.toStdString();
}

TEST_F(PurchaseReturnPrint, AReturnWithoutLinesPrintsEmpty) {
  returnOf(11);
  // The lines stay stored under 11 while the buffer now asks for 13, so the window must still
  // open, just without them.
  db::exec(QStringLiteral("UPDATE yazsatışayrıntı SET satışkodu = 13"));
  auto* pw = qobject_cast<report::PrintWindow*>(windows::show(QStringLiteral("Form102")));
  ASSERT_NE(pw, nullptr);
  EXPECT_FALSE(pw->reportText().contains(QStringLiteral("Çay 1 kg")));
}
