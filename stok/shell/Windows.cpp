#include "Windows.h"

namespace shell {
void registerWindows() {}
}  // namespace shell
