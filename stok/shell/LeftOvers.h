#pragma once
// What a stopped program left half-done is offered back as soon as a user has logged in: the main
// window opens each window that has a document left over, and that window asks, as it does
// whenever it opens. The document windows live in a later folder, which tells the shell here
// which windows those are.
#include <QStringList>
#include <functional>

class QWidget;

namespace leftovers {
// Set by the folder of the document windows: the names of the windows with a document left over.
void setFinder(std::function<QStringList()> finder);
// Opens each such window the logged-in user may open from the menu; a window the user has no
// right to waits, with its document, for a user who has.
void offer();
}  // namespace leftovers
