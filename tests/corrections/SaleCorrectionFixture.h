#pragma once
// Sale 50 of a customer, stored with its summary, open-account debit and a payment, ready for the
// sale correction window to open.
#include "../sales/SaleWindowFixture.h"
#include "corrections/Form118.h"
#include "corrections/Windows.h"
#include "payments/Windows.h"

// Sale 50: customer "Ahmet Kaya", invoice 777, discount 6, 05.03.2024, "Açık Hsp.",
// 2 × 100 at 18 %, with its open-account debit and down payment.
class SaleCorrectionTest : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    payments::registerWindows();
    corrections::registerWindows();
    ahmet_ = addCustomer("Ahmet", "Kaya");
    tea_ = addProduct("Çay", "118", 80, 100, 18);
    db::insert("satış", {{"satışkodu", 50}, {"stokkodu", tea_}, {"barkod", "118"},
                         {"ürünisim", "Çay"}, {"birim", "Adet"}, {"kdv", 18}, {"satışfiyat", 100},
                         {"alışfiyat", 80}, {"miktar", 2}, {"iskonto1", 0}, {"iskonto2", 0},
                         {"toplam", 200}, {"kdvtutar", 36}, {"toplamsatış", 236},
                         {"satıştarihi", "2024-03-05"}, {"ayrıntı", "Açık Hsp."},
                         {"faturano", "777"}, {"carino", ahmet_}});
    db::insert("satışayrıntı", {{"satışkodu", 50}, {"toplam", 200}, {"kdvtoplam", 36},
                                {"ayrıntı", "Açık Hsp."}, {"satistarihi", "2024-03-05"},
                                {"iskonto", 6}, {"tutar", 230}, {"iskontosuztutar", 236},
                                {"iskontosuzkar", 40}, {"faturano", "777"}, {"carino", ahmet_}});
    db::insert("acikhesap", {{"satisno", 50}, {"musterino", ahmet_}, {"ayrıntı", "Satış"},
                             {"tutarı", 230}, {"tarih", "2024-03-05"}});
    db::insert("acikhesap", {{"satisno", 50}, {"musterino", ahmet_}, {"ayrıntı", "Tahsilat"},
                             {"ödeme", 30}, {"ödemetarihi", "2024-03-05"}});
    db::exec("UPDATE düzeltno SET satisno = 50");
    // The working rows of another correction, open in another copy of the program: kept.
    db::insert("satışdüzelt", {{"satışkodu", 9}, {"miktar", 1}, {"toplamsatış", 5}});
    before_ = snapshot();
  }

  // Every stored row of sale 50, as text.
  static QStringList snapshot() {
    QStringList out;
    for (const auto& [table, field] : {std::pair{"satış", "satışkodu"}, {"satışayrıntı", "satışkodu"},
                                       {"acikhesap", "satisno"}, {"musteriçeki", "satisno"},
                                       {"musterisenedi", "satisno"}, {"taksit", "satışkodu"}}) {
      QSqlQuery q = db::exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = 50 ORDER BY id")
                                 .arg(QString::fromUtf8(table), QString::fromUtf8(field)));
      while (q.next()) {
        QStringList f;
        for (int i = 0; i < q.record().count(); ++i) f << q.value(i).toString();
        out << QString::fromUtf8(table) + ':' + f.join('|');
      }
    }
    return out;
  }
  Form118* correction() { return open<Form118>("Form118"); }
  static QSqlRecord row(const char* sql) { return db::row(QString::fromUtf8(sql)); }
  static int count(const char* sql) { return db::scalar(QString::fromUtf8(sql)).toInt(); }

  qint64 ahmet_ = 0, tea_ = 0;
  QStringList before_;
};
