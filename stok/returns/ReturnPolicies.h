#pragma once
// The policies of the return windows: the counter return, the sales-return invoice and the
// purchase-return invoice. Each is the one line engine with negative lines; everything that
// differs is here.
#include "documents/Policy.h"

namespace returns {
const doc::Policy& counterReturn();       // Form14 "İade Girişi"
const doc::Policy& salesReturnInvoice();
// Form15 "İade Faturası (Stok İade) (Alış Faturası iade)": goods sent back to a supplier.
const doc::Policy& purchaseReturnInvoice();  // Form19 "İade Faturası(Cari İade)/Satış iade faturası"
}  // namespace returns
