#include "Msg.h"

#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace msg {
namespace {
Responder& responder() {
  static Responder r;
  return r;
}
std::function<void(const Call&)>& watcher() {
  static std::function<void(const Call&)> w;
  return w;
}
}  // namespace

void setResponder(Responder r) { responder() = std::move(r); }
void setWatcher(std::function<void(const Call&)> w) { watcher() = std::move(w); }

Answer show(QWidget* parent, const QString& text, const QString& title, Icon icon,
            Buttons buttons) {
  if (watcher()) watcher()(Call{text, title, icon, buttons});
  if (responder()) return responder()(Call{text, title, icon, buttons});

  QMessageBox box(parent);
  box.setWindowTitle(title);
  box.setText(text);
  switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::None: break;
  }
  switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
      {QMessageBox::Yes, "Evet"}, {QMessageBox::No, "Hayır"},
      {QMessageBox::Cancel, "İptal"}, {QMessageBox::Ok, "Tamam"}};
  for (const auto& [b, caption] : captions)
    if (auto* button = box.button(b)) button->setText(QString::fromUtf8(caption));
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return Answer::Ok;
  }
}

Script::Script() {
  setResponder([this](const Call& c) {
    calls_.push_back(c);
    if (!answers_.empty()) {
      Answer a = answers_.front();
      answers_.erase(answers_.begin());
      return a;
    }
    return (c.buttons == Buttons::YesNo || c.buttons == Buttons::YesNoCancel) ? Answer::Yes
                                                                              : Answer::Ok;
  });
}

Script::~Script() { setResponder({}); }

}  // namespace msg
