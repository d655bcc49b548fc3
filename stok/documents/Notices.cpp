/*
 * Turns a notice code into the text, title, icon and buttons of a message box and shows it. The
 * lookup and the display are separate, so a caller can take the wording without opening a box, as
 * the engine's cash ledger does for its exception. Displaying by code goes through the lookup and
 * then the overload that takes a finished message.
 */
#include "Notices.h"

#include "data/Session.h"

namespace doc {

// The switch has no default, so compilers that warn about unhandled enumerators can point at a
// notice added without a case here.
Message message(Notice n) {
  using msg::Icon;
  switch (n) {
    // Neither code has wording: None means nothing was refused, and Held is the refusal given
    // while a payment dialog keeps the lines fixed.
    case Notice::None:
    case Notice::Held: break;
    case Notice::LoneComma: return {QStringLiteral("Hatalı giriş!"), QStringLiteral("Hata"), Icon::Information};
    case Notice::NoProduct:
      return {QStringLiteral("Ürünü Seçmeden Satış Yapamazsınız!"), QStringLiteral("Satış Uyarı"),
              Icon::Critical};
    case Notice::BadNumber:
      return {QStringLiteral("Hatalı Miktar Girişi"), QStringLiteral("Hata"), Icon::Critical};
    case Notice::NoBarcodeOrQuantity:
      return {QStringLiteral("Ürün Barkodu veya Ürün ismi İkisinden Birini Giriniz!"),
              QStringLiteral("Satış Uyarı"), Icon::Critical};
    case Notice::NoQuantity:
      return {QStringLiteral("Ürün Miktarını Girmediniz"), QStringLiteral("Satış Uyarı"),
              Icon::Critical};
    // This text also becomes the DbError that writeCashLedger throws when the policy demands a
    // customer and the account has none, so rewording it changes that error too.
    case Notice::NoCustomer:
      return {QStringLiteral("Cari kartı seçiniz!"), QStringLiteral("Cari Kart Seçimi"),
              Icon::Information};
    case Notice::NoInvoiceNumber:
      return {QStringLiteral("Farura numarasını giriniz!"), QStringLiteral("Fatura Eksik giriş"),
              Icon::Information};
    case Notice::EmptySale:
      return {QStringLiteral("Zaten Kayıt Eklememişsiniz!"), QStringLiteral("Bilgi"), Icon::None};
    case Notice::NothingToChange:
      return {QStringLiteral("Değiştirilecek Kayıt Yok!"), QStringLiteral("Bilgi"), Icon::Information};
    case Notice::NothingToDelete:
      return {QStringLiteral("Silinecek Kayıt Yok!"), QStringLiteral("Bilgi"), Icon::Information};
    case Notice::SelectLine:
      return {QStringLiteral("İşlem Yapılacak Satırı Seçiniz!"), QStringLiteral("Bilgi"),
              Icon::Information};
    case Notice::Changed:
      return {QStringLiteral("Değişiklikler Kaydedildi"), QStringLiteral("Bilgi"), Icon::Information};
    // The wording advises a lower discount but does not forbid the sale.
    case Notice::ProfitWarning:
      return {QStringLiteral("Yaptığınız İskonto Bu Satıştaki Karınızdan Daha Fazladır.İskonto "
                             "Tutarını Düşürmeniz Önerilir Aksi taktirde Bu Satıştan zarar Etmiş "
                             "olacaksınız!"),
              QStringLiteral("Dikkat"), Icon::Critical};
    case Notice::EmptyBarcode:
      return {QStringLiteral("Boş barkod girilemez"), QStringLiteral("Eksik giriş!"), Icon::Information};
    case Notice::UnknownBarcode:
      return {QStringLiteral("Bu barkodlu ürün bulunmamaktadir! Stok girişini yapınız!"),
              QStringLiteral("Kayıt Yönlendirme"), Icon::Information};
    case Notice::EmptyName:
      return {QStringLiteral("Lütfen Boş Giriş Yapmayınız!"), QStringLiteral("Uyarı"), Icon::None};
    case Notice::NoCancelRight:
      return {QStringLiteral("Yetkiniz olmadığı için bu işlem iptal edilemez.Satış kaydedildi."
                             "Yekliliden düzeltmesini isteyiniz!"),
              QStringLiteral("Önemli uyarı"), Icon::Critical};
    case Notice::QuantityFirst:
      return {QStringLiteral("ürünü seçip miktarı giriniz!"), QStringLiteral("İşlem Sırası"),
              Icon::Information};
    // The one case that names its buttons; the others leave them to Message's default. Both show()
    // overloads return void, so the button pressed does not come back through them.
    case Notice::PickProduct:
      return {QStringLiteral("Lütfen ürün seçiniz!"), QStringLiteral("Bilgi"), Icon::None,
              msg::Buttons::OkCancel};
    case Notice::NoKind: return {QStringLiteral("Ödeme Şeklini Seçiniz"), QString(), Icon::None};
    case Notice::BadVat:
      return {QStringLiteral("Hatalı Kdv Oranı Girişi"), QStringLiteral("Hata"), Icon::Critical};
    case Notice::CardGone:
      return {QStringLiteral("Bu ürünün kartı silinmiş! Ürünü yeniden seçiniz."), QStringLiteral("Uyarı"),
              Icon::Critical};
    case Notice::BadDiscount:
      return {QStringLiteral("Hatalı İskonto Girişi"), QStringLiteral("Hata"), Icon::Critical};
    // Text and title are asked from the session at each call, not fixed here like the other
    // wordings.
    case Notice::NoRight: return {session::refusalText(), session::refusalTitle(), Icon::Information};
  }
  // Reached by None, Held and any value without a case; the result is a default Message.
  return {};
}

// Engine operations return None after a successful write, so their result can be passed here
// directly; without this test a success would go on to the message box with an empty message.
void show(QWidget* parent, Notice n) {
  if (n == Notice::None || n == Notice::Held) return;
  show(parent, message(n));
}

// Passes the message on as it stands, with no check for empty text; the filter above applies to
// codes only.
void show(QWidget* parent, const Message& m) { msg::show(parent, m.text, m.title, m.icon, m.buttons); }

}  // namespace doc
