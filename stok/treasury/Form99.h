#pragma once
// Form99 "Çek Cirolama": customers' cheques passed on to a supplier without a purchase. The
// user picks the supplier, collects cheques from every customer's open cheques into the
// endorsement basket and saves: one payment row on the supplier's account and every basket
// cheque marked endorsed, together or not at all. The basket is the purchase side's; this
// window only binds it.
#include "catalogue/PickerGrid.h"
#include "data/RecordSet.h"
#include "platform/FormBase.h"
#include "platform/Targets.h"
#include "purchasing/EndorsementBasket.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TableModel;

class Form99 : public FormBase, public CustomerTarget {
  Q_OBJECT
 public:
  // Opens the window, unless the supplier payment holds the basket: one basket, one window.
  static QWidget* create();

  explicit Form99(QWidget* parent = nullptr);

  void customerChosen(const QSqlRecord& musteri) override;

  // The basket's operations as this window runs them.
  void ciro();        // the list's current cheque into the basket
  void cirosil();     // empties the basket
  void cirotoplam();  // the basket's total and average days into Label24 and Label2
  void cekciroet();   // marks the basket's cheques endorsed (inside the save's transaction)

  void cariSeç();  // Command13: the customer picker answers this window
  void sil();      // Command4: the basket's current cheque out
  void kaydet();   // Command1 "KAYDET"

  // The open customer cheques as `müşteriçekleri` returns them, remainders included, soonest due
  // first. A large shop holds tens of thousands: the list reads them a page at a time as the
  // grid scrolls.
  static PickerQuery listQuery();

  // Supplier block.
  QLineEdit* Text22;  // number, written only by the picker
  QLineEdit* Text24;  // name, may be overtyped
  QAbstractButton* Command13;
  // Customers' cheques.
  PickerGrid* DataGrid1;
  QPushButton* Command3;
  // The basket.
  QTableView* DataGrid2;
  QPushButton* Command4;
  QLabel* Label24;  // total
  QLabel* Label2;   // average days to maturity
  QPushButton* Command1;

  PickerList Adodc1;  // the cheques listed
  RecordSet Adodc3;  // the basket

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void readBasket(int currentRow);
  void setTotal(const QString& text);
  qint64 currentCheque() const;

  basket::EndorsementBasket basket_;
  TableModel* basketRows_ = nullptr;
};
