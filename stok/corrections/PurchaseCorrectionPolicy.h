#pragma once
// The policy of the purchase correction: the purchase invoice's line rules on the working copy.
#include "documents/Policy.h"

namespace correction {
const doc::Policy& purchaseCorrection();
}  // namespace correction
