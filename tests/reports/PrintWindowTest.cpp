/*
 * Opens report windows by form name and checks the viewer as a user meets it: paging, zoom,
 * resizing, the title-bar icon, reopening, data that cannot be read and the dialog for saving a
 * PDF. The tests on report content insert rows, store the report's choices with
 * db::setParameter(), call windows::show() and search reportText(). Rows and parameters have to be
 * in place before show(), since that is when the report is read. Problems reach the user through
 * msgs_, where a test counts the messages.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QToolButton>

#include "PrintFixture.h"

using report::PrintWindow;

class PrintWindows : public PrintTest {
 protected:
  // `n` sale lines of one product for one customer, listed by the products-sold report.
  void productSales(int n) {
    const qint64 c = addCustomer(QStringLiteral("Şükrü"), QStringLiteral("Çağlayan"));
    // Each line gets its own sale number from 100 up. The day is i % 28, so however large n is the
    // dates run from 1 to 28 January and stay inside the range set below; a line outside it would
    // be missing from the closing total.
    for (int i = 0; i < n; ++i)
      db::insert(QStringLiteral("satış"),
                 {{"satışkodu", 100 + i}, {"ürünisim", QStringLiteral("Süt 1 lt")}, {"barkod", "869"},
                  {"miktar", 1}, {"birim", "Adet"}, {"satışfiyat", 20.0}, {"kdv", 8},
                  {"toplam", 20.0}, {"kdvtutar", 1.6}, {"toplamsatış", 21.6}, {"carino", c},
                  {"satıştarihi", QDate(2024, 1, 1).addDays(i % 28).toString(Qt::ISODate)}});
    // The three parameters name the period, the product and the customer the report is asked for,
    // and they match the rows just written.
    db::setParameter(QStringLiteral("tarihler"), {{"bastarihi", "2024-01-01"}, {"sontarihi", "2024-01-31"}});
    db::setParameter(QStringLiteral("ürünisim"), {{"ürünisim", QStringLiteral("Süt 1 lt")}});
    db::setParameter(QStringLiteral("musterino"), {{"musterino", c}});
  }
  template <class T>
  static T* child(QWidget* w, const char* name) {
    // Gives null when no child has that name and type; the callers here use the result without
    // checking it, so a renamed button crashes the test instead of failing it.
    return w->findChild<T*>(QString::fromLatin1(name));
  }
};

TEST_F(PrintWindows, ListReportPagesAndZooms) {
  // 120 lines are meant to overflow one page, since the paging steps below need a second one.
  productSales(120);
  auto* pw = qobject_cast<PrintWindow*>(windows::show(QStringLiteral("Form122")));
  ASSERT_NE(pw, nullptr);
  const QString text = pw->reportText();
  EXPECT_TRUE(text.contains(QStringLiteral("Müşteri: Şükrü Çağlayan")));
  EXPECT_TRUE(text.contains(QStringLiteral("01.01.2024 - 31.01.2024")));
  EXPECT_TRUE(text.contains(QStringLiteral("2592,00 YTL"))) << "120 × 21,60 in the closing row";

  const int pages = pw->pageCount();
  ASSERT_GE(pages, 2);
  EXPECT_EQ(pw->currentPage(), 1);
  auto* label = child<QLabel>(pw, "pageLabel");
  EXPECT_EQ(label->text(), QStringLiteral("Sayfa 1 / %1").arg(pages));
  EXPECT_FALSE(child<QToolButton>(pw, "previousPage")->isEnabled());
  QTest::mouseClick(child<QToolButton>(pw, "nextPage"), Qt::LeftButton);
  EXPECT_EQ(pw->currentPage(), 2);
  // With exactly two pages the next button has already reached the last one, and this check still
  // holds because the page stays where it is.
  QTest::mouseClick(child<QToolButton>(pw, "lastPage"), Qt::LeftButton);
  EXPECT_EQ(pw->currentPage(), pages);
  EXPECT_FALSE(child<QToolButton>(pw, "nextPage")->isEnabled());
  QTest::mouseClick(child<QToolButton>(pw, "firstPage"), Qt::LeftButton);
  EXPECT_EQ(pw->currentPage(), 1);

  EXPECT_EQ(child<QLabel>(pw, "zoomLabel")->text(), QStringLiteral("%100"));
  QTest::mouseClick(child<QToolButton>(pw, "zoomIn"), Qt::LeftButton);
  EXPECT_GT(pw->zoom(), 1.0);
  EXPECT_EQ(child<QLabel>(pw, "zoomLabel")->text(), QStringLiteral("%125"));
  QTest::mouseClick(child<QToolButton>(pw, "actualSize"), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(pw->zoom(), 1.0);
  EXPECT_TRUE(msgs_->empty());
}

TEST_F(PrintWindows, ViewerFillsTheWindowAtEverySize) {
  auto* pw = qobject_cast<PrintWindow*>(windows::show(QStringLiteral("Form54")));
  ASSERT_NE(pw, nullptr);
  for (const QSize s : {QSize(900, 700), QSize(500, 420)}) {
    // A maximized window would not settle at the size asked for, so it is put in the normal state
    // first; pump() then lets the layout follow before the geometry is read.
    pw->showNormal();
    pw->resize(s);
    pump();
    const QRect viewer = pw->CRViewer1->geometry();
    EXPECT_EQ(viewer.bottom(), pw->rect().bottom());
    EXPECT_EQ(viewer.width(), pw->width());
    // The viewer reaches the bottom edge and has the full width, so whatever stands above it may
    // take at most 60 pixels.
    EXPECT_GE(viewer.height(), pw->height() - 60);
  }
}

TEST_F(PrintWindows, ThreeWindowsShowNoIcon) {
  // A window without an icon shows an empty (transparent) picture in its title bar; the others
  // show the program's own.
  const auto blank = [](QWidget* w) {
    // No icon at all is not the blank case: only an icon that is set and fully transparent counts,
    // and one pixel with any alpha is enough to rule it out.
    if (w->windowIcon().isNull()) return false;
    const QImage img = w->windowIcon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qAlpha(img.pixel(x, y)) != 0) return false;
    return !img.isNull();
  };
  const std::pair<const char*, bool> cases[] = {
      {"Form102", true}, {"Form103", true}, {"Form121", true}, {"Form101", false}, {"Form54", false}};
  for (const auto& [name, none] : cases) {
    QWidget* w = windows::show(QString::fromLatin1(name));
    ASSERT_NE(w, nullptr) << name;
    EXPECT_EQ(blank(w), none) << name;
    // Copies of one QIcon share a cache key, so equal keys show it is the program's icon without
    // comparing pixels.
    if (!none) EXPECT_EQ(w->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey()) << name;
    w->close();
    pump();
  }
}

TEST_F(PrintWindows, ClosedAndShownAgainReadsAfresh) {
  db::exec(QStringLiteral("UPDATE firmabilgileri SET firmaadi = 'Birinci'"));
  auto* pw = qobject_cast<PrintWindow*>(windows::show(QStringLiteral("Form54")));
  ASSERT_NE(pw, nullptr);
  EXPECT_TRUE(pw->reportText().contains(QStringLiteral("Birinci")));
  // The name must find nothing before the second show(); a window still registered could be handed
  // back with the first company name in it.
  pw->close();
  pump();
  EXPECT_EQ(windows::find(QStringLiteral("Form54")), nullptr);
  db::exec(QStringLiteral("UPDATE firmabilgileri SET firmaadi = 'İkinci'"));
  pw = qobject_cast<PrintWindow*>(windows::show(QStringLiteral("Form54")));
  ASSERT_NE(pw, nullptr);
  EXPECT_TRUE(pw->reportText().contains(QStringLiteral("İkinci")));
}

TEST_F(PrintWindows, StatementRunsTheBalance) {
  const qint64 c = addCustomer(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
  db::insert(QStringLiteral("acikhesap"), {{"musterino", c}, {"ayrıntı", "Satış"}, {"tutarı", 150.0},
                                           {"tarih", "2024-02-01"}});
  db::insert(QStringLiteral("acikhesap"), {{"musterino", c}, {"ayrıntı", "Tahsilat"}, {"ödeme", 40.0},
                                           {"ödemetarihi", "2024-02-10"}});
  // A debt of another customer, with an amount found nowhere else, so that 999 in the text would
  // betray a missing customer filter. The balance expected below is 150 - 40 = 110.
  db::insert(QStringLiteral("acikhesap"), {{"musterino", c + 1}, {"ayrıntı", "Satış"}, {"tutarı", 999.0}});
  db::setParameter(QStringLiteral("musterino"), {{"musterino", c}});
  auto* pw = qobject_cast<PrintWindow*>(windows::show(QStringLiteral("Form107")));
  ASSERT_NE(pw, nullptr);
  const QString text = pw->reportText();
  EXPECT_TRUE(text.contains(QStringLiteral("Sayın: Ayşe Yılmaz")));
  EXPECT_TRUE(text.contains(QStringLiteral("10.02.2024")));
  EXPECT_TRUE(text.contains(QStringLiteral("110,00 YTL")));
  EXPECT_FALSE(text.contains(QStringLiteral("999")));
}

TEST_F(PrintWindows, AnUnknownDefinitionGivesOneMessage) {
  EXPECT_EQ(PrintWindow::open(QStringLiteral("CrystalReport404")), nullptr);
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_TRUE(msgs_->lastText().contains(QStringLiteral("CrystalReport404")));
}

TEST_F(PrintWindows, DataThatCannotBeReadGivesOneMessage) {
  // A view the receipt reads has gone missing from the database.
  db::exec(QStringLiteral("ALTER TABLE satış RENAME TO satış_eski"));
  EXPECT_EQ(windows::show(QStringLiteral("Form54")), nullptr);
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Yazdır"));
  // The table gets its name back so that the second half can start from a window that opened
  // properly.
  db::exec(QStringLiteral("ALTER TABLE satış_eski RENAME TO satış"));

  auto* pw = qobject_cast<PrintWindow*>(windows::show(QStringLiteral("Form54")));
  ASSERT_NE(pw, nullptr);
  db::exec(QStringLiteral("ALTER TABLE satış RENAME TO satış_eski"));
  // Drops the message of the first half, so the count below belongs to the failed second show()
  // alone. That failure must leave the window already open in place, not close or replace it.
  msgs_->clear();
  windows::show(QStringLiteral("Form54"));
  EXPECT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(windows::find(QStringLiteral("Form54")), pw);
  db::exec(QStringLiteral("ALTER TABLE satış_eski RENAME TO satış"));
}

namespace {
// How many files this process holds a lock on (by /proc/locks); -1 where the system does not
// list them. Files, not lock lines: a read that happens to run while the count is taken holds
// one more range on a file already counted, and must not make the count differ.
int heldLocks() {
  QFile f(QStringLiteral("/proc/locks"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
  QSet<QByteArray> files;
  for (const QByteArray& line : f.readAll().split('\n')) {
    // "1: POSIX  ADVISORY  READ 1234 fe:00:5678 128 128"; a waiting lock has "->" before its kind.
    const QList<QByteArray> fields = line.simplified().split(' ');
    // In the sample line the fields count from 0, so the process id is field 4 and the file field
    // 5. A waiting lock has "->" as field 1, which moves both up by one. The size check below
    // skips the empty piece after the last line break.
    const qsizetype at = fields.size() > 1 && fields.at(1) == "->" ? 5 : 4;
    if (fields.size() > at + 1 && fields.at(at) == pid) files.insert(fields.at(at + 1));
  }
  return int(files.size());
}
}  // namespace

TEST_F(PrintWindows, TheSaveAsPdfDialogKeepsTheDatabaseLocked) {
  // The dialog opens in the working folder, where market.db and its journal files lie.
  const int before = heldLocks();
  if (before < 0) GTEST_SKIP() << "no /proc/locks here";
  ASSERT_GT(before, 0) << "an open WAL database holds its shared-memory lock";
  auto* pw = qobject_cast<PrintWindow*>(windows::show(QStringLiteral("Form100")));
  ASSERT_NE(pw, nullptr);
  // POSIX record locks belong to the process, and closing any descriptor of a file drops all of
  // its locks on that file. A dialog that opened and closed a database file while listing the
  // folder would therefore lower the count, and other processes could then treat the database as
  // unused.
  QTest::mouseClick(child<QToolButton>(pw, "pdfButton"), Qt::LeftButton);
  auto* dialog = pw->findChild<QFileDialog*>();
  ASSERT_NE(dialog, nullptr);
  QTest::qWait(1500);  // the folder is listed on a worker thread
  EXPECT_EQ(heldLocks(), before);
  // The dialog is a child of the print window, so it is dismissed before its parent closes.
  dialog->reject();
  pw->close();
  pump();
}
