#pragma once
// The payments of cheques and notes, free of widgets, for every register and for the cheque and
// note tabs of the customer card: the collect button (Pay) and the payment typed into a grid's
// ÖDEME cell (the part-payment rule). A member of the family differs only by its `Family`
// values. Amounts are compared in whole kuruş; every payment writes the day it was made.
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace papers {

struct Family {
  QString table;          // musteriçeki, musterisenedi, çek, senet
  QString paidText;       // "Çek Ödendi..." / "Senet Ödendi..."
  QString partyField;     // the party of a remainder row: "musterino", "carino" or "" (none)
  QStringList identity;   // fields a remainder row copies from the part-paid row
  bool stampsTarih = false;  // the own-note grid: `tarih` := today on a paid and a remainder row
  // Pay's messages.
  QString noRowsText;     // "Tahsil edilecek çek yok!"
  QString selectText;     // "Tahsil edilecek çeki seçiniz!"
  QString stateText;      // "Bu Çek üzerinde işlem yapamazsınız"
};
Family customerCheques();
Family customerNotes();
Family ownCheques();
Family ownNotes();

inline const QString kPartPaid = QStringLiteral("Kısmen Ödendi");
inline const QString kEditTitle = QStringLiteral("Hatalı Giriş");
inline const QString kCarriedText =
    QStringLiteral("Çekten Devreden Tutar Otomatik Hesaplanmaktadır. Kaydı Değiştiremezsiniz!");
inline const QString kPastText = QStringLiteral("Geçmiş Kaydı Değiştiremezsiniz!");
inline const QString kTooMuchText =
    QStringLiteral("Çek Tutarından Daha Büyük Bir Ödeme Yapılamaz. Lütfen Düzeltiniz!");
inline const QString kBadPaymentText = QStringLiteral("Ödeme tutarı 0'dan büyük olmalıdır!");

// A face amount typed into a grid cell (a register's or the customer card's tabs): a number above
// 0 at two decimals, without a sign; nothing when the text is not one (refused with this text).
std::optional<double> faceAmount(const QString& typed);
inline const QString kBadAmountText = QStringLiteral("Tutar hatalı girildi!");
inline const QString kBadAmountTitle = QStringLiteral("Hata");

// Whether a row carries a state (part paid, paid, endorsed, any text).
bool hasState(const QSqlRecord& row);
// The open amount of a row in kuruş: its `tutarı` when not 0, else its `devreden`.
long long openKurus(const QSqlRecord& row);

// The grid's amount columns, by position.
enum Column { Amount = 3, Carried = 4, Payment = 5 };

// Whether an edit of the face amount (column 3) or the carried amount (column 4) may stay:
// the refusal to show (the saved value goes back), or nothing.
std::optional<QString> amountEditRefusal(Column c, const QSqlRecord& row);

// A payment typed into the ÖDEME cell of row `id`.
struct GridPayment {
  enum Kind {
    Paid,      // the row is paid in full
    PartPaid,  // "Kısmen Ödendi" and a remainder row for the rest
    Refused,   // `message`; the saved payment goes back, nothing written
    TooMuch,   // `message`; the payment is emptied and the row stays open
    Nothing,   // the payment was cleared, or the row has no amount: nothing written
  } kind = Nothing;
  QString message;
  qint64 remainderId = 0;
};
// Runs in the caller's transaction (throws DbError). `party` is the remainder row's party for
// families that take it from the window (the customer tabs, the customer registers).
GridPayment payInGrid(const Family& f, qint64 id, const std::optional<double>& payment,
                      const QVariant& party, const QDate& today);

// The remainder row a part payment of `row` left: the next row of the same paper (number, due
// date, party) that carries an amount instead of a face amount; 0 for none.
qint64 remainderOf(const Family& f, const QSqlRecord& row);

// Taking back a payment booked by mistake (a wrong amount typed into ÖDEME, the collect button
// on the wrong row): only on a row whose history is its own payment, paid in full or in part
// with its remainder still untouched. The row is open again, the remainder goes, and the money
// goes out of the cash on the day it is taken back; the day it was paid keeps its figures.
struct TakeBack {
  std::optional<QString> refusal;  // why it cannot be taken back (told before anything is asked)
  long long kurus = 0;             // the payment to take back
  qint64 remainderId = 0;          // the open remainder it left, 0 for none
};
inline const QString kNoPaymentText = QStringLiteral("Bu kayıtta geri alınacak ödeme yok!");
inline const QString kHistoryText = QStringLiteral(
    "Bu ödeme geri alınamaz: evrak ciro edilmiş ya da kalan tutarı üzerinde işlem yapılmış!");
inline const QString kTakeBackTitle = QStringLiteral("Uyarı");
// What taking back row `id`'s payment would do; reads only.
TakeBack takeBackPlan(const Family& f, qint64 id);
// The question asked before: it names the amount.
QString takeBackQuestion(long long kurus);
// Takes the payment back in the caller's transaction (throws DbError), when the row still holds
// the payment the user was asked about (`kurus`); else the refusal to show and nothing written.
std::optional<QString> takeBack(const Family& f, qint64 id, long long kurus, const QDate& today);

// The collect button on the view's current row.
enum class Pay { Paid, NoRows, HasState, NotSelected, NoAmount };
// `rows` is how many rows the view holds; `selected` the text of the selected-row box.
// Runs in the caller's transaction (throws DbError); writes only on Paid.
Pay pay(const Family& f, int rows, qint64 id, const QString& selected, const QDate& today);
// The message of a refused Pay (text, title).
std::pair<QString, QString> payMessage(const Family& f, Pay p);

}  // namespace papers
