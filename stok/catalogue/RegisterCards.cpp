#include "Windows.h"

namespace catalogue {
void registerCardWindows() {}
}  // namespace catalogue
