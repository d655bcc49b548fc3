#pragma once
// The sale or purchase lines of one product, by its name, for the party the customer card
// shows: "Ürünler" (`Form77`, sales within two dates, printable) and "Ürün Dökümü" (`Form104`,
// purchases). Find writes the criteria into the one-row tables the saved queries read
// (`tarihler`, `ürünisim`; the party is already in `musterino`) and lists the query.
#include "data/RecordSet.h"
#include "platform/FormBase.h"

class QAbstractButton;
class QDateEdit;
class QLineEdit;
class QTableView;
class TableModel;

class ProductLinesWindow : public FormBase {
  Q_OBJECT
 public:
  enum class Side { Sales, Purchases };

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
