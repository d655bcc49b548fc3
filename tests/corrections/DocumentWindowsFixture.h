#pragma once
// The nine document windows side by side: each with the tea card in stock, a customer for the
// invoices, and a stored sale 50 and purchase 40 of one unit for the two corrections to open.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <cmath>

#include "../purchasing/PurchaseWindowFixture.h"
#include "Keys.h"
#include "corrections/Windows.h"
#include "returns/Windows.h"

struct Window {
  const char* name;
  const char* table;  // where its lines are stored
  // Live stock per unit of a line: a sale lowers it, a purchase raises it, a working copy of a
  // correction does not count until it is saved.
  int stockPerUnit;
  bool negative;  // a return stores its quantities and amounts negative
};

inline const Window kWindows[] = {
    {"Form3", "satış", -1, false},          {"Form12", "satış", -1, false},
    {"Form14", "satış", +1, true},          {"Form19", "satış", +1, true},
    {"Form118", "satışdüzelt", 0, false},   {"Form2", "stokgiriş", +1, false},
    {"Form11", "stokgiriş", +1, false},     {"Form15", "stokgiriş", -1, true},
    {"Form113", "stokgirişdüzelt", 0, false},
};

class DocumentWindowsTest : public PurchaseWindowTest {
 protected:
  void SetUp() override {
    PurchaseWindowTest::SetUp();
    returns::registerWindows();
    corrections::registerWindows();
    party_ = addCustomer("Deniz", "Ak");
    // Bought and sold at 10 with 18 % VAT: one unit is 11,80 on either side.
    tea_ = addProduct("Çay", "869", 10, 10, 18);
    db::insert("stokgiriş", {{"alışkodu", 900}, {"stokkodu", tea_}, {"miktar", 50}, {"toplam", 500},
                             {"alışfiyat", 10}});
    finishEntry(900);
    // The stored sale 50 and purchase 40 the correction windows open, one unit each.
    const QVariantMap line{{"stokkodu", tea_}, {"barkod", "869"},  {"ürünisim", "Çay"},
                           {"birim", "Adet"},  {"kdv", 18},        {"satışfiyat", 10},
                           {"alışfiyat", 10},  {"miktar", 1},      {"iskonto1", 0},
                           {"iskonto2", 0},    {"toplam", 10},     {"kdvtutar", 1.8},
                           {"ayrıntı", "Peşin"}, {"faturano", "7"}, {"carino", party_}};
    QVariantMap sale = line, purchase = line;
    sale.insert({{"satışkodu", 50}, {"toplamsatış", 11.8}, {"satıştarihi", "2024-03-05"}});
    purchase.insert({{"alışkodu", 40}, {"toplamalış", 11.8}, {"alıştarihi", "2024-03-04"}});
    db::insert("satış", sale);
    db::insert("stokgiriş", purchase);
    const QVariantMap summary{{"toplam", 10},     {"kdvtoplam", 1.8}, {"ayrıntı", "Peşin"},
                              {"tutar", 11.8},    {"iskonto", 0},     {"iskontosuztutar", 11.8},
                              {"faturano", "7"},  {"carino", party_}, {"satistarihi", "2024-03-05"}};
    QVariantMap saleSummary = summary, purchaseSummary = summary;
    saleSummary.insert("satışkodu", 50);
    purchaseSummary.insert("girişkodu", 40);
    db::insert("satışayrıntı", saleSummary);
    db::insert("stokgirişayrıntı", purchaseSummary);
    db::exec("UPDATE düzeltno SET satisno = 50, alisno = 40");
    stockBefore_ = stock();
  }

  // A stock entry the test wrote line by line, finished: its summary row as its lines add up.
  static void finishEntry(qint64 number) {
    db::exec("INSERT INTO stokgirişayrıntı(girişkodu, ayrıntı, toplam, kdvtoplam, iskontosuztutar, iskonto, tutar) "
             "SELECT alışkodu, 'Peşin', total(toplam), total(kdvtutar), total(toplamalış), 0, total(toplamalış) "
             "FROM stokgiriş WHERE alışkodu = ? GROUP BY alışkodu",
             {number});
  }

  // The window with one line of one unit of tea (or of the product of `barcode`): scanned, or the
  // stored line of a correction.
  doc::DocumentFrame* withOneLine(const Window& c, const QString& barcode = QStringLiteral("869")) {
    auto* w = open<doc::DocumentFrame>(QString::fromLatin1(c.name));
    if (!w) return nullptr;
    if (w->engine().lineCount() == 0) {
      if (w->policy().accountBlock)
        w->customerChosen(db::row("SELECT * FROM musteri WHERE müşterino = ?", {party_}));
      scan(w, barcode);
    }
    return w;
  }
  // The document's lines as "name quantity price", in their order.
  static QStringList linesOf(doc::DocumentFrame* w, const Window& c) {
    const QString sql = QStringLiteral("SELECT ürünisim, miktar, %1 FROM %2 WHERE %3 = ? ORDER BY id")
                            .arg(doc::Policy::field(w->policy().workedFrom), QString::fromUtf8(c.table),
                                 w->policy().lines.key);
    QSqlQuery q = db::exec(sql, {w->documentNumber()});
    QStringList got;
    while (q.next())
      got << QStringLiteral("%1 %2 %3").arg(q.value(0).toString()).arg(std::abs(q.value(1).toDouble()))
                 .arg(q.value(2).toDouble());
    return got;
  }
  static int columnOf(doc::DocumentFrame* w, const QString& caption) {
    for (int c = 0; c < w->DataGrid5->model()->columnCount(); ++c)
      if (w->DataGrid5->model()->headerData(c, Qt::Horizontal).toString() == caption) return c;
    return -1;
  }
  // Types `text` into the cell of the first line in `column`, as the user does: the cell's
  // editor, the keys, Enter.
  static void typeIntoCell(doc::DocumentFrame* w, int column, const QString& text) {
    const QModelIndex cell = w->DataGrid5->model()->index(0, column);
    w->DataGrid5->setFocus();
    w->DataGrid5->setCurrentIndex(cell);
    w->DataGrid5->edit(cell);
    auto* editor = w->DataGrid5->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor) << "the cell opens to typing";
    editor->selectAll();
    key(editor, Qt::Key_Backspace);
    type(editor, text);
    key(editor, Qt::Key_Return);
    pump();
  }
  // A click on the cell of line `row` in `column`, as the mouse makes it.
  static void clickCell(doc::DocumentFrame* w, int row, int column) {
    EditableGrid* g = w->DataGrid5;
    QApplication::setActiveWindow(w->window());
    const QRect r = g->visualRect(g->model()->index(row, column));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    pump();
  }
  // A scanner: the digits, then Enter, a burst of stamped keys where the keyboard is.
  static void scanIntoFocus(const QString& code) {
    testkeys::scan(code);
    pump();
    pump();
  }
  // Every window closed, and the documents back to the stored sale 50 and purchase 40.
  void clean() {
    windows::closeAll();
    pump();
    msgs_->clear();
    db::exec("DELETE FROM satış WHERE satışkodu <> 50");
    db::exec("DELETE FROM stokgiriş WHERE alışkodu NOT IN (40, 900)");
  }
  // Every stored line of every document, as text.
  static QStringList storedLines() {
    QStringList out;
    for (const char* table : {"satış", "stokgiriş", "satışdüzelt", "stokgirişdüzelt"}) {
      QSqlQuery q = db::exec(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QString::fromUtf8(table)));
      while (q.next()) {
        QStringList f;
        for (int i = 0; i < q.record().count(); ++i) f << q.value(i).toString();
        out << QString::fromUtf8(table) + ':' + f.join('|');
      }
    }
    return out;
  }
  static QStringList totalsShown(doc::DocumentFrame* w) {
    return {w->Label15->text(), w->Label24->text(), w->Label28->text(), w->Label9->text(),
            w->Text12->text()};
  }
  double stock() const {
    return db::scalar("SELECT miktar FROM miktar WHERE stokkodu = ?", {tea_}).toDouble();
  }

  qint64 party_ = 0, tea_ = 0;
  double stockBefore_ = 0;
};
