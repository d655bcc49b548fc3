#pragma once
// The program's application object. Every event reaches its window through notify(), which
// makes sure that no refusal of the database ends the program or passes unseen: a DbError a
// window let escape is caught there and logged, and a refusal whose sentence no message box
// showed while the event was handled (an escaped one, or a read a window dropped without a
// word) is shown afterwards, once, in one box. Every key meets the scanner recogniser first.
#include <QApplication>
#include <QStringList>

class ScanRecogniser;

class Application : public QApplication {
  Q_OBJECT
 public:
  Application(int& argc, char** argv);
  ~Application() override;

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  // After the outermost delivery: the sentences the user has not read yet, in one box.
  void tellUnread();

  ScanRecogniser* scans_;  // tells a scanner's keys from a person's, before any widget sees them
  int depth_ = 0;        // deliveries under way (events sent while one is handled)
  QStringList shown_;    // message texts shown since the outermost delivery began
  QStringList escaped_;  // sentences of refusals caught here
};
