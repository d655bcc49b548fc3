// A document whose papers or instalments were handled since it was stored (a cheque part paid, an
// instalment collected) may still have its header corrected: with its lines, kind, amount, party
// and date as stored, F4 keeps its settlement whole (no dialog; its ledger entries take a changed
// invoice number) and writes the header anew. Anything that would change the payment is refused
// with the handled message, and nothing is written.
#include <QLineEdit>

#include "UnchangedCorrectionFixture.h"

namespace {

struct HandledCase {
  const char* what;
  Side side;
  const char* kind;
  Since since;
};

const HandledCase kHandled[] = {
    {"taksitli satış, bir taksiti tahsil edilmiş", Side::Sale, "Taksitli", Since::InstalmentCollected},
    {"çek ve senetle satış, çeki kısmen ödenmiş", Side::Sale, "Çek - Senet", Since::ChequePartPaid},
    {"kendi çekimle alış, çeki kısmen ödenmiş", Side::Purchase, "Çek - Senet", Since::ChequePartPaid},
};

class HeaderOnlyCorrection : public UnchangedCorrection {
 protected:
  void store(const HandledCase& c) {
    clearDocuments();
    if (c.side == Side::Sale) storeSale(QString::fromUtf8(c.kind));
    else storePurchase(QString::fromUtf8(c.kind));
    if (!HasFatalFailure()) handleSince(c.since, c.side);
  }
  doc::DocumentFrame* correction(Side side) {
    return side == Side::Sale ? static_cast<doc::DocumentFrame*>(saleCorrection())
                              : static_cast<doc::DocumentFrame*>(purchaseCorrection());
  }
  static QString handledText(Side side) {
    return side == Side::Sale ? correction::kHandledSince : correction::kPurchaseHandledSince;
  }
  static void retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    key(box, Qt::Key_Backspace);
    type(box, text);
  }
};

}  // namespace

TEST_F(HeaderOnlyCorrection, TheTaxDataOfAHandledDocumentIsCorrectedAndItsPaymentStays) {
  for (const HandledCase& c : kHandled) {
    SCOPED_TRACE(c.what);
    store(c);
    if (HasFatalFailure()) return;
    const bool sale = c.side == Side::Sale;
    const QString lines = sale ? "satış" : "stokgiriş", summary = sale ? "satışayrıntı" : "stokgirişayrıntı";
    const QList<snap::Table> kept = snap::leavingOut({{lines, {"vergidaire", "vergino"}}, {summary, {"vergidaire", "vergino"}}});
    const snap::Snapshot before = snap::take(kept);
    QPointer<doc::DocumentFrame> w = correction(c.side);
    ASSERT_NE(w, nullptr);
    retype(w->Text25, "Bornova");
    retype(w->Text26, "9876543210");
    const std::size_t boxes = msgs_->calls().size();
    key(w, Qt::Key_F4);
    pump();
    EXPECT_EQ(msgs_->calls().size(), boxes) << msgs_->lastText().toStdString();
    EXPECT_EQ(windows::find("Form72"), nullptr);
    EXPECT_EQ(windows::find("Form73"), nullptr);
    EXPECT_EQ(windows::find("Form69"), nullptr);
    EXPECT_TRUE(w.isNull() || !w->isVisible()) << "settled and closed";
    EXPECT_EQ(snap::diff(before, snap::take(kept)), QStringList{}) << "the payment stays whole";
    for (const QString& table : {lines, summary})
      EXPECT_EQ(db::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE vergidaire = 'Bornova' AND vergino = "
                                          "'9876543210'")
                               .arg(table))
                    .toInt(),
                db::scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt())
          << table.toStdString();
    EXPECT_TRUE(inv::holds());
    delete w.data();  // a window left open is not taken up by the next case
    pump();
  }
}

// The purchase's invoice number is typed in its window: its summary, its lines and the ledger
// entries that carried the old number take the new one; the rest of its payment stays.
TEST_F(HeaderOnlyCorrection, ANewInvoiceNumberReachesTheEntriesThatCarriedTheOld) {
  store(kHandled[2]);
  if (HasFatalFailure()) return;
  const int carried = db::scalar("SELECT count(*) FROM acikhesap WHERE girisno = 40 AND faturano = 'F-55'").toInt();
  ASSERT_GT(carried, 0);
  const QList<snap::Table> kept =
      snap::leavingOut({{"stokgiriş", {"faturano"}}, {"stokgirişayrıntı", {"faturano"}}, {"acikhesap", {"faturano"}}});
  const snap::Snapshot before = snap::take(kept);
  QPointer<doc::DocumentFrame> w = correction(Side::Purchase);
  ASSERT_NE(w, nullptr);
  retype(w->Text23, "F-56");
  key(w, Qt::Key_F4);
  pump();
  EXPECT_TRUE(w.isNull() || !w->isVisible());
  EXPECT_EQ(snap::diff(before, snap::take(kept)), QStringList{});
  EXPECT_EQ(db::scalar("SELECT count(*) FROM acikhesap WHERE girisno = 40 AND faturano = 'F-56'").toInt(), carried);
  EXPECT_EQ(db::scalar("SELECT count(*) FROM acikhesap WHERE faturano = 'F-55'").toInt(), 0);
  EXPECT_EQ(db::scalar("SELECT faturano FROM stokgirişayrıntı WHERE girişkodu = 40").toString(), "F-56");
  EXPECT_TRUE(inv::holds());
}

// Another party, another kind, another amount or another day would change the payment that was
// handled: refused as before, nothing written, the window stays.
TEST_F(HeaderOnlyCorrection, WhatWouldChangeTheHandledPaymentIsRefused) {
  enum class Change { Party, Kind, Discount, Date };
  const struct {
    const char* what;
    Change change;
  } changes[] = {{"başka cari", Change::Party},
                 {"başka ödeme şekli", Change::Kind},
                 {"iskonto", Change::Discount},
                 {"başka gün", Change::Date}};
  for (const HandledCase& c : kHandled) {
    for (const auto& ch : changes) {
      SCOPED_TRACE(std::string(c.what) + ", " + ch.what);
      store(c);
      if (HasFatalFailure()) return;
      const snap::Snapshot before = snap::take();
      QPointer<doc::DocumentFrame> w = correction(c.side);
      ASSERT_NE(w, nullptr);
      switch (ch.change) {
        case Change::Party:
          w->customerChosen(db::row("SELECT * FROM musteri WHERE müşterino = ?", {can_}));
          break;
        case Change::Kind:
          w->Combo2->setCurrentText("Açık Hsp.");
          break;
        case Change::Discount:
          retype(w->Text9, "5");
          key(w->Text9, Qt::Key_Return);
          break;
        case Change::Date:
          w->DTPicker1->setDate(w->DTPicker1->date().addDays(1));
          break;
      }
      pump();
      key(w, Qt::Key_F4);
      pump();
      EXPECT_EQ(msgs_->lastText(), handledText(c.side));
      EXPECT_EQ(snap::diff(before, snap::take()), QStringList{});
      ASSERT_FALSE(w.isNull());
      EXPECT_TRUE(w->isVisible());
      delete w.data();
      pump();
    }
  }
}
