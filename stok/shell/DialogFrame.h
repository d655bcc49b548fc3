#pragma once
class QWidget;

namespace shell {
// Gives a window the frame of a fixed-size dialog (no maximise button) and centres it as
// dialogs are centred; inside the main window's frame it places the frame it sits in.
// Call once the window is shown.
void placeDialog(QWidget* w);
}  // namespace shell
