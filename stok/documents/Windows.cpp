/*
 * Gives the left-overs code its two callbacks: the windows with a document left over, and whether
 * a widget holds, which one that is no DocumentFrame does.
 */
#include "Windows.h"

#include "DocumentFrame.h"
#include "Unfinished.h"
#include "shell/LeftOvers.h"

namespace documents {
void registerWindows() {
  leftovers::setFinder([] { return doc::unfinished::windowsLeftOver(doc::shownNumbers()); });
  leftovers::setHolds([](QWidget* w) {
    const auto* f = qobject_cast<doc::DocumentFrame*>(w);
    return !f || f->opened();
  });
}
}  // namespace documents
