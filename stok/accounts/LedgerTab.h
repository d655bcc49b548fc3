#pragma once
// One ledger tab of the customer card (open account, instalments, cheques, notes): its view
// options, its grid over its own record set, the ledger's totals and its "HESAPLA" button. A
// ledger that takes typed cells or Delete says what they do in its own subclass; the card gives
// the party and re-reads the balances.
#include <QPair>
#include <QVector>
#include <QWidget>
#include <functional>
#include <optional>

#include "AccountViews.h"
#include "data/RecordSet.h"
#include "platform/Msg.h"

class CustomerAccount;
class EditableGrid;
class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class TableModel;

namespace account {

// A label of a balance field (`musteribakiye`), and the field it shows.
using BalanceLabels = QVector<QPair<QString, QLabel*>>;
// A sunken, right-aligned label for `field` (named `name`, or after the field), listed in `into`.
QLabel* balanceLabel(QWidget* parent, BalanceLabels& into, const QString& field, const char* name = nullptr);

class LedgerTab : public QWidget {
  Q_OBJECT
 public:
  // `owner` is the card window: the parent of its message boxes. The tab's options join `options`.
  LedgerTab(Ledger l, CustomerAccount& card, QWidget* owner, QButtonGroup* options);

  Ledger ledger() const { return ledger_; }
  EditableGrid* grid() const { return grid_; }
  RecordSet& records() { return records_; }
  const RecordSet& records() const { return records_; }
  QAbstractButton* refreshButton() const { return refresh_; }
  // The ledger's balance (BAKİYE) label.
  QLabel* balance() const { return balance_; }
  const BalanceLabels& balanceLabels() const { return labels_; }
  // The option buttons of the tab, by view.
  const QVector<QPair<View, QRadioButton*>>& options() const { return options_; }

  // Lists view `v` of `party`.
  void show(View v, qint64 party);
  // Lists nothing (no party chosen).
  void clear();
  // Reads the view again with its statement.
  void reread();
  // A value typed into a cell (`row` past the last row: the new line): the ledger's rule applies
  // it, then the view is read again with the row kept current where it can. False when the rule
  // or the database refused it (the user has been told why).
  bool edit(int row, int column, const QString& text);

 protected:
  // Applies a typed value; false when it was refused before anything was written (the view is
  // then not read again).
  virtual bool apply(int /*row*/, int /*column*/, const QString& /*typed*/) { return true; }
  // Another row of the grid became current (its record-set row is current already).
  virtual void rowChosen(int /*row*/) {}
  // Delete pressed on row `row`, one the user selected: never a row the record set merely stands
  // on, nor the first cell a grid takes when it gets the focus.
  virtual void removeRow(int /*row*/) {}
  // After a deletion the grid stands on the row that took the place of row `row`, selecting none:
  // the next Delete waits for a row the user picks.
  void standAfterDeletion(int row);
  // The row after the stretch of the options line, for the ledger's own buttons.
  QHBoxLayout* optionsLine() const { return optionsLine_; }

  bool guarded(const std::function<void()>& body);
  qint64 party() const;
  QWidget* owner() const { return owner_; }
  CustomerAccount& card() { return card_; }
  void refuse(const QString& text, const QString& title, msg::Icon icon);
  // The amount rule of the boxes for `typed`: a debt and a paper's face amount (`positive`) are
  // above 0 and carry no sign; a payment keeps its sign for the rule that judges it. A refused
  // amount has told the user "Tutar hatalı girildi!".
  std::optional<double> amount(const QString& typed, bool positive = false);
  TableModel* model() const { return model_; }

 private:
  Ledger ledger_;
  CustomerAccount& card_;
  QWidget* owner_;
  RecordSet records_;
  TableModel* model_ = nullptr;
  EditableGrid* grid_ = nullptr;
  QAbstractButton* refresh_ = nullptr;
  QLabel* balance_ = nullptr;
  QHBoxLayout* optionsLine_ = nullptr;
  bool refused_ = false;  // the value being applied was refused
  BalanceLabels labels_;
  QVector<QPair<View, QRadioButton*>> options_;
};

}  // namespace account
