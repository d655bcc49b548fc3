#pragma once
// The policies of the two purchase windows: the stock entry and the purchase invoice.
#include "documents/Policy.h"

namespace purchase {
const doc::Policy& stockEntry();
const doc::Policy& purchaseInvoice();
}  // namespace purchase
