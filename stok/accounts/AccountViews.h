#pragma once
// The account block of the customer card, free of widgets: the ten view options across the
// five tabs, the statement behind each (the party always a bound value), the print window of
// each, and the party's balances read from the running totals (`musteribakiye`).
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <optional>

#include "data/TableModel.h"

namespace account {

// In the order of the tabs; each tab's first option comes first.
enum class View {
  OpenAccount,      // Option12 "Açık Hesap Dök"
  OpenInstalments,  // Option1 "KALAN TAKSİTLERİ GÖSTER"
  AllInstalments,   // Option2
  PaidInstalments,  // Option4
  OpenCheques,      // Option8
  AllCheques,       // Option7
  PaidCheques,      // Option6
  OpenNotes,        // Option9
  AllNotes,         // Option10
  PaidNotes,        // Option5
};

// Which record set (and grid) a view fills.
enum class Ledger { OpenAccount, Instalments, Cheques, Notes };

struct ViewInfo {
  View view;
  const char* option;   // control name
  QString caption;
  int tab;              // 1..4
  Ledger ledger;
  QString printWindow;  // Form55, Form56, ...
};

const QVector<ViewInfo>& views();
const ViewInfo& info(View v);
// The option a click on the tab turns on; nothing for tab 0.
std::optional<View> firstOfTab(int tab);

struct Statement {
  QString sql;
  QVariantList params;
};
// The statement of a view for a party. A party of 0 lists nothing.
Statement statement(View v, qint64 party);
// The empty statement of a ledger (no party chosen).
Statement emptyStatement(Ledger l);

// Grid columns, in their fixed order.
QVector<Column> columns(Ledger l);

// The party's balances: one row of `musteribakiye`, empty when the party has no card.
QSqlRecord balances(qint64 party);
// Whether any of the four parts of the account (open account, instalments, cheques, notes) is
// not settled, or a cheque or note of the shop's given to the party is not yet paid, read from
// the database now.
bool owesAnything(qint64 party);

// The party as the card shows it in `Label5`: its number, or 0 when the text is none.
qint64 partyNumber(const QString& label5);

}  // namespace account
