#pragma once
// The stock entry and the purchase invoice opened by name as the menu opens them, with the
// sale windows' helpers for keys, scans and rights.
#include <QGroupBox>
#include <QMouseEvent>

#include "../sales/SaleWindowFixture.h"
#include "purchasing/Form11.h"
#include "purchasing/Form2.h"
#include "purchasing/Windows.h"

class PurchaseWindowTest : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    purchasing::registerWindows();
  }

  Form2* stockEntry() { return open<Form2>("Form2"); }
  Form11* purchaseInvoice() { return open<Form11>("Form11"); }
  // One of the two, by its name.
  doc::DocumentFrame* purchaseWindow(const QString& name) {
    return open<doc::DocumentFrame>(name);
  }

  void chooseSupplier(doc::DocumentFrame* w, qint64 musterino) {
    w->customerChosen(db::row("SELECT * FROM musteri WHERE müşterino = ?", {musterino}));
  }
  // A window with a supplier chosen, ready for scans.
  doc::DocumentFrame* readyWindow(const QString& name) {
    doc::DocumentFrame* w = purchaseWindow(name);
    chooseSupplier(w, addCustomer("Toptan", "Gıda"));
    return w;
  }
  static int purchaseLines(qint64 number) {
    return db::scalar("SELECT count(*) FROM stokgiriş WHERE alışkodu = ?", {number}).toInt();
  }
  static QSqlRecord lastLine() { return db::row("SELECT * FROM stokgiriş ORDER BY id DESC"); }
  static double cardPrice(qint64 code, const char* field = "alışfiyat") {
    return db::scalar(QStringLiteral("SELECT %1 FROM stokkart WHERE stokkodu = ?").arg(field), {code})
        .toDouble();
  }
  // Loads a product by barcode without adding it (automatic quantity off).
  static void load(doc::DocumentFrame* w, const QString& barcode) {
    w->Check1->setChecked(false);
    scan(w, barcode);
  }
  // Overtypes a price box as the user would.
  static void retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    key(box, Qt::Key_Backspace);
    type(box, text);
  }
  // Quantity and the two line discounts typed into the entry row.
  static void enterLine(doc::DocumentFrame* w, const QString& qty, const QString& d1,
                        const QString& d2) {
    type(w->Text3, qty);
    retype(w->Text20, d1);
    retype(w->Text21, d2);
  }
  static void move(QWidget* over) {
    QMouseEvent e(QEvent::MouseMove, QPointF(1, 1), over->mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(over, &e);
  }
};
