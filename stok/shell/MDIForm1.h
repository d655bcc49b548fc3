#pragma once
// The main window: the frame the work windows open in, the picture-button menu, the
// logged-in user's frame and the clock. The user row itself lives in `session`
// (the one source of rights); the active-window register in `ActiveRegister`.
#include <QHash>
#include <QMainWindow>

class QGroupBox;
class QLabel;
class QMdiArea;
class QTimer;
class PictureButton;
namespace menu {
struct MainButton;
struct SubButton;
}

class MDIForm1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit MDIForm1(QWidget* parent = nullptr);

  // Public operations.
  void kapat() {}
  void altbutonlar();  // every sub-button to its normal picture
  void butonlar();     // every main button to its normal picture

  // Written once by the login: loads the user row by its id.
  void setUserId(int id);
  // Shows the user row's name and role again (after the user editor saved).
  void kullaniciGoster();

  PictureButton* button(const QString& name) const { return buttons_.value(name); }
  QWidget* panel(const QString& name) const { return panels_.value(name); }

  QMdiArea* mdiArea;
  QWidget* Picture1;  // top bar
  QWidget* Frame8;    // the main buttons
  QWidget* Picture8;  // left bar
  QGroupBox* Frame7;  // "Kullanıcı"
  QGroupBox* Frame6;  // clock
  QLabel* Label1;     // date
  QLabel* Label2;     // time
  QLabel* Label3;     // the user's id (hidden)
  QLabel* Label4;     // adsoyad
  QLabel* Label5;     // görevi
  QTimer* Timer2;     // clock, every second

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void pressMain(const menu::MainButton& b);
  void pressSub(const menu::SubButton& b);
  void tick();

  QHash<QString, PictureButton*> buttons_;
  QHash<QString, QWidget*> panels_;
};
