#include "Windows.h"

namespace payments {
void registerWindows() {}
}  // namespace payments
