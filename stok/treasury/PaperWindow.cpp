#include "PaperWindow.h"

#include <algorithm>

#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "catalogue/PickerRouting.h"
#include "data/Database.h"
#include "data/Parties.h"
#include "data/Session.h"
#include "data/TableModel.h"
#include "platform/ActiveRegister.h"
#include "platform/EditableGrid.h"
#include "platform/Format.h"
#include "platform/Msg.h"
#include "platform/WindowRegistry.h"

namespace {
const QString kAmount = QStringLiteral("Text3");
const QString kParty = QStringLiteral("Text4");

// An amount box's or cell's number; nothing when it is empty or does not read as an amount.
std::optional<double> amountOf(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  return fmtx::readNumber(fmtx::NumberKind::Amount, t);
}

void badAmount(QWidget* w) { msg::show(w, papers::kBadAmountText, papers::kBadAmountTitle, msg::Icon::Critical); }
}  // namespace

PaperWindow::PaperWindow(papers::PaperPolicy policy, QWidget* parent)
    : FormBase(policy.window, parent), Adodc1(policy.family.table), reg_(std::move(policy)) {
  const papers::PaperPolicy& p = reg_.policy();
  setWindowTitle(p.title);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buildTop());
  layout->addWidget(buildGrid(), 1);
  layout->addLayout(buildBottom());

  connect(Command1, &QAbstractButton::clicked, this, [this] { yeni(); });
  connect(Command2, &QAbstractButton::clicked, this, [this] { kaydet(); });
  connect(Command3, &QAbstractButton::clicked, this, [this] { değiştir(); });
  connect(Command4, &QAbstractButton::clicked, this, [this] { sil(); });
  connect(Command5, &QPushButton::clicked, this, [this] { tahsilEt(); });
  connect(Command26, &QPushButton::clicked, this, [this] { ödemeGeriAl(); });
  connect(Command6, &QAbstractButton::clicked, this, [this] { cariSeç(); });
  if (Command25) connect(Command25, &QAbstractButton::clicked, this, [this] { cariSeç(); });
  onKey(Qt::Key_F2, [this] { if (Command1->isEnabled()) yeni(); });
  onKey(Qt::Key_F4, [this] { if (Command2->isEnabled()) kaydet(); });
  onKey(Qt::Key_F3, [this] { if (Command3->isEnabled()) değiştir(); });
  onKey(Qt::Key_F7, [this] { if (Command4->isEnabled()) sil(); });
  onKey(Qt::Key_F5, [this] { cariSeç(); });
  onKey(Qt::Key_Escape, [this] { close(); });

  // Grid events: a click ends a pending entry, a selection fills the selected-row box, a typed
  // amount runs the part-payment rule; rows are deleted with the Delete button only.
  connect(DataGrid1, &EditableGrid::gridClicked, this, [this](int clicked) {
    if (mode_ == Mode::Browse) return;
    const qint64 id = clicked >= 0 && clicked < Adodc1.recordCount()
                          ? Adodc1.value(clicked, QStringLiteral("id")).toLongLong()
                          : 0;
    const int column = std::max(0, DataGrid1->currentIndex().column());
    dropEntry();
    musteri();
    // The click that ends the entry also chooses the cell it landed on: a payment typed next goes
    // into that cell, as in browsing.
    for (int i = 0; id && i < Adodc1.recordCount(); ++i)
      if (Adodc1.value(i, QStringLiteral("id")).toLongLong() == id)
        DataGrid1->setCurrentIndex(DataGrid1->model()->index(i, column));
  });
  connect(DataGrid1, &EditableGrid::rowSelected, this, [this](int row) {
    if (mode_ != Mode::Browse || row < 0 || row >= Adodc1.recordCount()) return;
    Adodc1.moveTo(row);
    box(reg_.policy().selectedBox)->setText(Adodc1.value(QStringLiteral("id")).toString());
    showCurrent();
  });
  connect(DataGrid1, &EditableGrid::deleting, this, [](int, bool& cancel) { cancel = true; });
  connect(DataGrid1, &EditableGrid::cellEdited, this,
          [this](int row, int column, const QString& text, bool& refused) {
            refused = !cellEdited(row, column, text);
          });

  if (!p.customerParty) {
    // Own papers: the picker answers this window from the moment it opens.
    ActiveRegister::aktifform = p.window;
  }
  kilitle();
  musteri();
  browseButtons();
}

void PaperWindow::customerChosen(const QSqlRecord& m) {
  const papers::PaperPolicy& p = reg_.policy();
  // An own paper's party counts only while a paper is being entered or changed.
  if (!p.customerParty && mode_ == Mode::Browse) return;
  // The card is read before anything is shown: a refused read leaves the window as it was.
  QSqlRecord card;
  try {
    if (p.customerParty) card = reg_.customer(m.value(QStringLiteral("müşterino")).toLongLong());
  } catch (const DbError&) {
    return;  // the application tells the user why
  }
  for (const auto& [control, text] : picker::customerControls(p.window, m))
    if (QLineEdit* b = box(control)) b->setText(text);
  // The choice itself makes the customer current, whatever the number box held before: the
  // customer picked first, then replaced by a search, is current again when picked again.
  if (p.customerParty) setCustomer(card);
}

void PaperWindow::mustarama() {
  // A search the database refuses leaves the list as it was; the application tells the user why.
  try {
    found_ = reg_.searchCustomers(box(QStringLiteral("Text9"))->text(), box(QStringLiteral("Text11"))->text());
  } catch (const DbError&) {
    return;
  }
  List1->clear();
  for (const QSqlRecord& r : found_) List1->addItem(picker::partyName(r));
  List1->show();
  Command10->show();
  setCustomer(found_.isEmpty() ? QSqlRecord() : found_.first());
}

void PaperWindow::getir() {
  const int i = List1->currentRow();
  if (i >= 0 && i < found_.size()) setCustomer(found_[i]);
  List1->hide();
  Command10->hide();
}

void PaperWindow::setCustomer(const QSqlRecord& m) {
  const QString number = m.isEmpty() ? QString() : m.value(QStringLiteral("müşterino")).toString();
  if (number == Label12->text() && !number.isEmpty()) return;  // already current
  customer_ = m;
  Label12->setText(number);
  Label5->setText(number);
  Text12->setText(m.value(QStringLiteral("adı")).toString());
  Text13->setText(m.value(QStringLiteral("soyadı")).toString());
  dropEntry();
  musteri();
}

QVariant PaperWindow::party() const {
  const papers::PaperPolicy& p = reg_.policy();
  if (p.customerParty) return Label12->text().isEmpty() ? QVariant() : QVariant(Label12->text().toLongLong());
  bool ok = false;
  const qint64 n = box(p.pickerBox)->text().trimmed().toLongLong(&ok);
  return ok ? QVariant(n) : QVariant();
}

papers::View PaperWindow::view() const {
  if (options_[1]->isChecked()) return papers::View::All;
  if (options_[2]->isChecked()) return papers::View::Settled;
  return papers::View::Open;
}

void PaperWindow::musteri() {
  db::transaction(this, [&] { reg_.list(Adodc1, view(), reg_.policy().customerParty ? party() : QVariant()); });
  model_->reload();
  Adodc1.moveFirst();
  showCurrent();
  if (mode_ == Mode::Browse) browseButtons();
}

qint64 PaperWindow::currentId() const {
  return Adodc1.eof() ? 0 : Adodc1.value(QStringLiteral("id")).toLongLong();
}

void PaperWindow::showCurrent() {
  if (mode_ == Mode::Adding) return;
  const bool has = !Adodc1.eof();
  const auto text = [&](const QString& field) {
    return has ? Adodc1.value(field).toString() : QString();
  };
  for (const papers::CardBox& c : reg_.policy().card) {
    QString t = text(c.field);
    if (c.control == kAmount && has && !Adodc1.value(c.field).isNull())
      t = fmtx::fmt(QStringLiteral("0.00"), Adodc1.value(c.field).toDouble());
    box(c.control)->setText(t);
  }
  box(QStringLiteral("Text8"))->setText(text(QStringLiteral("ayrıntı")));
  if (QLineEdit* remark = box(QStringLiteral("Text15"))) remark->setText(text(QStringLiteral("aciklama")));
  if (!reg_.policy().customerParty) box(reg_.policy().pickerBox)->setText(text(QStringLiteral("carino")));
  if (has) {
    const QDate d = QDate::fromString(text(QStringLiteral("tarih")).left(10), Qt::ISODate);
    const QDate due = QDate::fromString(text(QStringLiteral("vadetarihi")).left(10), Qt::ISODate);
    if (d.isValid()) DTPicker1->setDate(d);
    if (due.isValid()) DTPicker2->setDate(due);
  }
}

void PaperWindow::browseButtons() {
  Command1->setEnabled(true);
  Command2->setEnabled(false);
  Command3->setEnabled(Adodc1.recordCount() > 0);
  Command4->setEnabled(Adodc1.recordCount() > 0);
}

void PaperWindow::setMode(Mode m) {
  mode_ = m;
  // While a card entry is open the grid takes no typing, as Pay takes no payment.
  DataGrid1->setHeld(m != Mode::Browse);
}

void PaperWindow::dropEntry() {
  // A row New added and not saved is simply not stored; a change is not written.
  if (mode_ == Mode::Browse) return;
  setMode(Mode::Browse);
  kilitle();
  browseButtons();
}

void PaperWindow::kilitle() {
  for (const papers::CardBox& c : reg_.policy().card) box(c.control)->setReadOnly(true);
}

void PaperWindow::kilitaç() {
  for (const papers::CardBox& c : reg_.policy().card)
    if (c.control != kAmount) box(c.control)->setReadOnly(false);
  const bool locked = mode_ == Mode::Adding ? false
                      : Adodc1.eof()        ? true
                                            : papers::PaperRegister::amountLocked(Adodc1.record(Adodc1.position()));
  box(kAmount)->setReadOnly(locked);
}

void PaperWindow::cariSeç() {
  ActiveRegister::aktifform = reg_.policy().window;
  windows::show(QStringLiteral("Form67"));
}

void PaperWindow::yeni() {
  const papers::PaperPolicy& p = reg_.policy();
  if (p.customerParty && (Label12->text().isEmpty() || Text12->text().isEmpty())) {
    msg::info(this, p.newWithoutParty, QStringLiteral("Hata"));
    cariSeç();
    return;
  }
  setMode(Mode::Adding);
  for (const papers::CardBox& c : p.card) box(c.control)->clear();
  box(QStringLiteral("Text8"))->clear();
  if (QLineEdit* remark = box(QStringLiteral("Text15"))) remark->clear();
  if (!p.customerParty) box(p.pickerBox)->clear();
  DTPicker1->setDate(QDate::currentDate());
  DTPicker2->setDate(QDate::currentDate());
  if (p.customerParty) box(kParty)->setText(Text12->text() + QLatin1Char(' ') + Text13->text());
  Command1->setEnabled(false);
  Command2->setEnabled(true);
  Command3->setEnabled(false);
  Command4->setEnabled(false);
  kilitaç();
}

void PaperWindow::kaydet() {
  const papers::PaperPolicy& p = reg_.policy();
  if (mode_ == Mode::Browse) return;
  const QString amount = box(kAmount)->text().trimmed();
  const bool named = p.requiredParty.isEmpty() ? !box(kParty)->text().trimmed().isEmpty()
                                               : party().isValid();
  if (amount.isEmpty() || !named) {
    msg::info(this, papers::kRequiredText, QStringLiteral("Uyarı"));
    return;
  }
  // The face amount by the grid's rule: a paper of 0 (or of what is no amount) is never stored.
  if (!papers::faceAmount(amount)) return badAmount(this);
  if (p.saveNeedsCustomer && Text12->text().isEmpty()) {
    msg::info(this, p.saveWithoutCustomer, QStringLiteral("Hata"));
    return;
  }
  const papers::PaperCard card = cardInBoxes();
  // A new paper, or one given to another party, goes to a party whose card is still there.
  const bool partyNamed = mode_ == Mode::Adding || card.party != shown_.party;
  if (partyNamed && !parties::stand(this, {card.party.toLongLong()})) return;
  const QDate today = QDate::currentDate();
  qint64 id = mode_ == Mode::Changing ? changing_ : 0;
  const int row = Adodc1.position();
  std::optional<QString> refusal;
  const bool ok = db::transaction(this, [&] {
    if (mode_ == Mode::Adding) id = reg_.add(card, today);
    else if (id) refusal = reg_.change(id, card, shown_, today);
  });
  if (!ok) return;  // the entry stays open
  setMode(Mode::Browse);
  kilitle();
  musteri();
  reselect(id, row);
  if (refusal) msg::show(this, *refusal, papers::kEditTitle, msg::Icon::Critical);
}

papers::PaperCard PaperWindow::cardInBoxes() const {
  papers::PaperCard card;
  for (const papers::CardBox& c : reg_.policy().card) {
    if (c.control != kAmount) {
      card.fields.insert(c.field, box(c.control)->text());
    } else {
      const auto amount = amountOf(box(c.control)->text());
      card.fields.insert(c.field, amount ? QVariant(fmtx::money(*amount)) : QVariant());
    }
  }
  card.date = DTPicker1->date();
  card.due = DTPicker2->date();
  card.party = party();
  return card;
}

void PaperWindow::reselect(qint64 id, int fallbackRow) {
  int row = -1;
  for (int i = 0; i < Adodc1.recordCount(); ++i)
    if (Adodc1.value(i, QStringLiteral("id")).toLongLong() == id) row = i;
  if (row < 0 && Adodc1.recordCount() > 0) row = std::clamp(fallbackRow, 0, Adodc1.recordCount() - 1);
  if (row < 0) return;
  Adodc1.moveTo(row);
  showCurrent();
}

void PaperWindow::değiştir() {
  if (mode_ != Mode::Browse || currentId() == 0) return;
  if (!session::require(this, QStringLiteral("ceksenetdegis"))) return;
  if (reg_.policy().warnBeforeEdit)
    msg::show(this, papers::kEditWarning, QStringLiteral("Kritik işlem"), msg::Icon::Critical);
  if (msg::show(this, QStringLiteral("Değiştirmek istediğinizden eminmisiniz?"), QStringLiteral("Onay"),
                msg::Icon::None, msg::Buttons::YesNoCancel) != msg::Answer::Yes)
    return;
  // The paper as stored now: it may have been paid or changed elsewhere since it was listed.
  const qint64 id = currentId();
  const int row = Adodc1.position();
  db::transaction(this, [&] { Adodc1.refresh(); });
  model_->reload();
  reselect(id, row);
  if (currentId() != id) {
    // Gone from this view meanwhile: the card shows the list as it is now, and the user why.
    showCurrent();
    browseButtons();
    msg::info(this, papers::kChangedMeanwhile, QStringLiteral("Uyarı"));
    return;
  }
  setMode(Mode::Changing);
  changing_ = id;
  shown_ = cardInBoxes();
  Command1->setEnabled(false);
  Command2->setEnabled(true);
  Command3->setEnabled(false);
  Command4->setEnabled(false);
  kilitaç();
}

void PaperWindow::sil() {
  const qint64 id = currentId();
  if (mode_ != Mode::Browse || id == 0) return;
  if (!session::require(this, QStringLiteral("ceksenetsil"))) return;
  // A paper that cannot be deleted is refused before the user is asked to confirm.
  std::optional<QString> refusal;
  if (!db::transaction(this, [&] { refusal = reg_.removal(id); })) return;
  if (refusal) {
    msg::show(this, *refusal, papers::kEditTitle, msg::Icon::Critical);
    return;
  }
  if (msg::show(this, QStringLiteral("Silmek istediğinizden eminmisiniz?"), QStringLiteral("Onay"),
                msg::Icon::None, msg::Buttons::YesNoCancel) != msg::Answer::Yes)
    return;
  const int row = Adodc1.position();
  if (!db::transaction(this, [&] { refusal = reg_.remove(id); })) return;
  musteri();
  reselect(refusal ? id : 0, row);
  if (refusal) msg::show(this, *refusal, papers::kEditTitle, msg::Icon::Critical);
}

void PaperWindow::tahsilEt() {
  const papers::PaperPolicy& p = reg_.policy();
  if (mode_ != Mode::Browse) {
    // The paper being entered is the current row and has not been saved: nothing to pay, and
    // what was typed stays.
    const auto [text, title] = reg_.payMessage(papers::Pay::NotSelected);
    msg::info(this, text, title);
    return;
  }
  const qint64 id = currentId();
  if (Adodc1.recordCount() > 0 && id == 0) return;  // no current row
  auto result = papers::Pay::NoRows;
  const int row = Adodc1.position();
  if (!db::transaction(this, [&] {
        result = reg_.pay(Adodc1.recordCount(), id, box(p.selectedBox)->text(), QDate::currentDate());
      }))
    return;
  if (result != papers::Pay::Paid) {
    const auto [text, title] = reg_.payMessage(result);
    msg::info(this, text, title);
    return;
  }
  musteri();
  reselect(id, row);
}

void PaperWindow::ödemeGeriAl() {
  const qint64 id = currentId();
  if (mode_ != Mode::Browse || id == 0) return;
  if (!session::require(this, QStringLiteral("ceksenetdegis"))) return;
  papers::TakeBack plan;
  if (!db::transaction(this, [&] { plan = reg_.takeBackPlan(id); })) return;
  if (plan.refusal) return msg::info(this, *plan.refusal, papers::kTakeBackTitle);
  if (msg::show(this, papers::takeBackQuestion(plan.kurus), QStringLiteral("Onay"), msg::Icon::None,
                msg::Buttons::YesNoCancel) != msg::Answer::Yes)
    return;
  const int row = Adodc1.position();
  std::optional<QString> refusal;
  if (!db::transaction(this, [&] { refusal = reg_.takeBack(id, plan.kurus, QDate::currentDate()); })) return;
  musteri();
  reselect(id, row);
  if (refusal) msg::info(this, *refusal, papers::kTakeBackTitle);
}

bool PaperWindow::cellEdited(int row, int column, const QString& text) {
  if (row < 0 || row >= Adodc1.recordCount()) return true;
  const qint64 id = Adodc1.value(row, QStringLiteral("id")).toLongLong();
  const QDate today = QDate::currentDate();
  const auto amount = amountOf(text);  // an empty cell clears the payment
  std::optional<QString> refusal;
  bool bad = false;  // the text is no amount of the cell: told why
  if (column == papers::Carried) {
    refusal = papers::kCarriedText;
  } else if (column == papers::Amount) {
    const auto face = papers::faceAmount(text);
    if (const auto r = papers::amountEditRefusal(papers::Amount, Adodc1.record(row))) refusal = r;
    else if ((bad = !face)) badAmount(this);
    else if (!db::transaction(this, [&] { refusal = reg_.changeAmount(id, *face, today); }))
      return false;
  } else if (column == papers::Payment && (bad = !amount && !text.trimmed().isEmpty())) {
    badAmount(this);
  } else if (column == papers::Payment) {
    papers::GridPayment r;
    const QVariant remainderParty = reg_.policy().customerParty ? party() : QVariant();
    if (!db::transaction(this, [&] { r = reg_.payInGrid(id, amount, remainderParty, today); })) return false;
    if (!r.message.isEmpty()) refusal = r.message;
  }
  if (refusal) msg::show(this, *refusal, papers::kEditTitle, msg::Icon::Critical);
  // The list is read again: a refused value shows its saved one, a paid row its state.
  const int keep = row;
  db::transaction(this, [&] { Adodc1.refresh(); });
  model_->reload();
  if (Adodc1.recordCount() > 0) Adodc1.moveTo(std::min(keep, Adodc1.recordCount() - 1));
  // An open entry keeps what was typed into the card.
  if (mode_ == Mode::Browse) showCurrent();
  return !refusal && !bad;
}

bool PaperWindow::previewKey(QKeyEvent* e) {
  // Down from a search box goes into the found names.
  QWidget* f = focusWidget();
  if (e->key() == Qt::Key_Down && List1 && List1->count() > 0 &&
      (f == box(QStringLiteral("Text9")) || f == box(QStringLiteral("Text11")))) {
    List1->setFocus();
    List1->setCurrentRow(0);
    return true;
  }
  return FormBase::previewKey(e);
}

bool PaperWindow::eventFilter(QObject* watched, QEvent* event) {
  // A click on the customer's number reads the list again.
  if (Label12 && watched == Label12 && event->type() == QEvent::MouseButtonRelease) {
    dropEntry();
    musteri();
  }
  return FormBase::eventFilter(watched, event);
}
