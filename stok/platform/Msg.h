#pragma once
// The one way a window shows a message box. Tests install a responder that records
// every call and answers it, so no window ever blocks a test.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace msg {

enum class Icon { None, Information, Warning, Critical, Question };
// Esc (or the close button) on any question answers Cancel, never No: a No may go on with the step
// that asked (save the duplicate card, throw the lines away), Esc stops that step and writes nothing.
// YesNo and YesNoEscCancels both show Yes and No and behave alike; the second name stays for the
// questions whose No throws work away.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, YesNoEscCancels };
enum class Answer { Ok, Cancel, Yes, No };

struct Call {
  QString text;
  QString title;
  Icon icon;
  Buttons buttons;
  QWidget* parent = nullptr;  // the window the box is shown over
};

using Responder = std::function<Answer(const Call&)>;

// Shows the box (or asks the installed responder) and returns the button pressed.
//
// A box is answered by a person's keys or a click; a scanner's code read while it is up answers
// nothing and is typed nowhere (ScanRecogniser drops it and says so once the box is answered).
Answer show(QWidget* parent, const QString& text, const QString& title,
            Icon icon = Icon::Information, Buttons buttons = Buttons::Ok);

// Shorthands for the common shapes.
inline void info(QWidget* p, const QString& text, const QString& title) {
  show(p, text, title, Icon::Information);
}
inline void critical(QWidget* p, const QString& text, const QString& title) {
  show(p, text, title, Icon::Critical);
}
inline bool askYesNo(QWidget* p, const QString& text, const QString& title,
                     Icon icon = Icon::Question) {
  return show(p, text, title, icon, Buttons::YesNo) == Answer::Yes;
}

// The answer Esc gives on a box of these buttons: Cancel on every question and on Ok/Cancel, Ok on a
// notice.
Answer escapeAnswer(Buttons buttons);

// Shows the real box of `c`, whatever the installed responder; `whileUp` runs once the box is up,
// with the box (a test types into it there).
Answer showBox(const Call& c, const std::function<void(QWidget* box)>& whileUp = {});

// Installs a responder for every following call; an empty one restores real boxes.
void setResponder(Responder r);

// Hands every box about to be shown (whoever answers it) to `watcher`; an empty one stops.
// The application uses it to know which sentences the user has already read.
void setWatcher(std::function<void(const Call&)> watcher);

// A responder for tests: records each call and answers from a queue
// (when the queue is empty: Yes for questions, Ok otherwise).
class Script {
 public:
  Script();
  ~Script();
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

  void answerNext(Answer a) { answers_.push_back({a, {}}); }
  // The next box is answered by Esc, as the real box would take it.
  void escapeNext() { answers_.push_back({std::nullopt, {}}); }
  // The next box is the real one: `whileUp` types into it while it is up, and answers it (a box
  // still up after it is closed by Esc).
  void showNext(std::function<void(QWidget* box)> whileUp) { answers_.push_back({std::nullopt, std::move(whileUp)}); }
  const std::vector<Call>& calls() const { return calls_; }
  bool empty() const { return calls_.empty(); }
  const Call& last() const { return calls_.back(); }
  QString lastText() const { return calls_.empty() ? QString() : calls_.back().text; }
  QString lastTitle() const { return calls_.empty() ? QString() : calls_.back().title; }
  void clear() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
  struct Next {
    std::optional<Answer> answer;  // none: Esc
    std::function<void(QWidget*)> whileUp;  // set: the real box
  };
  std::vector<Next> answers_;
};

}  // namespace msg
