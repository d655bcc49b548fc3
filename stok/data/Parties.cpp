/*
 * Checks all cards within one transaction, so that a refused read ends in its message box and not
 * in an exception.
 */
#include "Parties.h"

#include <cstdlib>

#include "Database.h"
#include "platform/Msg.h"

namespace parties {

bool hasCard(qint64 party) {
  return db::scalar(QStringLiteral("SELECT count(*) FROM musteri WHERE müşterino = ?"), {party}).toInt() > 0;
}

bool stand(QWidget* parent, std::initializer_list<qint64> named) {
  bool all = true;
  if (!db::transaction(parent, [&] {
        // The sign is dropped before the look-up: -12 checks card 12.
        for (const qint64 p : named)
          if (p != 0 && !hasCard(std::llabs(p))) all = false;
      }))
    return false;
  if (!all) msg::critical(parent, kCardGone, QStringLiteral("Uyarı"));
  return all;
}

}  // namespace parties
