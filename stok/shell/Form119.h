#pragma once
// "Hakkımızda": a window of its own, centred on the screen, with a picture of the
// program's name and version.
#include <QWidget>

class QLabel;

class Form119 : public QWidget {
  Q_OBJECT
 public:
  explicit Form119(QWidget* parent = nullptr);

  static QString version() { return QStringLiteral("V2.3"); }

  QLabel* Picture1;
};
