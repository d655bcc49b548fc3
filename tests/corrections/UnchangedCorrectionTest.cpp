// A stored document of each kind, opened for correction and confirmed with nothing changed,
// leaves every stored row as it was: the document, its ledger, its papers, its instalments and
// their shares and payments, and the running totals. With one quantity changed, only what follows
// from the quantity differs.
//
// Each stored document is first settled through the correction window itself
// (UnchangedCorrectionFixture.h).
//
// Columns that may differ (snap::storedTables): the row key `id` of each table, since a document
// written again gets new keys, and `acikhesap`.`ceksenetno`, the key of the paper an entry names.
//
// Every stored document is of a past day, and its party has been renamed on the card since. A
// document whose papers or instalments were handled since (a cheque part paid, an instalment
// collected) is settled again as it stands; with a quantity changed it is refused.
#include "UnchangedCorrectionFixture.h"

namespace {

const Case kCases[] = {
    {"peşin satış", Side::Sale, "Peşin", {{"acikhesap", {"tutarı", "ödeme"}}}},
    {"peşin satış, carisiz", Side::Sale, "Peşin", {}, true},
    {"kartla satış, 2. hesap, taksitli çekim", Side::Sale, "Kredi Kartı", {}},
    {"açık hesap, vadesi 17.01.2027", Side::Sale, "Açık Hsp.", {{"acikhesap", {"tutarı"}}}},
    {"çek ve senet, borçluları değişmiş", Side::Sale, "Çek - Senet", {{"acikhesap", {"tutarı"}}}},
    // The amount split changes with the quantity: the debt is split anew on its own days (its
    // day and its first due date stay), its shares recorded anew, and its down payment given back
    // and taken again today.
    {"taksitli, geçmişte bölünmüş", Side::Sale, "Taksitli",
     {{"taksit", {"borç", "taksittutarı"}}, {"taksitpayı", {"*"}}, {"taksittahsilat", {"*"}}}},
    {"peşin alış", Side::Purchase, "Peşin", {{"acikhesap", {"tutarı", "ödeme"}}}},
    {"açık hesap alış, vadesi 15.01.2027", Side::Purchase, "Açık Hsp.", {{"acikhesap", {"tutarı"}}}},
    {"depodaki eski stok", Side::Purchase, "Depodaki Eski Stok", {}},
    {"kendi çek ve senedimle alış, alacaklıları değişmiş", Side::Purchase, "Çek - Senet", {{"acikhesap", {"tutarı"}}}},
    {"müşteri çekleri ciro edilerek alış", Side::Purchase, "Çek - Senet", {{"acikhesap", {"tutarı"}}}, false, 0,
     Endorsed::BesideOwnCheque},
    {"yalnız müşteri çekleri ciro edilerek, vadesi seçilmiş", Side::Purchase, "Çek - Senet",
     {{"acikhesap", {"tutarı"}}}, false, 0, Endorsed::Alone},
    // Handled since: the header may still be corrected; a changed quantity is refused.
    {"taksitli, bir taksiti tahsil edilmiş", Side::Sale, "Taksitli", {}, false, 0, Endorsed::None,
     Since::InstalmentCollected},
    {"çek ve senet, çeki kısmen ödenmiş", Side::Sale, "Çek - Senet", {}, false, 0, Endorsed::None,
     Since::ChequePartPaid},
    {"kendi çekimle alış, çeki kısmen ödenmiş", Side::Purchase, "Çek - Senet", {}, false, 0, Endorsed::None,
     Since::ChequePartPaid},
};

}  // namespace

TEST_F(UnchangedCorrection, ConfirmedWithNothingChangedEveryStoredRowStays) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    clearDocuments();
    storeCase(c);
    if (HasFatalFailure()) return;
    const snap::Snapshot before = snap::take();
    correctUnchanged(c, false);
    if (HasFatalFailure()) return;
    EXPECT_EQ(snap::diff(before, snap::take()), QStringList{});
    EXPECT_TRUE(inv::holds());
  }
}

TEST_F(UnchangedCorrection, WithOneQuantityChangedOnlyWhatFollowsFromItDiffers) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    clearDocuments();
    storeCase(c);
    if (HasFatalFailure()) return;
    if (c.handled()) {
      // Its payment can no longer follow another amount: refused, nothing written.
      const snap::Snapshot before = snap::take();
      QPointer<doc::DocumentFrame> w = c.side == Side::Sale ? static_cast<doc::DocumentFrame*>(saleCorrection())
                                                            : static_cast<doc::DocumentFrame*>(purchaseCorrection());
      ASSERT_NE(w, nullptr);
      changeQuantity(w);
      key(w, Qt::Key_F4);
      pump();
      EXPECT_EQ(msgs_->lastText(),
                c.side == Side::Sale ? correction::kHandledSince : correction::kPurchaseHandledSince);
      EXPECT_TRUE(w && w->isVisible());
      EXPECT_EQ(snap::diff(before, snap::take()), QStringList{});
      delete w.data();
      pump();
      EXPECT_TRUE(inv::holds());
      continue;
    }
    const QList<snap::Table> kept = snap::leavingOut(quantityFollows(c.side, c.follows));
    const snap::Snapshot before = snap::take(kept);
    const snap::Snapshot whole = snap::take();
    correctUnchanged(c, true);
    if (HasFatalFailure()) return;
    EXPECT_EQ(snap::diff(before, snap::take(kept)), QStringList{});
    // The quantity did change: the lines and the summary carry it.
    const QString lines = c.side == Side::Sale ? "satış" : "stokgiriş";
    const QString summary = c.side == Side::Sale ? "satışayrıntı" : "stokgirişayrıntı";
    EXPECT_TRUE(snap::changedTables(whole, snap::take()).contains(lines));
    EXPECT_TRUE(snap::changedTables(whole, snap::take()).contains(summary));
    EXPECT_EQ(db::scalar(QStringLiteral("SELECT miktar FROM %1").arg(lines)).toDouble(), 3);
    EXPECT_TRUE(inv::holds());
  }
}

// The supplier payment of a purchase settled again starts with the customer's cheques endorsed
// into it, their customer shown; a cheque taken out of the basket goes back to the portfolio with
// the endorser and the note it had before it was passed on.
TEST_F(UnchangedCorrection, ACheckTakenOutOfTheBasketGoesBackAsItWas) {
  const qint64 mc1 = portfolioCheque("MC1", 60), mc2 = portfolioCheque("MC2", 20);
  const QSqlRecord before = db::row("SELECT * FROM musteriçeki WHERE id = ?", {mc1});
  storePurchase("Çek - Senet", {mc1, mc2});
  ASSERT_EQ(db::scalar("SELECT ayrıntı FROM musteriçeki WHERE id = ?", {mc1}).toString(), "Ciro Edildi");

  QPointer<Form113> w = purchaseCorrection();
  ASSERT_NE(w, nullptr);
  auto* d = qobject_cast<Form69*>(settle(w.data(), "Form69"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->DataGrid2->model()->rowCount(), 2);
  EXPECT_EQ(d->Label24->text(), "80,00");
  EXPECT_EQ(d->Label30->text(), "45") << "days to maturity counted from today, as the first save counted them";
  EXPECT_EQ(d->Label4->text(), QString::number(can_));
  EXPECT_EQ(d->Text13->text(), "Can");
  EXPECT_EQ(d->Text12->text(), "Yıldız");
  EXPECT_EQ(d->Label5->text(), "6,00") << "236 less 50, the own cheque's 100 and the cheques' 80";

  // MC1 out: F7 on its row.
  d->DataGrid2->setCurrentIndex(d->DataGrid2->model()->index(0, 0));
  key(d->DataGrid2, Qt::Key_F7);
  EXPECT_EQ(d->DataGrid2->model()->rowCount(), 1);
  confirm(w.data(), d);
  const QSqlRecord after = db::row("SELECT * FROM musteriçeki WHERE id = ?", {mc1});
  for (int i = 0; i < before.count(); ++i)
    EXPECT_EQ(after.value(i), before.value(i)) << before.fieldName(i).toStdString();
  EXPECT_EQ(db::scalar("SELECT ayrıntı FROM musteriçeki WHERE id = ?", {mc2}).toString(), "Ciro Edildi");
  EXPECT_EQ(db::scalar("SELECT aciklama FROM musteriçeki WHERE id = ?", {mc2}).toString(),
            "Verilen Cari=Mehmet Demir")
      << "passed on again to the same supplier, renamed since: the payee it was given to";
  EXPECT_EQ(db::scalar("SELECT count(*) FROM ciroöncesi WHERE çekid = ?", {mc1}).toInt(), 0);
  EXPECT_TRUE(inv::holds());
}

// The dialogs of a correction start with the terms the document was settled on.
TEST_F(UnchangedCorrection, TheDialogsStartWithTheStoredTerms) {
  const struct {
    const char* kind;
    const char* dialog;
  } cases[] = {{"Kredi Kartı", "Form64"}, {"Açık Hsp.", "Form71"}, {"Taksitli", "Form72"}, {"Çek - Senet", "Form73"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    clearDocuments();
    storeSale(QString::fromUtf8(c.kind));
    if (HasFatalFailure()) return;
    QPointer<Form118> w = saleCorrection();
    SettlementDialog* d = settle(w.data(), c.dialog);
    ASSERT_NE(d, nullptr);
    if (auto* card = qobject_cast<Form64*>(d)) {
      EXPECT_EQ(card->Text7->text(), "2");
      EXPECT_EQ(card->Text1->text(), "Garanti");
      EXPECT_TRUE(card->Option2->isChecked());
    } else if (auto* split = qobject_cast<InstalmentDialog*>(d)) {
      EXPECT_EQ(split->Text19->text(), "36");
      EXPECT_EQ(split->Text22->text(), "20");
    } else if (auto* papers = qobject_cast<ChequeNoteDialog*>(d)) {
      EXPECT_EQ(papers->Text4->text(), "Kaya İnşaat");
    } else {
      EXPECT_EQ(d->DTPicker1->date(), kDue);
    }
    key(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
    pump();
    delete w.data();
  }
}

// Confirmed unchanged twice in a row, and after the dialog was left once with Esc: the second
// settlement reads the terms the first one wrote, so nothing stored moves either time.
TEST_F(UnchangedCorrection, TwiceInARowAndAfterEscEveryStoredRowStays) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    clearDocuments();
    storeCase(c);
    if (HasFatalFailure()) return;
    const snap::Snapshot before = snap::take();
    // Esc in the dialog: the window stays open on the document and nothing is written.
    const bool sale = c.side == Side::Sale;
    // A handled document opens no dialog to leave.
    if (!c.settledAtOnce() && !c.handled()) {
      QPointer<doc::DocumentFrame> w = sale ? static_cast<doc::DocumentFrame*>(saleCorrection())
                                            : static_cast<doc::DocumentFrame*>(purchaseCorrection());
      ASSERT_NE(w, nullptr);
      key(w, Qt::Key_F4);
      pump();
      QWidget* d = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::focusWidget();
      ASSERT_NE(d, nullptr);
      key(d, Qt::Key_Escape);
      pump();
      EXPECT_TRUE(w && w->isVisible());
      EXPECT_EQ(snap::diff(before, snap::take()), QStringList{});
      delete w.data();
      pump();
    }
    correctUnchanged(c, false);
    if (HasFatalFailure()) return;
    EXPECT_EQ(snap::diff(before, snap::take()), QStringList{}) << "first";
    correctUnchanged(c, false);
    if (HasFatalFailure()) return;
    EXPECT_EQ(snap::diff(before, snap::take()), QStringList{}) << "second";
    EXPECT_TRUE(inv::holds());
  }
}

// A card sale corrected to cash and back to the card on the same terminal and kind stands as it
// was stored.
TEST_F(UnchangedCorrection, ACardSaleCorrectedToCashAndBackStandsAsItWas) {
  storeSale("Kredi Kartı");
  if (HasFatalFailure()) return;
  // The cash pair the customer has meanwhile gives him a running total, left at 0 when the pair
  // goes: the totals are compared by the invariants instead.
  const QList<snap::Table> kept = snap::leavingOut({{"caribakiye", {"*"}}});
  const snap::Snapshot before = snap::take(kept);
  {
    QPointer<Form118> w = saleCorrection();
    ASSERT_NE(w, nullptr);
    w->Combo2->setCurrentText("Peşin");
    confirm(w.data(), settle(w.data(), nullptr));
  }
  EXPECT_EQ(db::scalar("SELECT ayrıntı FROM satışayrıntı WHERE satışkodu = 50").toString(), "Peşin");
  EXPECT_TRUE(inv::holds());
  QPointer<Form118> w = saleCorrection();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Combo2->currentText(), "Peşin");
  w->Combo2->setCurrentText("Kredi Kartı");
  auto* card = qobject_cast<Form64*>(settle(w.data(), "Form64"));
  ASSERT_NE(card, nullptr);
  for (int row = 0; row < card->DataGrid1->model()->rowCount() && card->Text7->text() != "2"; ++row)
    card->DataGrid1->setCurrentIndex(card->DataGrid1->model()->index(row, 0));
  card->Option2->setChecked(true);
  confirm(w.data(), card);
  EXPECT_EQ(snap::diff(before, snap::take(kept)), QStringList{});
  EXPECT_DOUBLE_EQ(db::scalar("SELECT total(tborç) + total(tödeme) FROM caribakiye WHERE musterino = ?", {ahmet_})
                       .toDouble(),
                   0);
  EXPECT_TRUE(inv::holds());
}

// A purchase paid with endorsed cheques, one of which has since gone from the register: the
// correction confirmed unchanged leaves the other where it was and the books whole.
TEST_F(UnchangedCorrection, AnEndorsedChequeGoneSinceLeavesTheBooksWhole) {
  const qint64 mc1 = portfolioCheque("MC1", 60), mc2 = portfolioCheque("MC2", 20);
  storePurchase("Çek - Senet", {mc1, mc2});
  if (HasFatalFailure()) return;
  db::exec("DELETE FROM musteriçeki WHERE id = ?", {mc2});
  db::exec("DELETE FROM acikhesap WHERE ayrıntı = 'Çek Alındı' AND ceksenetno = ?", {mc2});
  db::exec("DELETE FROM ciroöncesi WHERE çekid = ?", {mc2});
  const snap::Snapshot before = snap::take();
  QPointer<Form113> w = purchaseCorrection();
  ASSERT_NE(w, nullptr);
  auto* d = qobject_cast<Form69*>(settle(w.data(), "Form69"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->DataGrid2->model()->rowCount(), 1);
  key(d->focusWidget() ? d->focusWidget() : d, Qt::Key_F11);
  pump();
  if (w && w->isVisible()) {
    // Refused: nothing stored moved.
    EXPECT_EQ(snap::diff(before, snap::take()), QStringList{});
  } else {
    // Settled again: the endorsement entry is MC1's 60 alone, and the supplier is owed the 20
    // the gone cheque no longer pays.
    EXPECT_EQ(db::scalar("SELECT ayrıntı FROM musteriçeki WHERE id = ?", {mc1}).toString(), "Ciro Edildi");
    EXPECT_DOUBLE_EQ(
        db::scalar("SELECT total(ödeme) FROM acikhesap WHERE girisno = 40 AND aciklama LIKE 'Ciro%'").toDouble(), -60);
    EXPECT_EQ(snap::changedTables(before, snap::take()), (QStringList{"acikhesap", "caribakiye"}));
  }
  EXPECT_TRUE(inv::holds());
}

// A sale finished at the counter, by keys and its own dialogs, corrected as the invoice list hands
// it on, twice. The correction stamps its boxes on the lines and the summary: a counter sale's
// empty customer fields (NULL) come back as no customer (0 and empty texts), and its ledger rows'
// empty invoice number as an empty text, which every list and report reads alike; the rest stays
// as it was.
TEST_F(UnchangedCorrection, ACounterSaleCorrectedUnchangedStays) {
  const struct {
    const char* kind;
    const char* dialog;      // the counter's
    const char* correction;  // the correction's
  } cases[] = {{"Peşin", nullptr, nullptr},
               {"Kredi Kartı", "Form64", "Form64"},
               {"Açık Hsp.", "Form61", "Form71"},
               {"Taksitli", "Form63", "Form72"},
               {"Çek - Senet", "Form70", "Form73"}};
  const QStringList stamp{"carino", "faturano", "vergidaire", "vergino"};
  const QList<snap::Table> kept =
      snap::leavingOut({{"satış", stamp}, {"satışayrıntı", stamp}, {"acikhesap", {"faturano"}}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    clearDocuments();
    QPointer<Form3> sale = cashSale();
    ASSERT_NE(sale, nullptr);
    const qint64 n = sale->documentNumber();
    scan(sale, "118");
    key(sale->Text3, Qt::Key_Return);
    pump();
    sale->Combo2->setCurrentText(QString::fromUtf8(c.kind));
    key(sale->Text1, Qt::Key_F4);
    pump();
    if (c.dialog) {
      auto* d = qobject_cast<SettlementDialog*>(windows::find(QString::fromUtf8(c.dialog)));
      ASSERT_NE(d, nullptr);
      // The counter's open-account and paper dialogs take their customer from the picker.
      if (QString::fromUtf8(c.dialog) == "Form61" || QString::fromUtf8(c.dialog) == "Form70")
        d->customerChosen(db::row("SELECT * FROM musteri WHERE müşterino = ?", {ahmet_}));
      if (auto* card = qobject_cast<Form64*>(d)) {
        for (int row = 0; row < card->DataGrid1->model()->rowCount() && card->Text7->text() != "2"; ++row)
          card->DataGrid1->setCurrentIndex(card->DataGrid1->model()->index(row, 0));
        card->Option2->setChecked(true);
      } else if (auto* split = qobject_cast<InstalmentDialog*>(d)) {
        split->Text22->setText("20");
        split->Text19->setText("3");
      } else if (auto* papers = qobject_cast<ChequeNoteDialog*>(d)) {
        papers->Text27->setText("10");
        papers->Text14->setText("50");
        papers->Text10->setText("C-9");
        papers->DTPicker3->setDate(QDate::currentDate().addDays(40));
      } else {
        d->Text27->setText("15");
        d->DTPicker1->setDate(kDue);
      }
      key(d->focusWidget() ? d->focusWidget() : d, Qt::Key_F11);
      pump();
    }
    ASSERT_EQ(db::scalar("SELECT count(*) FROM satışayrıntı WHERE satışkodu = ?", {n}).toInt(), 1)
        << msgs_->lastText().toStdString();
    delete sale.data();
    ASSERT_TRUE(inv::holds());
    const snap::Snapshot before = snap::take(kept);
    for (int round = 0; round < 2; ++round) {
      db::exec("UPDATE düzeltno SET satisno = ?", {n});
      QPointer<Form118> w = open<Form118>("Form118");
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->Combo2->currentText(), QString::fromUtf8(c.kind));
      SettlementDialog* d = settle(w.data(), c.correction);
      if (c.correction) ASSERT_NE(d, nullptr) << msgs_->lastText().toStdString();
      confirm(w.data(), d);
      EXPECT_EQ(snap::diff(before, snap::take(kept)), QStringList{}) << round;
      EXPECT_EQ(db::scalar("SELECT count(*) FROM satışayrıntı WHERE satışkodu = ? AND coalesce(faturano, '') = ''",
                           {n})
                    .toInt(),
                1);
    }
    EXPECT_TRUE(inv::holds());
  }
}

// A correction with a quantity changed, given up by Esc in its dialog and Esc on the window,
// writes nothing; opened again and confirmed unchanged, it leaves the stored document as it was.
TEST_F(UnchangedCorrection, ALeftCorrectionChangesNothingAndIsNotTakenUpAgain) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    clearDocuments();
    storeCase(c);
    if (HasFatalFailure()) return;
    if (c.settledAtOnce() || c.handled()) continue;
    const snap::Snapshot before = snap::take();
    const bool sale = c.side == Side::Sale;
    QPointer<doc::DocumentFrame> w = sale ? static_cast<doc::DocumentFrame*>(saleCorrection())
                                          : static_cast<doc::DocumentFrame*>(purchaseCorrection());
    ASSERT_NE(w, nullptr);
    changeQuantity(w);
    key(w, Qt::Key_F4);
    pump();
    // Esc in the dialog, then Esc on the window: the correction is given up.
    QWidget* d = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::focusWidget();
    ASSERT_NE(d, nullptr);
    key(d, Qt::Key_Escape);
    pump();
    msgs_->clear();
    key(w, Qt::Key_Escape);
    pump();
    EXPECT_EQ(snap::diff(before, snap::take()), QStringList{});
    EXPECT_TRUE(inv::holds());
    delete w.data();
    pump();
    // Opened again, it shows the stored document, not the quantity given up.
    correctUnchanged(c, false);
    if (HasFatalFailure()) return;
    EXPECT_EQ(snap::diff(before, snap::take()), QStringList{}) << "reopened";
  }
}
