#include "Form69.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "SupplierPaperRows.h"
#include "data/Database.h"
#include "data/TableModel.h"
#include "documents/DocumentWindow.h"
#include "payments/ChequeNoteDialogs.h"
#include "platform/Format.h"
#include "platform/Msg.h"
#include "platform/WindowRegistry.h"

SettlementDialog* Form69::create(DocumentWindow* doc) {
  // One basket, one window: neither beside the treasury's endorsement nor beside the payment of
  // another purchase (opening would empty the basket that one is filling).
  QWidget* parent = doc ? doc->documentWidget() : nullptr;
  if (windows::find(QStringLiteral("Form99"))) {
    msg::info(parent, basket::kForm69Refused, basket::kOneWindowTitle);
    return nullptr;
  }
  if (windows::find(QStringLiteral("Form69"))) {
    msg::info(parent, basket::kForm99Refused, basket::kOneWindowTitle);
    return nullptr;
  }
  return new Form69(doc);
}

Form69::Form69(DocumentWindow* doc)
    : SettlementDialog(doc, SettlementConfig(QStringLiteral("Form69"),
                                             QStringLiteral("Çek Senetle Ödeme Yapma Cirolama"),
                                             QStringLiteral("Çek - Senet"))
                                .documentCustomer()),
      basket_(doc->reopenedPurchase()) {
  papers_ = new PaperFrames(this,
                            {QStringLiteral("KENDİ ÇEKİM"), QStringLiteral("KENDİ SENEDİM"),
                             QStringLiteral("Alacaklı"), QStringLiteral("Kendi Çekim"),
                             QStringLiteral("Kendi Senedim"), 2},
                            [this] { hesapla(); });
  papers_->bind(this);
  // Each paper's amount is typed once, in the payment frame.
  Text3->setReadOnly(true);
  Text15->setReadOnly(true);
  for (QLineEdit* b : {Text14, Text16}) b->setAlignment(Qt::AlignRight);

  // The payment frame on the left, the two papers beside it; the customer's cheques and the
  // basket below.
  Label26 = makeLabel(QStringLiteral("Label26"), QStringLiteral("0"));
  auto* payment = new QGroupBox(this);
  auto* paymentGrid = new QGridLayout(payment);
  const int row = addAmountBlock(paymentGrid, 0, QStringLiteral("Açık Hesap"), false,
                                 {{papers_->texts.chequeAmount, Text14},
                                  {papers_->texts.noteAmount, Text16},
                                  {QStringLiteral("Müşteri Çeki"), Label26}});
  Text27->setAlignment(Qt::AlignRight);
  paymentGrid->addWidget(addConfirmButton(), row, 1);
  paymentGrid->setRowStretch(row + 1, 1);

  auto* papers = new QVBoxLayout;
  papers->addWidget(papers_->chequeFrame);
  papers->addWidget(papers_->noteFrame);
  auto* top = new QHBoxLayout;
  top->addWidget(payment, 1);
  top->addLayout(papers, 3);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(customerFrame(), 2);
  bottom->addWidget(basketFrame(), 1);
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(6, 6, 6, 6);
  whole->addLayout(top);
  whole->addLayout(bottom, 1);

  // The payee is the purchase's supplier as its account block names it; every date box starts
  // on the purchase date.
  Text4->setText(doc->accountName());
  papers_->setDates(doc->documentDate());

  onKey(Qt::Key_F2, [this] { ciro(); });
  onKey(Qt::Key_F7, [this] { removeCheque(); });
  onKey(Qt::Key_F5, [this] {
    Text11->show();
    Text9->show();
  });

  // Cheques left in the basket by an earlier run that did not end normally are not this
  // purchase's: the basket starts empty, or, for a purchase settled again, with the cheques it
  // was paid with.
  qint64 chequesCustomer = 0;
  try {
    basket_.empty();
    chequesCustomer = basketStored();
  } catch (const DbError&) {
  }
  // The first customer, or the one whose cheques are in the basket, and the open cheques.
  try {
    customers_.open(basket::customersSql());
    for (int i = 0; chequesCustomer != 0 && i < customers_.recordCount(); ++i)
      if (customers_.value(i, QStringLiteral("müşterino")).toLongLong() == chequesCustomer) customers_.moveTo(i);
  } catch (const DbError&) {
  }
  showCustomer();
  if (chequesCustomer != 0) {
    refreshBasket();
  } else {
    try {
      basketRows_.open(basket::EndorsementBasket::rowsSql());
    } catch (const DbError&) {
    }
    basketModel_->reload();
  }
}

qint64 Form69::basketStored() {
  const qint64 purchase = basket_.reopenedPurchase();
  if (purchase == 0) return 0;
  qint64 customer = 0;
  for (const qint64 id : basket::endorsedInto(purchase)) {
    // Its days to maturity counted from today, as every cheque put in the basket: the entry's
    // stored note stands unless the basket changes (write()).
    basket_.add(id);
    if (customer == 0)
      customer = db::scalar(QStringLiteral("SELECT musterino FROM musteriçeki WHERE id = ?"), {id}).toLongLong();
  }
  return customer;
}

// The lists and their models go before the record sets they read.
Form69::~Form69() {
  delete DataGrid1;
  delete DataGrid2;
  delete portfolioModel_;
  delete basketModel_;
}

QWidget* Form69::customerFrame() {
  auto* frame = new QGroupBox(QStringLiteral("CARİ ÇEKLERİ"), this);
  auto* grid = new QGridLayout(frame);
  Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Cari Arama (F5)"), frame);
  Text13 = makeBox(QStringLiteral("Text13"), frame);
  Text12 = makeBox(QStringLiteral("Text12"), frame);
  Text11 = makeBox(QStringLiteral("Text11"), frame);
  Text9 = makeBox(QStringLiteral("Text9"), frame);
  Text13->setReadOnly(true);
  Text12->setReadOnly(true);
  Text11->hide();
  Text9->hide();
  Label4 = makeLabel(QStringLiteral("Label4"), {}, frame);
  Label4->setCursor(Qt::PointingHandCursor);
  List1 = new QListWidget(frame);
  List1->setObjectName(QStringLiteral("List1"));
  List1->hide();
  Command10 = makeButton(QStringLiteral("Command10"), QStringLiteral("X"), frame);
  Command10->hide();
  Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Ciro Listesine ekle (F2)"), frame);

  portfolioModel_ = new TableModel(&portfolio_,
                                   {{QStringLiteral("çekno"), QStringLiteral("ÇEK NO"), {}},
                                    {QStringLiteral("tarih"), QStringLiteral("KAYIT TARİHİ"), QStringLiteral("dd.MM.yyyy")},
                                    // What the cheque is passed on for: a remainder row shows what it carries.
                                    {QStringLiteral("açıktutar"), QStringLiteral("ÇEK TUTARI"), QStringLiteral("0.00"),
                                     Qt::AlignRight | Qt::AlignVCenter},
                                    {QStringLiteral("vadetarihi"), QStringLiteral("VADE TARİHİ"),
                                     QStringLiteral("dd.MM.yyyy")}},
                                   this);
  DataGrid1 = makeList(QStringLiteral("DataGrid1"), portfolioModel_, [] {});
  // Narrower than the default but never narrower than the heading, so that the due date
  // shows whole beside the other three.
  for (int column : {0, 1, 2}) {
    QHeaderView* h = DataGrid1->horizontalHeader();
    h->resizeSection(column, std::max(86, h->sectionSizeHint(column)));
  }

  // The search boxes lie over the name boxes they search.
  grid->addWidget(Command1, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Firma Adı / Adı"), frame), 1, 0);
  grid->addWidget(Text13, 1, 1);
  grid->addWidget(Text11, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Firma Ünvanı / Soyadı"), frame), 2, 0);
  grid->addWidget(Text12, 2, 1);
  grid->addWidget(Text9, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("Cari No:"), frame), 3, 0);
  grid->addWidget(Label4, 3, 1);
  grid->addWidget(List1, 0, 2, 4, 1);
  grid->addWidget(Command10, 0, 3);
  grid->addWidget(DataGrid1, 4, 0, 1, 4);
  grid->addWidget(Command3, 5, 0, 1, 2);
  grid->setRowStretch(4, 1);

  connect(Command1, &QPushButton::clicked, this, [this] {
    Text11->show();
    Text9->show();
  });
  connect(Text11, &QLineEdit::textChanged, this, [this] { mustarama(); });
  connect(Text9, &QLineEdit::textChanged, this, [this] { mustarama(); });
  connect(List1, &QListWidget::itemDoubleClicked, this, [this] { getir(); });
  onEnter(List1, [this] { getir(); });
  connect(Command10, &QPushButton::clicked, this, [this] {
    List1->hide();
    Command10->hide();
  });
  connect(Command3, &QPushButton::clicked, this, [this] { ciro(); });
  connect(DataGrid1, &QTableView::doubleClicked, this, [this] { ciro(); });
  return frame;
}

QWidget* Form69::basketFrame() {
  auto* frame = new QGroupBox(QStringLiteral("CİRO EDİLECEK ÇEKLER"), this);
  auto* grid = new QGridLayout(frame);
  basketModel_ = new TableModel(&basketRows_,
                                {{QStringLiteral("çekno"), QStringLiteral("ÇEK NO"), {}},
                                 {QStringLiteral("tutarı"), QStringLiteral("TUTARI"), QStringLiteral("0.00"),
                                  Qt::AlignRight | Qt::AlignVCenter}},
                                this);
  DataGrid2 = makeList(QStringLiteral("DataGrid2"), basketModel_, [] {});
  DataGrid2->horizontalHeader()->resizeSection(0, 72);  // the amount gets the rest, uncut
  Label24 = makeLabel(QStringLiteral("Label24"), QStringLiteral("0"), frame);
  Label30 = makeLabel(QStringLiteral("Label30"), QStringLiteral("0"), frame);
  Command4 = makeButton(QStringLiteral("Command4"), QStringLiteral("Sil (F7)"), frame);
  grid->addWidget(DataGrid2, 0, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Toplam"), frame), 1, 0);
  grid->addWidget(Label24, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Ort Vade."), frame), 2, 0);
  grid->addWidget(Label30, 2, 1);
  grid->addWidget(Command4, 3, 1);
  grid->setRowStretch(0, 1);
  connect(Command4, &QPushButton::clicked, this, [this] { removeCheque(); });
  return frame;
}

QWidget* Form69::firstFocus() const { return Text27; }

// ---- customer search and portfolio ---------------------------------------------------------

void Form69::showCustomer() {
  const bool any = !customers_.eof();
  Text13->setText(any ? customers_.value(QStringLiteral("adı")).toString() : QString());
  Text12->setText(any ? customers_.value(QStringLiteral("soyadı")).toString() : QString());
  const QString number = any ? customers_.value(QStringLiteral("müşterino")).toString() : QString();
  const bool changed = number != Label4->text();
  Label4->setText(number);
  // A changed number brings back the open cheques; an emptied one keeps the last list.
  if (changed && !number.isEmpty()) refreshPortfolio();
}

void Form69::refreshPortfolio() {
  const qint64 customer = Label4->text().toLongLong();
  try {
    portfolio_.open(basket::portfolioSql(basket_.reopenedPurchase() != 0),
                    basket::portfolioParams(customer, basket_.reopenedPurchase()));
  } catch (const DbError&) {
  }
  portfolioModel_->reload();
  selectRow(DataGrid1, 0);
}

void Form69::showAllCheques() {
  if (Label4->text().isEmpty()) return;
  try {
    portfolio_.open(basket::allChequesSql(), basket::allChequesParams(Label4->text().toLongLong()));
  } catch (const DbError&) {
  }
  portfolioModel_->reload();
  selectRow(DataGrid1, 0);
}

void Form69::mustarama() {
  try {
    customers_.open(basket::customerSearchSql(), basket::customerSearchParams(Text11->text(), Text9->text()));
  } catch (const DbError&) {
    return;
  }
  searched_ = true;
  List1->show();
  Command10->show();
  List1->clear();
  for (int i = 0; i < customers_.recordCount(); ++i)
    List1->addItem(customers_.value(i, QStringLiteral("adı")).toString() + QLatin1Char(' ') +
                   customers_.value(i, QStringLiteral("soyadı")).toString());
  customers_.moveFirst();
  showCustomer();
}

void Form69::getir() {
  const int index = List1->currentRow();
  if (index < 0 || index >= customers_.recordCount()) return;
  customers_.moveTo(index);
  Command10->hide();
  List1->hide();
  Text9->hide();
  Text11->hide();
  showCustomer();
}

// ---- the basket ---------------------------------------------------------------------------

qint64 Form69::portfolioCheque() const {
  const int row = currentRow(DataGrid1);
  return row < 0 ? 0 : portfolio_.value(row, QStringLiteral("id")).toLongLong();
}

void Form69::ciro() {
  const qint64 id = portfolioCheque();
  using Add = basket::EndorsementBasket::Add;
  Add result = Add::NoCheque;
  try {
    result = basket_.add(id);
  } catch (const DbError& e) {
    msg::critical(this, db::kNotSaved + QLatin1Char('\n') + e.text, QStringLiteral("Hata"));
    return;
  }
  switch (result) {
    case Add::AlreadyIn:
      msg::info(this, basket::kAlreadyIn, basket::kAlreadyInTitle);
      break;
    case Add::NotOffered:
      msg::info(this, basket::kNotOffered, basket::kNotOfferedTitle);
      return;
    case Add::NoCheque:  // a customer without cheques: nothing to add
      return;
    case Add::Added:
      break;
  }
  // The added cheque, or the one already in the basket, becomes the basket's current row.
  refreshBasket(id);
}

void Form69::removeCheque() {
  const int row = currentRow(DataGrid2);
  if (row >= 0) {
    try {
      basket_.remove(basketRows_.value(row, QStringLiteral("çekid")).toLongLong());
    } catch (const DbError& e) {
      msg::critical(this, db::kNotSaved + QLatin1Char('\n') + e.text, QStringLiteral("Hata"));
    }
  }
  refreshBasket();
}

void Form69::showStored() {
  // The correction removes the own papers with the purchase: offered again as they were given,
  // the supplier keeps them unless the user changes them here.
  const QSqlRecord cheque = document()->storedPaper(DocumentWindow::Paper::Cheque);
  papers_->offerStored({cheque, document()->storedPaper(DocumentWindow::Paper::Note), customer(),
                        QStringLiteral("carino"), QStringLiteral("girisno"), saleNumber(),
                        QStringLiteral("Çek Verildi"), QStringLiteral("Senet Verildi")});
  // Without an own cheque the due date box held the endorsed cheques' due date alone.
  if (const QDate due = document()->storedTerms().endorsedDue; cheque.isEmpty() && due.isValid())
    DTPicker3->setDate(due);
  shownDue_ = DTPicker3->date();
}

void Form69::refreshBasket(qint64 current) {
  try {
    basketRows_.open(basket::EndorsementBasket::rowsSql());
  } catch (const DbError&) {
  }
  basketModel_->reload();
  int row = 0;
  for (int i = 0; i < basketRows_.recordCount(); ++i)
    if (basketRows_.value(i, QStringLiteral("çekid")).toLongLong() == current) row = i;
  selectRow(DataGrid2, row);
  cirotoplam();
}

void Form69::cirotoplam() {
  basket::EndorsementBasket::Totals t;
  try {
    t = basket_.totals();
  } catch (const DbError&) {
  }
  Label24->setText(basket::totalText(t.amount));
  Label30->setText(basket::averageText(t.averageDays));
  Label26->setText(Label24->text());
  hesapla();
}

// ---- remainder and save --------------------------------------------------------------------

double Form69::otherPayments() const {
  const double endorsed = Label26 ? settlement::boxAmount(Label26->text()).value_or(0) : 0;
  return (papers_ ? papers_->amounts() : 0) + endorsed;
}

bool Form69::check() {
  // Amounts only, none below 0: a negative payment would turn into a debt of the supplier and a
  // paper whose register row disagrees with its ledger entry. Paying more than the total is
  // allowed; the supplier's account then shows it.
  std::optional<QString> error = PaperFrames::readPayment(Text27, QStringLiteral("Peşinat"), down_);
  if (!error) error = papers_->readAmounts(cheque_, note_);
  if (error) {
    refuse(*error);
    return false;
  }
  // Read before the stored purchase goes.
  stored_ = document()->storedTerms();
  return true;
}

void Form69::write() {
  // The purchase as it stands now: it may have changed while this window was open.
  DocumentWindow* doc = document();
  const supplierpay::Purchase purchase{saleNumber(), doc->documentDate(), payable(),
                                       std::llabs(doc->accountNumber()), doc->invoiceNumber()};
  // The basket as stored, not as last shown.
  const basket::EndorsementBasket::Totals endorsed = basket_.totals();
  // A purchase settled again keeps what its endorsement wrote while the user leaves it.
  QList<qint64> inBasket;
  for (const basket::Cheque& c : basket_.rows()) inBasket << c.id;
  const supplierpay::KeptEndorsement kept =
      supplierpay::keptEndorsement(stored_, inBasket, DTPicker3->date() == shownDue_, purchase.supplier);
  supplierpay::append(supplierpay::paymentRows(
      purchase, down_, papers_->cheque(cheque_), papers_->note(note_),
      {endorsed.amount, basket::averageText(endorsed.averageDays), kept.note, kept.due}, Text4->text()));
  // Every basket cheque must still be one the portfolio offers; else the whole save rolls back.
  if (!endorsed.empty) basket_.endorse(Text4->text(), purchase.number, purchase.date, kept.payees);
}

bool Form69::previewKey(QKeyEvent* e) {
  // Down from a search box goes into the list of customers found.
  if (e->key() == Qt::Key_Down && (focusWidget() == Text9 || focusWidget() == Text11) && List1->count() > 0 &&
      !List1->isHidden()) {
    List1->setFocus();
    List1->setCurrentRow(0);
    return true;
  }
  return SettlementDialog::previewKey(e);
}

bool Form69::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label4 && event->type() == QEvent::MouseButtonRelease) {
    showAllCheques();
    return false;
  }
  return SettlementDialog::eventFilter(watched, event);
}

void Form69::closeEvent(QCloseEvent* e) {
  // Every close empties the basket: after the save has endorsed its cheques, or on Esc.
  try {
    basket_.empty();
  } catch (const DbError&) {
  }
  SettlementDialog::closeEvent(e);
}
