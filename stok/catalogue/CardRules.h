#pragma once
// The rules of a product card, free of widgets: the checks a card must pass before it is
// written (in the order the user meets them), the profit and margin, the VAT rate as the
// VAT box shows and stores it, and the row written to `stokkart`.
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace card {

// The entry boxes as typed.
struct Entry {
  QString barkod;     // Text2
  QString urunisim;   // Text3
  QString katsayi;    // Text10, units per package
  QString birim;      // Combo1
  QString birim2;     // Combo3
  QString kdv;        // Combo2 as shown: "Kdv Dahil", "08", "18" or typed digits
  QString alisfiyat;  // Text5
  QString satisfiyat; // Text6
  // A card being changed: the stored price behind a price box the user has not edited. Such a
  // price is not written again (the box shows it rounded); the checks and the profit use it.
  std::optional<double> alisKept;
  std::optional<double> satisKept;
};

// Every save check fails with this title and the critical icon.
inline const QString kCheckTitle = QStringLiteral("Kayıt Uyarı!");
inline const QString kKdvIncluded = QStringLiteral("Kdv Dahil");

// The box a failed check is about: the user corrects it there.
enum class Box { Barcode, Unit, Kdv, Alis, Satis, Units };
struct Failure {
  QString text;
  Box box;
};
// The first check the entry fails, or nothing when it may be written.
std::optional<Failure> check(const Entry& e);
// The text of check()'s failure.
std::optional<QString> firstFailure(const Entry& e);

struct Profit {
  double kar = 0;      // |sale| - |purchase|
  double karoran = 0;  // 100 * kar / |purchase|
};
// Unrounded; `alis` must not be 0 (the checks refuse that first).
Profit profit(double alis, double satis);

// VAT box text -> stored rate: "Kdv Dahil" is 0, "08" is 8, digits as typed.
std::optional<int> kdvFromText(const QString& shown);
// Stored rate -> VAT box text: a rate that reads as 0 shows as "Kdv Dahil", others as stored.
QString kdvText(const QVariant& stored);

// The fields written to `stokkart` for an entry that passed the checks (empty texts are Null;
// a kept price is left out, the profit is worked from it).
QVariantMap fields(const Entry& e);

// The live stock as a message shows it ("5", "2,5", "-3").
QString stockText(double miktar);
// Whether a live stock counts as none (sums of fractions may leave a crumb behind).
bool noStock(double miktar);

}  // namespace card
