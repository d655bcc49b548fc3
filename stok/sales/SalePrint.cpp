#include "SalePrint.h"

namespace saleprint {
// Filled in with the report engine.
void print(DocumentWindow*, Style) {}
}  // namespace saleprint
