// Amounts typed into the paper registers, as a Turkish user writes them: the cells read them by
// the one number reader and say why they refuse one, and the card never stores a paper of 0.
#include <QRadioButton>

#include "Invariants.h"
#include "NumberTexts.h"
#include "PaperWindowsFixture.h"

namespace {
class PaperAmountsTest : public PaperWindowsTest {};
}  // namespace

// Each text into the face amount and into the payment of a fresh cheque: the value the reader
// makes of it is stored, or the cell says why not and nothing is written.
TEST_F(PaperAmountsTest, TypedCellsReadAmountsAsTurkishWritesThem) {
  auto* w = open<PaperWindow>("Form9");
  ASSERT_NE(w, nullptr);
  key(w, Qt::Key_F5);
  chooseInPicker(kaya);
  w->findChild<QRadioButton*>("Option7")->click();  // every cheque, so the rows stay in view
  for (const numbertexts::Case& c : numbertexts::kCases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    const qint64 face = addCheque("Y-1", 100), payment = addCheque("Y-2", 20000000);
    w->musteri();
    const bool taken = c.amount && *c.amount > 0;

    msgs_->clear();
    typeInGrid(w, face, papers::Amount, text);
    if (taken) {
      EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
      EXPECT_DOUBLE_EQ(paper("musteriçeki", face).value("tutarı").toDouble(), *c.amount);
    } else {
      ASSERT_EQ(msgs_->calls().size(), 1u);
      EXPECT_EQ(msgs_->lastText(), "Tutar hatalı girildi!");
      EXPECT_EQ(msgs_->lastTitle(), "Hata");
      EXPECT_DOUBLE_EQ(paper("musteriçeki", face).value("tutarı").toDouble(), 100);
    }

    msgs_->clear();
    typeInGrid(w, payment, papers::Payment, text);
    const QSqlRecord p = paper("musteriçeki", payment);
    if (taken) {
      EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
      EXPECT_DOUBLE_EQ(p.value("ödeme").toDouble(), *c.amount);
      EXPECT_EQ(p.value("ayrıntı").toString(), "Kısmen Ödendi");
    } else {
      // A payment of 0 is a number the rule refuses; any other text is no amount at all.
      ASSERT_EQ(msgs_->calls().size(), 1u);
      EXPECT_EQ(msgs_->lastText(), c.amount ? "Ödeme tutarı 0'dan büyük olmalıdır!" : "Tutar hatalı girildi!");
      EXPECT_TRUE(p.value("ödeme").isNull());
      EXPECT_TRUE(p.value("ayrıntı").isNull());
    }
    EXPECT_TRUE(inv::holds());
  }
}

// Tutarı "0" on the card: New and Edit both refuse it with the grid's message, and the entry stays
// open; the paper and its ledger entry keep what they were.
TEST_F(PaperAmountsTest, SaveRefusesAFaceOfNothingInEveryRegister) {
  const struct {
    const char* window;
    const char* table;
    double entrySign;
  } registers[] = {{"Form9", "musteriçeki", 1}, {"Form10", "musterisenedi", 1}, {"Form7", "çek", -1},
                   {"Form8", "senet", -1}};
  for (const auto& r : registers) {
    SCOPED_TRACE(r.window);
    auto* w = open<PaperWindow>(r.window);
    ASSERT_NE(w, nullptr);
    const bool customers = w->paperRegister().policy().customerParty;
    const auto pickKaya = [&] {
      key(w, Qt::Key_F5);
      chooseInPicker(kaya);
    };
    if (customers) pickKaya();
    const auto entryAmount = [&](qint64 id) {
      return db::scalar("SELECT ödeme FROM acikhesap WHERE ceksenetno = ?", {id}).toDouble();
    };

    // New.
    key(w, Qt::Key_F2);
    if (!customers) pickKaya();
    type(box(w, "Text10"), "Z-1");
    for (const char* nothing : {"0", "0,00", "0,004"}) {
      SCOPED_TRACE(nothing);
      type(box(w, "Text3"), QString::fromUtf8(nothing));
      msgs_->clear();
      key(w, Qt::Key_F4);
      ASSERT_EQ(msgs_->calls().size(), 1u);
      EXPECT_EQ(msgs_->lastText(), "Tutar hatalı girildi!");
      EXPECT_EQ(msgs_->lastTitle(), "Hata");
      EXPECT_EQ(countOf(QString::fromUtf8(r.table)), 0);
      EXPECT_EQ(countOf("acikhesap"), 0);
      EXPECT_EQ(w->mode(), PaperWindow::Mode::Adding);
    }
    type(box(w, "Text3"), "250");
    key(w, Qt::Key_F4);
    ASSERT_EQ(w->mode(), PaperWindow::Mode::Browse);
    const qint64 id = saved(r.table);
    ASSERT_DOUBLE_EQ(entryAmount(id), r.entrySign * 250);

    // Edit.
    select(w, id);
    key(w, Qt::Key_F3);
    ASSERT_EQ(w->mode(), PaperWindow::Mode::Changing);
    type(box(w, "Text3"), "0");
    msgs_->clear();
    key(w, Qt::Key_F4);
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastText(), "Tutar hatalı girildi!");
    EXPECT_EQ(w->mode(), PaperWindow::Mode::Changing);
    EXPECT_DOUBLE_EQ(paper(r.table, id).value("tutarı").toDouble(), 250);
    EXPECT_DOUBLE_EQ(entryAmount(id), r.entrySign * 250);
    EXPECT_TRUE(inv::holds());
    w->close();
    pump();
    db::exec(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(r.table)));
    db::exec("DELETE FROM acikhesap");
  }
}
