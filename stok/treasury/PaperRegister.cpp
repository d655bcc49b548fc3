/*
 * Lists, adds, edits, deletes and settles four kinds of paper with one set of methods. The four
 * builders at the top fill a policy, and the register takes its table, party column, texts and
 * sign from it. The policy is the only state held, so changing, deleting and paying reread the
 * stored row before deciding. A new paper is written before its acikhesap entry, because the entry
 * is tied to it by the paper's id and the policy's entry text. Nothing here opens a transaction,
 * so the caller's transaction is what keeps paper and entry together.
 */
#include "PaperRegister.h"

#include <QSqlQuery>
#include <cmath>

#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/Search.h"
#include "platform/Format.h"

namespace papers {
namespace {
// Captions pair by index with the policy's `viewOptions`: open, all, settled, the same order as
// `View`. Reordering one list alone would put a caption on the wrong option.
const QStringList kOpen{"ÖDENMEYEN ÇEKLER", "BÜTÜN ÇEK BİLGİLERİ", "ÖDENEN ÇEKLER"};
const QStringList kNotes{"ÖDENMEYEN SENETLER", "BÜTÜN SENET BİLGİLERİ", "ÖDENEN SENETLER"};

QVector<CardBox> chequeCard(const char* partyCaption, const char* partyField) {
  return {{"Text10", "Çek No", "çekno"},
          {"Text3", "Tutarı", "tutarı"},
          {"Text4", QString::fromUtf8(partyCaption), QString::fromUtf8(partyField)},
          {"Text1", "Banka Adı", "bankaadı"},
          {"Text2", "Banka İli", "bankaili"},
          {"Text5", "Şubesi", "şubesi"},
          {"Text6", "Çek Hesap No", "çekhesapno"},
          {"Text7", "Ciro Eden", "ciroeden"}};
}
QVector<CardBox> noteCard(const char* partyCaption, const char* partyField) {
  return {{"Text10", "Senet No", "senetno"},
          {"Text3", "Tutarı", "tutarı"},
          {"Text4", QString::fromUtf8(partyCaption), QString::fromUtf8(partyField)}};
}
// Grid captions, matched by position with `fields`. A column added here needs its field at the
// same place there, and the optional remark stays last in both so the first eight keep their
// positions.
QStringList columns(const char* noun, const char* party, bool remark) {
  QStringList c{QStringLiteral("%1 NO").arg(QString::fromUtf8(noun)), "KAYIT TARİHİ",
                QString::fromUtf8(party), QStringLiteral("%1 TUTARI").arg(QString::fromUtf8(noun)),
                "DEVREDEN TUTAR", "ÖDEME", "VADE TARİHİ", "AYRINTI"};
  if (remark) c << "AÇIKLAMA";
  return c;
}
QStringList fields(const char* number, const char* party, bool remark) {
  QStringList f{QString::fromUtf8(number), "tarih", QString::fromUtf8(party), "tutarı", "devreden",
                "ödeme", "vadetarihi", "ayrıntı"};
  if (remark) f << "aciklama";
  return f;
}

// Amount as whole kuruş with the sign dropped, so doubles compare exactly: 12.5 and -12.5 both
// give 1250, and 100.001 equals 100. Null counts as 0, so an unset payment or carried amount reads
// as no money moved.
long long kurus(const QVariant& v) {
  return v.isNull() ? 0 : std::llround(std::fabs(v.toDouble()) * 100);
}
}  // namespace

// The one register that shows the origin remark: it sets `remarkCaption` and asks for the extra
// grid column. New is refused without a customer, while Save makes no customer check because
// `saveNeedsCustomer` keeps its default of false.
PaperPolicy customerChequeRegister() {
  PaperPolicy p;
  p.window = "Form9", p.title = "Müşteri Çeki", p.widthTwips = 13785, p.heightTwips = 9960;
  p.family = customerCheques(), p.noun = "Çek";
  p.entryText = "Çek Alındı", p.entryRemark = "Çek Girişi", p.entrySign = 1;
  p.customerParty = true, p.pickerBox = "Text16", p.selectedBox = "Text14";
  p.customerFrame = "Müşteri Bilgisi", p.stateCaption = "Ayrıntı", p.remarkCaption = "Açıklama";
  p.newWithoutParty = "Cari Seçimini Yapınız";
  p.card = chequeCard("Borçlu", "borçlu");
  p.columns = columns("ÇEK", "BORÇLU", true), p.columnFields = fields("çekno", "borçlu", true);
  p.viewOptions = {"Option8", "Option7", "Option6"}, p.viewCaptions = kOpen;
  p.payCaption = "Çek Tahsil Et", p.payNoRows = "Kayıtlı çek yok!", p.paySelect = "Ödeme Yapılacak Çeki seçiniz!";
  return p;
}

// Unlike customer cheques, the customer is checked at Save as well as at New, each with its own
// message.
PaperPolicy customerNoteRegister() {
  PaperPolicy p;
  p.window = "Form10", p.title = "Müşteri Senedi", p.widthTwips = 13665, p.heightTwips = 10575;
  p.family = customerNotes(), p.noun = "Senet";
  p.entryText = "Senet Alındı", p.entryRemark = "Senet Girişi", p.entrySign = 1;
  p.customerParty = true, p.pickerBox = "Text2", p.selectedBox = "Text1";
  p.customerFrame = "Müşteri Bilgileri", p.stateCaption = "Ayrıntı (Açıklama)";
  p.newWithoutParty = "Cari Seçimini Yapmadınız!";
  p.saveNeedsCustomer = true, p.saveWithoutCustomer = "Cari Seçimi Yapmadınız!";
  p.card = noteCard("Borçlu", "borçlu");
  p.columns = columns("SENET", "BORÇLU", false), p.columnFields = fields("senetno", "borçlu", false);
  p.viewOptions = {"Option9", "Option10", "Option5"}, p.viewCaptions = kNotes;
  p.payCaption = "Senet Tahsil Et", p.payNoRows = "Kayıtlı senet yok!", p.paySelect = "Ödeme Yapılacak senedi seçiniz!";
  return p;
}

// Papers given out, so entries carry a minus sign. No customer is current here: the picker fills
// Text9, and the same box is what Save requires. `newWithoutParty` stays empty, so New needs no
// party.
PaperPolicy ownChequeRegister() {
  PaperPolicy p;
  p.window = "Form7", p.title = "Kendi Çekim", p.widthTwips = 13755, p.heightTwips = 10155;
  p.family = ownCheques(), p.noun = "Çek";
  p.entryText = "Çek Verildi", p.entryRemark = "Çek Girişi", p.entrySign = -1;
  p.customerParty = false, p.pickerBox = "Text9", p.selectedBox = "Text14";
  p.stateCaption = "Ayrıntı (Açıklama)";
  p.requiredParty = "Text9";
  p.card = chequeCard("Alacaklı", "alacaklı");
  p.columns = columns("ÇEK", "ALACAKLI", false), p.columnFields = fields("çekno", "alacaklı", false);
  p.viewOptions = {"Option8", "Option7", "Option6"}, p.viewCaptions = kOpen;
  p.payCaption = "Çek Tahsil Et", p.payNoRows = "Kayıtlı çek yok!", p.paySelect = "Ödeme Yapılacak Çeki seçiniz!";
  return p;
}

// Differs from own cheques in asking for the warning before an edit and in leaving `requiredParty`
// empty, so Save does not insist on a party.
PaperPolicy ownNoteRegister() {
  PaperPolicy p;
  p.window = "Form8", p.title = "Kendi Senedim", p.widthTwips = 13035, p.heightTwips = 9840;
  p.family = ownNotes(), p.noun = "Senet";
  p.entryText = "Senet Verildi", p.entryRemark = "Senet Girişi", p.entrySign = -1;
  p.customerParty = false, p.pickerBox = "Text9", p.selectedBox = "Text1";
  p.stateCaption = "Ayrıntı (Açıklama)";
  p.warnBeforeEdit = true;
  p.card = noteCard("Alacaklı", "alacaklı");
  p.columns = columns("SENET", "ALACAKLI", false), p.columnFields = fields("senetno", "alacaklı", false);
  p.viewOptions = {"Option9", "Option10", "Option5"}, p.viewCaptions = kNotes;
  p.payCaption = "Senet Ödeme Yap", p.payNoRows = "Kayıtlı senet yok!", p.paySelect = "Ödeme Yapılacak senedi seçiniz!";
  return p;
}

void PaperRegister::list(RecordSet& rs, View v, const QVariant& party) const {
  const QString table = p_.family.table;
  QString where;
  QVariantList params;
  if (p_.customerParty) {
    where = QStringLiteral(" WHERE %1 = ?").arg(p_.family.partyField);
    // A null party is bound as 0, because comparing with a bound NULL would match no row by
    // accident of SQL rather than by a stated rule. The list relies on no customer being numbered
    // 0.
    params << (party.isNull() ? QVariant(0) : party);
  }
  // The state test opens the WHERE clause for own papers but extends the party filter for customer
  // papers. `View::All` adds neither test.
  const QString joint = where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
  if (v == View::Open) where += joint + QStringLiteral("ayrıntı IS NULL");
  // Settled means any state at all, so a part-paid or endorsed paper is listed here along with the
  // fully paid ones.
  if (v == View::Settled) where += joint + QStringLiteral("ayrıntı IS NOT NULL");
  rs.open(QStringLiteral("SELECT * FROM %1%2 ORDER BY id").arg(table, where), params);
}

QVector<QSqlRecord> PaperRegister::searchCustomers(const QString& surname, const QString& firstName) const {
  const search::Condition names = search::partyNames(surname, firstName);
  QVector<QSqlRecord> out;
  QSqlQuery q = db::exec(QStringLiteral("SELECT * FROM musteri%1 ORDER BY müşterino LIMIT 10").arg(names.where()),
                         names.params);
  while (db::next(q)) out << q.record();
  return out;
}

QSqlRecord PaperRegister::customer(qint64 number) const {
  return db::row(QStringLiteral("SELECT * FROM musteri WHERE müşterino = ?"), {number});
}

bool PaperRegister::amountLocked(const QSqlRecord& paper) {
  return hasState(paper) || kurus(paper.value(QStringLiteral("devreden"))) != 0;
}

// The paper's id alone does not identify an entry, since `ceksenetno` does not say which register
// it belongs to; the entry text, different in all four policies, completes the key. If several
// match, the lowest id is taken.
qint64 PaperRegister::entryOf(qint64 id) const {
  return db::scalar(QStringLiteral("SELECT id FROM acikhesap WHERE ayrıntı = ? AND ceksenetno = ? "
                                   "ORDER BY id LIMIT 1"),
                    {p_.entryText, id})
      .toLongLong();
}

// Inserts when `entry` is 0, otherwise overwrites that row. All seven columns are written either
// way, so the card must carry amount, due date and party even if just one of them moved. A rewrite
// also moves `ödemetarihi` to today.
void PaperRegister::writeEntry(qint64 entry, qint64 id, const PaperCard& c, const QDate& today) const {
  const double amount = fmtx::money(std::fabs(c.fields.value(QStringLiteral("tutarı")).toDouble()));
  QVariantMap e{{"ödemetarihi", db::isoDate(today)},
                {"ödeme", p_.entrySign * amount},
                {"musterino", c.party.isNull() ? QVariant() : QVariant(std::llabs(c.party.toLongLong()))},
                {"ayrıntı", p_.entryText},
                {"aciklama", p_.entryRemark},
                {"vadetarihi", c.due.isValid() ? QVariant(db::isoDate(c.due)) : QVariant()},
                {"ceksenetno", id}};
  if (entry) db::update(QStringLiteral("acikhesap"), e, QStringLiteral("id"), entry);
  else db::insert(QStringLiteral("acikhesap"), e);
}

namespace {
// Column values of a card, shared by add and change so both sides of a comparison are built alike.
// Missing dates and a missing party become explicit nulls, which lets an edit clear them. Own
// papers keep the party in `carino`; a customer family without a party column gets no party value.
QVariantMap paperValues(const PaperPolicy& p, const PaperCard& c) {
  QVariantMap v = c.fields;
  v.insert(QStringLiteral("tarih"), c.date.isValid() ? QVariant(db::isoDate(c.date)) : QVariant());
  v.insert(QStringLiteral("vadetarihi"), c.due.isValid() ? QVariant(db::isoDate(c.due)) : QVariant());
  if (!p.family.partyField.isEmpty() || !p.customerParty) {
    const QString field = p.customerParty ? p.family.partyField : QStringLiteral("carino");
    v.insert(field, c.party.isNull() ? QVariant() : QVariant(std::llabs(c.party.toLongLong())));
  }
  return v;
}
}  // namespace

qint64 PaperRegister::add(const PaperCard& c, const QDate& today) const {
  const qint64 id = db::insert(p_.family.table, paperValues(p_, c));
  writeEntry(0, id, c, today);
  return id;
}

// Works from three versions: the card as typed, the card as first shown, and the row as stored
// now. Only fields the user altered are written, so a field changed elsewhere in the meantime
// keeps its newer value.
std::optional<QString> PaperRegister::change(qint64 id, const PaperCard& c, const PaperCard& shown,
                                             const QDate& today) const {
  const QString table = p_.family.table;
  const auto read = [&] { return db::row(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table), {id}); };
  const QSqlRecord now = read();
  if (now.isEmpty()) return kChangedMeanwhile;  // deleted meanwhile: nothing left to change
  const QString amountField = QStringLiteral("tutarı");
  const QVariantMap typed = paperValues(p_, c);
  const QVariantMap before = paperValues(p_, shown);
  QVariantMap changed;
  for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
    const QVariant& was = before.value(it.key());
    // Amounts compare in kuruş, so a difference in number formatting is no change. Other values
    // compare as text, and the null test separates a null from an empty string, which both read as
    // "".
    const bool same = it.key() == amountField ? kurus(it.value()) == kurus(was)
                                               : it.value().toString() == was.toString() &&
                                                     it.value().isNull() == was.isNull();
    if (!same) changed.insert(it.key(), it.value());
  }
  std::optional<QString> refusal;
  if (changed.contains(amountField)) {
    // Someone else already stored the typed amount, so there is nothing to write or refuse. With
    // 100 shown, 150 typed and 150 stored, the amount simply drops out, even if the paper is
    // locked by now.
    if (kurus(changed.value(amountField)) == kurus(now.value(amountField))) {
      changed.remove(amountField);
    } else if (amountLocked(now) || kurus(now.value(QStringLiteral("ödeme"))) != 0) {
      // Money has moved on this paper since the change began; its face amount is history.
      changed.remove(amountField);
      refusal = kPastText;
    }
  }
  // Empty either because nothing was altered or because the amount was the sole change and was
  // dropped; in the second case the refusal may still have to be shown.
  if (changed.isEmpty()) return refusal;
  // The rows a part payment left stand for the same paper: they follow its name, number, party
  // and due date (found before the paper changes, by what they copied from it).
  const QVariantMap carried = carriedToRemainders(changed);
  const QVector<qint64> rest = carried.isEmpty() ? QVector<qint64>() : remaindersOf(now);
  db::update(table, changed, QStringLiteral("id"), id);
  for (const qint64 r : rest) db::update(table, carried, QStringLiteral("id"), r);
  const QString partyField = p_.customerParty ? p_.family.partyField : QStringLiteral("carino");
  const bool entryMoved = changed.contains(amountField) || changed.contains(QStringLiteral("vadetarihi")) ||
                          (!partyField.isEmpty() && changed.contains(partyField));
  // A paper that came with a sale or a purchase before its entry named it has none to rewrite.
  const qint64 entry = entryMoved ? entryOf(id) : 0;
  if (entry) {
    // Read again after the update, because the entry is rewritten whole and must match the row as
    // it now stands. If just the due date was typed, the amount and party come from the table and
    // not from the possibly older card.
    const QSqlRecord stored = read();
    PaperCard e;
    e.fields.insert(amountField, stored.value(amountField));
    // The first ten characters are the ISO day, so a time part does not spoil parsing. An empty
    // value gives an invalid date, which `writeEntry` stores as null.
    e.due = QDate::fromString(stored.value(QStringLiteral("vadetarihi")).toString().left(10), Qt::ISODate);
    e.party = partyField.isEmpty() ? c.party : stored.value(partyField);
    writeEntry(entry, id, e, today);
  }
  // A refusal here concerns the amount alone: the other changes have been written, so rolling back
  // on it would lose them.
  return refusal;
}

// Follows the chain while the current link is part paid. If paper 5 left row 9, itself part paid,
// and that left row 12, still open, the result is 9 and 12. The paper itself is not added at the
// start.
QVector<qint64> PaperRegister::remaindersOf(const QSqlRecord& paper) const {
  QVector<qint64> out;
  QSqlRecord link = paper;
  while (link.value(QStringLiteral("ayrıntı")).toString() == kPartPaid) {
    const qint64 next = remainderOf(p_.family, link);
    // Stops when no remainder is found, and when a row turns up twice, which would otherwise loop
    // forever.
    if (!next || out.contains(next)) break;
    out << next;
    link = db::row(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(p_.family.table), {next});
  }
  return out;
}

QVariantMap PaperRegister::carriedToRemainders(const QVariantMap& changed) const {
  QStringList copied = p_.family.identity;
  copied << QStringLiteral("vadetarihi");
  // Where the family stamps its own `tarih` on remainders, that day belongs to the remainder and
  // an edit of the paper must not overwrite it.
  if (!p_.family.stampsTarih) copied << QStringLiteral("tarih");
  if (!p_.family.partyField.isEmpty()) copied << p_.family.partyField;
  QVariantMap out;
  // Tests for the key and not for a value, so a due date cleared on the paper is cleared on its
  // remainders too.
  for (const QString& f : copied)
    if (changed.contains(f)) out.insert(f, changed.value(f));
  return out;
}

std::optional<QString> PaperRegister::removal(qint64 id) const {
  const QSqlRecord row = db::row(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(p_.family.table), {id});
  if (row.isEmpty()) return std::nullopt;  // gone meanwhile: nothing left to delete
  // A paper paid, part paid, endorsed or collected, and a remainder a part payment left, carry
  // money that moved on a day already closed: deleting them would take back a credit whose
  // payment stays (or change that day's cash). A mistaken payment is taken back on its own.
  if (amountLocked(row) || kurus(row.value(QStringLiteral("ödeme"))) != 0) return kPastText;
  return std::nullopt;
}

// Asks `removal` again inside the transaction, as the paper may have been paid between the
// question and the answer. If the paper is already gone, both deletes still run and clear any
// entry that still names it.
std::optional<QString> PaperRegister::remove(qint64 id) const {
  if (const auto refusal = removal(id)) return refusal;
  db::exec(QStringLiteral("DELETE FROM acikhesap WHERE ayrıntı = ? AND ceksenetno = ?"), {p_.entryText, id});
  db::exec(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(p_.family.table), {id});
  return std::nullopt;
}

// An empty result covers both a stored amount and a paper that no longer exists. The entry gets
// just its amount and day; due date and party stay as they are. A paper without an entry is
// updated alone.
std::optional<QString> PaperRegister::changeAmount(qint64 id, double amount, const QDate& today) const {
  const QSqlRecord row = db::row(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(p_.family.table), {id});
  if (row.isEmpty()) return std::nullopt;
  if (const auto refusal = amountEditRefusal(Amount, row)) return refusal;
  const double a = fmtx::money(amount);
  db::update(p_.family.table, {{"tutarı", a}}, QStringLiteral("id"), id);
  if (const qint64 entry = entryOf(id))
    db::update(QStringLiteral("acikhesap"), {{"ödeme", p_.entrySign * std::fabs(a)}, {"ödemetarihi", db::isoDate(today)}},
               QStringLiteral("id"), entry);
  return std::nullopt;
}

// The namespace qualifier is needed here and in `pay`: unqualified, the name would find this
// member and hide the free function.
GridPayment PaperRegister::payInGrid(qint64 id, const std::optional<double>& payment, const QVariant& party,
                                     const QDate& today) const {
  return papers::payInGrid(p_.family, id, payment, party, today);
}

Pay PaperRegister::pay(int rows, qint64 id, const QString& selected, const QDate& today) const {
  if (rows <= 0) return Pay::NoRows;
  const QSqlRecord row = db::row(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(p_.family.table), {id});
  // A row deleted since the grid was filled is answered like an empty grid.
  if (row.isEmpty()) return Pay::NoRows;
  // Paying a paper twice would overwrite its recorded payment, day and state.
  if (hasState(row) || openKurus(row) == 0) return Pay::HasState;
  return papers::pay(p_.family, rows, id, selected, today);
}

// The two cases worded per register are taken from the policy; other outcomes use the family's
// shared messages.
std::pair<QString, QString> PaperRegister::payMessage(Pay p) const {
  switch (p) {
    case Pay::NoRows: return {p_.payNoRows, QStringLiteral("Kayıt yok")};
    case Pay::NotSelected: return {p_.paySelect, QStringLiteral("Uyarı")};
    default: return papers::payMessage(p_.family, p);
  }
}

}  // namespace papers
