// Ordinary work through the real windows leaves data that keeps every rule: a cash sale, a
// purchase on a supplier, and a till sale in instalments.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "Invariants.h"
#include "WalkFixture.h"
#include "documents/DocumentFrame.h"
#include "payments/InstalmentDialogs.h"

namespace {

class FinishedDocumentsTest : public WalkFixture {
 protected:
  template <class W = doc::DocumentFrame>
  W* open(const QString& name) {
    return dynamic_cast<W*>(windows::show(name));
  }
  static void type(QLineEdit* b, const QString& text) {
    b->setFocus();
    b->selectAll();
    QTest::keyClicks(b, text);
  }
  static void scan(doc::DocumentFrame* w, const QString& code) {
    type(w->Text1, code);
    QTest::keyClick(w->Text1, Qt::Key_Return);
  }
  static void finishWith(doc::DocumentFrame* w, const QString& kind) {
    w->Combo2->setCurrentIndex(w->Combo2->findText(kind));
    QTest::keyClick(w->Text1, Qt::Key_F4);
    pump();
  }
};

TEST_F(FinishedDocumentsTest, ACashSaleKeepsEveryRule) {
  auto* w = open(QStringLiteral("Form3"));
  ASSERT_NE(w, nullptr);
  scan(w, QStringLiteral("111"));
  scan(w, QStringLiteral("333"));
  type(w->Text9, QStringLiteral("5"));
  finishWith(w, QStringLiteral("Peşin"));
  ASSERT_EQ(countOf(QStringLiteral("satışayrıntı")), 1);
  EXPECT_TRUE(inv::holds());
}

TEST_F(FinishedDocumentsTest, APurchaseKeepsEveryRule) {
  auto* w = open(QStringLiteral("Form2"));
  ASSERT_NE(w, nullptr);
  w->customerChosen(db::row(QStringLiteral("SELECT * FROM musteri WHERE müşterino = 3")));
  scan(w, QStringLiteral("222"));
  scan(w, QStringLiteral("222"));
  scan(w, QStringLiteral("444"));
  finishWith(w, QStringLiteral("Peşin"));
  ASSERT_EQ(countOf(QStringLiteral("stokgirişayrıntı")), 1);
  EXPECT_GT(countOf(QStringLiteral("acikhesap")), 0);
  EXPECT_TRUE(inv::holds());
}

TEST_F(FinishedDocumentsTest, AnInstalmentSaleKeepsEveryRule) {
  auto* w = open(QStringLiteral("Form3"));
  ASSERT_NE(w, nullptr);
  scan(w, QStringLiteral("333"));
  scan(w, QStringLiteral("333"));
  finishWith(w, QStringLiteral("Taksitli"));
  auto* d = qobject_cast<Form63*>(windows::find(QStringLiteral("Form63")));
  ASSERT_NE(d, nullptr);
  type(d->Text1, QStringLiteral("Y"));  // Ali Yılmaz, who has a split debt already
  type(d->Text22, QStringLiteral("50"));
  type(d->Text19, QStringLiteral("3"));
  QTest::keyClick(d->Text19, Qt::Key_Return);
  pump();
  ASSERT_EQ(db::scalar(QStringLiteral("SELECT ayrıntı FROM satışayrıntı")).toString(), QStringLiteral("Taksitli"));
  // Ali's earlier split and this sale's fall on the same due dates: merged rows included.
  EXPECT_GT(db::scalar(QStringLiteral("SELECT count(*) FROM taksit WHERE satışkodu IS NOT NULL")).toInt(), 0);
  EXPECT_TRUE(inv::holds());
}

}  // namespace
