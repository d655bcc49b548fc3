#pragma once
// The refusals and notices of the document windows, each with its usual text, title and icon
// (a window's policy may word a text differently).
#include <QString>

#include "platform/Msg.h"

class QWidget;

namespace doc {

enum class Notice {
  None,
  LoneComma,            // "Hatalı giriş!"
  NoProduct,            // "Ürünü Seçmeden Satış Yapamazsınız!"
  BadNumber,            // "Hatalı Miktar Girişi"
  NoBarcodeOrQuantity,  // "Ürün Barkodu veya Ürün ismi İkisinden Birini Giriniz!"
  NoQuantity,           // "Ürün Miktarını Girmediniz"
  NoCustomer,           // "Cari kartı seçiniz!"
  NoInvoiceNumber,      // "Farura numarasını giriniz!"
  EmptySale,            // "Zaten Kayıt Eklememişsiniz!"
  NothingToChange,      // "Değiştirilecek Kayıt Yok!"
  NothingToDelete,      // "Silinecek Kayıt Yok!"
  SelectLine,           // "İşlem Yapılacak Satırı Seçiniz!"
  Changed,              // "Değişiklikler Kaydedildi"
  ProfitWarning,        // discount above the profit
  EmptyBarcode,         // "Boş barkod girilemez"
  UnknownBarcode,       // "Bu barkodlu ürün bulunmamaktadir! Stok girişini yapınız!"
  EmptyName,            // "Lütfen Boş Giriş Yapmayınız!"
  NoCancelRight,        // closing without the cancel right
  BadDiscount,          // the discount box does not read as an amount
  QuantityFirst,        // "ürünü seçip miktarı giriniz!"
  PickProduct,          // "Lütfen ürün seçiniz!": Down arrow with nothing listed
  NoKind,               // "Ödeme Şeklini Seçiniz"
  BadVat,               // "Hatalı Kdv Oranı Girişi": a VAT rate is whole, 0 to 100
  Held,                 // the lines are fixed while a payment dialog serves the document: no box
  CardGone,             // the loaded product's card was deleted since it was loaded
  NoRight,              // "Yetkili Değilsiniz!": the user lacks the right the change needs
};

struct Message {
  QString text, title;
  msg::Icon icon;
  msg::Buttons buttons = msg::Buttons::Ok;
};
Message message(Notice n);
// Shows the notice (nothing for Notice::None).
void show(QWidget* parent, Notice n);
void show(QWidget* parent, const Message& m);

}  // namespace doc
