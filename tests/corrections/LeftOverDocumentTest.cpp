// Documents left half-done: the lines a window wrote under its number, left without a summary row
// by a program killed mid-way or by a window gone without finishing, are offered back in one
// question when the window of their kind opens: resumed (the window opens on that number with
// its lines) or given back (the lines removed, the stock and the cost as before them).
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <csignal>

#include "DocumentWindowsFixture.h"
#include "Invariants.h"
#include "data/Schema.h"
#include "payments/Windows.h"
#include "documents/Windows.h"
#include "sales/SalePolicies.h"
#include "shell/MDIForm1.h"
#include "shell/Windows.h"

namespace {

const QString kTitle = QStringLiteral("Yarım Kalan Belge");

// The products of the documents a killed program leaves: each bought in at its own price.
const struct {
  const char *name, *barcode;
  double price;
} kGoods[] = {{"Süt", "87101", 4}, {"Un", "87102", 6}, {"Tuz", "87103", 2}, {"Pirinç", "87104", 9}};

// The moments a program is killed at: the window, what it has entered, the table of its lines.
struct Moment {
  const char* name;
  const char* window;
  int lines;
  const char* table;
};
const Moment kMoments[] = {
    {"sale of four lines", "Form3", 4, "satış"},
    {"sale with Çek Senet Al open", "Form3", 2, "satış"},
    {"stock entry of two lines", "Form2", 2, "stokgiriş"},
};

class LeftOverTest : public DocumentWindowsTest {
 protected:
  void SetUp() override {
    DocumentWindowsTest::SetUp();
    payments::registerWindows();
    db::exec("UPDATE satışno SET satışkodu = 100");
    db::exec("UPDATE girisno SET alışkodu = 1000");
    for (const auto& g : kGoods) {
      const qint64 code = addProduct(QString::fromUtf8(g.name), QString::fromLatin1(g.barcode), g.price,
                                     g.price * 2, 8);
      codes_ << code;
      db::insert("stokgiriş", {{"alışkodu", 901}, {"stokkodu", code}, {"miktar", 10},
                               {"toplam", 10 * g.price}, {"alışfiyat", g.price}});
    }
    finishEntry(901);
  }

  int questions() const {
    int n = 0;
    for (const msg::Call& c : msgs_->calls()) n += c.title == kTitle;
    return n;
  }
  static qint64 lineCount(const QString& table, qint64 number) {
    const QString key = table.startsWith(QStringLiteral("satış")) ? QStringLiteral("satışkodu")
                                                                    : QStringLiteral("alışkodu");
    return db::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, key), {number})
        .toLongLong();
  }
  // Live stock and cost of every product, tea included.
  QStringList stockAndCost() const {
    QStringList out;
    for (const qint64 code : codes_ + QList<qint64>{tea_})
      out << QStringLiteral("%1: %2 at %3")
                 .arg(code)
                 .arg(db::scalar("SELECT miktar FROM miktar WHERE stokkodu = ?", {code}).toDouble())
                 .arg(db::scalar("SELECT maliyet FROM maliyet WHERE stokkodu = ?", {code}).toDouble(), 0, 'f', 4);
    return out;
  }
  // The shop's documents back to the stored ones, no window open.
  void reset(QPointer<doc::DocumentFrame> w) {
    delete w.data();
    pump();
    msgs_->clear();
    db::exec("DELETE FROM satış WHERE satışkodu <> 50");
    db::exec("DELETE FROM stokgiriş WHERE alışkodu NOT IN (40, 900, 901)");
  }

  // Starts this test program again on the database the test made, entering `m`'s document, and
  // waits until it has.
  void startChild(QProcess& child, const Moment& m);
  // A power cut: the program stops where it stands, by its process id.
  static void killChild(QProcess& child) {
    ASSERT_EQ(::kill(static_cast<pid_t>(child.processId()), SIGKILL), 0);
    ASSERT_TRUE(child.waitForFinished(10000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
  }

  QList<qint64> codes_;
};

// A window gone without its summary row (as a program that stops leaves it) leaves its lines; the
// window of the same kind offers them back as it opens, in one question: "Hayır" gives them back,
// "Evet" and Esc open the window on that number with its lines. A correction's working copy is a
// copy of a stored document, which stands whole until the correction is saved: nothing is asked.
TEST_F(LeftOverTest, AWindowGoneWithoutItsSummaryIsOfferedBackWhenItsKindOpens) {
  enum class Answer { No, Yes, Esc };
  for (const Window& c : kWindows) {
    const bool copy = QString::fromUtf8(c.table).endsWith(QStringLiteral("düzelt"));
    for (const Answer answer : {Answer::No, Answer::Yes, Answer::Esc}) {
      SCOPED_TRACE(std::string(c.name) + " answer " + std::to_string(int(answer)));
      const QStringList before = stockAndCost();
      QPointer<doc::DocumentFrame> w = withOneLine(c);
      ASSERT_TRUE(w);
      const qint64 number = w->documentNumber();
      const QString invoice = w->invoiceNumber();
      delete w.data();
      pump();
      ASSERT_EQ(lineCount(QString::fromUtf8(c.table), number), 1);
      if (!copy) {
        EXPECT_NE(stockAndCost(), before) << "the line counts as stock";
        EXPECT_FALSE(inv::unfinishedDocuments().isEmpty()) << "lines without their summary under a number no window shows";
      }

      msgs_->clear();
      if (!copy && answer == Answer::No) msgs_->answerNext(msg::Answer::No);
      if (!copy && answer == Answer::Yes) msgs_->answerNext(msg::Answer::Yes);
      if (!copy && answer == Answer::Esc) msgs_->escapeNext();
      w = open<doc::DocumentFrame>(QString::fromUtf8(c.name));
      ASSERT_TRUE(w);
      if (copy) {
        EXPECT_EQ(questions(), 0);
        reset(w);
        break;
      }
      ASSERT_EQ(questions(), 1);
      const msg::Call& q = msgs_->calls().front();
      EXPECT_TRUE(q.text.startsWith(QStringLiteral("%1 Nolu Belge Yarım Kalmış (1 Satır)!").arg(number)))
          << q.text.toStdString();
      EXPECT_EQ(q.buttons, msg::Buttons::YesNoEscCancels);
      if (answer == Answer::No) {
        EXPECT_NE(w->documentNumber(), number);
        EXPECT_EQ(lineCount(QString::fromUtf8(c.table), number), 0);
        EXPECT_EQ(w->engine().lineCount(), 0);
        EXPECT_EQ(stockAndCost(), before) << "the stock and the cost as before the line";
      } else {
        EXPECT_EQ(w->documentNumber(), number);
        EXPECT_EQ(w->Label8->text(), QString::number(number));
        EXPECT_FALSE(w->Label9->text().isEmpty()) << "the resumed document shows its totals";
        EXPECT_EQ(w->Label9->text(), fmt(QStringLiteral("#0.00 YTL"), w->engine().totals().gross));
        EXPECT_EQ(w->engine().lineCount(), 1);
        EXPECT_EQ(w->DataGrid5->model()->rowCount(), 1);
        if (w->policy().accountBlock) {
          EXPECT_EQ(w->Text22->text(), QString::number(party_)) << "the invoice's party comes back";
          EXPECT_EQ(w->Text24->text(), QStringLiteral("Deniz Ak"));
          EXPECT_EQ(w->invoiceNumber(), invoice);
        }
      }
      EXPECT_TRUE(inv::holds(doc::shownNumbers()));
      reset(w);
    }
  }
}

// A document resumed on a later day goes on on its own day: finished, its summary row carries the
// day its lines carry, and the lines keep it.
TEST_F(LeftOverTest, ADocumentResumedOnALaterDayIsStoredOnItsOwnDay) {
  const QDate yesterday = QDate::currentDate().addDays(-1);
  for (const Window& c : kWindows) {
    const QString name = QString::fromUtf8(c.name);
    if (!QStringList{"Form3", "Form12", "Form2", "Form11"}.contains(name)) continue;
    SCOPED_TRACE(c.name);
    QPointer<doc::DocumentFrame> w = withOneLine(c);
    ASSERT_TRUE(w);
    const qint64 number = w->documentNumber();
    const doc::Policy& p = w->policy();
    delete w.data();
    pump();
    // Written the day before, as if the program had stopped then.
    db::exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(p.lines.table, p.lines.date, p.lines.key),
             {db::isoDate(yesterday), number});

    msgs_->clear();
    msgs_->answerNext(msg::Answer::Yes);
    w = open<doc::DocumentFrame>(name);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->documentNumber(), number);
    EXPECT_EQ(w->documentDate(), yesterday);
    scan(w, "87101");
    w->Combo2->setCurrentIndex(w->Combo2->findText(QStringLiteral("Peşin")));
    QTest::keyClick(w->Text1, Qt::Key_F4);
    pump();
    ASSERT_EQ(db::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(p.summary.table, p.summary.key),
                         {number})
                  .toInt(),
              1)
        << msgs_->lastText().toStdString();
    EXPECT_EQ(db::scalar(QStringLiteral("SELECT group_concat(DISTINCT %2) FROM %1 WHERE %3 = ?")
                             .arg(p.lines.table, p.lines.date, p.lines.key),
                         {number})
                  .toString(),
              db::isoDate(yesterday));
    EXPECT_EQ(db::scalar(QStringLiteral("SELECT satistarihi FROM %1 WHERE %2 = ?").arg(p.summary.table, p.summary.key),
                         {number})
                  .toString(),
              db::isoDate(yesterday))
        << "the summary row on the day of its lines";
    reset(w);
  }
}

// Lines an earlier version left under a number its counter gave, without a summary row and
// without any note, are held by nobody: the plain window of their side offers them back like any
// other, and log-in opens it. Lines under a number the counter never gave, and a correction's
// working copy, are left alone.
TEST_F(LeftOverTest, LinesWithoutSummaryOrNoteAreOfferedBackToo) {
  shell::registerWindows();
  documents::registerWindows();
  const struct {
    const char *window, *table, *key;
    qint64 number;
  } cases[] = {{"Form3", "satış", "satışkodu", 30}, {"Form2", "stokgiriş", "alışkodu", 300}};
  const QString start = keepCopy(QStringLiteral("start.db"));
  for (const auto& c : cases) {
    for (const msg::Answer answer : {msg::Answer::No, msg::Answer::Yes}) {
      SCOPED_TRACE(std::string(c.window) + (answer == msg::Answer::No ? " Hayır" : " Evet"));
      restoreCopy(start);
      const QStringList before = stockAndCost();
      const QString table = QString::fromUtf8(c.table);
      db::insert(table, {{QString::fromUtf8(c.key), c.number}, {"stokkodu", codes_[0]}, {"barkod", "87101"},
                         {"ürünisim", "Süt"}, {"miktar", 3}, {"toplam", 12}, {"alışfiyat", 4}, {"satışfiyat", 8}});
      // Never given by the counter, and a correction's working copy: no document of a window.
      db::insert(table, {{QString::fromUtf8(c.key), 9000}, {"stokkodu", codes_[1]}, {"miktar", 1}, {"toplam", 6}});
      db::insert(table + QStringLiteral("düzelt"), {{QString::fromUtf8(c.key), 31}, {"stokkodu", codes_[1]}, {"miktar", 1}});
      ASSERT_NE(stockAndCost(), before);
      EXPECT_EQ(inv::unfinishedDocuments().size(), 1) << inv::unfinishedDocuments().join('\n').toStdString();
      EXPECT_EQ(doc::unfinished::windowsLeftOver({}), QStringList{QString::fromUtf8(c.window)});

      msgs_->clear();
      msgs_->answerNext(answer);
      QPointer<doc::DocumentFrame> w = open<doc::DocumentFrame>(QString::fromUtf8(c.window));
      ASSERT_TRUE(w);
      ASSERT_EQ(questions(), 1);
      EXPECT_TRUE(msgs_->calls().front().text.startsWith(
          QStringLiteral("%1 Nolu Belge Yarım Kalmış (1 Satır)!").arg(c.number)));
      if (answer == msg::Answer::No) {
        EXPECT_NE(w->documentNumber(), c.number);
        EXPECT_EQ(lineCount(table, c.number), 0);
        EXPECT_EQ(lineCount(table, 9000), 1);
      } else {
        EXPECT_EQ(w->documentNumber(), c.number);
        EXPECT_EQ(w->engine().lineCount(), 1);
      }
      EXPECT_TRUE(inv::unfinishedDocuments(doc::shownNumbers()).isEmpty());
      delete w.data();
      pump();
    }
  }
}

// A window closed by the user gives nothing back to the next one: "Hayır" on the closing question
// removed its lines, and a window closed empty leaves no number to offer.
TEST_F(LeftOverTest, AClosedWindowLeavesNothingToOffer) {
  for (const Window& c : kWindows) {
    SCOPED_TRACE(c.name);
    const QStringList before = stockAndCost();
    QPointer<doc::DocumentFrame> w = withOneLine(c);
    ASSERT_TRUE(w);
    // "Değişiklikleri Kaydetmek İstermisiniz!"; the corrections close without asking, their
    // working copy being no stock.
    if (w->policy().closeAsks) msgs_->answerNext(msg::Answer::No);
    w->close();
    pump();
    if (w) ASSERT_FALSE(w->isVisible());
    EXPECT_EQ(stockAndCost(), before);
    msgs_->clear();
    w = open<doc::DocumentFrame>(QString::fromUtf8(c.name));
    ASSERT_TRUE(w);
    EXPECT_EQ(questions(), 0);
    EXPECT_TRUE(inv::holds(doc::shownNumbers()));
    reset(w);
  }
}

// Several documents left by one window: each is asked about in turn, oldest first, until one is
// resumed; those given back are gone, the one after the resumed one waits for the next opening.
TEST_F(LeftOverTest, SeveralLeftOverDocumentsAreAskedAboutOneByOne) {
  // Three sales left by programs that stopped, each on its own number.
  qint64 numbers[3];
  for (qint64& n : numbers) {
    doc::LineEngine e(sale::cashSale());
    e.open();
    ASSERT_TRUE(e.loadBarcode(QStringLiteral("87101")));
    doc::Entry entry;
    entry.barcode = QStringLiteral("87101");
    entry.quantity = QStringLiteral("1");
    entry.date = QDate::currentDate();
    ASSERT_EQ(e.add(entry), doc::Notice::None);
    n = e.number();
  }
  msgs_->clear();
  msgs_->answerNext(msg::Answer::No);
  msgs_->answerNext(msg::Answer::Yes);
  QPointer<doc::DocumentFrame> w = open<doc::DocumentFrame>(QStringLiteral("Form3"));
  EXPECT_EQ(questions(), 2);
  EXPECT_EQ(lineCount(QStringLiteral("satış"), numbers[0]), 0);
  EXPECT_EQ(w->documentNumber(), numbers[1]);
  EXPECT_EQ(lineCount(QStringLiteral("satış"), numbers[2]), 1);
  // The third is held by no window: the rules name it until it is offered again.
  EXPECT_FALSE(inv::holds(doc::shownNumbers()));
  EXPECT_TRUE(inv::holds({{QStringLiteral("satış"), numbers[1]}, {QStringLiteral("satış"), numbers[2]}}));
  reset(w);
}

// Giving lines back is cancelling them: a user without the cancel right who answers "Hayır" is
// told so and the document is resumed instead.
TEST_F(LeftOverTest, GivingBackNeedsTheCancelRight) {
  QPointer<doc::DocumentFrame> w = open<doc::DocumentFrame>(QStringLiteral("Form3"));
  scan(w, "87101");
  const qint64 number = w->documentNumber();
  delete w.data();
  pump();
  loginWithout({"satisiptal"});
  msgs_->clear();
  msgs_->answerNext(msg::Answer::No);
  w = open<doc::DocumentFrame>(QStringLiteral("Form3"));
  EXPECT_EQ(questions(), 1);
  EXPECT_EQ(msgs_->lastText(), QStringLiteral("Yetkili Değilsiniz!"));
  EXPECT_EQ(w->documentNumber(), number);
  EXPECT_EQ(w->engine().lineCount(), 1);
  reset(w);
}

// At log-in the window is opened only for a document taken up again. "Hayır" gives the lines
// back and leaves no window behind and no number taken: nobody asked for a new document, and a
// new invoice would leave a gap in the shop's invoice numbers. The question stands over the main
// window, the only one there is.
TEST_F(LeftOverTest, AtLogInOnlyADocumentTakenUpAgainOpensItsWindow) {
  shell::registerWindows();
  documents::registerWindows();
  const QString start = keepCopy(QStringLiteral("start.db"));
  auto counters = [] {
    return QStringLiteral("%1/%2/%3")
        .arg(db::scalar("SELECT satışkodu FROM satışno").toLongLong())
        .arg(db::scalar("SELECT alışkodu FROM girisno").toLongLong())
        .arg(db::scalar("SELECT faturano FROM faturano").toLongLong());
  };
  for (const char* name : {"Form12", "Form3"}) {
    for (const msg::Answer answer : {msg::Answer::No, msg::Answer::Yes}) {
      SCOPED_TRACE(std::string(name) + (answer == msg::Answer::No ? " Hayır" : " Evet"));
      restoreCopy(start);
      const QStringList before = stockAndCost();
      Window kind = kWindows[0];
      for (const Window& c : kWindows)
        if (qstrcmp(c.name, name) == 0) kind = c;
      QPointer<doc::DocumentFrame> w = withOneLine(kind);
      ASSERT_TRUE(w);
      const qint64 number = w->documentNumber();
      delete w.data();
      pump();
      const QString taken = counters();

      auto* main = qobject_cast<MDIForm1*>(windows::show(QStringLiteral("MDIForm1")));
      ASSERT_NE(main, nullptr);
      msgs_->clear();
      msgs_->answerNext(answer);
      main->setUserId(1);
      pump();
      ASSERT_EQ(questions(), 1);
      EXPECT_EQ(msgs_->calls().front().parent, main) << "the question stands over the main window";
      w = qobject_cast<doc::DocumentFrame*>(windows::find(QString::fromUtf8(name)));
      if (answer == msg::Answer::No) {
        EXPECT_FALSE(w) << "no window is left open on a new number";
        EXPECT_EQ(counters(), taken) << "no counter moves";
        EXPECT_EQ(lineCount(QString::fromUtf8(kind.table), number), 0);
        EXPECT_EQ(stockAndCost(), before);
      } else {
        ASSERT_TRUE(w);
        EXPECT_EQ(w->documentNumber(), number);
        EXPECT_EQ(w->engine().lineCount(), 1);
        EXPECT_EQ(counters(), taken);
      }
      delete w.data();
      delete main;
      pump();
    }
  }
}

// What a stopped program left is asked about as soon as a user logs in, not only when somebody
// happens to open its window days later: the main window opens each window that has a document
// left over, and that window asks. A window the user may not open from the menu waits, with its
// lines, for a user who may.
TEST_F(LeftOverTest, LoggingInOpensEveryWindowWithADocumentLeftOverThatTheUserMayOpen) {
  shell::registerWindows();
  documents::registerWindows();
  auto windowNamed = [](const char* name) {
    for (const Window& c : kWindows)
      if (qstrcmp(c.name, name) == 0) return c;
    return kWindows[0];
  };
  QPointer<doc::DocumentFrame> w = withOneLine(windowNamed("Form3"));
  const qint64 sale = w->documentNumber();
  delete w.data();
  w = withOneLine(windowNamed("Form2"));
  const qint64 entry = w->documentNumber();
  delete w.data();
  pump();

  auto* main = qobject_cast<MDIForm1*>(windows::show(QStringLiteral("MDIForm1")));
  ASSERT_NE(main, nullptr);
  msgs_->clear();
  // A cashier without the stock panel: the sale is asked about and resumed; the entry waits.
  main->setUserId(static_cast<int>(db::insert("yetkiler", {{"kadi", "kasiyer"}, {"stok", 0}})));
  pump();
  EXPECT_EQ(questions(), 1);
  QPointer<doc::DocumentFrame> resumed = qobject_cast<doc::DocumentFrame*>(windows::find(QStringLiteral("Form3")));
  ASSERT_TRUE(resumed);
  EXPECT_EQ(resumed->documentNumber(), sale);
  EXPECT_EQ(resumed->engine().lineCount(), 1);
  EXPECT_EQ(windows::find(QStringLiteral("Form2")), nullptr);
  EXPECT_EQ(lineCount(QStringLiteral("stokgiriş"), entry), 1);

  // The manager: the entry is asked about and given back.
  msgs_->clear();
  msgs_->answerNext(msg::Answer::No);
  main->setUserId(1);
  pump();
  EXPECT_EQ(questions(), 1);
  EXPECT_EQ(lineCount(QStringLiteral("stokgiriş"), entry), 0);
  EXPECT_EQ(lineCount(QStringLiteral("satış"), sale), 1) << "the sale stays on the window that shows it";
  EXPECT_EQ(windows::find(QStringLiteral("Form2")), nullptr) << "given back, nothing is left to enter";
  reset(resumed);
  delete main;
  pump();
}

// ---- a program killed by its process id ------------------------------------------------------

// The program that is killed: this test program started again by the test below, on the
// database the test made. It opens the window, enters the document up to its moment, says so
// by a file and waits to be killed.
TEST(LeftOverChild, EntersADocumentAndWaitsToBeKilled) {
  const QString moment = qEnvironmentVariable("DENVO_KILL_MOMENT");
  if (moment.isEmpty()) GTEST_SKIP() << "started only by the kill test";
  ASSERT_TRUE(db::open(qEnvironmentVariable("DENVO_KILL_DB")));
  msg::Script answers;
  sales::registerWindows();
  purchasing::registerWindows();
  payments::registerWindows();
  for (const char* name : {"Form67", "Form116", "Form117"})
    windows::registerFactory(name, [name] {
      auto* w = new QWidget;
      w->setObjectName(name);
      return w;
    });
  const Moment* m = nullptr;
  for (const Moment& k : kMoments)
    if (moment == QString::fromUtf8(k.name)) m = &k;
  ASSERT_TRUE(m);
  auto* w = dynamic_cast<doc::DocumentFrame*>(windows::show(QString::fromUtf8(m->window)));
  ASSERT_TRUE(w);
  QApplication::setActiveWindow(w);
  if (w->policy().accountBlock)
    w->customerChosen(db::row("SELECT * FROM musteri ORDER BY müşterino LIMIT 1"));
  for (int i = 0; i < m->lines; ++i) {
    QTest::keyClicks(w->Text1, QString::fromLatin1(kGoods[i].barcode));
    QTest::keyClick(w->Text1, Qt::Key_Return);
  }
  ASSERT_EQ(w->engine().lineCount(), m->lines);
  if (QString::fromUtf8(m->name).contains(QStringLiteral("Çek"))) {
    w->Combo2->setCurrentIndex(w->Combo2->findText(QStringLiteral("Çek - Senet")));
    QTest::keyClick(w->Text1, Qt::Key_F4);
    ASSERT_TRUE(windows::find(QStringLiteral("Form70"))) << "the cheque and note dialog is up";
  }
  QFile ready(qEnvironmentVariable("DENVO_KILL_READY"));
  ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
  ready.close();
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 60000) QTest::qWait(50);
  FAIL() << "not killed";
}

void LeftOverTest::startChild(QProcess& child, const Moment& m) {
  const QString ready = dir_->filePath(QStringLiteral("ready"));
  QFile::remove(ready);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DENVO_KILL_MOMENT"), QString::fromUtf8(m.name));
  env.insert(QStringLiteral("DENVO_KILL_DB"), dir_->filePath(db::kFileName));
  env.insert(QStringLiteral("DENVO_KILL_READY"), ready);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=LeftOverChild.EntersADocumentAndWaitsToBeKilled")});
  ASSERT_TRUE(child.waitForStarted(10000));
  QElapsedTimer waited;
  waited.start();
  while (!QFile::exists(ready) && child.state() == QProcess::Running && waited.elapsed() < 60000)
    QTest::qWait(20);
  ASSERT_TRUE(QFile::exists(ready)) << child.readAllStandardOutput().toStdString();
}

// Each moment: the program is killed by its process id, then started again (the window opened
// on the same file) and each answer of the question taken. "Hayır" leaves the stock and the cost
// as before the document; "Evet" resumes it, and finished it takes the goods out (or in) once.
TEST_F(LeftOverTest, AProgramKilledMidDocumentOffersItBackOnTheNextStart) {
  const QString start = keepCopy(QStringLiteral("start.db"));
  for (const Moment& m : kMoments) {
    SCOPED_TRACE(m.name);
    restoreCopy(start);
    const QStringList before = stockAndCost();
    QProcess child;
    startChild(child, m);
    if (HasFatalFailure()) return;
    killChild(child);
    if (HasFatalFailure()) return;

    const QString table = QString::fromUtf8(m.table);
    const qint64 number =
        db::scalar(QStringLiteral("SELECT belgeno FROM yarımbelge WHERE tablo = ? ORDER BY id DESC LIMIT 1"),
                   {table})
            .toLongLong();
    ASSERT_EQ(lineCount(table, number), m.lines);
    EXPECT_NE(stockAndCost(), before) << "the killed program's lines count as stock";
    EXPECT_FALSE(inv::unfinishedDocuments().isEmpty());
    const QString killed = keepCopy(QStringLiteral("killed.db"));

    // Given back.
    msgs_->clear();
    msgs_->answerNext(msg::Answer::No);
    QPointer<doc::DocumentFrame> w = open<doc::DocumentFrame>(QString::fromUtf8(m.window));
    ASSERT_TRUE(w);
    EXPECT_EQ(questions(), 1);
    EXPECT_NE(w->documentNumber(), number);
    EXPECT_EQ(lineCount(table, number), 0);
    EXPECT_EQ(stockAndCost(), before);
    EXPECT_TRUE(inv::holds(doc::shownNumbers()));
    delete w.data();
    pump();

    // Resumed and finished: the goods move once.
    restoreCopy(killed);
    msgs_->clear();
    msgs_->answerNext(msg::Answer::Yes);
    w = open<doc::DocumentFrame>(QString::fromUtf8(m.window));
    ASSERT_TRUE(w);
    EXPECT_EQ(questions(), 1);
    ASSERT_EQ(w->documentNumber(), number);
    ASSERT_EQ(w->engine().lineCount(), m.lines);
    w->Combo2->setCurrentIndex(w->Combo2->findText(QStringLiteral("Peşin")));
    QTest::keyClick(w->Text1, Qt::Key_F4);
    pump();
    const QString summary = table == QStringLiteral("satış") ? QStringLiteral("satışayrıntı WHERE satışkodu = ?")
                                                            : QStringLiteral("stokgirişayrıntı WHERE girişkodu = ?");
    EXPECT_EQ(db::scalar(QStringLiteral("SELECT count(*) FROM ") + summary, {number}).toInt(), 1)
        << msgs_->lastText().toStdString();
    EXPECT_NE(w->documentNumber(), number);
    const double sign = table == QStringLiteral("satış") ? -1 : 1;
    for (int i = 0; i < m.lines; ++i)
      EXPECT_DOUBLE_EQ(db::scalar("SELECT miktar FROM miktar WHERE stokkodu = ?", {codes_[i]}).toDouble(),
                       10 + sign)
          << kGoods[i].name;
    EXPECT_TRUE(inv::holds(doc::shownNumbers()));
    delete w.data();
    pump();
  }
}

}  // namespace

namespace {

// A document is held only by the program that noted it, still running. While the program that
// enters it runs, nothing is offered; once it is killed and its process id has gone to another
// program (as after a power cut and a reboot), the document is offered back all the same. A
// note of an earlier version, without the mark of its program, goes by the process id alone.
TEST_F(LeftOverTest, ANoteIsHeldOnlyByTheProgramThatWroteItStillRunning) {
  const Moment& m = kMoments[0];
  QProcess child;
  startChild(child, m);
  ASSERT_FALSE(HasFatalFailure());
  const QString table = QString::fromUtf8(m.table);
  const qint64 number =
      db::scalar(QStringLiteral("SELECT belgeno FROM yarımbelge WHERE tablo = ? ORDER BY id DESC LIMIT 1"), {table})
          .toLongLong();
  ASSERT_EQ(lineCount(table, number), m.lines);

  QPointer<doc::DocumentFrame> w = open<doc::DocumentFrame>(QString::fromUtf8(m.window));
  ASSERT_TRUE(w);
  EXPECT_EQ(questions(), 0) << "the running program holds its document";
  EXPECT_NE(w->documentNumber(), number);
  delete w.data();
  pump();
  killChild(child);
  ASSERT_FALSE(HasFatalFailure());

  // Another program now runs under the stopped one's process id.
  QProcess other;
  other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
  ASSERT_TRUE(other.waitForStarted(10000));
  db::exec(QStringLiteral("UPDATE yarımbelge SET süreç = ? WHERE tablo = ? AND belgeno = ?"),
           {other.processId(), table, number});
  msgs_->clear();
  msgs_->answerNext(msg::Answer::Yes);
  w = open<doc::DocumentFrame>(QString::fromUtf8(m.window));
  ASSERT_TRUE(w);
  EXPECT_EQ(questions(), 1) << "another program holds nothing of ours";
  EXPECT_EQ(w->documentNumber(), number);
  delete w.data();
  pump();

  // The same note as an earlier version wrote it: the live process id holds it.
  db::exec(QStringLiteral("UPDATE yarımbelge SET süreç = ?, süreçbaşı = NULL WHERE tablo = ? AND belgeno = ?"),
           {other.processId(), table, number});
  msgs_->clear();
  w = open<doc::DocumentFrame>(QString::fromUtf8(m.window));
  ASSERT_TRUE(w);
  EXPECT_EQ(questions(), 0);
  EXPECT_NE(w->documentNumber(), number);
  delete w.data();
  pump();
  other.kill();
  other.waitForFinished(10000);
}

// A file of an earlier version keeps its notes and gets the field for the mark; its notes, without
// a mark, go by the process id.
TEST_F(LeftOverTest, AnOlderFileGetsTheMarkOfTheNotingProgram) {
  db::exec("DROP TABLE yarımbelge");
  db::exec("CREATE TABLE yarımbelge(id INTEGER PRIMARY KEY AUTOINCREMENT, pencere TEXT, tablo TEXT, "
           "belgeno INTEGER, süreç INTEGER)");
  db::insert("yarımbelge", {{"pencere", "Form3"}, {"tablo", "satış"}, {"belgeno", 77}, {"süreç", 1}});
  schema::upgrade();
  EXPECT_EQ(db::scalar("SELECT count(*) FROM yarımbelge WHERE belgeno = 77 AND süreçbaşı IS NULL").toInt(), 1);
}

}  // namespace
