/*
 * Builds the login window and checks what is typed against user rows read once, when the window is
 * constructed. Enter leads from the name box to the password box and then into girisKontrol(),
 * which the button also calls. A match opens the main window, closes this one and hands over the
 * user id; a mismatch leaves this window open for another try.
 */
#include "Form1.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "Login.h"
#include "MDIForm1.h"
#include "data/Database.h"
#include "platform/Geometry.h"
#include "platform/Msg.h"
#include "platform/PictureButton.h"
#include "platform/Settings.h"
#include "platform/WindowRegistry.h"

Form1::Form1(QWidget* parent) : FormBase(QStringLiteral("Form1"), parent) {
  setWindowTitle(QStringLiteral("Denvo Yazılım-Denvo Ticari V2.3"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(geo::twipsSize(3750, 1920));

  Label1 = new QLabel(QStringLiteral("Kullanıcı Adı:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new QLabel(QStringLiteral("Şifre:"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Text1 = new QLineEdit(QStringLiteral("yönetici"), this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text2 = new QLineEdit(settings::defaultPassword(), this);
  Text2->setObjectName(QStringLiteral("Text2"));
  passwordBox(Text2);
  Command1 = PictureButton::tipped(QStringLiteral("Command1"), PictureButton::Glyph::Login,
                                   QStringLiteral("Giriş"), this);
  Command1->setFixedSize(64, 44);

  auto* grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Text1, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(Text2, 1, 1);
  grid->addWidget(Command1, 2, 1, Qt::AlignRight);
  setTabOrder(Text1, Text2);
  setTabOrder(Text2, Command1);

  connect(Command1, &QAbstractButton::clicked, this, &Form1::girisKontrol);
  onEnter(Text1, [this] { Text2->setFocus(); });
  onEnter(Text2, [this] { girisKontrol(); });

  // The rows as they are now; the check scans them in this order.
  Adodc1.open(QStringLiteral("SELECT * FROM yetkiler ORDER BY id"));
}

// Down in the name box acts like Enter there; every other key gives false.
bool Form1::previewKey(QKeyEvent* e) {
  if (e->key() == Qt::Key_Down && Text1->hasFocus()) {
    Text2->setFocus();
    return true;
  }
  return false;
}

void Form1::girisKontrol() {
  // An empty optional means no match, so an id is never confused with failure.
  const std::optional<int> id = login::findUser(Adodc1, Text1->text(), Text2->text());
  if (!id) {
    msg::critical(this, QStringLiteral("Kullanıcı Adı Veya Şifre Yanlış!"),
                  QStringLiteral("Yanlış Giriş"));
    return;
  }
  // The main window is shown before this one closes, because Qt by default quits once the last
  // visible window is closed.
  auto* main = qobject_cast<MDIForm1*>(windows::show(QStringLiteral("MDIForm1")));
  close();
  // The pointer and the id are both locals, so this line doesn't touch the form after close(). A
  // window of another type gives null and is skipped.
  if (main) main->setUserId(*id);
}
