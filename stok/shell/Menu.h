#pragma once
// The main window's two-level menu as data: eight main buttons in the top bar, six of
// which open a panel of sub-buttons in the left bar, and the 26 sub-buttons, each of
// which brings up one work window by its name.
#include <QString>
#include <vector>

#include "platform/PictureButton.h"

namespace menu {

using Glyph = PictureButton::Glyph;

struct MainButton {
  const char* name;     // control name, e.g. "Picture2"
  const char* stem;     // picture stem: "<stem>1.jpg" normal, "<stem>2.jpg" pressed
  const char* caption;  // caption drawn into the program's own picture
  Glyph glyph;
  const char* right;    // right tested, or nullptr
  const char* panel;    // panel it opens, or nullptr
  const char* window;   // window it shows (user editor, about box), or nullptr
};

struct SubButton {
  const char* name;
  const char* stem;
  const char* caption;
  Glyph glyph;
  const char* panel;   // the panel the button stands in
  const char* window;  // the window it brings up
  const char* right;   // right tested first, or nullptr
  bool hideFirst;      // "hide, show": the window is hidden and shown again
};

// Left to right.
const std::vector<MainButton>& mainButtons();
// Panel by panel, top to bottom.
const std::vector<SubButton>& subButtons();
// The six panels, in the order their main buttons stand.
const std::vector<QString>& panels();

// Order in which `butonlar` and `altbutonlar` reset the pictures.
const std::vector<QString>& mainResetOrder();
const std::vector<QString>& subResetOrder();

}  // namespace menu
