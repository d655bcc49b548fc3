#pragma once
// "Çek Senetle Ödeme Yapma Cirolama": a purchase paid with a down payment, the shop's own cheque
// and note, and customer cheques passed on to the supplier through the endorsement basket; what
// they leave stays on the supplier's open account. The save writes the debt, the payments, the
// papers, the endorsements and the purchase's closing in one transaction.
#include "EndorsementBasket.h"
#include "data/RecordSet.h"
#include "payments/SettlementDialog.h"

class PaperFrames;
class QListWidget;
class QTableView;
class TableModel;

class Form69 : public SettlementDialog {
  Q_OBJECT
 public:
  explicit Form69(DocumentWindow* doc);
  ~Form69() override;

  // The dialog for `doc`, or nothing after a message while the treasury's endorsement window or
  // the payment of another purchase holds the basket.
  static SettlementDialog* create(DocumentWindow* doc);

  // payment frame (Label8, Text27, Label5, Command2 are the frame's)
  QLineEdit *Text14, *Text16;  // "Kendi Çekim", "Kendi Senedim"
  QLabel* Label26 = nullptr;   // "Müşteri Çeki": the basket's total
  // "KENDİ ÇEKİM" (Text3 and the payee Text4 locked)
  QLineEdit *Text10, *Text3, *Text4, *Text1, *Text2, *Text5, *Text6, *Text7;
  QDateEdit *DTPicker2, *DTPicker3;
  // "KENDİ SENEDİM" (Text15 locked; its date is DTPicker1)
  QLineEdit *Text8, *Text15;
  QDateEdit* DTPicker4;
  // "CARİ ÇEKLERİ": customer search and portfolio
  QPushButton *Command1, *Command3, *Command10;
  QLineEdit *Text13, *Text12, *Text11, *Text9;
  QLabel* Label4;
  QListWidget* List1;
  QTableView* DataGrid1;
  // "CİRO EDİLECEK ÇEKLER"
  QTableView* DataGrid2;
  QLabel *Label24, *Label30;
  QPushButton* Command4;

  // The basket's operations as the keys and buttons run them.
  void ciro();        // F2, Command3, double-click on the portfolio
  void removeCheque();  // F7, Command4
  void cirotoplam();
  void mustarama();
  void getir();
  // A click on the number label: every cheque of the customer, whatever its state.
  void showAllCheques();

 protected:
  // A corrected purchase: its own cheque and note as its settlement gave them.
  void showStored() override;
  bool check() override;
  void write() override;
  double otherPayments() const override;
  QWidget* firstFocus() const override;
  bool previewKey(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  QWidget* customerFrame();
  QWidget* basketFrame();
  // Number label and name boxes from the customer record set's current row (blank at its end).
  void showCustomer();
  void refreshPortfolio();
  void refreshBasket(qint64 current = 0);
  // A purchase settled again: the cheques endorsed into it go into the basket; returns the
  // customer they came from (0 for none).
  qint64 basketStored();
  qint64 portfolioCheque() const;

  basket::EndorsementBasket basket_;
  PaperFrames* papers_ = nullptr;
  RecordSet customers_, portfolio_, basketRows_{QStringLiteral("çekciro")};
  TableModel *portfolioModel_ = nullptr, *basketModel_ = nullptr;
  bool searched_ = false;
  // Figures taken by the checks for the save.
  double down_ = 0, cheque_ = 0, note_ = 0;
  // A purchase settled again: what its settlement wrote (read by the checks, before it goes), and
  // the due date box as it was first shown.
  StoredTerms stored_;
  QDate shownDue_;
};
