/*
 * Carries out the edits a user makes on rows of the `taksit` ledger: entering a debt, splitting
 * it, deleting a row and describing it. Each operation reads the row afresh by its id, tests it
 * against the refusals in a fixed order and only then writes, returning an enum that the matching
 * message() overload turns into text. Splitting and taking back a debt are delegated to the
 * instalments functions, which work on the stored row, so what they need must be saved before they
 * are called.
 */
#include "InstalmentGrid.h"

#include <QSqlRecord>
#include <cmath>

#include "data/Database.h"
#include "platform/Format.h"

namespace ledgergrid {
namespace {
// Keeps the sign, so a negative amount stays below zero in the comparisons; NULL counts as 0.
long long kurus(const QVariant& v) { return v.isNull() ? 0 : std::llround(v.toDouble() * 100); }
bool isInstalment(const QSqlRecord& r) { return !r.value("vadetarihi").toString().trimmed().isEmpty(); }
QSqlRecord read(qint64 id) {
  return db::row(QStringLiteral("SELECT * FROM taksit WHERE id = ?"), {id});
}
const QString kDownAboveDebt = QStringLiteral("Peşinat 0'dan küçük veya toplam tutardan büyük olamaz!");
const QString kBadAmount = QStringLiteral("Tutar hatalı girildi!");
}  // namespace

Debt debtEntry(qint64 party, qint64 rowId, double amount, const QDate& today) {
  // Tested in kuruş, so an amount that rounds to nothing is refused too: 0.004 becomes 0.
  if (std::llround(amount * 100) <= 0) return Debt::NotPositive;
  // Row id 0 stands for a line not stored yet, so it becomes a new debt without any lookup.
  if (rowId == 0) {
    newDebt(party, amount, today);
    return Debt::Saved;
  }
  const QSqlRecord row = read(rowId);
  if (row.isEmpty()) return Debt::Gone;
  // An amount entered on an instalment row writes nothing; the outcome hands the decision back to
  // the caller.
  if (isInstalment(row)) return Debt::AskNewSale;
  // The count is scaled by 100 here as well, 3 becoming 300, which is harmless because it is only
  // compared with 0.
  if (kurus(row.value("taksitsayısı")) != 0) return Debt::SplitDebt;
  // The debt may shrink to its down payment but not below: with 300 paid down, 300 is accepted and
  // 250 is refused.
  if (kurus(row.value("ödeme")) > std::llround(amount * 100)) return Debt::DownAboveDebt;
  db::update(QStringLiteral("taksit"),
             {{"borç", fmtx::money(amount)}, {"tarih", db::isoDate(today)}, {"musterino", party}},
             QStringLiteral("id"), rowId);
  return Debt::Saved;
}

qint64 newDebt(qint64 party, double amount, const QDate& today) {
  return db::insert(QStringLiteral("taksit"), {{"musterino", party},
                                               {"borç", fmtx::money(amount)},
                                               {"tarih", db::isoDate(today)}});
}

Split split(qint64 rowId, const QString& countText, const QDate& today) {
  const QSqlRecord row = read(rowId);
  if (row.isEmpty()) return Split::NoRow;
  if (row.value("ödemebilgi").toString() == instalments::kSplitMark) return Split::AlreadySplit;
  if (kurus(row.value("borç")) == 0) {
    // This refusal does write: a count left on a row without a debt is cleared.
    db::exec(QStringLiteral("UPDATE taksit SET taksitsayısı = NULL WHERE id = ?"), {rowId});
    return Split::NoDebt;
  }
  const auto count = instalments::readCount(countText);
  if (!count) return Split::NoCount;
  if (kurus(row.value("ödeme")) > kurus(row.value("borç"))) return Split::DownAboveDebt;
  // Stored before the split because taksitböl() is given only the row id and not the count.
  db::exec(QStringLiteral("UPDATE taksit SET taksitsayısı = ? WHERE id = ?"), {*count, rowId});
  const instalments::SplitResult r = instalments::taksitböl(rowId, today, instalments::SplitRules{0});
  // Thrown and not returned, because the count is already written by now; the exception lets a
  // surrounding transaction roll it back.
  if (r != instalments::SplitResult::Split) throw DbError(instalments::refusal(r).text);
  return Split::Split;
}

// A missing row or a NULL sale both give 0, which deleteRow() likewise reads as "no sale".
qint64 saleOf(qint64 rowId) { return read(rowId).value("satışkodu").toLongLong(); }

Removal deleteRow(qint64 rowId, const QDate& today) {
  const QSqlRecord row = read(rowId);
  // A row that is already gone counts as deleted, since the wanted state is reached.
  if (row.isEmpty()) return Removal::Deleted;
  if (isInstalment(row)) {
    if (instalments::carriesShare(rowId)) return Removal::PartOfDebt;
    // Recorded while the row still exists, as only its id is passed on.
    instalments::recordRemoval(rowId, today);
    db::exec(QStringLiteral("DELETE FROM taksit WHERE id = ?"), {rowId});
    return Removal::Deleted;
  }
  // Planned before anything is deleted, so a debt that cannot be taken back returns Handled with
  // its sale untouched.
  const std::optional<instalments::TakeBack> plan = instalments::planTakeBack({rowId});
  if (!plan) return Removal::Handled;
  // A debt that came from a sale takes the sale with it, both the `satışayrıntı` and the `satış`
  // rows of that number.
  if (const qint64 sale = row.value("satışkodu").toLongLong(); sale != 0) {
    db::exec(QStringLiteral("DELETE FROM satışayrıntı WHERE satışkodu = ?"), {sale});
    db::exec(QStringLiteral("DELETE FROM satış WHERE satışkodu = ?"), {sale});
  }
  instalments::takeBack(*plan, today);
  return Removal::Deleted;
}

void describe(qint64 rowId, const QString& text) {
  // An empty description is stored as NULL, not as an empty string.
  db::exec(QStringLiteral("UPDATE taksit SET aciklama = ? WHERE id = ?"),
           {text.isEmpty() ? QVariant() : QVariant(text), rowId});
}

Message message(Debt d) {
  switch (d) {
    case Debt::SplitDebt:
      return {QStringLiteral("Taksitlerre bölünmüş borcu değiştiremezsiniz!"), QStringLiteral("Kritik Uyarı")};
    case Debt::DownAboveDebt: return {kDownAboveDebt, QStringLiteral("Kritik Uyarı")};
    case Debt::NotPositive: return {kBadAmount, QStringLiteral("Hata")};
    case Debt::Gone:
      return {QStringLiteral("Bu satır başka bir pencereden silinmiş! Liste yeniden okundu."), QStringLiteral("Uyarı"),
              msg::Icon::Information};
    // Saved and AskNewSale both end here with an empty text, so a caller has to tell them apart by
    // the outcome itself.
    default: return {};
  }
}

Message message(Split s) {
  switch (s) {
    case Split::AlreadySplit: {
      // The wording comes from instalments::refusal(), so a split refused here reads the same as
      // one refused by taksitböl().
      const auto r = instalments::refusal(instalments::SplitResult::AlreadySplit);
      return {r.text, r.title, r.icon};
    }
    case Split::NoDebt: {
      const auto r = instalments::refusal(instalments::SplitResult::NoDebt);
      return {r.text, r.title, r.icon};
    }
    case Split::NoCount: {
      const auto r = instalments::refusal(instalments::SplitResult::NoCount);
      return {r.text, r.title, r.icon};
    }
    case Split::DownAboveDebt: return {kDownAboveDebt, QStringLiteral("Kritik Uyarı")};
    case Split::NoRow: {
      const auto r = instalments::refusal(instalments::SplitResult::NoDebtRow);
      return {r.text, r.title, r.icon};
    }
    default: return {};
  }
}

Message message(Removal r) {
  switch (r) {
    case Removal::Handled: return {instalments::kHandledSince, QStringLiteral("Bilgi"), msg::Icon::Information};
    case Removal::PartOfDebt:
      return {QStringLiteral("Taksitlere bölünmüş borcun taksiti tek başına silinemez! Borç satırını siliniz."),
              QStringLiteral("Uyarı"), msg::Icon::Information};
    default: return {};
  }
}

}  // namespace ledgergrid
