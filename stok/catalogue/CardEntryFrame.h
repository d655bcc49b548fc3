#pragma once
// The entry frame "KAYIT GİRİŞ" of a product card, shared by the stock card editor and the
// quick product card: the same boxes, lists and key filters, shown from a card row and read
// back as typed. The hidden `Text4` holds the stored VAT rate; the VAT box shows it.
#include <QGroupBox>
#include <QSqlRecord>
#include <functional>
#include <optional>

#include "CardRules.h"
#include "platform/FormBase.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class RecordSet;

class CardEntryFrame : public QGroupBox {
  Q_OBJECT
 public:
  explicit CardEntryFrame(QWidget* parent = nullptr);

  // Shows the current row of `rs` (a row being added shows empty boxes).
  void showRow(const RecordSet& rs);
  // Shows one card row (an empty record shows empty boxes).
  void showRecord(const QSqlRecord& r);
  void clear();
  // The boxes as typed; a price box not edited since the card was shown carries its stored value.
  card::Entry entry() const;
  // The price boxes not edited show the prices they stand for whole ("10,904", not "10,90"),
  // `alis` and `satis` when given (read again since): what a save checks is what they show.
  void showKeptPrices(std::optional<double> alis = std::nullopt,
                      std::optional<double> satis = std::nullopt);
  // Shows the failed check over the window and puts the keyboard into the box it is about, its
  // text selected: the next key corrects that box, and an Enter never presses Save again unseen.
  void refuse(const card::Failure& failure);
  // The edit lock: read-only boxes while browsing, editable for New and Change.
  void setLocked(bool locked);
  // The row under the boxes where a window puts its buttons.
  QHBoxLayout* buttonRow() const { return buttons_; }
  // A small window: the buttons stand beside the VAT and price rows instead of under them,
  // and the rows close up.
  void compact();

  QLineEdit* Text2;   // barkod
  QLineEdit* Text3;   // ürünisim
  QLineEdit* Text10;  // katsayı
  QComboBox* Combo1;  // birim
  QComboBox* Combo3;  // birim2
  QComboBox* Combo2;  // VAT box
  QLineEdit* Text4;   // kdv as stored (hidden)
  QLineEdit* Text5;   // alışfiyat
  QLineEdit* Text6;   // satışfiyat

 private:
  void showValues(const std::function<QVariant(const QString&)>& value);
  // The stored prices of the card shown, each dropped when its box is edited.
  std::optional<double> storedAlis_;
  std::optional<double> storedSatis_;
  // The window's scan entry while no card is being written.
  FormBase::ScanEntry browsingEntry_;
  QHBoxLayout* buttons_;
  QGridLayout* grid_;
};
