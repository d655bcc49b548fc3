/*
 * Keeps the lines of one open document in the database and works out their amounts, totals,
 * payable and profit under a Policy that names the tables, signs and price rules. open() or
 * resume() sets the document number that the later queries bind. A typed Entry goes through
 * store(), which checks it against the loaded product and writes the line; a grid edit goes
 * through rewrite(), which starts from the stored row instead. Changes to the lines end in
 * reread(), which renews the cached rows and figures. Refusals come back as a Notice, failed
 * transactions and statements as a DbError.
 */
#include "LineEngine.h"

#include <cmath>

#include "data/Database.h"
#include "data/Session.h"
#include <QSqlError>
#include "platform/Format.h"

namespace doc {

namespace {
// Null and unreadable values give nothing rather than 0, so that a missing price or rate is
// refused while a price of 0 still counts as one.
std::optional<double> numberOf(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok ? std::optional<double>(d) : std::nullopt;
}
}  // namespace

// The sign is dropped. Text that is no whole number gives a typed null, so the column is stored as
// NULL and not as party 0.
QVariant LineEngine::partyNumber(const QString& text) {
  const auto n = fmtx::parseWhole(text);
  return n ? QVariant(std::llabs(*n)) : QVariant(QMetaType(QMetaType::LongLong));
}

Card Card::from(const QSqlRecord& r) {
  Card c;
  c.stokkodu = r.value(QStringLiteral("stokkodu")).toLongLong();
  c.barkod = r.value(QStringLiteral("barkod")).toString();
  c.name = r.value(QStringLiteral("ürünisim")).toString();
  c.birim = r.value(QStringLiteral("birim")).toString();
  // The rate and both prices stay variants, so that a null on the card is still known as null when
  // productChosen() and numberOf() look at it.
  c.kdv = r.value(QStringLiteral("kdv"));
  c.alis = r.value(QStringLiteral("alışfiyat"));
  c.satis = r.value(QStringLiteral("satışfiyat"));
  return c;
}

LineEngine::LineEngine(const Policy& policy) : policy_(policy), lines_(policy.lines.table) {}

// Table and key column cannot be bound, so they are put into the text from the policy. The one
// placeholder takes the document number, which each caller passes.
QString LineEngine::linesWhere() const {
  return QStringLiteral("%1 WHERE %2 = ?").arg(policy_.lines.table, policy_.lines.key);
}

// ---- the open document -------------------------------------------------------------------

void LineEngine::open() {
  // The numbers are gathered in locals and reach the members only after the commit, so a failed
  // transaction leaves the engine on the document it had.
  qint64 number = 0;
  QString invoice;
  QString error;
  if (!db::transaction(
          [&] {
            const Counter& c = policy_.counter;
            number = c.stepped ? db::nextCounter(c.table, c.field) : db::counter(c.table, c.field);
            if (policy_.invoiceCounter)
              invoice = QString::number(c.stepped ? db::nextCounter(kInvoiceCounter, kInvoiceCounter)
                                                  : db::counter(kInvoiceCounter, kInvoiceCounter));
            unfinished::note(policy_, number);
          },
          &error))
    throw DbError(error);
  number_ = number;
  invoiceNo_ = invoice;
  refreshLines();
}

QList<qint64> LineEngine::leftOver(const QList<ShownNumber>& shown) const {
  return unfinished::leftOver(policy_, shown);
}

void LineEngine::resume(qint64 number) {
  QString error;
  // Noted again under this program: another program on the file no longer takes it for left.
  if (!db::transaction([&] { unfinished::note(policy_, number); }, &error)) throw DbError(error);
  // Set before reread(), whose queries for lines, totals and profit all bind number_.
  number_ = number;
  // The invoice number the lines were written with, where the document carries one.
  if (policy_.invoiceCounter || policy_.accountBlock)
    invoiceNo_ = db::scalar(QStringLiteral("SELECT faturano FROM %1 ORDER BY id LIMIT 1").arg(linesWhere()),
                            {number})
                     .toString();
  reread();
}

// Works on the policy and number passed in, and leaves this engine's open document alone.
void LineEngine::giveBack(const Policy& policy, qint64 number) {
  QString error;
  if (!db::transaction([&] { unfinished::giveBack(policy, number); }, &error)) throw DbError(error);
}

void LineEngine::leave() {
  // Best effort: a note left behind is only looked at again while its number has lines.
  QString error;
  db::transaction(
      [&] {
        // Counting and forgetting share one transaction. A document that still has lines keeps its
        // note, so that leftOver() can offer it again.
        if (countLines() == 0) unfinished::forget(policy_, number_);
      },
      &error);
}

void LineEngine::rereadInvoiceNumber() {
  invoiceNo_ = QString::number(db::counter(kInvoiceCounter, kInvoiceCounter));
}

// ---- product -------------------------------------------------------------------------------

QSqlQuery& LineEngine::run(const QString& sql, const QVariantList& params) const {
  // Statements are cached by their SQL text, so values belong in the parameters: a value written
  // into the text would add a new entry for each one. The reference returned is the cached
  // statement itself, and a second run of the same text replaces its result, so read it first.
  auto it = statements_.find(sql);
  if (it == statements_.end()) {
    QSqlQuery q(db::connection());
    // Rows are read once from the front, which spares the driver from keeping them for stepping
    // back.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw db::failure(q.lastError(), sql);
    // Cached only after prepare() succeeded, so a statement that failed is prepared anew next
    // time.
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
  QSqlRecord r = db::next(q) ? q.record() : QSqlRecord();
  q.finish();
  return r;
}
}  // namespace

bool LineEngine::load(qint64 stokkodu) {
  return use(first(run(QStringLiteral("SELECT * FROM stokkart WHERE stokkodu = ?"), {stokkodu})));
}

// Where several cards share a barcode, the one with the lowest stokkodu is taken.
bool LineEngine::loadBarcode(const QString& barkod) {
  return use(first(run(
      QStringLiteral("SELECT * FROM stokkart WHERE barkod = ? ORDER BY stokkodu LIMIT 1"), {barkod})));
}

bool LineEngine::use(const QSqlRecord& card) {
  // A product that is not found leaves the product loaded before and its stock in place; the
  // caller learns of it only by the false.
  if (card.isEmpty()) return false;
  product_ = Card::from(card);
  // The parameter row names the product looked up last, for the reports that read it; it is
  // only rewritten when it names another product, so a scan of the same product writes nothing.
  run(QStringLiteral("UPDATE stokkod SET stokkodu = ? WHERE stokkodu IS NOT ?"),
      {product_->stokkodu, product_->stokkodu});
  refreshLiveStock();
  return true;
}

// Both go together, so that no stock figure outlives the product it belongs to.
void LineEngine::unload() {
  product_.reset();
  liveStock_.reset();
}

// A loaded card is not enough: the price the policy chooses by must be set on it. A price of 0
// passes, a null one does not.
bool LineEngine::productChosen() const {
  if (!product_) return false;
  return !(policy_.chosenBy == CardPrice::Sale ? product_->satis : product_->alis).isNull();
}

// Nothing returned means that no price was typed and the caller falls back to the line or the
// card. An emptied purchase price box still counts as typed, so productChosen() refuses it where
// the policy chooses by that price.
std::optional<QString> LineEngine::typedPrice(CardPrice which, const Entry& e) {
  if (which == CardPrice::Purchase) return e.purchasePrice;
  // An emptied sale price box stands for the card's sale price: a line never goes without one.
  if (e.salePrice && e.salePrice->trimmed().isEmpty()) return std::nullopt;
  return e.salePrice;
}

// Typed text outranks the card: a card without a price passes once one is typed. Whether the text
// is a number is settled later, in work().
bool LineEngine::productChosen(const Entry& e) const {
  if (!product_) return false;
  const auto typed = typedPrice(policy_.chosenBy, e);
  return typed ? !typed->trimmed().isEmpty() : productChosen();
}

// A product without a row in miktar reads as stock 0.
void LineEngine::refreshLiveStock() {
  if (!product_) return;
  liveStock_ = first(run(QStringLiteral("SELECT miktar FROM miktar WHERE stokkodu = ?"),
                         {product_->stokkodu}))
                   .value(0)
                   .toDouble();
}

std::optional<double> LineEngine::price() const { return price(Entry{}); }

// Two kinds of missing are kept apart here. No value means that the line has no say, so the card
// is asked; a null variant means that the line itself stores no price, and that null is kept. The
// row comes from the cached lines, so e.line must belong to the open document.
std::optional<QVariant> LineEngine::keptPrice(CardPrice which, const Entry& e) const {
  if (!policy_.keepsLinePrices || !product_) return std::nullopt;
  const int row = rowOf(e.line);
  if (row < 0) return std::nullopt;
  return lines_.value(row, Policy::field(which));
}

// A line that keeps its prices keeps its VAT rate too, so changing its quantity does not bring in
// a rate the card was given since.
QVariant LineEngine::rate(const Entry& e) const {
  if (policy_.keepsLinePrices && product_)
    if (const int row = rowOf(e.line); row >= 0) return lines_.value(row, QStringLiteral("kdv"));
  return product_ ? product_->kdv : QVariant();
}

// The stored day wins for a kept line; a new line, or one stored without a day, takes the entry's
// date.
QVariant LineEngine::lineDate(const Entry& e) const {
  if (policy_.keepsLinePrices && product_)
    if (const int row = rowOf(e.line); row >= 0)
      if (const QVariant day = lines_.value(row, policy_.lines.date); !day.isNull()) return day;
  return db::isoDate(e.date);
}

// Sources in order: the typed text, the line's stored price, the card. Typed text that cannot be
// read gives no price at all instead of falling back, so work() refuses the entry.
std::optional<double> LineEngine::price(const Entry& e) const {
  if (!product_) return std::nullopt;
  const bool sale = policy_.workedFrom == CardPrice::Sale;
  if (const auto typed = typedPrice(policy_.workedFrom, e)) return fmtx::readNumber(fmtx::NumberKind::Price, *typed);
  // The line's own price as it is stored, as a cell edit works the line out from it.
  if (const auto kept = keptPrice(policy_.workedFrom, e)) return numberOf(*kept);
  const auto p = numberOf(sale ? product_->satis : product_->alis);
  // Only the card's price is rounded, and a negative priceDecimals turns that off. With 2 decimals
  // a card price of 2.346 is worked as 2.35; a typed or kept price is used as it stands.
  if (!p || policy_.priceDecimals < 0) return p;
  return fmtx::roundHalfAway(*p, policy_.priceDecimals);
}

// The value for a price column, from the same three sources as price() but without its rounding. A
// product must be loaded, as the last step reads the card.
QVariant LineEngine::cardPrice(CardPrice which, const Entry& e) const {
  if (const auto typed = typedPrice(which, e)) {
    const auto v = fmtx::readNumber(fmtx::NumberKind::Price, *typed);
    return v ? QVariant(std::fabs(*v)) : QVariant(QMetaType(QMetaType::Double));
  }
  if (const auto kept = keptPrice(which, e)) return *kept;
  return which == CardPrice::Sale ? product_->satis : product_->alis;
}

// Only prices that were typed and can be read go to the card; the other column is not touched. It
// runs inside the caller's transaction and before lineFields(), and product_ is brought up to date
// as well. A rollback does not undo that, which is why store() loads the card again on failure.
void LineEngine::writeCardPrices(const Entry& e) {
  QVariantMap prices;
  for (const CardPrice which : {CardPrice::Purchase, CardPrice::Sale})
    if (const auto typed = typedPrice(which, e); typed && fmtx::readNumber(fmtx::NumberKind::Price, *typed))
      prices.insert(Policy::field(which), cardPrice(which, e));
  if (prices.isEmpty()) return;
  db::update(QStringLiteral("stokkart"), prices, QStringLiteral("stokkodu"), product_->stokkodu);
  if (prices.contains(QStringLiteral("alışfiyat"))) product_->alis = prices.value(QStringLiteral("alışfiyat"));
  if (prices.contains(QStringLiteral("satışfiyat"))) product_->satis = prices.value(QStringLiteral("satışfiyat"));
}

// Works the line out without writing anything. Amounts may be filled in even when a notice is set,
// so the caller has to look at the notice first.
LineEngine::Worked LineEngine::work(const Entry& e) const {
  Worked w;
  // An empty box is a discount of 0, unreadable text is none at all. Without line discounts in the
  // policy the text is not even read, so what it holds cannot refuse the line.
  const auto discountOf = [this](const QString& t) -> std::optional<double> {
    if (!policy_.lineDiscounts) return 0.0;
    return t.trimmed().isEmpty() ? std::optional<double>(0.0)
                                 : fmtx::readNumber(fmtx::NumberKind::Discount, t);
  };
  const auto q = fmtx::readNumber(fmtx::NumberKind::Quantity, e.quantity);
  const auto p = price(e);
  const auto r = product_ ? numberOf(rate(e)) : std::nullopt;
  const auto d1 = discountOf(e.discount1), d2 = discountOf(e.discount2);
  // Checked before the discounts, so an entry with both a bad quantity and a bad discount is
  // reported as BadNumber. Past both checks the values can be dereferenced.
  if (!q || !p || !r) {
    w.notice = Notice::BadNumber;
    return w;
  }
  // A discount above 100 % would turn the line's sign: refused as a discount.
  if (!d1 || !d2) {
    w.notice = Notice::BadDiscount;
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

void LineEngine::refreshLines() {
  lines_.open(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(linesWhere()), {number_});
}

// Searches the cached rows, so an id deleted meanwhile or belonging to another document gives -1.
// change(), remove() and edit() turn that into SelectLine before they write by id alone.
int LineEngine::rowOf(qint64 id) const {
  for (int i = 0; i < lines_.recordCount(); ++i)
    if (lines_.value(i, QStringLiteral("id")).toLongLong() == id) return i;
  return -1;
}

// Sizes are compared without signs, so a document stored negative is held to the same range. With
// a total of -100, a line of -30 replaced by one of 45 is tested as 100 - 30 + 45 = 115.
bool LineEngine::totalFits(double gross, double replaced) const {
  return fmtx::amountInRange(std::fabs(totals_.gross) - std::fabs(replaced) + std::fabs(gross));
}

// The cost from maliyet counts while the stock is anything but 0, a negative stock included. At 0,
// or without a row in either table, the card's purchase price is taken, and a card without one
// gives 0.
double LineEngine::unitCost(const Card& c) const {
  const double card = numberOf(c.alis).value_or(0);
  if (policy_.cost != CostRule::LiveCostWhileInStock) return card;
  // The stock is read afresh: another window may have sold the product since it was shown.
  const QSqlRecord r = first(run(QStringLiteral("SELECT s.miktar, c.maliyet FROM miktar s JOIN "
                                                "maliyet c ON c.stokkodu = s.stokkodu "
                                                "WHERE s.stokkodu = ?"),
                                 {c.stokkodu}));
  return r.value(0).toDouble() != 0 ? r.value(1).toDouble() : card;
}

// Builds the whole row for an insert or an update. It dereferences product_, so store() has to
// check for a product first. The amounts arrive as worked from the typed entry and are rounded
// here, then given the policy's sign by storedValue().
QVariantMap LineEngine::lineFields(const Entry& e, const Amounts& a, bool changed) const {
  const Card& c = *product_;
  const Amounts r = rounded(a);
  const auto stored = [this](double v) { return storedValue(policy_.sign, v); };
  const auto discount = [&](const QString& t) -> QVariant {
    // Lines without line discounts read as 0, so that a later recompute finds numbers.
    if (!policy_.lineDiscounts) return 0.0;
    return storedValue(policy_.discountSign,
                       fmtx::readNumber(fmtx::NumberKind::Discount, t).value_or(0));
  };
  // The purchase side stores the prices it bought and sells at; the sale side its cost, which a
  // line that keeps its prices keeps as well.
  QVariant purchase;
  if (policy_.cost == CostRule::None) purchase = cardPrice(CardPrice::Purchase, e);
  else if (const auto kept = keptPrice(CardPrice::Purchase, e)) purchase = *kept;
  else purchase = unitCost(c);
  // The entry's own kind is used only where the policy sets none. On a changed line the policy's
  // changedLineKind, when there is one, outranks both.
  QString kind = policy_.openLineKind.isEmpty() ? e.kind : policy_.openLineKind;
  if (changed && !policy_.changedLineKind.isEmpty()) kind = policy_.changedLineKind;
  QVariantMap f{
      {policy_.lines.key, number_},
      {QStringLiteral("stokkodu"), c.stokkodu},
      {QStringLiteral("barkod"), c.barkod},
      {QStringLiteral("ürünisim"), c.name},
      {QStringLiteral("birim"), c.birim},
      {QStringLiteral("kdv"), rate(e)},
      {QStringLiteral("alışfiyat"), purchase},
      {QStringLiteral("satışfiyat"), cardPrice(CardPrice::Sale, e)},
      {QStringLiteral("miktar"),
       stored(fmtx::readNumber(fmtx::NumberKind::Quantity, e.quantity).value_or(0))},
      {policy_.lines.gross, stored(r.gross)},
      {policy_.lines.date, lineDate(e)},
      {QStringLiteral("kdvtutar"), stored(r.vat)},
      {QStringLiteral("toplam"), stored(r.net)},
      {QStringLiteral("ayrıntı"), kind},
      {QStringLiteral("iskonto1"), discount(e.discount1)},
      {QStringLiteral("iskonto2"), discount(e.discount2)},
  };
  if (policy_.accountBlock) {
    f.insert(QStringLiteral("faturano"), e.account.invoiceNo);
    f.insert(QStringLiteral("carino"), partyNumber(e.account.number));
    f.insert(QStringLiteral("vergidaire"), e.account.taxOffice);
    f.insert(QStringLiteral("vergino"), e.account.taxNo);
  }
  return f;
}

// The account is checked before the entry, so a missing customer is reported ahead of a missing
// quantity.
Notice LineEngine::add(const Entry& e) {
  if (policy_.accountBlock) {
    if (e.account.number.trimmed().isEmpty()) return Notice::NoCustomer;
    if (policy_.invoiceRequired && e.account.invoiceNo.trimmed().isEmpty())
      return Notice::NoInvoiceNumber;
  }
  return store(e, std::nullopt);
}

// A policy that names no right lets everyone change lines.
Notice LineEngine::mayChange() const {
  return policy_.changeRight.isEmpty() || session::granted(policy_.changeRight) ? Notice::None
                                                                                 : Notice::NoRight;
}

Notice LineEngine::change(qint64 id, const Entry& e) {
  if (const Notice n = mayChange(); n != Notice::None) return n;
  if (lineCount() == 0) return Notice::NothingToChange;
  if (rowOf(id) < 0) return Notice::SelectLine;
  return store(e, id);
}

// Shared by add (no id) and change (an id). The checks run from the plainest omission to the
// worked amounts, and the first that fails names the notice; nothing is written before the
// transaction.
Notice LineEngine::store(const Entry& e, std::optional<qint64> id) {
  if (held_) return Notice::Held;
  if (e.barcode.isEmpty() && e.quantity.isEmpty()) return Notice::NoBarcodeOrQuantity;
  if (e.quantity.isEmpty()) return Notice::NoQuantity;
  if (!productChosen(e)) return Notice::NoProduct;
  // The card window may have deleted the card since the entry row loaded it.
  if (product_ &&
      first(run(QStringLiteral("SELECT stokkodu FROM stokkart WHERE stokkodu = ?"), {product_->stokkodu})).isEmpty())
    return Notice::CardGone;
  const Worked w = work(e);
  if (w.notice != Notice::None) return w.notice;
  // The gross this line already adds to the total, taken out again by totalFits(). An added line
  // replaces nothing.
  const double replaced =
      id ? lines_.value(rowOf(*id), policy_.lines.gross).toDouble() : 0.0;
  if (!totalFits(w.amounts.gross, replaced)) return Notice::BadNumber;
  // A change writes the typed prices to the card under any setting but Never; an add does so only
  // under OnAddAndChange.
  const bool writeCard = id ? policy_.cardWrite != CardWrite::Never
                            : policy_.cardWrite == CardWrite::OnAddAndChange;
  QString error;
  const bool ok = db::transaction(
      [&] {
        // The typed prices reach the card and the line together, or neither does.
        if (writeCard) writeCardPrices(e);
        if (id) db::update(policy_.lines.table, lineFields(e, w.amounts, true), QStringLiteral("id"), *id);
        else db::insert(policy_.lines.table, lineFields(e, w.amounts));
      },
      &error);
  if (!ok) {
    // writeCardPrices() may have put prices into product_ that the rollback took back from the
    // card.
    if (product_) load(product_->stokkodu);  // the card as it stands again
    throw DbError(error);
  }
  reread();
  return Notice::None;
}

// The statement names only the id, so the rowOf() check is what keeps the deletion within the open
// document.
Notice LineEngine::remove(qint64 id) {
  if (held_) return Notice::Held;
  if (lineCount() == 0) return Notice::NothingToDelete;
  if (rowOf(id) < 0) return Notice::SelectLine;
  db::exec(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(policy_.lines.table), {id});
  reread();
  return Notice::None;
}

// Only the price the document is worked from can be edited, as the other one plays no part in the
// amounts. A field without a kind is refused by edit().
std::optional<fmtx::NumberKind> LineEngine::fieldKind(const QString& field) const {
  using K = fmtx::NumberKind;
  if (field == QStringLiteral("miktar")) return K::Quantity;
  if (field == Policy::field(policy_.workedFrom)) return K::Price;
  if (field == QStringLiteral("kdv")) return K::Percent;
  if (policy_.lineDiscounts &&
      (field == QStringLiteral("iskonto1") || field == QStringLiteral("iskonto2")))
    return K::Discount;
  return std::nullopt;
}

// Has to agree with fieldKind(): a column offered here but unknown there would be refused as
// BadNumber whatever is typed.
QStringList LineEngine::editableFields() const {
  QStringList fields{QStringLiteral("miktar"), Policy::field(policy_.workedFrom), QStringLiteral("kdv")};
  if (policy_.lineDiscounts) fields << QStringLiteral("iskonto1") << QStringLiteral("iskonto2");
  return fields;
}

// Reads the row afresh, puts in the typed value if there is one, and works the amounts out again;
// without one it recomputes from what is stored. It opens no transaction itself, so callers wrap
// it to keep the read and the write together. The field name goes into the SQL text, and edit()
// passes only names that fieldKind() knows.
Notice LineEngine::rewrite(qint64 id, const QString& field, std::optional<double> typed) {
  const QString price = Policy::field(policy_.workedFrom);
  const QSqlRecord r = db::row(
      QStringLiteral("SELECT miktar, %1, iskonto1, iskonto2, kdv, %2 FROM %3 WHERE id = ?")
          .arg(price, policy_.lines.gross, policy_.lines.table),
      {id});
  if (r.isEmpty()) return Notice::SelectLine;
  QHash<QString, double> f{{QStringLiteral("miktar"), r.value(0).toDouble()},
                           {price, r.value(1).toDouble()},
                           {QStringLiteral("iskonto1"), r.value(2).toDouble()},
                           {QStringLiteral("iskonto2"), r.value(3).toDouble()},
                           {QStringLiteral("kdv"), r.value(4).toDouble()}};
  // The map holds values as they are stored, so a typed discount is given the stored sign before
  // it joins them.
  if (typed) f[field] = field == QStringLiteral("iskonto1") || field == QStringLiteral("iskonto2")
                            ? storedValue(policy_.discountSign, *typed)
                            : *typed;
  // A return keeps its quantity negative, also when a positive one was typed into the grid.
  double quantity = f.value(QStringLiteral("miktar"));
  if (policy_.sign == StoredSign::Negative) quantity = -std::fabs(quantity);
  const Amounts a = lineAmounts(quantity, f.value(price), f.value(QStringLiteral("kdv")),
                                f.value(QStringLiteral("iskonto1")), f.value(QStringLiteral("iskonto2")));
  // Amounts no line or document total can hold: nothing is written.
  if (!fmtx::amountInRange(a.net) || !fmtx::amountInRange(a.vat) || !fmtx::amountInRange(a.gross) ||
      !totalFits(a.gross, r.value(5).toDouble()))
    return Notice::BadNumber;
  QStringList sets{QStringLiteral("miktar = ?"), QStringLiteral("toplam = ?"),
                   QStringLiteral("kdvtutar = ?"), policy_.lines.gross + QStringLiteral(" = ?")};
  QVariantList params{quantity, a.net, a.vat, a.gross};
  // The quantity is already in the list, with its sign settled above; naming it again would set
  // the column twice.
  if (typed && field != QStringLiteral("miktar")) {
    sets << field + QStringLiteral(" = ?");
    params << f.value(field);
  }
  // Last, as the id's placeholder follows those of the SET list.
  params << id;
  db::exec(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(policy_.lines.table, sets.join(',')),
           params);
  return Notice::None;
}

Notice LineEngine::edit(qint64 id, const QString& field, const QString& text) {
  if (held_) return Notice::Held;
  if (const Notice n = mayChange(); n != Notice::None) return n;
  if (rowOf(id) < 0) return Notice::SelectLine;
  const auto kind = fieldKind(field);
  if (!kind) return Notice::BadNumber;
  // The entry boxes' own rule: no sign, the box's range and decimals.
  const auto value = fmtx::readNumber(*kind, text);
  if (!value) {
    if (*kind == fmtx::NumberKind::Discount) return Notice::BadDiscount;
    return *kind == fmtx::NumberKind::Percent ? Notice::BadVat : Notice::BadNumber;
  }
  Notice n = Notice::None;
  // A refusal is carried out of the lambda in n, while a database error comes back in error and is
  // thrown.
  QString error;
  // The value and the line worked out with it land together; a refusal writes nothing.
  if (!db::transaction([&] { n = rewrite(id, field, value); }, &error)) throw DbError(error);
  // After a refusal nothing has changed, so the cached rows and totals still hold.
  if (n == Notice::None) reread();
  return n;
}

// There is no rowOf() check here: a line that is gone makes rewrite() find no row and answer
// SelectLine.
Notice LineEngine::recompute(qint64 id) {
  if (held_) return Notice::Held;
  if (const Notice n = mayChange(); n != Notice::None) return n;
  Notice n = Notice::None;
  QString error;
  if (!db::transaction([&] { n = rewrite(id); }, &error)) throw DbError(error);
  if (n == Notice::None) reread();
  return n;
}

Notice LineEngine::replaceProduct(qint64 id, const QSqlRecord& listed) {
  if (held_) return Notice::Held;
  if (const Notice n = mayChange(); n != Notice::None) return n;
  // The picker's list may be older than the card: the line takes the card as it is stored now,
  // with today's prices, and a card deleted meanwhile is refused as the add refuses it.
  const QSqlRecord k = first(run(QStringLiteral("SELECT * FROM stokkart WHERE stokkodu = ?"),
                                 {listed.value(QStringLiteral("stokkodu"))}));
  if (k.isEmpty()) return Notice::CardGone;
  QString error;
  // The new card's columns are written first, because rewrite() then reads price and rate from the
  // row. Quantity and discounts stay the line's own. A refusal has to be thrown here, since
  // returning it would commit the new product with the old amounts.
  if (!db::transaction(
          [&] {
            db::exec(QStringLiteral("UPDATE %1 SET ürünisim = ?, alışfiyat = ?, birim = ?, "
                                    "satışfiyat = ?, barkod = ?, stokkodu = ?, kdv = ? WHERE id = ?")
                         .arg(policy_.lines.table),
                     {k.value(QStringLiteral("ürünisim")), k.value(QStringLiteral("alışfiyat")),
                      k.value(QStringLiteral("birim")), k.value(QStringLiteral("satışfiyat")),
                      k.value(QStringLiteral("barkod")), k.value(QStringLiteral("stokkodu")),
                      k.value(QStringLiteral("kdv")), id});
            // Another card on the line may give it amounts no line can hold: nothing is written.
            if (const Notice n = rewrite(id); n != Notice::None) throw DbError(message(n).text);
          },
          &error))
    throw DbError(error);
  reread();
  return Notice::None;
}

// Deletes the lines but keeps number_, so the same document stays open, now empty and with a
// payable of 0.
void LineEngine::cancel() {
  if (held_) return;
  db::exec(QStringLiteral("DELETE FROM %1").arg(linesWhere()), {number_});
  reread();
}

// The lines come first, as refreshTotals() takes the line count from the cached rows to decide
// whether there is anything to pay.
void LineEngine::reread() {
  refreshLines();
  refreshLiveStock();
  refreshTotals();
  refreshProfit();
}

// ---- totals, discount, profit -------------------------------------------------------------

void LineEngine::refreshTotals() {
  const QSqlRecord r = first(
      run(QStringLiteral("SELECT %1, Toplakdvtutar, Toplatoplam FROM %2 WHERE %3 = ?")
              .arg(policy_.totals.gross, policy_.totals.view, policy_.totals.key),
          {number_}));
  // The view may have no row for this document, which gives zero totals. Otherwise the order of
  // the columns selected must match the order of the fields in queries::Totals.
  totals_ = r.isEmpty() ? queries::Totals{}
                        : queries::Totals{r.value(0).toDouble(), r.value(1).toDouble(),
                                          r.value(2).toDouble()};
  // A document without lines has nothing to pay, whatever the document before it came to.
  payable_ = lineCount() > 0 ? payableTotal(policy_, totals_.gross, discount_) : 0.0;
}

// Without a profit view the figure is left as it is; with one, a document that has no row there
// gets 0.
void LineEngine::refreshProfit() {
  if (policy_.profitView.isEmpty()) return;
  profitBefore_ = first(run(QStringLiteral("SELECT karım FROM %1 WHERE %2 = ?")
                                .arg(policy_.profitView, policy_.totals.key),
                            {number_}))
                      .value(0)
                      .toDouble();
}

// A line with a missing number goes in as an empty entry instead of being skipped, so that
// profitOfLines() can tell that the sum is incomplete.
std::optional<double> LineEngine::profitSum() const {
  std::vector<std::optional<ProfitLine>> ls;
  ls.reserve(lineCount());
  for (int i = 0; i < lineCount(); ++i) {
    const auto q = numberOf(lines_.value(i, QStringLiteral("miktar")));
    const auto s = numberOf(lines_.value(i, QStringLiteral("satışfiyat")));
    const auto c = numberOf(lines_.value(i, QStringLiteral("alışfiyat")));
    const auto k = numberOf(lines_.value(i, QStringLiteral("kdv")));
    ls.push_back(q && s && c && k ? std::optional<ProfitLine>(ProfitLine{*q, *s, *c, *k})
                                  : std::nullopt);
  }
  return profitOfLines(ls);
}

// Returns whether to warn that the discount exceeds the profit. Empty text is a discount of 0;
// unreadable text leaves discount and payable as they were and is told through readable, which may
// be null.
bool LineEngine::discountChanged(const QString& text, bool* readable) {
  const auto d = text.trimmed().isEmpty() ? std::optional<double>(0.0)
                                          : fmtx::readNumber(fmtx::NumberKind::Amount, text);
  if (readable) *readable = d.has_value();
  if (!d) return false;
  // Kept even while there are no lines, so that refreshTotals() applies it once the first line is
  // stored.
  discount_ = *d;
  if (lineCount() == 0) return false;
  payable_ = payableTotal(policy_, totals_.gross, discount_);
  if (!policy_.profitWarning) return false;
  const auto profit = profitSum();
  // A profit that cannot be worked out raises no warning.
  return profit && discountExceedsProfit(policy_, discount_, *profit);
}

// Both sides are compared without signs and as rounded money, so a discount equal to the total
// fits: 50.00 against a sum that came out as 49.9999999 is not refused.
bool LineEngine::discountFits() const {
  return fmtx::money(std::fabs(discount_)) <= fmtx::money(std::fabs(totals_.gross));
}

}  // namespace doc
