#pragma once
// The paper registers on a fresh database: a customer, Kaya, whose cheques the tests arrange, and
// the steps a user takes in the windows (the picker's answer, a typed grid cell, a chosen row).
#include "TreasuryFixture.h"
#include "catalogue/PickerRouting.h"
#include "platform/ActiveRegister.h"
#include "platform/EditableGrid.h"
#include "treasury/PaperWindow.h"

class PaperWindowsTest : public TreasuryTest {
 protected:
  const QDate today = QDate::currentDate();
  qint64 kaya = 0;
  void SetUp() override {
    TreasuryTest::SetUp();
    ActiveRegister::reset();
    kaya = addCustomer("Ahmet", "Kaya");
  }
  static QLineEdit* box(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(QString::fromUtf8(name)); }
  static void key(QWidget* w, int k) {
    QTest::keyClick(w, Qt::Key(k));
    pump();
  }
  // Types into a grid cell as the user does: the editor opens, takes the text and Enter.
  static void typeInGrid(PaperWindow* w, qint64 id, int column, const QString& text) {
    int row = -1;
    for (int i = 0; i < w->Adodc1.recordCount(); ++i)
      if (w->Adodc1.value(i, "id").toLongLong() == id) row = i;
    ASSERT_GE(row, 0) << "row " << id << " not listed";
    typeIntoCell(w->DataGrid1, row, column, text);
  }
  static void select(PaperWindow* w, qint64 id) {
    for (int i = 0; i < w->Adodc1.recordCount(); ++i)
      if (w->Adodc1.value(i, "id").toLongLong() == id)
        w->DataGrid1->setCurrentIndex(w->DataGrid1->model()->index(i, 0));
    pump();
  }
  static QSqlRecord paper(const char* table, qint64 id) {
    return db::row(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(QString::fromUtf8(table)), {id});
  }
  void chooseInPicker(qint64 number) {
    picker::deliverCustomer(ActiveRegister::aktifform,
                            db::row("SELECT * FROM musteri WHERE müşterino = ?", {number}));
    pump();
  }
  // A customer cheque of Kaya's, due next month, open, with the entry that credits it.
  qint64 addCheque(const char* number, double amount) {
    const qint64 id = db::insert("musteriçeki", {{"musterino", kaya}, {"çekno", number}, {"borçlu", "Ahmet Kaya"},
                                                 {"tutarı", amount}, {"vadetarihi", iso(today.addMonths(1))}});
    db::insert("acikhesap", {{"musterino", kaya}, {"ödemetarihi", iso(today)}, {"ödeme", amount},
                             {"ayrıntı", "Çek Alındı"}, {"aciklama", "Çek Girişi"},
                             {"vadetarihi", iso(today.addMonths(1))}, {"ceksenetno", id}});
    return id;
  }
  qint64 saved(const char* table) {
    return db::scalar(QStringLiteral("SELECT max(id) FROM %1").arg(QString::fromUtf8(table))).toLongLong();
  }
};
