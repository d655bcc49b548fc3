#pragma once
// The endorsement basket: customer cheques picked out of one customer's portfolio to be passed
// on to a supplier. One table, `çekciro`, for the whole database; the supplier payment and the
// treasury's endorsement window both work on it, so only one of them is open at a time.
// No widgets here: the windows bind their lists to the statements below.
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

namespace basket {

// One cheque of the portfolio or the basket.
struct Cheque {
  qint64 id = 0;          // `musteriçeki`.`id`
  QString number;         // `çekno`
  double amount = 0;      // `tutarı`
  QDate registered, due;  // `tarih`, `vadetarihi` of the cheque
  int days = 0;           // `vadegün`: days to maturity when it entered the basket
};

// Texts the windows show for the basket.
inline const QString kAlreadyIn = QStringLiteral("Çek listede mevcut Başka Çek seçiniz");
inline const QString kAlreadyInTitle = QStringLiteral("Uyarı");
inline const QString kNotOffered = QStringLiteral("Bu Çek üzerinde işlem yapamazsınız");
inline const QString kNotOfferedTitle = QStringLiteral("Hata Bilgi");
inline const QString kEndorsed = QStringLiteral("Ciro Edildi");
inline const QString kEndorser = QStringLiteral("Kendim ciroladım");
inline const QString kPayeePrefix = QStringLiteral("Verilen Cari=");
// One basket, one window: the supplier payment and the treasury's endorsement never open together.
inline const QString kOneWindowTitle = QStringLiteral("Uyarı");
inline const QString kForm69Refused = QStringLiteral("Çek Cirolama penceresi açık. Önce onu kapatınız.");
inline const QString kForm99Refused =
    QStringLiteral("Çek Senetle Ödeme penceresi açık. Önce onu kapatınız.");

// The portfolio: the open cheques of one customer (`musterino` bound, no state), the remainder
// of a part payment among them, in stored order; `açıktutar` is what each is passed on for (its
// face amount, or what a remainder carries). With `reopened` the cheques that a purchase under
// correction had endorsed (its `girisno`, "Ciro Edildi") are offered too, since its new
// settlement may endorse them again. Bind with portfolioParams().
QString portfolioSql(bool reopened);
QVariantList portfolioParams(qint64 musterino, qint64 reopenedPurchase = 0);
// Every cheque of one customer whatever its state (a click on the number label lists them).
QString allChequesSql();
QVariantList allChequesParams(qint64 musterino);
// Whether the portfolio offers the cheque (it exists and is open, or was endorsed into the
// purchase under correction).
bool offered(qint64 chequeId, qint64 reopenedPurchase = 0);

// The customer search: parties whose `soyadı` begins with `soyadi` and whose `adı` begins with
// `adi` (Turkish folding); a party without a first name or a surname is never found.
QString customerSearchSql();
QVariantList customerSearchParams(const QString& adi, const QString& soyadi);
// The whole customer table in stored order, as the search frame shows it on opening.
QString customersSql();

// The totals' captions: the sum formatted "0.00", the average as a plain number in the regional
// form (45, 12,5, -3), both "0,00" for an empty basket.
QString totalText(double amount);
QString averageText(std::optional<double> averageDays);

// Takes back the endorsements into `purchase` (its correction or its deletion): each cheque
// endorsed into it is open again, with the `ciroeden`, `aciklama`, `ödeme` and `ödemetarihi` it
// had before (empty for a cheque endorsed before these were kept). Inside the caller's transaction.
void takeBackEndorsements(qint64 purchase);
// The cheques endorsed into `purchase`, in stored order.
QList<qint64> endorsedInto(qint64 purchase);

class EndorsementBasket {
 public:
  explicit EndorsementBasket(qint64 reopenedPurchase = 0) : reopened_(reopenedPurchase) {}

  qint64 reopenedPurchase() const { return reopened_; }
  void setReopenedPurchase(qint64 purchase) { reopened_ = purchase; }

  enum class Add { Added, AlreadyIn, NotOffered, NoCheque };
  // `ciro`: puts the cheque in the basket for its open amount (`açıktutar`), with its days to
  // maturity counted from `today`.
  // AlreadyIn: "Çek listede mevcut Başka Çek seçiniz" ("Uyarı"); NotOffered: "Bu Çek üzerinde
  // işlem yapamazsınız" ("Hata Bilgi"); NoCheque: there was no cheque to take. Throws DbError.
  Add add(qint64 chequeId, const QDate& today = QDate::currentDate());
  // Takes the cheque out of the basket (nothing when it is not in it).
  void remove(qint64 chequeId);
  // `cirosil`: empties the basket.
  void empty();
  bool contains(qint64 chequeId) const;
  // Place of the cheque in rows(), -1 when it is not in the basket.
  int indexOf(qint64 chequeId) const;

  struct Totals {
    double amount = 0;                  // sum of `tutarı`
    std::optional<double> averageDays;  // plain average of `vadegün`; none for an empty basket
    bool empty = true;
  };
  // `cirotoplam`.
  Totals totals() const;
  // The basket rows in the order they were added.
  QList<Cheque> rows() const;
  // The basket's list statement (no parameters), for the grids.
  static QString rowsSql();

  // `cekciroet`, inside the caller's transaction: every basket cheque becomes "Ciro Edildi",
  // "Kendim ciroladım", `ödeme` its basket amount, `ödemetarihi` = `date`, `girisno` = `purchase`
  // (both left empty when not given), `aciklama` "Verilen Cari=" and the payee, or the note
  // `keptNotes` holds for it (a cheque passed on again to the same supplier). A basket cheque
  // that the portfolio no longer offers (paid, endorsed or deleted since), or whose open amount
  // is no longer its basket amount, throws DbError naming its number; the caller's rollback then leaves every cheque as it was. The basket itself is
  // left as it is: closing the window empties it.
  void endorse(const QString& payee, std::optional<qint64> purchase, std::optional<QDate> date,
               const QMap<qint64, QString>& keptNotes = {});

 private:
  qint64 reopened_ = 0;
};

}  // namespace basket
