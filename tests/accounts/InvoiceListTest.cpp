/*
 * Drives the invoice lists and the sale detail from the customer card, as a user would, and checks
 * what they show and what they hand over. The card writes its customer to the `musterino`
 * parameter, the list window shows that customer's documents, and düzelt() stores the chosen
 * document number in `düzeltno` before a correction window is opened to read it. Sales go through
 * `satisno` and purchases through `alisno`, so the tests also check that the other column is left
 * alone. SetUp supplies the documents that the tests share.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>

#include "AccountFixture.h"
#include "accounts/Form6.h"
#include "accounts/InvoiceList.h"

namespace {
// A correction window as its folder will register it: it reads `düzeltno` once, when it opens.
class StandIn : public QWidget {
 public:
  // Takes the number in the constructor, so `number` shows what `düzeltno` held at the moment the
  // window was made. A later hand-off does not change it.
  StandIn(const QString& name, const QString& field) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    number = db::scalar(QStringLiteral("SELECT %1 FROM düzeltno").arg(field)).toLongLong();
  }
  qint64 number = 0;
};

class InvoiceLists : public AccountTest {
 protected:
  qint64 party_ = 0;
  // Of the sales, 11 and 12 belong in the customer's list. The other three must stay out of it: 13
  // has no invoice number, 14 is a return ("İade") and 15 is another customer's.
  void SetUp() override {
    AccountTest::SetUp();
    party_ = addCustomer("Ayşe", "Yılmaz");
    const qint64 other = addCustomer("Ali", "Kaya");
    summary("satışayrıntı", "satışkodu", 11, party_, "A-1", "2024-02-01", "Açık Hsp.", 100, 18);
    summary("satışayrıntı", "satışkodu", 12, party_, "A-2", "2024-03-01", "Taksitli", 50, 9);
    summary("satışayrıntı", "satışkodu", 13, party_, "", "2024-03-02", "Açık Hsp.", 7, 1);
    summary("satışayrıntı", "satışkodu", 14, party_, "R-1", "2024-03-03", "İade", 20, 2);
    summary("satışayrıntı", "satışkodu", 15, other, "B-1", "2024-03-04", "Açık Hsp.", 999, 1);
    summary("stokgirişayrıntı", "girişkodu", 21, party_, "G-1", "2024-01-10", "Açık Hsp.", 80, 8);
    // Two different starting numbers make it visible which column a hand-off wrote and which it
    // left.
    db::exec("UPDATE düzeltno SET alisno = 5, satisno = 6");
    db::setParameter("musterino", {{"musterino", party_}});
  }
  // Writes the summary row of one document with `tutar` as net plus VAT, so 100 and 18 are listed
  // as 118. `table` and `key` choose between sale and purchase.
  static void summary(const char* table, const char* key, qint64 n, qint64 party, const char* invoice,
                      const char* day, const char* kind, double net, double vat) {
    db::insert(QString::fromUtf8(table),
               {{QString::fromUtf8(key), n}, {"carino", party}, {"faturano", QString::fromLatin1(invoice)},
                {"satistarihi", QString::fromLatin1(day)}, {"ayrıntı", QString::fromUtf8(kind)},
                {"toplam", net}, {"kdvtoplam", vat}, {"tutar", net + vat}});
  }
  // As the user makes it: press, release, double-click.
  static void doubleClick(QTableView* g, int row, int column) {
    // visualRect() is in viewport coordinates, so the clicks go to the viewport and not to the
    // table widget.
    const QPoint at = g->visualRect(g->model()->index(row, column)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
  }
  static QStringList column(QTableView* g, int c) {
    QStringList out;
    for (int r = 0; r < g->model()->rowCount(); ++r) out << g->model()->index(r, c).data().toString();
    return out;
  }
};
}  // namespace

TEST_F(InvoiceLists, SalesInvoicesOfThePartyNewestFirstAndTheHandOff) {
  Form4* card = open();
  card->customerChosen(AccountTest::card(party_));
  card->Command16->click();
  auto* w = qobject_cast<InvoiceListWindow*>(windows::find("Form5"));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Satış Faturaları"));
  // A-2 is dated a month after A-1 and comes first. The totals below cover the same two rows: 100
  // + 50 net, 18 + 9 VAT, 177 together.
  EXPECT_EQ(column(w->DataGrid2, 1), (QStringList{"A-2", "A-1"}));
  EXPECT_EQ(column(w->DataGrid2, 7), (QStringList{"59,00 YTL", "118,00 YTL"}));
  EXPECT_EQ(w->Label24->text(), QStringLiteral("150,00 YTL"));
  EXPECT_EQ(w->Label22->text(), QStringLiteral("27,00 YTL"));
  EXPECT_EQ(w->Label20->text(), QStringLiteral("177,00 YTL"));

  // Counts the windows made, to tell a new window from one brought forward.
  int opened = 0;
  windows::registerFactory("Form118", [&]() -> QWidget* {
    ++opened;
    return new StandIn("Form118", "satisno");
  });
  // Row 1 is the older invoice, A-1, which is document 11.
  doubleClick(w->DataGrid2, 1, 3);
  EXPECT_EQ(db::scalar("SELECT satisno FROM düzeltno").toLongLong(), 11);
  EXPECT_EQ(db::scalar("SELECT alisno FROM düzeltno").toLongLong(), 5);
  auto* first = dynamic_cast<StandIn*>(windows::find("Form118"));
  ASSERT_TRUE(first);
  // The window read 11 while it was being made, so the number must have been stored before the
  // window was opened.
  EXPECT_EQ(first->number, 11);
  // A second hand-off brings the open window forward with the document it holds.
  w->DataGrid2->setCurrentIndex(w->DataGrid2->model()->index(0, 0));
  EXPECT_TRUE(w->düzelt());
  // The table holds the new number although the open window still shows the old one.
  EXPECT_EQ(db::scalar("SELECT satisno FROM düzeltno").toLongLong(), 12);
  EXPECT_EQ(windows::find("Form118"), first);
  EXPECT_EQ(first->number, 11);
  EXPECT_EQ(opened, 1);
}

TEST_F(InvoiceLists, PurchaseInvoicesHandOverThePurchaseNumber) {
  Form4* card = open();
  card->customerChosen(AccountTest::card(party_));
  card->Command18->click();
  auto* w = qobject_cast<InvoiceListWindow*>(windows::find("Form76"));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Faturalar"));
  EXPECT_EQ(column(w->DataGrid2, 1), (QStringList{"G-1"}));
  w->DataGrid2->setCurrentIndex(w->DataGrid2->model()->index(0, 0));
  EXPECT_TRUE(w->düzelt());
  EXPECT_EQ(db::scalar("SELECT alisno FROM düzeltno").toLongLong(), 21);
  // A purchase leaves the sale number at the value from SetUp.
  EXPECT_EQ(db::scalar("SELECT satisno FROM düzeltno").toLongLong(), 6);
}

TEST_F(InvoiceLists, AnEmptyListHandsOverNothing) {
  // No document belongs to customer 0, so the list opens with no rows. Its totals read as zero,
  // not as blank.
  db::setParameter("musterino", {{"musterino", 0}});
  auto* w = qobject_cast<InvoiceListWindow*>(windows::show("Form5"));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->DataGrid2->model()->rowCount(), 0);
  EXPECT_EQ(w->Label20->text(), QStringLiteral("0,00 YTL"));
  // With no row to take a number from, düzelt() returns false and `satisno` keeps its 6.
  EXPECT_FALSE(w->düzelt());
  EXPECT_EQ(db::scalar("SELECT satisno FROM düzeltno").toLongLong(), 6);
}

// The three instalments cover a sale with its rows, a sale number that has no rows, and no sale
// number. They are double-clicked in the order they were inserted.
TEST_F(InvoiceLists, SaleDetailOfTheInstalmentRow) {
  db::insert("satış", {{"satışkodu", 11}, {"ürünisim", "Çay"}, {"miktar", 2.0}, {"toplam", 100.0},
                       {"kdvtutar", 18.0}, {"toplamsatış", 118.0}, {"kdv", 18}});
  // Adds the two amounts that summary() does not write: 120 before discount and 2 discount, which
  // agrees with the total of 118.
  db::exec("UPDATE satışayrıntı SET iskontosuztutar = 120, iskonto = 2 WHERE satışkodu = 11");
  db::insert("taksit", {{"musterino", party_}, {"borç", 118.0}, {"satışkodu", 11}});
  db::insert("taksit", {{"musterino", party_}, {"borç", 10.0}, {"satışkodu", 77}});
  db::insert("taksit", {{"musterino", party_}, {"borç", 5.0}});
  Form4* card = open();
  card->customerChosen(AccountTest::card(party_));
  card->Option2->click();
  ASSERT_EQ(rows(card->DataGrid1), 3);
  const auto dclick = [&](int row) { doubleClick(card->DataGrid1, row, 1); };
  dclick(0);
  auto* d = qobject_cast<Form6*>(windows::find("Form6"));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->DataGrid1->model()->rowCount(), 1);
  EXPECT_EQ(d->Label15->text(), QStringLiteral("100,00 YTL"));
  EXPECT_EQ(d->Label24->text(), QStringLiteral("18,00 YTL"));
  EXPECT_EQ(d->Label28->text(), QStringLiteral("120,00 YTL"));
  EXPECT_EQ(d->Label1->text(), QStringLiteral("2,00 YTL"));
  EXPECT_EQ(d->Label9->text(), QStringLiteral("118,00 YTL"));
  // A sale whose rows are gone: an empty grid and empty totals, in the window already open.
  dclick(1);
  EXPECT_EQ(windows::find("Form6"), d);
  EXPECT_EQ(d->DataGrid1->model()->rowCount(), 0);
  EXPECT_TRUE(d->Label9->text().isEmpty());
  // Drops earlier messages, so the one checked next comes from the third row.
  msgs_->clear();
  dclick(2);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Bu Satış Kaydı Yok Veya Elle Satış Yapılmış!"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Bilgi"));
  EXPECT_EQ(msgs_->last().icon, msg::Icon::None);  // a notice, not a warning
}

// The buttons have to write the card's customer again on each click. If they relied on the value
// written when the customer was chosen, the windows would open on the other one.
TEST_F(InvoiceLists, EachListButtonShowsTheCardsPartyWhateverAnotherWindowWroteSince) {
  // SetUp keeps this customer's number in a local variable, so it is looked up by name.
  const qint64 other = db::scalar("SELECT müşterino FROM musteri WHERE adı = 'Ali'").toLongLong();
  Form4* card = open();
  card->customerChosen(AccountTest::card(party_));
  const std::pair<QAbstractButton*, const char*> buttons[] = {
      {card->Command16, "Form5"},   {card->Command17, "Form77"},  {card->Command18, "Form76"},
      {card->Command19, "Form104"}, {card->Command20, "Form105"}, {card->Command21, "Form106"}};
  for (const auto& [button, window] : buttons) {
    SCOPED_TRACE(window);
    // The invoice windows' price history writes its own party here.
    db::setParameter("musterino", {{"musterino", other}});
    button->click();
    pump();
    // Checked before the window's contents, as the parameter is what the list was opened with.
    EXPECT_EQ(parameterParty(), party_);
    QWidget* shown = windows::find(QString::fromLatin1(window));
    ASSERT_TRUE(shown);
    // The rows are compared for the sales list alone; for the other windows the parameter and the
    // opened window are the check.
    if (auto* list = qobject_cast<InvoiceListWindow*>(shown); list && QLatin1String(window) == "Form5")
      EXPECT_EQ(column(list->DataGrid2, 1), (QStringList{"A-2", "A-1"}));
    shown->close();
    pump();
  }
}

// An invoice list left open for one party and brought forward by the card for another lists the
// other party's invoices and totals, and hands over only those.
TEST_F(InvoiceLists, AListBroughtForwardForAnotherPartyListsThatParty) {
  const qint64 other = db::scalar("SELECT müşterino FROM musteri WHERE adı = 'Ali'").toLongLong();
  // SetUp gives the second customer no purchase, so without this row the purchase list would have
  // nothing to switch to.
  summary("stokgirişayrıntı", "girişkodu", 22, other, "H-1", "2024-01-11", "Açık Hsp.", 40, 4);
  struct Case {
    // A pointer to member, because each case opens its own card and the button exists only once
    // that card does.
    QAbstractButton* Form4::*button;
    const char* window;
    QStringList mine, others;
    const char* othersTotal;
    const char* field;
    qint64 handedOver;
  };
  // The expected totals are net plus VAT of the other customer's single document: 999 + 1 for the
  // sale and 40 + 4 for the purchase.
  const Case cases[] = {{&Form4::Command16, "Form5", {"A-2", "A-1"}, {"B-1"}, "1000,00 YTL", "satisno", 15},
                        {&Form4::Command18, "Form76", {"G-1"}, {"H-1"}, "44,00 YTL", "alisno", 22}};
  windows::registerFactory("Form118", [] { return new StandIn("Form118", "satisno"); });
  windows::registerFactory("Form113", [] { return new StandIn("Form113", "alisno"); });
  for (const Case& k : cases) {
    SCOPED_TRACE(k.window);
    Form4* card = open();
    card->customerChosen(AccountTest::card(party_));
    (card->*k.button)->click();
    pump();
    auto* w = qobject_cast<InvoiceListWindow*>(windows::find(QString::fromLatin1(k.window)));
    ASSERT_TRUE(w);
    ASSERT_EQ(column(w->DataGrid2, 1), k.mine);

    // The list stays open while the card moves on, so the next click meets a window filled for the
    // first customer.
    card->customerChosen(AccountTest::card(other));
    (card->*k.button)->click();
    pump();
    // The same pointer shows that the existing window was refilled and not replaced by a new one.
    ASSERT_EQ(windows::find(QString::fromLatin1(k.window)), w) << "the open list is brought forward";
    EXPECT_EQ(column(w->DataGrid2, 1), k.others);
    EXPECT_EQ(w->Label20->text(), QString::fromUtf8(k.othersTotal));
    // Row 0 now has to be the other customer's document. A number left from the first filling
    // would hand over 12 or 21 in place of 15 or 22.
    w->DataGrid2->setCurrentIndex(w->DataGrid2->model()->index(0, 0));
    EXPECT_TRUE(w->düzelt());
    EXPECT_EQ(db::scalar(QStringLiteral("SELECT %1 FROM düzeltno").arg(QString::fromLatin1(k.field))).toLongLong(),
              k.handedOver);
    w->close();
    card->close();
    pump();
  }
}
