#pragma once
// What every test of the instalment ledger leaves behind: each party's balance equals its open
// instalments plus its unsplit debts, the money taken (`taksittahsilat`) equals what the rows
// hold as paid, and the running totals equal their ledger rows.
#include <gtest/gtest.h>

#include "Invariants.h"

inline ::testing::AssertionResult instalmentsHold() {
  const QStringList breaches = inv::instalments() + inv::balances();
  if (breaches.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << breaches.join(QLatin1Char('\n')).toStdString();
}
