#include "Application.h"

#include <QEvent>
#include <algorithm>

#include "Database.h"
#include "platform/Msg.h"
#include "platform/ScanRecogniser.h"
#include "platform/Settings.h"

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv), scans_(new ScanRecogniser(settings::scanKeyGapMs(), this)) {
  msg::setWatcher([this](const msg::Call& c) { shown_ << c.text; });
}

Application::~Application() { msg::setWatcher({}); }

bool Application::notify(QObject* receiver, QEvent* event) {
  const bool outermost = depth_ == 0;
  if (outermost) {
    // Refusals made outside any event (start-up, a caller that showed them itself) are old.
    db::takeRefusals();
    shown_.clear();
    escaped_.clear();
  }
  ++depth_;
  bool handled = false;
  try {
    handled = scans_->takes(receiver, event) || QApplication::notify(receiver, event);
  } catch (const DbError& e) {
    // A refusal of the database was logged when it was built; a rule's own refusal is
    // logged here, with the event that met it.
    if (e.code == 0 && e.driverText.isEmpty() && e.statement.isEmpty())
      db::log(DbError(DbError::Cause::Other, 0, e.text,
                      QStringLiteral("%1 event %2")
                          .arg(QString::fromLatin1(receiver->metaObject()->className()))
                          .arg(static_cast<int>(event->type()))));
    if (!escaped_.contains(e.text)) escaped_ << e.text;
  }
  --depth_;
  if (outermost) tellUnread();
  return handled;
}

void Application::tellUnread() {
  QStringList unread;
  for (const QString& s : escaped_ + db::takeRefusals()) {
    if (unread.contains(s)) continue;
    const bool read = std::any_of(shown_.cbegin(), shown_.cend(),
                                  [&s](const QString& text) { return text.contains(s); });
    if (!read) unread << s;
  }
  escaped_.clear();
  if (unread.isEmpty()) return;
  // Shown once the event is done with (it may have been a paint), over the window in front.
  QMetaObject::invokeMethod(
      this,
      [text = unread.join(QLatin1Char('\n'))] {
        msg::critical(QApplication::activeWindow(), text, QStringLiteral("Hata"));
      },
      Qt::QueuedConnection);
}
