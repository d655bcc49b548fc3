// The expense windows on the table-editor frame: entries of a day, their checks and messages,
// the expense types and the hand-over of a type.
#include <QClipboard>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "NumberTexts.h"
#include "TreasuryFixture.h"
#include "payments/TableEditor.h"
#include "treasury/Expenses.h"

namespace {
// Works the expense window Form17 and the expense type window Form18 by key and button, and checks
// the stored rows, the messages and the lists. Both follow one cycle: F2 starts an entry, F3
// changes the current one, F4 saves and F7 deletes, with the boxes of Form17 locked while
// browsing. The date box of Form17 decides which day is listed and into which day a save goes.
// Form18 hands a saved type back with F11 or Command6, and Form17 takes it while an entry is being
// edited.
class ExpenseWindowsTest : public TreasuryTest {
 protected:
  // Returns the new row's id, which an expense later stores in `kartno` when this type is picked.
  static qint64 addType(const char* name) {
    return db::insert(QStringLiteral("masraftipi"), {{"masraftipi", QString::fromUtf8(name)}});
  }
};

TEST_F(ExpenseWindowsTest, AnEntryIsCheckedThenSavedIntoTheDayShown) {
  auto* w = open<Form17>("Form17");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Masraf Kartları"));
  EXPECT_TRUE(w->Text1->isReadOnly());
  EXPECT_FALSE(w->Command2->isEnabled());
  EXPECT_FALSE(w->Command5->isEnabled());
  QTest::keyClick(w->DataGrid1, Qt::Key_F4);  // save while browsing: nothing
  EXPECT_TRUE(msgs_->empty());

  // Day and month are both at most 12, so a date read the wrong way round would turn into the
  // valid 3 May, which is looked at further down.
  const QDate day(2026, 3, 5);
  w->DTPicker1->setDate(day);
  QTest::keyClick(w->DataGrid1, Qt::Key_F2);
  EXPECT_FALSE(w->Text1->isReadOnly());
  EXPECT_TRUE(w->Command5->isEnabled());
  struct Case {
    const char* type;
    const char* amount;
    const char* text;
    const char* title;
  };
  // The first case has a good amount and no type, the other two a type and no usable amount, so
  // each check is met alone. The two titles differ by the exclamation mark.
  const Case refused[] = {
      {"", "30", "Masraf tipini giriniz veya listeden(...) ekleyiniz!", "Uyarı!"},
      {"Kira", "", "Masraf tutarını girmeden ekleyemezsiniz!", "Uyarı"},
      {"Kira", "otuz", "Masraf tutarını girmeden ekleyemezsiniz!", "Uyarı"}};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.amount);
    msgs_->clear();
    type(w->Text1, QString::fromUtf8(c.type));
    type(w->Text2, QString::fromUtf8(c.amount));
    QTest::keyClick(w->Text2, Qt::Key_F4);
    EXPECT_EQ(msgs_->lastText(), QString::fromUtf8(c.text));
    EXPECT_EQ(msgs_->lastTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(countOf(QStringLiteral("masraf")), 0);
    // The button is still enabled after a refusal: the entry stays open and can be corrected.
    EXPECT_TRUE(w->Command2->isEnabled());
  }
  // The type "Kira" is still in its box from the last refused case, so a good amount is enough to
  // make the entry valid.
  type(w->Text2, QStringLiteral("30,5"));
  w->Text5->setPlainText(QStringLiteral("Mart kirası"));
  QTest::keyClick(w->Text2, Qt::Key_F4);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Değişiklikler Başarıyla Kaydedildi"));
  EXPECT_EQ(msgs_->lastTitle(), QStringLiteral("Bilgi"));
  const auto saved = rowsOf(QStringLiteral("SELECT * FROM masraf"));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]["tarih"], QStringLiteral("2026-03-05"));
  EXPECT_EQ(saved[0]["masraftipi"], QStringLiteral("Kira"));
  EXPECT_EQ(saved[0]["masraftutarı"].toDouble(), 30.5);
  EXPECT_EQ(saved[0]["açıklama"], QStringLiteral("Mart kirası"));
  EXPECT_TRUE(saved[0]["kartno"].isNull()) << "a typed type has no number";
  EXPECT_TRUE(w->Text1->isReadOnly());
  // After the save the box shows the stored number with two decimals, not the "30,5" that was
  // typed.
  EXPECT_EQ(w->Text2->text(), QStringLiteral("30,50"));
  EXPECT_EQ(w->DataGrid1->model()->index(0, 2).data().toString(), QStringLiteral("30,50 YTL"));
  // The day an entry was added reads as every date column does.
  EXPECT_EQ(w->DataGrid1->model()->index(0, 0).data().toString(), QStringLiteral("05.03.2026"));

  // 3 May is another day than 5 March.
  w->DTPicker1->setDate(QDate(2026, 5, 3));
  EXPECT_EQ(w->DataGrid1->model()->rowCount(), 0);
  w->DTPicker1->setDate(day);
  EXPECT_EQ(w->DataGrid1->model()->rowCount(), 1);

  // A change keeps the entry in its day.
  QTest::keyClick(w->DataGrid1, Qt::Key_F3);
  type(w->Text2, QStringLiteral("31"));
  QTest::keyClick(w->Text2, Qt::Key_F4);
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT masraftutarı FROM masraf")).toDouble(), 31.0);
  // Still one row: saving after F3 updates the entry instead of adding a second one.
  EXPECT_EQ(countOf(QStringLiteral("masraf")), 1);
}

// An amount is stored at the two decimals the list and the box show, rounded as they round it.

// The table editor's amount box: the point key is dropped as typed, and a pasted text goes through
// the one number reader, so each text of the number table saves what the reader makes of it or is
// refused with the box's message.
TEST_F(ExpenseWindowsTest, APastedAmountIsReadAsTurkishWritesIt) {
  auto* w = open<Form17>("Form17");
  ASSERT_NE(w, nullptr);
  for (const numbertexts::Case& c : numbertexts::kCases) {
    SCOPED_TRACE(c.text);
    // The row is deleted behind the window's back, so the editor must reload before F2, or it
    // would still list the entry of the round before.
    db::exec("DELETE FROM masraf");
    w->editor()->reload();
    QTest::keyClick(w->DataGrid1, Qt::Key_F2);
    type(w->Text1, QStringLiteral("Kira"));
    QApplication::clipboard()->setText(QString::fromUtf8(c.text));
    w->Text2->setFocus();
    QTest::keyClick(w->Text2, Qt::Key_V, Qt::ControlModifier);
    // Cleared after the paste and just before F4, so the text checked below can come from the save
    // alone.
    msgs_->clear();
    QTest::keyClick(w->Text2, Qt::Key_F4);
    if (c.amount) {
      EXPECT_EQ(msgs_->lastText(), QStringLiteral("Değişiklikler Başarıyla Kaydedildi"));
      EXPECT_DOUBLE_EQ(db::scalar("SELECT masraftutarı FROM masraf").toDouble(), *c.amount);
    } else {
      EXPECT_EQ(msgs_->lastText(), QStringLiteral("Masraf tutarını girmeden ekleyemezsiniz!"));
      EXPECT_EQ(countOf(QStringLiteral("masraf")), 0);
      // A refused entry is still being edited; dropping it brings the window back to browsing,
      // where F2 can start the next case.
      w->editor()->drop();
    }
  }
  // Typed key by key, the point never reaches the box.
  QTest::keyClick(w->DataGrid1, Qt::Key_F2);
  type(w->Text2, QStringLiteral("1.500"));
  // With the point gone the typed text is 1500, the value that a thousands point would have meant
  // as well.
  EXPECT_EQ(w->Text2->text(), QStringLiteral("1500"));
}
// Amounts are rounded to two decimals before they are stored, with halves going up. 0,125 shows it
// best: rounding halves to the even digit would give 0,12, while 0,13 is expected. The list must
// show the same number that is stored.
TEST_F(ExpenseWindowsTest, AnAmountIsStoredAsTheListShowsIt) {
  auto* w = open<Form17>("Form17");
  ASSERT_NE(w, nullptr);
  const struct {
    const char* typed;
    double stored;
    const char* shown;
  } cases[] = {{"10,555", 10.56, "10,56 YTL"}, {"10,554", 10.55, "10,55 YTL"}, {"0,125", 0.13, "0,13 YTL"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    db::exec(QStringLiteral("DELETE FROM masraf"));
    w->DTPicker1->setDate(QDate(2026, 3, 6));
    QTest::keyClick(w->DataGrid1, Qt::Key_F2);
    type(w->Text1, QStringLiteral("Kira"));
    type(w->Text2, QString::fromUtf8(c.typed));
    QTest::keyClick(w->Text2, Qt::Key_F4);
    EXPECT_DOUBLE_EQ(db::scalar(QStringLiteral("SELECT masraftutarı FROM masraf")).toDouble(), c.stored);
    EXPECT_EQ(w->DataGrid1->model()->index(0, 2).data().toString(), QString::fromUtf8(c.shown));
  }
}

TEST_F(ExpenseWindowsTest, DeleteTellsOfADeletionOnlyWhenARowWentAway) {
  // Stored before the window opens, and dated today, because that is the day the window lists
  // first.
  db::insert(QStringLiteral("masraf"),
             {{"tarih", iso(QDate::currentDate())}, {"masraftipi", "Su"}, {"masraftutarı", 12}});
  auto* w = open<Form17>("Form17");
  ASSERT_EQ(w->DataGrid1->model()->rowCount(), 1);
  QTest::keyClick(w->DataGrid1, Qt::Key_F7);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Kayıt Başarıyla Silindi!"));
  EXPECT_EQ(countOf(QStringLiteral("masraf")), 0);
  msgs_->clear();
  // The list is empty now, so neither the key nor the button may speak of a deletion.
  QTest::keyClick(w->DataGrid1, Qt::Key_F7);
  QTest::mouseClick(w->Command4, Qt::LeftButton);
  EXPECT_TRUE(msgs_->empty());
}

// A day typed whole into the date box while an entry is typed lists that day and keeps the
// entry: F4 saves it into the day the box shows, and says so.
TEST_F(ExpenseWindowsTest, AnEntrySavesIntoTheDayTypedMeanwhileAndClosingDropsOne) {
  const QDate other = QDate::currentDate().addDays(-1);
  db::insert(QStringLiteral("masraf"), {{"tarih", iso(other)}, {"masraftipi", "Kira"}, {"masraftutarı", 500}});
  auto* w = open<Form17>("Form17");
  QTest::keyClick(w->DataGrid1, Qt::Key_F2);
  type(w->Text1, QStringLiteral("Su"));
  type(w->Text2, QStringLiteral("30"));
  w->DTPicker1->setFocus();
  // The keys pass through the date box one by one while an entry is open; neither the unfinished
  // dates on the way nor the change of list may lose what was typed.
  QTest::keyClicks(w->DTPicker1, other.toString(QStringLiteral("dd.MM.yyyy")));
  msgs_->clear();
  // Pressed in the date box, not in an entry box: F4 has to save from there too, and with exactly
  // one message.
  QTest::keyClick(w->DTPicker1, Qt::Key_F4);
  EXPECT_EQ(w->DTPicker1->date(), other);
  EXPECT_FALSE(w->editor()->editing());
  ASSERT_EQ(msgs_->calls().size(), 1u);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Değişiklikler Başarıyla Kaydedildi"));
  const auto saved = rowsOf(QStringLiteral("SELECT tarih, masraftipi, masraftutarı FROM masraf ORDER BY id"));
  // Ordered by id, so index 0 is the Kira row stored at the start and index 1 the entry just
  // saved.
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[1].value("tarih").toString(), iso(other));
  EXPECT_EQ(saved[1].value("masraftipi").toString(), QStringLiteral("Su"));
  EXPECT_DOUBLE_EQ(saved[1].value("masraftutarı").toDouble(), 30);
  EXPECT_EQ(w->DataGrid1->model()->rowCount(), 2) << "the day shown lists both";

  // A change carried to another day by the picker goes with it.
  w->editor()->selectRow(0);
  QTest::keyClick(w->DataGrid1, Qt::Key_F3);
  // Moving the date during a change keeps the edit open and moves the entry: one row lands in
  // today and the count stays at two, so it was not copied.
  w->DTPicker1->setDate(QDate::currentDate());
  EXPECT_TRUE(w->editor()->editing());
  QTest::keyClick(w->DataGrid1, Qt::Key_F4);
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT count(*) FROM masraf WHERE tarih = ?"), {iso(QDate::currentDate())})
                .toInt(),
            1);
  EXPECT_EQ(countOf(QStringLiteral("masraf")), 2);

  db::exec(QStringLiteral("DELETE FROM masraf"));
  QTest::keyClick(w->DataGrid1, Qt::Key_F2);
  type(w->Text1, QStringLiteral("Kira"));
  // Closing with an unsaved entry drops it, so the table stays empty.
  w->close();
  pump();
  EXPECT_EQ(countOf(QStringLiteral("masraf")), 0);
}

TEST_F(ExpenseWindowsTest, APickedTypeLandsOnlyInAnEntryBeingEdited) {
  addType("Elektrik");
  const qint64 kira = addType("Kira");
  auto* w = open<Form17>("Form17");

  // Browsing: the type is not taken.
  QTest::keyClick(w->DataGrid1, Qt::Key_F5);
  auto* types = dynamic_cast<Form18*>(windows::find(QStringLiteral("Form18")));
  ASSERT_NE(types, nullptr);
  // Row 1 is Kira, the second of the two types. The window was only browsing, so the pick closes
  // the type list and leaves the expense box empty.
  types->editor()->selectRow(1);
  QTest::keyClick(types->DataGrid1, Qt::Key_F11);
  pump();
  EXPECT_EQ(windows::find(QStringLiteral("Form18")), nullptr);
  EXPECT_TRUE(w->Text1->text().isEmpty());

  QTest::keyClick(w->DataGrid1, Qt::Key_F2);
  QTest::mouseClick(w->Command5, Qt::LeftButton);
  types = dynamic_cast<Form18*>(windows::find(QStringLiteral("Form18")));
  ASSERT_NE(types, nullptr);
  types->editor()->selectRow(1);
  QTest::mouseClick(types->Command6, Qt::LeftButton);
  pump();
  EXPECT_EQ(w->Text1->text(), QStringLiteral("Kira"));
  // Text3 carries the number of the picked type, which the save writes to `kartno`.
  EXPECT_EQ(w->Text3->text(), QString::number(kira));
  type(w->Text2, QStringLiteral("500"));
  QTest::keyClick(w->Text2, Qt::Key_F4);
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT kartno FROM masraf")).toLongLong(), kira);

  // Retyping the name keeps the number.
  QTest::keyClick(w->DataGrid1, Qt::Key_F3);
  // The name is free text beside the number: overtyping it changes what the entry is called but
  // not the type it belongs to.
  type(w->Text1, QStringLiteral("Dükkan kirası"));
  QTest::keyClick(w->Text1, Qt::Key_F4);
  EXPECT_EQ(db::scalar(QStringLiteral("SELECT kartno FROM masraf")).toLongLong(), kira);
}

// Follows a type through an empty save, a pick before saving, a double name, a search and a
// deletion. In this window Text1 is the name and Text2 the search box.
TEST_F(ExpenseWindowsTest, TypesAreKeptSearchedAndPickedOnlyWhenSaved) {
  auto* t = open<Form18>("Form18");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->windowTitle(), QStringLiteral("Masraf Tipi Ekle"));
  EXPECT_FALSE(t->Command3->isEnabled());
  QTest::keyClick(t->DataGrid1, Qt::Key_F2);
  QTest::keyClick(t->Text1, Qt::Key_F4);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Masraf tipine boş değer girilemez!"));
  EXPECT_EQ(msgs_->last().icon, msg::Icon::Critical);
  // An unsaved type is not handed on.
  type(t->Text1, QStringLiteral("Yakıt"));
  msgs_->clear();
  QTest::keyClick(t->Text1, Qt::Key_F11);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Boş giriş yapmamalısınız!"));
  EXPECT_EQ(windows::find(QStringLiteral("Form18")), t);
  msgs_->clear();
  QTest::keyClick(t->Text1, Qt::Key_F4);
  EXPECT_TRUE(msgs_->empty()) << "a type is saved without a message";
  QTest::keyClick(t->DataGrid1, Qt::Key_F2);
  type(t->Text1, QStringLiteral("Yakıt"));
  QTest::keyClick(t->Text1, Qt::Key_F4);
  EXPECT_EQ(countOf(QStringLiteral("masraftipi")), 2) << "names need not be unique";

  // The search finds "Yakıt" from "yak", so part of the name in small letters is enough.
  type(t->Text2, QStringLiteral("yak"));
  EXPECT_EQ(t->DataGrid1->model()->rowCount(), 2);
  type(t->Text2, QStringLiteral("Kira"));
  EXPECT_EQ(t->DataGrid1->model()->rowCount(), 0);
  // The search left no row, so there is no current type: F11 is refused with the message and F7
  // does nothing.
  QTest::keyClick(t->Text2, Qt::Key_F11);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Boş giriş yapmamalısınız!"));
  msgs_->clear();
  QTest::keyClick(t->Text2, Qt::Key_F7);
  EXPECT_TRUE(msgs_->empty()) << "no current type, nothing deleted";
  // Emptying the search brings both rows back and gives F7 something to delete.
  t->Text2->clear();
  QTest::keyClick(t->DataGrid1, Qt::Key_F7);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Kayıt başarı ile silindi!"));
  EXPECT_EQ(countOf(QStringLiteral("masraftipi")), 1);

  // With the expense window closed the pick only closes this one.
  QTest::keyClick(t->DataGrid1, Qt::Key_F11);
  pump();
  EXPECT_EQ(windows::find(QStringLiteral("Form18")), nullptr);
  EXPECT_EQ(windows::find(QStringLiteral("Form17")), nullptr);
}
}  // namespace
