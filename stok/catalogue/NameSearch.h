#pragma once
// The name search of the windows that choose a product or an expense type by typing: the name
// box `Combo1` (its own drop-down list stays empty), the pop-up list `List1` of at most 25
// names beginning with the typed text, its close button "X" (`Command10` unless the window names it otherwise), and, for products, the
// barcode box `Text1`. Every change of the text searches again and makes the first match the
// chosen row (so a choice needs no pick from the list); a search without matches chooses
// nothing. A pick from the list chooses the row it lists.
#include <QObject>
#include <QSqlRecord>
#include <QString>
#include <functional>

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

// How a window that does more with the product than choose it uses the search (the defaults
// suit a window that only chooses).
struct NameSearchRules {
  // The name of the list's close button "X".
  QString closeButton = QStringLiteral("Command10");
  // A change of the text makes the first match the chosen row; off: it leaves nothing chosen
  // until a name is picked from the list.
  bool typingChooses = true;
  // The box's drop-down arrow runs this instead of the search (a picker window, say).
  std::function<void()> dropDown;
  // Enter in the empty box runs this instead of going into the list.
  std::function<void()> emptyEnter;
};

class NameSearch : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMaxNames = 25;

  // The controls are made as children of `host` (the list floats over it); the window lays
  // out `Combo1` and `Text1` where it wants them.
  NameSearch(QWidget* host, NameSearchSource source, NameSearchRules rules = {});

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

  // Sets the box's text without searching (the window shows a product it loaded itself).
  void setText(const QString& text);
  // While held (a dialog is working on the window's document) the box neither searches nor
  // picks.
  void setHeld(bool held) { held_ = held; }

  // `sorgu`: lists the names beginning with `typed` and, as the rules say, chooses the first
  // match or nothing.
  void sorgu(const QString& typed);
  // `urunbul`: chooses the first row of exactly that name.
  void urunbul(const QString& name);
  // Enter in the barcode box.
  void barcodeEnter();
  // The box's drop-down arrow.
  void dropDown();
  // Enter in the name box: into the list when it holds names (an empty box as the rules say).
  void enterInBox();
  // Down in the name box: into the list when it holds names.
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
  // A text change searched (typed, not set by setText).
  void searched();
  // A name was picked from the list (after chosenChanged).
  void picked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void choose(const QSqlRecord& r);
  void showList();

  QWidget* host_;
  NameSearchSource src_;
  NameSearchRules rules_;
  QSqlRecord chosen_;
  bool settingText_ = false;
  bool held_ = false;
};

}  // namespace catalogue
