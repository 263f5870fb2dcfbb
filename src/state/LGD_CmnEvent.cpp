#include "state/LGD_CmnEvent.h"

namespace {

using F = TFieldMaker<TLcfgCommonEventItem>;
using C = TLcfgCommonEventItem;

constexpr TFieldDesc CommonEventFields[] = {
    F::Record<&C::Interpreter>(1, "Interpreter"),
};
static_assert(AscendingIds(CommonEventFields));

}  // namespace

const TRecordSchema TLcfgCommonEventItem::Fields{"CommonEvent", CommonEventFields};

void TLcfgCommonEvent::Reset(const TLcfCommonEvent& Database) {
  Clear();
  MakeItems(Database);
}

// The items follow the database's ids rather than counting 1..n, so that a database whose ids
// have a gap still finds the runtime item of each of its common events.
void TLcfgCommonEvent::MakeItems(const TLcfCommonEvent& Database) {
  for (size_t I = 0; I < Database.Count(); ++I) GetOrCreate(Database.Items(I)->Id);
}
