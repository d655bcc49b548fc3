// The rows a part payment leaves stand for the same paper: a change of its party, number, name
// or due date, saved on the card, carries to them, so the open rest is owed to or by the party
// the paper now names and falls due when the paper does.
#include <QDateEdit>
#include <QRadioButton>

#include "Invariants.h"
#include "PaperWindowsFixture.h"

TEST_F(PaperWindowsTest, AChangeOfAPartPaidPaperCarriesToItsRemainder) {
  const qint64 demir = addCustomer("Mehmet", "Demir");
  auto* w = open<PaperWindow>("Form7");
  ASSERT_NE(w, nullptr);
  key(w, Qt::Key_F2);
  key(w, Qt::Key_F5);
  chooseInPicker(kaya);
  type(box(w, "Text10"), "KC1");
  type(box(w, "Text3"), "500");
  key(w, Qt::Key_F4);
  const qint64 id = saved("çek");
  w->findChild<QRadioButton*>("Option7")->click();
  pump();
  typeInGrid(w, id, papers::Payment, "200");
  const qint64 rest = saved("çek");
  ASSERT_NE(rest, id);
  ASSERT_DOUBLE_EQ(paper("çek", rest).value("devreden").toDouble(), 300);
  // A second part payment on the rest: the chain has two links to carry to.
  typeInGrid(w, rest, papers::Payment, "100");
  const qint64 last = saved("çek");
  ASSERT_DOUBLE_EQ(paper("çek", last).value("devreden").toDouble(), 200);

  select(w, id);
  key(w, Qt::Key_F3);
  ASSERT_EQ(w->mode(), PaperWindow::Mode::Changing);
  key(w, Qt::Key_F5);
  chooseInPicker(demir);
  type(box(w, "Text10"), "KC1-B");
  type(box(w, "Text4"), "Demir Ltd");
  const QDate due = today.addMonths(2);
  w->DTPicker2->setFocus();
  QTest::keyClicks(w->DTPicker2, due.toString("dd.MM.yyyy"));
  msgs_->clear();
  key(w, Qt::Key_F4);
  ASSERT_EQ(w->mode(), PaperWindow::Mode::Browse);
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();

  for (const qint64 row : {id, rest, last}) {
    SCOPED_TRACE(row);
    const QSqlRecord r = paper("çek", row);
    EXPECT_EQ(r.value("carino").toLongLong(), demir);
    EXPECT_EQ(r.value("çekno").toString(), "KC1-B");
    EXPECT_EQ(r.value("alacaklı").toString(), "Demir Ltd");
    EXPECT_EQ(r.value("vadetarihi").toString(), iso(due));
  }
  EXPECT_DOUBLE_EQ(paper("çek", last).value("devreden").toDouble(), 200) << "amounts stay as paid";
  EXPECT_EQ(db::scalar("SELECT count(*) FROM çek WHERE carino = ?", {kaya}).toInt(), 0)
      << "nothing of the paper stays with the party it left";
  EXPECT_EQ(db::scalar("SELECT musterino FROM acikhesap WHERE ceksenetno = ?", {id}).toLongLong(), demir);
  EXPECT_TRUE(inv::holds());

  // The rest is paid on the paper it now belongs to.
  typeInGrid(w, last, papers::Payment, "200");
  EXPECT_EQ(paper("çek", last).value("ayrıntı").toString(), "Çek Ödendi...");
  EXPECT_TRUE(inv::holds());
}
