#pragma once
// Qt's own texts in Turkish: the text boxes' context menus, the print and save dialogs, Qt's
// error texts, and the calendars' month and day names. The program and its tests load them
// the same way, through this one function.
#include <QString>

class QCoreApplication;
class QTranslator;

namespace qtturkish {

// The folder Qt's translations come from (the system's Qt translations).
QString folder();

// Loads Qt's Turkish translation into `app` (the translator belongs to `app`) and makes Turkish
// the default locale. nullptr, and nothing changed, when the translation is not installed.
QTranslator* install(QCoreApplication& app);

}  // namespace qtturkish
