/*
 * Drives the register windows as a user would, with keys, clicks and typed cells, and checks what
 * lands in the paper tables and in the acikhesap ledger. Form9 and Form10 hold the customers'
 * cheques and notes, Form7 and Form8 the own ones, and several tests loop over the four with a
 * table of their columns. An entry starts with F2 or F3, is saved with F4 and is dropped by a
 * click on the grid; payments go through a grid cell or Command5. Message boxes are recorded and
 * answered by msgs_, and musteri() reloads the list after rows are inserted directly.
 */
#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "PaperWindowsFixture.h"
#include "data/Session.h"
#include "Invariants.h"
#include "Keys.h"

// Walks one cheque through save at 100, change to 300 and delete. The ledger must follow with a
// single entry linked by ceksenetno: created at 100, updated in place to 300, gone with the paper.
TEST_F(PaperWindowsTest, CustomerChequeEnteredChangedAndDeletedWithItsEntry) {
  auto* w = open<PaperWindow>("Form9");
  ASSERT_NE(w, nullptr);
  // Typing a surname prefix makes the first match the current customer, whose name then fills
  // Text4 on F2. Form10, the other customer register, refuses F2 while no customer is chosen.
  type(box(w, "Text9"), "Ka");
  EXPECT_EQ(w->Label12->text(), QString::number(kaya));
  EXPECT_EQ(w->Text12->text(), "Ahmet");
  key(w, Qt::Key_F2);
  EXPECT_EQ(box(w, "Text4")->text(), "Ahmet Kaya");
  type(box(w, "Text10"), "C-1");
  type(box(w, "Text3"), "100");
  w->DTPicker2->setDate(today.addMonths(3));
  key(w, Qt::Key_F4);
  const qint64 id = saved("musteriçeki");
  QSqlRecord c = paper("musteriçeki", id);
  EXPECT_DOUBLE_EQ(c.value("tutarı").toDouble(), 100);
  EXPECT_EQ(c.value("musterino").toLongLong(), kaya);
  EXPECT_EQ(c.value("borçlu").toString(), "Ahmet Kaya");
  const auto entries = rowsOf("SELECT * FROM acikhesap");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_DOUBLE_EQ(entries[0]["ödeme"].toDouble(), 100);
  EXPECT_EQ(entries[0]["ayrıntı"].toString(), "Çek Alındı");
  EXPECT_EQ(entries[0]["aciklama"].toString(), "Çek Girişi");
  EXPECT_EQ(entries[0]["ödemetarihi"].toString(), iso(today));
  EXPECT_EQ(entries[0]["vadetarihi"].toString(), iso(today.addMonths(3)));
  EXPECT_EQ(entries[0]["ceksenetno"].toLongLong(), id);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT round(tborç + cborç + sborç + acikborc - tödeme - cödeme - södeme - "
                              "aciködeme, 2) FROM caribakiye WHERE musterino = ?", {kaya}).toDouble(), 0.0);

  // No reply is queued here, so the default answer of msgs_ lets the change go ahead.
  key(w, Qt::Key_F3);
  EXPECT_EQ(msgs_->lastText(), "Değiştirmek istediğinizden eminmisiniz?");
  type(box(w, "Text3"), "300");
  key(w, Qt::Key_F4);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM acikhesap").toDouble(), 300);
  EXPECT_EQ(countOf("acikhesap"), 1);

  key(w, Qt::Key_F7);
  EXPECT_EQ(countOf("musteriçeki"), 0);
  EXPECT_EQ(countOf("acikhesap"), 0);
}

// One cheque of 100 is paid down in three steps: 40 leaves 60, 25 of that leaves 35, and 35 closes
// it. Each part payment settles its row and opens a new one with the rest in devreden, while the
// ledger keeps the one entry made when the cheque was saved.
TEST_F(PaperWindowsTest, GridPaymentsOnACustomerCheque) {
  auto* w = open<PaperWindow>("Form9");
  w->Command6->click();
  EXPECT_EQ(ActiveRegister::aktifform, "Form9");
  chooseInPicker(kaya);
  EXPECT_EQ(w->Label12->text(), QString::number(kaya));
  w->findChild<QRadioButton*>("Option7")->click();  // every cheque, so rows stay in view
  key(w, Qt::Key_F2);
  for (auto [name, text] : {std::pair{"Text10", "C-7"}, {"Text1", "Ziraat"}, {"Text2", "İzmir"},
                            {"Text5", "Konak"}, {"Text6", "55"}, {"Text7", "Veli"}, {"Text3", "100"}})
    type(box(w, name), QString::fromUtf8(text));
  w->DTPicker1->setDate(today.addDays(-3));
  key(w, Qt::Key_F4);
  const qint64 id = saved("musteriçeki");

  // Column 5 is the payment cell; further down, column 4 is the carried amount, and column 3 in
  // the note test is the face amount.
  typeInGrid(w, id, 5, "40");
  QSqlRecord c = paper("musteriçeki", id);
  EXPECT_EQ(c.value("ayrıntı").toString(), "Kısmen Ödendi");
  EXPECT_EQ(c.value("ödemetarihi").toString(), iso(today));
  const qint64 rest = saved("musteriçeki");
  ASSERT_NE(rest, id);
  // The remainder stands for the same paper with less to pay: its amount, 100 - 40, is in
  // devreden, and number, name, bank details, dates and party are copied so that it can be found
  // and collected like the first row.
  QSqlRecord r = paper("musteriçeki", rest);
  EXPECT_DOUBLE_EQ(r.value("devreden").toDouble(), 60);
  for (const char* f : {"çekno", "borçlu", "bankaadı", "bankaili", "şubesi", "çekhesapno", "ciroeden", "tarih",
                        "vadetarihi", "musterino"})
    EXPECT_EQ(r.value(f), c.value(f)) << f;

  msgs_->clear();
  // Zero counts as no payment: the row stays open and no further remainder is made.
  typeInGrid(w, rest, 5, "0");
  EXPECT_TRUE(paper("musteriçeki", rest).value("ödeme").isNull());
  EXPECT_EQ(countOf("musteriçeki"), 2);

  typeInGrid(w, rest, 5, "25");
  const qint64 third = saved("musteriçeki");
  EXPECT_DOUBLE_EQ(paper("musteriçeki", third).value("devreden").toDouble(), 35);

  // The limit is what is still open on this row: 150 is over the 35 carried, so nothing is stored
  // and the row can still be paid with exactly 35.
  typeInGrid(w, third, 5, "150");
  EXPECT_EQ(msgs_->lastText(), "Çek Tutarından Daha Büyük Bir Ödeme Yapılamaz. Lütfen Düzeltiniz!");
  EXPECT_EQ(msgs_->lastTitle(), "Hatalı Giriş");
  EXPECT_TRUE(paper("musteriçeki", third).value("ödeme").isNull());
  typeInGrid(w, third, 5, "35");
  EXPECT_EQ(paper("musteriçeki", third).value("ayrıntı").toString(), "Çek Ödendi...");

  // Changing the part-paid cheque opens its boxes but not its amount; a grid click ends it.
  select(w, id);
  key(w, Qt::Key_F3);
  EXPECT_EQ(w->mode(), PaperWindow::Mode::Changing);
  EXPECT_TRUE(box(w, "Text3")->isReadOnly());
  EXPECT_FALSE(box(w, "Text4")->isReadOnly());
  QTest::mouseClick(w->DataGrid1->viewport(), Qt::LeftButton);
  pump();
  EXPECT_EQ(w->mode(), PaperWindow::Mode::Browse);
  EXPECT_TRUE(box(w, "Text4")->isReadOnly());

  typeInGrid(w, rest, 4, "99");
  EXPECT_EQ(msgs_->lastText(), papers::kCarriedText);
  EXPECT_DOUBLE_EQ(paper("musteriçeki", rest).value("devreden").toDouble(), 60);
  // 40 + 25 + 35: the three settled rows together make up the face amount, so neither the refused
  // 150 nor the zero left a trace.
  EXPECT_DOUBLE_EQ(db::scalar("SELECT sum(ödeme) FROM musteriçeki").toDouble(), 100);
  EXPECT_EQ(countOf("acikhesap"), 1);
}

// Command5 pays a paper in full, provided it has no state yet. Three of the four cheques already
// carry one (part paid, paid, endorsed) and are refused with the same message.
TEST_F(PaperWindowsTest, PayCollectsOnlyAnOpenSelectedCheque) {
  auto* w = open<PaperWindow>("Form9");
  w->Command6->click();
  chooseInPicker(kaya);
  w->findChild<QRadioButton*>("Option7")->click();
  // Inserted straight into the table, with no ledger entry and without the window knowing, hence
  // the musteri() call below before the rows can be selected.
  const auto add = [&](const QVariant& state, const QVariant& paid) {
    return db::insert("musteriçeki", {{"musterino", kaya}, {"tutarı", 100.0}, {"ayrıntı", state}, {"ödeme", paid}});
  };
  const qint64 open = add({}, {}), part = add(papers::kPartPaid, 40.0), paid = add("Çek Ödendi...", 100.0),
               endorsed = add("Ciro Edildi", 100.0);
  w->musteri();
  // Right after a reload no row counts as chosen, so Pay asks for one and takes none by itself.
  w->Command5->click();
  EXPECT_EQ(msgs_->lastText(), "Ödeme Yapılacak Çeki seçiniz!");
  for (qint64 id : {part, paid, endorsed}) {
    select(w, id);
    msgs_->clear();
    w->Command5->click();
    EXPECT_EQ(msgs_->lastText(), "Bu Çek üzerinde işlem yapamazsınız");
    EXPECT_EQ(msgs_->lastTitle(), "Hata Bilgi");
  }
  EXPECT_DOUBLE_EQ(paper("musteriçeki", part).value("ödeme").toDouble(), 40);
  EXPECT_TRUE(paper("musteriçeki", endorsed).value("ödemetarihi").isNull());
  select(w, open);
  w->Command5->click();
  const QSqlRecord c = paper("musteriçeki", open);
  EXPECT_EQ(c.value("ayrıntı").toString(), "Çek Ödendi...");
  EXPECT_EQ(c.value("ödemetarihi").toString(), iso(today));
  // Collecting changes the paper alone. The account entry is made when a paper is entered, so
  // booking the payment here as well would count the same money twice.
  EXPECT_EQ(countOf("acikhesap"), 0);
}

// An own cheque needs a party from the picker: a creditor typed by hand is refused here, though
// the own note test below saves one. The second half checks that the picker answers the window
// that asked for it last, through ActiveRegister::aktifform.
TEST_F(PaperWindowsTest, OwnChequeTakesItsPartyFromThePickerAfterAnotherWindowUsedIt) {
  auto* own = open<PaperWindow>("Form7");
  // A creditor typed by hand is no party; the picker's answer counts only in an entry.
  chooseInPicker(kaya);
  EXPECT_TRUE(box(own, "Text9")->text().isEmpty());
  key(own, Qt::Key_F2);
  type(box(own, "Text4"), "Bayi");
  type(box(own, "Text3"), "500");
  key(own, Qt::Key_F4);
  EXPECT_EQ(msgs_->lastText(), papers::kRequiredText);
  EXPECT_EQ(countOf("çek"), 0);
  QTest::mouseClick(own->DataGrid1->viewport(), Qt::LeftButton);  // ends the entry
  pump();
  auto* customers = open<PaperWindow>("Form9");
  key(customers, Qt::Key_F5);
  // F5 in Form9 claims the picker's answer. Form7 then comes to the front and presses F5 itself,
  // which must claim it back; otherwise the chosen customer would be delivered to Form9.
  EXPECT_EQ(ActiveRegister::aktifform, "Form9");
  own->activateWindow();
  key(own, Qt::Key_F2);
  key(own, Qt::Key_F5);
  EXPECT_EQ(ActiveRegister::aktifform, "Form7");
  chooseInPicker(kaya);
  EXPECT_EQ(box(own, "Text9")->text(), QString::number(kaya));
  EXPECT_EQ(box(own, "Text4")->text(), "Ahmet Kaya");
  type(box(own, "Text3"), "500");
  key(own, Qt::Key_F4);
  const qint64 id = saved("çek");
  EXPECT_EQ(paper("çek", id).value("carino").toLongLong(), kaya);
  const auto e = rowsOf("SELECT * FROM acikhesap");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_DOUBLE_EQ(e[0]["ödeme"].toDouble(), -500);
  EXPECT_EQ(e[0]["ayrıntı"].toString(), "Çek Verildi");
  EXPECT_EQ(e[0]["musterino"].toLongLong(), kaya);

  select(own, id);
  own->Command5->click();
  EXPECT_EQ(paper("çek", id).value("ayrıntı").toString(), "Çek Ödendi...");
  // The paid cheque has left the open view; Option7 lists papers of every state, so it can be
  // selected for the second, refused payment.
  own->findChild<QRadioButton*>("Option7")->click();
  select(own, id);
  msgs_->clear();
  own->Command5->click();
  EXPECT_EQ(msgs_->lastText(), "Bu Çek üzerinde işlem yapamazsınız");
}

// For a note the typed name is enough: carino stays null on the paper and musterino null on the
// entry, yet the -1000 is booked all the same.
TEST_F(PaperWindowsTest, OwnNoteWithAHandTypedCreditor) {
  auto* w = open<PaperWindow>("Form8");
  key(w, Qt::Key_F2);
  type(box(w, "Text4"), "Toptancı");
  type(box(w, "Text3"), "1000");
  key(w, Qt::Key_F4);
  const qint64 id = saved("senet");
  EXPECT_TRUE(paper("senet", id).value("carino").isNull());
  const auto e = rowsOf("SELECT * FROM acikhesap");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_TRUE(e[0]["musterino"].isNull());
  EXPECT_DOUBLE_EQ(e[0]["ödeme"].toDouble(), -1000);
  EXPECT_EQ(e[0]["ayrıntı"].toString(), "Senet Verildi");

  msgs_->clear();
  // Replies are used in the order they are queued: Ok for the warning, then No for the question,
  // so the change does not start and Text4 stays locked.
  msgs_->answerNext(msg::Answer::Ok);
  msgs_->answerNext(msg::Answer::No);
  key(w, Qt::Key_F3);
  ASSERT_EQ(msgs_->calls().size(), 2u);
  EXPECT_EQ(msgs_->calls()[0].text, papers::kEditWarning);
  EXPECT_EQ(msgs_->calls()[1].text, "Değiştirmek istediğinizden eminmisiniz?");
  EXPECT_TRUE(box(w, "Text4")->isReadOnly());

  // It gets a paper date of its own, because payment in full is expected to move tarih to today as
  // well as fill ödemetarihi. Inserted directly, it needs musteri() to be listed.
  const qint64 march = db::insert("senet", {{"senetno", "S-2"}, {"alacaklı", "Bayi"}, {"tutarı", 250.0},
                                            {"tarih", QStringLiteral("%1-03-01").arg(today.year())}});
  w->musteri();
  typeInGrid(w, march, 5, "250");
  const QSqlRecord n = paper("senet", march);
  EXPECT_EQ(n.value("ayrıntı").toString(), "Senet Ödendi...");
  EXPECT_EQ(n.value("tarih").toString(), iso(today));
  EXPECT_EQ(n.value("ödemetarihi").toString(), iso(today));
}

// Two notes are compared. The unpaid one takes a new face amount in the grid, 200 to 250, and its
// ledger entry follows; the one with 300 of 1000 paid refuses 900, and both paper and entry stay
// at 1000.
TEST_F(PaperWindowsTest, CustomerNoteAmountInTheGridMovesItsEntry) {
  auto* w = open<PaperWindow>("Form10");
  key(w, Qt::Key_F2);
  // The register has to know the customer before an entry begins. The refused F2 has also pointed
  // the picker's answer at this window, so the pick that follows arrives here without F5.
  EXPECT_EQ(msgs_->lastText(), "Cari Seçimini Yapmadınız!");
  EXPECT_EQ(ActiveRegister::aktifform, "Form10");
  chooseInPicker(kaya);
  key(w, Qt::Key_F2);
  type(box(w, "Text3"), "1000");
  key(w, Qt::Key_F4);
  const qint64 big = saved("musterisenedi");
  EXPECT_EQ(db::scalar("SELECT ayrıntı FROM acikhesap WHERE ceksenetno = ?", {big}).toString(), "Senet Alındı");

  key(w, Qt::Key_F2);
  type(box(w, "Text3"), "200");
  key(w, Qt::Key_F4);
  const qint64 small = saved("musterisenedi");
  typeInGrid(w, small, 3, "250");
  EXPECT_DOUBLE_EQ(paper("musterisenedi", small).value("tutarı").toDouble(), 250);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM acikhesap WHERE ceksenetno = ?", {small}).toDouble(), 250);

  typeInGrid(w, big, 5, "300");
  EXPECT_EQ(paper("musterisenedi", big).value("ayrıntı").toString(), papers::kPartPaid);
  // typeInGrid works on listed rows, and the part-paid note has left the open view; this option
  // shows it again.
  w->findChild<QRadioButton*>("Option10")->click();
  typeInGrid(w, big, 3, "900");
  EXPECT_EQ(msgs_->lastText(), "Geçmiş Kaydı Değiştiremezsiniz!");
  EXPECT_DOUBLE_EQ(paper("musterisenedi", big).value("tutarı").toDouble(), 1000);
  EXPECT_DOUBLE_EQ(db::scalar("SELECT ödeme FROM acikhesap WHERE ceksenetno = ?", {big}).toDouble(), 1000);
}

// The clerk's row has both rights set to 0. F3 and F7 must each give exactly one message, the
// refusal, so neither the edit warning nor the delete question is reached.
TEST_F(PaperWindowsTest, EditAndDeleteNeedTheirRights) {
  const qint64 note = db::insert("senet", {{"senetno", "S-1"}, {"alacaklı", "Bayi"}, {"tutarı", 100.0}});
  const qint64 clerk = db::insert("yetkiler", {{"kadi", "kasiyer"}, {"ceksenetdegis", 0}, {"ceksenetsil", 0}});
  session::login(static_cast<int>(clerk));
  auto* w = open<PaperWindow>("Form8");
  for (int k : {Qt::Key_F3, Qt::Key_F7}) {
    msgs_->clear();
    key(w, k);
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastText(), "Yetkili Değilsiniz!");
    EXPECT_EQ(msgs_->lastTitle(), "Engelleme");
  }
  EXPECT_EQ(w->mode(), PaperWindow::Mode::Browse);
  EXPECT_FALSE(paper("senet", note).isEmpty());
  session::logout();
}

// The paper being changed is fixed when F3 is pressed, not read from the grid at save time. Here
// the grid is moved from S-2 to S-1 in between, and F4 must still write S-22 to the second note.
TEST_F(PaperWindowsTest, AChangeSavesThePaperItBeganOnWhateverTheGridStandsOn) {
  const qint64 first = db::insert("senet", {{"senetno", "S-1"}, {"alacaklı", "Bayi"}, {"tutarı", 100.0}});
  const qint64 second = db::insert("senet", {{"senetno", "S-2"}, {"alacaklı", "Toptancı"}, {"tutarı", 200.0}});
  auto* w = open<PaperWindow>("Form8");
  select(w, second);
  msgs_->answerNext(msg::Answer::Ok);
  key(w, Qt::Key_F3);
  ASSERT_EQ(w->mode(), PaperWindow::Mode::Changing);
  type(box(w, "Text10"), "S-22");
  // The grid moves to the other paper and is typed into: it takes no typing during the change.
  select(w, first);
  // select() goes to column 0, so the payment cell is made current before typing; outside an entry
  // these keys would open it and book a payment.
  w->DataGrid1->setCurrentIndex(w->DataGrid1->model()->index(w->DataGrid1->currentRow(), papers::Payment));
  QTest::keyClicks(w->DataGrid1, "100");
  key(w->DataGrid1, Qt::Key_Return);
  EXPECT_EQ(w->DataGrid1->openEditor(), nullptr);
  EXPECT_TRUE(paper("senet", first).value("ödeme").isNull());
  EXPECT_EQ(box(w, "Text10")->text(), "S-22");
  key(w, Qt::Key_F4);
  EXPECT_EQ(paper("senet", second).value("senetno").toString(), "S-22");
  EXPECT_EQ(paper("senet", first).value("senetno").toString(), "S-1");
}

// Every register: the party picked in the picker counts each time it is picked, and Pay while a
// paper is being entered or changed pays nothing and leaves the entry as it was typed.
TEST_F(PaperWindowsTest, EveryRegisterTakesEachPickAndPaysNothingDuringAnEntry) {
  const qint64 yilmaz = addCustomer("Ayşe", "Yılmaz");
  const struct {
    const char* window;
    const char* table;
    const char* party;   // the party field of a paper
    const char* number;  // the paper number field, typed into Text10
    const char* name;    // the name on the paper
    const char* select;  // Pay's answer when the current row is not a selected saved paper
  } registers[] = {
      {"Form9", "musteriçeki", "musterino", "çekno", "borçlu", "Ödeme Yapılacak Çeki seçiniz!"},
      {"Form10", "musterisenedi", "musterino", "senetno", "borçlu", "Ödeme Yapılacak senedi seçiniz!"},
      {"Form7", "çek", "carino", "çekno", "alacaklı", "Ödeme Yapılacak Çeki seçiniz!"},
      {"Form8", "senet", "carino", "senetno", "alacaklı", "Ödeme Yapılacak senedi seçiniz!"},
  };
  for (const auto& r : registers) {
    SCOPED_TRACE(r.window);
    const QString table = QString::fromUtf8(r.table);
    const qint64 a = db::insert(table, {{r.party, kaya}, {r.number, "A-1"}, {r.name, "Ahmet Kaya"}, {"tutarı", 100.0}});
    db::insert(table, {{r.party, yilmaz}, {r.number, "B-1"}, {r.name, "Ayşe Yılmaz"}, {"tutarı", 200.0}});
    auto* w = open<PaperWindow>(r.window);
    ASSERT_NE(w, nullptr);
    // Customer registers choose their party while browsing and filter the list by it. Own
    // registers take the party into the entry, so their picks come after F2.
    const bool customers = w->paperRegister().policy().customerParty;

    // Pick A, then make B the party, then pick A again: A is the party.
    const auto pick = [&](qint64 number) {
      key(w, Qt::Key_F5);
      chooseInPicker(number);
    };
    if (customers) {
      pick(kaya);
      type(box(w, "Text9"), "Yıl");
      ASSERT_EQ(w->Label12->text(), QString::number(yilmaz));
      // The same number as the first pick, with a search in between: a window that skipped a
      // repeated pick would stay on the customer found by the search.
      pick(kaya);
      EXPECT_EQ(w->Label12->text(), QString::number(kaya));
      ASSERT_EQ(w->Adodc1.recordCount(), 1);
      EXPECT_EQ(w->Adodc1.value(0, "id").toLongLong(), a);
      key(w, Qt::Key_F2);
      EXPECT_EQ(box(w, "Text4")->text(), "Ahmet Kaya");
    } else {
      key(w, Qt::Key_F2);
      pick(kaya);
      pick(yilmaz);
      pick(kaya);
      EXPECT_EQ(box(w, "Text9")->text(), QString::number(kaya));
      EXPECT_EQ(box(w, "Text4")->text(), "Ahmet Kaya");
    }
    QTest::mouseClick(w->DataGrid1->viewport(), Qt::LeftButton);  // ends the entry
    pump();
    ASSERT_EQ(w->mode(), PaperWindow::Mode::Browse);

    // Pay with paper A selected, during New and during Edit.
    for (const auto entry : {PaperWindow::Mode::Adding, PaperWindow::Mode::Changing}) {
      SCOPED_TRACE(entry == PaperWindow::Mode::Adding ? "New" : "Edit");
      const qint64 papers = countOf(table);
      select(w, a);
      key(w, entry == PaperWindow::Mode::Adding ? Qt::Key_F2 : Qt::Key_F3);
      ASSERT_EQ(w->mode(), entry);
      // A new own cheque cannot be saved without a picked party. A customer register already has
      // its current customer, and a paper being changed brings its own party.
      if (!customers && entry == PaperWindow::Mode::Adding) pick(kaya);
      type(box(w, "Text10"), "YENİ-1");
      type(box(w, "Text3"), "75");
      msgs_->clear();
      w->Command5->click();
      pump();
      ASSERT_EQ(msgs_->calls().size(), 1u);
      // The selected paper A does not count during an entry, so Pay gives the message it gives
      // when nothing is chosen, and A's payment fields stay null.
      EXPECT_EQ(msgs_->lastText(), QString::fromUtf8(r.select));
      EXPECT_EQ(msgs_->lastTitle(), "Uyarı");
      const QSqlRecord paperA = paper(r.table, a);
      EXPECT_TRUE(paperA.value("ödeme").isNull());
      EXPECT_TRUE(paperA.value("ödemetarihi").isNull());
      EXPECT_TRUE(paperA.value("ayrıntı").isNull());
      EXPECT_EQ(countOf(table), papers);
      EXPECT_EQ(w->mode(), entry);
      EXPECT_EQ(box(w, "Text10")->text(), "YENİ-1");
      EXPECT_EQ(box(w, "Text3")->text(), "75");
      // Nor does the grid take a payment typed into it: its cells do not open.
      {
        EditableGrid* g = w->DataGrid1;
        g->setFocus();
        g->setCurrentIndex(g->model()->index(w->Adodc1.position(), papers::Payment));
        QTest::keyClicks(g, "40");
        QTest::keyClick(g, Qt::Key_Return);
        pump();
        EXPECT_EQ(g->openEditor(), nullptr);
        EXPECT_TRUE(paper(r.table, a).value("ödeme").isNull());
        EXPECT_EQ(w->mode(), entry);
      }
      // The entry goes on to its save as typed.
      key(w, Qt::Key_F4);
      EXPECT_EQ(w->mode(), PaperWindow::Mode::Browse);
      // A new paper is found as the highest id, while a change must have written to A itself. The
      // Adding pass runs first and leaves A unpaid, so the Changing pass can still edit its
      // amount.
      const qint64 stored = entry == PaperWindow::Mode::Adding ? saved(r.table) : a;
      if (entry == PaperWindow::Mode::Adding) EXPECT_NE(stored, a);
      const QSqlRecord s = paper(r.table, stored);
      EXPECT_EQ(s.value(r.number).toString(), "YENİ-1");
      EXPECT_DOUBLE_EQ(s.value("tutarı").toDouble(), 75);
      EXPECT_TRUE(s.value("ayrıntı").isNull());
    }
    w->close();
    pump();
  }
}

TEST_F(PaperWindowsTest, CustomerSearchFoldsTurkishLetters) {
  const qint64 celik = addCustomer("Işıl", "Çelik");
  const qint64 inan = addCustomer("İsmail", "İnan");
  const qint64 irmak = addCustomer("Irmak", "ılgaz");
  const papers::PaperRegister reg(papers::customerChequeRegister());
  const struct {
    const char* surname;
    const char* first;
    QVector<qint64> found;
  } cases[] = {
      {"çe", "", {celik}},      {"ÇEL", "ışı", {celik}}, {"Çelik", "IŞIL", {celik}},
      {"ce", "", {}},           {"i", "", {inan}},       {"İ", "i", {inan}},
      {"ı", "", {irmak}},       {"I", "ır", {irmak}},    {"ka", "ah", {kaya}},
      {"KAYA", "", {kaya}},     {"", "", {kaya, celik, inan, irmak}},
      {"%", "", {}},            {"_", "", {}},
  };
  for (const auto& c : cases) {
    QVector<qint64> got;
    for (const QSqlRecord& m : reg.searchCustomers(QString::fromUtf8(c.surname), QString::fromUtf8(c.first)))
      got << m.value("müşterino").toLongLong();
    // The vectors are compared with their order. With nothing typed, the customers come in the
    // order they were added, starting with the one from SetUp.
    EXPECT_EQ(got, c.found) << c.surname << " / " << c.first;
  }
  // Typed into the window, the first match is current at once.
  auto* w = open<PaperWindow>("Form10");
  type(box(w, "Text9"), "çe");
  EXPECT_EQ(w->Label12->text(), QString::number(celik));
  EXPECT_EQ(w->List1->count(), 1);
  EXPECT_EQ(w->List1->item(0)->text(), "Işıl Çelik");
}

TEST_F(PaperWindowsTest, EachRegisterCaptionsItsFramesFromItsOwnPolicy) {
  // Finds a caption by place, not by name: the box's cell in the layout, then the cell one column
  // to its left. It relies on the box sitting in a QGridLayout with an item in that neighbouring
  // cell.
  const auto captionOf = [](QLineEdit* b) {
    // A box's caption is the label just before it in its frame's grid.
    auto* g = qobject_cast<QGridLayout*>(b->parentWidget()->layout());
    int row = 0, column = 0, rs = 0, cs = 0;
    g->getItemPosition(g->indexOf(b), &row, &column, &rs, &cs);
    auto* l = qobject_cast<QLabel*>(g->itemAtPosition(row, column - 1)->widget());
    return l ? l->text() : QString();
  };
  const struct {
    const char* window;
    const char* customerFrame;  // "" for the own registers
    const char* state;
    bool remark;
  } cases[] = {
      {"Form9", "Müşteri Bilgisi", "Ayrıntı", true},
      {"Form10", "Müşteri Bilgileri", "Ayrıntı (Açıklama)", false},
      {"Form7", "", "Ayrıntı (Açıklama)", false},
      {"Form8", "", "Ayrıntı (Açıklama)", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    auto* w = open<PaperWindow>(c.window);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(captionOf(box(w, "Text8")), QString::fromUtf8(c.state));
    EXPECT_EQ(box(w, "Text15") != nullptr, c.remark);
    if (c.remark) EXPECT_EQ(captionOf(box(w, "Text15")), "Açıklama");
    if (*c.customerFrame) {
      auto* frame = qobject_cast<QGroupBox*>(w->Label12->parentWidget());
      ASSERT_NE(frame, nullptr);
      EXPECT_EQ(frame->title(), QString::fromUtf8(c.customerFrame));
    } else {
      EXPECT_EQ(w->Label12, nullptr);
    }
  }
}

// Shows the search list at its longest while the grid has twelve papers to show, and checks that
// the list does not squeeze the grid below eight whole rows.
TEST_F(PaperWindowsTest, TheGridKeepsItsRowsInViewWhileTheSearchListIsShown) {
  for (int i = 1; i <= 12; ++i) {
    db::insert("musteriçeki", {{"musterino", kaya}, {"çekno", QString("Ç-%1").arg(i)}, {"borçlu", "Ahmet Kaya"},
                               {"tutarı", 100.0 * i}, {"tarih", iso(today)}, {"vadetarihi", iso(today.addDays(i))}});
    db::insert("musterisenedi", {{"musterino", kaya}, {"senetno", QString("S-%1").arg(i)}, {"borçlu", "Ahmet Kaya"},
                                 {"tutarı", 100.0 * i}, {"tarih", iso(today)}, {"vadetarihi", iso(today.addDays(i))}});
  }
  // Kar0 to Kar8 and the fixture's customer give ten matches for Ka, as many as the search
  // returns. The fixture's customer was added first and so becomes the current one, whose twelve
  // papers are listed.
  for (int i = 0; i < 9; ++i) addCustomer(QString("Müşteri %1").arg(i), QString("Kar%1").arg(i));
  for (const char* window : {"Form9", "Form10"}) {
    SCOPED_TRACE(window);
    auto* w = open<PaperWindow>(window);
    ASSERT_NE(w, nullptr);
    w->show();
    pump();
    type(box(w, "Text9"), "Ka");
    pump();
    ASSERT_TRUE(w->List1->isVisible());
    EXPECT_EQ(w->List1->count(), 10);
    ASSERT_EQ(w->Adodc1.recordCount(), 12);
    // Rows wholly in view: at least eight of the customer's twelve cheques or notes.
    QTableView* g = w->DataGrid1;
    // A row counts when its top is not above the viewport and its bottom does not pass the lower
    // edge, so a row cut off by either edge is left out.
    int whole = 0;
    for (int row = 0; row < 12; ++row)
      if (g->rowViewportPosition(row) >= 0 && g->rowViewportPosition(row) + g->rowHeight(row) <= g->viewport()->height())
        ++whole;
    EXPECT_GE(whole, 8) << "grid " << g->height() << " px high";
    // Setting this variable to a number of milliseconds keeps each window on screen that long for
    // a look; unset, the test does not wait.
    if (qEnvironmentVariableIsSet("DENVO_SHOW_MS")) QTest::qWait(qEnvironmentVariableIntValue("DENVO_SHOW_MS"));
    w->close();
    pump();
  }
}

// Closing a window takes the focus from an open cell editor, a moment at which an item view
// normally commits the text. Here the 5 must be dropped: no payment, no state, no remainder and no
// message.
TEST_F(PaperWindowsTest, EscWhileTypingAPaymentInTheGridWritesNothing) {
  auto* w = open<PaperWindow>("Form9");
  w->Command6->click();
  chooseInPicker(kaya);
  const qint64 id = db::insert("musteriçeki", {{"musterino", kaya}, {"tutarı", 100.0}, {"çekno", "E-1"}});
  w->musteri();
  select(w, id);
  EditableGrid* g = w->DataGrid1;
  g->setFocus();
  const QModelIndex index = g->model()->index(g->currentIndex().row(), papers::Payment);
  g->setCurrentIndex(index);
  g->edit(index);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "5");
  // Esc may destroy the window, and w would then dangle; the guarded pointer turns null, so both
  // outcomes can be tested.
  QPointer<PaperWindow> window(w);
  QTest::keyClick(editor, Qt::Key_Escape);
  pump();
  pump();
  // Esc closes the window, as from any control, and the half-typed payment goes with it.
  EXPECT_TRUE(window.isNull() || !window->isVisible());
  const QSqlRecord c = paper("musteriçeki", id);
  EXPECT_TRUE(c.value("ödeme").isNull());
  EXPECT_TRUE(c.value("ayrıntı").isNull());
  EXPECT_EQ(countOf("musteriçeki"), 1);
  EXPECT_TRUE(msgs_->empty());
}

// Every register: an Edit saved after the paper was paid, part paid, endorsed or carried
// elsewhere keeps the stored amount and says so; what was typed into the other boxes is written
// and nothing the other step wrote is lost.
TEST_F(PaperWindowsTest, AnEditSavedAfterMoneyMovedOnThePaperKeepsItsStoredAmount) {
  const struct {
    const char* window;
    const char* table;
    const char* party;
    const char* number;
    const char* name;
    const char* meanwhile;  // what happens to the paper while the Edit is open
  } registers[] = {
      {"Form9", "musteriçeki", "musterino", "çekno", "borçlu", "endorsed"},
      {"Form10", "musterisenedi", "musterino", "senetno", "borçlu", "paid"},
      {"Form7", "çek", "carino", "çekno", "alacaklı", "part paid"},
      {"Form8", "senet", "carino", "senetno", "alacaklı", "carried"},
  };
  for (const auto& r : registers) {
    SCOPED_TRACE(r.window);
    const QString table = QString::fromUtf8(r.table);
    const qint64 id = db::insert(table, {{r.party, kaya}, {r.number, "A-1"}, {r.name, "Ahmet Kaya"}, {"tutarı", 100.0}});
    auto* w = open<PaperWindow>(r.window);
    ASSERT_NE(w, nullptr);
    const qint64 entry = db::insert("acikhesap", {{"musterino", kaya}, {"ödeme", 100.0}, {"ceksenetno", id},
                                                  {"ayrıntı", w->paperRegister().policy().entryText}});
    w->musteri();
    if (w->paperRegister().policy().customerParty) type(box(w, "Text9"), "Ka");
    select(w, id);
    key(w, Qt::Key_F3);
    ASSERT_EQ(w->mode(), PaperWindow::Mode::Changing);
    type(box(w, "Text10"), "A-2");
    type(box(w, "Text3"), "150");

    const QString what = QString::fromUtf8(r.meanwhile);
    const papers::Family family = w->paperRegister().policy().family;
    // These writes go past the open window, as another screen would make them. Endorsed and
    // carried are set by SQL; paid and part paid go through papers::payInGrid with 100 and 40 of
    // the 100.
    if (what == "endorsed") {
      db::exec("UPDATE musteriçeki SET ayrıntı = 'Ciro Edildi', ciroeden = 'Toptancı', ödeme = 100 WHERE id = ?", {id});
    } else if (what == "carried") {
      db::exec(QStringLiteral("UPDATE %1 SET devreden = 30 WHERE id = ?").arg(table), {id});
    } else {
      ASSERT_TRUE(db::transaction([&] {
        papers::payInGrid(family, id, what == "paid" ? 100.0 : 40.0, kaya, today);
      }));
    }
    // Taken after the money moved, so the comparison below shows that the save kept what the other
    // step wrote, and not the values the window had loaded before.
    const QSqlRecord before = paper(r.table, id);
    msgs_->clear();
    key(w, Qt::Key_F4);
    EXPECT_EQ(w->mode(), PaperWindow::Mode::Browse);
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastText(), "Geçmiş Kaydı Değiştiremezsiniz!");
    const QSqlRecord after = paper(r.table, id);
    EXPECT_DOUBLE_EQ(after.value("tutarı").toDouble(), 100);
    EXPECT_EQ(after.value(r.number).toString(), "A-2");
    for (const char* kept : {"ödeme", "ödemetarihi", "ayrıntı", "devreden"})
      EXPECT_EQ(after.value(kept), before.value(kept)) << kept;
    if (what == "endorsed") EXPECT_EQ(after.value("ciroeden").toString(), "Toptancı");
    // The typed 150 must not reach the ledger. The size is compared without its sign because the
    // row was inserted as +100 for the own registers too, which book with a minus.
    EXPECT_DOUBLE_EQ(std::fabs(db::scalar("SELECT ödeme FROM acikhesap WHERE id = ?", {entry}).toDouble()), 100);
    w->close();
    pump();
  }
}

// The click that ends a New or an Edit chooses the row it lands on, so Pay works at once.
TEST_F(PaperWindowsTest, TheClickThatEndsAnEntryChoosesTheClickedRow) {
  db::insert("senet", {{"senetno", "S-1"}, {"alacaklı", "Bayi"}, {"tutarı", 100.0}});
  const qint64 second = db::insert("senet", {{"senetno", "S-2"}, {"alacaklı", "Toptancı"}, {"tutarı", 200.0}});
  auto* w = open<PaperWindow>("Form8");
  key(w, Qt::Key_F2);
  ASSERT_EQ(w->mode(), PaperWindow::Mode::Adding);
  EditableGrid* g = w->DataGrid1;
  // Row 1 is the second note in list order. The click has two jobs: it ends the New and makes this
  // row the chosen one, so that Command5 needs no further click.
  const QRect cell = g->visualRect(g->model()->index(1, 0));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
  pump();
  ASSERT_EQ(w->mode(), PaperWindow::Mode::Browse);
  EXPECT_EQ(box(w, "Text1")->text(), QString::number(second));
  EXPECT_EQ(box(w, "Text10")->text(), "S-2");
  msgs_->clear();
  w->Command5->click();
  pump();
  EXPECT_TRUE(msgs_->empty()) << msgs_->lastText().toStdString();
  EXPECT_EQ(paper("senet", second).value("ayrıntı").toString(), "Senet Ödendi...");
}

// The face amount typed into a register's grid follows the rule of the customer card's tabs.
TEST_F(PaperWindowsTest, TheGridRefusesAFaceAmountOfNothing) {
  const qint64 id = db::insert("senet", {{"senetno", "S-1"}, {"alacaklı", "Bayi"}, {"tutarı", 100.0}});
  auto* w = open<PaperWindow>("Form8");
  // 0,001 is more than zero as typed but comes to 0,00 with two decimals, so it is refused like
  // the plain zeros. The 120 afterwards shows that the cell still takes a valid amount.
  for (const char* typed : {"0", "0,00", "0,001"}) {
    SCOPED_TRACE(typed);
    msgs_->clear();
    typeInGrid(w, id, papers::Amount, QString::fromUtf8(typed));
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastText(), "Tutar hatalı girildi!");
    EXPECT_EQ(msgs_->lastTitle(), "Hata");
    EXPECT_DOUBLE_EQ(paper("senet", id).value("tutarı").toDouble(), 100);
  }
  msgs_->clear();
  typeInGrid(w, id, papers::Amount, "120");
  EXPECT_TRUE(msgs_->empty());
  EXPECT_DOUBLE_EQ(paper("senet", id).value("tutarı").toDouble(), 120);
}

// A payment typed into one cheque's line and a click on another cheque's line: the payment is
// booked first and the list is read again in a new order, and the click still picks the cheque
// that was under the pointer, so Pay pays that one and no other.
TEST_F(PaperWindowsTest, AClickThatBooksATypedPaymentPicksTheChequeClickedOn) {
  // 50 on MC1's 210 leaves a remainder of 160 as a new row. MC1 drops out of the open list and the
  // remainder joins it, so the click that books the payment also moves MC2 to another row.
  auto* w = open<PaperWindow>("Form9");
  w->Command6->click();
  chooseInPicker(kaya);  // the open cheques: a part-paid one leaves the list, its remainder joins it
  const qint64 mc1 = addCheque("MC1", 210.0), mc2 = addCheque("MC2", 300.0);
  w->musteri();
  const auto rowOf = [&](qint64 id) {
    for (int i = 0; i < w->Adodc1.recordCount(); ++i)
      if (w->Adodc1.value(i, "id").toLongLong() == id) return i;
    return -1;
  };
  EditableGrid* g = w->DataGrid1;
  // "50" typed into MC1's payment cell, no Enter.
  g->setFocus();
  const QModelIndex cell = g->model()->index(rowOf(mc1), papers::Payment);
  g->setCurrentIndex(cell);
  auto* editor = qobject_cast<QLineEdit*>(testkeys::typeOverCell(g, "50"));
  ASSERT_NE(editor, nullptr);
  // A click on MC2's line.
  const QRect line = g->visualRect(g->model()->index(rowOf(mc2), 1));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, line.center());
  pump();
  pump();
  EXPECT_DOUBLE_EQ(paper("musteriçeki", mc1).value("ödeme").toDouble(), 50);
  ASSERT_EQ(countOf("musteriçeki"), 3) << "MC1's remainder of 160";
  ASSERT_GE(rowOf(mc2), 0);
  // Guards the test's own setup: if MC2 were still under the same pixel, choosing by position and
  // choosing by paper would give the same result, and the checks below would prove nothing.
  ASSERT_NE(g->indexAt(line.center()).row(), rowOf(mc2)) << "the pixel clicked shows another cheque now";
  EXPECT_EQ(g->currentRow(), rowOf(mc2));
  EXPECT_TRUE(g->selectionModel()->isRowSelected(rowOf(mc2)));
  EXPECT_EQ(box(w, "Text14")->text(), QString::number(mc2));

  msgs_->clear();
  w->Command5->click();
  pump();
  EXPECT_EQ(paper("musteriçeki", mc2).value("ayrıntı").toString(), "Çek Ödendi...");
  const qint64 rest = saved("musteriçeki");
  EXPECT_TRUE(paper("musteriçeki", rest).value("ödeme").isNull());
  EXPECT_TRUE(paper("musteriçeki", rest).value("ayrıntı").isNull());
  EXPECT_EQ(db::scalar("SELECT count(*) FROM musteriçeki WHERE ayrıntı = 'Çek Ödendi...'").toInt(), 1);
  EXPECT_TRUE(inv::holds());
}

// Enter books a typed part payment and the list is read again without the part-paid cheque. The
// grid getting the focus back afterwards (a message box closing, the window coming to the front)
// picks no other cheque, so Pay has no cheque the user did not choose.
TEST_F(PaperWindowsTest, TheFocusComingBackAfterAPaymentPicksNoOtherCheque) {
  auto* w = open<PaperWindow>("Form9");
  w->Command6->click();
  chooseInPicker(kaya);
  const qint64 mc1 = addCheque("MC1", 210.0), mc2 = addCheque("MC2", 300.0);
  w->musteri();
  int row1 = -1;
  for (int i = 0; i < w->Adodc1.recordCount(); ++i)
    if (w->Adodc1.value(i, "id").toLongLong() == mc1) row1 = i;
  ASSERT_GE(row1, 0);
  // "50" typed over MC1's payment cell as a user types it: the first key opens the cell; then Enter.
  EditableGrid* g = w->DataGrid1;
  g->setFocus();
  g->setCurrentIndex(g->model()->index(row1, papers::Payment));
  auto* editor = qobject_cast<QLineEdit*>(testkeys::typeOverCell(g, "50"));
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
  pump();
  ASSERT_DOUBLE_EQ(paper("musteriçeki", mc1).value("ödeme").toDouble(), 50);
  // Moves the focus away and back with the reason Qt uses when a window is activated. An item view
  // without a current index normally takes its first cell when it gets the focus; here that would
  // make a cheque current that nobody chose, and Pay would collect it.
  box(w, "Text1")->setFocus();
  g->setFocus(Qt::ActiveWindowFocusReason);
  EXPECT_FALSE(g->currentIndex().isValid());
  EXPECT_NE(box(w, "Text14")->text(), QString::number(mc2));
  w->Command5->click();
  pump();
  EXPECT_TRUE(paper("musteriçeki", mc2).value("ödeme").isNull()) << "MC2 was never chosen";
  EXPECT_TRUE(inv::holds());
}

// Every register: Edit answered Yes on a paper that was paid elsewhere (on the customer card)
// after it was listed says why nothing opens, and shows the list as it is now: the paper left
// the open view, the card shows the paper the list stands on, or nothing when none is left.
TEST_F(PaperWindowsTest, AnEditOnAPaperPaidElsewhereMeanwhileSaysSoAndShowsTheList) {
  const struct {
    const char* window;
    const char* table;
    const char* party;
    const char* number;
  } registers[] = {
      {"Form9", "musteriçeki", "musterino", "çekno"},
      {"Form10", "musterisenedi", "musterino", "senetno"},
      {"Form7", "çek", "carino", "çekno"},
      {"Form8", "senet", "carino", "senetno"},
  };
  for (const auto& r : registers) {
    // With another paper the list has something to stand on after the reload; alone it ends up
    // empty, and the card must be cleared.
    for (const bool another : {true, false}) {
      SCOPED_TRACE(std::string(r.window) + (another ? " with another paper" : " alone"));
      const QString table = QString::fromUtf8(r.table);
      // The second pass uses the same register, so the papers of the first are removed to keep the
      // expected counts at 1 and 0.
      db::exec(QStringLiteral("DELETE FROM %1").arg(table));
      const qint64 id = db::insert(table, {{r.party, kaya}, {r.number, "A-1"}, {"tutarı", 100.0}});
      if (another) db::insert(table, {{r.party, kaya}, {r.number, "A-2"}, {"tutarı", 200.0}});
      auto* w = open<PaperWindow>(r.window);
      ASSERT_NE(w, nullptr);
      if (w->paperRegister().policy().customerParty) type(box(w, "Text9"), "Ka");
      select(w, id);
      ASSERT_EQ(box(w, "Text10")->text(), "A-1");
      // Paid in full without the window's knowledge, so no remainder is made and the window still
      // shows A-1 as open when F3 comes.
      ASSERT_TRUE(db::transaction(
          [&] { papers::payInGrid(w->paperRegister().policy().family, id, 100.0, kaya, today); }));
      msgs_->clear();
      key(w, Qt::Key_F3);
      ASSERT_FALSE(msgs_->empty());
      EXPECT_EQ(msgs_->lastText(), "Bu kayıt bu arada değişti; liste yenilendi.");
      EXPECT_EQ(msgs_->lastTitle(), "Uyarı");
      EXPECT_EQ(w->mode(), PaperWindow::Mode::Browse);
      EXPECT_EQ(w->Adodc1.recordCount(), another ? 1 : 0);
      EXPECT_EQ(box(w, "Text10")->text(), another ? "A-2" : "") << "the card shows the list";
      EXPECT_EQ(w->Command3->isEnabled(), another);
      EXPECT_TRUE(w->Command1->isEnabled());
      EXPECT_FALSE(w->Command2->isEnabled());
      w->close();
      pump();
    }
  }
}

// Every register: a paper with a history (part paid, its open remainder, paid in full,
// endorsed) is refused by Delete answered Yes before anything is written, so each paper and its
// open-account entry stay together; an unpaid paper still goes with its entry.
TEST_F(PaperWindowsTest, DeleteRefusesEveryPaperWithAHistoryAndKeepsItsEntry) {
  const struct {
    const char* window;
    const char* table;
    const char* party;
    const char* number;
    bool button;  // Delete by its button, else by F7
  } registers[] = {
      {"Form9", "musteriçeki", "musterino", "çekno", false},
      {"Form10", "musterisenedi", "musterino", "senetno", true},
      {"Form7", "çek", "carino", "çekno", false},
      {"Form8", "senet", "carino", "senetno", true},
  };
  for (const auto& r : registers) {
    SCOPED_TRACE(r.window);
    const QString table = QString::fromUtf8(r.table);
    auto* w = open<PaperWindow>(r.window);
    ASSERT_NE(w, nullptr);
    const papers::PaperPolicy& p = w->paperRegister().policy();
    // Writes the paper and its ledger entry as a pair, with the sign and texts of the register's
    // policy, so a delete has an entry to take along.
    const auto addPaper = [&](const char* number) {
      const qint64 id = db::insert(table, {{r.party, kaya}, {r.number, number}, {"tutarı", 100.0},
                                           {"vadetarihi", iso(today.addMonths(1))}});
      db::insert("acikhesap", {{"musterino", kaya}, {"ödeme", p.entrySign * 100.0}, {"ceksenetno", id},
                               {"ayrıntı", p.entryText}, {"aciklama", p.entryRemark}, {"ödemetarihi", iso(today)}});
      return id;
    };
    const qint64 split = addPaper("A-1"), unpaid = addPaper("A-2");
    w->findChild<QRadioButton*>(p.viewOptions[1])->click();  // every paper, so the part-paid one stays listed
    if (p.customerParty) type(box(w, "Text9"), "Ka");
    typeInGrid(w, split, papers::Payment, "40");
    ASSERT_EQ(paper(r.table, split).value("ayrıntı").toString(), "Kısmen Ödendi");
    const qint64 rest = saved(r.table);
    ASSERT_DOUBLE_EQ(paper(r.table, rest).value("devreden").toDouble(), 60);
    // `asks`: the question comes (a paper with a history is refused before it).
    const auto del = [&](qint64 id, bool asks) {
      select(w, id);
      msgs_->clear();
      // A reply is queued just where the question is expected; for refused papers the message
      // count of one shows that the question was not reached.
      if (asks) msgs_->answerNext(msg::Answer::Yes);
      if (r.button) w->Command4->click(), pump();
      else key(w, Qt::Key_F7);
    };
    const auto ledger = [] { return rowsOf("SELECT * FROM acikhesap ORDER BY id"); };
    // Paid in full by the collect button; endorsed (a state of its own, the day it left).
    const qint64 paid = addPaper("A-3"), endorsed = addPaper("A-4");
    // Clicked again to read the list afresh: the two papers just inserted are not in it yet.
    w->findChild<QRadioButton*>(p.viewOptions[1])->click();
    select(w, paid);
    w->findChild<QAbstractButton*>(QStringLiteral("Command5"))->click();
    pump();
    ASSERT_FALSE(paper(r.table, paid).value("ayrıntı").isNull());
    db::exec(QStringLiteral("UPDATE %1 SET ayrıntı = 'Ciro Edildi', ödeme = tutarı, ödemetarihi = ? WHERE id = ?")
                 .arg(table),
             {iso(today), endorsed});
    w->findChild<QRadioButton*>(p.viewOptions[1])->click();
    // Whole rows of both tables, in id order: a refused delete has to leave them equal in each
    // column, not merely in number.
    const auto papersBefore = rowsOf(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table));
    const auto entriesBefore = ledger();

    // The remainder has no entry of its own, as the ledger row belongs to the split paper. It is
    // refused all the same, because deleting it would lose the open 60.
    for (const qint64 id : {split, rest, paid, endorsed}) {
      SCOPED_TRACE(id);
      del(id, false);
      ASSERT_EQ(msgs_->calls().size(), 1u) << "refused before the question";
      EXPECT_EQ(msgs_->lastText(), "Geçmiş Kaydı Değiştiremezsiniz!");
      EXPECT_EQ(msgs_->lastTitle(), "Hatalı Giriş");
      EXPECT_EQ(msgs_->last().icon, msg::Icon::Critical);
      EXPECT_EQ(rowsOf(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table)), papersBefore);
      EXPECT_EQ(ledger(), entriesBefore);
    }
    EXPECT_TRUE(inv::holds());

    del(unpaid, true);
    ASSERT_EQ(msgs_->calls().size(), 1u);
    EXPECT_EQ(msgs_->lastText(), "Silmek istediğinizden eminmisiniz?");
    EXPECT_TRUE(paper(r.table, unpaid).isEmpty());
    // Five papers stood in the table: the split one, its remainder, the unpaid, the paid and the
    // endorsed one. Just the unpaid one is gone.
    EXPECT_EQ(countOf(table), 4);
    EXPECT_EQ(db::scalar("SELECT count(*) FROM acikhesap WHERE ceksenetno = ?", {unpaid}).toInt(), 0);
    EXPECT_EQ(db::scalar("SELECT count(*) FROM acikhesap WHERE ceksenetno = ?", {split}).toInt(), 1);
    EXPECT_TRUE(inv::holds());
    w->close();
    pump();
    // acikhesap is shared by the four registers, while papers are numbered per table. An entry
    // left behind could carry the same ceksenetno as a paper of the next register and upset its
    // counts.
    db::exec(QStringLiteral("DELETE FROM %1").arg(table));
    db::exec("DELETE FROM acikhesap");
  }
}
