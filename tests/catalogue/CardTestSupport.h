#pragma once
// Helpers shared by the card window tests: typing into a window's boxes with real keys and
// reading cards back.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "data/Database.h"

namespace cardtest {

// Key presses for each character; Turkish letters go as the text of a key press too.
inline void keys(QWidget* w, const QString& text) {
  for (QChar ch : text) {
    if (ch.unicode() < 128) {
      QTest::keyClick(w, ch.toLatin1());
    } else {
      const auto code = static_cast<Qt::Key>(ch.toUpper().unicode());
      QTest::sendKeyEvent(QTest::Press, w, code, QString(ch), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, w, code, QString(ch), Qt::NoModifier);
    }
  }
}

// Types `text` into an empty box with real key presses (an empty text just empties it).
inline void type(QWidget* box, const QString& text) {
  QWidget* target = box;
  if (auto* c = qobject_cast<QComboBox*>(box)) {
    c->lineEdit()->selectAll();
    target = c->lineEdit();
  } else if (auto* e = qobject_cast<QLineEdit*>(box)) {
    e->selectAll();
  }
  QTest::keyClick(target, Qt::Key_Delete);
  keys(target, text);
}

inline int cards() { return db::scalar("SELECT count(*) FROM stokkart").toInt(); }

inline QSqlRecord cardBy(const QString& field, const QVariant& value) {
  return db::row(QString("SELECT * FROM stokkart WHERE %1 = ?").arg(field), {value});
}

// Stock taken in and sold for one product.
// Stock moved by a finished stock entry 1 and a finished sale 1 (each with its summary row).
inline void moveStock(qint64 stokkodu, double in, double out) {
  if (in) db::insert("stokgiriş", {{"stokkodu", stokkodu}, {"miktar", in}, {"alışkodu", 1}});
  if (out) db::insert("satış", {{"stokkodu", stokkodu}, {"miktar", out}, {"satışkodu", 1}});
  if (in && !db::scalar("SELECT 1 FROM stokgirişayrıntı WHERE girişkodu = 1").isValid())
    db::insert("stokgirişayrıntı", {{"girişkodu", 1}});
  if (out && !db::scalar("SELECT 1 FROM satışayrıntı WHERE satışkodu = 1").isValid())
    db::insert("satışayrıntı", {{"satışkodu", 1}});
}

}  // namespace cardtest
