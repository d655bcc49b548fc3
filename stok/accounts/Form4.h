#pragma once
// "Müşteri Kartları - Hesap Bilgileri": the card of a customer or supplier (New, Edit, Save,
// Delete) and, below it, the party's whole account on five tabs: balances, open account,
// instalments, cheques and notes. The current party is the number in `Label5`, set by the
// customer picker and by saving a new card; the window keeps it in `musterino` for the lists
// and prints it opens.
#include <functional>
#include <QVector>

#include "AccountViews.h"
#include "CustomerAccount.h"
#include "CustomerCard.h"
#include "data/RecordSet.h"
#include "platform/EditableGrid.h"
#include "platform/FormBase.h"
#include "platform/Targets.h"

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

class QTimer;
class TableModel;

class Form4 : public FormBase,
              public CustomerTarget,
              public RegionTarget,
              public CustomerAccount {
  Q_OBJECT
 public:
  enum class Mode { Empty, View, New, Edit };

  explicit Form4(QWidget* parent = nullptr);
  ~Form4() override;

  void customerChosen(const QSqlRecord& musteri) override;
  void regionChosen(const QString& bolgeadi) override;

  // CustomerAccount
  QString partyText() const override;
  double instalmentBalance() const override;
  void showOpenInstalments() override;
  void musteri() override;
  void refreshOpenAccount() override;
  QVariant currentInstalmentSale() const override;
  int instalmentRows() const override { return Adodc2.recordCount(); }
  bool tahsilat(double payment) override;
  void fonksiyon() override;

  // What a change of `Label5`'s caption does: loads that party (an unsaved card is dropped).
  void setParty(const QString& number);
  void kilitle();
  void kilitaç();
  Mode mode() const { return mode_; }
  account::View currentView() const { return view_; }
  // A value typed into a cell of an account grid (`row` past the last row: the new line).
  void cellEdited(account::Ledger l, int row, int column, const QString& text);
  // Turns an option on (as its click does) and rebuilds its view.
  void selectView(account::View v);
  // Re-reads the balances of the window's own party (`Adodc8`).
  void refreshBalances() override;

  // Card block.
  QLabel* Label5;   // party number
  QLabel* Label71;  // region
  QLineEdit *Text3, *Text4, *Text1, *Text7, *Text10, *Text8, *Text9, *Text15;
  QPlainTextEdit* Text5;
  QPushButton *Command6, *Command23, *Command25, *Command24;
  QAbstractButton *Command2, *Command3, *Command4, *Command1;  // New, Delete, Edit, Save
  QAbstractButton *Command22, *Command10, *Command8;          // carry-over, collection, print

  // Account block.
  QTabWidget* SSTab1;
  QVector<QRadioButton*> options;  // by account::View
  QRadioButton *Option1, *Option2, *Option4, *Option5, *Option6, *Option7, *Option8, *Option9,
      *Option10, *Option12;
  EditableGrid *DataGrid1, *DataGrid4, *DataGrid5, *DataGrid6;
  QAbstractButton *Command13, *Command5, *Command11, *Command12;  // "HESAPLA"
  QAbstractButton *Command14 = nullptr, *Command15 = nullptr;  // "ÇEK TAHSİL ET", "SENET TAHSİL ET"
  QLineEdit *Text6 = nullptr, *Text16 = nullptr;  // the rows last selected in the cheque and note grids
  // The party's lists: sales and purchase invoices, products sold and bought, all sales and
  // all purchases.
  QAbstractButton *Command16, *Command17, *Command18, *Command19, *Command20, *Command21;
  // Balance labels named in the window; the others carry their field's name.
  QLabel *Label25, *Label50, *Label46, *Label31, *Label15, *Label35, *Label36, *Label70;
  QTimer *Timer2, *Timer3, *Timer4;

  RecordSet Adodc1{QStringLiteral("musteri"), QStringLiteral("müşterino")};  // the card
  RecordSet Adodc2{QStringLiteral("taksit")};          // instalment view
  RecordSet Adodc4{QStringLiteral("musteriçeki")};     // cheque view
  RecordSet Adodc5{QStringLiteral("musterisenedi")};   // note view
  RecordSet Adodc9{QStringLiteral("acikhesap")};       // open-account view
  RecordSet Adodc8;                                    // the balances of the party

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void yeni();
  void düzenle();
  void kaydet();
  void sil();
  void cariSeç();
  void bölgeSeç();
  void tahsilatAç();
  void devirAç();
  void yazdır();
  void printNow();
  void blink();
  void satışBilgisi();
  // Deletes the instalment grid's current row (the Delete key); a sale's debt row takes the sale.
  void satırSil();
  // Collects the selected cheque or note in full.
  void tahsilEt(account::Ledger l);
  void firstShown();

  void setMode(Mode m);
  void showCard();
  void clearCard();
  customercard::Entry typed() const;
  // Writes the party into the one-row table `musterino`.
  bool writeParameter(qint64 n);
  RecordSet& recordSet(account::Ledger l);
  TableModel* model(account::Ledger l);
  void rebuild(account::View v);
  void emptyLedger(account::Ledger l);
  bool guarded(const std::function<void()>& body);

  QWidget* buildCard();
  QWidget* buildAccount();
  QWidget* summaryTab();
  QWidget* ledgerTab(account::Ledger l, EditableGrid*& grid, QAbstractButton*& refresh,
                     const char* refreshName);
  QLabel* balanceLabel(const QString& field, const char* name = nullptr);

  Mode mode_ = Mode::Empty;
  account::View view_ = account::View::OpenInstalments;
  QButtonGroup* optionGroup_;
  TableModel* models_[4] = {};  // by account::Ledger
  QVector<QPair<QString, QLabel*>> balanceLabels_;
  QVector<QLabel*> blinking_;
};
