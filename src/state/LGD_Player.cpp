#include "state/LGD_Player.h"

#include <algorithm>
#include <limits>

namespace {

using F = TFieldMaker<TLcfgPlayerItem>;
using P = TLcfgPlayerItem;
using CS = TLcfgPlayerItem::TCharSetOverride;
using FO = TLcfgPlayerItem::TFaceOverride;

constexpr TFieldDesc PlayerStateFields[] = {
    F::Text<&P::NameOverride>(1, "NameOverride", P::DatabaseText),
    F::Text<&P::TitleOverride>(2, "TitleOverride", P::DatabaseText),
    F::Text<&P::CharSetOverride, &CS::Name>(11, "CharSetOverride").OmitEmpty(),
    F::Int<&P::CharSetOverride, &CS::Index>(12, "CharSetOverrideIndex"),
    F::Int<&P::CharSetOverride, &CS::Transparency>(13, "CharSetOverrideTransparency"),
    F::Text<&P::FaceOverride, &FO::Name>(21, "FaceOverride").OmitEmpty(),
    F::Int<&P::FaceOverride, &FO::Index>(22, "FaceOverrideIndex"),
    F::Int<&P::Level>(31, "Level", 1).AlwaysWritten(),
    F::Int<&P::Exp>(32, "Exp").AlwaysWritten(),
    F::Int<&P::MaxHpBonus>(33, "MaxHpBonus").AlwaysWritten(),
    F::Int<&P::MaxSpBonus>(34, "MaxSpBonus").AlwaysWritten(),
    F::Int<&P::AttackBonus>(41, "AttackBonus"),
    F::Int<&P::DefenseBonus>(42, "DefenseBonus"),
    F::Int<&P::SpiritBonus>(43, "SpiritBonus"),
    F::Int<&P::AgilityBonus>(44, "AgilityBonus"),
    F::CountOf<&P::Skills>(51, "SkillCount").AlwaysWritten(),
    F::Words<&P::Skills>(52, "Skills"),
    F::Fixed<&P::Equipment>(61, "Equipment").Shown(EDataFormat::UInt16),
    F::Int<&P::Hp>(71, "Hp").AlwaysWritten(),
    F::Int<&P::Sp>(72, "Sp").AlwaysWritten(),
    F::CountOf<&P::StateTurns>(81, "StateTurnCount"),
    F::Words<&P::StateTurns>(82, "StateTurns"),
};
static_assert(AscendingIds(PlayerStateFields));

constexpr int32_t MaxSkillId = std::numeric_limits<uint16_t>::max();

}  // namespace

const TRecordSchema TLcfgPlayerItem::Fields{"TLcfgPlayerItem", PlayerStateFields};

int32_t TLcfgPlayerItem::SkillAt(int32_t Index) const {
  return Index >= 0 && Index < SkillCount() ? Skills[size_t(Index)] : 0;
}

// Searched in full: a save made elsewhere need not keep the list in order.
bool TLcfgPlayerItem::KnowsSkill(int32_t SkillId) const {
  return std::find(Skills.begin(), Skills.end(), SkillId) != Skills.end();
}

void TLcfgPlayerItem::LearnSkill(int32_t SkillId) {
  if (SkillId < 1 || SkillId > MaxSkillId || KnowsSkill(SkillId)) return;
  Skills.insert(std::lower_bound(Skills.begin(), Skills.end(), uint16_t(SkillId)), uint16_t(SkillId));
}

void TLcfgPlayerItem::ForgetSkill(int32_t SkillId) {
  const auto Found = std::find(Skills.begin(), Skills.end(), SkillId);
  if (Found != Skills.end()) Skills.erase(Found);
}

int32_t TLcfgPlayerItem::EquipmentAt(int32_t Slot) const {
  return Slot >= 0 && Slot < SlotCount ? Equipment[size_t(Slot)] : 0;
}

bool TLcfgPlayerItem::IsEquipped(int32_t ItemId) const {
  return ItemId != 0 && std::find(Equipment.begin(), Equipment.end(), ItemId) != Equipment.end();
}
