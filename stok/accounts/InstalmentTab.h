#pragma once
// The instalment tab of the customer card: the party's debts and instalments (`taksit`). A debt
// is typed on the grid's new line, a payment into ÖDEME, a count into TAKSİT SAYISI; Delete takes
// the selected row (a split debt is taken back off its instalments, a sale's debt row takes the
// sale; an instalment that is part of a debt still standing goes only with its debt row); a
// double click shows the row's sale.
#include "LedgerTab.h"

namespace account {

class InstalmentTab : public LedgerTab {
  Q_OBJECT
 public:
  InstalmentTab(CustomerAccount& card, QWidget* owner, QButtonGroup* options);

  // Collects `payment` on the first row of the view that can still take money, adding to the down payment of a debt not
  // yet split, as one transaction; the instalment view `shown` (when the card shows one) is
  // listed again either way. A refusal shows its message. True when the payment was applied.
  bool collect(double payment, std::optional<View> shown);
  // `satışkodu` of the current row; null when none.
  QVariant currentSale() const;

 protected:
  bool apply(int row, int column, const QString& typed) override;
  // Deletes the row; a sale's debt row takes the sale. A refusal changes nothing and says why.
  void removeRow(int row) override;

 private:
  void showSale();
};

}  // namespace account
