#pragma once
// What must hold in any market.db the program leaves, checked by SQL over the open database.
// Each check returns one readable line per row that breaks it ("rule: which row: what differs"),
// so a test or a walk can print exactly what went wrong. Money is compared in whole kuruş and
// quantities to a millionth, so the rounding of REAL sums never raises a false alarm.
//
//   EXPECT_TRUE(inv::holds());   // prints every breach when one is found
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "documents/Unfinished.h"

namespace inv {

// `stoktoplam` equals the movements in `stokgiriş` and `satış`, per product.
QStringList stock();
// Each `caribakiye` figure equals the sum of its ledger rows, per party.
QStringList balances();
// Σ `taksittahsilat` = Σ `taksit.ödeme` per party; a split debt's recorded shares add up to what
// was split; a party's instalment balance equals its open instalments plus its unsplit debts.
QStringList instalments();
// No paper's payment exceeds its amount; a part payment's remainder carries no more than the rest; a
// paper paid or endorsed holds its whole amount as paid, with its date; money paid has a state.
QStringList papers();
// Every finished sale and purchase has one summary row whose totals equal its lines and whose
// payable follows its kind's rule; a sale's profit keeps its sign.
QStringList documents();
// The document counters stand at or above the highest number their documents carry (the next
// number a window takes is never one already used).
QStringList counters();

// Each sale's stored profit (`iskontosuzkar`) equals its lines' profit with its sign, for every
// kind, returns included: a return of goods sold below cost stores a gain, a normal one a loss.
QStringList profits();
// Every open instalment carries a share of the debt it came from (`taksitpayı`), the rest a part
// payment or a carry leaves included, so that it goes only with that debt.
QStringList instalmentRests();

// Every paper with a state or a payment has its open-account entry (a remainder row through the
// part-paid paper it came from), and every entry that names a paper (`ceksenetno`) names one that
// is there.
QStringList paperEntries();
// No ledger row books to party 0, and a party without a card has nothing open (no balance, no
// open cheque or note of the shop's given to it): a card is deleted only once its account is
// settled, so no row may reach a party after its card went.
QStringList ledgerParties();

// No stored day (any column whose name holds "tarih") lies before 1900 or after 2099: a day
// outside them is no day a shop works on, and no report's range reaches it.
QStringList dates();

// No document's lines stand without its summary row, except under a number that an open window
// shows (`shown`): what a window took a number for and left half-done, or an earlier version
// left without a note, is offered back, never left in stock. The second form takes the numbers
// the document windows of this program show. (Lines under a number the counter has not given,
// a test's own rows, are no such document.)
QStringList unfinishedDocuments(const QList<doc::ShownNumber>& shown);
QStringList unfinishedDocuments();
// No line of a document still open (a number the counter gave, without its summary row) holds a
// `stokkodu` without a card; a finished document keeps its lines when the card of a product out
// of stock goes later.
QStringList cardlessLines();

// Every check above but unfinishedDocuments(): a program started again after a cut holds the
// documents it left until a window of their kind opens and offers them back.
QStringList all();
// Every check above, unfinishedDocuments(`shown`) included.
QStringList all(const QList<doc::ShownNumber>& shown);

// For gtest: success, or failure listing every breach.
::testing::AssertionResult holds(const QList<doc::ShownNumber>& shown);
::testing::AssertionResult holds();

}  // namespace inv
