#pragma once
// The policies of the two sale windows: the cash sale and the sales invoice.
#include "documents/Policy.h"

namespace sale {
const doc::Policy& cashSale();
const doc::Policy& salesInvoice();
}  // namespace sale
