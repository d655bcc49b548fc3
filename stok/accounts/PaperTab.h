#pragma once
// The cheque or the note tab of the customer card: the party's papers of one family. The face
// amount, the carried amount and the payment are typed into the grid; "ÇEK TAHSİL ET" /
// "SENET TAHSİL ET" collects the paper the user selected last (kept in `Text6` / `Text16`).
#include "LedgerTab.h"
#include "treasury/PartPayment.h"

class QLineEdit;

namespace account {

class PaperTab : public LedgerTab {
  Q_OBJECT
 public:
  // `l` is Ledger::Cheques or Ledger::Notes.
  PaperTab(Ledger l, CustomerAccount& card, QWidget* owner, QButtonGroup* options);

  QAbstractButton* collectButton() const { return collect_; }
  QAbstractButton* takeBackButton() const { return takeBack_; }
  QLineEdit* chosenBox() const { return chosen_; }
  // Collects the selected paper in full.
  void collect();
  // "ÖDEMEYİ GERİ AL": takes back the current paper's payment booked by mistake.
  void takeBack();

 protected:
  bool apply(int row, int column, const QString& typed) override;
  void rowChosen(int row) override;

 private:
  bool cheques() const { return ledger() == Ledger::Cheques; }
  papers::Family family() const;
  QAbstractButton* collect_ = nullptr;
  QAbstractButton* takeBack_ = nullptr;
  QLineEdit* chosen_ = nullptr;  // the row last selected
};

}  // namespace account
