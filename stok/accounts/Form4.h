#pragma once
// "Müşteri Kartları - Hesap Bilgileri": the card of a customer or supplier (New, Edit, Save,
// Delete) and, below it, the party's whole account on five tabs: balances, open account,
// instalments, cheques and notes. The current party is the number in `Label5`, set by the
// customer picker and by saving a new card; the window keeps it in `musterino` for the lists
// and prints it opens. Each ledger tab is its own class (LedgerTab and its kinds): its grid, its
// record set, its typed cells and its Delete; the card keeps the party, the balances and the tabs.
#include <functional>
#include <QVector>

#include "AccountViews.h"
#include "CustomerAccount.h"
#include "CustomerCard.h"
#include "LedgerTab.h"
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

namespace account {
class InstalmentTab;
class PaperTab;
}  // namespace account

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
  int instalmentRows() const override;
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
  RecordSet Adodc8;                                                          // the balances of the party

  // The ledger tab of `l`.
  account::LedgerTab* tab(account::Ledger l) const { return tabs_[static_cast<int>(l)]; }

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
  void firstShown();

  void setMode(Mode m);
  void showCard();
  void clearCard();
  customercard::Entry typed() const;
  // Writes the party into the one-row table `musterino`.
  bool writeParameter(qint64 n);
  void rebuild(account::View v);
  void emptyLedger(account::Ledger l);
  bool guarded(const std::function<void()>& body);

  QWidget* buildCard();
  QWidget* buildAccount();
  QWidget* summaryTab();
  QLabel* balanceLabel(const QString& field, const char* name = nullptr);
  // `w` with its object name set.
  template <class W>
  static W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
  }

  Mode mode_ = Mode::Empty;
  account::View view_ = account::View::OpenInstalments;
  QButtonGroup* optionGroup_;
  account::LedgerTab* tabs_[4] = {};  // by account::Ledger
  account::InstalmentTab* instalments_ = nullptr;
  account::BalanceLabels balanceLabels_;
  QVector<QLabel*> blinking_;
};
