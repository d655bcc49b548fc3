#pragma once
// Base of the picker windows and the two small cards they open: a work window whose size,
// place and buttons its registration declares.
#include <QStyle>

#include <functional>

#include "platform/FormBase.h"

class QPushButton;

class PickerDialog : public FormBase {
  Q_OBJECT
 public:
  PickerDialog(const QString& name, const QString& title, QWidget* parent = nullptr);

 protected:
  // Gives a control its name (member name and objectName are the same).
  template <class W>
  static W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
  }
  // A button that shows a picture and no caption; `hint` names its action and key.
  QPushButton* pictureButton(const char* name, QStyle::StandardPixmap picture, const QString& hint,
                             QWidget* parent);

  // What every picker does with its keys and buttons: Esc closes, F11 and the choose button
  // choose, F2 and the new-card button open the window that adds a row.
  void bindPickerActions(QPushButton* chooseButton, QPushButton* addButton,
                         const std::function<void()>& choose, const std::function<void()>& add);
  // Search frame and current-row frame side by side, the list below them.
  void layOutPicker(QWidget* searchFrame, QWidget* currentFrame, QWidget* list);
};
