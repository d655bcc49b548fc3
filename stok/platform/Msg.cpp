#include "Msg.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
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
// A question box that Esc and its close button answer with Cancel, though it shows no such button.
class StayBox : public QMessageBox {
 public:
  StayBox(QWidget* parent, bool escStays) : QMessageBox(parent), escStays_(escStays) {}
  bool stayed() const { return stayed_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (escStays_ && e->matches(QKeySequence::Cancel)) {
      stayed_ = true;
      done(0);
      return;
    }
    QMessageBox::keyPressEvent(e);
  }
  void closeEvent(QCloseEvent* e) override {
    if (!escStays_) return QMessageBox::closeEvent(e);
    if (!clickedButton()) stayed_ = true;
    QDialog::closeEvent(e);
  }

 private:
  bool escStays_;
  bool stayed_ = false;
};

// A key as it was typed, to be typed again.
struct TypedKey {
  int key;
  Qt::KeyboardModifiers modifiers;
  QString text;
};

// While a box is up: characters typed into it, and the Enter that ends them, are a scan that came
// after the box, kept for after it; an Enter of its own and every other key are the box's.
class ScanKeeper : public QObject {
 public:
  explicit ScanKeeper(QWidget* box) : box_(box) { qApp->installEventFilter(this); }
  ~ScanKeeper() override { qApp->removeEventFilter(this); }
  ScanKeeper(const ScanKeeper&) = delete;
  ScanKeeper& operator=(const ScanKeeper&) = delete;
  // Everything kept, the characters of a scan not yet ended included.
  QList<TypedKey> kept() const { return kept_ + pending_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !box_ || (w != box_ && !box_->isAncestorOf(w))) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (e->type() == QEvent::KeyRelease) {
      // The release of a key whose press was kept is kept with it.
      auto it = swallowed_.find(k->key());
      if (it == swallowed_.end()) return false;
      if (--it.value() == 0) swallowed_.erase(it);
      return true;
    }
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (enter && !pending_.isEmpty()) {
      pending_.append({k->key(), k->modifiers(), k->text()});
      kept_ += pending_;
      pending_.clear();
      ++swallowed_[k->key()];
      return true;
    }
    if (!character(k, pending_.isEmpty())) return false;
    pending_.append({k->key(), k->modifiers(), k->text()});
    ++swallowed_[k->key()];
    return true;
  }

 private:
  // A key that types a character; Space only within a scan (on its own it presses the button).
  static bool character(const QKeyEvent* k, bool first) {
    const QString t = k->text();
    if (t.isEmpty() || !t.at(0).isPrint()) return false;
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    return !(first && k->key() == Qt::Key_Space);
  }
  QPointer<QWidget> box_;
  QList<TypedKey> pending_, kept_;
  QHash<int, int> swallowed_;
};

// Types `keys` again, each where the keyboard is when its turn comes (an Enter among them may
// move it on, or show a box of its own, after which the rest follow).
void typeAgain(const QList<TypedKey>& keys, const QPointer<QWidget>& window) {
  for (const TypedKey& k : keys) {
    QPointer<QWidget> to = QApplication::focusWidget();
    if (!to && window) to = window->focusWidget();
    if (!to) return;
    QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
    QCoreApplication::sendEvent(to, &press);
    if (!to) continue;
    QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, k.text);
    QCoreApplication::sendEvent(to, &release);
  }
}
}  // namespace

void setResponder(Responder r) { responder() = std::move(r); }
void setWatcher(std::function<void(const Call&)> w) { watcher() = std::move(w); }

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
  for (const auto& [b, caption] : captions)
    if (auto* button = box.button(b)) button->setText(QString::fromUtf8(caption));
  const ScanKeeper keeper(&box);
  if (whileUp) QTimer::singleShot(0, &box, [&box, &whileUp] { whileUp(&box); });
  const int pressed = box.exec();
  // A scan that came while the box was up goes on once the step that showed the box is over.
  if (const QList<TypedKey> kept = keeper.kept(); !kept.isEmpty()) {
    const QPointer<QWidget> window = c.parent ? c.parent->window() : nullptr;
    QTimer::singleShot(0, qApp, [kept, window] { typeAgain(kept, window); });
  }
  if (box.stayed()) return Answer::Cancel;
  switch (pressed) {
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
      const Next next = answers_.front();
      answers_.erase(answers_.begin());
      if (next.whileUp)
        return showBox(c, [up = next.whileUp](QWidget* box) {
          up(box);
          // A box the script left up would hold the test.
          if (box->isVisible()) static_cast<QDialog*>(box)->reject();
        });
      return next.answer.value_or(escapeAnswer(c.buttons));
    }
    const bool question = c.buttons == Buttons::YesNo || c.buttons == Buttons::YesNoCancel ||
                          c.buttons == Buttons::YesNoEscCancels;
    return question ? Answer::Yes : Answer::Ok;
  });
}

Script::~Script() { setResponder({}); }

}  // namespace msg
