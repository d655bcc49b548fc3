#pragma once
// The running totals the schema keeps by triggers (stock per product, balances per party), and
// the small helpers the schema's steps share.
#include <QString>

namespace schema {

bool tableExists(const QString& name);
// Triggers are made again at every open, so a newer program always runs its own bodies.
void recreateTrigger(const QString& name, const QString& event, const QString& table,
                     const QString& body);
// `stoktoplam` and its triggers on the movement tables; filled from the movements when new.
void createStockTotals();
// `caribakiye` and its triggers on the four ledgers; filled from the ledgers when new.
void createPartyTotals();

}  // namespace schema
