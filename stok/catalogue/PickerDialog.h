#pragma once
// Base of the picker windows and the two small cards they open: a work window whose size,
// place and buttons its registration declares.
#include <QStyle>

#include <functional>

#include "PickerRouting.h"
#include "platform/FormBase.h"
#include "platform/WindowRegistry.h"

class QPushButton;

class PickerDialog : public FormBase, public windows::Reshowable {
  Q_OBJECT
 public:
  PickerDialog(const QString& name, const QString& title, QWidget* parent = nullptr);
  // Brought forward by a window asking for it again: that window is the one answered now.
  void shownAgain() override;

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

  // The windows this picker answers, on the register's first and second channel: the ones the
  // register named as the picker opened, never those it names at the choice.
  const picker::Receiver& receiver() const { return receiver_; }
  const picker::Receiver& receiver1() const { return receiver1_; }
  // After a choice: says so when the window that opened the picker has closed since. True when
  // it had (nothing was delivered).
  bool receiverGone(picker::Outcome o);
  // Closes the picker after its answer: the window answered comes to the front with the keyboard
  // at its home, as when the picker closes over it, whichever window was in front meanwhile.
  void closeToReceiver();

 private:
  void takeReceivers();
  picker::Receiver receiver_, receiver1_;
};
