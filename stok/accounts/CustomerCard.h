#pragma once
// The card of a customer or supplier (`musteri`) as the customer card window edits it, free of
// widgets: the save checks in the order the user meets them, and the reads and writes of the
// card row.
#include <QSqlRecord>
#include <QString>
#include <optional>

#include "platform/Msg.h"

namespace customercard {

// The boxes as typed, and the region label.
struct Entry {
  QString adi, soyadi, adres, tlf, gsm, tcno, vergidairesi, vergino, odemegunu, bolge;
};

// A failed check: its message, and the box that takes the focus ("" for none).
struct Refusal {
  QString text;
  QString title;
  msg::Icon icon;
  QString focus;
};

// The first check the entry fails, or nothing: names, then the payment day (present, and a
// day of the month), in that order. The missing tax data is a question (below), not a refusal.
std::optional<Refusal> firstRefusal(const Entry& e);
// Whether the card lacks its tax number or tax office (Save asks before storing it).
bool taxDataMissing(const Entry& e);
inline const QString kTaxQuestion = QStringLiteral(
    "Vergi Numarası veya Dairesi Bilgilerini Eksik Girdiniz! Bu Bilgileri Girmeden Kaydetmek "
    "İstiyormusunuz!");

// Stores a new card and returns its `müşterino`; throws DbError.
qint64 add(const Entry& e);
// Changes the card of `party`; throws DbError.
void change(qint64 party, const Entry& e);
// Deletes the card row only; the party's ledgers and documents stay. Throws DbError.
void remove(qint64 party);
// The card row, empty when there is none.
QSqlRecord read(qint64 party);
// The card row as the boxes show it.
Entry entryOf(const QSqlRecord& musteri);

}  // namespace customercard
