#pragma once
// The product cards in the database: the statements of the card list and its searches,
// the duplicate lookups, the card count and the live-stock test before a delete.
// Every typed value reaches SQL as a bound value.
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <optional>

#include "PickerList.h"

namespace card {

// What the search box of the card editor matches the start of.
enum class SearchField { Code, Name, Barcode };

struct Statement {
  QString sql;
  QVariantList params;
};

// The cards whose field begins with `typed` (Turkish case folding), in the table's order;
// an empty text lists every card.
Statement search(SearchField field, const QString& typed);
// The card list of the editor, read a page at a time as its grid scrolls.
class CardList : public PickerList {
 public:
  // Every card, newest first (the list as the editor opens).
  bool openAll();
  // The cards whose field begins with `typed`, in the table's order; "" lists every card.
  bool search(SearchField field, const QString& typed);
};

// An empty selection to add a card into.
Statement none();

struct Entry;

// One card as stored now (an empty record when it is gone).
QSqlRecord cardRow(qint64 stokkodu);
// The kept prices of `e` (the boxes not edited) become the card's prices as stored now.
void keepStoredPrices(Entry& e, qint64 stokkodu);

bool barcodeExists(const QString& barkod);
bool nameExists(const QString& urunisim);
// `stokkartsayısı`.`Saystokkodu`.
qint64 cardCount();

// The live stock of a card, read as every window reads it: the code goes into the
// one-row table `stokkod` first, for the reports that read it.
double liveStock(qint64 stokkodu);
// The refusal shown instead of deleting a card that has stock or that a line of a document still
// being entered holds, or nothing when it may go.
std::optional<QString> deleteRefusal(qint64 stokkodu);
inline const QString kOpenDocumentRefusal =
    QStringLiteral("Bu ürün henüz bitirilmemiş bir belgede bulunuyor, silme onaylanmadı!");
inline const QString kRefusalTitle = QStringLiteral("Kritik Uyarı");

}  // namespace card
