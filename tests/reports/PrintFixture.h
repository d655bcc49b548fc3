/*
 * Sets up both sides of a printing test: sale rows in the database and a window whose totals agree
 * with them. addSale() inserts the lines and returns their DocumentSummary, which a test can put
 * into FakeSaleWindow::figures, and the window's getters then answer from that one struct.
 * PrintTest registers the report windows on top of the DbTest set-up, so a test can open a form by
 * name and look it up again with printWindow().
 */
#pragma once
// Shared arrangements of the printing tests: a stand-in sale window that offers the figures
// a real one shows, sale lines written straight into `satış`, and reading a PDF back as text.
#include <QDate>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

#include "Fixture.h"
#include "PdfText.h"
#include "platform/ActiveRegister.h"
#include "platform/Format.h"
#include "platform/WindowRegistry.h"
#include "reports/PrintWindow.h"
#include "reports/Windows.h"
#include "documents/DocumentWindow.h"

class FakeSaleWindow : public QWidget, public DocumentWindow {
 public:
  // Create it with new: WA_DeleteOnClose makes Qt delete the window once it is closed, so a stack
  // object would be destroyed twice and a pointer kept after close() dangles.
  explicit FakeSaleWindow(const QString& name = QStringLiteral("Form3")) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
  }
  DocumentSummary figures;

  QWidget* documentWidget() override { return this; }
  double payable() const override { return figures.payable; }
  qint64 documentNumber() const override { return figures.number; }
  QDate documentDate() const override { return figures.date; }
  // Writes into figures, so a later summary() reports the charge kind and the posno as well; the
  // amounts stay as they were.
  void setCardReturn(const QString& kind, qint64 posno) override {
    figures.chargeKind = kind;
    figures.posno = posno;
  }
  DocumentSummary summary() const override { return figures; }
  void writeClosing(const QString&) override {}
  void afterClosing() override {}
  void setPaymentDialogOpen(bool) override {}
};

class PrintTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    reports::registerWindows();
  }

  struct Line {
    QString name;
    double qty;
    double price;  // without VAT
    int kdv;
    double disc1 = 0, disc2 = 0;
  };

  // Writes the lines of sale `number` as the line engine stores them; returns the summary
  // a window would show for them.
  DocumentSummary addSale(qint64 number, const QVector<Line>& lines, const QString& kind,
                          qint64 carino = 0, const QString& faturano = {}) {
    DocumentSummary s;
    s.number = number;
    s.date = QDate(2024, 3, 15);
    s.kind = kind;
    for (const Line& l : lines) {
      // The two discounts compound instead of adding up: 10 and 5 leave 0.90 × 0.95 = 0.855 of the
      // price. For 2 × 60 with disc1 10 and 18 VAT, net is 108, vat 19.44 and gross 127.44. Each
      // amount goes through fmtx::money before it is stored and summed, so the totals are built
      // from the amounts in the rows.
      const double net = fmtx::money(l.qty * l.price * (1 - l.disc1 / 100) * (1 - l.disc2 / 100));
      const double vat = fmtx::money(net * l.kdv / 100);
      const double gross = fmtx::money(net + vat);
      db::insert(QStringLiteral("satış"),
                 {{"satışkodu", number}, {"ürünisim", l.name}, {"birim", "Adet"},
                  {"miktar", l.qty}, {"kdv", l.kdv}, {"satışfiyat", l.price},
                  {"alışfiyat", l.price / 2}, {"iskonto1", l.disc1}, {"iskonto2", l.disc2},
                  {"toplam", net}, {"kdvtutar", vat}, {"toplamsatış", gross},
                  {"satıştarihi", db::isoDate(s.date)}, {"ayrıntı", kind},
                  {"carino", carino ? QVariant(carino) : QVariant()},
                  {"faturano", faturano.isEmpty() ? QVariant() : QVariant(faturano)}});
      s.net += net;
      s.vat += vat;
      s.grossBeforeDiscount += gross;
      // The purchase price is taken as half the sale price, as in the row's alışfiyat: the 2 × 60
      // line above earns 108 - 60 = 48.
      s.profitBeforeDiscount += net - l.qty * l.price / 2;
    }
    s.net = fmtx::money(s.net);
    s.vat = fmtx::money(s.vat);
    s.grossBeforeDiscount = fmtx::money(s.grossBeforeDiscount);
    s.payable = s.grossBeforeDiscount;
    return s;
  }

  void setCompany() {
    // There is no WHERE and no insert: it fills the company row that already exists.
    db::exec(QStringLiteral(
        "UPDATE firmabilgileri SET firmaadi = 'Güneş', firmaünv = 'Şarküteri Ltd. Şti.', "
        "adres = 'Çarşı Cad. No: 12 Ödemiş', tlf = '0232 555 11 22', vergidaire = 'Ödemiş', "
        "vergino = '1234567890', açıklama = 'Bizi tercih ettiğiniz için teşekkürler'"));
  }

  static report::PrintWindow* printWindow(const QString& name) {
    return windows::findAs<report::PrintWindow>(name);
  }

};
