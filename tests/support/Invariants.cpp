#include "Invariants.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

#include "data/Database.h"
#include "documents/DocumentFrame.h"

namespace inv {
namespace {

// One line per row the query returns: `rule`: then every column as name=value.
QStringList breaches(const QString& rule, const QString& sql) {
  QStringList out;
  QSqlQuery q = db::exec(sql);
  while (db::next(q)) {
    const QSqlRecord r = q.record();
    QStringList parts;
    for (int i = 0; i < r.count(); ++i) {
      const QVariant v = r.value(i);
      QString text = v.isNull() ? QStringLiteral("NULL") : v.toString();
      if (v.typeId() == QMetaType::Double) text = QString::number(v.toDouble(), 'f', 6);
      parts << r.fieldName(i) + QLatin1Char('=') + text;
    }
    out << rule + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
  }
  return out;
}

// Whole kuruş of an SQL expression, sign kept.
QString kurus(const QString& expr) { return QStringLiteral("round(coalesce(%1, 0) * 100)").arg(expr); }

// Two money expressions differ by more than the one kuruş that rounding a sum may leave.
QString moneyDiffers(const QString& a, const QString& b) {
  return QStringLiteral("abs(%1 - %2) > 1").arg(kurus(a), kurus(b));
}

}  // namespace

QStringList stock() {
  // Movements per product, as the triggers count them (a row without a product number counts
  // nowhere).
  return breaches(
      QStringLiteral("stock: stoktoplam differs from the movements"),
      QStringLiteral(
          "WITH ids AS (SELECT stokkodu FROM stoktoplam "
          "  UNION SELECT stokkodu FROM stokgiriş WHERE typeof(stokkodu) = 'integer' "
          "  UNION SELECT stokkodu FROM satış WHERE typeof(stokkodu) = 'integer'), "
          "m AS (SELECT i.stokkodu AS stokkodu, "
          "  (SELECT total(miktar) FROM stokgiriş g WHERE g.stokkodu = i.stokkodu) AS giren, "
          "  (SELECT total(miktar) FROM satış s WHERE s.stokkodu = i.stokkodu) AS cikan, "
          "  (SELECT total(CASE WHEN miktar > 0 THEN miktar ELSE 0 END) FROM stokgiriş g "
          "     WHERE g.stokkodu = i.stokkodu) AS alışmiktar, "
          "  (SELECT total(CASE WHEN miktar > 0 THEN coalesce(toplam, 0) ELSE 0 END) FROM stokgiriş g "
          "     WHERE g.stokkodu = i.stokkodu) AS alıştutar FROM ids i) "
          "SELECT m.stokkodu AS product, coalesce(t.giren, 0) AS kept_in, m.giren AS moved_in, "
          "coalesce(t.cikan, 0) AS kept_out, m.cikan AS moved_out, "
          "coalesce(t.alışmiktar, 0) AS kept_bought, m.alışmiktar AS moved_bought, "
          "coalesce(t.alıştutar, 0) AS kept_cost, m.alıştutar AS moved_cost "
          "FROM m LEFT JOIN stoktoplam t ON t.stokkodu = m.stokkodu "
          "WHERE abs(coalesce(t.giren, 0) - m.giren) > 1e-6 OR abs(coalesce(t.cikan, 0) - m.cikan) > 1e-6 "
          "OR abs(coalesce(t.alışmiktar, 0) - m.alışmiktar) > 1e-6 OR ") +
          moneyDiffers(QStringLiteral("t.alıştutar"), QStringLiteral("m.alıştutar")) +
          QStringLiteral(" ORDER BY m.stokkodu"));
}

QStringList balances() {
  struct Figure {
    const char *column, *ledger, *expr;
  };
  static const Figure figures[] = {
      {"tborç", "taksit", "borç"},
      {"tödeme", "taksit", "ödeme"},
      {"taksittutar", "taksit", "CASE WHEN vadetarihi IS NOT NULL THEN taksittutarı END"},
      {"cborç", "musteriçeki", "tutarı"},
      {"cödeme", "musteriçeki", "ödeme"},
      {"sborç", "musterisenedi", "tutarı"},
      {"södeme", "musterisenedi", "ödeme"},
      {"acikborc", "acikhesap", "tutarı"},
      {"aciködeme", "acikhesap", "ödeme"},
  };
  QStringList out;
  for (const Figure& f : figures) {
    const QString column = QString::fromUtf8(f.column), ledger = QString::fromUtf8(f.ledger);
    const QString sum = QStringLiteral("(SELECT total(coalesce(%1, 0)) FROM %2 l WHERE l.musterino = p.musterino)")
                            .arg(QString::fromUtf8(f.expr), ledger);
    out << breaches(
        QStringLiteral("balances: caribakiye.%1 differs from its %2 rows").arg(column, ledger),
        QStringLiteral("WITH p AS (SELECT musterino FROM caribakiye UNION SELECT musterino FROM %1 "
                       "WHERE typeof(musterino) = 'integer') "
                       "SELECT p.musterino AS party, coalesce(b.%2, 0) AS kept, %3 AS ledger_sum "
                       "FROM p LEFT JOIN caribakiye b ON b.musterino = p.musterino WHERE ")
                .arg(ledger, column, sum) +
            moneyDiffers(QStringLiteral("b.") + column, sum) + QStringLiteral(" ORDER BY p.musterino"));
  }
  return out;
}

namespace {
// Rows of `taksit`: an instalment has a due date; a debt row has none and is split once it
// carries the split mark.
const QString kInstalment = QStringLiteral("coalesce(trim(vadetarihi), '') <> ''");
const QString kSplit = QStringLiteral("coalesce(ödemebilgi, '') = 'Taksitlere Bölündü'");
}  // namespace

QStringList instalments() {
  QStringList out;
  out << breaches(
      QStringLiteral("instalments: money taken (taksittahsilat) differs from taksit.ödeme"),
      QStringLiteral("WITH p AS (SELECT musterino FROM taksit UNION SELECT musterino FROM taksittahsilat), "
                     "s AS (SELECT p.musterino AS party, "
                     "(SELECT total(tutar) FROM taksittahsilat t WHERE t.musterino IS p.musterino) AS taken, "
                     "(SELECT total(ödeme) FROM taksit t WHERE t.musterino IS p.musterino) AS paid FROM p) "
                     "SELECT party, taken, paid FROM s WHERE ") +
          moneyDiffers(QStringLiteral("taken"), QStringLiteral("paid")) + QStringLiteral(" ORDER BY party"));
  // Every split debt has its shares recorded (a file of an earlier version gets them when opened).
  out << breaches(
      QStringLiteral("instalments: a split debt's recorded shares differ from the amount split"),
      QStringLiteral("WITH d AS (SELECT id, musterino, borç, ödeme, "
                     "(SELECT total(tutar) FROM taksitpayı p WHERE p.borçid = taksit.id) AS shares "
                     "FROM taksit WHERE NOT (%1) AND %2) "
                     "SELECT id AS debt_row, musterino AS party, borç AS debt, ödeme AS down_payment, "
                     "shares FROM d WHERE ")
              .arg(kInstalment, kSplit) +
          moneyDiffers(QStringLiteral("borç - coalesce(ödeme, 0)"), QStringLiteral("shares")) +
          QStringLiteral(" ORDER BY id"));
  out << breaches(
      QStringLiteral("instalments: a party's instalment balance differs from its open instalments "
                     "plus its unsplit debts"),
      QStringLiteral("WITH s AS (SELECT musterino AS party, "
                     "total(coalesce(borç, 0)) - total(coalesce(ödeme, 0)) AS balance, "
                     "total(CASE WHEN %1 AND coalesce(ödemebilgi, '') = '' THEN coalesce(taksittutarı, 0) "
                     "  ELSE 0 END) AS open_instalments, "
                     "total(CASE WHEN NOT (%1) AND NOT (%2) THEN coalesce(borç, 0) - coalesce(ödeme, 0) "
                     "  ELSE 0 END) AS unsplit_debts FROM taksit GROUP BY musterino) "
                     "SELECT party, balance, open_instalments, unsplit_debts FROM s WHERE ")
              .arg(kInstalment, kSplit) +
          moneyDiffers(QStringLiteral("balance"), QStringLiteral("open_instalments + unsplit_debts")) +
          QStringLiteral(" ORDER BY party"));
  return out;
}

QStringList papers() {
  struct Paper {
    const char *table, *number, *paid, *party;
  };
  // An own note names no party: the payee it is written to stands in.
  static const Paper tables[] = {
      {"musteriçeki", "çekno", "Çek Ödendi...", "musterino"},
      {"musterisenedi", "senetno", "Senet Ödendi...", "musterino"},
      {"çek", "çekno", "Çek Ödendi...", "carino"},
      {"senet", "senetno", "Senet Ödendi...", "alacaklı"},
  };
  // A paper's open amount is its face amount, or for a remainder row what it carries.
  const QString open = QStringLiteral(
      "CASE WHEN round(abs(coalesce(%1.tutarı, 0)) * 100) <> 0 THEN round(abs(%1.tutarı) * 100) "
      "ELSE round(abs(coalesce(%1.devreden, 0)) * 100) END");
  const QString paid = QStringLiteral("round(abs(coalesce(%1.ödeme, 0)) * 100)");
  QStringList out;
  for (const Paper& p : tables) {
    const QString t = QString::fromUtf8(p.table), number = QString::fromUtf8(p.number);
    const QString cols =
        QStringLiteral("x.id AS row, x.%1 AS number, x.tutarı AS amount, x.devreden AS carried, "
                       "x.ödeme AS paid, x.ödemetarihi AS paid_on, x.ayrıntı AS state")
            .arg(number);
    const QString from = QStringLiteral(" FROM %1 x WHERE ").arg(t);
    out << breaches(QStringLiteral("papers: %1 paid more than its amount").arg(t),
                    QStringLiteral("SELECT ") + cols + from + paid.arg("x") + QStringLiteral(" > ") +
                        open.arg("x") + QStringLiteral(" ORDER BY x.id"));
    out << breaches(
        QStringLiteral("papers: %1 paid or endorsed without its whole amount paid or its date").arg(t),
        QStringLiteral("SELECT ") + cols + from +
            QStringLiteral("x.ayrıntı IN ('%1', 'Ciro Edildi') AND (%2 <> %3 OR "
                           "coalesce(x.ödemetarihi, '') = '') ORDER BY x.id")
                .arg(QString::fromUtf8(p.paid), paid.arg("x"), open.arg("x")));
    out << breaches(QStringLiteral("papers: %1 holds a payment without a state or a date").arg(t),
                    QStringLiteral("SELECT ") + cols + from + paid.arg("x") +
                        QStringLiteral(" > 0 AND (coalesce(trim(x.ayrıntı), '') = '' OR "
                                       "coalesce(x.ödemetarihi, '') = '') ORDER BY x.id"));
    // A part payment leaves a remainder row: the next row of the same paper (number, due date,
    // party) that carries an amount instead of a face amount. The registers may delete a paper,
    // a remainder included, so a later link of the chain may stand next; every later link
    // carries less than what the part payment left, never more.
    const QString next = QStringLiteral(
                             "(SELECT r.id FROM %1 r WHERE r.id > x.id AND r.%2 IS x.%2 "
                             "AND r.vadetarihi IS x.vadetarihi AND r.%3 IS x.%3 AND coalesce(r.devreden, 0) <> 0 "
                             "AND round(abs(coalesce(r.tutarı, 0)) * 100) = 0 ORDER BY r.id LIMIT 1)")
                             .arg(t, number, QString::fromUtf8(p.party));
    out << breaches(
        QStringLiteral("papers: %1 part payment whose remainder row carries more than what is left, or "
                       "that paid it all").arg(t),
        QStringLiteral("SELECT ") + cols + QStringLiteral(", r.id AS remainder_row, r.devreden AS remainder") +
            QStringLiteral(" FROM %1 x LEFT JOIN %1 r ON r.id = %2 WHERE x.ayrıntı = 'Kısmen Ödendi' AND (")
                .arg(t, next) +
            paid.arg("x") + QStringLiteral(" >= ") + open.arg("x") +
            QStringLiteral(" OR (r.id IS NOT NULL AND round(abs(r.devreden) * 100) > ") + open.arg("x") +
            QStringLiteral(" - ") + paid.arg("x") + QStringLiteral(")) ORDER BY x.id"));
  }
  return out;
}

namespace {
struct Side {
  const char *summary, *summaryKey, *lines, *lineKey, *gross;
  bool profit;
};
const Side kSides[] = {
    {"satışayrıntı", "satışkodu", "satış", "satışkodu", "toplamsatış", true},
    {"stokgirişayrıntı", "girişkodu", "stokgiriş", "alışkodu", "toplamalış", false},
};

// Each summary row of a side beside the sums of its lines (`d`): net, VAT, gross, profit, count.
QString figures(const Side& s) {
  const QString summary = QString::fromUtf8(s.summary), key = QString::fromUtf8(s.summaryKey),
                lines = QString::fromUtf8(s.lines), lineKey = QString::fromUtf8(s.lineKey),
                gross = QString::fromUtf8(s.gross);
  return QStringLiteral("WITH d AS (SELECT a.id AS summary_row, a.%1 AS document, a.ayrıntı AS kind, "
                        "a.toplam, a.kdvtoplam, a.iskontosuztutar, a.iskonto, a.tutar, a.iskontosuzkar, "
                        "(SELECT total(toplam) FROM %2 l WHERE l.%3 = a.%1) AS net, "
                        "(SELECT total(kdvtutar) FROM %2 l WHERE l.%3 = a.%1) AS vat, "
                        "(SELECT total(%4) FROM %2 l WHERE l.%3 = a.%1) AS gross, "
                        "(SELECT total(toplam - coalesce(alışfiyat, 0) * miktar) FROM %2 l "
                        "   WHERE l.%3 = a.%1) AS profit, "
                        "(SELECT count(*) FROM %2 l WHERE l.%3 = a.%1) AS lines FROM %5 a) ")
      .arg(key, lines, lineKey, gross, summary);
}
}  // namespace

QStringList documents() {
  QStringList out;
  for (const Side& s : kSides) {
    const QString summary = QString::fromUtf8(s.summary), key = QString::fromUtf8(s.summaryKey),
                  lines = QString::fromUtf8(s.lines), lineKey = QString::fromUtf8(s.lineKey);
    out << breaches(QStringLiteral("documents: %1 holds more than one summary row for a document").arg(summary),
                    QStringLiteral("SELECT %1 AS document, count(*) AS summary_rows FROM %2 GROUP BY %1 "
                                   "HAVING count(*) > 1 ORDER BY %1")
                        .arg(key, summary));
    out << breaches(QStringLiteral("documents: a line of %1 belongs to no document").arg(lines),
                    QStringLiteral("SELECT id AS line, ürünisim AS product FROM %1 WHERE %2 IS NULL ORDER BY id")
                        .arg(lines, lineKey));
    // The sums of each finished document's lines beside its summary row. A summary stores its
    // figures as shown, without sign or negated by its window's rule, so the totals compare
    // by size; the payable is compared with its sign, by the rule of its kind:
    //   a counter return ("Peşin İade") pays back the gross less the discount: discount − gross;
    //   a return invoice ("İade") keeps the gross's minus and adds the discount: gross − discount;
    //   every other sale and purchase: gross − discount, never below 0.
    const QString sums = figures(s);
    out << breaches(
        QStringLiteral("documents: a %1 row's totals differ from its lines").arg(summary),
        sums + QStringLiteral("SELECT summary_row, document, kind, lines, toplam, net, kdvtoplam, vat, "
                              "iskontosuztutar, gross FROM d WHERE lines = 0 OR ") +
            moneyDiffers(QStringLiteral("abs(toplam)"), QStringLiteral("abs(net)")) + QStringLiteral(" OR ") +
            moneyDiffers(QStringLiteral("abs(kdvtoplam)"), QStringLiteral("abs(vat)")) + QStringLiteral(" OR ") +
            moneyDiffers(QStringLiteral("abs(iskontosuztutar)"), QStringLiteral("abs(gross)")) +
            QStringLiteral(" ORDER BY summary_row"));
    const QString expected = QStringLiteral(
        "CASE WHEN kind = 'Peşin İade' THEN abs(coalesce(iskonto, 0)) - abs(gross) "
        "WHEN kind = 'İade' THEN gross - abs(coalesce(iskonto, 0)) "
        "ELSE abs(gross) - abs(coalesce(iskonto, 0)) END");
    out << breaches(
        QStringLiteral("documents: a %1 row's payable is not its gross less its discount").arg(summary),
        sums + QStringLiteral("SELECT summary_row, document, kind, gross, iskonto AS discount, tutar AS payable, ") +
            expected + QStringLiteral(" AS expected FROM d WHERE lines > 0 AND (") +
            moneyDiffers(QStringLiteral("tutar"), expected) +
            QStringLiteral(" OR (coalesce(kind, '') NOT IN ('Peşin İade', 'İade') AND ") + kurus("tutar") +
            QStringLiteral(" < 0)) ORDER BY summary_row"));
    if (s.profit)
      out << breaches(
          QStringLiteral("documents: a sale's stored profit differs from its lines' profit"),
          sums + QStringLiteral("SELECT summary_row, document, kind, iskontosuzkar AS stored, profit FROM d "
                                "WHERE lines > 0 AND coalesce(kind, '') NOT IN ('İade', 'iade') "
                                "AND ") +
              moneyDiffers(QStringLiteral("iskontosuzkar"), QStringLiteral("profit")) +
              QStringLiteral(" ORDER BY summary_row"));
  }
  return out;
}

QStringList profits() {
  // A line's profit is its net amount less its cost, both negative on a return's lines: goods
  // taken back at a price below their cost give a gain, and the summary keeps that sign.
  QStringList out;
  for (const Side& s : kSides)
    if (s.profit)
      out << breaches(
          QStringLiteral("profits: a sale's stored profit differs from its lines' profit, sign included"),
          figures(s) + QStringLiteral("SELECT summary_row, document, kind, iskontosuzkar AS stored, profit FROM d "
                                      "WHERE lines > 0 AND ") +
              moneyDiffers(QStringLiteral("iskontosuzkar"), QStringLiteral("profit")) +
              QStringLiteral(" ORDER BY summary_row"));
  return out;
}

QStringList instalmentRests() {
  return breaches(
      QStringLiteral("instalments: an open instalment carries no share of a debt (a rest that belongs to "
                     "no debt)"),
      QStringLiteral("SELECT i.id AS instalment_row, i.musterino AS party, i.vadetarihi AS due, "
                     "i.taksittutarı AS amount FROM taksit i WHERE %1 AND coalesce(i.ödemebilgi, '') = '' "
                     "AND round(abs(coalesce(i.taksittutarı, 0)) * 100) <> 0 "
                     "AND NOT EXISTS (SELECT 1 FROM taksitpayı p JOIN taksit d ON d.id = p.borçid "
                     "  WHERE p.taksitid = i.id AND round(abs(p.tutar) * 100) <> 0) "
                     "ORDER BY i.id")
          .arg(kInstalment));
}

QStringList counters() {
  // The invoice counter is left out: "Fatura No" sets it to any number the user types.
  struct Counter {
    const char *table, *field, *sources;
  };
  static const Counter list[] = {
      {"satışno", "satışkodu",
       "SELECT satışkodu AS n FROM satış UNION ALL SELECT satışkodu FROM satışayrıntı"},
      {"girisno", "alışkodu",
       "SELECT alışkodu AS n FROM stokgiriş UNION ALL SELECT girişkodu FROM stokgirişayrıntı"},
  };
  QStringList out;
  for (const Counter& c : list)
    out << breaches(
        QStringLiteral("counters: %1 stands below a number its documents carry").arg(QString::fromUtf8(c.table)),
        QStringLiteral("WITH k AS (SELECT %2 AS counter FROM %1), h AS (SELECT max(n) AS highest FROM (%3)) "
                       "SELECT counter, highest FROM k, h WHERE highest IS NOT NULL AND counter < highest")
            .arg(QString::fromUtf8(c.table), QString::fromUtf8(c.field), QString::fromUtf8(c.sources)));
  return out;
}

namespace {
struct PaperKind {
  const char *table, *number, *party, *entry;
};
// The four paper tables, each with the text of the open-account entry that books it.
const PaperKind kPaperKinds[] = {
    {"musteriçeki", "çekno", "musterino", "Çek Alındı"},
    {"musterisenedi", "senetno", "musterino", "Senet Alındı"},
    {"çek", "çekno", "carino", "Çek Verildi"},
    {"senet", "senetno", "alacaklı", "Senet Verildi"},
};
}  // namespace

QStringList paperEntries() {
  QStringList out;
  for (const PaperKind& k : kPaperKinds) {
    const QString t = QString::fromUtf8(k.table), number = QString::fromUtf8(k.number),
                  party = QString::fromUtf8(k.party), entry = QString::fromUtf8(k.entry);
    const QString hasEntry =
        QStringLiteral("EXISTS (SELECT 1 FROM acikhesap e WHERE e.ayrıntı = '%1' AND e.ceksenetno = %2.id)");
    const QString face = QStringLiteral("round(abs(coalesce(%1.tutarı, 0)) * 100) <> 0");
    const QString history = QStringLiteral(
        "(coalesce(trim(x.ayrıntı), '') <> '' OR round(abs(coalesce(x.ödeme, 0)) * 100) <> 0)");
    const QString cols = QStringLiteral("x.id AS row, x.%1 AS number, x.tutarı AS amount, x.devreden AS carried, "
                                        "x.ödeme AS paid, x.ayrıntı AS state")
                             .arg(number);
    out << breaches(QStringLiteral("paper entries: %1 with a history has no \"%2\" entry").arg(t, entry),
                    QStringLiteral("SELECT ") + cols + QStringLiteral(" FROM %1 x WHERE ").arg(t) + history +
                        QStringLiteral(" AND ") + face.arg("x") + QStringLiteral(" AND NOT ") +
                        hasEntry.arg(entry, "x") + QStringLiteral(" ORDER BY x.id"));
    // A remainder row is booked by the entry of the part-paid paper it came from: an earlier row
    // of the same paper (number, due date, party) with a face amount.
    out << breaches(
        QStringLiteral("paper entries: %1 remainder with a history has no part-paid paper with its \"%2\" entry")
            .arg(t, entry),
        QStringLiteral("SELECT ") + cols + QStringLiteral(" FROM %1 x WHERE ").arg(t) + history +
            QStringLiteral(" AND NOT ") + face.arg("x") +
            QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 h WHERE h.id < x.id AND h.%2 IS x.%2 AND "
                           "h.vadetarihi IS x.vadetarihi AND h.%3 IS x.%3 AND h.ayrıntı = 'Kısmen Ödendi' AND ")
                .arg(t, number, party) +
            face.arg("h") + QStringLiteral(" AND ") + hasEntry.arg(entry, "h") + QStringLiteral(") ORDER BY x.id"));
    out << breaches(QStringLiteral("paper entries: \"%1\" entry names a %2 row that is not there").arg(entry, t),
                    QStringLiteral("SELECT e.id AS entry, e.musterino AS party, e.ödeme AS amount, "
                                   "e.ceksenetno AS paper FROM acikhesap e WHERE e.ayrıntı = '%1' AND "
                                   "e.ceksenetno IS NOT NULL AND NOT EXISTS (SELECT 1 FROM %2 x WHERE x.id = "
                                   "e.ceksenetno) ORDER BY e.id")
                        .arg(entry, t));
  }
  return out;
}

QStringList ledgerParties() {
  static const char* const ledgers[] = {"acikhesap", "taksit", "musteriçeki", "musterisenedi"};
  QStringList out;
  for (const char* l : ledgers) {
    const QString t = QString::fromUtf8(l);
    out << breaches(QStringLiteral("ledger parties: %1 row booked to party 0").arg(t),
                    QStringLiteral("SELECT id AS row, musterino AS party FROM %1 WHERE musterino = 0 "
                                   "OR musterino = '0' ORDER BY id")
                        .arg(t));
  }
  // What is open for a party, by its ledgers' running totals.
  out << breaches(
      QStringLiteral("ledger parties: a party without a card has an open account"),
      QStringLiteral("SELECT b.musterino AS party, round(b.acikborc - b.aciködeme, 2) AS open_account, "
                     "round(b.tborç - b.tödeme, 2) AS instalments, round(b.cborç - b.cödeme, 2) AS cheques, "
                     "round(b.sborç - b.södeme, 2) AS notes FROM caribakiye b WHERE b.musterino <> 0 AND "
                     "NOT EXISTS (SELECT 1 FROM musteri m WHERE m.müşterino = b.musterino) AND (") +
          moneyDiffers("b.acikborc", "b.aciködeme") + QStringLiteral(" OR ") + moneyDiffers("b.tborç", "b.tödeme") +
          QStringLiteral(" OR ") + moneyDiffers("b.cborç", "b.cödeme") + QStringLiteral(" OR ") +
          moneyDiffers("b.sborç", "b.södeme") + QStringLiteral(") ORDER BY b.musterino"));
  // The shop's own papers given to a party stay open on its account until they are paid.
  for (const char* l : {"çek", "senet"})
    out << breaches(QStringLiteral("ledger parties: an open %1 is given to a party without a card").arg(QString::fromUtf8(l)),
                    QStringLiteral("SELECT x.id AS row, x.carino AS party, x.tutarı AS amount, x.devreden AS carried "
                                   "FROM %1 x WHERE coalesce(trim(x.ayrıntı), '') = '' AND x.carino IS NOT NULL AND "
                                   "x.carino <> 0 AND round(abs(CASE WHEN coalesce(x.tutarı, 0) <> 0 THEN x.tutarı "
                                   "ELSE coalesce(x.devreden, 0) END) * 100) <> 0 AND NOT EXISTS (SELECT 1 FROM musteri "
                                   "m WHERE m.müşterino = x.carino) ORDER BY x.id")
                        .arg(QString::fromUtf8(l)));
  return out;
}

QStringList dates() {
  // Every column that holds a day, in every table: its name says so ("tarih", "vadetarihi", ...).
  QStringList out;
  QSqlQuery tables = db::exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                             "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
  QStringList names;
  while (db::next(tables)) names << tables.value(0).toString();
  for (const QString& t : names) {
    QSqlQuery columns = db::exec(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {t});
    QStringList dayColumns;
    while (db::next(columns))
      if (const QString c = columns.value(0).toString(); c.contains(QStringLiteral("tarih"))) dayColumns << c;
    for (const QString& c : dayColumns)
      // A day is stored as yyyy-MM-dd (a time may follow); its year must lie in 1900..2099.
      out << breaches(QStringLiteral("dates: %1.%2 holds a day outside 1900-2099").arg(t, c),
                      QStringLiteral("SELECT rowid AS row, \"%2\" AS day FROM \"%1\" "
                                     "WHERE \"%2\" GLOB '[0-9][0-9][0-9][0-9]-*' "
                                     "AND substr(\"%2\", 1, 4) NOT BETWEEN '1900' AND '2099' ORDER BY rowid")
                          .arg(t, c));
  }
  return out;
}

namespace {

// The two sides whose lines move stock, each with its summary and its counter.
struct LineSide {
  const char *lines, *key, *summary, *summaryKey, *counter, *counterField;
};
const LineSide kLineSides[] = {{"satış", "satışkodu", "satışayrıntı", "satışkodu", "satışno", "satışkodu"},
                               {"stokgiriş", "alışkodu", "stokgirişayrıntı", "girişkodu", "girisno", "alışkodu"}};

// The lines `l` of a document left unfinished: under a number the counter has given, without a
// summary row, noted or not.
QString unfinishedLine(const LineSide& t) {
  return QStringLiteral("l.%1 > 0 AND l.%1 <= (SELECT coalesce(max(%5), 0) FROM %4) "
                        "AND NOT EXISTS (SELECT 1 FROM %2 a WHERE a.%3 = l.%1)")
      .arg(QString::fromUtf8(t.key), QString::fromUtf8(t.summary), QString::fromUtf8(t.summaryKey),
           QString::fromUtf8(t.counter), QString::fromUtf8(t.counterField));
}

}  // namespace

QStringList unfinishedDocuments(const QList<doc::ShownNumber>& shown) {
  QStringList out;
  QList<doc::ShownNumber> found;
  for (const LineSide& t : kLineSides) {
    const QString table = QString::fromUtf8(t.lines);
    QStringList open{QStringLiteral("-1")};
    for (const doc::ShownNumber& n : shown)
      if (n.table == table) open << QString::number(n.number);
    QSqlQuery q = db::exec(QStringLiteral("SELECT DISTINCT l.%2 FROM %1 l WHERE %3 AND l.%2 NOT IN (%4) ORDER BY 1")
                               .arg(table, QString::fromUtf8(t.key), unfinishedLine(t), open.join(QLatin1Char(','))));
    while (db::next(q)) found.append({table, q.value(0).toLongLong()});
  }
  // And whatever the program's own finder offers (a noted number the counter no longer reaches).
  for (const doc::ShownNumber& n : doc::unfinished::everyLeftOver(shown))
    if (!found.contains(n)) found.append(n);
  for (const doc::ShownNumber& n : found)
    out << QStringLiteral("unfinished: lines of %1 stand without a summary row under number %2, which no open "
                          "window shows")
               .arg(n.table)
               .arg(n.number);
  return out;
}

QStringList unfinishedDocuments() { return unfinishedDocuments(doc::shownNumbers()); }

QStringList cardlessLines() {
  QStringList out;
  for (const LineSide& t : kLineSides)
    // A finished document keeps the product it sold or bought (name and barcode on its lines)
    // when the card of a product out of stock goes later: the lines of unfinished documents
    // count, noted or not.
    out << breaches(QStringLiteral("cards: a line of %1 holds a product without a card").arg(QString::fromUtf8(t.lines)),
                    QStringLiteral("SELECT l.id AS line, l.%2 AS document, l.stokkodu, l.ürünisim AS product "
                                   "FROM %1 l WHERE l.stokkodu IS NOT NULL AND %3 "
                                   "AND NOT EXISTS (SELECT 1 FROM stokkart c WHERE c.stokkodu = l.stokkodu) "
                                   "ORDER BY l.id")
                        .arg(QString::fromUtf8(t.lines), QString::fromUtf8(t.key), unfinishedLine(t)));
  return out;
}

QStringList all() {
  return stock() + balances() + instalments() + instalmentRests() + papers() + paperEntries() + ledgerParties() +
         documents() + profits() + counters() + dates() + cardlessLines();
}

QStringList all(const QList<doc::ShownNumber>& shown) { return all() + unfinishedDocuments(shown); }

namespace {
::testing::AssertionResult result(const QStringList& b) {
  if (b.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the data breaks " << b.size() << " rule(s):\n  "
                                       << b.join(QStringLiteral("\n  ")).toStdString();
}
}  // namespace

::testing::AssertionResult holds(const QList<doc::ShownNumber>& shown) { return result(all(shown)); }

::testing::AssertionResult holds() { return result(all()); }

}  // namespace inv
