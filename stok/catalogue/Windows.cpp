#include "Windows.h"

namespace catalogue {
void registerWindows() {}
}  // namespace catalogue
