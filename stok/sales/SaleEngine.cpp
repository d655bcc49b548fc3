/*
 * Keeps one open sale document: its number, chosen product, stored lines, totals, discount and
 * profit. Lines go straight into the policy's line table under the document's number, and the
 * figures are then read back from the database. Closing has two halves: writeClosing and, for a
 * cash sale on account, writeCashLedger write the records, and afterClosing moves the engine to
 * the next number. The refresh methods run lines first, then totals and profit, because the
 * payable total depends on whether there are lines. Differences between windows come from the
 * policy.
 */
#include "SaleEngine.h"

#include <cmath>

#include "data/Database.h"
#include "data/Search.h"
#include <QSqlError>
#include "platform/Format.h"

namespace sale {

namespace {
const QString kSummaryTable = QStringLiteral("satışayrıntı");
const QString kInvoiceCounter = QStringLiteral("faturano");

// A customer number as the account box holds it; Null when it holds none.
QVariant partyNumber(const QString& text) {
  // The sign is dropped, so -42 becomes 42. Text that is no whole number gives a typed null, so
  // the column receives NULL and not customer 0.
  const auto n = fmtx::parseWhole(text);
  return n ? QVariant(std::llabs(*n)) : QVariant(QMetaType(QMetaType::LongLong));
}

std::optional<double> numberOf(const QVariant& v) {
  // NULL and unreadable values stay apart from 0, so that work can refuse a card without a price
  // or VAT rate.
  if (v.isNull()) return std::nullopt;
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok ? std::optional<double>(d) : std::nullopt;
}
}  // namespace

Card Card::from(const QSqlRecord& r) {
  Card c;
  c.stokkodu = r.value(QStringLiteral("stokkodu")).toLongLong();
  c.barkod = r.value(QStringLiteral("barkod")).toString();
  c.name = r.value(QStringLiteral("ürünisim")).toString();
  c.birim = r.value(QStringLiteral("birim")).toString();
  // The rate and both prices stay variants, because productChosen and numberOf need to tell NULL
  // from 0.
  c.kdv = r.value(QStringLiteral("kdv"));
  c.alis = r.value(QStringLiteral("alışfiyat"));
  c.satis = r.value(QStringLiteral("satışfiyat"));
  return c;
}

SaleEngine::SaleEngine(const Policy& policy) : policy_(policy), lines_(policy.lineTable) {}

// ---- the open document -------------------------------------------------------------------

void SaleEngine::open() {
  // The numbers are collected in locals and reach the members only after the commit, so a failed
  // transaction leaves the open document as it was.
  qint64 number = 0;
  QString invoice;
  QString error;
  if (!db::transaction(
          [&] {
            number = db::nextCounter(policy_.counterTable, policy_.counterField);
            if (policy_.invoiceCounter)
              invoice = QString::number(db::nextCounter(kInvoiceCounter, kInvoiceCounter));
          },
          &error))
    throw DbError(error);
  number_ = number;
  invoiceNo_ = invoice;
  refreshLines();
}

void SaleEngine::rereadInvoiceNumber() {
  // Reads the counter as it stands, without taking a next number from it.
  invoiceNo_ = QString::number(db::counter(kInvoiceCounter, kInvoiceCounter));
}

// ---- product -------------------------------------------------------------------------------

QSqlQuery& SaleEngine::run(const QString& sql, const QVariantList& params) const {
  // Prepared statements are kept by their SQL text, so values have to be bound; writing them into
  // the text would add an entry for each value. The returned reference is the kept statement
  // itself: take its rows before running another one.
  auto it = statements_.find(sql);
  if (it == statements_.end()) {
    QSqlQuery q(db::connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw db::failure(q.lastError(), sql);
    it = statements_.insert(sql, q);
  }
  QSqlQuery& q = *it;
  for (int i = 0; i < params.size(); ++i) q.bindValue(i, params[i]);
  if (!q.exec()) throw db::failure(q.lastError(), sql);
  return q;
}

namespace {
// First row of a statement run through the engine's cache; the statement is reset at once so that
// it holds no read open.
QSqlRecord first(QSqlQuery& q) {
  // The record is copied before finish, which discards the row. No row gives an empty record,
  // whose values read as 0.
  QSqlRecord r = q.next() ? q.record() : QSqlRecord();
  q.finish();
  return r;
}
}  // namespace

QVector<NameHit> SaleEngine::namesStartingWith(const QString& typed, int limit) const {
  QVector<NameHit> out;
  // The clause and the bound value both come from search and belong together: a change to one
  // needs the matching change to the other.
  QSqlQuery q = db::exec(QStringLiteral("SELECT stokkodu, ürünisim FROM stokkart WHERE "
                                        "ürünisim <> '' AND %1 ORDER BY stokkodu LIMIT ?")
                             .arg(search::prefixClause(QStringLiteral("ürünisim"))),
                         {search::prefixValue(typed), limit});
  while (q.next()) out.push_back({q.value(0).toLongLong(), q.value(1).toString()});
  return out;
}

bool SaleEngine::load(qint64 stokkodu) {
  return use(first(run(QStringLiteral("SELECT * FROM stokkart WHERE stokkodu = ?"), {stokkodu})));
}

bool SaleEngine::loadBarcode(const QString& barkod) {
  return use(first(run(
      QStringLiteral("SELECT * FROM stokkart WHERE barkod = ? ORDER BY stokkodu LIMIT 1"), {barkod})));
}

bool SaleEngine::use(const QSqlRecord& card) {
  // An unknown code or barcode leaves the product chosen before in place; a caller that wants none
  // calls unload.
  if (card.isEmpty()) return false;
  product_ = Card::from(card);
  // The parameter row names the product looked up last, for the reports that read it; it is
  // only rewritten when it names another product, so a scan of the same product writes nothing.
  run(QStringLiteral("UPDATE stokkod SET stokkodu = ? WHERE stokkodu IS NOT ?"),
      {product_->stokkodu, product_->stokkodu});
  refreshLiveStock();
  return true;
}

void SaleEngine::unload() {
  product_.reset();
  liveStock_.reset();
}

bool SaleEngine::productChosen() const {
  if (!product_) return false;
  // The policy decides which price a card must have to count as chosen. A price of 0 is enough,
  // only NULL is not.
  return !(policy_.chosenBy == ChosenBy::SalePrice ? product_->satis : product_->alis).isNull();
}

void SaleEngine::refreshLiveStock() {
  if (!product_) return;
  // A product without a stock row shows 0.
  liveStock_ = first(run(QStringLiteral("SELECT miktar FROM miktar WHERE stokkodu = ?"),
                         {product_->stokkodu}))
                   .value(0)
                   .toDouble();
}

std::optional<double> SaleEngine::price() const {
  if (!product_) return std::nullopt;
  const auto p = numberOf(product_->satis);
  // Negative priceDecimals means the card's price is used as stored. With 4 decimals, 1.23456 is
  // worked as 1.2346.
  if (!p || policy_.priceDecimals < 0) return p;
  return fmtx::roundHalfAway(*p, policy_.priceDecimals);
}

// Turns the typed texts and the card into unrounded amounts without writing anything. add and
// change both go through it before they store a line.
SaleEngine::Worked SaleEngine::work(const Entry& e) const {
  Worked w;
  const auto discountOf = [this](const QString& t) -> std::optional<double> {
    // Without line discounts the texts are not even read, so leftover text cannot make the line
    // fail.
    if (!policy_.lineDiscounts) return 0.0;
    return t.trimmed().isEmpty() ? std::optional<double>(0.0)
                                 : fmtx::readNumber(fmtx::NumberKind::Percent, t);
  };
  const auto q = fmtx::readNumber(fmtx::NumberKind::Quantity, e.quantity);
  const auto p = price();
  const auto r = product_ ? numberOf(product_->kdv) : std::nullopt;
  const auto d1 = discountOf(e.discount1), d2 = discountOf(e.discount2);
  // A missing price or VAT rate on the card is refused in the same way as an unreadable quantity
  // or discount.
  if (!q || !p || !r || !d1 || !d2) {
    w.notice = Notice::BadNumber;
    return w;
  }
  w.amounts = lineAmounts(*q, *p, *r, *d1, *d2);
  // A line the amount range cannot hold is refused as a quantity the box cannot take.
  if (!fmtx::amountInRange(w.amounts.net) || !fmtx::amountInRange(w.amounts.vat) ||
      !fmtx::amountInRange(w.amounts.gross))
    w.notice = Notice::BadNumber;
  return w;
}

// ---- lines -----------------------------------------------------------------------------

void SaleEngine::refreshLines() {
  lines_.open(QStringLiteral("SELECT * FROM %1 WHERE satışkodu = ? ORDER BY id").arg(policy_.lineTable),
              {number_});
}

// Only lines of the open document are searched, so change and remove refuse an id that belongs to
// another document or is already gone.
int SaleEngine::rowOf(qint64 id) const {
  for (int i = 0; i < lines_.recordCount(); ++i)
    if (lines_.value(i, QStringLiteral("id")).toLongLong() == id) return i;
  return -1;
}

bool SaleEngine::totalFits(double gross, double replaced) const {
  // Magnitudes are compared because returns store negative amounts. With a total of -500,
  // replacing a line of -200 by one of 300 checks 500 - 200 + 300 = 600.
  return fmtx::amountInRange(std::fabs(totals_.gross) - std::fabs(replaced) + std::fabs(gross));
}

double SaleEngine::unitCost(const Card& c) const {
  // A card without a purchase price costs 0.
  const double card = numberOf(c.alis).value_or(0);
  if (policy_.cost == CostRule::AlwaysCard) return card;
  // The stock is read afresh: another window may have sold the product since it was shown.
  const QSqlRecord r = first(run(QStringLiteral("SELECT s.miktar, c.maliyet FROM miktar s JOIN "
                                                "maliyet c ON c.stokkodu = s.stokkodu "
                                                "WHERE s.stokkodu = ?"),
                                 {c.stokkodu}));
  // Only a stock of exactly 0, or no row, falls back to the card; negative stock still uses the
  // live cost. With a card price of 10 and a live cost of 12, a stock of 5 gives 12 and a stock of
  // 0 gives 10.
  return r.value(0).toDouble() != 0 ? r.value(1).toDouble() : card;
}

QVariantMap SaleEngine::lineFields(const Entry& e, const Amounts& a, double cost) const {
  // Needs a chosen product and an entry that work has accepted, since the product is used here
  // without a test.
  const Card& c = *product_;
  // Amounts are rounded only here, on their way into the table; the range checks before this see
  // the unrounded ones.
  const Amounts r = rounded(a);
  const auto stored = [this](double v) { return storedValue(policy_.sign, v); };
  const auto percent = [](const QString& t) {
    // The fallback serves an empty discount box, which counts as 0 %.
    return fmtx::readNumber(fmtx::NumberKind::Percent, t).value_or(0);
  };
  // alışfiyat receives the cost from unitCost and not the card's own price, because profitSum
  // later reads it from the line. A policy with an openLineKind writes that marker in place of the
  // entry's kind.
  QVariantMap f{
      {QStringLiteral("satışkodu"), number_},
      {QStringLiteral("stokkodu"), c.stokkodu},
      {QStringLiteral("barkod"), c.barkod},
      {QStringLiteral("ürünisim"), c.name},
      {QStringLiteral("birim"), c.birim},
      {QStringLiteral("kdv"), c.kdv},
      {QStringLiteral("alışfiyat"), cost},
      {QStringLiteral("satışfiyat"), c.satis},
      {QStringLiteral("miktar"),
       stored(fmtx::readNumber(fmtx::NumberKind::Quantity, e.quantity).value_or(0))},
      {QStringLiteral("toplamsatış"), stored(r.gross)},
      {QStringLiteral("satıştarihi"), db::isoDate(e.date)},
      {QStringLiteral("kdvtutar"), stored(r.vat)},
      {QStringLiteral("toplam"), stored(r.net)},
      {QStringLiteral("ayrıntı"), policy_.openLineKind.isEmpty() ? e.kind : policy_.openLineKind},
      // Lines without line discounts read as 0, so that a later recompute finds numbers.
      {QStringLiteral("iskonto1"), policy_.lineDiscounts ? percent(e.discount1) : 0.0},
      {QStringLiteral("iskonto2"), policy_.lineDiscounts ? percent(e.discount2) : 0.0},
  };
  if (policy_.accountBlock) {
    f.insert(QStringLiteral("faturano"), e.account.invoiceNo);
    f.insert(QStringLiteral("carino"), partyNumber(e.account.number));
    f.insert(QStringLiteral("vergidaire"), e.account.taxOffice);
    f.insert(QStringLiteral("vergino"), e.account.taxNo);
  }
  return f;
}

Notice SaleEngine::add(const Entry& e) {
  // The order of the checks decides which notice the user sees first. Nothing is written until all
  // of them have passed.
  if (policy_.accountBlock) {
    if (e.account.number.trimmed().isEmpty()) return Notice::NoCustomer;
    if (e.account.invoiceNo.trimmed().isEmpty()) return Notice::NoInvoiceNumber;
  }
  if (e.barcode.isEmpty() && e.quantity.isEmpty()) return Notice::NoBarcodeOrQuantity;
  if (e.quantity.isEmpty()) return Notice::NoQuantity;
  if (!productChosen()) return Notice::NoProduct;
  const Worked w = work(e);
  if (w.notice != Notice::None) return w.notice;
  if (!totalFits(w.amounts.gross)) return Notice::BadNumber;
  db::insert(policy_.lineTable, lineFields(e, w.amounts, unitCost(*product_)));
  // Brings rows, stock, totals and profit in step with the table; the next totalFits check relies
  // on these totals.
  reread();
  return Notice::None;
}

Notice SaleEngine::change(qint64 id, const Entry& e) {
  if (lineCount() == 0) return Notice::NothingToChange;
  if (rowOf(id) < 0) return Notice::SelectLine;
  if (e.barcode.isEmpty() && e.quantity.isEmpty()) return Notice::NoBarcodeOrQuantity;
  if (e.quantity.isEmpty()) return Notice::NoQuantity;
  if (!productChosen()) return Notice::NoProduct;
  const Worked w = work(e);
  if (w.notice != Notice::None) return w.notice;
  // The old gross of this line is taken out of the total first, or raising a line in a large
  // document would count it twice.
  if (!totalFits(w.amounts.gross, lines_.value(rowOf(id), QStringLiteral("toplamsatış")).toDouble()))
    return Notice::BadNumber;
  // All fields are written again, including the cost, so a changed line takes the cost valid now
  // and not the one it was added with.
  db::update(policy_.lineTable, lineFields(e, w.amounts, unitCost(*product_)), QStringLiteral("id"),
             id);
  reread();
  return Notice::None;
}

Notice SaleEngine::remove(qint64 id) {
  if (lineCount() == 0) return Notice::NothingToDelete;
  if (rowOf(id) < 0) return Notice::SelectLine;
  // The id alone is enough here, because rowOf has just found it among the lines of this document.
  db::exec(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(policy_.lineTable), {id});
  reread();
  return Notice::None;
}

namespace {
// Works one stored line out again from its quantity, price, discounts and VAT rate; the amounts
// stay unrounded. Returns without writing when the line is gone.
void recomputeRow(const Policy& p, qint64 id) {
  const QSqlRecord r = db::row(
      QStringLiteral("SELECT miktar, satışfiyat, iskonto1, iskonto2, kdv FROM %1 WHERE id = ?")
          .arg(p.lineTable),
      {id});
  if (r.isEmpty()) return;
  const double stored = r.value(0).toDouble();
  // The sign is forced and not flipped, so a stored 3 and a stored -3 both give -3 and a repeated
  // run changes nothing.
  const double quantity = p.sign == StoredSign::Negative ? -std::fabs(stored) : stored;
  // The VAT rate is the last column selected but the third argument, ahead of the two discounts.
  const Amounts a = lineAmounts(quantity, r.value(1).toDouble(), r.value(4).toDouble(),
                                r.value(2).toDouble(), r.value(3).toDouble());
  // Another card on the line may give it amounts no line can hold: nothing is written.
  if (!fmtx::amountInRange(a.net) || !fmtx::amountInRange(a.vat) || !fmtx::amountInRange(a.gross))
    throw DbError(message(Notice::BadNumber).text);
  db::exec(QStringLiteral("UPDATE %1 SET miktar = ?, toplam = ?, kdvtutar = ?, toplamsatış = ? "
                          "WHERE id = ?")
               .arg(p.lineTable),
           {quantity, a.net, a.vat, a.gross, id});
}
}  // namespace

void SaleEngine::recompute(qint64 id) {
  recomputeRow(policy_, id);
  refreshLines();
  refreshTotals();
  refreshProfit();
}

void SaleEngine::replaceProduct(qint64 id, const QSqlRecord& k) {
  QString error;
  if (!db::transaction(
          [&] {
            // The new card data and the reworked amounts share one transaction. If recomputeRow
            // throws, the card data is undone too, and the line never keeps a new price beside old
            // amounts. Quantity and discounts stay those of the line.
            db::exec(QStringLiteral("UPDATE %1 SET ürünisim = ?, alışfiyat = ?, birim = ?, "
                                    "satışfiyat = ?, barkod = ?, stokkodu = ?, kdv = ? WHERE id = ?")
                         .arg(policy_.lineTable),
                     {k.value(QStringLiteral("ürünisim")), k.value(QStringLiteral("alışfiyat")),
                      k.value(QStringLiteral("birim")), k.value(QStringLiteral("satışfiyat")),
                      k.value(QStringLiteral("barkod")), k.value(QStringLiteral("stokkodu")),
                      k.value(QStringLiteral("kdv")), id});
            recomputeRow(policy_, id);
          },
          &error))
    throw DbError(error);
  refreshLines();
  refreshTotals();
  refreshProfit();
}

void SaleEngine::cancel() {
  // Only the lines go; the document keeps its number and can be filled again.
  db::exec(QStringLiteral("DELETE FROM %1 WHERE satışkodu = ?").arg(policy_.lineTable), {number_});
  reread();
}

// ---- totals, discount, profit -------------------------------------------------------------

void SaleEngine::refreshTotals() {
  // lines_ must already be current, because lineCount below decides whether the payable total is
  // worked out again.
  const QSqlRecord r = first(
      run(QStringLiteral("SELECT Toplatoplamsatış, Toplakdvtutar, Toplatoplam FROM %1 "
                         "WHERE satışkodu = ?")
              .arg(policy_.totalsView),
          {number_}));
  // The columns come as gross, VAT and net, which must match the order of the fields in Totals. A
  // document without a row in the view gets zeros.
  totals_ = r.isEmpty() ? queries::Totals{}
                        : queries::Totals{r.value(0).toDouble(), r.value(1).toDouble(),
                                          r.value(2).toDouble()};
  // Without lines the payable total keeps its last value, as the box did.
  if (lineCount() > 0) payable_ = payableTotal(policy_, totals_.gross, discount_);
}

void SaleEngine::refreshProfit() {
  // This is the profit before the document discount; writeClosing stores it as iskontosuzkar.
  profitBefore_ = first(run(QStringLiteral("SELECT karım FROM %1 WHERE satışkodu = ?")
                                .arg(policy_.profitView),
                            {number_}))
                      .value(0)
                      .toDouble();
}

double SaleEngine::profitSum() const {
  // Works from the rows already held, without a query, so it is only as fresh as the last
  // refreshLines.
  std::vector<ProfitLine> ls;
  ls.reserve(lineCount());
  for (int i = 0; i < lineCount(); ++i)
    ls.push_back({lines_.value(i, QStringLiteral("miktar")).toDouble(),
                  lines_.value(i, QStringLiteral("satışfiyat")).toDouble(),
                  lines_.value(i, QStringLiteral("alışfiyat")).toDouble(),
                  lines_.value(i, QStringLiteral("kdv")).toDouble()});
  return profitOfLines(ls);
}

// Returns true only when the discount exceeds the profit. Unreadable text and a document without
// lines both give false, so a caller has to look at readable to tell them apart.
bool SaleEngine::discountChanged(const QString& text, bool* readable) {
  const auto d = text.trimmed().isEmpty() ? std::optional<double>(0.0)
                                          : fmtx::readNumber(fmtx::NumberKind::Amount, text);
  if (readable) *readable = d.has_value();
  // Unreadable text keeps the last good discount and payable total.
  if (!d) return false;
  discount_ = *d;
  // The discount is kept even without lines, and refreshTotals applies it once the first line is
  // added.
  if (lineCount() == 0) return false;
  payable_ = payableTotal(policy_, totals_.gross, discount_);
  return discountExceedsProfit(policy_, discount_, profitSum());
}

// ---- closing -------------------------------------------------------------------------------

qint64 SaleEngine::countLines() const {
  // Counts in the database and not in lines_, which may be older than the table when the document
  // is closed.
  return db::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE satışkodu = ?").arg(policy_.lineTable),
                    {number_})
      .toLongLong();
}

double SaleEngine::summaryValue(double v) const {
  // With absoluteSummary a return's total of -118 is stored as 118; otherwise the sign stays.
  return fmtx::money(policy_.absoluteSummary ? std::fabs(v) : v);
}

void SaleEngine::reread() {
  refreshLines();
  refreshLiveStock();
  refreshTotals();
  refreshProfit();
}

void SaleEngine::stamp(const Closing& c) {
  // The SET parts and their values grow side by side, so each addition to one list needs its
  // partner in the other at the same place.
  QStringList sets{QStringLiteral("ayrıntı = ?")};
  QVariantList params{c.kind};
  if (policy_.accountBlock) {
    sets << QStringLiteral("faturano = ?") << QStringLiteral("carino = ?")
         << QStringLiteral("vergidaire = ?") << QStringLiteral("vergino = ?");
    params << c.account.invoiceNo << partyNumber(c.account.number) << c.account.taxOffice
           << c.account.taxNo;
  } else if (c.saleCustomer > 0) {
    sets << QStringLiteral("carino = ?");
    params << std::llabs(c.saleCustomer);
  }
  // The document number comes last, because the placeholder of the WHERE follows those of the SET
  // list.
  params << number_;
  db::exec(QStringLiteral("UPDATE %1 SET %2 WHERE satışkodu = ?").arg(policy_.lineTable, sets.join(',')),
           params);
}

void SaleEngine::writeClosing(const Closing& c) {
  // Clears numbers left by an earlier attempt that was rolled back, so afterClosing cannot pick
  // them up.
  nextNumber_.reset();
  nextInvoiceNo_.reset();
  // A document without lines gets no summary row, yet the counters below still move on.
  if (countLines() > 0) {
    // Stamping comes before the rereading, so the lines read back already carry the final kind and
    // account.
    stamp(c);
    // The figures are read again inside the transaction, from this document's own lines.
    refreshLines();
    refreshTotals();
    refreshProfit();
    QVariantMap s{
        {QStringLiteral("satışkodu"), number_},
        {QStringLiteral("toplam"), summaryValue(totals_.net)},
        {QStringLiteral("kdvtoplam"), summaryValue(totals_.vat)},
        {QStringLiteral("ayrıntı"), c.kind},
        {QStringLiteral("satistarihi"), db::isoDate(c.date)},
        {QStringLiteral("iskonto"), summaryValue(discount_)},
        {QStringLiteral("tutar"), summaryValue(payable_)},
        {QStringLiteral("iskontosuztutar"), summaryValue(totals_.gross)},
        {QStringLiteral("iskontosuzkar"), summaryValue(profitBefore_)},
    };
    // The terminal number and charge kind are written only for a card payment; other kinds leave
    // both columns out.
    if (c.kind == policy_.cardKind) {
      s.insert(QStringLiteral("posno"), policy_.absoluteSummary ? std::llabs(c.posno) : c.posno);
      s.insert(QStringLiteral("cekimtürü"), c.chargeKind);
    }
    if (policy_.accountBlock) {
      s.insert(QStringLiteral("faturano"), c.account.invoiceNo);
      s.insert(QStringLiteral("carino"), partyNumber(c.account.number));
      s.insert(QStringLiteral("vergidaire"), c.account.taxOffice);
      s.insert(QStringLiteral("vergino"), c.account.taxNo);
    }
    db::insert(kSummaryTable, s);
  }
  // The next numbers are only remembered here. number_ still names the document being closed,
  // which writeCashLedger needs, and a rollback leaves it valid.
  nextNumber_ = db::nextCounter(policy_.counterTable, policy_.counterField);
  if (policy_.invoiceCounter)
    nextInvoiceNo_ = QString::number(db::nextCounter(kInvoiceCounter, kInvoiceCounter));
}

void SaleEngine::writeCashLedger(const Closing& c) {
  const QVariant musterino = partyNumber(c.account.number);
  // Checked before the first insert, so a missing customer number leaves no half-written pair of
  // ledger rows.
  if (musterino.isNull()) throw DbError(message(Notice::NoCustomer).text);
  refreshLines();
  refreshTotals();
  const QString date = db::isoDate(c.date);
  // The sale is booked as a debt and, in the second row, as a payment of the same amount. A
  // payable total of 250 gives 250 in tutarı and 250 in ödeme, so the customer's balance does not
  // change.
  db::insert(QStringLiteral("acikhesap"),
             {{QStringLiteral("satisno"), std::llabs(number_)},
              {QStringLiteral("tutarı"), payable_},
              {QStringLiteral("tarih"), date},
              {QStringLiteral("vadetarihi"), date},
              {QStringLiteral("musterino"), musterino},
              {QStringLiteral("ayrıntı"), QStringLiteral("Satış")},
              {QStringLiteral("aciklama"), QStringLiteral("Stok Çıkış")},
              {QStringLiteral("faturano"), c.account.invoiceNo}});
  db::insert(QStringLiteral("acikhesap"),
             {{QStringLiteral("satisno"), std::llabs(number_)},
              {QStringLiteral("ödeme"), payable_},
              {QStringLiteral("ödemetarihi"), date},
              {QStringLiteral("musterino"), musterino},
              {QStringLiteral("ayrıntı"), QStringLiteral("Tahsilat")},
              {QStringLiteral("aciklama"), QStringLiteral("Peşin Satış")},
              {QStringLiteral("faturano"), c.account.invoiceNo}});
}

void SaleEngine::afterClosing() {
  // Meant to run once the closing is committed. The number has to change before the refreshes,
  // which select by it; without a remembered number the current one stays.
  if (nextNumber_) number_ = *nextNumber_;
  if (nextInvoiceNo_) invoiceNo_ = *nextInvoiceNo_;
  nextNumber_.reset();
  nextInvoiceNo_.reset();
  unload();
  // Reset before refreshTotals, so the old discount cannot enter the next document's payable
  // total.
  discount_ = 0;
  refreshLines();
  refreshTotals();
  refreshProfit();
}

}  // namespace sale
