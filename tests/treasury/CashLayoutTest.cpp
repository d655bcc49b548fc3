// The cash summaries and the card-terminal analysis hold their whole content at the size they
// are made for: nothing squeezed, nothing beyond the window's edge.
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "TreasuryFixture.h"

namespace {

class CashLayoutTest : public TreasuryTest {
 protected:
  void SetUp() override {
    TreasuryTest::SetUp();
    main_.setGeometry(0, 0, 1280, 1024);
    area_ = new QMdiArea(&main_);
    area_->setGeometry(106, 50, 1174, 974);  // beside the menu bar, under the button bar
    main_.show();
    windows::setMdiArea(area_);
  }
  void TearDown() override {
    windows::closeAll();
    pump();
    windows::setMdiArea(nullptr);
    TreasuryTest::TearDown();
  }
  QWidget main_;
  QMdiArea* area_ = nullptr;
};

// Every control the window shows lies wholly inside it and the layout is not pressed below the
// room its content needs.
void expectFits(QWidget* w, QSize outer) {
  const QRect frame = windows::frameRect(w);
  EXPECT_NEAR(frame.width(), outer.width(), 2) << w->objectName().toStdString();
  EXPECT_NEAR(frame.height(), outer.height(), 2) << w->objectName().toStdString();
  const QSize need = w->minimumSizeHint();
  EXPECT_LE(need.width(), w->width()) << w->objectName().toStdString();
  EXPECT_LE(need.height(), w->height()) << w->objectName().toStdString();
  for (QWidget* c : w->findChildren<QWidget*>()) {
    if (!c->isVisibleTo(w) || c->isWindow()) continue;
    const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
    EXPECT_TRUE(w->rect().contains(r))
        << w->objectName().toStdString() << ": " << c->metaObject()->className() << " "
        << c->objectName().toStdString() << " at " << r.x() << "," << r.y() << " " << r.width() << "x"
        << r.height() << " outside " << w->width() << "x" << w->height();
  }
}

}  // namespace

TEST_F(CashLayoutTest, EachWindowHoldsItsContentAtItsOwnSize) {
  struct Case {
    const char* name;
    windows::Frame frame;
  };
  const Case cases[] = {
      {"Form21", windows::Frame::topLeft(10890, 10560)},
      {"Form22", windows::Frame::topLeft(10890, 10560)},
      {"Form23", windows::Frame::dialog(7365, 3975)},
  };
  // The terminal analysis with a large total in each label.
  db::insert(QStringLiteral("poshesabi"), {{"bankaadi", QStringLiteral("Ziraat Bankası")}, {"posno", 7}});
  for (const char* kind : {"tekçekim", "taksitliçekim"})
    summary("satışayrıntı", QDate::currentDate(), "Kredi Kartı", 123456.78, 123456.78, 0, 7, kind);
  for (const Case& c : cases) {
    QWidget* w = windows::show(QString::fromLatin1(c.name));
    ASSERT_NE(w, nullptr) << c.name;
    ASSERT_NE(qobject_cast<QMdiSubWindow*>(w->parentWidget()), nullptr) << c.name;
    windows::place(w, c.frame);
    pump();
    if (auto* total = w->findChild<QLabel*>(QStringLiteral("Label13")); total && c.name == std::string("Form23"))
      EXPECT_EQ(total->text(), QStringLiteral("123456,78"));
    expectFits(w, QSize(c.frame.sizeTwips.width() / 15, c.frame.sizeTwips.height() / 15));
    if (qEnvironmentVariableIsSet("DENVO_SHOW_MS")) QTest::qWait(qEnvironmentVariableIntValue("DENVO_SHOW_MS"));
    w->close();
    pump();
  }
}
