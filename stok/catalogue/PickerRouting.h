#pragma once
// Where a picker's choice goes. The receiver is the window that opened the picker: the one the
// active-window register named as the picker opened (or was brought forward again), compared
// with each picker's own list of names in order; the answer goes through that window's interface
// (platform/Targets.h). Another window writing the register meanwhile changes nothing, and a
// window closed since is never found again, nor opened again.
#include <QPair>
#include <QPointer>
#include <QWidget>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVector>

class RecordSet;

namespace picker {

// The names each picker answers, in the order they are compared.
const QStringList& productReceivers();   // product choice and product search
const QStringList& customerReceivers();  // customer picker
const QStringList& regionReceivers();    // region picker (second register)

enum class Outcome {
  Delivered,   // the receiver took the answer
  UnknownName, // the register names none of the picker's receivers
  NotOpen,     // a receiver's name, but that window is closed (or takes no such answer)
  Gone,        // the window that opened the picker has closed since: nothing is delivered
  NoLine,      // product search: the receiver has no current line
  Refused,     // product search: the receiver refused the change and said why
};

// The window a picker answers, taken as the picker opens: the name the register holds then and
// that window, when it is open.
struct Receiver {
  QString name;
  QPointer<QWidget> window;
  bool wasOpen = false;
  static Receiver of(const QString& registered);
};

// Product choice: the receiver shows the card as the product of the line being entered.
Outcome deliverProduct(const Receiver& to, int stokkodu);
// Product search: the receiver's current line takes the card. Throws DbError when the
// receiver could not write the line.
Outcome deliverLineProduct(const Receiver& to, const QSqlRecord& stokkart);
// Customer picker: the receiver takes the whole `musteri` row.
Outcome deliverCustomer(const Receiver& to, const QSqlRecord& musteri);
// Region picker: the receiver takes the region's name.
Outcome deliverRegion(const Receiver& to, const QString& bolgeadi);
// The same for the window the register names now.
inline Outcome deliverProduct(const QString& aktifform, int stokkodu) {
  return deliverProduct(Receiver::of(aktifform), stokkodu);
}
inline Outcome deliverLineProduct(const QString& aktifform, const QSqlRecord& stokkart) {
  return deliverLineProduct(Receiver::of(aktifform), stokkart);
}
inline Outcome deliverCustomer(const QString& aktifform, const QSqlRecord& musteri) {
  return deliverCustomer(Receiver::of(aktifform), musteri);
}
inline Outcome deliverRegion(const QString& aktifform1, const QString& bolgeadi) {
  return deliverRegion(Receiver::of(aktifform1), bolgeadi);
}
// What a picker says when the window that opened it has closed since.
QString goneText();

// A party's name as documents and registers show it: `adı`, one blank, `soyadı`
// (a missing part counts as empty text).
QString partyName(const QSqlRecord& musteri);

// What a receiving window shows of a chosen party, control by control, in the order the
// controls are set (a control's change may act on the ones set before it).
using ControlText = QPair<QString, QString>;
QVector<ControlText> customerControls(const QString& window, const QSqlRecord& musteri);
// The control that takes the focus after the party was set ("" for none).
QString customerFocusControl(const QString& window);
// The control of a region receiver that shows the region's name.
QString regionControl(const QString& window);

// The product search's copy of a card into a line, field by field in this order:
// `ürünisim`, `alışfiyat`, `birim`, `satışfiyat`, `barkod`, `stokkodu`, `kdv`.
const QStringList& lineFieldsFromCard();
void copyCardIntoLine(RecordSet& line, const QSqlRecord& stokkart);

}  // namespace picker
