/*
 * Covers the list of earlier prices that appears in the invoice window when the mouse moves over
 * the product name in Label29. The history rows are written straight into satış, then a customer
 * and a product are chosen and mouse events are sent to the widgets. A move over Label29 uses up
 * the arming whether or not the list opens, and a move over Frame4 hides the list and arms it
 * again.
 */
#include <QGroupBox>
#include <QMouseEvent>

#include "SaleWindowFixture.h"

namespace {
class PriceHistory : public SaleWindowTest {
 protected:
  // Delivers the event directly and synchronously, so neither the real cursor nor an active window
  // is needed.
  static void move(QWidget* over) {
    QMouseEvent e(QEvent::MouseMove, QPointF(1, 1), over->mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(over, &e);
  }
  static void press(QWidget* on) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(1, 1), on->mapToGlobal(QPointF(1, 1)),
                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(on, &e);
  }
  // Asks whether the frame would show if the window did, so the answer does not depend on the
  // window being on screen.
  static bool shown(Form12* w) { return w->DataGrid1Frame->isVisibleTo(w); }
  // The fixed sale number 9000 keeps these rows apart from the document the window has open.
  void sold(qint64 code, qint64 customer, const QString& date, double price) {
    db::insert("satış", {{"satışkodu", 9000}, {"stokkodu", code}, {"carino", customer},
                         {"satıştarihi", date}, {"ürünisim", "x"}, {"satışfiyat", price},
                         {"miktar", 1}, {"iskonto1", 0}, {"iskonto2", 0}});
  }
};
}  // namespace

TEST_F(PriceHistory, ShowsTheLastTenLinesOfTheProductToTheCustomerNewestFirst) {
  const qint64 code = addProduct("Masa", "m1", 60, 100, 18);
  const qint64 other = addProduct("Sandalye", "s1", 6, 10, 18);
  const qint64 customer = addCustomer("Ece", "Su");
  const qint64 stranger = addCustomer("Can", "Er");
  // Twelve sales at 91 to 102, one a day, so the two oldest must fall off a list of ten.
  for (int day = 1; day <= 12; ++day)
    sold(code, customer, QDate(2024, 1, day).toString(Qt::ISODate), 90 + day);
  // Both rows are dated later than the others and would head the list if the customer or the
  // product were not part of the selection.
  sold(code, stranger, "2024-02-01", 1);
  sold(other, customer, "2024-02-01", 2);
  Form12* w = invoice();
  chooseCustomer(w, customer);
  w->Check1->setChecked(false);
  scan(w, "m1");
  type(w->Text3, "1");
  key(w->Text3, Qt::Key_Return);  // a line of this invoice is no earlier sale
  move(w->Label29);
  ASSERT_TRUE(shown(w));
  EXPECT_EQ(w->DataGrid1Frame->title(), "EN SON SATILAN FİYATLAR");
  QAbstractItemModel* m = w->DataGrid1->model();
  ASSERT_EQ(m->rowCount(), 10);
  EXPECT_EQ(m->data(m->index(0, 0)).toString(), "12.01.2024");
  EXPECT_EQ(m->data(m->index(0, 2)).toString(), "102,00 YTL");
  // Row 0 is 12 January, so row 9 is nine days earlier, 3 January.
  EXPECT_EQ(m->data(m->index(9, 0)).toString(), "03.01.2024");
  EXPECT_EQ(db::scalar("SELECT musterino FROM musterino").toLongLong(), customer);
  EXPECT_EQ(db::scalar("SELECT stokkodu FROM stokkod").toLongLong(), code);
}

TEST_F(PriceHistory, OpensOnlyOnTheMoveThatArmsIt) {
  const qint64 code = addProduct("Masa", "m1", 60, 100, 18);
  const qint64 customer = addCustomer("Ece", "Su");
  sold(code, customer, "2024-01-01", 95);
  Form12* w = invoice();
  w->Check1->setChecked(false);
  // No customer yet: nothing opens, and the arming is used up.
  scan(w, "m1");
  move(w->Label29);
  EXPECT_FALSE(shown(w));
  // Choosing the customer does not arm the list again, so the next move still opens nothing.
  chooseCustomer(w, customer);
  move(w->Label29);
  EXPECT_FALSE(shown(w));
  // Over the bare frame and back: it opens.
  move(w->Frame4);
  move(w->Label29);
  EXPECT_TRUE(shown(w));
  // A press on the lines hides it without re-arming.
  press(w->DataGrid5->viewport());
  EXPECT_FALSE(shown(w));
  move(w->Label29);
  EXPECT_FALSE(shown(w));
  move(w->Frame4);
  move(w->Label29);
  EXPECT_TRUE(shown(w));
  move(w->Frame4);
  EXPECT_FALSE(shown(w));
}

TEST_F(PriceHistory, ACustomerWhoNeverBoughtItGetsAnEmptyList) {
  addProduct("Masa", "m1", 60, 100, 18);
  Form12* w = invoice();
  chooseCustomer(w, addCustomer("Yeni", "Müşteri"));
  w->Check1->setChecked(false);
  scan(w, "m1");
  move(w->Label29);
  // Having no earlier sale is different from having no customer: the frame opens, just without
  // rows.
  EXPECT_TRUE(shown(w));
  EXPECT_EQ(w->DataGrid1->model()->rowCount(), 0);
}

TEST_F(PriceHistory, StandsOverTheLineGridAndLeavesTheEntryRowInSight) {
  addProduct("Masa", "m1", 60, 100, 18);
  Form12* w = invoice();
  chooseCustomer(w, addCustomer("Yeni", "Müşteri"));
  w->Check1->setChecked(false);
  scan(w, "m1");
  move(w->Label29);
  ASSERT_TRUE(shown(w));
  const QRect popup = w->DataGrid1Frame->geometry();
  const QPoint linesTop = w->DataGrid5->viewport()->mapTo(w, QPoint(0, 0));
  // At 3000 twips from the left, over the rows of the line grid, 8385 twips wide.
  EXPECT_EQ(popup.x(), 200);
  EXPECT_EQ(popup.width(), 559);
  // The popup starts at 168 or at the top of the grid's rows, whichever is lower on the screen, so
  // it does not begin above the rows.
  EXPECT_EQ(popup.top(), std::max(168, linesTop.y()));
  for (QWidget* entry : std::initializer_list<QWidget*>{w->Frame4, w->Text3, w->Text27, w->Text28,
                                                        w->Label19, w->Label22, w->Label23}) {
    // Mapped into window coordinates first, because geometry() is relative to a widget's own
    // parent and could not be compared with the popup's.
    const QRect r(entry->mapTo(w, QPoint(0, 0)), entry->size());
    EXPECT_FALSE(popup.intersects(r)) << entry->objectName().toStdString();
  }
}
