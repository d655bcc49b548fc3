#pragma once
// Shared arrangements of the treasury window tests: the windows registered by name, rows
// written straight into the tables the windows read, and key presses.
#include <QDate>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "Fixture.h"
#include "platform/WindowRegistry.h"
#include "treasury/Windows.h"

class TreasuryTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    treasury::registerWindows();
  }
  void TearDown() override {
    windows::closeAll();
    pump();
    DbTest::TearDown();
  }

  template <class T>
  static T* open(const char* name) {
    auto* w = dynamic_cast<T*>(windows::show(QString::fromUtf8(name)));
    pump();
    return w;
  }
  // Types into a box; letters the test keyboard lacks (ı, ş...) are put in as a paste would.
  static void type(QLineEdit* b, const QString& text) {
    b->clear();
    bool ascii = true;
    for (QChar c : text) ascii = ascii && c.unicode() < 128;
    if (ascii) QTest::keyClicks(b, text);
    else b->insert(text);
  }
  static QString iso(const QDate& d) { return d.toString(Qt::ISODate); }

  // A sale's or a purchase's summary row as the document windows store it.
  static void summary(const char* table, const QDate& day, const char* kind, double gross,
                      double payable, double profit = 0, qint64 posno = 0,
                      const char* charge = nullptr) {
    QVariantMap v{{"satistarihi", iso(day)},
                  {"ayrıntı", QString::fromUtf8(kind)},
                  {"iskontosuztutar", gross},
                  {"iskonto", gross - payable},
                  {"tutar", payable}};
    if (QString::fromUtf8(table) == QStringLiteral("satışayrıntı")) {
      v.insert("iskontosuzkar", profit);
      if (posno) v.insert("posno", posno);
      if (charge) v.insert("cekimtürü", QString::fromUtf8(charge));
    }
    db::insert(QString::fromUtf8(table), v);
  }
};
