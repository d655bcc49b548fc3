#pragma once
// The cards of customers and suppliers (`musteri`) as the windows that book for a party check
// them: a row is booked only for a party whose card is there when the booking is confirmed.
#include <QString>
#include <QtGlobal>
#include <initializer_list>

class QWidget;

namespace parties {

// What a booking refused for a party whose card has gone says.
inline const QString kCardGone = QStringLiteral("Cari kart bulunamadı; silinmiş olabilir. Kayıt yapılmadı.");

// Whether `party` has its card now. Throws DbError when the read is refused.
bool hasCard(qint64 party);

// Whether every party named (0 names none) still has its card; otherwise false after one
// message over `parent`: the card gone, or the read refused.
bool stand(QWidget* parent, std::initializer_list<qint64> named);

}  // namespace parties
