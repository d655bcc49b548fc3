#pragma once
// A document window stand-in for the payment dialogs: fixed figures, a few lines in `satış`,
// and a closing that stamps the lines, writes the summary row and steps the sale counter, so
// that a trigger on any of those tables can make the confirm fail.
#include <QDate>
#include <QTest>
#include <QWidget>
#include <ostream>
#include <vector>

#include "data/Database.h"
#include "payments/SettlementDialog.h"
#include "payments/Windows.h"
#include "platform/WindowRegistry.h"
#include "documents/DocumentWindow.h"

class FakeDocument : public QWidget, public DocumentWindow {
 public:
  explicit FakeDocument(const QString& name = QStringLiteral("Form3"), double total = 118)
      : total(total) {
    setObjectName(name);
    resize(600, 400);
    number = db::nextCounter(QStringLiteral("satışno"), QStringLiteral("satışkodu"));
    addLine(total);
    windows::track(this);
    show();
  }

  void addLine(double amount) {
    db::insert(QStringLiteral("satış"), {{"satışkodu", number},
                                         {"ürünisim", "Ürün"},
                                         {"miktar", 1},
                                         {"toplamsatış", amount},
                                         {"satıştarihi", db::isoDate(date)}});
  }

  QWidget* documentWidget() override { return this; }
  double payable() const override { return total; }
  qint64 documentNumber() const override { return number; }
  QDate documentDate() const override { return date; }
  qint64 accountNumber() const override { return account; }
  QString invoiceNumber() const override { return invoice; }
  QString accountName() const override { return name; }

  void setCardReturn(const QString& kind, qint64 pos) override {
    cardKind = kind;
    posno = pos;
  }
  void setSaleCustomer(qint64 m) override { saleCustomer = m; }
  DocumentSummary summary() const override { return {}; }

  void writeClosing(const QString& kind) override {
    const qint64 carino = account ? account : saleCustomer;
    db::exec(QStringLiteral("UPDATE satış SET ayrıntı = ?, carino = ? WHERE satışkodu = ?"),
             {kind, carino ? QVariant(carino) : QVariant(), number});
    QVariantMap row{{"satışkodu", number},
                    {"satistarihi", db::isoDate(date)},
                    {"ayrıntı", kind},
                    {"tutar", total}};
    if (kind == QStringLiteral("Kredi Kartı")) {
      row["posno"] = posno;
      row["cekimtürü"] = cardKind;
    }
    if (!invoice.isEmpty()) row["faturano"] = invoice;
    if (carino) row["carino"] = carino;
    db::insert(QStringLiteral("satışayrıntı"), row);
    db::nextCounter(QStringLiteral("satışno"), QStringLiteral("satışkodu"));
    closings.push_back(kind);
  }
  void afterClosing() override {
    ++afterClosings;
    number = db::counter(QStringLiteral("satışno"), QStringLiteral("satışkodu"));
  }
  void setPaymentDialogOpen(bool open) override {
    locked = open;
    lockCalls.push_back(open);
  }

  // The dialog that serves this document, opened as the sale window's F4 does.
  template <class D = SettlementDialog>
  D* open(const QString& dialog) {
    if (!payment::open(this, dialog)) return nullptr;
    return qobject_cast<D*>(windows::find(dialog));
  }

  double total;
  qint64 number = 0;
  QDate date{2024, 3, 10};
  qint64 account = 0;
  QString invoice, name;
  QString cardKind;
  qint64 posno = 0;
  qint64 saleCustomer = 0;
  std::vector<QString> closings;
  int afterClosings = 0;
  bool locked = false;
  std::vector<bool> lockCalls;
};


// Makes the next insert into `table` fail, as a full disk or a broken file would.
inline void failInsertsInto(const QString& table) {
  db::exec(
      QStringLiteral(
          "CREATE TRIGGER fail_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'disk dolu'); END")
          .arg(table));
}
