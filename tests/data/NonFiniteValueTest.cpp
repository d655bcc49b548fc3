// Infinity and NaN are never stored, whatever a window forgot to check.
#include <cmath>
#include <limits>

#include "Fixture.h"

namespace {
using NonFiniteValueTest = DbTest;

TEST_F(NonFiniteValueTest, BindingInfinityOrNanThrowsNamingTheFieldAndWritesNothing) {
  const double values[] = {std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  for (const double bad : values) {
    // An insert and an update name the field.
    QString error;
    const bool ok = db::transaction(
        [&] {
          db::insert("satış", {{"satışkodu", 1}, {"miktar", 2.0}, {"toplam", 20.0}});
          db::insert("satış", {{"satışkodu", 1}, {"miktar", bad}, {"toplam", 10.0}});
        },
        &error);
    EXPECT_FALSE(ok) << bad;
    EXPECT_TRUE(error.contains("miktar")) << error.toStdString();
    EXPECT_EQ(db::scalar("SELECT count(*) FROM satış").toInt(), 0) << bad;

    const qint64 id = db::insert("satış", {{"satışkodu", 2}, {"miktar", 1.0}});
    EXPECT_THROW(db::update("satış", {{"toplamsatış", bad}}, "id", id), DbError);
    try {
      db::update("satış", {{"toplamsatış", bad}}, "id", id);
    } catch (const DbError& e) {
      EXPECT_TRUE(e.text.contains("toplamsatış")) << e.text.toStdString();
    }
    // A bare statement is refused as well, and a counter can never become one.
    EXPECT_THROW(db::exec("UPDATE satış SET iskonto1 = ? WHERE id = ?", {bad, id}), DbError);
    EXPECT_THROW(db::setCounter("faturano", "faturano", bad), DbError);
    const QSqlRecord r = db::row("SELECT toplamsatış, iskonto1 FROM satış WHERE id = ?", {id});
    EXPECT_TRUE(r.value(0).isNull());
    EXPECT_TRUE(r.value(1).isNull() || r.value(1).toDouble() == 0);
    EXPECT_TRUE(std::isfinite(db::scalar("SELECT faturano FROM faturano").toDouble()));
    db::exec("DELETE FROM satış");
  }
  // Finite numbers, whole numbers, texts and Null still go in.
  EXPECT_NO_THROW(db::insert("satış", {{"satışkodu", 3},
                                       {"miktar", 999999999.99},
                                       {"ürünisim", "inf"},
                                       {"toplam", QVariant()}}));
}

}  // namespace
