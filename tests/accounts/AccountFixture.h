#pragma once
// The customer card window on a fresh database, with the windows it opens registered, and a
// party whose whole account is arranged the way the ledgers store it.
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QSqlField>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTest>

#include "Fixture.h"
#include "accounts/Form4.h"
#include "accounts/Windows.h"
#include "catalogue/Windows.h"
#include "data/Database.h"
#include "platform/WindowRegistry.h"
#include "reports/Windows.h"

class AccountTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    accounts::registerWindows();
    catalogue::registerWindows();
    reports::registerWindows();
  }

  Form4* open() {
    auto* w = qobject_cast<Form4*>(windows::show(QStringLiteral("Form4")));
    EXPECT_TRUE(w);
    (void)QTest::qWaitForWindowExposed(w);
    return w;
  }

  // The picker's answer: the card row of `party`.
  static QSqlRecord card(qint64 party) {
    return db::row(QStringLiteral("SELECT * FROM musteri WHERE müşterino = ?"), {party});
  }

  // Open-account sale 118,00, collection 18,00, a cheque of 50,00 booked "Çek Alındı", and a
  // debt of 300,00 split into three instalments of which one (100,00) is paid.
  qint64 arrangeCustomer() {
    const qint64 c = addCustomer(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    acik(c, "Satış", 118.0, {}, "2024-01-05");
    acik(c, "Tahsilat", {}, 18.0, "2024-01-20");
    const qint64 cek = db::insert(
        QStringLiteral("musteriçeki"),
        {{"musterino", c}, {"çekno", "A-77"}, {"tarih", "2024-01-21"}, {"vadetarihi", "2024-03-01"},
         {"borçlu", "Ayşe Yılmaz"}, {"tutarı", 50.0}, {"aciklama", "Cari çeki"}});
    db::insert(QStringLiteral("acikhesap"), {{"musterino", c}, {"ayrıntı", "Çek Alındı"},
                                             {"aciklama", "Çek Girişi"}, {"ödeme", 50.0},
                                             {"ödemetarihi", "2024-01-21"}, {"ceksenetno", cek}});
    const qint64 debt = db::insert(QStringLiteral("taksit"),
                                   {{"musterino", c}, {"tarih", "2024-02-01"}, {"borç", 300.0},
                                    {"taksitsayısı", 3}, {"satışkodu", 41},
                                    {"ödemebilgi", "Taksitlere Bölündü"}});
    const qint64 months[] = {
        db::insert(QStringLiteral("taksit"), {{"musterino", c}, {"tarih", "2024-03-10"}, {"ödeme", 100.0},
                                              {"vadetarihi", "2024-03-15"}, {"taksittutarı", 100.0},
                                              {"ödemebilgi", "Ödendi..."}}),
        db::insert(QStringLiteral("taksit"), {{"musterino", c}, {"vadetarihi", "2024-04-15"},
                                              {"taksittutarı", 100.0}}),
        db::insert(QStringLiteral("taksit"), {{"musterino", c}, {"vadetarihi", "2024-05-15"},
                                              {"taksittutarı", 100.0}, {"ödemebilgi", ""}})};
    // The split's record of which row took each share.
    for (const qint64 m : months)
      db::insert(QStringLiteral("taksitpayı"), {{"borçid", debt}, {"taksitid", m}, {"tutar", 100.0}});
    return c;
  }

  static void acik(qint64 party, const char* kind, const QVariant& debt, const QVariant& paid,
                   const char* day) {
    db::insert(QStringLiteral("acikhesap"),
               {{"musterino", party}, {"ayrıntı", QString::fromUtf8(kind)}, {"tutarı", debt},
                {"ödeme", paid}, {"tarih", QString::fromLatin1(day)}});
  }

  // Types into a cell with real keys: select it, type, Enter.
  void typeInto(QAbstractItemView* g, int row, int column, const QString& text) {
    QApplication::setActiveWindow(g->window());
    (void)QTest::qWaitForWindowActive(g->window());
    g->setFocus();
    g->setCurrentIndex(g->model()->index(row, column));
    // The first key typed on the cell opens it and replaces what it showed.
    QTest::keyClick(g, char(text.at(0).unicode()));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, g);
    for (const QChar c : text.mid(1)) QTest::keyClick(editor, char(c.unicode()));
    QTest::keyClick(editor, Qt::Key_Return);
    pump(10);
  }

  static QString label(QWidget* w, const char* name) {
    auto* l = w->findChild<QLabel*>(QString::fromUtf8(name));
    return l ? l->text() : QStringLiteral("<none>");
  }

  static qint64 parameterParty() {
    return db::scalar(QStringLiteral("SELECT musterino FROM musterino")).toLongLong();
  }

  // Rows of a grid's view, without the empty new line of a grid that offers one.
  static int rows(QAbstractItemView* grid) {
    const int n = grid->model()->rowCount();
    const bool newLine = n > 0 && grid->model()->headerData(n - 1, Qt::Vertical).toString() == QLatin1String("*");
    return newLine ? n - 1 : n;
  }
};
