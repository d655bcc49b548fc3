/*
 * Tests a picture button alone, without a main window or database. The fixture points the buttons'
 * shared picture folder at a temporary directory, and the tests add, remove or spoil files there
 * to see when a button uses a file and when it draws its own picture.
 */
#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/PictureButton.h"

namespace {
class PictureButtonTest : public ::testing::Test {
 protected:
  void SetUp() override { PictureButton::setPictureFolder(dir_.path()); }
  // The folder setting is static and outlives the fixture, whose directory is deleted right after
  // this.
  void TearDown() override { PictureButton::setPictureFolder({}); }
  void writePicture(const QString& name, QColor c) {
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(c);
    ASSERT_TRUE(img.save(dir_.filePath(name), "JPG"));
  }
  // Counts distinct pixel values: an evenly filled face gives 1.
  static int colours(const QImage& img) {
    QSet<QRgb> seen;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) seen.insert(img.pixel(x, y));
    return seen.size();
  }
  QTemporaryDir dir_;
};
}  // namespace

TEST_F(PictureButtonTest, DrawsItsOwnPicturesWithoutFilesAndTheyDiffer) {
  PictureButton b("Picture2", "stok", "Stok", PictureButton::Glyph::Box);
  b.resize(112, 50);
  EXPECT_FALSE(b.pictureFromFile());
  const QImage normal = b.grab().toImage();
  EXPECT_GT(colours(normal), 3);  // a glyph and a caption, not an empty face
  b.showPressedPicture();
  EXPECT_TRUE(b.showsPressedPicture());
  EXPECT_NE(b.grab().toImage(), normal);
}

TEST_F(PictureButtonTest, PictureFilesAreUsedAndReadAtEverySet) {
  PictureButton b("Picture4", "satis", "Satış", PictureButton::Glyph::Cart);
  EXPECT_FALSE(b.pictureFromFile());
  writePicture("satis1.jpg", Qt::green);
  b.showNormalPicture();
  EXPECT_TRUE(b.pictureFromFile());
  b.showPressedPicture();  // no "satis2.jpg": drawn
  EXPECT_FALSE(b.pictureFromFile());
  QFile::remove(dir_.filePath("satis1.jpg"));
  b.showNormalPicture();
  EXPECT_FALSE(b.pictureFromFile());
}

TEST_F(PictureButtonTest, UnreadablePictureFileFallsBackToTheDrawnOne) {
  // The name is right but the content cannot be decoded, so a file that merely exists must not
  // count as a picture.
  QFile f(dir_.filePath("kasa1.jpg"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a jpeg");
  f.close();
  PictureButton b("Picture5", "kasa", "Kasa", PictureButton::Glyph::Cash);
  EXPECT_FALSE(b.pictureFromFile());
}
