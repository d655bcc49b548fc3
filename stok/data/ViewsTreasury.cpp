#include "ViewsTreasury.h"

#include <QString>
#include <QStringList>

#include "ViewGroups.h"

namespace schema {
namespace {
struct Kind {
  const char* prefix;
  const char* kinds;  // the `ayrıntı` values of its rows, as an SQL list
};

// The four figures of one kind of document over a summary table, with the sign they are stored
// with (a return's below zero); the discount is whatever the payable falls short of the gross,
// so that Toplam - İskonto = TUTAR on every row. Entries carry no profit.
QStringList kindColumns(const Kind& k, bool profit) {
  const QString when = QStringLiteral("CASE WHEN ayrıntı IN (%1) THEN %2 END").arg(QString::fromUtf8(k.kinds));
  const QString p = QString::fromUtf8(k.prefix);
  QStringList out{
      QStringLiteral("total(%1) AS %2toplam").arg(when.arg("coalesce(iskontosuztutar, 0)"), p),
      QStringLiteral("total(%1) AS %2iskonto").arg(when.arg("coalesce(iskontosuztutar, 0) - coalesce(tutar, 0)"), p),
      QStringLiteral("total(%1) AS %2tutar").arg(when.arg("coalesce(tutar, 0)"), p)};
  if (profit)
    out << QStringLiteral("total(%1) AS %2netkar")
               .arg(when.arg("coalesce(iskontosuzkar, 0) - (coalesce(iskontosuztutar, 0) - coalesce(tutar, 0))"), p);
  return out;
}

// A frame's total row: for each figure, the sum of its kinds' figures as they are shown.
QStringList totalColumns(const char* total, const QStringList& prefixes, const QStringList& figures) {
  QStringList out;
  for (const QString& f : figures) {
    QStringList terms;
    for (const QString& p : prefixes) terms << p + f;
    out << QStringLiteral("round(%1, 2) AS %2%3").arg(terms.join(QStringLiteral(" + ")), QString::fromUtf8(total), f);
  }
  return out;
}

// Rows of `field` within the range of `tarihler`, whole days.
QString inRange(const char* field) {
  return QStringLiteral("%1 >= (SELECT b FROM r) AND %1 < (SELECT e FROM r)").arg(QString::fromUtf8(field));
}

QString kasaBody() {
  const Kind sales[] = {{"p", "'Peşin'"},       {"k", "'Kredi Kartı'"}, {"t", "'Taksitli'"},
                        {"i", "'Peşin İade', 'İade'"}, {"ç", "'Çek - Senet'"}, {"a", "'Açık Hsp.'"}};
  const Kind entries[] = {{"gp", "'Peşin'"}, {"ga", "'Açık Hsp.'"}, {"gç", "'Çek - Senet'"}, {"gi", "'İade'"}};
  QStringList s, g, salePrefixes, entryPrefixes;
  for (const Kind& k : sales) s << kindColumns(k, true), salePrefixes << QString::fromUtf8(k.prefix);
  // The money frames count only money that moved: a return at the counter is paid back in cash,
  // a return invoice credits an account and moves none.
  s << QStringLiteral("-total(CASE WHEN ayrıntı = 'Peşin İade' THEN coalesce(tutar, 0) END) AS inakit");
  for (const Kind& k : entries) g << kindColumns(k, false), entryPrefixes << QString::fromUtf8(k.prefix);
  // A purchase return is always settled on the supplier's account: no money comes back for it.
  g << QStringLiteral("0.0 AS ginakit");

  // A paper's payment row counts unless it was passed on to a supplier; a payment taken back
  // still counts on the day it was paid and goes out on the day it was taken back.
  auto paid = [](const char* table) {
    return QStringLiteral("(SELECT total(ödeme) FROM %1 WHERE %2 AND coalesce(ayrıntı, '') <> 'Ciro Edildi') + "
                          "(SELECT total(tutar) FROM evrakgerialma WHERE tablo = '%1' AND %2) - "
                          "(SELECT total(tutar) FROM evrakgerialma WHERE tablo = '%1' AND %3)")
        .arg(QString::fromUtf8(table), inRange("ödemetarihi"), inRange("tarih"));
  };

  const QString parts =
      QStringLiteral(
          "WITH r AS (SELECT date(bastarihi) AS b, date(sontarihi, '+1 day') AS e FROM tarihler "
          "ORDER BY id LIMIT 1), "
          "s AS (SELECT %1 FROM satışayrıntı WHERE %2), "
          "g AS (SELECT %3 FROM stokgirişayrıntı WHERE %2), "
          "h AS (SELECT total(CASE WHEN ayrıntı = 'Tahsilat' AND coalesce(aciklama, '') <> 'Peşin Satış' "
          "THEN ödeme END) AS açıködeme, "
          "-total(CASE WHEN ayrıntı = 'Ödeme' AND coalesce(aciklama, '') <> 'Peşin Alış' THEN ödeme END) "
          "AS açıkfirmaödeme FROM acikhesap WHERE %4), "
          "o AS (SELECT (SELECT total(tutar) FROM taksittahsilat WHERE %5) AS tödeme, "
          "%6 AS çcirosuzödeme, %7 AS senetödeme, %8 AS kçödeme, %9 AS ksödeme, "
          "(SELECT total(masraftutarı) FROM masraf WHERE %5) AS masraf), "
          "x AS (SELECT * FROM s, g, h, o), ")
          .arg(s.join(QStringLiteral(", ")), inRange("satistarihi"), g.join(QStringLiteral(", ")),
               inRange("ödemetarihi"), inRange("tarih"), paid("musteriçeki"), paid("musterisenedi"),
               paid("çek"), paid("senet"));

  const char* fields[] = {
      "ptoplam", "piskonto", "ptutar", "pnetkar", "ktoplam", "kiskonto", "ktutar", "knetkar",
      "ttoplam", "tiskonto", "ttutar", "tnetkar", "itoplam", "iiskonto", "itutar", "inetkar",
      "çtoplam", "çiskonto", "çtutar", "çnetkar", "atoplam", "aiskonto", "atutar", "anetkar",
      "gptoplam", "gpiskonto", "gptutar", "gatoplam", "gaiskonto", "gatutar", "gçtoplam",
      "gçiskonto", "gçtutar", "gitoplam", "giiskonto", "gitutar", "ginakit", "açıködeme", "tödeme",
      "çcirosuzödeme", "senetödeme", "inakit", "açıkfirmaödeme", "kçödeme", "ksödeme", "masraf"};
  QStringList shown;
  for (const char* f : fields) shown << QStringLiteral("round(%1, 2) AS %1").arg(QString::fromUtf8(f));
  // The totals add up the figures as shown, so that the rows on screen make them to the kuruş:
  // all sales and all entries their kinds (the returns with their sign), and the money frames
  // their rows. Cash in hand is what came in less what went out; card takings are not cash.
  const QStringList totals =
      totalColumns("s", salePrefixes, {"toplam", "iskonto", "tutar", "netkar"}) +
      totalColumns("gt", entryPrefixes, {"toplam", "iskonto", "tutar"});
  return parts + QStringLiteral("y AS (SELECT ") + shown.join(QStringLiteral(", ")) +
         QStringLiteral(
             " FROM x) SELECT *, round(tahsilatlar - ödemeler, 2) AS nakitkasa FROM (SELECT *, ") +
         totals.join(QStringLiteral(", ")) +
         QStringLiteral(
             ", round(ginakit + ptutar + açıködeme + tödeme + çcirosuzödeme + senetödeme, 2) AS tahsilatlar, "
             "round(inakit + gptutar + açıkfirmaödeme + kçödeme + ksödeme + masraf, 2) AS ödemeler FROM y)");
}

// The card takings of one terminal account (`posno`) over the range, by charge kind; no row
// gives no total, so the window shows its own zero.
QString posBody(const char* charge) {
  return QStringLiteral(
             "SELECT sum(tutar) AS tutartoplam FROM satışayrıntı WHERE ayrıntı = 'Kredi Kartı' "
             "AND posno = (SELECT posno FROM posno ORDER BY id LIMIT 1) AND cekimtürü = '%1' "
             "AND satistarihi >= (SELECT date(bastarihi) FROM tarihler ORDER BY id LIMIT 1) "
             "AND satistarihi < (SELECT date(sontarihi, '+1 day') FROM tarihler ORDER BY id LIMIT 1)")
      .arg(QString::fromUtf8(charge));
}
}  // namespace

const QString& kasaSql() {
  static const QString sql = kasaBody();
  return sql;
}

ViewGroup treasuryViews() {
  static const QByteArray kasa = kasaSql().toUtf8();
  static const QByteArray tek = posBody("tekçekim").toUtf8();
  static const QByteArray taksitli = posBody("taksitliçekim").toUtf8();
  return {{{"kasa", kasa.constData()},
           {"kredipostutartek", tek.constData()},
           {"kredipostutartaksitli", taksitli.constData()}},
          {// the cash summaries read each table by its date, covering what they sum
           "ix_satisayrinti_kasa ON satışayrıntı(satistarihi, ayrıntı, iskontosuztutar, tutar, "
           "iskontosuzkar)",
           "ix_girisayrinti_kasa ON stokgirişayrıntı(satistarihi, ayrıntı, iskontosuztutar, tutar)",
           "ix_acik_odemetarihi ON acikhesap(ödemetarihi, ayrıntı, aciklama, ödeme)",
           "ix_mcek_odemetarihi ON musteriçeki(ödemetarihi, ayrıntı, ödeme)",
           "ix_msenet_odemetarihi ON musterisenedi(ödemetarihi, ayrıntı, ödeme)",
           "ix_cek_odemetarihi ON çek(ödemetarihi, ayrıntı, ödeme)",
           "ix_senet_odemetarihi ON senet(ödemetarihi, ayrıntı, ödeme)",
           "ix_masraf_kasa ON masraf(tarih, masraftutarı)",
           // the terminal analysis reads one account's card sales by date
           "ix_satisayrinti_pos ON satışayrıntı(posno, cekimtürü, satistarihi, ayrıntı, tutar)"}};
}
}  // namespace schema
