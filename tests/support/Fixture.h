#pragma once
// A fresh database in a temporary working folder for every test, made by the program's
// own schema code, and a scripted message-box responder that records every box.
#include <QTemporaryDir>
#include <QVariant>
#include <ostream>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "data/Database.h"
#include "platform/Msg.h"

// Readable failures for Qt values.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QVariant& v, std::ostream* os) { *os << v.toString().toStdString(); }

// Rows of a query as maps, for comparing whole rows.
std::vector<QVariantMap> rowsOf(const QString& sql, const QVariantList& params = {});
// How many rows a table holds.
qint64 countOf(const QString& table);

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Small helpers for arranging data.
  qint64 addProduct(const QString& name, const QString& barcode, double buy, double sell,
                    int kdv = 18);
  qint64 addCustomer(const QString& adi, const QString& soyadi, int odemegunu = 15);
  // The last line of the log of refused statements ("" when there is none).
  static QString lastLogLine();
  // Processes pending events (deferred deletes, timers due now).
  static void pump(int ms = 0);
  // A copy of the database as it stands now, and the database put back to such a copy (the
  // connection is opened afresh; windows keep what they read).
  QString keepCopy(const QString& name);
  void restoreCopy(const QString& copy);

  std::unique_ptr<QTemporaryDir> dir_;
  QString oldCwd_;
  std::unique_ptr<msg::Script> msgs_;
};
