#pragma once
// Shared arrangements of the treasury window tests: the windows registered by name, rows
// written straight into the tables the windows read, and key presses.
#include <QAbstractItemView>
#include <QApplication>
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
  // Types into a grid cell as the user does: the editor opens, takes the text and Enter (an
  // empty text: Delete).
  static void typeIntoCell(QAbstractItemView* g, int row, int column, const QString& text) {
    g->setFocus();
    const QModelIndex index = g->model()->index(row, column);
    g->setCurrentIndex(index);
    g->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    if (text.isEmpty()) QTest::keyClick(editor, Qt::Key_Delete);
    else QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor hands its text on after Enter, and the rule runs after that.
    pump();
    pump();
  }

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
