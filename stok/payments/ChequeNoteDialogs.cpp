#include "ChequeNoteDialogs.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/Format.h"
#include "documents/DocumentWindow.h"

namespace {
// Caption and box at (row, pair): pairs side by side, each caption left of its box.
void addPair(QGridLayout* grid, int row, int pair, const QString& caption, QWidget* box) {
  grid->addWidget(new QLabel(caption, box->parentWidget()), row, pair * 2);
  grid->addWidget(box, row, pair * 2 + 1);
}
}  // namespace

using Customer = SettlementConfig::Customer;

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

  auto* cheque = new QGroupBox(QStringLiteral("CARİ ÇEKİ"), this);
  auto* chequeGrid = new QGridLayout(cheque);
  Text10 = makeBox(QStringLiteral("Text10"), cheque);
  Text3 = makeBox(QStringLiteral("Text3"), cheque);
  DTPicker2 = makeDate(QStringLiteral("DTPicker2"), cheque);
  DTPicker3 = makeDate(QStringLiteral("DTPicker3"), cheque);
  Text4 = makeBox(QStringLiteral("Text4"), cheque);
  Text4->setReadOnly(true);
  Text1 = makeBox(QStringLiteral("Text1"), cheque);
  Text2 = makeBox(QStringLiteral("Text2"), cheque);
  Text5 = makeBox(QStringLiteral("Text5"), cheque);
  Text6 = makeBox(QStringLiteral("Text6"), cheque);
  Text7 = makeBox(QStringLiteral("Text7"), cheque);
  const std::pair<const char*, QWidget*> chequeRows[] = {
      {"Çek No", Text10},         {"Tutarı", Text3}, {"Tarih", DTPicker2},
      {"Vade Tarihi", DTPicker3}, {"Borçlu", Text4}, {"Banka Adı", Text1},
      {"Banka İli", Text2},       {"Şubesi", Text5}, {"Çek Hesap No", Text6},
      {"Ciro Eden", Text7}};
  int i = 0;
  for (const auto& [caption, box] : chequeRows) {
    addPair(chequeGrid, i / 2, i % 2, QString::fromUtf8(caption), box);
    ++i;
  }

  auto* note = new QGroupBox(QStringLiteral("CARİ SENEDİ"), this);
  auto* noteGrid = new QGridLayout(note);
  Text8 = makeBox(QStringLiteral("Text8"), note);
  Text15 = makeBox(QStringLiteral("Text15"), note);
  DTPicker1 = makeDate(QStringLiteral("DTPicker1"), note);
  DTPicker4 = makeDate(QStringLiteral("DTPicker4"), note);
  const std::pair<const char*, QWidget*> noteRows[] = {
      {"Senet no", Text8}, {"Tutarı", Text15}, {"Tarih", DTPicker1}, {"Vade Tarihi", DTPicker4}};
  i = 0;
  for (const auto& [caption, box] : noteRows)
    addPair(noteGrid, i++, 0, QString::fromUtf8(caption), box);
  noteGrid->setRowStretch(i, 1);

  auto* papers = new QHBoxLayout;
  papers->addWidget(cheque, 2);
  papers->addWidget(note, 1);
  whole->addLayout(papers);

  Text14 = makeBox(QStringLiteral("Text14"));
  Text16 = makeBox(QStringLiteral("Text16"));
  auto* amounts = new QGroupBox(this);
  auto* amountGrid = new QGridLayout(amounts);
  const int row = addAmountBlock(
      amountGrid, 0, QStringLiteral("Açık Hesap"), false,
      {{QStringLiteral("Cari Çeki"), Text14}, {QStringLiteral("Cari Senet"), Text16}});
  amountGrid->addWidget(addConfirmButton(), row, 1);
  layAcross(amountGrid);
  whole->addWidget(amounts);
  whole->addStretch();

  // Both dates of the cheque and of the note start at the sale date.
  for (QDateEdit* d : {DTPicker1, DTPicker2, DTPicker3, DTPicker4}) d->setDate(doc->documentDate());
  for (QLineEdit* b : {Text14, Text16, Text3, Text15}) {
    b->setText(QStringLiteral("0"));
    keys::number(b, fmtx::NumberKind::Amount);
  }
  pair(Text14, Text3);
  pair(Text16, Text15);
}

void ChequeNoteDialog::pair(QLineEdit* amount, QLineEdit* face) {
  zeroWhenEmpty(amount);
  connect(amount, &QLineEdit::textChanged, this, [this, amount, face] {
    if (!pairing_) {
      pairing_ = true;
      const auto v = settlement::boxAmount(amount->text());
      face->setText(v ? fmt("0.00", *v) : amount->text());
      pairing_ = false;
    }
    hesapla();
  });
  connect(face, &QLineEdit::textChanged, this, [this, amount, face] {
    if (pairing_) return;
    pairing_ = true;
    amount->setText(face->text());
    pairing_ = false;
    hesapla();
  });
}

double ChequeNoteDialog::otherPayments() const {
  double sum = 0;
  for (const QLineEdit* b : {Text14, Text16})
    if (b) sum += settlement::boxAmount(b->text()).value_or(0);
  return sum;
}

bool ChequeNoteDialog::check() {
  const auto down = readDownPayment(Text27, saleTotal());
  if (!down) return false;
  const auto paper = [this](QLineEdit* box, const QString& what) -> std::optional<double> {
    const auto v = readAmount(box, what);
    if (!v) return std::nullopt;
    if (const auto error = settlement::paperAmountError(what, *v)) {
      refuse(*error);
      return std::nullopt;
    }
    return v;
  };
  const auto cheque = paper(Text14, QStringLiteral("Cari Çeki"));
  if (!cheque) return false;
  const auto note = paper(Text16, QStringLiteral("Cari Senet"));
  if (!note) return false;
  down_ = *down;
  cheque_ = {*cheque,       Text10->text(), DTPicker2->date(), DTPicker3->date(), Text1->text(),
             Text2->text(), Text5->text(),  Text6->text(),     Text7->text()};
  note_ = {*note, Text8->text(), DTPicker1->date(), DTPicker4->date(), {}, {}, {}, {}, {}};
  return true;
}

void ChequeNoteDialog::write() {
  const settlement::Sale sale{saleNumber(), document()->documentDate(), saleTotal(), customer(),
                              invoiceNo()};
  settlement::append(settlement::chequeNoteRows(sale, down_, cheque_, note_, Text4->text()));
}

Form70::Form70(DocumentWindow* doc)
    : ChequeNoteDialog(
          doc, SettlementConfig(QStringLiteral("Form70"), QStringLiteral("Çek Senet Al"), 10080,
                                6030, QStringLiteral("Çek - Senet"))
                   .pickedCustomer(QStringLiteral("Cari Seçimi Yapmadınız!"))) {
  // The debtor of both papers is the customer: first name, a blank, surname.
  const auto debtor = [this] { Text4->setText(cari.Text13->text() + ' ' + cari.Text12->text()); };
  connect(cari.Text13, &QLineEdit::textChanged, this, debtor);
  connect(cari.Text12, &QLineEdit::textChanged, this, debtor);
}

Form73::Form73(DocumentWindow* doc)
    : ChequeNoteDialog(
          doc, SettlementConfig(QStringLiteral("Form73"), QStringLiteral("Cari çek senet ekleme"),
                                10065, 4500, QStringLiteral("Çek - Senet"))
                   .documentCustomer()) {
  // The debtor is the invoice's customer as its account block names it.
  Text4->setText(doc->accountName());
}

// The total shown since the dialog opened, without sign.
double Form73::saleTotal() const { return std::abs(payable()); }
