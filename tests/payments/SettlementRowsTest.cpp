// The open-account rows of a sale and of a purchase, field by field: the side decides the link,
// the signs, the texts and which rows carry the invoice number.
#include <gtest/gtest.h>

#include <optional>

#include "Fixture.h"
#include "payments/SettlementRows.h"

using settlement::Row;

namespace {
// One expected row: the fields that must hold a value, and the fields that must stay empty.
struct Expected {
  // Fields named in neither list are not checked, so a case can state only what it is about.
  QVariantMap set;
  QStringList empty;
};

struct Case {
  const char* name;
  const settlement::Side& side;
  // No value means the row has no faturano at all, while an empty string means the field is there
  // and empty. The cases below keep the two apart.
  std::optional<QString> invoiceNo;
  double total, down;
  std::vector<Expected> rows;
};

const QDate kDate(2024, 3, 4), kDue(2024, 5, 1);

// A wrong row count ends the comparison at once, so that the loop never reads past the end of the
// rows.
void expectRows(const QList<Row>& got, const std::vector<Expected>& want) {
  ASSERT_EQ(got.size(), qsizetype(want.size()));
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    const Row& r = got[qsizetype(i)];
    for (auto it = want[i].set.cbegin(); it != want[i].set.cend(); ++it) {
      // A missing field is caught first, because reading it would give 0 or an empty text, which
      // could pass for the expected value.
      ASSERT_TRUE(r.contains(it.key())) << it.key().toStdString();
      // Amounts are compared as numbers; everything else is compared as text, so an integer
      // matches whatever integer type the row stores.
      if (it.value().typeId() == QMetaType::Double)
        EXPECT_DOUBLE_EQ(r.value(it.key()).toDouble(), it.value().toDouble()) << it.key().toStdString();
      else
        EXPECT_EQ(r.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    }
    for (const QString& f : want[i].empty) EXPECT_FALSE(r.contains(f)) << f.toStdString();
  }
}
}  // namespace

TEST(SettlementRows, OpenAccountRowsOfEachSide) {
  const auto& sale = settlement::saleSide();
  const auto& purchase = settlement::purchaseSide();
  const QStringList noCredit{"ödeme", "ödemetarihi", "satisno", "ceksenetno"};
  // The purchase's down payment row has no faturano, although the purchase row itself does. On the
  // sale side both rows carry it.
  const QStringList noDebit{"tutarı", "tarih", "vadetarihi", "faturano", "satisno", "ceksenetno"};
  // A purchase books the opposite sign: total 100 with 25 down gives -100 and -25, and a total of
  // -10 gives 10. A down payment of 0 adds no second row, and one above the total is not cut: 130
  // against 100 stays -130.
  const Case cases[] = {
      {"sale, invoice, down payment", sale, QString("777"), 118, 18,
       {{{{"satisno", 41LL}, {"musterino", 7LL}, {"ayrıntı", "Satış"}, {"aciklama", "Stok Çıkış"},
          {"tutarı", 118.0}, {"tarih", "2024-03-04"}, {"vadetarihi", "2024-05-01"}, {"faturano", "777"}},
         {"ödeme", "girisno"}},
        {{{"satisno", 41LL}, {"ayrıntı", "Tahsilat"}, {"aciklama", "Peşinat"}, {"ödeme", 18.0},
          {"ödemetarihi", "2024-03-04"}, {"faturano", "777"}},
         {"tutarı", "tarih", "vadetarihi", "girisno"}}}},
      {"cash sale, no invoice, no down payment", sale, std::nullopt, 50, 0,
       {{{{"satisno", 41LL}, {"tutarı", 50.0}}, {"faturano", "ödeme"}}}},
      {"purchase invoice, down payment", purchase, QString("F-55"), 100, 25,
       {{{{"girisno", 41LL}, {"musterino", 7LL}, {"ayrıntı", "Alış"}, {"aciklama", "Stok giriş"},
          {"tutarı", -100.0}, {"tarih", "2024-03-04"}, {"vadetarihi", "2024-05-01"},
          {"faturano", "F-55"}},
         noCredit},
        {{{"girisno", 41LL}, {"musterino", 7LL}, {"ayrıntı", "Ödeme"}, {"aciklama", "Peşinat"},
          {"ödeme", -25.0}, {"ödemetarihi", "2024-03-04"}},
         noDebit}}},
      {"stock entry, empty invoice number, down payment 0", purchase, QString(""), 100, 0,
       {{{{"girisno", 41LL}, {"tutarı", -100.0}, {"faturano", ""}}, noCredit}}},
      {"purchase, down payment above the total", purchase, QString("F-1"), 100, 130,
       {{{{"tutarı", -100.0}}, noCredit}, {{{"ödeme", -130.0}}, noDebit}}},
      {"purchase whose discount exceeds its gross", purchase, QString("F-2"), -10, 0,
       {{{{"tutarı", 10.0}}, noCredit}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The number 41 must turn up as satisno for a sale and as girisno for a purchase, depending
    // only on the side passed along.
    const settlement::Sale doc{41, kDate, c.total, 7, c.invoiceNo};
    expectRows(settlement::openAccountRows(doc, c.down, kDue, c.side), c.rows);
  }
}

// Leaving out the last argument must give the sale's text and link, so a caller booking a purchase
// has to name its side.
TEST(SettlementRows, TheSaleIsTheDefaultSide) {
  const settlement::Sale doc{3, kDate, 10, 1, std::nullopt};
  const QList<Row> rows = settlement::openAccountRows(doc, 0, kDue);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].value("ayrıntı").toString(), "Satış");
  EXPECT_TRUE(rows[0].contains("satisno"));
}
