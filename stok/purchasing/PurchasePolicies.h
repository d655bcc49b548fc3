#pragma once
// The policies of the two purchase windows: the stock entry and the purchase invoice.
#include "documents/Policy.h"

namespace purchase {
// What every window of the purchase side starts from.
doc::Policy purchaseSide();
const doc::Policy& stockEntry();
const doc::Policy& purchaseInvoice();
}  // namespace purchase
