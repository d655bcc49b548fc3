// The picture buttons of the login, the stock card editors, the user editor and the live stock
// analysis are pictures: no caption on their face, the words in their tip.
#include <QPointer>
#include <QTest>

#include "EveryWindow.h"
#include "platform/PictureButton.h"

namespace {
class PictureButtonsTest : public EveryWindowTest {};

struct Case {
  const char* window;
  std::vector<std::pair<const char*, const char*>> buttons;  // name and tip
};

TEST_F(PictureButtonsTest, ShowAPictureAndCarryTheirWordsInTheirTip) {
  const Case cases[] = {
      {"Form1", {{"Command1", "Giriş"}}},
      {"Form31",
       {{"Command3", "Yeni (F2)"}, {"Command2", "Sil (F7)"}, {"Command5", "Değiştir (F3)"}, {"Command1", "Kaydet (F4)"}}},
      {"Form65",
       {{"Command1", "Yeni (F2)"},
        {"Command3", "Değiştir (F3)"},
        {"Command2", "Kaydet (F4)"},
        {"Command4", "Sil (F7)"},
        {"Command5", "Kaydet"}}},
      {"Form120", {{"Command1", "Kaydet (F4)"}}},
      {"Form74", {{"Command3", "Göster"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    QPointer<QWidget> w = everywindow::open(QString::fromLatin1(c.window));
    ASSERT_TRUE(w);
    for (const auto& [name, tip] : c.buttons) {
      SCOPED_TRACE(name);
      auto* b = w->findChild<PictureButton*>(QString::fromLatin1(name));
      ASSERT_NE(b, nullptr);
      EXPECT_TRUE(b->text().isEmpty());
      EXPECT_TRUE(b->shownCaption(false).isEmpty());
      EXPECT_NE(b->glyph(), PictureButton::Glyph::None);
      EXPECT_EQ(b->toolTip(), QString::fromUtf8(tip));
      EXPECT_TRUE(b->isVisibleTo(w));
      EXPECT_GE(b->width(), 24);
      EXPECT_GE(b->height(), 24);
    }
    w->close();
    pump();
  }
}
}  // namespace
