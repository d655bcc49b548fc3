// A document window closed with lines, answered "Hayır", without the right to cancel: the
// document is finished instead, and the user reads that it was saved only once it was. A finish
// that refuses (a discount above the total) says why and nothing else; a finish that opens a
// payment dialog says it when the dialog confirms, and nothing when the dialog is left.
#include "DocumentWindowsFixture.h"
#include "documents/Notices.h"
#include "payments/SettlementDialog.h"
#include "payments/Windows.h"

namespace {

class SavedNoticeTest : public DocumentWindowsTest {
 protected:
  void SetUp() override {
    DocumentWindowsTest::SetUp();
    payments::registerWindows();
  }
  // The windows whose close without the right finishes the document instead.
  static bool finishesInstead(const doc::Policy& p) {
    return p.closeAsks && !p.cancelRight.isEmpty() && p.closeRefused == doc::CloseRefused::FinishInstead;
  }
  int savedNotices() const { return messages(doc::message(doc::Notice::NoCancelRight).text); }
  static int summaries() { return db::scalar("SELECT count(*) FROM satışayrıntı").toInt(); }
  // Esc on the window, "Hayır" to the question.
  void closeAnsweringNo(doc::DocumentFrame* w) {
    msgs_->clear();
    msgs_->answerNext(msg::Answer::No);
    key(w->Text1, Qt::Key_Escape);
    pump();
  }
};

TEST_F(SavedNoticeTest, ARefusedFinishIsNotAnnouncedAsSavedAndAFinishedOneIs) {
  int tried = 0;
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    session::login(1);
    QPointer<doc::DocumentFrame> w = withOneLine(c);
    ASSERT_FALSE(w.isNull());
    if (!finishesInstead(w->policy())) {
      delete w.data();
      continue;
    }
    ++tried;
    loginWithout({qPrintable(w->policy().cancelRight)});
    const qint64 number = w->documentNumber();
    const int before = summaries();

    // A discount above the document's total: the finish refuses it.
    w->Text9->setText("500");
    const QStringList lines = storedLines();
    closeAnsweringNo(w);
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(msgs_->lastText(), "Hatalı İskonto Girişi");
    EXPECT_EQ(savedNotices(), 0) << "nothing was saved";
    EXPECT_EQ(summaries(), before);
    EXPECT_EQ(storedLines(), lines);
    EXPECT_EQ(w->documentNumber(), number);

    // With a discount it can take, and the kind that closes at once: saved, then said.
    w->Text9->setText("0");
    if (!w->policy().cashKind.isEmpty() && w->Combo2->isVisible()) w->Combo2->setEditText(w->policy().cashKind);
    closeAnsweringNo(w);
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(savedNotices(), 1);
    EXPECT_EQ(msgs_->lastText(), doc::message(doc::Notice::NoCancelRight).text);
    EXPECT_EQ(summaries(), before + 1);
    EXPECT_NE(w->documentNumber(), number);
    delete w.data();
    db::exec("DELETE FROM satış WHERE satışkodu <> 50");
    db::exec("DELETE FROM stokgiriş WHERE alışkodu NOT IN (40, 900)");
  }
  EXPECT_GE(tried, 3);
}

// The sales invoice on open account: the close opens the payment dialog, and the notice waits
// for the dialog's confirmation; a dialog left with Esc saved nothing and says nothing.
TEST_F(SavedNoticeTest, AFinishThroughAPaymentDialogIsAnnouncedWhenTheDialogConfirms) {
  QPointer<doc::DocumentFrame> w = withOneLine(kWindows[1]);
  ASSERT_FALSE(w.isNull());
  ASSERT_EQ(w->objectName(), "Form12");
  loginWithout({"faturaiptal"});
  w->Combo2->setEditText("Açık Hsp.");
  const int before = summaries();

  closeAnsweringNo(w);
  auto* d = qobject_cast<SettlementDialog*>(windows::find("Form71"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(savedNotices(), 0) << "the dialog has booked nothing yet";
  QTest::keyClick(d, Qt::Key_Escape);
  pump();
  EXPECT_EQ(savedNotices(), 0);
  EXPECT_EQ(summaries(), before);

  // F4 after the left dialog is an ordinary finish: no notice when it confirms.
  key(w->Text1, Qt::Key_F4);
  d = qobject_cast<SettlementDialog*>(windows::find("Form71"));
  ASSERT_NE(d, nullptr);
  QTest::keyClick(d, Qt::Key_Escape);
  pump();

  closeAnsweringNo(w);
  d = qobject_cast<SettlementDialog*>(windows::find("Form71"));
  ASSERT_NE(d, nullptr);
  QTest::keyClick(d, Qt::Key_F11);
  pump();
  EXPECT_EQ(summaries(), before + 1);
  EXPECT_EQ(savedNotices(), 1);
  EXPECT_EQ(msgs_->lastText(), doc::message(doc::Notice::NoCancelRight).text);

  // The next invoice finished by F4 through the dialog says nothing of the kind.
  scan(w, "869");
  msgs_->clear();
  key(w->Text1, Qt::Key_F4);
  d = qobject_cast<SettlementDialog*>(windows::find("Form71"));
  ASSERT_NE(d, nullptr);
  QTest::keyClick(d, Qt::Key_F11);
  pump();
  EXPECT_EQ(summaries(), before + 2);
  EXPECT_EQ(savedNotices(), 0);
}

}  // namespace
