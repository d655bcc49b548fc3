/*
 * Decides whether a typed product card may be written and turns it into the row to store. check()
 * goes through the entry and stops at the first fault, naming the box to correct; fields() then
 * works from the same readings of prices, units and VAT rate, so an entry has to pass check()
 * before it gets there. Nothing here touches widgets or the database.
 */
#include "CardRules.h"

#include <cmath>

#include "platform/Format.h"

namespace card {
namespace {
bool blank(const QString& s) { return s.trimmed().isEmpty(); }

bool allDigits(const QString& s) {
  if (s.isEmpty()) return false;
  // Compares with '0' to '9' because QChar::isDigit() would also accept the digits of other
  // scripts.
  for (QChar c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<double> price(const QString& s) { return fmtx::readNumber(fmtx::NumberKind::Price, s); }
std::optional<double> units(const QString& s) {
  return fmtx::readNumber(fmtx::NumberKind::Quantity, s);
}

// Tests whether a kept price is present, not its value, so the rounded text of an unedited box is
// never read in its place.
std::optional<double> alisOf(const Entry& e) { return e.alisKept ? e.alisKept : price(e.alisfiyat); }
std::optional<double> satisOf(const Entry& e) {
  return e.satisKept ? e.satisKept : price(e.satisfiyat);
}

QVariant textOrNull(const QString& s) { return blank(s) ? QVariant() : QVariant(s); }
}  // namespace

std::optional<Failure> check(const Entry& e) {
  const auto fail = [](const char* text, Box box) {
    return std::optional<Failure>(Failure{QString::fromUtf8(text), box});
  };
  // Either a barcode or a name is enough; only an entry lacking both is refused.
  if (blank(e.barkod) && blank(e.urunisim))
    return fail("Barkod Alanı ve Ürün ismi ikisinden birisini girmelisiniz!", Box::Barcode);
  if (blank(e.birim)) return fail("Ürün Birimini girmediniz!", Box::Unit);
  if (blank(e.kdv)) return fail("Kdv Oranını girmediniz!", Box::Kdv);
  // Pasted text gets past the key filter; a rate the table cannot hold is not written.
  if (!kdvFromText(e.kdv)) return fail("Hatalı Kdv Oranı Girişi", Box::Kdv);
  if (!e.alisKept && blank(e.alisfiyat)) return fail("Alış Fiyatını Girmediniz!", Box::Alis);
  // A price too small for the box reads as 0, one too large not at all.
  const auto alis = alisOf(e);
  if (!alis || *alis == 0) return fail("Alış Fiyatı sıfır olamaz!", Box::Alis);
  if (!e.satisKept && blank(e.satisfiyat)) return fail("Satış Fiyatını Girmediniz!", Box::Satis);
  const auto satis = satisOf(e);
  if (!satis) return fail("Hatalı Satış Fiyatı Girişi", Box::Satis);
  // The purchase price is what the message is about.
  if (*alis > *satis) return fail("Alış Fiyatı, Satış Fiyatından büyük Olamaz!", Box::Alis);
  // The margin of a tiny purchase price must fit the card as well.
  if (!fmtx::amountInRange(profit(*alis, *satis).karoran))
    return fail("Hatalı Satış Fiyatı Girişi", Box::Satis);
  // The units may stay blank, and fields() then stores Null; only text that does not read as a
  // quantity is refused.
  if (!blank(e.katsayi) && !units(e.katsayi))
    return fail("Birimler alanına sayı girmelisiniz! Örnek: 10 Adet 1 Koli", Box::Units);
  return std::nullopt;
}

std::optional<QString> firstFailure(const Entry& e) {
  const auto f = check(e);
  return f ? std::optional<QString>(f->text) : std::nullopt;
}

Profit profit(double alis, double satis) {
  // Bought at 80 and sold at 100, kar is 20 and karoran is 100 * 20 / 80 = 25.
  const double kar = std::fabs(satis) - std::fabs(alis);
  return {kar, 100.0 * kar / std::fabs(alis)};
}

std::optional<int> kdvFromText(const QString& shown) {
  const QString t = shown.trimmed();
  if (t == kKdvIncluded) return 0;
  // Whole rates only: "8,5" contains a comma and gives no rate, which check() reports as a wrong
  // VAT entry.
  if (!allDigits(t)) return std::nullopt;
  const auto v = fmtx::readNumber(fmtx::NumberKind::Percent, t);
  if (!v) return std::nullopt;
  return static_cast<int>(*v);
}

QString kdvText(const QVariant& stored) {
  if (stored.isNull() || stored.toString().trimmed().isEmpty()) return kKdvIncluded;
  bool ok = false;
  const double v = stored.toDouble(&ok);
  if (ok && v == 0) return kKdvIncluded;
  // A rate typed as "08" is stored as 8 and comes back as "8", which kdvFromText() reads as the
  // same rate.
  return ok ? QString::number(v) : stored.toString();
}

QVariantMap fields(const Entry& e) {
  const double alis = alisOf(e).value_or(0);
  const double satis = satisOf(e).value_or(0);
  const Profit p = profit(alis, satis);
  const auto katsayi = units(e.katsayi);
  QVariantMap row{{"barkod", textOrNull(e.barkod)},
          {"ürünisim", textOrNull(e.urunisim)},
          {"birim", textOrNull(e.birim)},
          {"birim2", textOrNull(e.birim2)},
          {"katsayı", katsayi ? QVariant(*katsayi) : QVariant()},
          {"kdv", kdvFromText(e.kdv).value_or(0)},
          {"kar", p.kar},
          {"karoran", p.karoran}};
  // Writing a kept price again would gain nothing, so its key is missing from the row, while kar
  // and karoran are in it either way.
  if (!e.alisKept) row.insert(QStringLiteral("alışfiyat"), alis);
  if (!e.satisKept) row.insert(QStringLiteral("satışfiyat"), satis);
  return row;
}

QString stockText(double miktar) { return fmt(QStringLiteral("0.####"), miktar); }

// Rounds to the four decimals stockText() can show: 0.00004 counts as none, 0.0001 still counts as
// stock.
bool noStock(double miktar) { return fmtx::roundHalfAway(miktar, 4) == 0; }

}  // namespace card
