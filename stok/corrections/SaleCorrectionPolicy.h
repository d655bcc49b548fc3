#pragma once
// The sale correction's policy: the sales invoice on the working copy `satışdüzelt`, numbered by
// the sale it corrects.
#include "documents/Policy.h"

namespace correction {
const doc::Policy& saleCorrection();  // Form118 "Satış Düzenleme"
}  // namespace correction
