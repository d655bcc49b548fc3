/*
 * Browses folders for JPEG pictures, previews the selected one and stores it as the logo. Drive
 * and folder choices both end in setFolder(), which rebuilds the lists around folder_. A selection
 * in File1 runs preview(), which reads the file from folder_ and keeps it in picture_; resimEkle()
 * then stores that image, so the file isn't read a second time.
 */
#include "Form75.h"

#include <QComboBox>
#include <QDir>
#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "Company.h"
#include "Form65.h"
#include "platform/Msg.h"
#include "platform/WindowRegistry.h"

namespace {
// Folder items carry their absolute path here, because their text is indented and shortened to the
// last name.
constexpr int kPathRole = Qt::UserRole;

// Returns the first drive whose path begins `path`: with a drive "C:/", "c:/Foto" gives "C:/". The
// text matches an entry of Drive1, which lists the same paths.
QString driveOf(const QString& path) {
  for (const QFileInfo& d : QDir::drives())
    if (path.startsWith(d.absoluteFilePath(), Qt::CaseInsensitive)) return d.absoluteFilePath();
  return QDir::rootPath();
}
}  // namespace

Form75::Form75(QWidget* parent) : FormBase(QStringLiteral("Form75"), parent) {
  setWindowTitle(QStringLiteral("Logo Değiştirme"));

  Drive1 = new QComboBox(this);
  Drive1->setObjectName(QStringLiteral("Drive1"));
  for (const QFileInfo& d : QDir::drives()) Drive1->addItem(d.absoluteFilePath());
  Dir1 = new QListWidget(this);
  Dir1->setObjectName(QStringLiteral("Dir1"));
  File1 = new QListWidget(this);
  File1->setObjectName(QStringLiteral("File1"));
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  Picture1 = new QLabel(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setFrameShape(QFrame::StyledPanel);
  Picture1->setAlignment(Qt::AlignCenter);
  Picture1->setFixedSize(260, 220);
  Command1 = new QPushButton(QStringLiteral("Resim Ekle"), this);
  Command1->setObjectName(QStringLiteral("Command1"));

  auto* lists = new QVBoxLayout;
  lists->addWidget(Drive1);
  lists->addWidget(Label1);
  lists->addWidget(Dir1, 3);
  lists->addWidget(File1, 2);
  auto* shown = new QVBoxLayout;
  shown->addWidget(Picture1);
  shown->addStretch();
  shown->addWidget(Command1, 0, Qt::AlignHCenter);
  auto* row = new QHBoxLayout(this);
  row->addLayout(lists, 1);
  row->addLayout(shown);

  // activated fires on a user's choice alone, so the setCurrentText() in setFolder() doesn't call
  // back into setFolder().
  connect(Drive1, &QComboBox::activated, this,
          [this](int i) { setFolder(Drive1->itemText(i)); });
  connect(Dir1, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* it) { setFolder(it->data(kPathRole).toString()); });
  connect(File1, &QListWidget::currentTextChanged, this, &Form75::preview);
  connect(Command1, &QPushButton::clicked, this, &Form75::resimEkle);

  setFolder(QDir::currentPath());
}

void Form75::setFolder(const QString& path) {
  const QDir dir(path);
  // Returns before anything is changed, so the previous folder and its lists stay.
  if (!dir.exists()) return;
  folder_ = dir.absolutePath();
  Label1->setText(QDir::toNativeSeparators(folder_));
  Drive1->setCurrentText(driveOf(folder_));

  // The folder list: the chain from the drive down to this folder, then its sub-folders.
  Dir1->clear();
  QStringList chain{folder_};
  // cdUp() fails at the root and ends the loop. "C:/Foto/Logo" gives "C:/", "C:/Foto",
  // "C:/Foto/Logo", indented by 0, 2 and 4 spaces; its sub-folders get 6.
  for (QDir up(folder_); up.cdUp();) chain.prepend(up.absolutePath());
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);
  for (int depth = 0; depth < chain.size(); ++depth) {
    // dirName() of a root is empty, so the root shows its whole path.
    const QString name = depth == 0 ? chain[0] : QDir(chain[depth]).dirName();
    auto* it = new QListWidgetItem(open, QString(depth * 2, ' ') + name, Dir1);
    it->setData(kPathRole, chain[depth]);
    if (depth == chain.size() - 1) Dir1->setCurrentItem(it);
  }
  const auto subs = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot,
                                      QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& sub : subs) {
    auto* it = new QListWidgetItem(closed, QString(chain.size() * 2, ' ') + sub.fileName(), Dir1);
    it->setData(kPathRole, sub.absoluteFilePath());
  }

  // Clearing a list with a selected file sends preview() an empty name, which drops the old
  // folder's picture.
  File1->clear();
  File1->addItems(dir.entryList({QStringLiteral("*.jpg")}, QDir::Files,
                                QDir::Name | QDir::IgnoreCase));
}

void Form75::preview(const QString& fileName) {
  picture_ = fileName.isEmpty() ? QImage() : logo::read(QDir(folder_).filePath(fileName));
  if (picture_.isNull()) {
    Picture1->clear();
    return;
  }
  // Only the shown copy is scaled; picture_ keeps its full size for saving. A 1040x440 picture is
  // shown as 260x110.
  Picture1->setPixmap(QPixmap::fromImage(
      picture_.scaled(Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void Form75::resimEkle() {
  if (picture_.isNull()) {
    msg::info(this, QStringLiteral("Önce listeden bir resim seçiniz!"), QStringLiteral("Uyarı"));
    return;
  }
  QString error;
  // On failure the window stays open with the picture still chosen, so the user can try again.
  if (!logo::replace(picture_, &error)) {
    msg::critical(this, QStringLiteral("Logo kaydedilemedi: ") + error, QStringLiteral("Hata"));
    return;
  }
  if (auto* editor = windows::findAs<Form65>(QStringLiteral("Form65"))) editor->logoYukle();
  close();
}
