#include "Windows.h"

#include "DocumentFrame.h"
#include "Unfinished.h"
#include "shell/LeftOvers.h"

namespace documents {
void registerWindows() {
  leftovers::setFinder([] { return doc::unfinished::windowsLeftOver(doc::shownNumbers()); });
}
}  // namespace documents
