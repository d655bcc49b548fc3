#pragma once
// The policies of the two sale-side return windows: the counter return and the sales-return
// invoice. Both are the one line engine with negative lines; everything that differs is here.
#include "documents/Policy.h"

namespace returns {
const doc::Policy& counterReturn();       // Form14 "İade Girişi"
const doc::Policy& salesReturnInvoice();  // Form19 "İade Faturası(Cari İade)/Satış iade faturası"
}  // namespace returns
