/*
 * Carries what the user does on the instalment grid to the ledger rules and brings their answer
 * back. Typed cells reach apply() through LedgerTab::edit(), which reads the view again only when
 * apply() returns true. Each rule runs in guarded(), one transaction per call, and its result is
 * turned into a message only after that transaction has ended. Refusals while typing go through
 * refuse(), because edit() learns of them from the flag it sets.
 */
#include "InstalmentTab.h"

#include <QDate>
#include <algorithm>

#include "CustomerAccount.h"
#include "InstalmentCollection.h"
#include "InstalmentGrid.h"
#include "data/Session.h"
#include "data/TableModel.h"
#include "platform/EditableGrid.h"
#include "platform/WindowRegistry.h"

namespace account {

InstalmentTab::InstalmentTab(CustomerAccount& card, QWidget* owner, QButtonGroup* options)
    : LedgerTab(Ledger::Instalments, card, owner, options) {
  // A double click shows the row's sale; its cells open to typing only.
  grid()->setDoubleClickEdits(false);
  connect(grid(), &QAbstractItemView::doubleClicked, this, &InstalmentTab::showSale);
}

QVariant InstalmentTab::currentSale() const {
  return records().eof() ? QVariant() : records().value(QStringLiteral("satışkodu"));
}

void InstalmentTab::showSale() {
  const QVariant sale = currentSale();
  if (sale.isNull() || sale.toLongLong() == 0) {
    msg::show(owner(), QStringLiteral("Bu Satış Kaydı Yok Veya Elle Satış Yapılmış!"), QStringLiteral("Bilgi"),
              msg::Icon::None);
    return;
  }
  windows::show(QStringLiteral("Form6"));
}

// Passes the row ids in the order the view lists them, so the sorting of the view decides which
// row is tried first. An empty list returns at once, with no message and no new listing.
bool InstalmentTab::collect(double payment, std::optional<View> shown) {
  if (records().recordCount() == 0) return false;
  std::vector<qint64> rows;
  for (int r = 0; r < records().recordCount(); ++r) rows.push_back(records().value(r, QStringLiteral("id")).toLongLong());
  auto outcome = collection::Outcome::NoRow;
  const bool written =
      guarded([&] { outcome = collection::collect(party(), rows, payment, QDate::currentDate()); });
  // Listed after the transaction and before any message, so the figures behind the message box are
  // current.
  if (shown) show(*shown, party());
  if (!written) return false;
  if (outcome == collection::Outcome::TooMuch) {
    card().fonksiyon();
  } else if (!collection::applied(outcome)) {
    const collection::Message m = collection::message(outcome);
    refuse(m.text, m.title, m.icon);
  }
  return collection::applied(outcome);
}

// True makes edit() read the view again, even after refuse(): that puts the stored value back into
// the cell. False leaves the view as it is.
bool InstalmentTab::apply(int row, int column, const QString& typed) {
  const RecordSet& rs = records();
  // With 5 records, row 5 is the new line and gets id 0.
  const qint64 id = row < rs.recordCount() ? rs.value(row, QStringLiteral("id")).toLongLong() : 0;
  const qint64 party = this->party();
  const QDate today = QDate::currentDate();
  // Handled before the check for empty typing, since empty text is a valid entry here: it clears
  // the description.
  if (column == 7) {
    if (id != 0) guarded([&] { ledgergrid::describe(id, typed); });
    return true;
  }
  // Nothing was refused here, so edit() reports the cell as taken although nothing was written.
  if (typed.isEmpty() || (id == 0 && column != 1)) return false;
  if (column == 1) {
    const auto a = amount(typed, true);
    if (!a) return false;
    auto d = ledgergrid::Debt::Saved;
    if (!guarded([&] { d = ledgergrid::debtEntry(party, id, *a, today); })) return false;
    // The question is asked between two transactions, so none stays open while the user decides.
    // After No nothing is written, and the new reading restores the cell.
    if (d == ledgergrid::Debt::AskNewSale) {
      if (msg::show(owner(), QStringLiteral("Yeni Satış Eklemek İstermisiniz!"), QStringLiteral("Satış Yap"),
                    msg::Icon::None, msg::Buttons::YesNo) == msg::Answer::Yes)
        guarded([&] { ledgergrid::newDebt(party, *a, today); });
    } else if (d != ledgergrid::Debt::Saved) {
      const auto m = ledgergrid::message(d);
      refuse(m.text, m.title, m.icon);
    }
  } else if (column == 2) {
    const auto a = amount(typed);
    if (!a) return false;
    auto o = collection::Outcome::NoRow;
    // Replace makes the typed amount the down payment itself, where collect() adds to it.
    if (!guarded([&] { o = collection::tahsilat(party, id, *a, today, collection::DownPayment::Replace); }))
      return false;
    if (o == collection::Outcome::TooMuch) {
      card().fonksiyon();
    } else if (!collection::applied(o)) {
      const auto m = collection::message(o);
      refuse(m.text, m.title, m.icon);
    }
  } else if (column == 3) {
    // The count goes on as text; split() judges it, so "0" or "121" comes back as NoCount.
    auto s = ledgergrid::Split::NoRow;
    if (!guarded([&] { s = ledgergrid::split(id, typed, today); })) return false;
    if (s != ledgergrid::Split::Split) {
      const auto m = ledgergrid::message(s);
      refuse(m.text, m.title, m.icon);
    }
  }
  return true;
}

void InstalmentTab::removeRow(int row) {
  RecordSet& rs = records();
  if (card().partyText().isEmpty()) return;
  const qint64 id = rs.value(row, QStringLiteral("id")).toLongLong();
  qint64 sale = 0;
  if (!guarded([&] { sale = ledgergrid::saleOf(id); })) return;
  // Only a row that belongs to a sale needs this right, and it is asked for before anything is
  // deleted.
  if (sale != 0 && !session::require(owner(), QStringLiteral("musterisatiptal"))) return;
  // The sale, its debt row and the shares of its split go together, or none does.
  auto removal = ledgergrid::Removal::Deleted;
  if (!guarded([&] { removal = ledgergrid::deleteRow(id, QDate::currentDate()); })) return;
  if (removal != ledgergrid::Removal::Deleted) {
    const auto m = ledgergrid::message(removal);
    msg::show(owner(), m.text, m.title, m.icon);
    return;
  }
  // Read again first: standAfterDeletion() limits the row to the new record count.
  reread();
  standAfterDeletion(row);
}

}  // namespace account
