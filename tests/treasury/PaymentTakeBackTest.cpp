// A payment booked by mistake on a cheque or a note ("400" typed for "40" in ÖDEME, the collect
// button on the wrong row) is taken back in one step by "Ödemeyi Geri Al": the paper is open
// again, the remainder a part payment left goes, and the money goes out of today's cash while
// the day it was paid keeps its figures. A paper with any other history is refused before the
// user is asked anything, as Delete refuses before its question.
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "Invariants.h"
#include "PaperWindowsFixture.h"

namespace {
struct Register {
  const char* window;
  const char* table;
  const char* party;
  const char* number;
  const char* cashColumn;  // the register's paid papers in the cash summary
};
const Register kRegisters[] = {
    {"Form9", "musteriçeki", "musterino", "çekno", "çcirosuzödeme"},
    {"Form10", "musterisenedi", "musterino", "senetno", "senetödeme"},
    {"Form7", "çek", "carino", "çekno", "kçödeme"},
    {"Form8", "senet", "carino", "senetno", "ksödeme"},
};
}  // namespace

class PaymentTakeBackTest : public PaperWindowsTest {
 protected:
  PaperWindow* w = nullptr;
  const Register* r = nullptr;

  void openRegister(const Register& reg) {
    r = &reg;
    w = open<PaperWindow>(reg.window);
    ASSERT_NE(w, nullptr);
  }
  const papers::PaperPolicy& policy() const { return w->paperRegister().policy(); }
  QString table() const { return QString::fromUtf8(r->table); }
  qint64 addPaper(const char* number, double amount) {
    const papers::PaperPolicy& p = policy();
    const qint64 id = db::insert(table(), {{r->party, kaya}, {r->number, number}, {"tutarı", amount},
                                           {"vadetarihi", iso(today.addMonths(1))}});
    db::insert("acikhesap", {{"musterino", kaya}, {"ödeme", p.entrySign * amount}, {"ceksenetno", id},
                             {"ayrıntı", p.entryText}, {"aciklama", p.entryRemark}, {"ödemetarihi", iso(today)}});
    return id;
  }
  void listAll() {
    w->findChild<QRadioButton*>(policy().viewOptions[1])->click();
    if (policy().customerParty && w->Label12->text().isEmpty()) type(box(w, "Text9"), "Ka");
    pump();
  }
  QAbstractButton* takeBackButton() const { return w->findChild<QAbstractButton*>(QStringLiteral("Command26")); }
  // `answer`: how the question is answered; none where no question may come.
  void takeBack(qint64 id, std::optional<msg::Answer> answer = msg::Answer::Yes) {
    select(w, id);
    msgs_->clear();
    if (answer) msgs_->answerNext(*answer);
    takeBackButton()->click();
    pump();
  }
  double cashOn(const QDate& day) const {
    db::setParameter("tarihler", {{"bastarihi", iso(day)}, {"sontarihi", iso(day)}});
    return db::scalar(QStringLiteral("SELECT %1 FROM kasa").arg(QString::fromUtf8(r->cashColumn))).toDouble();
  }
  QVariantMap row(qint64 id) const {
    const auto rows = rowsOf(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table()), {id});
    return rows.empty() ? QVariantMap() : rows.front();
  }
  void finish() {
    w->close();
    pump();
    db::exec(QStringLiteral("DELETE FROM %1").arg(table()));
    db::exec("DELETE FROM acikhesap");
    db::exec("DELETE FROM evrakgerialma");
  }
};

TEST_F(PaymentTakeBackTest, APartPaymentTypedByMistakeGoesBackWithItsRemainderAfterAQuestionNamingIt) {
  for (const Register& reg : kRegisters) {
    SCOPED_TRACE(reg.window);
    openRegister(reg);
    const qint64 paper = addPaper("A-1", 500);
    listAll();
    const QVariantMap before = row(paper);
    const auto entries = rowsOf("SELECT * FROM acikhesap ORDER BY id");
    typeInGrid(w, paper, papers::Payment, "400");
    ASSERT_EQ(row(paper).value("ayrıntı").toString(), papers::kPartPaid);
    ASSERT_EQ(countOf(table()), 2) << "the remainder of 100";
    EXPECT_DOUBLE_EQ(cashOn(today), 400);

    // No answers it: nothing changes.
    takeBack(paper, msg::Answer::No);
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastText(), "400,00 YTL tutarındaki ödeme geri alınacak. Emin misiniz?");
    EXPECT_EQ(msgs_->lastTitle(), "Onay");
    EXPECT_EQ(countOf(table()), 2);

    takeBack(paper);
    EXPECT_EQ(msgs_->calls().size(), 1u) << "no message after the step";
    EXPECT_EQ(row(paper), before) << "the paper stands as it was entered";
    EXPECT_EQ(countOf(table()), 1) << "the remainder went with the payment";
    EXPECT_EQ(rowsOf("SELECT * FROM acikhesap ORDER BY id"), entries) << "the paper's entry stays";
    EXPECT_DOUBLE_EQ(cashOn(today), 0);
    EXPECT_TRUE(inv::holds());

    // The paper is open again: the right payment goes in as any other.
    typeInGrid(w, paper, papers::Payment, "40");
    EXPECT_DOUBLE_EQ(row(paper).value("ödeme").toDouble(), 40);
    EXPECT_DOUBLE_EQ(cashOn(today), 40);
    EXPECT_TRUE(inv::holds());
    finish();
  }
}

TEST_F(PaymentTakeBackTest, APaymentOfAnEarlierDayLeavesThatDayAndGoesOutOfTodaysCash) {
  const QDate yesterday = today.addDays(-1);
  for (const Register& reg : kRegisters) {
    SCOPED_TRACE(reg.window);
    openRegister(reg);
    const qint64 paper = addPaper("B-1", 250);
    listAll();
    select(w, paper);
    w->findChild<QAbstractButton*>(QStringLiteral("Command5"))->click();  // collected in full
    pump();
    ASSERT_EQ(row(paper).value("ayrıntı").toString(), policy().family.paidText);
    // It was collected yesterday, a day whose cash summary is already counted.
    db::exec(QStringLiteral("UPDATE %1 SET ödemetarihi = ? WHERE id = ?").arg(table()), {iso(yesterday), paper});
    ASSERT_DOUBLE_EQ(cashOn(yesterday), 250);

    takeBack(paper);
    EXPECT_EQ(msgs_->lastText(), "250,00 YTL tutarındaki ödeme geri alınacak. Emin misiniz?");
    EXPECT_TRUE(row(paper).value("ayrıntı").isNull());
    EXPECT_TRUE(row(paper).value("ödeme").isNull());
    EXPECT_DOUBLE_EQ(cashOn(yesterday), 250) << "a closed day keeps its figures";
    EXPECT_DOUBLE_EQ(cashOn(today), -250) << "the money goes back today";
    EXPECT_TRUE(inv::holds());
    finish();
  }
}

TEST_F(PaymentTakeBackTest, APaperWithAnyOtherHistoryIsRefusedBeforeAnythingIsAsked) {
  for (const Register& reg : kRegisters) {
    SCOPED_TRACE(reg.window);
    openRegister(reg);
    const qint64 open = addPaper("C-1", 100), endorsed = addPaper("C-2", 100), chain = addPaper("C-3", 100);
    db::exec(QStringLiteral("UPDATE %1 SET ayrıntı = 'Ciro Edildi', ödeme = tutarı, ödemetarihi = ? WHERE id = ?")
                 .arg(table()),
             {iso(today), endorsed});
    listAll();
    typeInGrid(w, chain, papers::Payment, "30");
    const qint64 rest = saved(r->table);
    typeInGrid(w, rest, papers::Payment, "70");  // the remainder paid in its turn
    ASSERT_EQ(row(rest).value("ayrıntı").toString(), policy().family.paidText);
    const auto papersBefore = rowsOf(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table()));

    const struct {
      qint64 id;
      QString refusal;
    } cases[] = {{open, papers::kNoPaymentText}, {endorsed, papers::kHistoryText}, {chain, papers::kHistoryText}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.id);
      takeBack(c.id, std::nullopt);
      ASSERT_EQ(msgs_->calls().size(), 1u) << "refused before the question";
      EXPECT_EQ(msgs_->lastText(), c.refusal);
      EXPECT_EQ(msgs_->lastTitle(), papers::kTakeBackTitle);
      EXPECT_EQ(rowsOf(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table())), papersBefore);
    }
    // The last link of the chain is the paper's own payment: it goes back, and then the first.
    takeBack(rest);
    EXPECT_TRUE(row(rest).value("ayrıntı").isNull());
    takeBack(chain);
    EXPECT_TRUE(row(chain).value("ayrıntı").isNull());
    EXPECT_TRUE(row(rest).isEmpty());
    EXPECT_TRUE(inv::holds());
    finish();
  }
}

// An older file changed a part-paid paper's due date without its remainder following: the
// remainder cannot be told by the paper's fields any more. Opening the paper again would leave
// the remainder open beside it and the party would owe the rest twice, so it is refused.
TEST_F(PaymentTakeBackTest, APartPaymentWhoseRemainderNoLongerMatchesIsRefused) {
  for (const Register& reg : kRegisters) {
    SCOPED_TRACE(reg.window);
    openRegister(reg);
    const qint64 paper = addPaper("D-1", 500);
    listAll();
    typeInGrid(w, paper, papers::Payment, "200");
    ASSERT_EQ(row(paper).value("ayrıntı").toString(), papers::kPartPaid);
    ASSERT_EQ(countOf(table()), 2);
    db::exec(QStringLiteral("UPDATE %1 SET vadetarihi = ? WHERE id = ?").arg(table()),
             {iso(today.addMonths(2)), paper});
    const auto papersBefore = rowsOf(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table()));
    const double cash = cashOn(today);

    takeBack(paper, std::nullopt);
    ASSERT_EQ(msgs_->calls().size(), 1u) << "refused before the question";
    EXPECT_EQ(msgs_->lastText(), papers::kHistoryText);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table())), papersBefore);
    EXPECT_EQ(countOf("evrakgerialma"), 0);
    EXPECT_DOUBLE_EQ(cashOn(today), cash);
    finish();
  }
}

// The receivables over a period count a customer's paper payment on the day it was paid: taken
// back later, that period keeps it and the period of the take-back gives it back, as the cash does.
TEST_F(PaymentTakeBackTest, AnEarlierPeriodsReceivablesKeepAPaymentTakenBackLater) {
  const QDate yesterday = today.addDays(-1);
  const auto periodBalance = [&](const QDate& from, const QDate& to) {
    db::setParameter("tarihler", {{"bastarihi", iso(from)}, {"sontarihi", iso(to)}});
    return db::scalar("SELECT bakiye FROM alacaktarihler WHERE musterino = ?", {kaya}).toDouble();
  };
  for (const Register& reg : kRegisters) {
    openRegister(reg);
    if (!policy().customerParty) {
      w->close();
      pump();
      continue;  // the shop's own papers are no customer's receivables
    }
    SCOPED_TRACE(reg.window);
    const qint64 paper = addPaper("E-1", 500);
    db::exec(QStringLiteral("UPDATE %1 SET tarih = ? WHERE id = ?").arg(table()), {iso(today.addDays(-7)), paper});
    listAll();
    typeInGrid(w, paper, papers::Payment, "400");
    db::exec(QStringLiteral("UPDATE %1 SET ödemetarihi = ? WHERE id = ?").arg(table()), {iso(yesterday), paper});
    const double paidDay = periodBalance(yesterday, yesterday), takeBackDay = periodBalance(today, today);
    ASSERT_DOUBLE_EQ(paidDay, -400);

    takeBack(paper);
    ASSERT_TRUE(row(paper).value("ayrıntı").isNull());
    EXPECT_DOUBLE_EQ(periodBalance(yesterday, yesterday), paidDay) << "a closed period keeps its figures";
    EXPECT_DOUBLE_EQ(periodBalance(today, today), takeBackDay + 400) << "the payment goes back on its day";
    EXPECT_DOUBLE_EQ(periodBalance(yesterday, today), paidDay + takeBackDay + 400);
    finish();
  }
}
