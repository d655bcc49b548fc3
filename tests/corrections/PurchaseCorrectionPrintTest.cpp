// The purchase correction prints the purchase as the working copy holds it at that moment, on
// the purchase print `Form100`; the stored purchase stays as it was.
#include <QElapsedTimer>

#include "../purchasing/PurchaseWindowFixture.h"
#include "corrections/Form113.h"
#include "corrections/Windows.h"
#include "reports/PrintWindow.h"
#include "reports/Windows.h"

namespace {
// Stores purchase 40 as one line plus its summary row and selects it for correction, so that the
// test can open Form113 straight away.
class PurchaseCorrectionPrint : public PurchaseWindowTest {
 protected:
  void SetUp() override {
    PurchaseWindowTest::SetUp();
    corrections::registerWindows();
    reports::registerWindows();
    const qint64 supplier = addCustomer("Mehmet", "Demir");
    const qint64 bolt = addProduct("Cıvata", "4040", 60, 90, 18);
    // Purchase 40: 2 × 60 at 18 %, invoice "F-55".
    db::insert("stokgiriş", {{"alışkodu", 40}, {"stokkodu", bolt}, {"barkod", "4040"},
                             {"ürünisim", "Cıvata"}, {"birim", "Adet"}, {"kdv", 18}, {"alışfiyat", 60},
                             {"satışfiyat", 90}, {"miktar", 2}, {"iskonto1", 0}, {"iskonto2", 0},
                             {"toplam", 120}, {"kdvtutar", 21.6}, {"toplamalış", 141.6},
                             {"alıştarihi", "2024-03-04"}, {"ayrıntı", "Peşin"},
                             {"faturano", "F-55"}, {"carino", supplier}});
    // With no discount the payable `tutar` equals `iskontosuztutar`: 120 + 21,60 = 141,60.
    db::insert("stokgirişayrıntı", {{"girişkodu", 40}, {"toplam", 120}, {"kdvtoplam", 21.6},
                                    {"ayrıntı", "Peşin"}, {"satistarihi", "2024-03-04"},
                                    {"iskonto", 0}, {"tutar", 141.6}, {"iskontosuztutar", 141.6},
                                    {"faturano", "F-55"}, {"carino", supplier},
                                    {"vergidaire", "Konak"}, {"vergino", "123"}});
    // The correction window takes the number of the purchase to open from this row.
    db::exec("UPDATE düzeltno SET alisno = 40");
  }

  // Presses F12 and polls for the print window for up to 1,5 seconds. The result is null when the
  // window has not come up by then, so the caller has to check it.
  static report::PrintWindow* printAndWait(Form113* w) {
    key(w, Qt::Key_F12);
    QElapsedTimer t;
    t.start();
    while (!windows::find("Form100") && t.elapsed() < 1500) QTest::qWait(20);
    return qobject_cast<report::PrintWindow*>(windows::find("Form100"));
  }
  // Reads the columns that a new quantity would alter, which makes a write to the stored line show
  // up as a different text.
  static QString storedLines() {
    QStringList out;
    QSqlQuery q = db::exec("SELECT miktar, toplam, toplamalış FROM stokgiriş WHERE alışkodu = 40");
    while (q.next()) out << q.value(0).toString() + '|' + q.value(1).toString() + '|' + q.value(2).toString();
    return out.join(';');
  }
};
}  // namespace

TEST_F(PurchaseCorrectionPrint, PrintsTheWorkingCopyNotTheStoredLines) {
  auto* w = open<Form113>("Form113");
  ASSERT_NE(w, nullptr);
  // Taken before the edit, so that the comparison at the end covers both the saved change and the
  // print.
  const QString stored = storedLines();
  select(w, 0);
  w->Text3->clear();
  type(w->Text3, "3");
  key(w, Qt::Key_F3);
  // The print proves something only if the change has reached the working copy first.
  ASSERT_EQ(msgs_->lastText(), "Değişiklikler Kaydedildi");

  auto* pw = printAndWait(w);
  ASSERT_NE(pw, nullptr);
  const QString text = pw->reportText();
  // The expected figures follow from the new quantity: 3 × 60 = 180,00, with 18 % tax of 32,40
  // gives 212,40.
  for (const QString& piece : {QStringLiteral("ALIŞ FATURASI"), QStringLiteral("Firma: Mehmet Demir"),
                               QStringLiteral("Fatura No: F-55"), QStringLiteral("Giriş No: 40"),
                               QStringLiteral("Cıvata\n3\nAdet\n60,00\n% 0\n% 0\n% 18\n180,00"),
                               QStringLiteral("212,40 YTL")})
    EXPECT_TRUE(text.contains(piece)) << piece.toStdString() << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Cıvata\n2\n"))) << "the stored line is not printed";
  EXPECT_EQ(db::scalar("SELECT satırtablosu FROM yazsatışayrıntı").toString(), "stokgirişdüzelt");
  EXPECT_EQ(storedLines(), stored);

  // A buffer that names no line table lists the stored line under the same number.
  db::exec("UPDATE yazsatışayrıntı SET satırtablosu = NULL");
  // Reads the changed buffer again in the same window; the quantity falls back from 3 to the
  // stored 2.
  ASSERT_TRUE(pw->reload());
  EXPECT_TRUE(pw->reportText().contains(QStringLiteral("Cıvata\n2\nAdet\n60,00")));
}
