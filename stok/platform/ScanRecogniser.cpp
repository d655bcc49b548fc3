#include "ScanRecogniser.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <utility>

#include "FormBase.h"
#include "Msg.h"

namespace {
// Shift (or AltGr) alone: a scanner holds it around each capital it types, inside the run.
bool shiftOnly(const QKeyEvent* e) { return e->key() == Qt::Key_Shift || e->key() == Qt::Key_AltGr; }

bool enter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

constexpr int kShortestScan = 3;  // printable keys before the Enter
// The clock's own slack: a wait that ended later than this past its time was a wait the program
// could not keep (busy, or not given the processor), and the keys that came meanwhile decide.
constexpr int kLateMs = 2;

const QString kTitle = QStringLiteral("Uyarı");
}  // namespace

ScanRecogniser::ScanRecogniser(int gapMs, QObject* parent)
    : QObject(parent), gapMs_(gapMs), clock_(new QTimer(this)) {
  clock_->setSingleShot(true);
  clock_->setTimerType(Qt::PreciseTimer);
  connect(clock_, &QTimer::timeout, this, [this] { clockRan(); });
}

ScanRecogniser::~ScanRecogniser() = default;

bool ScanRecogniser::takes(QObject* receiver, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  // Keys reach a window first and then the widget holding its keyboard: judged there.
  if (!receiver->isWidgetType() || event == replaying_) return false;
  auto* e = static_cast<QKeyEvent*>(event);
  return type == QEvent::KeyPress ? keyPressed(receiver, e) : keyReleased(e);
}

bool ScanRecogniser::keyPressed(QObject* receiver, QKeyEvent* e) {
  const ulong stamp = e->timestamp();
  // Made by a program, or a key held down: a person's.
  if (stamp == 0 || e->isAutoRepeat()) {
    letGo();
    return false;
  }
  const bool close = !held_.empty() && stamp >= lastStamp_ && stamp - lastStamp_ <= ulong(gapMs_);
  if (keys::typesText(e)) {
    if (!close) letGo();
    hold(receiver, e, true);
    return true;
  }
  // Shift between a run's keys stays in the run: held with it, and dropped with it when a scan.
  if (shiftOnly(e) && close) {
    hold(receiver, e, false);
    return true;
  }
  if (enter(e) && close && printable_ >= kShortestScan) {
    QString code;
    for (const Held& h : held_)
      if (h.event->type() == QEvent::KeyPress) code += h.event->text();
    clock_->stop();
    held_.clear();
    printable_ = 0;
    // The releases still to come belong to the scan.
    swallowed_ += heldPresses_;
    swallowed_ << e->key();
    heldPresses_.clear();
    scanned(code, receiver);
    return true;
  }
  letGo();
  return false;
}

bool ScanRecogniser::keyReleased(QKeyEvent* e) {
  if (e->timestamp() == 0) return false;
  if (heldPresses_.removeOne(e->key())) {
    held_.push_back({nullptr, std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent*>(e->clone()))});
    return true;
  }
  return swallowed_.removeOne(e->key());
}

void ScanRecogniser::hold(QObject* receiver, QKeyEvent* e, bool types) {
  held_.push_back({receiver, std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent*>(e->clone()))});
  heldPresses_ << e->key();
  if (types) ++printable_;
  lastStamp_ = e->timestamp();
  waitedAgain_ = false;
  waited_.start();
  clock_->start(gapMs_);
}

void ScanRecogniser::clockRan() {
  // Woken late, the program was held up: a key stamped in time may be on its way still, and its
  // stamp decides; it has come by the end of the second wait, which lets go however late it
  // wakes (a busy machine wakes every clock late). On time, no key followed within the gap: the
  // keys held are a person's.
  if (waited_.elapsed() > gapMs_ + kLateMs && !std::exchange(waitedAgain_, true)) {
    waited_.start();
    clock_->start(gapMs_);
    return;
  }
  letGo();
}

void ScanRecogniser::letGo() {
  clock_->stop();
  if (held_.empty()) return;
  std::vector<Held> keys = std::move(held_);
  held_.clear();
  printable_ = 0;
  heldPresses_.clear();
  // A release follows its press to the widget the press went to.
  QPointer<QObject> last;
  for (Held& h : keys) {
    if (h.event->type() == QEvent::KeyPress) last = h.to;
    QObject* to = h.event->type() == QEvent::KeyPress ? h.to.data() : last.data();
    if (!to) to = QApplication::focusWidget();
    if (!to) continue;
    const QEvent* before = std::exchange(replaying_, h.event.get());
    // Delivered as the window system delivered it, not as an event a program made.
    QCoreApplication::instance()->notify(to, h.event.get());
    replaying_ = before;
  }
}

void ScanRecogniser::scanned(const QString& code, QObject* receiver) {
  auto* holder = qobject_cast<QWidget*>(receiver);
  // A box or question up: the scan answers nothing and is typed nowhere.
  if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) return droppedUnder(box, code);
  for (QObject* p = receiver; p; p = p->parent()) {
    if (auto* box = qobject_cast<QMessageBox*>(p)) return droppedUnder(box, code);
    if (auto* form = qobject_cast<FormBase*>(p)) return form->takeScan(code, holder);
  }
  refuse(holder ? holder->window() : QApplication::activeWindow());
}

void ScanRecogniser::refuse(QWidget* over, bool onlyInEntry) {
  msg::show(over,
            onlyInEntry ? QStringLiteral("Barkod okutmak için önce Barkod kutusuna tıklayınız.")
                        : QStringLiteral("Bu pencerede barkod okutulamaz."),
            kTitle, msg::Icon::Warning);
}

void ScanRecogniser::droppedUnder(QWidget* box, const QString& code) {
  dropped_ << code;
  if (!droppedOver_) droppedOver_ = box->parentWidget() ? box->parentWidget()->window() : nullptr;
  if (waiting_) return;
  waiting_ = true;
  // Told once the box is answered and the step that showed it is over.
  connect(box, &QObject::destroyed, this, [this] { tellDropped(); }, Qt::QueuedConnection);
}

void ScanRecogniser::tellDropped() {
  // The step went on to another box: told after that one.
  if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
    connect(box, &QObject::destroyed, this, [this] { tellDropped(); }, Qt::QueuedConnection);
    return;
  }
  waiting_ = false;
  const QStringList codes = std::exchange(dropped_, {});
  QWidget* over = droppedOver_ && droppedOver_->isVisible() ? droppedOver_.data() : QApplication::activeWindow();
  droppedOver_.clear();
  if (codes.isEmpty()) return;
  msg::show(over,
            QStringLiteral("Ekranda mesaj varken okutulan barkod alınmadı: %1\nLütfen tekrar okutunuz.")
                .arg(codes.join(QStringLiteral(", "))),
            kTitle, msg::Icon::Warning);
}
