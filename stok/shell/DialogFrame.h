#pragma once
class QWidget;

namespace shell {
// Gives a window that sizes itself the frame of a dialog (no maximise button) and centres it
// by the dialog rule. Windows opened through the registry declare their frame there instead.
// Call once the window is shown.
void placeDialog(QWidget* w);
}  // namespace shell
