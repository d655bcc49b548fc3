// Where a report screen's criteria stand: the cheque and note screen's range options beside the
// date frame they read, apart from the options of the same captions that read no dates.
#include <QDateEdit>
#include <QGroupBox>
#include <QRadioButton>
#include <QTableView>

#include "ScreenTestSupport.h"
#include "platform/PictureButton.h"

namespace {
QRect inWindow(const QWidget* w, const QWidget* window) {
  return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}
}  // namespace

class ReportScreenLayout : public ScreenTest {};

TEST_F(ReportScreenLayout, PapersScreenRangeOptionsStandBesideTheirDateFrame) {
  reports::ReportScreen* s = open("Form29");
  ASSERT_NE(s, nullptr);
  s->show();
  pump();
  auto* dates = s->DTPicker1->parentWidget();
  ASSERT_NE(qobject_cast<QGroupBox*>(dates), nullptr);
  EXPECT_EQ(qobject_cast<QGroupBox*>(dates)->title(), QStringLiteral("Tarih Aralığına Göre sorgulama"));
  const QRect frame = inWindow(dates, s);
  // Same caption, two places: the plain one left of the dates, the range one right of them and
  // level with them.
  const std::pair<const char*, const char*> pairs[] = {
      {"Option5", "Option9"}, {"Option7", "Option10"}, {"Option1", "Option11"}, {"Option3", "Option12"}};
  for (const auto& [plainName, rangeName] : pairs) {
    auto* plain = child<QRadioButton>(s, plainName);
    auto* range = child<QRadioButton>(s, rangeName);
    ASSERT_TRUE(plain && range);
    EXPECT_EQ(plain->text(), range->text());
    const QRect p = inWindow(plain, s), r = inWindow(range, s);
    EXPECT_LE(p.right(), frame.left()) << plainName;
    EXPECT_GE(r.left(), frame.right()) << rangeName;
    EXPECT_TRUE(r.top() >= frame.top() && r.bottom() <= frame.bottom())
        << rangeName << " " << r.y() << "-" << r.bottom() << " beside " << frame.y() << "-" << frame.bottom();
    EXPECT_TRUE(s->rect().contains(r)) << rangeName;
  }
  // The other options stand in the first column, one under the other.
  const char* firstColumn[] = {"Option5", "Option6", "Option7", "Option8",
                               "Option1", "Option2", "Option3", "Option4"};
  int previousBottom = -1;
  for (const char* name : firstColumn) {
    const QRect r = inWindow(child<QRadioButton>(s, name), s);
    EXPECT_GT(r.top(), previousBottom) << name;
    EXPECT_LE(r.right(), frame.left()) << name;
    previousBottom = r.bottom();
  }
  if (qEnvironmentVariableIsSet("DENVO_SHOW_MS")) QTest::qWait(qEnvironmentVariableIntValue("DENVO_SHOW_MS"));
}

// The query buttons show a magnifier with "Sorgula", the print buttons their own picture, and
// the receivables screen's region button a magnifier as well.
TEST_F(ReportScreenLayout, QueryButtonsShowTheSearchPicture) {
  using Glyph = PictureButton::Glyph;
  for (const char* name : {"Form25", "Form26", "Form27", "Form28", "Form29", "Form30", "Form106"}) {
    SCOPED_TRACE(name);
    reports::ReportScreen* s = open(name);
    ASSERT_NE(s, nullptr);
    auto* query = qobject_cast<PictureButton*>(s->queryButton);
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->glyph(), Glyph::Search);
    EXPECT_EQ(query->text(), QStringLiteral("Sorgula"));
    if (auto* print = qobject_cast<PictureButton*>(s->printButton)) EXPECT_NE(print->glyph(), Glyph::Search);
    if (QString(name) == QStringLiteral("Form28")) {
      auto* region = child<PictureButton>(s, "Command24");
      ASSERT_NE(region, nullptr);
      EXPECT_EQ(region->glyph(), Glyph::Search);
    }
    s->close();
    pump();
  }
}

// The print buttons say their key where the screen has one (F12), as every other print button
// does; the screens without the key read "Yazdır" alone.
TEST_F(ReportScreenLayout, PrintButtonsNameTheirKeyWhereTheScreenHasIt) {
  const std::pair<const char*, const char*> screens[] = {{"Form25", "Yazdır"},       {"Form26", "Yazdır"},
                                                         {"Form27", "Yazdır"},       {"Form28", "Yazdır (F12)"},
                                                         {"Form29", "Yazdır (F12)"}, {"Form30", "Yazdır (F12)"}};
  for (const auto& [name, caption] : screens) {
    SCOPED_TRACE(name);
    reports::ReportScreen* s = open(name);
    ASSERT_NE(s, nullptr);
    auto* print = qobject_cast<PictureButton*>(s->printButton);
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->text(), QString::fromUtf8(caption));
    s->close();
    pump();
  }
}

// The receivables screen shows its dates only for the range options: the options, the buttons
// and the list stay where they are while the date frame comes and goes.
TEST_F(ReportScreenLayout, ReceivablesScreenKeepsItsPlacesWhenTheDatesShowOrHide) {
  reports::ReportScreen* s = open("Form28");
  ASSERT_NE(s, nullptr);
  s->show();
  pump();
  QList<QWidget*> fixed;
  fixed << s->queryButton << s->printButton << s->grid(0);
  for (auto* o : s->findChildren<QRadioButton*>()) fixed << o;
  const auto places = [&] {
    QList<QRect> out;
    for (QWidget* w : fixed) out << inWindow(w, s);
    return out;
  };
  auto* dates = child<QWidget>(s, "Frame4");
  ASSERT_NE(dates, nullptr);
  ASSERT_FALSE(dates->isVisible());
  const QList<QRect> hidden = places();
  child<QRadioButton>(s, "Option2")->click();
  pump();
  ASSERT_TRUE(dates->isVisible());
  EXPECT_EQ(places(), hidden);
  child<QRadioButton>(s, "Option1")->click();
  pump();
  ASSERT_FALSE(dates->isVisible());
  EXPECT_EQ(places(), hidden);
}
