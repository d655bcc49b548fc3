// The four paper registers read whole at their declared size: the card's party box shows the
// name from its first letter, and the grid's columns, the remark included, fit its width.
#include <QLayout>
#include <QPushButton>
#include <QListWidget>
#include <QRadioButton>

#include "PaperWindowsFixture.h"
#include "WholeCells.h"

namespace {
class PaperLayoutTest : public PaperWindowsTest {};

// With DENVO_SCREENSHOTS naming a folder, the window as it is drawn is saved there.
void saveShot(QWidget* w, const QString& name) {
  const QString folder = qEnvironmentVariable("DENVO_SCREENSHOTS");
  if (folder.isEmpty()) return;
  QTest::qWait(50);
  w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

TEST_F(PaperLayoutTest, TheCardAndTheGridReadWholeAtTheWindowsSize) {
  const QString due = iso(today.addMonths(1));
  // A paper of each register, as full as a user's: a part-paid cheque taken with a sale.
  db::insert("musteriçeki", {{"musterino", kaya}, {"çekno", "TR-0012345678"}, {"borçlu", "Ahmet Kaya"},
                             {"tutarı", 1234567.89}, {"ödeme", 234567.89}, {"tarih", iso(today)},
                             {"vadetarihi", due}, {"ayrıntı", "Kısmen Ödendi"}, {"aciklama", "Satış - Cari çeki"}});
  db::insert("musterisenedi", {{"musterino", kaya}, {"senetno", "TR-0012345678"}, {"borçlu", "Ahmet Kaya"},
                               {"tutarı", 1234567.89}, {"tarih", iso(today)}, {"vadetarihi", due}});
  for (const auto& [table, number] : {std::pair{"çek", "çekno"}, {"senet", "senetno"}})
    db::insert(QString::fromUtf8(table), {{QString::fromUtf8(number), "TR-0012345678"}, {"alacaklı", "Ahmet Kaya"},
                                          {"tutarı", 1234567.89}, {"tarih", iso(today)}, {"vadetarihi", due},
                                          {"ayrıntı", "Kısmen Ödendi"}});
  for (const char* name : {"Form9", "Form10", "Form7", "Form8"}) {
    SCOPED_TRACE(name);
    auto* w = open<PaperWindow>(name);
    ASSERT_NE(w, nullptr);
    w->layout()->activate();
    pump();
    const bool customers = name == std::string("Form9") || name == std::string("Form10");
    if (customers) {
      // The customer found by the start of the surname, the list of found names closed.
      type(box(w, "Text9"), "Ka");
      key(w->List1, Qt::Key_Return);
      ASSERT_EQ(w->Label12->text(), QString::number(kaya));
    }
    // All papers: the grid and the card of the first.
    const bool notes = name == std::string("Form10") || name == std::string("Form8");
    w->findChild<QRadioButton*>(QString::fromLatin1(notes ? "Option10" : "Option7"))->click();
    pump();
    ASSERT_EQ(w->Adodc1.recordCount(), 1);
    select(w, w->Adodc1.value(0, "id").toLongLong());
    EXPECT_EQ(box(w, "Text4")->text(), QStringLiteral("Ahmet Kaya"));
    expectWholeText(box(w, "Text4"));
    expectWholeCells(w->DataGrid1);
    if (customers) {
      // New proposes the customer's name as the debtor.
      QTest::mouseClick(w->Command1, Qt::LeftButton);
      pump();
      EXPECT_EQ(box(w, "Text4")->text(), QStringLiteral("Ahmet Kaya"));
      expectWholeText(box(w, "Text4"));
    }
    saveShot(w, QString::fromLatin1(name));
    w->close();
    pump();
  }
}
}  // namespace
