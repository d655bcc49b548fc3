// Qt's own texts read in Turkish once the program has loaded its translation at start-up.
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

#include "platform/QtTurkish.h"

namespace {

// The texts of a menu's items without their accelerator marks and shortcuts.
QStringList itemTexts(const QMenu& menu) {
  QStringList out;
  for (const QAction* a : menu.actions())
    if (!a->isSeparator()) out << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
  return out;
}

TEST(QtTurkish, TextBoxContextMenuReadsInTurkish) {
  const QLocale before;
  QTranslator* t = qtturkish::install(*qApp);
  ASSERT_NE(t, nullptr) << "Qt's Turkish translation (qtbase_tr.qm) is not in "
                        << qtturkish::folder().toStdString()
                        << "; the Debian package qt6-translations-l10n installs it (scripts/setup.sh)";
  // Undone whatever happens below, so that the other tests of this program see Qt as it starts.
  const std::unique_ptr<QTranslator, void (*)(QTranslator*)> undo(t, [](QTranslator* x) {
    QCoreApplication::removeTranslator(x);
    delete x;
  });
  struct LocaleBack {
    QLocale l;
    ~LocaleBack() { QLocale::setDefault(l); }
  } localeBack{before};

  QLineEdit box(QStringLiteral("metin"));
  const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
  const QStringList items = itemTexts(*menu);
  EXPECT_TRUE(items.contains(QStringLiteral("Yapıştır"))) << items.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(items.contains(QStringLiteral("Geri al"))) << items.join(QStringLiteral(" | ")).toStdString();
  EXPECT_FALSE(items.contains(QStringLiteral("Paste")));
  // The calendars of the date boxes name the months in Turkish too.
  EXPECT_EQ(QLocale().monthName(3), QStringLiteral("Mart"));
}

}  // namespace
