#pragma once
// The name search of the windows that choose a product or an expense type by typing: the name
// box `Combo1` (its own drop-down list stays empty), the pop-up list `List1` of at most 25
// names beginning with the typed text, its close button "X" `Command10`, and, for products, the
// barcode box `Text1`. Every change of the text searches again and makes the first match the
// chosen row (so a choice needs no pick from the list); a search without matches chooses
// nothing. A pick from the list chooses the row of exactly that name.
#include <QObject>
#include <QSqlRecord>
#include <QString>

class FormBase;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace catalogue {

struct NameSearchSource {
  QString table;    // "stokkart"
  QString key;      // "stokkodu"
  QString name;     // "ürünisim"
  QString barcode;  // "barkod"; empty: no barcode box
  // The message and title when no row carries the typed barcode.
  QString unknownBarcode;
  QString unknownBarcodeTitle;
};

class NameSearch : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMaxNames = 25;

  // The controls are made as children of `host` (the list floats over it); the window lays
  // out `Combo1` and `Text1` where it wants them.
  NameSearch(QWidget* host, NameSearchSource source);

  // Enter in the boxes and the list runs the search's own actions in a window that moves the
  // focus on Enter.
  void attach(FormBase* form);

  // The chosen row (empty record when none).
  const QSqlRecord& chosen() const { return chosen_; }
  bool hasChoice() const { return !chosen_.isEmpty(); }
  QVariant chosenKey() const;
  QString chosenName() const;
  // Chooses the first row of the whole table (or none when it is empty).
  void chooseFirst();
  void clearChoice();

  // `sorgu`: lists the names beginning with `typed` and chooses the first match.
  void sorgu(const QString& typed);
  // `urunbul`: chooses the first row of exactly that name.
  void urunbul(const QString& name);
  // Enter in the barcode box.
  void barcodeEnter();
  // The box's drop-down arrow.
  void dropDown();
  // Down or Enter in the name box: into the list when it holds names.
  void intoList();
  // Enter or a double-click in the list.
  void pickFromList();
  void hideList();

  QComboBox* Combo1;
  QListWidget* List1;
  QPushButton* Command10;
  QLineEdit* Text1 = nullptr;

 signals:
  void chosenChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void choose(const QSqlRecord& r);
  void showList();

  QWidget* host_;
  NameSearchSource src_;
  QSqlRecord chosen_;
  bool settingText_ = false;
};

}  // namespace catalogue
