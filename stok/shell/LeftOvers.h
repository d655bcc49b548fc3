#pragma once
// What a stopped program left half-done is offered back as soon as a user has logged in: the main
// window opens each window that has a document left over, and that window asks over the main
// window. Only a document taken up again keeps its window: one given back leaves no window and
// takes no number, since nobody asked for a new document. The document windows live in a later
// folder, which tells the shell here which windows those are and whether one kept a document.
#include <QStringList>
#include <functional>

class QWidget;

namespace leftovers {
// Set by the folder of the document windows: the names of the windows with a document left over.
void setFinder(std::function<QStringList()> finder);
// Set by the same folder: whether a window the offer opened holds a document now.
void setHolds(std::function<bool(QWidget*)> holds);
// Opens each such window the logged-in user may open from the menu, asking over `mainWindow`; a
// window the user has no right to waits, with its document, for a user who has. A window left
// with no document (every one given back) is closed at once.
void offer(QWidget* mainWindow);
// The main window while the offer opens a window, nullptr otherwise: a window opened by the
// offer asks over it and takes no new number for itself.
QWidget* askingOver();
}  // namespace leftovers
