#pragma once
// Base of every work window. It sees each key once, wherever the focus is inside
// the window (the original's key preview), runs the window's function-key actions,
// and lets Enter move to the next field unless the focused box has an Enter action.
#include <QHash>
#include <QWidget>
#include <functional>

class QLineEdit;

class FormBase : public QWidget {
  Q_OBJECT
 public:
  explicit FormBase(const QString& name, QWidget* parent = nullptr);
  ~FormBase() override;

  // A function key (or Esc) runs `action` once per press, wherever the focus is.
  void onKey(int key, std::function<void()> action);
  // Enter in `box` runs `action` (as a click of its button would) instead of moving on.
  void onEnter(QWidget* box, std::function<void()> action);
  // Whether Enter in an ordinary box moves the focus to the next field (default on).
  void setEnterMovesFocus(bool on) { enterMovesFocus_ = on; }

 protected:
  // Hook for keys a window handles itself (return true when handled).
  virtual bool previewKey(QKeyEvent* e);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool belongsHere(QObject* o) const;
  QHash<int, std::function<void()>> keys_;
  QHash<QWidget*, std::function<void()>> enterActions_;
  bool enterMovesFocus_ = true;
};

// Key filters for boxes: digits and Backspace only, or digits, comma and Backspace.
namespace keys {
void digitsOnly(QLineEdit* box);
void amountOnly(QLineEdit* box);
}  // namespace keys

// A password box: every character shows as "*", whatever mark the style would draw.
void passwordBox(QLineEdit* box);
