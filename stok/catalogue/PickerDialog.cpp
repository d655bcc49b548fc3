#include "PickerDialog.h"

#include <QBoxLayout>
#include <QEvent>
#include <QMdiSubWindow>
#include <QPushButton>

#include "platform/Geometry.h"

PickerDialog::PickerDialog(const QString& name, const QString& title, int widthTwips,
                           int heightTwips, QWidget* parent)
    : FormBase(name, parent) {
  setWindowTitle(title);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  size_ = geo::twipsSize(widthTwips, heightTwips);
  resize(size_);
}

bool PickerDialog::event(QEvent* e) {
  // Placed into the main window's frame: the frame gets the same buttons.
  if (e->type() == QEvent::ParentChange)
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
      sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  return FormBase::event(e);
}

void PickerDialog::showEvent(QShowEvent* e) {
  FormBase::showEvent(e);
  if (placed_) return;
  placed_ = true;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    sub->resize(size_ + (sub->size() - size()));
    geo::centreDialog(sub);
  } else {
    geo::centreDialog(this);
  }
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
