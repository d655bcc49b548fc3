#include "Form68.h"

#include <QLineEdit>

#include "payments/SettlementRows.h"

Form68::Form68(DocumentWindow* doc)
    : OpenAccountDialog(doc,
                        SettlementConfig(QStringLiteral("Form68"),
                                         QStringLiteral("Açık / Vadeli Hesap Girişi"),
                                         QStringLiteral("Açık Hsp."))
                            .documentCustomer(),
                        settlement::purchaseSide()) {
  // Enter in the down payment books at once, with the due date set at that moment.
  onEnter(Text27, [this] { confirm(); });
}

bool Form68::check() {
  const std::optional<double> down = readAmount(Text27, QStringLiteral("Peşinat"));
  if (!down) return false;
  // A negative down payment would book a payment in reverse.
  if (const auto error = settlement::paperAmountError(QStringLiteral("Peşinat"), *down)) {
    refuse(*error);
    return false;
  }
  down_ = *down;
  return true;
}
