#include "state/LGD_Unit.h"

#include <algorithm>
#include <limits>

namespace {

template <class T>
void GrowTable(std::vector<T>& Table, int32_t Count) {
  if (Count > 0 && size_t(Count) > Table.size()) Table.resize(size_t(Count), T(0));
}

template <class T>
int32_t TableValue(const std::vector<T>& Table, int32_t Id) {
  return Id >= 1 && size_t(Id) <= Table.size() ? int32_t(Table[size_t(Id) - 1]) : 0;
}

template <class T>
void SetTableValue(std::vector<T>& Table, int32_t Id, int32_t Value) {
  if (Id >= 1 && size_t(Id) <= Table.size()) Table[size_t(Id) - 1] = T(Value);
}

constexpr int32_t MaxStateTurns = std::numeric_limits<uint16_t>::max();

}  // namespace

void TLcfgUnitItem::Clear() {
  Present = true;
  ResetAction();
  Hp = Sp = 0;
  AttackMod = DefenseMod = SpiritMod = AgilityMod = 0;
  AttributeShifts.clear();
  StateTurns.clear();
  OrderValue = 0;
  Charged = false;
  ClearFields(*this);
}

void TLcfgUnitItem::GrowStateTurns(int32_t Count) { GrowTable(StateTurns, Count); }

int32_t TLcfgUnitItem::GetStateTurns(int32_t StateId) const { return TableValue(StateTurns, StateId); }

void TLcfgUnitItem::SetStateTurns(int32_t StateId, int32_t Turns) {
  SetTableValue(StateTurns, StateId, std::clamp(Turns, 0, MaxStateTurns));
}

void TLcfgUnitItem::GrowAttributeShifts(int32_t Count) { GrowTable(AttributeShifts, Count); }

int32_t TLcfgUnitItem::AttributeShift(int32_t AttributeId) const { return TableValue(AttributeShifts, AttributeId); }

// A shift moves a rank at most one step either way.
void TLcfgUnitItem::SetAttributeShift(int32_t AttributeId, int32_t Shift) {
  SetTableValue(AttributeShifts, AttributeId, std::clamp(Shift, -1, 1));
}
