// The menu scene, opened from the map: the command list with the gold and the party's status,
// and the screens behind the commands: the item list and its target panel, the skill list and
// its target panel, the teleport destinations, the equipment screen and the end-game question.
// Items and skills used here change the party directly; saving hands over to the save scene,
// leaving returns to the map. The scene owns its windows and the faces they show.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/Scene.h"
#include "windows/LW_End.h"
#include "windows/LW_Equip.h"
#include "windows/LW_Gold.h"
#include "windows/LW_Item.h"
#include "windows/LW_MenuStatus.h"
#include "windows/LW_PartyRules.h"
#include "windows/LW_Skill.h"
#include "windows/LW_Teleport.h"

class TLcfItemItem;
class TLcfSkillItem;
class TLcfgTeleportItem;

class TLcfMenuScene : public TLcfScene {
  // Declared first: the windows are built on them.
  TPartyRules Rules_;
  TPartyFaces Faces_;

 public:
  enum EMode : int32_t {
    ModeCommands, ModeItemList, ModeItemTarget, ModeSkillList, ModeSkillTarget, ModeTeleport, ModeEquip,
    ModeEndGame
  };
  enum ECommand : int32_t { cmItem, cmSkill, cmEquip, cmSave, cmEndGame };

  explicit TLcfMenuScene(TGame& Game);

  void Reset() override;
  void Update() override;
  void Draw() override;

  TLcfWindow CommandWindow;
  TLcfGoldWindow GoldWindow;
  TLcfMenuStatusWindow1 StatusWindow;
  TLcfMenuStatusWindow2 TargetWindow;
  TLcfItemWindow ItemWindow;
  TLcfSkillWindow SkillWindow;
  TLcfTeleportWindow TeleportWindow;
  TLcfEquipWindow EquipWindow;
  TLcfEndWindow EndWindow;

  bool Started = false;
  int32_t Mode = ModeCommands;
  // List positions kept while a target screen or the teleport list is open.
  int32_t ItemTopRow = 0, ItemIndex = 0, SkillTopRow = 0, SkillIndex = 0;
  int32_t UsedItem = 0;  // 0 when a skill is used directly
  int32_t UsedSkill = 0;
  // The party slot chosen for the skill list or the equipment screen.
  int32_t ChosenMember = 0;

 private:
  TLcfgSaveData& State() const { return *Game_.SaveData; }
  const TLcfDataBase& Db() const { return *Game_.Database; }
  TUnitWorld UnitWorld() const { return {*Game_.SaveData, Game_.Random}; }
  TLcfgPlayerItem& MemberAt(int32_t Slot) const;
  void PlaySystemSound(ESystemSound Sound);

  // Entry, leaving, and the steps between screens.
  void Enter();
  void DrawCommands();
  void Leave(double FadeStep);
  void BackgroundStep();
  void SwitchTo(int32_t NewMode);
  void BackToCommands();
  // The hand-over to the save scene and back: saving, from the menu.
  void OpenSaveScene();
  bool TakeReturnFromSave();

  // The handlers of the modes, once a frame.
  void UpdateCommands();
  void UpdateMemberChoice();
  void ChooseCommand(int32_t Command);
  void UpdateItemList();
  void UpdateItemTarget();
  void UpdateSkillList();
  void UpdateSkillTarget();
  void UpdateTeleport();
  void UpdateEquip();
  void UpdateEndGame();

  // Items.
  void OpenItemList();
  void ChooseItem(const TLcfItemItem& Item);
  void OpenItemTarget();
  void RefreshItemTarget();
  void ReturnToItemList();
  void UseItem();
  bool ApplyItem(const TLcfItemItem& Item, TLcfgPlayerItem& Target);
  bool ApplyMedicine(const TLcfItemItem& Item, TLcfgPlayerItem& Target);
  bool ApplyBook(const TLcfItemItem& Item, TLcfgPlayerItem& Target);
  bool ApplySeed(const TLcfItemItem& Item, TLcfgPlayerItem& Target);

  // Skills.
  void OpenSkillList();
  void DispatchSkill();
  void OpenSkillTarget();
  void RefreshSkillTarget();
  void ReturnToSkillList();
  void NarrowTargetCursor(const TLcfSkillItem* Skill, bool WholeParty, int32_t UserSlot);
  void UseSkill();
  // The party slot of the member who uses the skill: the chosen one, or for an item the
  // highest level of those who may use it and act; -1 when nobody may.
  int32_t SkillUser() const;
  std::vector<TLcfgPlayerItem*> SkillTargets(const TLcfSkillItem& Skill, TLcfgPlayerItem& User) const;
  bool ApplySkill(const TLcfSkillItem& Skill, TLcfgPlayerItem& User, TLcfgPlayerItem& Target);
  void PlayAnimationSound(const TLcfSkillItem& Skill);
  // One use of the item, or the user's SP.
  void PayForSkill();
  int32_t SkillCost(const TLcfgPlayerItem& User, const TLcfSkillItem& Skill) const;
  void TurnSwitchOn(int32_t SwitchId);

  // Teleport and escape.
  void OpenTeleportList();
  void ReturnFromTeleportList();
  void LandOn(const TLcfgTeleportItem& Entry);

  void OpenEquipment();
  void ChangeEquipmentMember(int32_t Step);
  void OpenEndGame();
};
