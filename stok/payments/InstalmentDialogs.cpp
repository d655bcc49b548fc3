#include "InstalmentDialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "Instalments.h"
#include "SettlementRows.h"
#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/Search.h"
#include "data/TableModel.h"
#include "platform/Format.h"
#include "platform/FormBase.h"
#include "platform/Msg.h"
#include "documents/DocumentWindow.h"

namespace {
// Tells when a typed character is dropped by a number box's key filter (a letter, a blank, a
// sign, the point): a barcode scanner types a whole code, and a code that is not all digits must not leave
// the digits that got through standing as the entry. Shortcuts and control keys are no characters.
class DroppedKeys : public QObject {
 public:
  DroppedKeys(QLineEdit* box, fmtx::NumberKind kind, std::function<void()> dropped)
      : QObject(box), kind_(kind), dropped_(std::move(dropped)) {
    box->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString t = k->text();
    const bool character = !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) {
      return c.unicode() >= 0x20 && c.unicode() != 0x7f;
    });
    if (character && keys::dropsKey(kind_, t)) dropped_();
    return false;
  }

 private:
  fmtx::NumberKind kind_;
  std::function<void()> dropped_;
};
}  // namespace

InstalmentDialog::InstalmentDialog(DocumentWindow* doc, SettlementConfig cfg)
    : SettlementDialog(doc, std::move(cfg)) {
  frame_ = new QGroupBox(QStringLiteral("TAKSİT AYARLARI"), this);
  auto* grid = new QGridLayout(frame_);
  Text20 = makeBox(QStringLiteral("Text20"), frame_);
  Text20->setReadOnly(true);
  Text20->setFocusPolicy(Qt::NoFocus);
  Text20->setText(fmt("0.00", doc->payable()));
  Text22 = makeBox(QStringLiteral("Text22"), frame_);
  keys::number(Text22, fmtx::NumberKind::Amount);
  // No length limit: a longer entry is refused whole by the count rule, not cut to three digits.
  Text19 = makeBox(QStringLiteral("Text19"), frame_);
  keys::number(Text19, fmtx::NumberKind::Counter);
  new DroppedKeys(Text19, fmtx::NumberKind::Counter, [this] { countDropped_ = true; });
  Text21 = makeBox(QStringLiteral("Text21"), frame_);
  Text21->setReadOnly(true);
  Text21->setFocusPolicy(Qt::NoFocus);
  Text21->setText(QStringLiteral("0,00"));
  Label5 = makeLabel(QStringLiteral("Label5"), {}, frame_);
  Label5->hide();

  const std::pair<QString, QLineEdit*> rows[] = {{QStringLiteral("Toplam Tutar"), Text20},
                                                 {QStringLiteral("Ödeme (Peşinat)"), Text22},
                                                 {QStringLiteral("Taksit Sayısı"), Text19},
                                                 {QStringLiteral("Taksit Tutarı"), Text21}};
  int row = 0;
  for (const auto& [caption, box] : rows) {
    grid->addWidget(new QLabel(caption, frame_), row, 0);
    grid->addWidget(box, row++, 1);
  }
  grid->addWidget(addConfirmButton(), row++, 1);
  grid->setRowStretch(row, 1);

  // The amount follows both the count and the down payment, so what is shown is what is booked.
  connect(Text19, &QLineEdit::textChanged, this, [this] {
    if (Text19->text().isEmpty()) countDropped_ = false;  // a new entry begins
    showInstalment();
  });
  connect(Text22, &QLineEdit::textChanged, this, [this] { showInstalment(); });
  onEnter(Text22, [this] { Text19->setFocus(); });
  onEnter(Text19, [this] { countEntered(); });
}

QWidget* InstalmentDialog::firstFocus() const { return Text22; }

std::optional<int> InstalmentDialog::count() const {
  if (countDropped_) return std::nullopt;
  return instalments::readCount(Text19->text());
}

void InstalmentDialog::showInstalment() {
  const auto n = count();
  if (!n) return;
  const auto down = settlement::boxAmount(Text22->text());
  const auto parts = instalments::amounts(std::abs(payable()), down.value_or(0), *n);
  Text21->setText(fmt("0.00", parts.empty() ? 0 : parts.front()));
}

void InstalmentDialog::countEntered() {
  if (Text19->text().isEmpty()) {
    countDropped_ = false;  // what was dropped is gone with the entry
    msg::info(this, QStringLiteral("Taksit sayısını girmediniz!"), QStringLiteral("Uyarı"));
    return;
  }
  confirm();
}

// A refused count goes whole: the box is emptied for the next entry, which starts afresh.
void InstalmentDialog::refuseCount() {
  const auto r = instalments::refusal(instalments::SplitResult::NoCount);
  msg::show(this, r.text, r.title, r.icon);
  Text19->clear();
  countDropped_ = false;
  Text21->setText(QStringLiteral("0,00"));
  Text19->setFocus();
}

bool InstalmentDialog::check() {
  const auto n = count();
  if (!n) {
    refuseCount();
    return false;
  }
  count_ = *n;
  if (Text22->text().isEmpty()) Text22->setText(QStringLiteral("0"));
  if (Label5->text().trimmed().isEmpty() || Label5->text().toLongLong() == 0) {
    msg::info(this, QStringLiteral("Müşteri Seçili değil!"), QStringLiteral("Bilgi"));
    return false;
  }
  const double debt = std::abs(payable());
  const auto down = readDownPayment(Text22, debt);
  if (!down) return false;
  down_ = *down;
  if (debt == 0) {
    const auto r = instalments::refusal(instalments::SplitResult::NoDebt);
    msg::show(this, r.text, r.title, r.icon);
    return false;
  }
  stored_ = document()->storedTerms();
  keep_ = storedScheduleStands();
  return true;
}

qint64 InstalmentDialog::bookedCustomer() const { return std::llabs(Label5->text().toLongLong()); }

void InstalmentDialog::showStored() {
  if (const int n = document()->storedTerms().instalmentCount; n > 0) Text19->setText(QString::number(n));
}

bool InstalmentDialog::storedScheduleStands() const {
  // A sale moved to another day moves its schedule with it: split again on the moved days.
  return stored_.instalmentCount > 0 && stored_.movedDays == 0 && stored_.instalmentCount == count_ &&
         stored_.instalmentCustomer == std::llabs(Label5->text().toLongLong()) &&
         fmtx::money(stored_.instalmentDebt) == fmtx::money(std::abs(payable())) &&
         fmtx::money(stored_.instalmentDown) == fmtx::money(down_);
}

bool InstalmentDialog::storedDaysStand() const {
  return stored_.instalmentCount > 0 && stored_.instalmentCustomer == std::llabs(Label5->text().toLongLong()) &&
         stored_.instalmentDay.isValid() && stored_.instalmentFirstDue.isValid();
}

void InstalmentDialog::write() {
  // The schedule agreed stands: its debt keeps its day, its instalments their due dates.
  if (keep_) return;
  const QDate today = QDate::currentDate();
  // Another amount or count on a schedule agreed before is split again on its days. The down
  // payment is taken today, or on the day the stored settlement's down payment leaves (a sale
  // settled before on open account), so that no day's cash moves.
  const bool days = storedDaysStand();
  const QDate kept = stored_.keptDownPaymentDay();
  const qint64 id = instalments::addDebt({std::llabs(Label5->text().toLongLong()), days ? stored_.instalmentDay : today,
                                          std::abs(payable()), down_, count_, saleNumber(),
                                          kept.isValid() ? kept : today});
  const auto result = days ? instalments::splitFrom(id, stored_.instalmentFirstDue) : instalments::taksitböl(id, today);
  if (result != instalments::SplitResult::Split) throw DbError(instalments::refusal(result).text);
}

Form63::Form63(DocumentWindow* doc)
    : InstalmentDialog(
          doc, SettlementConfig(QStringLiteral("Form63"), QStringLiteral("Taksitli Satış"),
                                QStringLiteral("Taksitli"))) {
  auto* search = new QGroupBox(QStringLiteral("MÜŞTERİ ARAMA"), this);
  auto* searchGrid = new QGridLayout(search);
  Text11 = makeBox(QStringLiteral("Text11"), search);
  Text1 = makeBox(QStringLiteral("Text1"), search);
  searchGrid->addWidget(new QLabel(QStringLiteral("Adı"), search), 0, 0);
  searchGrid->addWidget(Text11, 0, 1);
  searchGrid->addWidget(new QLabel(QStringLiteral("Soyadı"), search), 1, 0);
  searchGrid->addWidget(Text1, 1, 1);

  auto* chosen = new QGroupBox(this);
  auto* chosenGrid = new QGridLayout(chosen);
  Text3 = makeBox(QStringLiteral("Text3"), chosen);
  Text2 = makeBox(QStringLiteral("Text2"), chosen);
  Text3->setReadOnly(true);
  Text2->setReadOnly(true);
  chosenGrid->addWidget(new QLabel(QStringLiteral("Adı"), chosen), 0, 0);
  chosenGrid->addWidget(Text3, 0, 1);
  chosenGrid->addWidget(new QLabel(QStringLiteral("Soyadı"), chosen), 1, 0);
  chosenGrid->addWidget(Text2, 1, 1);

  model_ = new TableModel(&customers_,
                          {{QStringLiteral("adı"), QStringLiteral("ADI"), {}},
                           {QStringLiteral("soyadı"), QStringLiteral("SOYADI"), {}},
                           {QStringLiteral("adres"), QStringLiteral("ADRESİ"), {}}},
                          this);
  DataGrid1 = makeList(QStringLiteral("DataGrid1"), model_, [this] { currentChanged(); });

  auto* left = new QVBoxLayout;
  auto* top = new QHBoxLayout;
  top->addWidget(search);
  top->addWidget(chosen);
  left->addLayout(top);
  left->addWidget(DataGrid1);
  auto* whole = new QHBoxLayout(this);
  whole->addLayout(left, 3);
  whole->addWidget(settingsFrame(), 1);

  connect(Text11, &QLineEdit::textChanged, this, [this] { mustarama(); });
  connect(Text1, &QLineEdit::textChanged, this, [this] { mustarama(); });
  mustarama();
}

// The list and its model go before the record set they read.
Form63::~Form63() {
  delete DataGrid1;
  delete model_;
}

QWidget* Form63::firstFocus() const { return Text11; }

void Form63::mustarama() {
  // An empty box matches every customer, a name left empty on the card included.
  const search::Condition names = search::partyNames(Text1->text(), Text11->text());
  customers_.open(QStringLiteral("SELECT * FROM musteri%1 ORDER BY müşterino").arg(names.where()), names.params);
  model_->reload();
  selectRow(DataGrid1, 0);
  currentChanged();
}

void Form63::currentChanged() {
  const int row = currentRow(DataGrid1);
  const bool any = row >= 0;
  Text3->setText(any ? customers_.value(row, QStringLiteral("adı")).toString() : QString());
  Text2->setText(any ? customers_.value(row, QStringLiteral("soyadı")).toString() : QString());
  Label5->setText(any ? customers_.value(row, QStringLiteral("müşterino")).toString() : QString());
}

Form72::Form72(DocumentWindow* doc)
    : InstalmentDialog(
          doc, SettlementConfig(QStringLiteral("Form72"), QStringLiteral("Taksit ayar"),
                                QStringLiteral("Taksitli"))) {
  // A narrow dialog: each caption above its box.
  auto* grid = static_cast<QGridLayout*>(settingsFrame()->layout());
  layDown(grid);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setVerticalSpacing(2);
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(4, 4, 4, 4);
  whole->addWidget(settingsFrame());
  Label5->setText(QString::number(std::llabs(doc->accountNumber())));
}
