/*
 * Passes payment dialog requests to the one opener registered through setOpener.
 */
#include "DocumentWindow.h"

namespace payment {
namespace {
Opener& opener() {
  static Opener o;
  return o;
}
}  // namespace

void setOpener(Opener o) { opener() = std::move(o); }

// Returns false while no opener is set.
bool open(DocumentWindow* doc, const QString& dialogName) {
  return opener() ? opener()(doc, dialogName) : false;
}
}  // namespace payment
