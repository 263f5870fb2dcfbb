// The actors as the running game changes them: level and experience, permanent bonuses, learned
// skills, equipment, HP, SP and states, and overrides of the database's name, title, sprite and
// face. The save data owns the one list, with an entry per database actor, kept all game long.
#pragma once

#include "data/Catalog.h"
#include "database/LD_Item.h"
#include "state/LGD_Unit.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TLcfgPlayerItem : public TLcfgUnitItem {
 public:
  // The name and title overrides hold this one-character string while the database's own text
  // is in force, so a later change of the database shows; any other value, the empty string
  // included, is the actor's name.
  static constexpr std::string_view DatabaseText = "\x01";

  struct TCharSetOverride {
    std::string Name;  // in force while not empty
    int32_t Index = 0;
    int32_t Transparency = 0;  // 0 opaque, 3 translucent
  };
  struct TFaceOverride {
    std::string Name;  // in force while not empty
    int32_t Index = 0;
  };

  std::string NameOverride{DatabaseText}, TitleOverride{DatabaseText};
  TCharSetOverride CharSetOverride;
  TFaceOverride FaceOverride;
  int32_t Level = 1, Exp = 0;
  int32_t MaxHpBonus = 0, MaxSpBonus = 0, AttackBonus = 0, DefenseBonus = 0, SpiritBonus = 0, AgilityBonus = 0;
  std::vector<uint16_t> Skills;                 // learned skill ids, ascending, each once
  std::array<uint16_t, SlotCount> Equipment{};  // item ids of the slots weapon..accessory; 0 empty

  bool NameFromDatabase() const { return NameOverride == DatabaseText; }
  bool TitleFromDatabase() const { return TitleOverride == DatabaseText; }

  int32_t SkillCount() const { return int32_t(Skills.size()); }
  // 0 outside the list.
  int32_t SkillAt(int32_t Index) const;
  bool KnowsSkill(int32_t SkillId) const;
  // Keeps the list ascending; a known skill, or an id that 16 bits cannot hold, changes nothing.
  void LearnSkill(int32_t SkillId);
  void ForgetSkill(int32_t SkillId);

  // 0 outside slots 0..4.
  int32_t EquipmentAt(int32_t Slot) const;
  bool IsEquipped(int32_t ItemId) const;

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }
};

class TLcfgPlayer : public TCatalogOf<TLcfgPlayerItem> {
 public:
  TLcfgPlayer() : TCatalogOf("Invalid Hero") {}
};
