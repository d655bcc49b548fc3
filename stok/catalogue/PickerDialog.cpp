/*
 * Gives the picker windows their shared behaviour: remembering which windows they answer, building
 * picture buttons, binding keys and laying out the frames. The receivers are captured on
 * construction and again in shownAgain(); after a choice, receiverGone() reports a closed receiver
 * and closeToReceiver() returns to an open one.
 */
#include "PickerDialog.h"

#include <QBoxLayout>
#include <QPushButton>

#include "platform/ActiveRegister.h"
#include "platform/Msg.h"

PickerDialog::PickerDialog(const QString& name, const QString& title, QWidget* parent)
    : FormBase(name, parent) {
  setWindowTitle(title);
  takeReceivers();
}

void PickerDialog::takeReceivers() {
  // Captured now because the register is shared and may name other windows by the time the user
  // chooses.
  receiver_ = picker::Receiver::of(ActiveRegister::aktifform);
  receiver1_ = picker::Receiver::of(ActiveRegister::aktifform1);
}

void PickerDialog::shownAgain() { takeReceivers(); }

// Only Gone brings up the message; for any other outcome the caller carries on.
bool PickerDialog::receiverGone(picker::Outcome o) {
  if (o != picker::Outcome::Gone) return false;
  msg::info(this, picker::goneText(), QStringLiteral("Bilgi"));
  return true;
}

void PickerDialog::closeToReceiver() {
  // Left to the window system, the front window would take the keyboard and the next scan would
  // go to a document the pick never touched.
  if (auto* answered = qobject_cast<FormBase*>(receiver_.window.data()); answered && answered->isVisible()) {
    windows::bringForward(answered);
    answered->goHome();
  }
  close();
}

QPushButton* PickerDialog::pictureButton(const char* name, QStyle::StandardPixmap picture,
                                         const QString& hint, QWidget* parent) {
  auto* b = named(new QPushButton(parent), name);
  b->setIcon(style()->standardIcon(picture));
  b->setIconSize(QSize(32, 32));
  b->setToolTip(hint);
  b->setFocusPolicy(Qt::TabFocus);  // a click leaves the focus where the user typed
  return b;
}

void PickerDialog::bindPickerActions(QPushButton* chooseButton, QPushButton* addButton,
                                     const std::function<void()>& choose,
                                     const std::function<void()>& add) {
  // Button and key share one function, so both routes behave the same.
  connect(chooseButton, &QPushButton::clicked, this, choose);
  connect(addButton, &QPushButton::clicked, this, add);
  onKey(Qt::Key_Escape, [this] { close(); });
  onKey(Qt::Key_F11, choose);
  onKey(Qt::Key_F2, add);
}

void PickerDialog::layOutPicker(QWidget* searchFrame, QWidget* currentFrame, QWidget* list) {
  auto* top = new QHBoxLayout;
  top->addWidget(searchFrame, 1);
  top->addWidget(currentFrame, 1);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addWidget(list, 1);
}
