#include "state/LGD_Event.h"

namespace {

using F = TFieldMaker<TLcfgEventItem>;
using E = TLcfgEventItem;
constexpr TFieldDesc EventChunks[] = {
    F::Flag<&E::StartRequested>(101, "StartRequested"),
    F::Int<&E::CustomRouteIndex>(102, "CustomRouteIndex"),
    F::Flag<&E::StartedByKey>(103, "StartedByKey"),
    F::Record<&E::Interpreter>(108, "Interpreter"),
};
constexpr auto EventFields = CharacterTable(EventChunks);
static_assert(AscendingIds(EventFields));

}  // namespace

const TRecordSchema TLcfgEventItem::Fields{"TLcfgEventItem", EventFields};
