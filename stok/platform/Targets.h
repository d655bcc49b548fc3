#pragma once
// What pickers hand back. A picker looks the receiving window up by the name in the
// active-window register (windows::findAs<T>) and calls one of these; it never reaches
// into another window's controls. A window that has been closed is simply not found.
#include <QSqlRecord>
#include <QString>

// Windows that take a product: the picker points the window at the product and the
// window reads its card and live stock (`miktar`).
class ProductTarget {
 public:
  virtual ~ProductTarget() = default;
  virtual void productChosen(int stokkodu) = 0;
};

// Windows that take a customer or supplier: the whole `musteri` row is handed over and
// the window fills its own boxes (number, name, tax office, tax number...).
class CustomerTarget {
 public:
  virtual ~CustomerTarget() = default;
  virtual void customerChosen(const QSqlRecord& musteri) = 0;
};

// Windows that take a region name (`caribölge`.`bölgeadı`).
class RegionTarget {
 public:
  virtual ~RegionTarget() = default;
  virtual void regionChosen(const QString& bolgeadi) = 0;
};

// Windows whose list must be re-read after another window added a row to it
// (the product pickers after the quick product card saved a card).
class ListTarget {
 public:
  virtual ~ListTarget() = default;
  virtual void refreshList() = 0;
};

// What a window made of a product chosen for its current line.
enum class LineAnswer {
  Taken,    // the line carries the product now
  NoLine,   // the window has no current line; the picker says so
  Refused,  // the window refused the change and has said why (a right the user lacks)
};

// Windows whose current line can take another product (the product search picker): the window
// writes the card's `ürünisim`, `alışfiyat`, `birim`, `satışfiyat`, `barkod`, `stokkodu` and
// `kdv` into its current line, saves it and works the line out again (`güncel`); quantity,
// discounts, number and date stay. Throws DbError when the line could not be written (the line
// is then unchanged).
class LineProductTarget {
 public:
  virtual ~LineProductTarget() = default;
  virtual LineAnswer lineProductChosen(const QSqlRecord& stokkart) = 0;
};
