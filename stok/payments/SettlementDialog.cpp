/*
 * Carries a settlement from opening to close: `start()` fills the boxes from the document and
 * locks it, `confirm()` checks the entries and writes everything in one transaction, and closing
 * unlocks the document again. Derived dialogs plug in their checks, rows and extra payments
 * through virtual methods and build their controls with the helpers here, which has to happen
 * before `start()`. A change of the down payment reruns `hesapla()`, while the checks read the
 * boxes afresh. A picked customer is held in the number label alone, and `customer()` reads it
 * back from there.
 */
#include "SettlementDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "SettlementRows.h"
#include "data/Database.h"
#include "data/Parties.h"
#include "platform/ActiveRegister.h"
#include "platform/DateBox.h"
#include "platform/Format.h"
#include "platform/Msg.h"
#include "platform/WindowRegistry.h"
#include "documents/DocumentWindow.h"

SettlementDialog::SettlementDialog(DocumentWindow* doc, SettlementConfig cfg)
    : FormBase(cfg.name, doc->documentWidget()),
      doc_(doc),
      docWidget_(doc->documentWidget()),
      cfg_(std::move(cfg)) {
  // `CustomizeWindowHint` drops the default title bar, so just the title and the close button
  // named here appear.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(cfg_.caption);
  onKey(Qt::Key_F11, [this] { confirm(); });
  onKey(Qt::Key_Escape, [this] { close(); });
}

void SettlementDialog::start() {
  // The order counts: total and date first, then the stored down payment, then the dialog's own
  // stored values, so that `hesapla()` works out the remainder from the final boxes. Each control
  // is tested because a dialog may be built without it.
  if (Label8) Label8->setText(fmt("0.00", doc_->payable()));
  if (DTPicker1) DTPicker1->setDate(doc_->documentDate());
  // A document settled again starts from the down payment it took: its settlement removes the
  // old one, and money received must not leave the books unless the user changes it here.
  if (QLineEdit* down = downPaymentBox())
    if (const double stored = doc_->storedDownPayment(); fmtx::money(stored) != 0)
      down->setText(fmtx::plain(stored));
  showStored();
  hesapla();

  // Tracking places the dialog in the frame its registration declared.
  windows::track(this);
  if (picksCustomer()) {
    previousRegister_ = ActiveRegister::aktifform;
    ActiveRegister::aktifform = cfg_.name;
  }
  doc_->setPaymentDialogOpen(true);
  // Qt applies a change of modality only when a window is next shown, so this has to come before
  // `show()`.
  setWindowModality(Qt::WindowModal);
  show();
  raise();
  activateWindow();
  if (QWidget* first = firstFocus()) {
    first->setFocus();
    // The "0" a box starts with goes at the first key.
    if (auto* box = qobject_cast<QLineEdit*>(first)) box->selectAll();
  }
}

QWidget* SettlementDialog::firstFocus() const { return Text27; }

void SettlementDialog::confirm() {
  // `docWidget_` turns null when the document's window is destroyed while `doc_` would dangle, so
  // this test has to stand before any use of `doc_`. `done_` stops a second F11 from booking the
  // settlement twice.
  if (done_ || !docWidget_) return;
  // The first failing check ends the chain, so the user gets one message at a time.
  if (!checkCustomer() || !check()) return;
  // The card of every party the confirm books for is read again: one deleted meanwhile, in the
  // card or the customer list, takes nothing.
  if (!parties::stand(this, {bookedCustomer(), doc_->accountNumber()})) return;
  // `kept()` is evaluated before `writeFirst()` runs, while the stored document can still be read.
  // The balance is checked after `write()` so that it covers the new rows, and an error thrown in
  // any step takes all of them back.
  if (!db::transaction(this, [this] {
        doc_->writeFirst(kept());
        write();
        checkBalance();
        // The sale's lines carry a picked customer only once the settlement is confirmed.
        if (picksCustomer()) doc_->setSaleCustomer(customer());
        doc_->writeClosing(cfg_.kind);
      })) {
    // The document may already have been given the customer when a later step failed, so it is
    // taken back. The dialog stays open with `done_` still false, and the user can try again.
    if (picksCustomer()) doc_->setSaleCustomer(0);
    return;
  }
  // `close()` comes before `afterClosing()`, so `release()` has unlocked the document by the time
  // it starts afresh.
  done_ = true;
  close();
  doc_->afterClosing();
}

void SettlementDialog::checkBalance() {
  const qint64 c = customer();
  if (c == 0) return;
  // A running balance the amount range cannot hold is refused with what was written for it.
  const QSqlRecord b = db::row(QStringLiteral("SELECT bakiyeaçık, bakiyec, bakiyes, bakiye FROM "
                                              "musteribakiye WHERE musterino = ?"),
                               {c});
  // A customer without a balance row gives an empty record and passes, and a null column counts as
  // 0.
  for (int i = 0; i < b.count(); ++i)
    if (!fmtx::amountInRange(b.value(i).toDouble()))
      throw DbError(settlement::notAnAmount(QStringLiteral("Tutar")));
}

bool SettlementDialog::checkCustomer() {
  // `Own` passes without a number because such a dialog answers for its customer itself. The
  // second message below is therefore for a document whose account number is 0.
  if (cfg_.customer == SettlementConfig::Customer::Own || customer() != 0) return true;
  if (picksCustomer())
    msg::info(this, cfg_.noCustomerText, QStringLiteral("Hata"));
  else
    msg::info(this, QStringLiteral("Cari Seçimi Yapmalısınız!"), QStringLiteral("Uyarı"));
  return false;
}

void SettlementDialog::customerChosen(const QSqlRecord& musteri) {
  if (cari.number) cari.fill(musteri);
}

// The sign is dropped: a document account of -12 gives customer 12. `Own` yields 0, which callers
// have to take as "no customer known here", not as an error.
qint64 SettlementDialog::customer() const {
  switch (cfg_.customer) {
    case SettlementConfig::Customer::Picked:
      return cari.customer();
    case SettlementConfig::Customer::Document:
      return std::llabs(doc_->accountNumber());
    case SettlementConfig::Customer::Own:
      break;
  }
  return 0;
}

std::optional<QString> SettlementDialog::invoiceNo() const {
  // In the other modes there is no number, and the row builders then leave `faturano` out.
  if (cfg_.customer == SettlementConfig::Customer::Document) return doc_->invoiceNumber();
  return std::nullopt;
}

void SettlementDialog::hesapla() {
  if (!Label5 || !Label8) return;
  // Text that can't be read counts as 0 here, since this runs at each keystroke; the error message
  // waits for `readAmount()` at the confirm. With 100 to pay, 30 down and 20 in other payments,
  // the remainder shows 50.
  const auto value = [](const QString& text) { return settlement::boxAmount(text).value_or(0); };
  const double rest = value(Label8 ? Label8->text() : QString()) -
                      value(Text27 ? Text27->text() : QString()) - otherPayments();
  Label5->setText(fmt("0.00", rest));
}

int SettlementDialog::addAmountBlock(QGridLayout* grid, int row, const QString& remainderCaption,
                                     bool withDueDate,
                                     const QList<std::pair<QString, QWidget*>>& furtherPayments) {
  Label8 = makeLabel(QStringLiteral("Label8"), QStringLiteral("0"));
  Text27 = makeBox(QStringLiteral("Text27"));
  Text27->setText(QStringLiteral("0"));
  keys::number(Text27, fmtx::NumberKind::Amount);
  zeroWhenEmpty(Text27);
  Label5 = makeLabel(QStringLiteral("Label5"), QStringLiteral("0,00"));
  // Connected after the box got its "0" and once both labels exist, so building the block sets off
  // no calculation.
  connect(Text27, &QLineEdit::textChanged, this, [this] { hesapla(); });

  grid->addWidget(new QLabel(QStringLiteral("Tutar"), this), row, 0);
  grid->addWidget(Label8, row++, 1);
  grid->addWidget(new QLabel(QStringLiteral("Peşinat"), this), row, 0);
  grid->addWidget(Text27, row++, 1);
  if (withDueDate) {
    DTPicker1 = makeDate(QStringLiteral("DTPicker1"));
    grid->addWidget(new QLabel(QStringLiteral("Vade Tarihi"), this), row, 0);
    grid->addWidget(DTPicker1, row++, 1);
  }
  // These boxes are only placed, not connected. A dialog that passes them has to count them in
  // `otherPayments()` and call `hesapla()` itself when they change.
  for (const auto& [caption, box] : furtherPayments) {
    grid->addWidget(new QLabel(caption, this), row, 0);
    grid->addWidget(box, row++, 1);
  }
  grid->addWidget(new QLabel(remainderCaption, this), row, 0);
  grid->addWidget(Label5, row++, 1);
  return row;
}

void CustomerBlock::fill(const QSqlRecord& musteri) {
  Text12->setText(musteri.value(QStringLiteral("soyadı")).toString());
  Text13->setText(musteri.value(QStringLiteral("adı")).toString());
  number->setText(musteri.value(QStringLiteral("müşterino")).toString());
}

qint64 CustomerBlock::customer() const {
  // A missing label, an empty one or text that is no number all give 0, and "-15" gives 15.
  return number ? std::llabs(number->text().trimmed().toLongLong()) : 0;
}

int SettlementDialog::addCustomerBlock(QGridLayout* grid, int row, const QString& numberName,
                                       bool namesEditable) {
  cari.Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("Ara (F5)"));
  cari.Text13 = makeBox(QStringLiteral("Text13"));
  cari.Text12 = makeBox(QStringLiteral("Text12"));
  cari.Text13->setReadOnly(!namesEditable);
  cari.Text12->setReadOnly(!namesEditable);
  // The label starts empty, so `customer()` returns 0 until the picker answers through `fill()`.
  cari.number = makeLabel(numberName);
  const auto pick = [this] { showPicker(QStringLiteral("Form67")); };
  connect(cari.Command1, &QPushButton::clicked, this, pick);
  onKey(Qt::Key_F5, pick);

  grid->addWidget(cari.Command1, row++, 1);
  grid->addWidget(new QLabel(QStringLiteral("Firma Adı / Adı"), this), row, 0);
  grid->addWidget(cari.Text13, row++, 1);
  grid->addWidget(new QLabel(QStringLiteral("Firma Ünvanı / Soyadı"), this), row, 0);
  grid->addWidget(cari.Text12, row++, 1);
  grid->addWidget(new QLabel(QStringLiteral("Cari No:"), this), row, 0);
  grid->addWidget(cari.number, row++, 1);
  return row;
}

namespace {
// Moves every item of `grid` to the cell `to` gives for its (row, column).
void rearrange(QGridLayout* grid, const std::function<QPoint(int row, int column)>& to) {
  // The items are all collected before the first goes back, because old and new cells overlap and
  // would get mixed up in a single pass. `cell` holds the column in x and the row in y.
  struct Placed {
    QLayoutItem* item;
    QPoint cell;
  };
  QList<Placed> items;
  int rows = grid->rowCount();
  // `takeAt(0)` shifts the remaining items down, so index 0 is the next one each time. The taken
  // item belongs to this function until `addItem()` hands it back to the grid, and it returns as a
  // single cell whatever span it had.
  while (grid->count() > 0) {
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(0, &row, &column, &rowSpan, &columnSpan);
    items.append({grid->takeAt(0), to(row, column)});
  }
  // The grid keeps its row count after it is emptied, so a stretch set for the old arrangement
  // would linger and pull the new rows apart.
  for (int r = 0; r < rows; ++r) grid->setRowStretch(r, 0);
  int last = 0;
  for (const Placed& p : items) {
    grid->addItem(p.item, p.cell.y(), p.cell.x());
    last = std::max(last, p.cell.y());
  }
  // The empty row below the last one takes up the spare height and keeps the block together at the
  // top.
  grid->setRowStretch(last + 1, 1);
}
}  // namespace

void SettlementDialog::layAcross(QGridLayout* grid) {
  // Rows become columns: the caption at (2, 0) moves to row 0, column 2, and its box at (2, 1) to
  // row 1, column 2.
  rearrange(grid, [](int row, int column) { return QPoint(row, column); });
}

void SettlementDialog::layDown(QGridLayout* grid) {
  // Each old row takes two new ones: the caption at (2, 0) moves to row 4 and its box at (2, 1) to
  // row 5, both in column 0.
  rearrange(grid, [](int row, int column) { return QPoint(0, row * 2 + column); });
}

QPushButton* SettlementDialog::addConfirmButton() {
  Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Aktar (F11)"));
  connect(Command2, &QPushButton::clicked, this, [this] { confirm(); });
  return Command2;
}

QLineEdit* SettlementDialog::makeBox(const QString& name, QWidget* parent) {
  auto* box = new QLineEdit(parent ? parent : this);
  box->setObjectName(name);
  return box;
}

QLabel* SettlementDialog::makeLabel(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent ? parent : this);
  label->setObjectName(name);
  label->setFrameShape(QFrame::StyledPanel);
  label->setMinimumWidth(80);
  label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return label;
}

QDateEdit* SettlementDialog::makeDate(const QString& name, QWidget* parent) {
  return forms::dateBox(name, parent ? parent : this);
}

QPushButton* SettlementDialog::makeButton(const QString& name, const QString& caption,
                                          QWidget* parent) {
  auto* b = new QPushButton(caption, parent ? parent : this);
  b->setObjectName(name);
  // In a Qt dialog, Enter pressed in a box would set off an auto-default button, so confirming or
  // opening the picker takes the button itself or its key.
  b->setAutoDefault(false);
  return b;
}

QTableView* SettlementDialog::makeList(const QString& name, QAbstractItemModel* model,
                                       std::function<void()> onCurrent) {
  auto* list = new QTableView(this);
  list->setObjectName(name);
  list->setModel(model);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->horizontalHeader()->setStretchLastSection(true);
  // `setModel()` gives the view a new selection model, so this connection has to come after it.
  // Setting another model later would leave `onCurrent` without calls.
  connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [f = std::move(onCurrent)] { f(); });
  return list;
}

void SettlementDialog::selectRow(QTableView* list, int row) {
  // An out-of-range row leaves the current row as it is. A valid one that differs from the current
  // row also runs the list's `onCurrent`.
  if (row < 0 || row >= list->model()->rowCount()) return;
  list->selectionModel()->setCurrentIndex(
      list->model()->index(row, 0),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int SettlementDialog::currentRow(const QTableView* list) {
  const int row = list->selectionModel()->currentIndex().row();
  // With nothing current the index is invalid and its row is -1, so callers need to test for just
  // that one value.
  return row >= 0 && row < list->model()->rowCount() ? row : -1;
}

void SettlementDialog::zeroWhenEmpty(QLineEdit* box) {
  connect(box, &QLineEdit::textChanged, box, [box](const QString& t) {
    if (!t.isEmpty()) return;
    // This sets off the handler again with "0", which returns at the test above, so it doesn't
    // loop.
    box->setText(QStringLiteral("0"));
    box->selectAll();
  });
}

std::optional<double> SettlementDialog::readAmount(const QLineEdit* box, const QString& what) {
  const std::optional<double> v = settlement::boxAmount(box->text());
  if (!v) {
    refuse(settlement::notAnAmount(what));
    return std::nullopt;
  }
  // The amount passes through `fmtx::money`, as in `payable()`, so the entered figure and the
  // document's total are compared in the same form.
  return fmtx::money(*v);
}

std::optional<double> SettlementDialog::readDownPayment(const QLineEdit* box, double total) {
  const std::optional<double> down = readAmount(box, QStringLiteral("Peşinat"));
  // Both ways to an empty result have already shown their message, so the caller just stops
  // without another.
  if (!down) return std::nullopt;
  if (const auto error = settlement::downPaymentError(*down, total)) {
    refuse(*error);
    return std::nullopt;
  }
  return down;
}

void SettlementDialog::refuse(const QString& text, const QString& title) {
  msg::show(this, text, title, msg::Icon::Critical);
}

double SettlementDialog::payable() const { return fmtx::money(doc_->payable()); }

qint64 SettlementDialog::saleNumber() const { return std::llabs(doc_->documentNumber()); }

void SettlementDialog::showPicker(const QString& name) {
  // Written again at each opening, since the register is shared and may have changed after
  // `start()`.
  ActiveRegister::aktifform = cfg_.name;
  // The registry opens it in front of this dialog, which stays modal over the document.
  windows::show(name);
}

void SettlementDialog::release() {
  // A window can receive more than one close event, and the lock and register must be handed back
  // just once.
  if (released_) return;
  released_ = true;
  // Restored only while the register still holds this dialog's name; otherwise a window that took
  // it later would lose its entry.
  if (picksCustomer() && ActiveRegister::aktifform == cfg_.name)
    ActiveRegister::aktifform = previousRegister_;
  if (!docWidget_) return;
  doc_->setPaymentDialogOpen(false);
  // The document takes the keyboard back once this dialog is gone (queued, after the window system
  // has moved the front): the next key or scan is meant for it, and no window would take it else.
  QPointer<QWidget> document = docWidget_;
  // The call is posted to the application object and captures only a guarded pointer, not `this`,
  // so it still runs when the dialog has been deleted and does nothing when the document has gone.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [document] {
        if (!document || !document->isVisible()) return;
        QWidget* front = QApplication::activeWindow();
        if (front && front->isVisible() && front != document->window()) return;  // gone on elsewhere
        document->window()->activateWindow();
      },
      Qt::QueuedConnection);
}

void SettlementDialog::closeEvent(QCloseEvent* e) {
  // A window opened over this dialog (a document window among them) goes first, as its own close
  // allows; one that stays is kept as a window of its own rather than going with the dialog.
  windows::closeOwned(this);
  // Esc, the title bar's button and a finished confirm all come through here, so each of them
  // unlocks the document.
  release();
  FormBase::closeEvent(e);
}
