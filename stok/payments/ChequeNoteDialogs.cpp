/*
 * Builds the cheque and note frames, keeps each paper's two amount boxes equal, and books a sale
 * settled with these papers and a down payment. A correction first fills the frames from the
 * stored rows and remembers them as shown; a paper confirmed unchanged carries its stored ledger
 * entry along. check() reads and tests the boxes and leaves its results in the dialog's members,
 * and write() turns those into ledger rows, so check() has to succeed first. The two concrete
 * dialogs differ in where the customer and the debtor's name come from.
 */
#include "ChequeNoteDialogs.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "data/Database.h"
#include "platform/DateBox.h"
#include "platform/Format.h"
#include "documents/DocumentWindow.h"

namespace {
// Caption and box at (row, pair): pairs side by side, each caption left of its box.
void addPair(QGridLayout* grid, int row, int pair, const QString& caption, QWidget* box) {
  // Each pair takes two columns, so pair 1 has its caption in column 2 and its box in column 3.
  // The caption gets the box's parent, so the box must already have one.
  grid->addWidget(new QLabel(caption, box->parentWidget()), row, pair * 2);
  grid->addWidget(box, row, pair * 2 + 1);
}
}  // namespace

using Customer = SettlementConfig::Customer;

namespace {
QLineEdit* box(const char* name, QWidget* parent) {
  auto* b = new QLineEdit(parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}
QDateEdit* date(const char* name, QWidget* parent) {
  return forms::dateBox(QString::fromLatin1(name), parent);
}
}  // namespace

// `t` is moved into `texts`, so the body reads the captions from the member. The frames belong to
// `owner`, as does this object.
PaperFrames::PaperFrames(QWidget* owner, Texts t, std::function<void()> after)
    : QObject(owner), texts(std::move(t)), after_(std::move(after)) {
  chequeFrame = new QGroupBox(texts.cheque, owner);
  auto* chequeGrid = new QGridLayout(chequeFrame);
  Text10 = box("Text10", chequeFrame);
  Text3 = box("Text3", chequeFrame);
  DTPicker2 = date("DTPicker2", chequeFrame);
  DTPicker3 = date("DTPicker3", chequeFrame);
  Text4 = box("Text4", chequeFrame);
  Text4->setReadOnly(true);
  Text1 = box("Text1", chequeFrame);
  Text2 = box("Text2", chequeFrame);
  Text5 = box("Text5", chequeFrame);
  Text6 = box("Text6", chequeFrame);
  Text7 = box("Text7", chequeFrame);
  const std::pair<QString, QWidget*> chequeRows[] = {
      {QStringLiteral("Çek No"), Text10},         {QStringLiteral("Tutarı"), Text3},
      {QStringLiteral("Tarih"), DTPicker2},       {QStringLiteral("Vade Tarihi"), DTPicker3},
      {texts.party, Text4},                       {QStringLiteral("Banka Adı"), Text1},
      {QStringLiteral("Banka İli"), Text2},       {QStringLiteral("Şubesi"), Text5},
      {QStringLiteral("Çek Hesap No"), Text6},    {QStringLiteral("Ciro Eden"), Text7}};
  int i = 0;
  for (const auto& [caption, b] : chequeRows) {
    // Two pairs a row: index 5, "Banka Adı", lands in row 5 / 2 = 2 as pair 5 % 2 = 1, to the
    // right of the party.
    addPair(chequeGrid, i / 2, i % 2, caption, b);
    ++i;
  }

  noteFrame = new QGroupBox(texts.note, owner);
  auto* noteGrid = new QGridLayout(noteFrame);
  Text8 = box("Text8", noteFrame);
  Text15 = box("Text15", noteFrame);
  DTPicker1 = date("DTPicker1", noteFrame);
  DTPicker4 = date("DTPicker4", noteFrame);
  const std::pair<const char*, QWidget*> noteRows[] = {
      {"Senet no", Text8}, {"Tutarı", Text15}, {"Tarih", DTPicker1}, {"Vade Tarihi", DTPicker4}};
  // At least 1, because the loop below divides by it.
  const int across = std::max(1, texts.notePairsPerRow);
  i = 0;
  for (const auto& [caption, b] : noteRows) {
    addPair(noteGrid, i / across, i % across, QString::fromUtf8(caption), b);
    ++i;
  }
  // The first row after the last pair takes the spare height, so the note's boxes stay at the top.
  // The division rounds up: four pairs at one a row give row 4, at three a row (4 + 2) / 3 = 2.
  noteGrid->setRowStretch((i + across - 1) / across, 1);

  Text14 = box("Text14", owner);
  Text16 = box("Text16", owner);
  // The zeros are set before pair() connects the boxes, so `after_` does not run while the dialog
  // is still being built.
  for (QLineEdit* b : {Text14, Text16, Text3, Text15}) {
    b->setText(QStringLiteral("0"));
    keys::number(b, fmtx::NumberKind::Amount);
  }
  pair(Text14, Text3);
  pair(Text16, Text15);
}

// Each box writes the other, so `pairing_` marks a change made by code and stops the echo. With
// 150 typed in `amount`, `face` is set and its handler returns at once. With 150 typed in `face`,
// the handler of `amount` leaves `face` alone, so the text being typed is not reformatted under
// the cursor.
void PaperFrames::pair(QLineEdit* amount, QLineEdit* face) {
  SettlementDialog::zeroWhenEmpty(amount);
  connect(amount, &QLineEdit::textChanged, this, [this, amount, face] {
    if (!pairing_) {
      pairing_ = true;
      const auto v = settlement::boxAmount(amount->text());
      // Text that is no amount is copied as it stands, so both boxes show the same entry until
      // readPayment() refuses it.
      face->setText(v ? fmt("0.00", *v) : amount->text());
      pairing_ = false;
    }
    // Outside the guard, so the totals also follow an amount that was set from the paper's own
    // box.
    if (after_) after_();
  });
  connect(face, &QLineEdit::textChanged, this, [this, amount, face] {
    if (pairing_) return;
    pairing_ = true;
    amount->setText(face->text());
    pairing_ = false;
    if (after_) after_();
  });
}

void PaperFrames::setDates(const QDate& d) {
  for (QDateEdit* e : {DTPicker1, DTPicker2, DTPicker3, DTPicker4}) e->setDate(d);
}

double PaperFrames::amounts() const {
  double sum = 0;
  for (const QLineEdit* b : {Text14, Text16}) sum += settlement::boxAmount(b->text()).value_or(0);
  return sum;
}

// The boxes are filled first and the paper is then read back from them through cheque() or note().
// The remembered copy thus holds what the widgets really show, and a later comparison finds only
// changes made after this.
void PaperFrames::show(const QSqlRecord& cheque, const QSqlRecord& note, bool debtors) {
  // The party a paper names: the debtor of a customer's, the payee of the shop's own.
  const auto party = [](const QSqlRecord& r) {
    // The row's own columns tell the kind of paper: one without `borçlu` is the shop's own and
    // names its payee.
    return r.value(r.contains(QStringLiteral("borçlu")) ? QStringLiteral("borçlu") : QStringLiteral("alacaklı"))
        .toString();
  };
  const auto text = [](const QSqlRecord& r, const char* field, QLineEdit* box) {
    box->setText(r.value(QString::fromUtf8(field)).toString());
  };
  const auto date = [](const QSqlRecord& r, const char* field, QDateEdit* box) {
    const QDate d = QDate::fromString(r.value(QString::fromUtf8(field)).toString(), Qt::ISODate);
    // A missing or unreadable date leaves the box on the day it already shows.
    if (d.isValid()) box->setDate(d);
  };
  if (!cheque.isEmpty()) {
    // Setting Text14 is enough: the pairing fills Text3 with the same amount.
    Text14->setText(fmtx::plain(cheque.value(QStringLiteral("tutarı")).toDouble()));
    text(cheque, "çekno", Text10);
    text(cheque, "bankaadı", Text1);
    text(cheque, "bankaili", Text2);
    text(cheque, "şubesi", Text5);
    text(cheque, "çekhesapno", Text6);
    text(cheque, "ciroeden", Text7);
    date(cheque, "tarih", DTPicker2);
    date(cheque, "vadetarihi", DTPicker3);
    // Must come before the copy is taken below, since the debtor is one of the compared fields;
    // set later, an untouched cheque would no longer match and would lose its entry.
    if (debtors) chequeDebtor_ = party(cheque);
    // The customer's cheque shows its debtor; the own cheque's payee is the purchase's.
    if (!chequeDebtor_.isEmpty() && cheque.contains(QStringLiteral("borçlu"))) Text4->setText(chequeDebtor_);
    // `this->` is needed because the parameter hides the method of the same name.
    shownCheque_ = this->cheque(cheque.value(QStringLiteral("tutarı")).toDouble());
  }
  if (!note.isEmpty()) {
    Text16->setText(fmtx::plain(note.value(QStringLiteral("tutarı")).toDouble()));
    text(note, "senetno", Text8);
    date(note, "tarih", DTPicker1);
    date(note, "vadetarihi", DTPicker4);
    if (debtors) noteDebtor_ = party(note);
    shownNote_ = this->note(note.value(QStringLiteral("tutarı")).toDouble());
  }
}

void PaperFrames::offerStored(const Stored& st) {
  // The cheque decides which party the papers belong to, and the note only when there is no
  // cheque. With another party, or party 0, the stored names are not kept and the papers go to the
  // party of the new settlement.
  const QSqlRecord& any = st.cheque.isEmpty() ? st.note : st.cheque;
  const bool sameParty = !any.isEmpty() && st.party != 0 && any.value(st.partyField).toLongLong() == st.party;
  show(st.cheque, st.note, sameParty);
  // A paper that was not stored gives an empty map, so there is no entry to carry over.
  const auto entry = [&st](const QSqlRecord& paper, const QString& kind) -> QVariantMap {
    if (paper.isEmpty()) return {};
    return settlement::storedEntry(st.link, st.number, kind, paper.value(QStringLiteral("id")));
  };
  try {
    chequeEntry_ = entry(st.cheque, st.chequeEntry);
    noteEntry_ = entry(st.note, st.noteEntry);
  } catch (const DbError&) {
  }
}

namespace {
// The same paper: amount, number, dates and bank data as shown.
bool samePaper(const settlement::Paper& a, const std::optional<settlement::Paper>& b) {
  // Amounts are compared as rounded money, so a difference below that rounding does not make it
  // another paper. Without a remembered paper the answer is false. The ledger entry itself is not
  // compared.
  return b && fmtx::money(a.amount) == fmtx::money(b->amount) && a.number == b->number && a.date == b->date &&
         a.due == b->due && a.bank == b->bank && a.city == b->city && a.branch == b->branch &&
         a.account == b->account && a.endorser == b->endorser && a.debtor == b->debtor;
}
}  // namespace

settlement::Paper PaperFrames::cheque(double amount) const {
  // The values are given by position, so their order must follow the fields of settlement::Paper.
  settlement::Paper p{amount,        Text10->text(), DTPicker2->date(), DTPicker3->date(), Text1->text(),
                      Text2->text(), Text5->text(),  Text6->text(),     Text7->text(),    chequeDebtor_};
  // Changing a single field, such as the due date, drops the stored entry; putting the old value
  // back before confirming restores the match.
  if (samePaper(p, shownCheque_)) p.entry = chequeEntry_;
  return p;
}

settlement::Paper PaperFrames::note(double amount) const {
  // The five empty values are the bank, city, branch, account and endorser, which a note does not
  // have.
  settlement::Paper p{amount, Text8->text(), DTPicker1->date(), DTPicker4->date(), {}, {}, {}, {}, {}, noteDebtor_};
  if (samePaper(p, shownNote_)) p.entry = noteEntry_;
  return p;
}

// The amount is rounded before it is tested, so the value that passes is the one booked. `out` is
// written only on success.
std::optional<QString> PaperFrames::readPayment(const QLineEdit* box, const QString& what, double& out) {
  const std::optional<double> v = settlement::boxAmount(box->text());
  if (!v) return settlement::notAnAmount(what);
  const double amount = fmtx::money(*v);
  if (auto error = settlement::paperAmountError(what, amount)) return error;
  out = amount;
  return std::nullopt;
}

// The first refusal ends the reading: when the cheque's amount is wrong, `note` keeps the caller's
// value and only the cheque's message is returned.
std::optional<QString> PaperFrames::readAmounts(double& cheque, double& note) const {
  if (auto error = readPayment(Text14, texts.chequeAmount, cheque)) return error;
  return readPayment(Text16, texts.noteAmount, note);
}

// The order of the steps matters: the frames are made, then bound to the dialog's members, and
// only then laid out with the amount block, which takes Text14 and Text16 from those members.
ChequeNoteDialog::ChequeNoteDialog(DocumentWindow* doc, SettlementConfig cfg)
    : SettlementDialog(doc, std::move(cfg)) {
  // The customer across the top (Form70 only), the cheque and the note side by side, the
  // amounts across the bottom: the dialog keeps its width and height whatever it holds.
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(6, 6, 6, 6);
  whole->setSpacing(4);
  if (config().customer == Customer::Picked) {
    auto* search = new QGroupBox(QStringLiteral("CARİ ARAMA"), this);
    auto* grid = new QGridLayout(search);
    addCustomerBlock(grid, 0, QStringLiteral("Label4"), true);
    layAcross(grid);
    whole->addWidget(search);
  }

  papers_ = new PaperFrames(this,
                            {QStringLiteral("CARİ ÇEKİ"), QStringLiteral("CARİ SENEDİ"),
                             QStringLiteral("Borçlu"), QStringLiteral("Cari Çeki"),
                             QStringLiteral("Cari Senet")},
                            [this] { hesapla(); });
  // Until this call the dialog's box pointers are not usable; the derived constructors also rely
  // on it when they fill Text4.
  papers_->bind(this);

  auto* papers = new QHBoxLayout;
  papers->addWidget(papers_->chequeFrame, 2);
  papers->addWidget(papers_->noteFrame, 1);
  whole->addLayout(papers);

  auto* amounts = new QGroupBox(this);
  auto* amountGrid = new QGridLayout(amounts);
  // The block returns the next free row, where the confirm button goes.
  const int row = addAmountBlock(
      amountGrid, 0, QStringLiteral("Açık Hesap"), false,
      {{papers_->texts.chequeAmount, Text14}, {papers_->texts.noteAmount, Text16}});
  amountGrid->addWidget(addConfirmButton(), row, 1);
  layAcross(amountGrid);
  whole->addWidget(amounts);
  whole->addStretch();

  // Both dates of the cheque and of the note start at the sale date.
  papers_->setDates(doc->documentDate());
}

// customer() is read at this moment, so the customer the dialog holds now decides whether the
// papers keep their stored debtors. The sale number under `satisno`, with the two kinds of entry,
// finds the ledger rows to carry over.
void ChequeNoteDialog::showStored() {
  // The correction removes the papers with the sale: offered again as they were taken, they stay
  // in the portfolio unless the user changes them here.
  papers_->offerStored({document()->storedPaper(DocumentWindow::Paper::Cheque),
                        document()->storedPaper(DocumentWindow::Paper::Note), customer(),
                        QStringLiteral("musterino"), QStringLiteral("satisno"), saleNumber(),
                        QStringLiteral("Çek Alındı"), QStringLiteral("Senet Alındı")});
}

// The null test covers a recalculation that comes before the frames exist; the papers then count
// 0.
double ChequeNoteDialog::otherPayments() const { return papers_ ? papers_->amounts() : 0; }

// The members are set only after every box has passed, so a refused attempt leaves the earlier
// values untouched. The down payment is measured against saleTotal(), the same figure write()
// books as the sale.
bool ChequeNoteDialog::check() {
  const auto down = readDownPayment(Text27, saleTotal());
  if (!down) return false;
  double cheque = 0, note = 0;
  if (const auto error = papers_->readAmounts(cheque, note)) {
    refuse(*error);
    return false;
  }
  down_ = *down;
  // The papers are built here and not in write(), so what is booked is exactly what was tested.
  cheque_ = papers_->cheque(cheque);
  note_ = papers_->note(note);
  return true;
}

// Needs the members left by a successful check(). Text4 goes along as the settlement's debtor, for
// papers that keep no stored name of their own.
void ChequeNoteDialog::write() {
  const settlement::Sale sale{saleNumber(), document()->documentDate(), saleTotal(), customer(),
                              invoiceNo(), document()->downPaymentDay()};
  settlement::append(settlement::chequeNoteRows(sale, down_, cheque_, note_, Text4->text()));
}

// The base constructor has already built the customer block and bound Text4, so both can be used
// here.
Form70::Form70(DocumentWindow* doc)
    : ChequeNoteDialog(
          doc, SettlementConfig(QStringLiteral("Form70"), QStringLiteral("Çek Senet Al"),
                                QStringLiteral("Çek - Senet"))
                   .pickedCustomer(QStringLiteral("Cari Seçimi Yapmadınız!"))) {
  // The debtor of both papers is the customer: first name, a blank, surname.
  const auto debtor = [this] { Text4->setText(cari.Text13->text() + ' ' + cari.Text12->text()); };
  // Both name boxes are followed, and each change rebuilds the whole name; when a new customer
  // replaces both, the last signal leaves the complete one.
  connect(cari.Text13, &QLineEdit::textChanged, this, debtor);
  connect(cari.Text12, &QLineEdit::textChanged, this, debtor);
}

// The name is set once and follows no signal, because this dialog has no customer picker. Its
// saleTotal() drops the sign, so a payable of -120 is checked and booked as 120.
Form73::Form73(DocumentWindow* doc)
    : ChequeNoteDialog(
          doc, SettlementConfig(QStringLiteral("Form73"), QStringLiteral("Cari çek senet ekleme"),
                                QStringLiteral("Çek - Senet"))
                   .documentCustomer()) {
  // The debtor is the invoice's customer as its account block names it.
  Text4->setText(doc->accountName());
}

// The total shown since the dialog opened, without sign.
double Form73::saleTotal() const { return std::abs(payable()); }
