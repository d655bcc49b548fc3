#pragma once
// What each picker lists: the opening statement and the searches, typed text always bound.
// Name searches match the start of the name with Turkish case folding.
#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include "PickerList.h"

// Product cards (`stokkart`) for the product choice and product search pickers.
class PickerProductList : public PickerList {
 public:
  // The first 1000 cards in stored order.
  bool openAll();
  // Cards whose `ürünisim` begins with `typed`; "" lists every card that has a name. No limit.
  bool searchName(const QString& typed);
  // Cards whose `barkod` is exactly `typed`.
  bool searchBarcode(const QString& typed);
  // A card can be handed over when its barcode or its name is not empty.
  bool hasChoice() const { return !text("barkod").isEmpty() || !text("ürünisim").isEmpty(); }
};

// Parties with their whole-account balance and its state, the `bakiye` and `durum` of
// `alacakhepsilisteleme`, for the customer picker. The balance of a party is read from its own
// ledger rows when the grid shows that party, so that opening and searching cost the same with
// a million ledger rows as with a hundred.
class PickerCustomerList : public PickerList {
 public:
  bool openAll();
  // Parties whose `adı` begins with `adi` and whose `soyadı` begins with `soyadi`; an empty
  // box matches every party.
  bool search(const QString& adi, const QString& soyadi);
  // `müşterino` of the current row, 0 when there is none.
  qint64 currentNumber() const { return hasCurrent() ? value("müşterino").toLongLong() : 0; }
  // `bakiye` and `durum` of the party in `row`.
  QVariant computed(int row, const QString& field) const override;

 protected:
  void reloaded() override { balances_.clear(); }

 private:
  mutable QHash<qint64, QSqlRecord> balances_;
};

// Regions (`caribölge`) for the region picker.
class PickerRegionList : public PickerList {
 public:
  bool openAll();
  // Regions whose `bölgeadı` begins with `typed`; "" lists them all.
  bool search(const QString& typed);
  QString currentName() const { return text("bölgeadı"); }
};
