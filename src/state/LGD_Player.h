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

class TLcfgPartyInfo;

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

  // Levels stop at 99 whatever the database says: the editor offers no more, and a damaged
  // maximum would send each level-up search through billions of levels.
  static constexpr int32_t LevelLimit = 99;
  static constexpr int32_t MaxExp = 999999;
  static constexpr int32_t UnreachableExp = MaxExp + 1;
  static constexpr int32_t MaxBonus = 999;

  // A new game's actor, or one a save lacked: the database's level, curve HP and SP, the skills
  // of its level and the initial equipment it may wear. "Invalid Hero" when the database has no
  // actor of this id.
  void Reset(const TLcfDataBase& Db);
  // The actor's database record; "Invalid Hero" when there is none.
  const TLcfPlayerItem& Record(const TLcfDataBase& Db) const;

  // ---- Looks ----------------------------------------------------------------------------------
  struct TCharSet {
    std::string Name;
    int32_t Index = 0;
    int32_t Transparency = 0;
    bool operator==(const TCharSet&) const = default;
  };
  struct TFace {
    std::string Name;
    int32_t Index = 0;
    bool operator==(const TFace&) const = default;
  };
  std::string GetName(const TLcfDataBase& Db) const override;
  // A name equal to the database's is stored as the mark, so later changes of the database show.
  void SetName(const TLcfDataBase& Db, const std::string& Name);
  std::string GetTitle(const TLcfDataBase& Db) const;
  void SetTitle(const TLcfDataBase& Db, const std::string& Title);
  TCharSet GetCharSet(const TLcfDataBase& Db) const;
  // Settings equal to the database's clear the override.
  void SetCharSet(const TLcfDataBase& Db, const std::string& Name, int32_t Index, bool Transparent);
  TFace GetFace(const TLcfDataBase& Db) const;
  void SetFace(const TLcfDataBase& Db, const std::string& Name, int32_t Index);

  // ---- Parameters with equipment ---------------------------------------------------------------
  int32_t MaxHp(const TLcfDataBase& Db) const override;
  int32_t MaxSp(const TLcfDataBase& Db) const override;
  int32_t BaseParam(const TLcfDataBase& Db, int32_t Param) const override;
  int32_t AttributeRank(const TLcfDataBase& Db, int32_t AttributeId) const override;
  int32_t StateRank(const TLcfDataBase& Db, int32_t StateId) const override;
  bool HasAttackAttribute(const TLcfDataBase& Db, int32_t AttributeId) const override;
  int32_t AttackStateChance(const TLcfDataBase& Db, int32_t StateId) const override;
  int32_t StateGuard(const TLcfDataBase& Db, int32_t StateId) const override;
  double CriticalChance(const TLcfDataBase& Db) const override;
  int32_t GetHitRate(const TLcfDataBase& Db) const override;
  bool Has(const TLcfDataBase& Db, EBattlerFlag Flag) const override;
  int32_t WeaponSpCost(const TLcfDataBase& Db) const override;
  bool IsActor() const override { return true; }
  bool CanUseItem(const TUnitWorld& World, int32_t ItemId) const override;
  bool CanTakeCommand(const TLcfDataBase& Db) const override;
  int32_t AttackAnimation(const TLcfDataBase& Db) const;
  int32_t SecondAttackAnimation(const TLcfDataBase& Db) const;
  std::string SkillCommandLabel(const TLcfDataBase& Db) const;
  // What the shop compares equipment by.
  int32_t ParamSum(const TLcfDataBase& Db) const;
  // Param 0..5: the permanent bonus moves within -999..999; HP and SP are cut to the new maxima.
  void ChangeBonus(const TLcfDataBase& Db, int32_t Param, int32_t Amount);

  // ---- Equipment ------------------------------------------------------------------------------
  bool CanEquip(const TLcfDataBase& Db, int32_t Slot, int32_t ItemId) const;
  // The old item goes back to the inventory and the new one leaves it. A two-handed weapon
  // takes both hands: the other hand is emptied (into the inventory here, directly in the raw
  // form).
  void Equip(const TLcfDataBase& Db, TLcfgPartyInfo& Party, int32_t Slot, int32_t ItemId);
  void Unequip(const TLcfDataBase& Db, TLcfgPartyInfo& Party, int32_t Slot) { Equip(Db, Party, Slot, 0); }
  void SetEquipmentRaw(const TLcfDataBase& Db, int32_t Slot, int32_t ItemId);
  // The equipment list of a slot: the inventory entries the actor may wear there, in inventory
  // order, then one empty row.
  int32_t EquipCandidateCount(const TLcfDataBase& Db, const TLcfgPartyInfo& Party, int32_t Slot) const;
  int32_t EquipCandidate(const TLcfDataBase& Db, const TLcfgPartyInfo& Party, int32_t Slot, int32_t Index) const;

  // ---- Experience -----------------------------------------------------------------------------
  // The experience that Level takes; 1000000 for a level beyond reach. Bounded time and a whole
  // number for any level and any database values.
  int32_t ExpForLevel(const TLcfDataBase& Db, int64_t Level) const;
  int32_t MaxReachableLevel(const TLcfDataBase& Db) const;
  int32_t NextLevelExp(const TLcfDataBase& Db) const { return ExpForLevel(Db, int64_t(Level) + 1); }
  // With Lines, the news of a level-up is added there as the message pool shows it: the level
  // line, a line per skill learned, then an empty line that ends the actor's page.
  void GainExp(const TLcfDataBase& Db, int64_t Amount, std::vector<std::string>* Lines);
  // Skills learned stay.
  void LoseExp(const TLcfDataBase& Db, int64_t Amount);
  void GainLevels(const TLcfDataBase& Db, int32_t Count, std::vector<std::string>* Lines);
  void LoseLevels(const TLcfDataBase& Db, int32_t Count);

  // ---- The party walking and automatic battle -----------------------------------------------------
  // After each step of the party: the states that cost HP or SP every so many steps, with a
  // red flash of the screen.
  void ApplyStepEffects(const TUnitWorld& World);
  void ChooseAction(const TUnitWorld& World) override;
  // The ratings the automatic choice compares (0 for what it would not choose).
  double SkillValue(const TUnitWorld& World, const TLcfSkillItem& Skill) const;
  double SkillTargetValue(const TUnitWorld& World, const TLcfSkillItem& Skill, const TLcfgUnitItem& Target) const;
  double AttackTargetValue(const TUnitWorld& World, const TLcfgUnitItem& Target) const;
  double AttackValue(const TUnitWorld& World) const;

  // A saved actor is refused as damaged ("Stream read error") when its skill or state count
  // claims more entries than its bytes hold, or its equipment block is not ten bytes. A count
  // below its entries keeps that many; a level outside 1..99 is brought into that range.
  void LoadFromStream(TByteReader& Stream) override;

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }

 private:
  // The database records of the items in the slots, for the slots whose item the database has.
  template <class TVisit>
  void ForEachEquipped(const TLcfDataBase& Db, TVisit Visit) const;
  int32_t PartySlot(const TUnitWorld& World) const;
  void CutHpAndSp(const TLcfDataBase& Db);
};

class TLcfgPlayer : public TCatalogOf<TLcfgPlayerItem> {
 public:
  TLcfgPlayer() : TCatalogOf("Invalid Hero") {}

  // A new game: one reset actor per database actor, under its id.
  void Reset(const TLcfDataBase& Db);
  // After a load: a reset actor for each database actor the save lacked; the loaded ones stay.
  void AddMissing(const TLcfDataBase& Db);
};
