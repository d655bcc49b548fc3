#pragma once
// The invoices of the card's party: "Satış Faturaları" (`Form5`, sales) and "Faturalar"
// (`Form76`, purchases), one list window configured twice. The party is the one the card left in
// `musterino` as it opened the window, or brought it forward (the list is then read again for the
// card's party); a double-click hands the current invoice to its correction window.
#include "data/RecordSet.h"
#include "platform/FormBase.h"
#include "platform/WindowRegistry.h"

class QLabel;
class QTableView;
class TableModel;

class InvoiceListWindow : public FormBase, public windows::Reshowable {
  Q_OBJECT
 public:
  struct Config {
    QString name, caption;
    QString list, totals;  // saved queries
    QString numberField;   // `satışkodu` or `girişkodu`
  };
  static Config sales();
  static Config purchases();

  explicit InvoiceListWindow(Config cfg, QWidget* parent = nullptr);

  // Hands the current row to correction; false when there was nothing to hand over.
  bool düzelt();
  // Brought forward by the card: the card's party, listed again.
  void shownAgain() override { load(); }

  QTableView* DataGrid2;
  QLabel *Label24, *Label22, *Label20;  // totals, VAT, payable
  RecordSet Adodc1;  // the invoices
  RecordSet Adodc3;  // their totals

 private:
  // Reads the party from `musterino`, then its invoices and their totals.
  void load();
  // The invoices and their totals of the party (read first from `musterino` when `readParty`).
  void list(bool readParty);
  QVariant party_;
  Config cfg_;
  TableModel* model_;
};
