/*
 * Runs the customer card window: what its keys and buttons do to the card row, and how the account
 * below follows the party. The number in `Label5` is the shared state: the views, the balances,
 * the prints and the delete all read the party from it, so it must be set before `musteri()` runs.
 * `mode_` decides which buttons and boxes are open, and `view_` which ledger list is rebuilt.
 * Database work goes through `guarded()`, and callers that depend on its outcome stop when it
 * returns false.
 */
#include "Form4.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QDate>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>

#include "InstalmentTab.h"
#include "PaperTab.h"
#include "data/Database.h"
#include "data/Session.h"
#include "platform/ActiveRegister.h"
#include "platform/EditableGrid.h"
#include "platform/Format.h"
#include "platform/Geometry.h"
#include "platform/Msg.h"
#include "platform/WindowRegistry.h"

using account::Ledger;
using account::View;

namespace {
const QString kMoney = QStringLiteral("0.00");
}  // namespace

Form4::Form4(QWidget* parent) : FormBase(QStringLiteral("Form4"), parent) {
  setWindowTitle(QStringLiteral("Müşteri Kartları - Hesap Bilgileri"));
  // Closing destroys the window and its child timers, so a print still waiting on `Timer3` is
  // dropped with it.
  setAttribute(Qt::WA_DeleteOnClose);

  // Both builders must run before the wiring below: they create the boxes, buttons and tabs that
  // the connections and `musteri()` use without a null check.
  auto* all = new QVBoxLayout(this);
  all->addWidget(buildCard());
  all->addWidget(buildAccount(), 1);

  // The keys act once wherever the focus is, the account grids included.
  onKey(Qt::Key_F2, [this] { yeni(); });
  onKey(Qt::Key_F3, [this] { düzenle(); });
  onKey(Qt::Key_F4, [this] { kaydet(); });
  onKey(Qt::Key_F7, [this] { sil(); });
  onKey(Qt::Key_F5, [this] { cariSeç(); });
  onKey(Qt::Key_F12, [this] { yazdır(); });
  onKey(Qt::Key_Escape, [this] { close(); });
  // Only the identity number moves on with Enter; the address takes new lines.
  setEnterMovesFocus(false);
  onEnter(Text10, [this] { nextField(Text10); });

  connect(Command2, &QAbstractButton::clicked, this, &Form4::yeni);
  connect(Command4, &QAbstractButton::clicked, this, &Form4::düzenle);
  connect(Command1, &QAbstractButton::clicked, this, &Form4::kaydet);
  connect(Command3, &QAbstractButton::clicked, this, &Form4::sil);
  connect(Command22, &QAbstractButton::clicked, this, &Form4::devirAç);
  connect(Command10, &QAbstractButton::clicked, this, &Form4::tahsilatAç);
  connect(Command8, &QAbstractButton::clicked, this, &Form4::yazdır);
  for (QPushButton* b : {Command6, Command23, Command25})
    connect(b, &QPushButton::clicked, this, &Form4::cariSeç);
  connect(Command24, &QPushButton::clicked, this, &Form4::bölgeSeç);
  // Each of these sits on one ledger's tab but re-reads the party's whole balance row, so all tabs
  // and the summary change together.
  for (QAbstractButton* b : {Command13, Command5, Command11, Command12})
    connect(b, &QAbstractButton::clicked, this, &Form4::refreshBalances);

  Timer2 = named(new QTimer(this), QStringLiteral("Timer2"));
  Timer2->setInterval(500);
  connect(Timer2, &QTimer::timeout, this, &Form4::blink);
  Timer3 = named(new QTimer(this), QStringLiteral("Timer3"));
  Timer3->setInterval(500);
  Timer3->setSingleShot(true);
  connect(Timer3, &QTimer::timeout, this, &Form4::printNow);
  Timer4 = named(new QTimer(this), QStringLiteral("Timer4"));
  Timer4->setInterval(100);
  Timer4->setSingleShot(true);
  connect(Timer4, &QTimer::timeout, this, &Form4::firstShown);

  // Opening: no party; the views of party 0 show nothing; the parameter row says 0.
  musteri();
  writeParameter(0);
  Timer4->start();
  Timer2->start();
  clearCard();
  setMode(Mode::Empty);
  SSTab1->setCurrentIndex(0);
}

Form4::~Form4() = default;

// ---- the account block ----

bool Form4::guarded(const std::function<void()>& body) { return db::transaction(this, body); }

void Form4::rebuild(View v) { tab(account::info(v).ledger)->show(v, account::partyNumber(Label5->text())); }

void Form4::emptyLedger(Ledger l) { tab(l)->clear(); }

void Form4::musteri() {
  // A debt is typed on the grid's last line, only for a party that is shown.
  DataGrid1->setNewLine(!Label5->text().isEmpty(), {1});
  if (Label5->text().isEmpty()) {
    // With no party the lists are emptied without a query; the balances are still refreshed after
    // either branch, so they do not keep the last party's figures.
    for (Ledger l : {Ledger::Instalments, Ledger::Cheques, Ledger::Notes}) emptyLedger(l);
  } else {
    rebuild(view_);
  }
  refreshBalances();
}

void Form4::selectView(View v) {
  // `view_` is set before the rebuild because `musteri()` reads it. Checking the option from code
  // does not raise the group's click signal, so this method is not entered a second time.
  view_ = v;
  QRadioButton* o = options[static_cast<int>(v)];
  if (!o->isChecked()) o->setChecked(true);
  musteri();
}

void Form4::refreshBalances() {
  const qint64 party = account::partyNumber(Label5->text());
  guarded([&] {
    Adodc8.open(QStringLiteral("SELECT * FROM musteribakiye WHERE musterino = ?"), {party});
  });
  // A party without a balance row gets zero amounts and blank state texts, not the figures of the
  // party before. Fields whose name starts with "durum" hold text and are shown as they are; the
  // others are formatted as money.
  const bool none = Adodc8.eof();
  for (const auto& [field, label] : balanceLabels_) {
    const QVariant v = none ? QVariant() : Adodc8.value(field);
    if (field.startsWith(QLatin1String("durum")))
      label->setText(v.toString());
    else
      label->setText(fmt(kMoney, v.toDouble()));
  }
}

void Form4::blink() {
  // The colour comes from the clock's second and not from a count of ticks, so all the labels
  // change together and a late tick does not put them out of step.
  const QColor c = geo::blinkColor(QTime::currentTime().second());
  for (QLabel* l : blinking_) geo::setBack(l, c);
}

void Form4::firstShown() {
  // Runs once, 100 ms after the constructor. If a party was set in the meantime, its number
  // replaces the 0 the constructor wrote.
  if (Label5->text().isEmpty()) return;
  writeParameter(account::partyNumber(Label5->text()));
  refreshBalances();
}

// ---- CustomerAccount ----

QString Form4::partyText() const { return Label5->text(); }

double Form4::instalmentBalance() const {
  // Takes the balance from the label, so it is as fresh as the last `refreshBalances()` and
  // rounded as shown there; text that is no amount counts as 0.
  return parseAmount(Label25->text()).value_or(0);
}

void Form4::showOpenInstalments() {
  SSTab1->setCurrentIndex(2);  // turns its first option on
  // Covers the case where the tab was already in front with another option on: the index does not
  // change then, and no signal selects the view.
  if (view_ != View::OpenInstalments) selectView(View::OpenInstalments);
}

void Form4::refreshOpenAccount() {
  // Re-read with the statement it already has: it shows the new row when it is the view in use.
  if (!tab(Ledger::OpenAccount)->records().sql().isEmpty()) tab(Ledger::OpenAccount)->reread();
  refreshBalances();
}

QVariant Form4::currentInstalmentSale() const { return instalments_->currentSale(); }

int Form4::instalmentRows() const { return instalments_->records().recordCount(); }

bool Form4::tahsilat(double payment) {
  std::optional<View> shown;
  // The view is passed on only when it belongs to the instalments; an empty value tells
  // `collect()` that another ledger's view is in use.
  if (account::info(view_).ledger == Ledger::Instalments) shown = view_;
  return instalments_->collect(payment, shown);
}

void Form4::cellEdited(Ledger l, int row, int column, const QString& text) { tab(l)->edit(row, column, text); }

void Form4::fonksiyon() {
  msg::show(this, QStringLiteral("Fazla Tahsilat Yaptınız!"), QStringLiteral("Kritik Uyarı"),
            msg::Icon::Critical);
}

// ---- the card ----

void Form4::setMode(Mode m) {
  // Empty leaves only New enabled, View enables New, Edit and Delete, and New or Edit enables only
  // Save. The keys call the same methods as the buttons, and those methods test `isEnabled()`
  // first, so the states set here also govern F2, F3, F4 and F7.
  mode_ = m;
  const bool editing = m == Mode::New || m == Mode::Edit;
  Command2->setEnabled(!editing);
  Command3->setEnabled(m == Mode::View);
  Command4->setEnabled(m == Mode::View);
  Command1->setEnabled(editing);
  if (editing)
    kilitaç();
  else
    kilitle();
}

void Form4::kilitle() {
  for (QLineEdit* t : {Text1, Text3, Text4, Text7, Text8, Text9, Text10, Text15}) t->setReadOnly(true);
  Text5->setReadOnly(true);
}

void Form4::kilitaç() {
  for (QLineEdit* t : {Text1, Text3, Text4, Text7, Text8, Text9, Text10, Text15}) t->setReadOnly(false);
  Text5->setReadOnly(false);
}

// The counterpart of `showCard()`: a field added to the card needs a line in both, or a save would
// store it blank. The region comes from its label because it is picked, not typed.
customercard::Entry Form4::typed() const {
  customercard::Entry e;
  e.adi = Text3->text();
  e.soyadi = Text4->text();
  e.adres = Text5->toPlainText();
  e.tlf = Text1->text();
  e.gsm = Text7->text();
  e.tcno = Text10->text();
  e.vergidairesi = Text8->text();
  e.vergino = Text9->text();
  e.odemegunu = Text15->text();
  e.bolge = Label71->text();
  return e;
}

void Form4::showCard() {
  // An empty record is passed when there is no row, so every box is still overwritten and nothing
  // of the previous party remains.
  const customercard::Entry e = customercard::entryOf(Adodc1.eof() ? QSqlRecord() : Adodc1.record(0));
  Text3->setText(e.adi);
  Text4->setText(e.soyadi);
  Text5->setPlainText(e.adres);
  Text1->setText(e.tlf);
  Text7->setText(e.gsm);
  Text10->setText(e.tcno);
  Text8->setText(e.vergidairesi);
  Text9->setText(e.vergino);
  Text15->setText(e.odemegunu);
  Label71->setText(e.bolge);
}

void Form4::clearCard() {
  guarded([&] {
    Adodc1.open(QStringLiteral("SELECT * FROM musteri WHERE müşterino = ?"), {0});
  });
  showCard();
}

bool Form4::writeParameter(qint64 n) {
  return guarded([&] { db::setParameter(QStringLiteral("musterino"), {{"musterino", n}}); });
}

void Form4::customerChosen(const QSqlRecord& musteri) {
  // Only the number is taken from the picked row; `setParty()` reads the card afresh from the
  // table.
  setParty(musteri.value(QStringLiteral("müşterino")).toString());
}

// Changes the label only; the region reaches the table when `kaydet()` collects the entry.
void Form4::regionChosen(const QString& bolgeadi) { Label71->setText(bolgeadi); }

void Form4::setParty(const QString& number) {
  if (number.isEmpty()) return;
  // A card being added or changed is given up: the chosen party is shown read-only.
  Adodc1.cancelUpdate();
  // The label comes first, since `musteri()` and the balances take the party from it. An empty
  // number was turned away above, so this method cannot be used to empty the window; `sil()` does
  // that itself.
  Label5->setText(number);
  musteri();
  setMode(Mode::View);
  const qint64 n = account::partyNumber(number);
  writeParameter(n);
  guarded([&] {
    Adodc1.open(QStringLiteral("SELECT * FROM musteri WHERE müşterino = ?"), {n});
  });
  showCard();
}

void Form4::yeni() {
  if (!Command2->isEnabled()) return;
  for (QLineEdit* t : {Text1, Text3, Text4, Text7, Text8, Text9, Text10}) t->clear();
  Text5->clear();
  Label71->clear();
  setMode(Mode::New);
  // An untouched box thus passes the payment day check in `kaydet()`.
  Text15->setText(QStringLiteral("15"));
  musteri();
  Text3->setFocus();
}

void Form4::düzenle() {
  if (!Command4->isEnabled()) return;
  // The permission is asked before the mode changes, so a refusal leaves the card read-only.
  if (!session::require(this, QStringLiteral("musteridegis"))) return;
  setMode(Mode::Edit);
  Text3->setFocus();
}

void Form4::kaydet() {
  if (!Command1->isEnabled()) return;
  const customercard::Entry e = typed();
  if (const auto r = customercard::firstRefusal(e)) {
    msg::show(this, r->text, r->title, r->icon);
    // Only this box name is acted on; after any other refusal the focus is not moved here.
    if (r->focus == QLatin1String("Text15")) Text15->setFocus();
    return;
  }
  if (customercard::taxDataMissing(e) &&
      msg::show(this, customercard::kTaxQuestion, QStringLiteral("Uyarı"), msg::Icon::None,
                msg::Buttons::YesNo) != msg::Answer::Yes)
    return;
  // The mode tells an insert from an update, not the label: `yeni()` leaves the previous party's
  // number in `Label5`. It has to be read before `setMode()` below changes it.
  const bool adding = mode_ == Mode::New;
  qint64 party = account::partyNumber(Label5->text());
  // On failure the mode stays New or Edit, so the boxes remain open with the typed text and Save
  // can be tried again.
  if (!guarded([&] {
        if (adding)
          party = customercard::add(e);
        else
          customercard::change(party, e);
      }))
    return;
  Adodc1.cancelUpdate();
  setMode(Mode::View);
  if (adding) {
    // `party` now holds the number `add()` returned; loading it sets the label, the parameter row,
    // the account and the card. A changed card keeps its number, so there re-reading the card row
    // is enough.
    setParty(QString::number(party));
  } else {
    guarded([&] { Adodc1.refresh(); });
    showCard();
  }
}

void Form4::sil() {
  if (!Command3->isEnabled()) return;
  if (!session::require(this, QStringLiteral("musterisil"))) return;
  const qint64 party = account::partyNumber(Label5->text());
  // Every part of the account must be settled: a card deleted while the party still owes on
  // open account or in cheques would take the debt out of every list that reads the cards.
  bool owes = false;
  if (!guarded([&] { owes = account::owesAnything(party); })) return;
  if (owes) {
    msg::critical(this, QStringLiteral("Müşterinin Borcu Bitmeden Müşteri Kaydını Silemezsiniz!"),
                  QStringLiteral("Önemli Uyarı"));
    return;
  }
  if (!msg::askYesNo(this, QStringLiteral("Bu müşteri kaydı tamamiyle silinecek eminmisiniz?"),
                     QStringLiteral("Uyarı")))
    return;
  // The delete and the reset of the parameter row share one transaction, so `musterino` is not
  // left naming a card that is gone, nor reset while the card still exists.
  if (!guarded([&] {
        customercard::remove(party);
        db::setParameter(QStringLiteral("musterino"), {{"musterino", 0}});
      }))
    return;
  msg::info(this, QStringLiteral("Müşteri Kaydı Silindi!"), QStringLiteral("Bilgi"));
  // The window is empty again, so that no dialog books a row for the deleted party.
  Label5->clear();
  clearCard();
  setMode(Mode::Empty);
  // `musteri()` without a party empties the other three ledgers but not this one.
  emptyLedger(Ledger::OpenAccount);
  musteri();
}

void Form4::cariSeç() {
  // The name is set before the picker opens, as it says which window the choice is for; the region
  // picker below uses a register of its own.
  ActiveRegister::aktifform = QStringLiteral("Form4");
  windows::show(QStringLiteral("Form67"));
}

void Form4::bölgeSeç() {
  ActiveRegister::aktifform1 = QStringLiteral("Form4");
  windows::show(QStringLiteral("Form111"));
}

void Form4::tahsilatAç() {
  if (!session::require(this, QStringLiteral("musteridegis"))) return;
  if (Label5->text().isEmpty()) {
    msg::critical(this, QStringLiteral("Tahsilat Yapılacak Cariyi Seçiniz!"), QStringLiteral("Hata"));
    return;
  }
  windows::show(QStringLiteral("Form62"));
}

void Form4::devirAç() {
  if (Label5->text().isEmpty()) {
    msg::info(this, QStringLiteral("Cari Kaydını Tamamlayınız veya Cari Kartı Seçiniz"),
              QStringLiteral("Hata"));
    return;
  }
  windows::show(QStringLiteral("Form110"));
}

void Form4::yazdır() {
  if (Label5->text().isEmpty()) {
    msg::info(this, QStringLiteral("Müşteri Şeçimi yapınız!"), QStringLiteral("Bilgi"));
    return;
  }
  if (!writeParameter(std::llabs(account::partyNumber(Label5->text())))) return;
  // Starting a running timer restarts it, so pressing F12 twice within the half second opens one
  // print.
  Timer3->start();
}

void Form4::printNow() {
  Timer3->stop();
  // Another window may have written its own party into `musterino` since F12 (a document's price
  // history does): the print reads the card's party, written again as it opens.
  if (Label5->text().isEmpty() || !writeParameter(std::llabs(account::partyNumber(Label5->text())))) return;
  // The view is read now, not when F12 was pressed: an option changed during the wait decides
  // which print opens.
  windows::show(account::info(view_).printWindow);
}
