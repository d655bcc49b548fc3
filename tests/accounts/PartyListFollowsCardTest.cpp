// A customer's "Bütün Satışlar" and "Bütün Alışlar" lists follow the card: "Göster" lists the
// customer the card shows now (chosen there after the list opened, or the card opened empty and
// filled since); with no card open the list keeps its own customer, whatever another window
// writes meanwhile.
#include <QPushButton>

#include "AccountFixture.h"
#include "reports/ReceivableScreens.h"

namespace {

class PartyListFollowsCard : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    ahmet_ = addCustomer("Ahmet", "Demir");
    mehmet_ = addCustomer("Mehmet", "Öz");
    document("satışayrıntı", "satışkodu", 14, ahmet_);
    document("satışayrıntı", "satışkodu", 15, mehmet_);
    document("stokgirişayrıntı", "girişkodu", 24, ahmet_);
    document("stokgirişayrıntı", "girişkodu", 25, mehmet_);
  }
  static void document(const char* table, const char* key, qint64 n, qint64 party) {
    db::insert(QString::fromUtf8(table), {{QString::fromUtf8(key), n},
                                          {"satistarihi", "2024-05-10"},
                                          {"ayrıntı", "Peşin"},
                                          {"carino", party},
                                          {"toplam", 10},
                                          {"kdvtoplam", 0},
                                          {"iskonto", 0},
                                          {"tutar", 10},
                                          {"iskontosuzkar", 0}});
  }
  static QStringList listed(reports::PartyDocuments* s, const char* field) {
    QStringList out;
    for (int i = 0; i < s->list(0).recordCount(); ++i) out << s->list(0).value(i, QString::fromUtf8(field)).toString();
    return out;
  }
  static void show(reports::PartyDocuments* s) {
    QTest::mouseClick(s->queryButton, Qt::LeftButton);
    pump();
  }

  qint64 ahmet_ = 0, mehmet_ = 0;
};

}  // namespace

TEST_F(PartyListFollowsCard, ShowListsTheCustomerTheCardShowsNow) {
  const struct {
    const char *window, *field, *ahmets, *mehmets;
    bool sales;
  } lists[] = {{"Form105", "satışkodu", "14", "15", true}, {"Form106", "girişkodu", "24", "25", false}};
  for (const auto& l : lists) {
    SCOPED_TRACE(l.window);
    // The card on Ahmet opens the list; the card goes on to Mehmet.
    Form4* card = open();
    card->customerChosen(AccountTest::card(ahmet_));
    (l.sales ? card->Command20 : card->Command21)->click();
    pump();
    auto* s = qobject_cast<reports::PartyDocuments*>(windows::find(QString::fromLatin1(l.window)));
    ASSERT_TRUE(s);
    EXPECT_EQ(listed(s, l.field), QStringList{l.ahmets});
    card->customerChosen(AccountTest::card(mehmet_));
    show(s);
    EXPECT_EQ(listed(s, l.field), QStringList{l.mehmets}) << "the card shows Mehmet now";

    // The card closed: the list keeps Mehmet, whatever another window writes for its party.
    card->close();
    pump();
    db::setParameter("musterino", {{"musterino", ahmet_}});
    show(s);
    EXPECT_EQ(listed(s, l.field), QStringList{l.mehmets});
    s->close();
    pump();

    // Opened from an empty card, which is then filled.
    card = open();
    (l.sales ? card->Command20 : card->Command21)->click();
    pump();
    s = qobject_cast<reports::PartyDocuments*>(windows::find(QString::fromLatin1(l.window)));
    ASSERT_TRUE(s);
    EXPECT_TRUE(listed(s, l.field).isEmpty());
    card->customerChosen(AccountTest::card(ahmet_));
    show(s);
    EXPECT_EQ(listed(s, l.field), QStringList{l.ahmets});
    s->close();
    card->close();
    pump();
  }
}
