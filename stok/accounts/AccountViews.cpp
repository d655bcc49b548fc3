/*
 * Turns a view option and a party number into the SQL that fills a grid, and reads what the party
 * owes. A view leads through its entry in views() to a ledger, and the ledger decides the table,
 * the order and the grid columns, while the view itself adds only a row filter. The balance
 * functions stand apart from this path and query the database at each call. Nothing here keeps
 * state beyond the fixed list of views.
 */
#include "AccountViews.h"

#include "data/Database.h"

namespace account {

// The entries must stand in the order of the View enum, because info() uses the enum value as an
// index. A view added to one and not at the same place in the other would give its neighbour's
// ledger and print window.
const QVector<ViewInfo>& views() {
  static const QVector<ViewInfo> list = {
      {View::OpenAccount, "Option12", QStringLiteral("Açık Hesap Dök"), 1, Ledger::OpenAccount,
       QStringLiteral("Form107")},
      {View::OpenInstalments, "Option1", QStringLiteral("KALAN TAKSİTLERİ GÖSTER"), 2,
       Ledger::Instalments, QStringLiteral("Form55")},
      {View::AllInstalments, "Option2", QStringLiteral("BÜTÜN HESAP BİLGİLERİNİ GÖSTER"), 2,
       Ledger::Instalments, QStringLiteral("Form56")},
      {View::PaidInstalments, "Option4", QStringLiteral("ÖDENEN TAKSİTLERİ GÖSTER"), 2,
       Ledger::Instalments, QStringLiteral("Form57")},
      {View::OpenCheques, "Option8", QStringLiteral("ÖDENMEYEN ÇEKLER"), 3, Ledger::Cheques,
       QStringLiteral("Form108")},
      {View::AllCheques, "Option7", QStringLiteral("BÜTÜN ÇEK BİLGİLERİ"), 3, Ledger::Cheques,
       QStringLiteral("Form108")},
      {View::PaidCheques, "Option6", QStringLiteral("ÖDENEN ÇEKLER"), 3, Ledger::Cheques,
       QStringLiteral("Form108")},
      {View::OpenNotes, "Option9", QStringLiteral("ÖDENMEYEN SENETLER"), 4, Ledger::Notes,
       QStringLiteral("Form109")},
      {View::AllNotes, "Option10", QStringLiteral("BÜTÜN SENET BİLGİLERİ"), 4, Ledger::Notes,
       QStringLiteral("Form109")},
      {View::PaidNotes, "Option5", QStringLiteral("ÖDENEN SENETLER"), 4, Ledger::Notes,
       QStringLiteral("Form109")},
  };
  return list;
}

// View::OpenCheques has the value 4 and so takes the fifth entry. There is no range check: a value
// without an entry would read past the list.
const ViewInfo& info(View v) { return views()[static_cast<int>(v)]; }

// Relies on the list order, since the first match wins: tab 3 gives OpenCheques, not AllCheques. A
// tab without an entry, such as 0, gives nothing.
std::optional<View> firstOfTab(int tab) {
  for (const ViewInfo& i : views())
    if (i.tab == tab) return i.view;
  return std::nullopt;
}

namespace {
// The instalment views: undivided debts (no due date) first, as an ascending order puts
// empty values first; then open before paid on the same day.
const QString kInstalmentOrder =
    QStringLiteral(" ORDER BY vadetarihi ASC, ödemebilgi DESC, tarih ASC, id ASC");
// Cheques and notes come by due date; the id settles equal dates, so rows keep their places from
// one read to the next.
const QString kPaperOrder = QStringLiteral(" ORDER BY vadetarihi ASC, id ASC");
// The open account by each row's day (a debt's date, or the day a payment was made), then in
// the order the rows were written.
const QString kOpenAccountOrder =
    QStringLiteral(" ORDER BY coalesce(nullif(tarih, ''), ödemetarihi) ASC, id ASC");

// The name is put into the SQL text, as a table name can't be a bound value. It comes from this
// fixed set and not from input.
QString source(Ledger l) {
  switch (l) {
    case Ledger::OpenAccount: return QStringLiteral("acikhesap");
    case Ledger::Instalments: return QStringLiteral("hesaptaksit");
    case Ledger::Cheques: return QStringLiteral("hesapçek");
    case Ledger::Notes: return QStringLiteral("hesapsenet");
  }
  return {};
}

// What each option keeps of its ledger's rows ("" keeps all); `açık` is 1 while a row's state
// is empty (Null or ""), as the instalment split reads it.
QString filter(View v) {
  // Each part starts with " AND" because statement() has already written the WHERE. Paid
  // instalments are matched by their exact text, while paid cheques and notes are those with any
  // state at all. An instalment row with some other text in its state therefore shows only in the
  // view of all instalments.
  switch (v) {
    case View::OpenInstalments:
    case View::OpenCheques:
    case View::OpenNotes: return QStringLiteral(" AND açık = 1");
    case View::PaidInstalments: return QStringLiteral(" AND ödemebilgi = 'Ödendi...'");
    case View::PaidCheques:
    case View::PaidNotes: return QStringLiteral(" AND açık = 0");
    default: return {};
  }
}

// The default branch serves both cheques and notes, which share one order.
QString order(Ledger l) {
  switch (l) {
    case Ledger::OpenAccount: return kOpenAccountOrder;
    case Ledger::Instalments: return kInstalmentOrder;
    default: return kPaperOrder;
  }
}
}  // namespace

// The filter has to come between the WHERE and the ORDER BY. OpenCheques for party 42 gives
// "SELECT * FROM hesapçek WHERE musterino = ? AND açık = 1 ORDER BY vadetarihi ASC, id ASC" with
// 42 bound to the mark.
Statement statement(View v, qint64 party) {
  const Ledger l = info(v).ledger;
  return {QStringLiteral("SELECT * FROM %1 WHERE musterino = ?").arg(source(l)) + filter(v) +
              order(l),
          {party}};
}

// Still a full SELECT on the ledger's source, so the result has the same fields as a filled view;
// binding 0 is what keeps the rows out.
Statement emptyStatement(Ledger l) {
  return {QStringLiteral("SELECT * FROM %1 WHERE musterino = ?").arg(source(l)) + order(l), {0}};
}

// Each entry names a field, its heading and a format, the last given just for dates, amounts and
// the instalment count. The field names must exist in the table that source() names for the same
// ledger, because the statements select every field and the columns are picked out by name.
QVector<Column> columns(Ledger l) {
  const QString money = QStringLiteral("0.00");
  const QString date = QStringLiteral("dd.MM.yyyy");
  switch (l) {
    case Ledger::OpenAccount:
      return {{"girisno", QStringLiteral("Giriş No"), {}},
              {"satisno", QStringLiteral("Satış No"), {}},
              {"faturano", QStringLiteral("Fatura No"), {}},
              {"tarih", QStringLiteral("Tarih"), date},
              {"ödemetarihi", QStringLiteral("Tahsilat/Öde. Tar"), date},
              {"tutarı", QStringLiteral("Borç Tutar"), money},
              {"ödeme", QStringLiteral("Tahsilat/Ödeme"), money},
              {"vadetarihi", QStringLiteral("Vade Tarihi"), date},
              {"ayrıntı", QStringLiteral("Ayrıntı"), {}},
              {"aciklama", QStringLiteral("Açıklama"), {}}};
    case Ledger::Instalments:
      return {{"tarih", QStringLiteral("TARİH"), date},
              {"borç", QStringLiteral("BORÇ"), money},
              {"ödeme", QStringLiteral("ÖDEME"), money},
              {"taksitsayısı", QStringLiteral("TAKSİT SAYISI"), QStringLiteral("0")},
              {"vadetarihi", QStringLiteral("VADE TARİHİ"), date},
              {"taksittutarı", QStringLiteral("TAKSİT TUTARI"), money},
              {"ödemebilgi", QStringLiteral("AYRINTI"), {}},
              {"aciklama", QStringLiteral("AÇIKLAMA"), {}}};
    case Ledger::Cheques:
      return {{"çekno", QStringLiteral("ÇEK NO"), {}},
              {"tarih", QStringLiteral("KAYIT TARİHİ"), date},
              {"ödemetarihi", QStringLiteral("ÖDEME TARİHİ"), date},
              {"tutarı", QStringLiteral("ÇEK TUTARI"), money},
              {"devreden", QStringLiteral("DEVREDEN TUTAR"), money},
              {"ödeme", QStringLiteral("ÖDEME"), money},
              {"vadetarihi", QStringLiteral("VADE TARİHİ"), date},
              {"ayrıntı", QStringLiteral("AYRINTI"), {}},
              {"aciklama", QStringLiteral("AÇIKLAMA"), {}}};
    case Ledger::Notes:
      return {{"senetno", QStringLiteral("SENET NO"), {}},
              {"tarih", QStringLiteral("KAYIT TARİHİ"), date},
              {"borçlu", QStringLiteral("BORÇLU"), {}},
              {"tutarı", QStringLiteral("SENET TUTARI"), money},
              {"devreden", QStringLiteral("DEVREDEN TUTAR"), money},
              {"ödeme", QStringLiteral("ÖDEME"), money},
              {"vadetarihi", QStringLiteral("VADE TARİHİ"), date},
              {"ayrıntı", QStringLiteral("AYRINTI"), {}},
              {"aciklama", QStringLiteral("AÇIKLAMA"), {}}};
  }
  return {};
}

QSqlRecord balances(qint64 party) {
  return db::row(QStringLiteral("SELECT * FROM musteribakiye WHERE musterino = ?"), {party});
}

// Works in two steps: first the four differences between debt and payment, then, if they are all
// zero, the shop's own unpaid cheques and notes. The amount of such a paper is tutarı, or devreden
// when tutarı is null or 0, and it counts once it comes to at least one hundredth: 0 with a
// devreden of 12.50 gives 1250 and counts, 0.004 gives 0 and does not.
bool owesAnything(qint64 party) {
  // The running totals, not the card's view: a party without a card may still owe.
  const QSqlRecord r = db::row(
      QStringLiteral("SELECT round(tborç - tödeme, 2) AS t, round(cborç - cödeme, 2) AS c, "
                     "round(sborç - södeme, 2) AS s, round(acikborc - aciködeme, 2) AS a "
                     "FROM caribakiye WHERE musterino = ?"),
      {party});
  // A party without a row here goes straight on to the papers below. The differences are rounded
  // to two places in the SQL because sums of doubles leave traces: 0.3 against 0.1 + 0.2 would
  // otherwise differ from 0. A negative difference counts too, so an overpaid account is not
  // settled either.
  if (!r.isEmpty())
    for (const char* f : {"t", "c", "s", "a"})
      if (r.value(QString::fromLatin1(f)).toDouble() != 0) return true;
  // The shop's own cheques and notes given to the party and not yet paid: their entries balance
  // the account now, and paying or deleting one moves it.
  for (const char* own : {"çek", "senet"})
    if (db::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE carino = ? AND coalesce(trim(ayrıntı), '') = '' "
                                  "AND round(abs(CASE WHEN coalesce(tutarı, 0) <> 0 THEN tutarı "
                                  "ELSE coalesce(devreden, 0) END) * 100) <> 0")
                       .arg(QString::fromUtf8(own)),
                   {party})
            .toInt() > 0)
      return true;
  return false;
}

// The whole text must be a number: " 42 " gives 42, "42a" and "" give 0. The sign is kept, so "-7"
// gives -7 and callers that need the absolute value take it themselves.
qint64 partyNumber(const QString& label5) {
  bool ok = false;
  const qint64 n = label5.trimmed().toLongLong(&ok);
  return ok ? n : 0;
}

}  // namespace account
