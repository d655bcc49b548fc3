#pragma once
// What the dialogs of the customer card (collection and payment, carry-over, sale detail) use
// of the card window. They find the open card by name (windows::findAs<CustomerAccount>("Form4"))
// and never reach into its controls.
#include <QString>
#include <QVariant>

class CustomerAccount {
 public:
  virtual ~CustomerAccount() = default;

  // The party the card shows (`Label5`) as text, "" when none; the dialogs book their rows on
  // the absolute value of its number.
  virtual QString partyText() const = 0;
  // The instalment balance of the first tab (`Label25`), as read from the running totals.
  virtual double instalmentBalance() const = 0;
  // Shows the instalment tab with "KALAN TAKSİTLERİ GÖSTER" on (its view rebuilt).
  virtual void showOpenInstalments() = 0;
  // Rebuilds the view of the option that is on and re-reads the balances (`musteri`).
  virtual void musteri() = 0;
  // Re-reads the open-account view (`Adodc9`, with the statement it has) and the balances
  // (`Adodc8`) after a dialog wrote a row of `acikhesap`.
  virtual void refreshOpenAccount() = 0;
  // Re-reads the balances (`Adodc8`).
  virtual void refreshBalances() = 0;
  // Rows in the instalment view (`Adodc2`).
  virtual int instalmentRows() const = 0;
  // Collects `payment` on the first row of the instalment view that can still take money
  // (`tahsilat`), adding to the down payment of a debt not yet split, as one transaction. A
  // refusal shows its message and writes nothing; true when the payment was applied. The view is
  // read again either way.
  virtual bool tahsilat(double payment) = 0;
  // `satışkodu` of the current row of the instalment view (`Adodc2`); null when none.
  virtual QVariant currentInstalmentSale() const = 0;
  // "Fazla Tahsilat Yaptınız!" (critical, "Kritik Uyarı").
  virtual void fonksiyon() = 0;
};
