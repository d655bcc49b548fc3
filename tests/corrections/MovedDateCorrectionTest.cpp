// A stored document moved to another day by its correction takes its terms along: the due date
// of its open-account debt and its instalment schedule (the debt's day and every due date) move
// by as many days as its date (the schedule: InstalmentCorrectionTest). Left on its day, every
// stored term stands (UnchangedCorrectionTest).
#include "UnchangedCorrectionFixture.h"

namespace {

class MovedDateCorrection : public UnchangedCorrection {
 protected:
  // The debit's day and due date (a sale's "Satış", a purchase's "Alış").
  static QSqlRecord debit(Side side) {
    return side == Side::Sale ? db::row("SELECT tarih, vadetarihi FROM acikhesap WHERE satisno = 50 AND ayrıntı = 'Satış'")
                              : db::row("SELECT tarih, vadetarihi FROM acikhesap WHERE girisno = 40 AND ayrıntı = 'Alış'");
  }
  static QDate dateOf(const QVariant& v) { return QDate::fromString(v.toString(), Qt::ISODate); }
};

}  // namespace

TEST_F(MovedDateCorrection, AnOpenAccountDueDateMovesWithTheDocument) {
  const struct {
    const char* what;
    Side side;
    const char* dialog;
  } cases[] = {{"açık hesap satış", Side::Sale, "Form71"}, {"açık hesap alış", Side::Purchase, "Form68"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearDocuments();
    const bool sale = c.side == Side::Sale;
    if (sale) storeSale("Açık Hsp.");
    else storePurchase("Açık Hsp.");
    if (HasFatalFailure()) return;
    const QSqlRecord stored = debit(c.side);
    const QDate day = dateOf(stored.value("tarih")), due = dateOf(stored.value("vadetarihi"));
    ASSERT_TRUE(day.isValid() && due.isValid());

    QPointer<doc::DocumentFrame> w = sale ? static_cast<doc::DocumentFrame*>(saleCorrection())
                                          : static_cast<doc::DocumentFrame*>(purchaseCorrection());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->DTPicker1->date(), day);
    typeDate(w, day.addDays(kMovedDays));
    if (HasFatalFailure()) return;
    SettlementDialog* d = settle(w.data(), c.dialog);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->DTPicker1->date(), due.addDays(kMovedDays)) << "the dialog offers the moved due date";
    confirm(w.data(), d);
    const QSqlRecord after = debit(c.side);
    EXPECT_EQ(dateOf(after.value("tarih")), day.addDays(kMovedDays));
    EXPECT_EQ(dateOf(after.value("vadetarihi")), due.addDays(kMovedDays));
    EXPECT_TRUE(inv::holds());
  }
}

// An open-account sale due on its own day, moved three weeks on, falls due on the new day: never
// before the debt it books.
TEST_F(MovedDateCorrection, ASaleDueOnItsDayStaysDueOnItsNewDay) {
  roughSale("Açık Hsp.");
  {
    QPointer<Form118> w = saleCorrection();
    ASSERT_NE(w, nullptr);
    SettlementDialog* d = settle(w.data(), "Form71");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->DTPicker1->date(), kSaleDay);
    confirm(w.data(), d);
  }
  ASSERT_EQ(dateOf(debit(Side::Sale).value("vadetarihi")), kSaleDay);
  QPointer<Form118> w = saleCorrection();
  ASSERT_NE(w, nullptr);
  typeDate(w, kSaleDay.addDays(kMovedDays));
  if (HasFatalFailure()) return;
  confirm(w.data(), settle(w.data(), "Form71"));
  EXPECT_EQ(dateOf(debit(Side::Sale).value("vadetarihi")), kSaleDay.addDays(kMovedDays));
  EXPECT_TRUE(inv::holds());
}
