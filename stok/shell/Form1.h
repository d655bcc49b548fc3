#pragma once
// The login window: user name and password against the user table; on a match it opens
// the main window for that user and closes itself.
#include "data/RecordSet.h"
#include "platform/FormBase.h"

class QLabel;
class QLineEdit;
class PictureButton;

class Form1 : public FormBase {
  Q_OBJECT
 public:
  explicit Form1(QWidget* parent = nullptr);

  // The login check (Enter in the password box, or the login button).
  void girisKontrol();

  QLineEdit* Text1;  // user name
  QLineEdit* Text2;  // password
  PictureButton* Command1;
  QLabel* Label1;
  QLabel* Label2;

 protected:
  bool previewKey(QKeyEvent* e) override;

 private:
  RecordSet Adodc1{QStringLiteral("yetkiler")};
};
