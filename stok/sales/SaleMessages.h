#pragma once
// The refusals and notices of the sale windows, each with its fixed text, title and icon.
#include <QString>

#include "platform/Msg.h"

class QWidget;

namespace sale {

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
};

struct Message {
  QString text, title;
  msg::Icon icon;
};
Message message(Notice n);
// Shows the notice (nothing for Notice::None).
void show(QWidget* parent, Notice n);

}  // namespace sale
