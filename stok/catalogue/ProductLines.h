#pragma once
// The sale or purchase lines of one product, by its name, for the party the customer card
// shows: "Ürünler" (`Form77`, sales within two dates, printable) and "Ürün Dökümü" (`Form104`,
// purchases). The window's party is the one the card left in `musterino` as it opened the window
// (or brought it forward); Find writes the criteria and that party into the one-row tables the
// saved queries and the print read (`tarihler`, `ürünisim`, `musterino`) and lists the query in
// the same transaction, so another window writing `musterino` meanwhile changes nothing here.
#include <QVariant>

#include "data/RecordSet.h"
#include "platform/FormBase.h"
#include "platform/WindowRegistry.h"

class QAbstractButton;
class QDateEdit;
class QLineEdit;
class QTableView;
class TableModel;

class ProductLinesWindow : public FormBase, public windows::Reshowable {
  Q_OBJECT
 public:
  enum class Side { Sales, Purchases };

  // Brought forward by the card: the card's party, listed again.
  void shownAgain() override;
  const QVariant& party() const { return party_; }

  // Writes the criteria and lists the lines; false (after one message) when a write failed.
  bool bul();

  QLineEdit* Text11;       // product name
  QDateEdit* DTPicker1;    // start (sales only)
  QDateEdit* DTPicker2;    // end (sales only)
  QAbstractButton* Command1;  // "Bul"
  QAbstractButton* Command2;  // "YAZDIR" (sales only)
  QTableView* DataGrid5;
  RecordSet Adodc5;

 protected:
  ProductLinesWindow(const QString& name, Side side, QWidget* parent);

 private:
  void yazdır();

  Side side_;
  QVariant party_;
  TableModel* model_;
};

class Form77 : public ProductLinesWindow {
  Q_OBJECT
 public:
  explicit Form77(QWidget* parent = nullptr);
};

class Form104 : public ProductLinesWindow {
  Q_OBJECT
 public:
  explicit Form104(QWidget* parent = nullptr);
};
