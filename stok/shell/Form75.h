#pragma once
// "Logo Değiştirme": browse to a "*.jpg" picture, preview it, and make it the shop's logo.
#include <QImage>

#include "platform/FormBase.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class Form75 : public FormBase {
  Q_OBJECT
 public:
  explicit Form75(QWidget* parent = nullptr);

  // The folder the lists show (what a change of drive or folder does).
  void setFolder(const QString& path);
  const QString& folder() const { return folder_; }
  // Previews a file of the shown folder (a click on it in the file list).
  void preview(const QString& fileName);
  // "Resim Ekle": the previewed picture becomes "logo.jpg".
  void resimEkle();

  QComboBox* Drive1;
  QListWidget* Dir1;
  QListWidget* File1;
  QLabel* Label1;    // the folder shown
  QLabel* Picture1;  // preview
  QPushButton* Command1;

 private:
  QString folder_;
  QImage picture_;
};
