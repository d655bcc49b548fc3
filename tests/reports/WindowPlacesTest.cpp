// Every window stands where and as large as it is declared, inside a main window of
// 1280 x 1024: its frame's outer size in twips at its place (the top-left corner of the work
// area, or centred by the dialog rule), the buttons it names, and nothing of its content
// outside it.
#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <functional>

#include "../payments/MainWindowFixture.h"
#include "Fixture.h"
#include "WholeCells.h"
#include "accounts/Windows.h"
#include "catalogue/Windows.h"
#include "corrections/Windows.h"
#include "data/Session.h"
#include "documents/DocumentWindow.h"
#include "documents/Windows.h"
#include "payments/Windows.h"
#include "platform/WindowRegistry.h"
#include "purchasing/Windows.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportScreen.h"
#include "reports/Windows.h"
#include "returns/Windows.h"
#include "sales/Windows.h"
#include "shell/MDIForm1.h"
#include "shell/Windows.h"
#include "treasury/Windows.h"

namespace {

constexpr int kMainWidth = 1280;
constexpr int kMainHeight = 1024;

// The dialog rule worked out here on its own: Left = (screen - width - 1590) / 2 and
// Top = (screen - height - 750) / 2, in twips, for a screen the size of the main window.
QPoint dialogRule(int widthTw, int heightTw) {
  return {(kMainWidth * 15 - widthTw - 1590) / 2 / 15,
          (kMainHeight * 15 - heightTw - 750) / 2 / 15};
}

// With DENVO_SCREENSHOTS naming a folder, the screen as the window left it is saved there,
// to be looked at (run under a real display server for the window system's own drawing).
void saveScreen(const QString& name) {
  const QString folder = qEnvironmentVariable("DENVO_SCREENSHOTS");
  if (folder.isEmpty()) return;
  QTest::qWait(100);
  if (QScreen* s = QGuiApplication::primaryScreen())
    s->grabWindow(0).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The first visible control that does not lie wholly inside its parent, as text; empty if none.
QString controlOutside(QWidget* top) {
  for (QWidget* c : top->findChildren<QWidget*>()) {
    if (c->isWindow() || !c->isVisibleTo(top) || c->size().isEmpty()) continue;
    const QWidget* parent = c->parentWidget();
    if (parent->rect().contains(c->geometry())) continue;
    return QStringLiteral("%1 (%2) at %3,%4 %5x%6 in %7 (%8x%9)")
        .arg(c->objectName(), QString::fromLatin1(c->metaObject()->className()))
        .arg(c->x())
        .arg(c->y())
        .arg(c->width())
        .arg(c->height())
        .arg(parent->objectName())
        .arg(parent->width())
        .arg(parent->height());
  }
  return {};
}

class WindowPlacesTest : public MainWindowTest {
 protected:
  // Every folder's windows, as the program registers them at start-up.
  void registerWindows() override { reports::registerEveryWindow(); }
  void SetUp() override {
    MainWindowTest::SetUp();
    if (HasFatalFailure()) return;
    storeDocumentsToCorrect();
    main_->setWindowState(Qt::WindowNoState);
    main_->setGeometry(0, 0, kMainWidth, kMainHeight);
    QApplication::setActiveWindow(main_);
    pump();
  }

  // The outer rectangle of the window's frame, in the work area's coordinates.
  QRect placeOf(QWidget* w) const {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) return sub->geometry();
    return w->frameGeometry().translated(-main_->mdiArea->viewport()->mapToGlobal(QPoint(0, 0)));
  }
  static QWidget* frameOf(QWidget* w) {
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    return sub ? static_cast<QWidget*>(sub) : w;
  }

  // The grids in view of a report screen just opened, its analysis of the first product run.
  static std::vector<QTableView*> gridsInView(const char* name) {
    std::vector<QTableView*> out;
    auto* s = qobject_cast<reports::ReportScreen*>(windows::show(QString::fromLatin1(name)));
    EXPECT_NE(s, nullptr);
    if (!s) return out;
    pump();
    if (s->config().analysis && s->search()) {
      s->search()->chooseFirst();
      EXPECT_TRUE(s->analyse());
      pump();
    }
    for (QTableView* g : s->findChildren<QTableView*>())
      if (g->isVisible()) out.push_back(g);
    return out;
  }

  QWidget* openDialog(const char* document, const char* dialog) {
    auto* doc = dynamic_cast<DocumentWindow*>(windows::show(QString::fromLatin1(document)));
    if (!doc || !payments::openDialog(doc, QString::fromLatin1(dialog))) return nullptr;
    return windows::find(QString::fromLatin1(dialog));
  }
};

// Where a frame stands.
enum class At {
  Corner,      // the work area's top-left corner
  Dialog,      // centred by the dialog rule
  Own,         // where the work area puts a new window
  Screen,      // a separate window in the middle of the screen
  Separate,    // a separate window where the window system puts it
};

struct Case {
  const char* name;
  int widthTw, heightTw;  // 0: no size of its own
  At at;
  bool maximiseButton;
  const char* document = nullptr;  // the document window a payment dialog serves
  // The size is the window's inner area, not its outer frame.
  bool inner = false;
};

TEST_F(WindowPlacesTest, FramesHaveTheirSizeAndPlaceAndHoldTheirControls) {
  const Case cases[] = {
      // The sale side.
      {"Form3", 13680, 10245, At::Corner, true},
      {"Form12", 13650, 10425, At::Corner, true},
      {"Form13", 3000, 2340, At::Dialog, false},
      {"Form114", 2415, 1695, At::Dialog, false},
      {"Form61", 4530, 4650, At::Dialog, false, "Form3"},
      {"Form71", 4005, 3585, At::Dialog, false, "Form12"},
      {"Form63", 10035, 7290, At::Dialog, false, "Form3"},
      {"Form64", 8505, 8805, At::Dialog, false, "Form3"},
      {"Form72", 2475, 4185, At::Dialog, false, "Form12"},
      {"Form70", 10080, 6030, At::Dialog, false, "Form3"},
      {"Form73", 10065, 4500, At::Dialog, false, "Form12"},
      // The purchase side.
      {"Form2", 13650, 9960, At::Corner, false},
      {"Form11", 13650, 9960, At::Corner, false},
      {"Form68", 3840, 3360, At::Dialog, false, "Form11"},
      {"Form69", 10065, 10020, At::Dialog, false, "Form11"},
      // The returns and the corrections.
      {"Form14", 13665, 9945, At::Corner, false},
      {"Form15", 13635, 10290, At::Corner, false},
      {"Form19", 13650, 10425, At::Corner, false},
      {"Form16", 3000, 2250, At::Dialog, false},
      {"Form118", 13680, 10590, At::Corner, false},
      {"Form113", 13620, 10185, At::Corner, false},
      // The shell.
      {"Form1", 3750, 1920, At::Screen, false, nullptr, true},
      {"Form65", 12840, 9510, At::Dialog, false},
      {"Form75", 9015, 5910, At::Dialog, false},
      {"Form119", 0, 0, At::Screen, false},
      // The catalogue.
      {"Form31", 11610, 10065, At::Corner, true},
      {"Form74", 13800, 9840, At::Corner, true},
      {"Form120", 6810, 3960, At::Dialog, true},
      {"Form77", 13005, 9945, At::Dialog, true},
      {"Form104", 12930, 9270, At::Separate, true, nullptr, true},
      {"Form117", 8790, 7935, At::Dialog, false},
      {"Form116", 8790, 7935, At::Dialog, false},
      {"Form67", 8655, 7950, At::Dialog, false},
      {"Form66", 4965, 6870, At::Dialog, false},
      {"Form111", 6705, 7920, At::Dialog, false},
      {"Form112", 3675, 2145, At::Dialog, false},
      // The customer accounts.
      {"Form4", 13605, 10155, At::Corner, true},
      {"Form62", 4590, 4350, At::Dialog, false},
      {"Form110", 4545, 3150, At::Dialog, false},
      {"Form5", 13945, 9705, At::Dialog, true},
      {"Form76", 13740, 10560, At::Dialog, true},
      {"Form6", 14100, 8715, At::Dialog, false},
      // The treasury.
      {"Form9", 13785, 9960, At::Corner, true},
      {"Form10", 13665, 10575, At::Corner, true},
      {"Form7", 13755, 10155, At::Corner, true},
      {"Form8", 13035, 9840, At::Corner, true},
      {"Form99", 14610, 6960, At::Dialog, false},
      {"Form17", 10295, 9240, At::Dialog, false},
      {"Form18", 7890, 8865, At::Dialog, false},
      {"Form20", 8610, 8880, At::Dialog, false},
      {"Form21", 10890, 10560, At::Corner, true},
      {"Form22", 10890, 10560, At::Corner, true},
      {"Form23", 7365, 3975, At::Dialog, false},
      // The report screens.
      {"Form25", 13770, 10170, At::Corner, false},
      {"Form26", 13800, 10155, At::Corner, false},
      {"Form27", 13530, 10170, At::Corner, false},
      {"Form28", 13545, 10505, At::Corner, false},
      {"Form29", 13260, 10155, At::Corner, false},
      {"Form30", 13740, 9930, At::Corner, false},
      {"Form105", 13545, 8535, At::Own, false},
      {"Form106", 13590, 8580, At::Dialog, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* w = c.document ? openDialog(c.document, c.name)
                            : windows::show(QString::fromLatin1(c.name));
    ASSERT_NE(w, nullptr);
    pump();
    const QRect r = c.inner ? QRect(placeOf(w).topLeft(), w->size()) : placeOf(w);
    if (c.widthTw > 0) {
      EXPECT_NEAR(r.width(), c.widthTw / 15, 2);
      EXPECT_NEAR(r.height(), c.heightTw / 15, 2);
    }
    switch (c.at) {
      case At::Corner:
      case At::Dialog: {
        const QPoint at = c.at == At::Corner ? QPoint(0, 0) : dialogRule(c.widthTw, c.heightTw);
        EXPECT_NEAR(r.x(), at.x(), 2);
        EXPECT_NEAR(r.y(), at.y(), 2);
        break;
      }
      case At::Screen: {
        const QRect screen = w->screen()->availableGeometry();
        EXPECT_TRUE(w->isWindow());
        EXPECT_NEAR(w->frameGeometry().center().x(), screen.center().x(), 2);
        EXPECT_NEAR(w->frameGeometry().center().y(), screen.center().y(), 2);
        break;
      }
      case At::Own:
        EXPECT_TRUE(main_->mdiArea->viewport()->rect().contains(r.topLeft()));
        break;
      case At::Separate:
        EXPECT_TRUE(w->isWindow());
        break;
    }
    EXPECT_EQ(bool(frameOf(w)->windowFlags() & Qt::WindowMaximizeButtonHint), c.maximiseButton);
    if (c.at == At::Screen)
      EXPECT_FALSE(frameOf(w)->windowFlags() & Qt::WindowMinimizeButtonHint);
    // The content fits: the window did not grow past its frame, its layout is not squeezed
    // below what its controls need, and nothing sticks out.
    EXPECT_TRUE(frameOf(w)->rect().contains(w->geometry()) || w == frameOf(w));
    EXPECT_GE(w->width(), w->minimumSizeHint().width());
    EXPECT_GE(w->height(), w->minimumSizeHint().height());
    EXPECT_EQ(controlOutside(w), QString());
    saveScreen(QString::fromLatin1(c.name));
    closeWorkWindows();
  }
}

TEST_F(WindowPlacesTest, SaleWindowsBothStandAtTheCornerWhicheverOpensFirst) {
  const QStringList orders[] = {{"Form3", "Form12"}, {"Form12", "Form3"}};
  const QHash<QString, QSize> sizes{{"Form3", QSize(912, 683)}, {"Form12", QSize(910, 695)}};
  for (const QStringList& order : orders) {
    SCOPED_TRACE(order.join(' ').toStdString());
    for (const QString& name : order) ASSERT_NE(windows::show(name), nullptr);
    pump();
    for (const QString& name : order) {
      const QRect r = placeOf(windows::find(name));
      EXPECT_EQ(r, QRect(QPoint(0, 0), sizes.value(name))) << name.toStdString();
    }
    closeWorkWindows();
  }
}

// A report screen opened after another stands at its own place, not beside the first; brought
// forward again, none moves. A customer's sales list goes where the work area puts it, in sight.
TEST_F(WindowPlacesTest, ReportScreensEachStandAtTheirOwnPlace) {
  const QStringList orders[] = {{"Form25", "Form28"}, {"Form29", "Form26", "Form106", "Form105"},
                                {"Form105", "Form30", "Form27"}};
  const QHash<QString, QRect> places{
      {"Form25", QRect(0, 0, 918, 678)},    {"Form26", QRect(0, 0, 920, 677)},
      {"Form27", QRect(0, 0, 902, 678)},    {"Form28", QRect(0, 0, 903, 700)},
      {"Form29", QRect(0, 0, 884, 677)},    {"Form30", QRect(0, 0, 916, 662)},
      {"Form106", QRect(dialogRule(13590, 8580), QSize(906, 572))}};
  for (const QStringList& order : orders) {
    SCOPED_TRACE(order.join(' ').toStdString());
    for (const QString& name : order) ASSERT_NE(windows::show(name), nullptr);
    ASSERT_NE(windows::show(order.first()), nullptr);
    pump();
    for (const QString& name : order) {
      const QRect r = placeOf(windows::find(name));
      if (name == QLatin1String("Form105")) {
        // Where the work area puts it, wholly in sight.
        EXPECT_EQ(r.size(), QSize(903, 569));
        EXPECT_TRUE(main_->mdiArea->viewport()->rect().contains(r));
      } else
        EXPECT_EQ(r, places.value(name)) << name.toStdString();
    }
    closeWorkWindows();
  }
}

// Every print window is a separate window that opens maximised, whatever it shows.
TEST_F(WindowPlacesTest, PrintWindowsOpenMaximisedOnTheirOwn) {
  int shown = 0;
  for (const QString& definition : report::available()) {
    const auto def = report::load(definition);
    ASSERT_TRUE(def.has_value()) << definition.toStdString();
    SCOPED_TRACE(def->window.toStdString());
    QWidget* w = windows::show(def->window);
    ASSERT_NE(w, nullptr);
    pump();
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->parentWidget(), nullptr);
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(msgs_->empty());
    ++shown;
    closeWorkWindows();
  }
  EXPECT_EQ(shown, 60);
}

// No heading of a report screen's grids is cut off when the screen opens.
TEST_F(WindowPlacesTest, ReportScreenHeadingsReadWhole) {
  for (const char* name : {"Form25", "Form26", "Form27", "Form28", "Form29", "Form30", "Form105", "Form106"}) {
    SCOPED_TRACE(name);
    QWidget* w = windows::show(QString::fromLatin1(name));
    ASSERT_NE(w, nullptr);
    pump();
    for (QTableView* grid : w->findChildren<QTableView*>()) {
      const QHeaderView* h = grid->horizontalHeader();
      for (int c = 0; c < h->count(); ++c)
        EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c))
            << grid->objectName().toStdString() << " "
            << grid->model()->headerData(c, Qt::Horizontal).toString().toStdString();
    }
    closeWorkWindows();
  }
}

// Whether the whole of a column lies inside the grid's visible width.
bool columnInView(const QTableView* g, int column) {
  const int x = g->columnViewportPosition(column);
  return x >= 0 && x + g->columnWidth(column) <= g->viewport()->width();
}

// Every column of the list in view, every figure of its first row whole; the narrowest text
// column's width is returned.
int expectFiguresWholeInView(const QTableView* g) {
  const QFontMetrics cells(g->font());
  int narrowestText = g->viewport()->width();
  for (int c = 0; c < g->model()->columnCount(); ++c) {
    const QString caption = g->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_TRUE(columnInView(g, c)) << caption.toStdString();
    if (g->model()->headerData(c, Qt::Horizontal, reports::ListModel::ExpectedFigureRole).isNull()) {
      narrowestText = std::min(narrowestText, g->columnWidth(c));
      continue;
    }
    const QString text = g->model()->index(0, c).data().toString();
    EXPECT_GE(g->columnWidth(c), cells.horizontalAdvance(text) + 6) << caption.toStdString();
  }
  return narrowestText;
}

// The product pickers show every column, "Alış Fiyatı" the last, without scrolling sideways;
// the caption of a button of the user editor reads whole.
TEST_F(WindowPlacesTest, PickerColumnsAndEditorCaptionsAreInViewWhole) {
  addProduct(QStringLiteral("Çikolata Bitter 80 gr"), QStringLiteral("8690000000001"), 12.5, 15.125, 18);
  for (const char* name : {"Form117", "Form116"}) {
    SCOPED_TRACE(name);
    QWidget* w = windows::show(QString::fromLatin1(name));
    ASSERT_NE(w, nullptr);
    pump();
    auto* g = w->findChild<QTableView*>(QStringLiteral("DataGrid1"));
    ASSERT_NE(g, nullptr);
    const QHeaderView* h = g->horizontalHeader();
    for (int c = 0; c < h->count(); ++c) {
      const QString caption = g->model()->headerData(c, Qt::Horizontal).toString();
      EXPECT_TRUE(columnInView(g, c)) << caption.toStdString();
      EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << caption.toStdString();
    }
    closeWorkWindows();
  }
  QWidget* editor = windows::show(QStringLiteral("Form65"));
  ASSERT_NE(editor, nullptr);
  pump();
  for (auto* b : editor->findChildren<QAbstractButton*>()) {
    if (!b->text().contains(QStringLiteral("(F"))) continue;
    EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width() - 5) << b->text().toStdString();
  }
}

// The report screens keep every column in view: the receivables list its balance and net state,
// the product analyses their last date.
TEST_F(WindowPlacesTest, ReportScreenColumnsAreInViewWhenTheScreenOpens) {
  addProduct(QStringLiteral("Çikolata"), QStringLiteral("111"), 5, 10, 8);
  db::insert(QStringLiteral("masraftipi"), {{"masraftipi", "Kira"}});
  for (const char* name : {"Form25", "Form26", "Form27", "Form28", "Form29", "Form30"}) {
    SCOPED_TRACE(name);
    for (QTableView* g : gridsInView(name)) {
      const QHeaderView* h = g->horizontalHeader();
      for (int c = 0; c < h->count(); ++c) {
        const QString caption = g->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_TRUE(columnInView(g, c)) << g->objectName().toStdString() << " " << caption.toStdString();
        EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << caption.toStdString();
      }
    }
    closeWorkWindows();
  }
}


// With figures of six digits before the decimals, every amount of every report screen reads
// whole beside the columns it shares the width with, and the columns still fit the list (a
// long text would give way first).
TEST_F(WindowPlacesTest, ReportScreenAmountsOfSixDigitsReadWhole) {
  const QString today = db::isoDate(QDate::currentDate());
  const qint64 product = addProduct(QStringLiteral("Çay"), QStringLiteral("111"), 5, 10, 8);
  const qint64 party = addCustomer(QStringLiteral("Ali"), QStringLiteral("Kaya"));
  db::insert(QStringLiteral("acikhesap"), {{"musterino", party}, {"tutarı", 123456.78}, {"tarih", today}});
  db::insert(QStringLiteral("musteriçeki"),
             {{"musterino", party}, {"çekno", "1"}, {"tutarı", 234567.89}, {"tarih", today},
              {"vadetarihi", "2030-01-01"}, {"bankaadı", "Ziraat"}});
  db::insert(QStringLiteral("çek"), {{"carino", party}, {"çekno", "2"}, {"tutarı", 345678.90}, {"tarih", today},
                                     {"vadetarihi", "2030-01-01"}, {"bankaadı", "Ziraat"}});
  for (const char* table : {"satışayrıntı", "stokgirişayrıntı"})
    db::insert(QString::fromUtf8(table), {{table[0] == 's' && table[1] == 'a' ? "satışkodu" : "girişkodu", 1},
                                          {"satistarihi", today},
                                          {"ayrıntı", "Peşin"},
                                          {"faturano", "F1"},
                                          {"carino", party},
                                          {"toplam", -456789.01},
                                          {"kdvtoplam", -123456.78},
                                          {"iskonto", -123456.78},
                                          {"tutar", -456789.01},
                                          {"iskontosuztutar", -456789.01}});
  db::insert(QStringLiteral("satış"), {{"satışkodu", 1}, {"stokkodu", product}, {"ürünisim", "Çay"},
                                       {"barkod", "111"}, {"birim", "Adet"}, {"miktar", 1}, {"kdv", 8},
                                       {"satışfiyat", 123456.78}, {"toplam", 123456.78},
                                       {"kdvtutar", 123456.78}, {"toplamsatış", 123456.78},
                                       {"satıştarihi", today}});
  db::insert(QStringLiteral("stokgiriş"), {{"alışkodu", 1}, {"stokkodu", product}, {"ürünisim", "Çay"},
                                           {"barkod", "111"}, {"birim", "Adet"}, {"miktar", 1}, {"kdv", 8},
                                           {"alışfiyat", 123456.78}, {"satışfiyat", 123456.78},
                                           {"toplamalış", 123456.78}, {"alıştarihi", today}});
  db::insert(QStringLiteral("masraftipi"), {{"masraftipi", "Kira"}});
  db::insert(QStringLiteral("masraf"),
             {{"tarih", today}, {"masraftipi", "Kira"}, {"masraftutarı", 123456.78}, {"açıklama", "Ocak"}});
  for (const char* name : {"Form25", "Form26", "Form27", "Form28", "Form29", "Form30"}) {
    SCOPED_TRACE(name);
    for (QTableView* g : gridsInView(name)) {
      EXPECT_GT(g->model()->rowCount(), 0) << g->objectName().toStdString();
      expectWholeCells(g);
    }
    saveScreen(QStringLiteral("amounts-") + QString::fromLatin1(name));
    closeWorkWindows();
  }
}


// Where not everything fits, the names give way and may be cut; the balances of millions stay
// whole and every column stays in view.
TEST_F(WindowPlacesTest, ReceivablesKeepTheirBalancesWholeBeforeTheNames) {
  const QString today = db::isoDate(QDate::currentDate());
  const qint64 party = addCustomer(QStringLiteral("Karadeniz Gıda Pazarlama"), QStringLiteral("Ticaret Limited"));
  db::exec(QStringLiteral("UPDATE musteri SET adres = 'Atatürk Caddesi 12' WHERE müşterino = ?"), {party});
  db::insert(QStringLiteral("acikhesap"), {{"musterino", party}, {"tutarı", -1234567.89}, {"tarih", today}});
  db::insert(QStringLiteral("musteriçeki"),
             {{"musterino", party}, {"çekno", "1"}, {"tutarı", 2345678.91}, {"tarih", today},
              {"vadetarihi", "2030-01-01"}, {"bankaadı", "Ziraat"}});
  auto* s = qobject_cast<reports::ReportScreen*>(windows::show(QStringLiteral("Form28")));
  ASSERT_NE(s, nullptr);
  pump();
  QTableView* g = s->grid(0);
  ASSERT_GT(g->model()->rowCount(), 0);
  const QFontMetrics cells(g->font());
  // As the screen opens, and with the window made narrower by the user.
  for (const int narrower : {0, 120}) {
    SCOPED_TRACE(narrower);
    QWidget* frame = frameOf(s);
    frame->resize(frame->width() - narrower, frame->height());
    pump();
    // A name shows its first letters at least.
    EXPECT_GE(expectFiguresWholeInView(g), cells.horizontalAdvance(QStringLiteral("Xxxx")));
    saveScreen(QStringLiteral("receivables-millions-%1").arg(narrower));
  }
}


// A figure larger than the columns were made for, brought by a later query, widens its column.
TEST_F(WindowPlacesTest, AReportColumnWidensForALargerFigureALaterQueryBrings) {
  auto* s = qobject_cast<reports::ReportScreen*>(windows::show(QStringLiteral("Form28")));
  ASSERT_NE(s, nullptr);
  pump();
  QTableView* g = s->grid(0);
  const qint64 party = addCustomer(QStringLiteral("Ali"), QStringLiteral("Kaya"));
  db::insert(QStringLiteral("acikhesap"),
             {{"musterino", party}, {"tutarı", 987654321.12}, {"tarih", db::isoDate(QDate::currentDate())}});
  ASSERT_TRUE(s->query());
  pump();
  ASSERT_EQ(g->model()->rowCount(), 1);
  expectFiguresWholeInView(g);
}

}  // namespace

namespace {
// A picker closed after its choice gives the front back to the window that opened it, not to
// one opened earlier.
TEST_F(WindowPlacesTest, ClosingAPickerBringsBackTheWindowThatOpenedIt) {
  ASSERT_NE(windows::show(QStringLiteral("Form29")), nullptr);
  QWidget* card = windows::show(QStringLiteral("Form4"));
  ASSERT_NE(card, nullptr);
  pump();
  QWidget* picker = windows::show(QStringLiteral("Form67"));
  ASSERT_NE(picker, nullptr);
  pump();
  picker->close();
  pump();
  pump();
  EXPECT_EQ(main_->mdiArea->activeSubWindow(), frameOf(card));
}
}  // namespace
