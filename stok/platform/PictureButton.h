#pragma once
// A button that shows a picture: "<stem>1.jpg" (normal) or "<stem>2.jpg" (pressed) from the
// picture folder when such a file is there and readable, otherwise a picture the program
// draws itself (a simple glyph over the caption, flat toolbar style). The files are read
// each time a picture is set, so a picture dropped into the folder shows at the next press.
#include <QAbstractButton>
#include <QPixmap>
#include <QString>

class PictureButton : public QAbstractButton {
  Q_OBJECT
 public:
  enum class Glyph {
    None, Box, Cart, Cash, Person, Document, Cheque, Key, Info, Plus, Pencil, Disk, Trash,
    Chart, Return, Card, Truck, Pulse, Login, List, Search
  };

  PictureButton(const QString& name, const QString& stem, const QString& caption, Glyph glyph,
                QWidget* parent = nullptr);
  // A picture without a caption: its tip carries the words of what it does.
  static PictureButton* tipped(const QString& name, Glyph glyph, const QString& tip, QWidget* parent);

  // The two pictures of the menu: normal ("<stem>1.jpg") and pressed ("<stem>2.jpg").
  void showNormalPicture() { setPicture(false); }
  void showPressedPicture() { setPicture(true); }
  bool showsPressedPicture() const { return pressed_; }
  // Whether the picture shown came from a file (false: drawn by the program).
  bool pictureFromFile() const { return !file_.isNull(); }
  const QString& stem() const { return stem_; }
  // The glyph of the picture the program draws.
  Glyph glyph() const { return glyph_; }

  // Where the picture files are looked for: the program's folder unless set (tests).
  static QString pictureFolder();
  static void setPictureFolder(const QString& folder);

  QSize sizeHint() const override;
  // The caption as the drawn picture shows it in the normal or pressed look.
  QString shownCaption(bool pressed) const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void setPicture(bool pressed);
  void drawOwnPicture(QPainter& p, bool pressed) const;
  QRectF captionRect() const;
  QFont captionFont(bool pressed) const;

  QString stem_;
  Glyph glyph_;
  bool pressed_ = false;
  QPixmap file_;
};
