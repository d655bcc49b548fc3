/*
 * Exercises the company data editor and the logo chooser against a real database and real picture
 * files. Company texts live in the single row of firmabilgileri, while the logo is logo.jpg in the
 * current directory, so both have to survive closing and reopening the database. The chooser
 * writes that file and the open editor picks up the new picture; a refused choice must leave the
 * file as it was.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "ShellFixture.h"
#include "platform/WindowRegistry.h"
#include "shell/Company.h"
#include "shell/Form65.h"
#include "shell/Form75.h"

namespace {
bool hasPicture(QLabel* l) { return !l->pixmap().isNull(); }

// Reads at most n bytes. A file that cannot be opened gives an empty array, the same as an empty
// file.
QByteArray head(const QString& file, int n) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

// A failed ASSERT leaves only this helper; the calling test runs on.
void writeJpeg(const QString& file, QColor colour) {
  QImage img(64, 48, QImage::Format_RGB32);
  img.fill(colour);
  ASSERT_TRUE(img.save(file, "JPG"));
}
}  // namespace

class CompanyLogoTest : public ShellTest {
 protected:
  Form65* openEditor() { return qobject_cast<Form65*>(windows::show(QStringLiteral("Form65"))); }
  QLineEdit* box(Form65* f, const char* name) { return f->findChild<QLineEdit*>(name); }
  // Stands in for a program restart. Windows are closed and pending events run before the database
  // goes, so that no window outlives the connection it reads from.
  void reopenDatabase() {
    windows::closeAll();
    pump();
    db::close();
    ASSERT_TRUE(db::open(dir_->filePath(db::kFileName)));
  }
};

TEST_F(CompanyLogoTest, CompanyDataSurvivesARestart) {
  Form65* f = openEditor();
  box(f, "Text10")->setText(QStringLiteral("Denvo Market"));
  box(f, "Text12")->setText(QStringLiteral("Atatürk Cd. 5, İzmir"));
  box(f, "Text7")->setText(QStringLiteral("1234567890"));
  box(f, "Text15")->setText(QStringLiteral("Bizi tercih ettiğiniz için teşekkürler"));
  QTest::mouseClick(f->findChild<QWidget*>("Command5"), Qt::LeftButton);
  EXPECT_TRUE(msgs_->empty());
  reopenDatabase();

  f = openEditor();
  EXPECT_EQ(box(f, "Text10")->text(), QStringLiteral("Denvo Market"));
  EXPECT_EQ(box(f, "Text12")->text(), QStringLiteral("Atatürk Cd. 5, İzmir"));
  EXPECT_EQ(box(f, "Text7")->text(), QStringLiteral("1234567890"));
  EXPECT_EQ(box(f, "Text15")->text(), QStringLiteral("Bizi tercih ettiğiniz için teşekkürler"));
  EXPECT_FALSE(box(f, "Text10")->isReadOnly());  // not under the user part's lock
  // Still one row: saving updates the existing company row instead of adding another.
  EXPECT_EQ(db::scalar("SELECT count(*) FROM firmabilgileri").toInt(), 1);
}

// Since saving only updates, a missing row has nothing to take the data. The user must be told,
// and no row may appear as a side effect.
TEST_F(CompanyLogoTest, SavingWithoutTheCompanyRowReportsTheFailure) {
  db::exec(QStringLiteral("DELETE FROM firmabilgileri"));
  Form65* f = openEditor();
  box(f, "Text10")->setText(QStringLiteral("X"));
  f->firmaKaydet();
  EXPECT_EQ(msgs_->last().icon, msg::Icon::Critical);
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Hata"));
  EXPECT_EQ(db::scalar("SELECT count(*) FROM firmabilgileri").toInt(), 0);
}

// Covers both a logo file that does not exist and one whose content is no picture. Neither may
// raise a message, because the editor is usable without a logo.
TEST_F(CompanyLogoTest, MissingOrBrokenLogoShowsAnEmptyPicture) {
  Form65* f = openEditor();
  EXPECT_FALSE(hasPicture(f->Picture1));
  f->close();
  pump();
  QFile broken(QDir::current().filePath("logo.jpg"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a picture");
  broken.close();
  f = openEditor();
  EXPECT_FALSE(hasPicture(f->Picture1));
  EXPECT_TRUE(msgs_->empty());
}

TEST_F(CompanyLogoTest, ChosenPictureBecomesTheLogoAtOnceAndAfterARestart) {
  QDir pics(dir_->path());
  ASSERT_TRUE(pics.mkpath("resimler/alt"));
  writeJpeg(pics.filePath("resimler/kirmizi.jpg"), Qt::red);
  writeJpeg(pics.filePath("resimler/BUYUK.JPG"), Qt::blue);
  // A format the chooser must leave out of its list.
  QImage(8, 8, QImage::Format_RGB32).save(pics.filePath("resimler/baska.png"), "PNG");

  Form65* editor = openEditor();
  EXPECT_FALSE(hasPicture(editor->Picture1));
  QTest::mouseClick(editor->Command6, Qt::LeftButton);
  auto* f = windows::findAs<Form75>(QStringLiteral("Form75"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Logo Değiştirme"));

  f->setFolder(pics.filePath("resimler"));
  QStringList files;
  for (int i = 0; i < f->File1->count(); ++i) files << f->File1->item(i)->text();
  // The ending is matched regardless of case, and the order matters below, where row 1 is picked.
  EXPECT_EQ(files, (QStringList{"BUYUK.JPG", "kirmizi.jpg"}));
  bool subFolderListed = false;
  for (int i = 0; i < f->Dir1->count(); ++i)
    subFolderListed |= f->Dir1->item(i)->data(Qt::UserRole).toString() == pics.filePath("resimler/alt");
  EXPECT_TRUE(subFolderListed);

  f->File1->setCurrentRow(1);  // kirmizi.jpg
  EXPECT_TRUE(hasPicture(f->Picture1));
  // Becomes null once the chooser is deleted, which shows that a successful choice closes it.
  QPointer<Form75> alive(f);
  QTest::mouseClick(f->Command1, Qt::LeftButton);
  pump();
  EXPECT_TRUE(alive.isNull());
  EXPECT_TRUE(msgs_->empty());
  // BM is the signature of a bitmap: the logo is stored in that format despite its .jpg name, and
  // the editor must still be able to load it.
  EXPECT_EQ(head(QDir::current().filePath("logo.jpg"), 2), QByteArray("BM"));
  ASSERT_TRUE(hasPicture(editor->Picture1));
  const QImage shown = editor->Picture1->pixmap().toImage();
  // JPEG is lossy and the preview may be scaled, so the middle pixel only has to be strongly red,
  // not exactly 255.
  EXPECT_GT(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)).red(), 200);

  reopenDatabase();
  editor = openEditor();
  EXPECT_TRUE(hasPicture(editor->Picture1));
}

TEST_F(CompanyLogoTest, AddingWithoutAChosenPictureKeepsTheLogo) {
  writeJpeg(QDir::current().filePath("logo.jpg"), Qt::green);
  // 1 << 20 is 1048576 bytes, far more than this 64 x 48 picture takes, so the whole file is
  // compared.
  const QByteArray before = head(QDir::current().filePath("logo.jpg"), 1 << 20);
  auto* f = qobject_cast<Form75*>(windows::show(QStringLiteral("Form75")));
  f->resimEkle();
  // Adding with nothing selected gives one message and keeps the chooser open for another try.
  EXPECT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(head(QDir::current().filePath("logo.jpg"), 1 << 20), before);
  EXPECT_NE(windows::find(QStringLiteral("Form75")), nullptr);

  // An unreadable ".jpg" gives an empty preview and is not taken either.
  QFile junk(QDir::current().filePath("bozuk.jpg"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("junk");
  junk.close();
  f->setFolder(QDir::currentPath());
  // Previewing by name avoids depending on the row the file gets in the list.
  f->preview(QStringLiteral("bozuk.jpg"));
  EXPECT_FALSE(hasPicture(f->Picture1));
  f->resimEkle();
  EXPECT_EQ(head(QDir::current().filePath("logo.jpg"), 1 << 20), before);
}
