/*
 * Builds a ledger tab from a table of names and runs the cycle its grid follows. A typed cell goes
 * to edit(), which calls the subclass's apply() and then reads the view again; Delete goes to
 * removeRow(). The member refused_ links the steps: edit() clears it, guarded() and refuse() set
 * it, and edit() derives its answer from it. The model shows what records_ holds, so each change
 * of the record set is followed by a reload of the model.
 */
#include "LedgerTab.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "CustomerAccount.h"
#include "data/Database.h"
#include "data/TableModel.h"
#include "platform/EditableGrid.h"
#include "platform/Format.h"
#include "platform/PictureButton.h"
#include "treasury/PartPayment.h"

namespace account {

// The list entry is keyed by the field even when the label has another object name: "Label70" is
// still listed under "bakiyeaçık".
QLabel* balanceLabel(QWidget* parent, BalanceLabels& into, const QString& field, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name ? QString::fromLatin1(name) : field);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setMinimumWidth(80);
  into.append({field, l});
  return l;
}

namespace {
// The strings are UTF-8. Field names contain Turkish letters and must be read with fromUtf8(); the
// grid and button names are plain ASCII.
struct Shape {
  const char* grid;
  QSet<int> editable;  // the columns that take typing
  const char *refresh, *debt, *paid, *extra, *balance, *balanceName, *state;
};
// The ledger's number is the index, so the rows must stand in the order of the Ledger enumerators,
// here and in tableOf(). A new ledger needs an entry at the same place in both. The array is
// static, so the returned reference stays valid.
const Shape& shapeOf(Ledger l) {
  static const Shape shapes[] = {
      {"DataGrid5", {}, "Command13", "acikborc", "aciködeme", nullptr, "bakiyeaçık", "Label70", "duruma"},
      {"DataGrid1", {1, 2, 3, 7}, "Command5", "tborç", "tödeme", "taksittutar", "bakiyet", "Label15", "durumt"},
      {"DataGrid4", {3, 4, 5}, "Command11", "cborç", "cödeme", nullptr, "bakiyec", "Label35", "durumc"},
      {"DataGrid6", {3, 4, 5}, "Command12", "sborç", "södeme", nullptr, "bakiyes", "Label36", "durums"},
  };
  return shapes[static_cast<int>(l)];
}
const char* tableOf(Ledger l) {
  static const char* const tables[] = {"acikhesap", "taksit", "musteriçeki", "musterisenedi"};
  return tables[static_cast<int>(l)];
}
}  // namespace

LedgerTab::LedgerTab(Ledger l, CustomerAccount& card, QWidget* owner, QButtonGroup* options)
    : ledger_(l), card_(card), owner_(owner), records_(QString::fromUtf8(tableOf(l))) {
  const Shape& s = shapeOf(l);
  grid_ = new EditableGrid(QString::fromLatin1(s.grid), this);
  model_ = new TableModel(&records_, columns(l), this);
  // The instalment, cheque and note grids take typed values; the ledger applies its rules.
  grid_->setSource(model_, s.editable);
  // `refused` is a reference, so the grid has the answer as soon as its signal returns.
  connect(grid_, &EditableGrid::cellEdited, this,
          [this](int row, int column, const QString& text, bool& refused) { refused = !edit(row, column, text); });
  // The grid reports Delete only on a row the user selected; the empty last line holds no record.
  connect(grid_, &EditableGrid::rowDeleted, this, [this](int row) {
    if (row < records_.recordCount()) removeRow(row);
  });
  if (s.editable.isEmpty()) grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid_->horizontalHeader()->setStretchLastSection(true);
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& i) {
            // The record set moves before rowChosen() is called, because a subclass reads the
            // current record there. When no row is current the hook is not called, so whatever a
            // subclass kept from the last row stays.
            records_.moveTo(i.isValid() ? i.row() : -1);
            if (i.isValid()) rowChosen(i.row());
          });

  optionsLine_ = new QHBoxLayout;
  for (const ViewInfo& v : views()) {
    if (v.ledger != l) continue;
    auto* o = new QRadioButton(v.caption, this);
    o->setObjectName(QString::fromLatin1(v.option));
    options_.append({v.view, o});
    // The group belongs to the card and is shared by the tabs; the button's id is the number of
    // its view.
    options->addButton(o, static_cast<int>(v.view));
    optionsLine_->addWidget(o);
  }
  // Buttons a subclass adds later come after this stretch and so stand at the right end.
  optionsLine_->addStretch();

  // The totals frame of the tab.
  auto* frame = new QGroupBox(this);
  auto* fg = new QGridLayout(frame);
  int c = 0;
  auto add = [&](const QString& caption, QLabel* value) {
    fg->addWidget(new QLabel(caption, frame), 0, c);
    // The column advances only here, so a caption and its value share one.
    fg->addWidget(value, 1, c++);
  };
  add(QStringLiteral("BORÇ"), balanceLabel(this, labels_, QString::fromUtf8(s.debt)));
  add(QStringLiteral("ÖDEME"), balanceLabel(this, labels_, QString::fromUtf8(s.paid)));
  if (s.extra) add(QStringLiteral("TAKSİT TUTARI"), balanceLabel(this, labels_, QString::fromUtf8(s.extra)));
  balance_ = balanceLabel(this, labels_, QString::fromUtf8(s.balance), s.balanceName);
  add(QStringLiteral("BAKİYE (Kalan Borç)"), balance_);
  QLabel* state = balanceLabel(this, labels_, QString::fromUtf8(s.state));
  state->setAlignment(Qt::AlignCenter);
  add(QString(), state);
  refresh_ = new PictureButton(QString::fromLatin1(s.refresh), {}, QStringLiteral("HESAPLA"),
                               PictureButton::Glyph::Chart, frame);
  // Takes the next free column over both rows: column 5 for instalments, whose extra figure makes
  // five pairs, and column 4 for the others.
  fg->addWidget(refresh_, 0, c, 2, 1);

  auto* v = new QVBoxLayout(this);
  v->addLayout(optionsLine_);
  v->addWidget(grid_, 1);
  v->addWidget(frame);
}

// A failed transaction counts as a refusal, so a caller inside apply() needs only to return.
bool LedgerTab::guarded(const std::function<void()>& body) {
  if (db::transaction(owner_, body)) return true;
  refused_ = true;
  return false;
}

qint64 LedgerTab::party() const { return partyNumber(card_.partyText()); }

void LedgerTab::refuse(const QString& text, const QString& title, msg::Icon icon) {
  refused_ = true;
  msg::show(owner_, text, title, icon);
}

// For a payment the minus is taken off before the number is read and put back after: "-50" is read
// as 50 and returned as -50. With `positive` the text is passed on whole, sign included.
std::optional<double> LedgerTab::amount(const QString& typed, bool positive) {
  const bool negative = !positive && typed.startsWith('-');
  auto v = positive ? papers::faceAmount(typed)
                    : fmtx::readNumber(fmtx::NumberKind::Amount, negative ? typed.mid(1) : typed);
  if (v && negative) *v = -*v;
  if (!v) refuse(papers::kBadAmountText, papers::kBadAmountTitle, msg::Icon::Critical);
  return v;
}

void LedgerTab::show(View v, qint64 party) {
  const Statement s = statement(v, party);
  guarded([&] { records_.open(s.sql, s.params); });
  model_->reload();
}

// Opens a statement instead of just emptying the grid, so a later reread() has one to run.
void LedgerTab::clear() {
  const Statement s = emptyStatement(ledger_);
  guarded([&] { records_.open(s.sql, s.params); });
  model_->reload();
}

void LedgerTab::reread() {
  guarded([&] { records_.refresh(); });
  model_->reload();
}

void LedgerTab::standAfterDeletion(int row) {
  if (records_.recordCount() == 0) return;
  grid_->selectionModel()->clearSelection();
  // If the last of 5 rows (row 4) was deleted, 4 remain and the grid stands on row 3; after
  // deleting row 1 it stands on the new row 1. NoUpdate moves the current cell without selecting
  // it.
  grid_->selectionModel()->setCurrentIndex(grid_->model()->index(std::min(row, records_.recordCount() - 1), 0),
                                           QItemSelectionModel::NoUpdate);
}

bool LedgerTab::edit(int row, int column, const QString& text) {
  if (card_.partyText().isEmpty()) return true;  // no entry while no party is shown
  // Earlier work outside edit(), such as a failed listing or deletion, may have left the flag set.
  refused_ = false;
  // False from apply() covers two cases: a value that was ignored counts as taken, one that was
  // refused does not.
  if (!apply(row, column, text.trimmed())) return !refused_;
  // Kept before reread(), whose own guarded() may set the flag: a failed reading must not make a
  // written value look refused.
  const bool took = !refused_;
  // The view is read again with its statement. The grid then keeps the cell on the record typed
  // into while the view still lists it, and selects no row when it left the view (paid, or the
  // list came in another order): the row that took its place was never picked.
  reread();
  return took;
}

}  // namespace account
