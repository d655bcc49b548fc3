/*
 * Sends message boxes through one function, which tells the watcher first and then lets the
 * responder answer, or shows a real modal box when none is installed. Watcher and responder are
 * single program-wide slots. Script fills the responder slot for as long as it lives, and can
 * still ask for a real box through showBox.
 */
#include "Msg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <utility>

namespace msg {
namespace {
// The static is built on first use, so a responder can be installed at any point of program start.
Responder& responder() {
  static Responder r;
  return r;
}
std::function<void(const Call&)>& watcher() {
  static std::function<void(const Call&)> w;
  return w;
}
// A question box that Esc and its close button answer with Cancel, though it shows no such button.
class StayBox : public QMessageBox {
 public:
  StayBox(QWidget* parent, bool escStays) : QMessageBox(parent), escStays_(escStays) {}
  bool stayed() const { return stayed_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // The flag has to be set before done ends exec, because showBox asks for it as soon as exec
    // returns.
    if (escStays_ && e->matches(QKeySequence::Cancel)) {
      stayed_ = true;
      done(0);
      return;
    }
    QMessageBox::keyPressEvent(e);
  }
  void closeEvent(QCloseEvent* e) override {
    // QMessageBox's own handler works through an escape button, which these boxes do not have for
    // Cancel, so the event goes straight to QDialog. A close that follows a button press keeps
    // that button's answer.
    if (!escStays_) return QMessageBox::closeEvent(e);
    if (!clickedButton()) stayed_ = true;
    QDialog::closeEvent(e);
  }

 private:
  bool escStays_;
  bool stayed_ = false;
};

}  // namespace

void setResponder(Responder r) { responder() = std::move(r); }
void setWatcher(std::function<void(const Call&)> w) { watcher() = std::move(w); }

// Script uses this in place of a real box, so a new Buttons value must get the same answer here as
// Esc gives in showBox.
Answer escapeAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
    case Buttons::YesNoEscCancels: return Answer::Cancel;
  }
  return Answer::Cancel;
}

Answer show(QWidget* parent, const QString& text, const QString& title, Icon icon,
            Buttons buttons) {
  const Call call{text, title, icon, buttons, parent};
  // The watcher is called here and not in showBox, so a real box opened by Script is reported
  // once.
  if (watcher()) watcher()(call);
  if (responder()) return responder()(call);
  return showBox(call);
}

Answer showBox(const Call& c, const std::function<void(QWidget*)>& whileUp) {
  StayBox box(c.parent, c.buttons == Buttons::YesNo || c.buttons == Buttons::YesNoEscCancels);
  box.setWindowTitle(c.title);
  box.setText(c.text);
  switch (c.icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::None: break;
  }
  switch (c.buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo:
    case Buttons::YesNoEscCancels: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
      {QMessageBox::Yes, "Evet"}, {QMessageBox::No, "Hayır"},
      {QMessageBox::Cancel, "İptal"}, {QMessageBox::Ok, "Tamam"}};
  // button() gives null for a standard button the box does not have, so one table serves all sets.
  for (const auto& [b, caption] : captions)
    if (auto* button = box.button(b)) button->setText(QString::fromUtf8(caption));
  // The zero timer fires only inside the event loop that exec starts, when the box is up. The
  // references stay valid because exec blocks until the box is answered.
  if (whileUp) QTimer::singleShot(0, &box, [&box, &whileUp] { whileUp(&box); });
  const int pressed = box.exec();
  // This comes before the switch: Esc ends the box with 0, which the default branch would turn
  // into Ok.
  if (box.stayed()) return Answer::Cancel;
  switch (pressed) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return Answer::Ok;
  }
}

Script::Script() {
  // The lambda holds this, which is why a Script cannot be copied and must clear the slot when it
  // dies.
  setResponder([this](const Call& c) {
    calls_.push_back(c);
    if (!answers_.empty()) {
      const Next next = answers_.front();
      // The entry leaves the queue before its box runs, so a further message raised from whileUp
      // takes the next entry.
      answers_.erase(answers_.begin());
      if (next.whileUp)
        return showBox(c, [up = next.whileUp](QWidget* box) {
          up(box);
          // A box the script left up would hold the test.
          if (box->isVisible()) static_cast<QDialog*>(box)->reject();
        });
      return next.answer.value_or(escapeAnswer(c.buttons));
    }
    // OkCancel is not counted as a question, so with an empty queue it gets Ok.
    const bool question = c.buttons == Buttons::YesNo || c.buttons == Buttons::YesNoCancel ||
                          c.buttons == Buttons::YesNoEscCancels;
    return question ? Answer::Yes : Answer::Ok;
  });
}

// The slot is emptied, not set back to an earlier responder, so two Scripts cannot overlap.
Script::~Script() { setResponder({}); }

}  // namespace msg
