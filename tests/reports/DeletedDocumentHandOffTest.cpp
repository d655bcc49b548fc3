// A document deleted in its correction window is never reborn: the list that still shows it
// refuses to hand its number over again, says why and reads its rows again, and the correction
// window never opens on a number without a stored document.
#include <QComboBox>
#include <QLineEdit>

#include "Invariants.h"
#include "ScreenTestSupport.h"
#include "accounts/CorrectionHandOff.h"
#include "corrections/Windows.h"
#include "documents/DocumentFrame.h"
#include "payments/Windows.h"
#include "sales/Windows.h"

namespace {

QString todayIso() { return QDate::currentDate().toString(Qt::ISODate); }

class DeletedDocumentHandOff : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    sales::registerWindows();
    payments::registerWindows();
    corrections::registerWindows();  // the real correction windows
    const qint64 tea = addProduct(QStringLiteral("Çay"), QStringLiteral("869"), 10, 10, 18);
    const QVariantMap line{{"stokkodu", tea}, {"barkod", "869"},   {"ürünisim", "Çay"}, {"birim", "Adet"},
                           {"kdv", 18},       {"satışfiyat", 10},  {"alışfiyat", 10},   {"miktar", 1},
                           {"iskonto1", 0},   {"iskonto2", 0},     {"toplam", 10},      {"kdvtutar", 1.8},
                           {"ayrıntı", "Peşin"}};
    QVariantMap sale = line, purchase = line;
    sale.insert({{"satışkodu", 2}, {"toplamsatış", 11.8}, {"satıştarihi", todayIso()}});
    purchase.insert({{"alışkodu", 2}, {"toplamalış", 11.8}, {"alıştarihi", todayIso()}});
    db::insert("stokgiriş", {{"alışkodu", 1}, {"stokkodu", tea}, {"miktar", 50}, {"toplam", 500}, {"alışfiyat", 10}});
    db::insert("satış", sale);
    db::insert("stokgiriş", purchase);
    const QVariantMap summary{{"toplam", 10},  {"kdvtoplam", 1.8},         {"ayrıntı", "Peşin"},
                              {"tutar", 11.8}, {"iskontosuztutar", 11.8}, {"iskonto", 0},
                              {"iskontosuzkar", 0}, {"satistarihi", todayIso()}};
    QVariantMap s = summary, p = summary;
    s.insert("satışkodu", 2);
    p.insert("girişkodu", 2);
    db::insert("satışayrıntı", s);
    db::insert("stokgirişayrıntı", p);
    db::exec("UPDATE satışno SET satışkodu = 10");
    db::exec("UPDATE girisno SET alışkodu = 10");
  }
  static qint64 count(const QString& sql) { return db::scalar(sql).toLongLong(); }
};

}  // namespace

// The sales list and the stock entry list: double click, F9 "Evet" in the correction (deleted;
// the row is still listed), double click again: refused with its message, the list read again,
// nothing opened and nothing stored under the number.
TEST_F(DeletedDocumentHandOff, AListRefusesADocumentDeletedSinceItWasRead) {
  const struct {
    const char *screen, *correction, *lines, *summary;
  } cases[] = {{"Form26", "Form118", "satış WHERE satışkodu = 2", "satışayrıntı WHERE satışkodu = 2"},
               {"Form25", "Form113", "stokgiriş WHERE alışkodu = 2", "stokgirişayrıntı WHERE girişkodu = 2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    reports::ReportScreen* s = open(c.screen);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->grid(0)->model()->rowCount(), 1);
    emit s->grid(0)->doubleClicked(s->grid(0)->model()->index(0, 0));
    pump();
    auto* w = dynamic_cast<doc::DocumentFrame*>(windows::find(QString::fromLatin1(c.correction)));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->documentNumber(), 2);
    msgs_->answerNext(msg::Answer::Yes);  // "Kayıt tamamiyle silinecektir! Eminmisiniz!"
    QTest::keyClick(w->Text1, Qt::Key_F9);
    pump();
    ASSERT_EQ(windows::find(QString::fromLatin1(c.correction)), nullptr);
    ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + c.summary), 0);
    ASSERT_EQ(s->grid(0)->model()->rowCount(), 1) << "the list still shows it";

    msgs_->clear();
    emit s->grid(0)->doubleClicked(s->grid(0)->model()->index(0, 0));
    pump();
    EXPECT_EQ(msgs_->lastText(), accounts::kDocumentGone);
    EXPECT_EQ(windows::find(QString::fromLatin1(c.correction)), nullptr);
    EXPECT_EQ(s->grid(0)->model()->rowCount(), 0) << "the list is read again";
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + c.lines), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + c.summary), 0);
    EXPECT_TRUE(inv::holds());
    s->close();
    pump();
  }
}

// The correction window opened on a number without a stored document (the number written by a
// hand-off before the document was deleted) refuses to open.
TEST_F(DeletedDocumentHandOff, ACorrectionOfNoStoredDocumentDoesNotOpen) {
  for (const char* name : {"Form118", "Form113"}) {
    SCOPED_TRACE(name);
    db::exec("UPDATE düzeltno SET satisno = 7, alisno = 7");
    msgs_->clear();
    EXPECT_EQ(windows::show(QString::fromLatin1(name)), nullptr);
    EXPECT_EQ(msgs_->lastText(), accounts::kDocumentGone);
    EXPECT_EQ(count("SELECT count(*) FROM satışayrıntı WHERE satışkodu = 7"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM stokgirişayrıntı WHERE girişkodu = 7"), 0);
  }
}
