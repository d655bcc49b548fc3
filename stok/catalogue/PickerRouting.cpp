/*
 * Delivers a picker's choice to the window that opened it and holds the tables saying which
 * controls show it. Receiver::of() captures the registered name and its window; the deliver
 * functions then pass that capture through receiver(), which checks the name, the window and the
 * interface in turn and yields either a target to call or the Outcome that explains why there is
 * none. The customer and region lookups work from the window's name alone and touch no window.
 */
#include "PickerRouting.h"

#include <QHash>

#include "data/RecordSet.h"
#include "platform/Targets.h"
#include "platform/WindowRegistry.h"

namespace picker {
namespace {

// Empty text means no match, which works because none of the name lists holds an empty name. An
// empty register therefore ends as UnknownName.
QString firstMatch(const QStringList& names, const QString& registered) {
  for (const QString& n : names)
    if (n == registered) return n;
  return {};
}

// Looks the receiver up; `target` stays null when the name is not the picker's or the
// window is not open (any more).
template <class T>
Outcome receiver(const QStringList& names, const Receiver& to, T*& target) {
  // Cleared before the first return, because the callers pass an uninitialised pointer and test it
  // afterwards.
  target = nullptr;
  if (firstMatch(names, to.name).isEmpty()) return Outcome::UnknownName;
  // A QPointer turns null by itself when its window is destroyed, so null alone cannot tell a
  // window that closed from one that was never open; wasOpen can.
  if (!to.window) return to.wasOpen ? Outcome::Gone : Outcome::NotOpen;
  // The cast goes from the widget to an interface beside it and gives null when the window does
  // not implement T, which is reported as NotOpen although the window is there.
  target = dynamic_cast<T*>(to.window.data());
  return target ? Outcome::Delivered : Outcome::NotOpen;
}

QString field(const QSqlRecord& r, const char* name) {
  const QVariant v = r.value(QString::fromUtf8(name));
  return v.isNull() ? QString() : v.toString();
}

enum class Source { Number, Name, TaxOffice, TaxNumber, FirstName, Surname };

QString textOf(Source s, const QSqlRecord& m) {
  switch (s) {
    case Source::Number: return field(m, "müşterino");
    case Source::Name: return partyName(m);
    case Source::TaxOffice: return field(m, "vergidairesi");
    case Source::TaxNumber: return field(m, "vergino");
    case Source::FirstName: return field(m, "adı");
    case Source::Surname: return field(m, "soyadı");
  }
  // Reached only by a value outside the enumeration, as the switch covers each Source.
  return {};
}

struct CustomerReceiver {
  QVector<QPair<QString, Source>> controls;
  QString focus;
};

// Has an entry for each name in customerReceivers(). A receiver added there needs one here as
// well, otherwise customerControls() gives an empty list for it and no error.
const QHash<QString, CustomerReceiver>& customerTable() {
  static const QHash<QString, CustomerReceiver> table = [] {
    QHash<QString, CustomerReceiver> t;
    // Seven windows share this layout. Its focus control, Text23, is not one of the four that are
    // filled; the entries further down name no focus control.
    const CustomerReceiver document{{{"Text22", Source::Number},
                                     {"Text24", Source::Name},
                                     {"Text25", Source::TaxOffice},
                                     {"Text26", Source::TaxNumber}},
                                    "Text23"};
    for (const char* w : {"Form2", "Form11", "Form113", "Form118", "Form12", "Form15", "Form19"})
      t.insert(w, document);
    t.insert("Form7", {{{"Text9", Source::Number}, {"Text4", Source::Name}}, {}});
    t.insert("Form8", {{{"Text9", Source::Number}, {"Text4", Source::Name}}, {}});
    t.insert("Form99", {{{"Text22", Source::Number}, {"Text24", Source::Name}}, {}});
    t.insert("Form4", {{{"Label5", Source::Number}}, {}});
    t.insert("Form10", {{{"Text2", Source::Number}}, {}});
    t.insert("Form9", {{{"Text16", Source::Number}}, {}});
    // The order of the pairs is kept up to the caller: surname, first name, then number.
    t.insert("Form61", {{{"Text12", Source::Surname},
                         {"Text13", Source::FirstName},
                         {"Label6", Source::Number}},
                        {}});
    t.insert("Form70", {{{"Text12", Source::Surname},
                         {"Text13", Source::FirstName},
                         {"Label4", Source::Number}},
                        {}});
    return t;
  }();
  return table;
}

}  // namespace

Receiver Receiver::of(const QString& registered) {
  Receiver r{registered, windows::find(registered)};
  // Has to be recorded now, while the window is known to exist or not; later the pointer may have
  // become null.
  r.wasOpen = !r.window.isNull();
  return r;
}

QString goneText() { return QStringLiteral("Seçimin Gideceği Pencere Kapatılmış!"); }

const QStringList& productReceivers() {
  static const QStringList names{"Form113", "Form11", "Form2",  "Form15", "Form19",
                                 "Form118", "Form3",  "Form12", "Form14"};
  return names;
}

const QStringList& customerReceivers() {
  static const QStringList names{"Form2",  "Form11", "Form113", "Form118", "Form12",
                                 "Form15", "Form19", "Form7",   "Form8",   "Form99",
                                 "Form4",  "Form10", "Form9",   "Form61",  "Form70"};
  return names;
}

const QStringList& regionReceivers() {
  static const QStringList names{"Form4", "Form28", "Form66"};
  return names;
}

// The name list is shared with deliverLineProduct(), but the interface asked for differs, so one
// window can take one kind of answer and report NotOpen for the other.
Outcome deliverProduct(const Receiver& to, int stokkodu) {
  ProductTarget* t;
  const Outcome o = receiver(productReceivers(), to, t);
  if (t) t->productChosen(stokkodu);
  return o;
}

Outcome deliverLineProduct(const Receiver& to, const QSqlRecord& stokkart) {
  LineProductTarget* t;
  const Outcome o = receiver(productReceivers(), to, t);
  // Without a target the Outcome from receiver() stands; with one, the receiver's own answer
  // replaces the provisional Delivered.
  if (!t) return o;
  switch (t->lineProductChosen(stokkart)) {
    case LineAnswer::Taken: return Outcome::Delivered;
    case LineAnswer::NoLine: return Outcome::NoLine;
    case LineAnswer::Refused: return Outcome::Refused;
  }
  // An answer outside the three known ones counts as refused, so it is not mistaken for a
  // delivery.
  return Outcome::Refused;
}

Outcome deliverCustomer(const Receiver& to, const QSqlRecord& musteri) {
  CustomerTarget* t;
  const Outcome o = receiver(customerReceivers(), to, t);
  if (t) t->customerChosen(musteri);
  return o;
}

Outcome deliverRegion(const Receiver& to, const QString& bolgeadi) {
  RegionTarget* t;
  const Outcome o = receiver(regionReceivers(), to, t);
  if (t) t->regionChosen(bolgeadi);
  return o;
}

QString partyName(const QSqlRecord& musteri) {
  // The blank is added even when a part is missing: with both missing the result is a single
  // blank, which isEmpty() does not recognise as empty.
  return field(musteri, "adı") + QLatin1Char(' ') + field(musteri, "soyadı");
}

QVector<ControlText> customerControls(const QString& window, const QSqlRecord& musteri) {
  QVector<ControlText> out;
  const auto it = customerTable().find(window);
  if (it == customerTable().end()) return out;
  for (const auto& [control, source] : it->controls) out.append({control, textOf(source, musteri)});
  return out;
}

QString customerFocusControl(const QString& window) {
  const auto it = customerTable().find(window);
  return it == customerTable().end() ? QString() : it->focus;
}

// Answers for the names in regionReceivers(); a window outside that list gets empty text.
QString regionControl(const QString& window) {
  if (window == QLatin1String("Form66")) return QStringLiteral("Text9");
  if (window == QLatin1String("Form4") || window == QLatin1String("Form28"))
    return QStringLiteral("Label71");
  return {};
}

const QStringList& lineFieldsFromCard() {
  static const QStringList fields{"ürünisim", "alışfiyat", "birim", "satışfiyat",
                                  "barkod",   "stokkodu",  "kdv"};
  return fields;
}

void copyCardIntoLine(RecordSet& line, const QSqlRecord& stokkart) {
  // Card and line use the same field names. A field the card lacks is not skipped: its invalid
  // QVariant is passed to the line.
  for (const QString& f : lineFieldsFromCard()) line.setValue(f, stokkart.value(f));
}

}  // namespace picker
