/*
 * Turns what is typed in a picker into the statement that PickerList::open() runs, with the typed
 * text among the bound values. Each statement names its table's key, by which the pages are
 * ordered and continued. The customer list also looks up balances row by row, keeping them until
 * the next successful open.
 */
#include "PickerSearches.h"

#include <QStringList>

#include "data/Database.h"
#include "data/Search.h"

namespace {
const QString kCards = QStringLiteral("SELECT * FROM stokkart");
const QString kParties = QStringLiteral(
    "SELECT müşterino, adı, soyadı, adres, vergidairesi, vergino FROM musteri");
const QString kRegions = QStringLiteral("SELECT * FROM caribölge");
}  // namespace

bool PickerProductList::openAll() {
  return open({kCards, {}, {}, QStringLiteral("stokkodu"), 1000});
}

bool PickerProductList::searchName(const QString& typed) {
  // Not the same list as openAll(): cards without a name are left out and the limit of 1000 is
  // gone.
  if (typed.isEmpty())
    return open({kCards, QStringLiteral("ürünisim IS NOT NULL"), {}, QStringLiteral("stokkodu")});
  return open({kCards, search::prefixClause(QStringLiteral("ürünisim")),
               {search::prefixValue(typed)}, QStringLiteral("stokkodu")});
}

bool PickerProductList::searchBarcode(const QString& typed) {
  return open({kCards, QStringLiteral("barkod = ?"), {typed}, QStringLiteral("stokkodu")});
}

bool PickerCustomerList::openAll() {
  return open({kParties, {}, {}, QStringLiteral("müşterino")});
}

QVariant PickerCustomerList::computed(int row, const QString& field) const {
  const QVariant no = value(row, QStringLiteral("müşterino"));
  if (no.isNull()) return {};
  auto it = balances_.find(no.toLongLong());
  if (it == balances_.end()) {
    QSqlRecord r;
    try {
      r = db::row(QStringLiteral("SELECT bakiye, durum FROM musteribakiye WHERE musterino = ?"), {no});
    } catch (const DbError&) {
    }
    // A party without a balance row, or whose read failed, is stored as an empty record too. Its
    // cells stay empty and the query is not repeated on each repaint; reloaded() clears the store.
    it = balances_.insert(no.toLongLong(), r);
  }
  return it->value(field);
}

bool PickerCustomerList::search(const QString& adi, const QString& soyadi) {
  // partyNames() takes the surname first, the reverse of this method's own parameters.
  const search::Condition names = search::partyNames(soyadi, adi);
  return open({kParties, names.joined(), names.params, QStringLiteral("müşterino")});
}

bool PickerRegionList::openAll() { return open({kRegions, {}, {}, QStringLiteral("id")}); }

bool PickerRegionList::search(const QString& typed) {
  if (typed.isEmpty()) return openAll();
  return open({kRegions, search::prefixClause(QStringLiteral("bölgeadı")),
               {search::prefixValue(typed)}, QStringLiteral("id")});
}
