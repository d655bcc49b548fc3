#include "ViewGroups.h"

namespace schema {
// The customer card's ledgers with their state as one flag: a row is open (`açık` = 1) while its
// state is empty, Null or "", as the instalment split reads it. A cheque or note also carries
// what is still open on it: its face amount (or the amount carried to it by a part payment)
// less what was paid, while it is open.
ViewGroup accountViews() {
  return {{
              {"hesaptaksit",
               "SELECT *, CASE WHEN ödemebilgi IS NULL OR ödemebilgi = '' THEN 1 ELSE 0 END AS açık "
               "FROM taksit"},
              {"hesapçek",
               "SELECT *, CASE WHEN ayrıntı IS NULL OR ayrıntı = '' THEN 1 ELSE 0 END AS açık, "
               "CASE WHEN ayrıntı IS NULL OR ayrıntı = '' "
               "THEN round(coalesce(tutarı, devreden, 0) - coalesce(ödeme, 0), 2) ELSE 0 END "
               "AS kalan FROM musteriçeki"},
              {"hesapsenet",
               "SELECT *, CASE WHEN ayrıntı IS NULL OR ayrıntı = '' THEN 1 ELSE 0 END AS açık, "
               "CASE WHEN ayrıntı IS NULL OR ayrıntı = '' "
               "THEN round(coalesce(tutarı, devreden, 0) - coalesce(ödeme, 0), 2) ELSE 0 END "
               "AS kalan FROM musterisenedi"},
          },
          {}};
}
}  // namespace schema
