/*
 * Runs the cheque tab and the note tab with the same code; cheques() picks the object names,
 * captions, paper family and register. The two buttons work on the current record and, once the
 * papers code has answered, read the view again and call the card's musteri(). Typed amounts and
 * payments arrive in apply() through LedgerTab::edit(), which does the new reading itself. The
 * rules live in the papers functions, which return a refusal for this code to show.
 */
#include "PaperTab.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>

#include "CustomerAccount.h"
#include "platform/EditableGrid.h"
#include "platform/PictureButton.h"
#include "treasury/PaperRegister.h"
#include "data/Session.h"

namespace account {

PaperTab::PaperTab(Ledger l, CustomerAccount& card, QWidget* owner, QButtonGroup* options)
    : LedgerTab(l, card, owner, options) {
  // Never shown: it only holds the id of the row chosen last. It must exist before a row can
  // become current, since rowChosen() writes to it.
  chosen_ = new QLineEdit(this);
  chosen_->setObjectName(cheques() ? QStringLiteral("Text6") : QStringLiteral("Text16"));
  chosen_->hide();
  collect_ = new PictureButton(cheques() ? QStringLiteral("Command14") : QStringLiteral("Command15"), {},
                               cheques() ? QStringLiteral("ÇEK TAHSİL ET") : QStringLiteral("SENET TAHSİL ET"),
                               PictureButton::Glyph::Cash, this);
  connect(collect_, &QAbstractButton::clicked, this, &PaperTab::collect);
  takeBack_ = new PictureButton(cheques() ? QStringLiteral("Command26") : QStringLiteral("Command27"), {},
                                QStringLiteral("ÖDEMEYİ GERİ AL"), PictureButton::Glyph::Return, this);
  connect(takeBack_, &QAbstractButton::clicked, this, &PaperTab::takeBack);
  // The options line was built by the base constructor and ends in a stretch, so both buttons
  // stand to the right of the view options.
  optionsLine()->addWidget(collect_);
  optionsLine()->addWidget(takeBack_);
  setTabOrder(grid(), collect_);  // the grid's buttons come before the options
  setTabOrder(collect_, takeBack_);
}

papers::Family PaperTab::family() const { return cheques() ? papers::customerCheques() : papers::customerNotes(); }

// Works in two transactions with the question between them, so none is open while the user reads
// it.
void PaperTab::takeBack() {
  RecordSet& rs = records();
  const qint64 id = rs.eof() ? 0 : rs.value(QStringLiteral("id")).toLongLong();
  if (id == 0) return;
  if (!session::require(owner(), QStringLiteral("ceksenetdegis"))) return;
  const papers::Family f = family();
  papers::TakeBack plan;
  if (!guarded([&] { plan = papers::takeBackPlan(f, id); })) return;
  if (plan.refusal) return msg::info(owner(), *plan.refusal, papers::kTakeBackTitle);
  // No and Cancel both end here with nothing changed.
  if (msg::show(owner(), papers::takeBackQuestion(plan.kurus), QStringLiteral("Onay"), msg::Icon::None,
                msg::Buttons::YesNoCancel) != msg::Answer::Yes)
    return;
  std::optional<QString> refusal;
  // The amount the user agreed to goes along with the paper's id.
  if (!guarded([&] { refusal = papers::takeBack(f, id, plan.kurus, QDate::currentDate()); })) return;
  // Done after a refusal too, and before its message, so the user reads it over the current list.
  reread();
  card().musteri();
  if (refusal) msg::info(owner(), *refusal, papers::kTakeBackTitle);
}

// Not called when the grid has no current row, so the box then keeps the previous id.
void PaperTab::rowChosen(int) {
  // The collect button acts only on the row the user selected last.
  chosen_->setText(records().value(QStringLiteral("id")).toString());
}

void PaperTab::collect() {
  const papers::Family family = this->family();
  RecordSet& rs = records();
  const qint64 id = rs.eof() ? 0 : rs.value(QStringLiteral("id")).toLongLong();
  auto result = papers::Pay::NoRows;
  // The row count, the current id and the chosen id are all handed over; nothing is compared here,
  // and pay() answers with a result that payMessage() puts into words.
  if (!guarded([&] { result = papers::pay(family, rs.recordCount(), id, chosen_->text(), QDate::currentDate()); }))
    return;
  if (result != papers::Pay::Paid) {
    const auto [text, title] = papers::payMessage(family, result);
    msg::info(owner(), text, title);
    return;
  }
  reread();
  card().musteri();
}

bool PaperTab::apply(int row, int column, const QString& typed) {
  const RecordSet& rs = records();
  const qint64 id = row < rs.recordCount() ? rs.value(row, QStringLiteral("id")).toLongLong() : 0;
  // The empty new line holds no paper; typing there is ignored without a message.
  if (id == 0) return false;
  const QDate today = QDate::currentDate();
  const papers::Family family = cheques() ? papers::customerCheques() : papers::customerNotes();
  if (column == papers::Amount || column == papers::Carried) {
    const QSqlRecord paper = rs.record(row);
    // Judged on the record as listed, before the typed text is read, so a locked cell gives its
    // own reason and not a complaint about the number.
    if (const auto refusal = papers::amountEditRefusal(papers::Column(column), paper)) {
      refuse(*refusal, papers::kEditTitle, msg::Icon::Critical);
      return false;
    }
    // A face amount must be above 0; a carried amount may keep its minus.
    const auto a = amount(typed, column == papers::Amount);
    if (!a) return false;
    // The paper's entry follows its face amount, as the register's Save does. The register reads
    // the paper again: one paid or changed in another window meanwhile is refused with its message.
    const papers::PaperRegister reg(cheques() ? papers::customerChequeRegister() : papers::customerNoteRegister());
    std::optional<QString> refused;
    // After a database failure guarded() has already marked the refusal, so `refused` is looked at
    // only when the transaction went through.
    if (guarded([&] { refused = reg.changeAmount(id, *a, today); }) && refused)
      refuse(*refused, papers::kEditTitle, msg::Icon::Critical);
  } else if (column == papers::Payment) {
    // An empty cell is passed on as no amount for payInGrid() to judge, unlike text that is not a
    // number, which ends here.
    std::optional<double> p;
    if (!typed.isEmpty() && !(p = amount(typed))) return false;
    papers::GridPayment r;
    if (!guarded([&] { r = papers::payInGrid(family, id, p, party(), today); })) return false;
    if (!r.message.isEmpty()) refuse(r.message, papers::kEditTitle, msg::Icon::Critical);
  }
  // Reached after a late refusal as well, so the view is read again and the cell shows the stored
  // value.
  return true;
}

}  // namespace account
