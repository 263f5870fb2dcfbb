// The equipment screen: TLcfEquipWindow is the list of what the chosen slot can take, and owns
// the help line, TLcfEquipSubWindow1 (the actor's parameters with a live comparison) and
// TLcfEquipSubWindow2 (the five slots). It previews a candidate by putting it into the slot
// and restores the saved equipment exactly before anything else happens; only a decision in
// the list equips for real. It changes the actors and the inventory it is given and owns
// neither; changing the member is the menu's, which it asks for with TakeMemberStep.
#pragma once

#include <array>
#include <cstdint>

#include "database/LD_Item.h"
#include "windows/GameWindows.h"
#include "windows/LW_Help.h"

class TLcfDataBase;
class TLcfgPartyInfo;
class TLcfgPlayer;
class TLcfgPlayerItem;

// The actor's attack, defense, spirit and agility as they were at the last Refresh, and beside
// them, while a candidate is previewed, what they would become.
class TLcfEquipSubWindow1 : public TLcfWindow {
 public:
  static constexpr int32_t ParamCount = 4;
  TLcfEquipSubWindow1(const TWindowContext& Context, const TLcfDataBase& Database, const TLcfgPlayer& Actors);

  void SetActor(int32_t ActorId) { ActorId_ = ActorId; }
  // Notes the actor's parameters as they are now and draws them.
  void Refresh() override;
  // The column of previewed values: the actor's parameters now, coloured against the noted
  // ones, shown only while Previewing.
  void UpdateComparison(bool Previewing);
  int32_t Noted(int32_t Param) const { return Noted_[size_t(Param)]; }

 private:
  std::array<int32_t, ParamCount> Current() const;

  const TLcfDataBase& Database_;
  const TLcfgPlayer& Actors_;
  int32_t ActorId_ = 0;
  std::array<int32_t, ParamCount> Noted_{};
};

// The five slots with the names of what is in them; an actor with two weapons has a second
// weapon slot in place of the shield.
class TLcfEquipSubWindow2 : public TLcfWindow {
 public:
  TLcfEquipSubWindow2(const TWindowContext& Context, const TLcfDataBase& Database, const TLcfgPlayer& Actors);
  void SetActor(int32_t ActorId) { ActorId_ = ActorId; }

 protected:
  void DrawItem(int32_t X, int32_t Y, int32_t I) override;

 private:
  const TLcfDataBase& Database_;
  const TLcfgPlayer& Actors_;
  int32_t ActorId_ = 0;
};

class TLcfEquipWindow : public TLcfWindow {
 public:
  TLcfEquipWindow(const TWindowContext& Context, const TLcfDataBase& Database, TLcfgPartyInfo& Party,
                  TLcfgPlayer& Actors);

  // Opens the screen for ActorId on slot 0, the slot window active.
  void ShowFor(int32_t ActorId);
  // Another member's equipment in the open screen: the parameters, slots and list anew.
  void ChangeActor(int32_t ActorId);
  // +1 after Right, -1 after Left while choosing a slot with two members or more, else 0;
  // the request is cleared by reading it.
  int32_t TakeMemberStep();

  int32_t ActorId() const { return ActorId_; }
  int32_t Slot() const { return Slot_; }
  // The item of list row I: a candidate, or 0 for the empty row that takes the item off.
  int32_t Candidate(int32_t I) const;
  const TLcfHelpWindow& HelpWindow() const { return HelpWindow_; }
  const TLcfEquipSubWindow1& ParamWindow() const { return ParamWindow_; }
  const TLcfEquipSubWindow2& SlotWindow() const { return SlotWindow_; }

  void Update() override;
  void Draw() override;
  void Close() override;

 protected:
  void DrawItem(int32_t X, int32_t Y, int32_t I) override;

 private:
  TLcfgPlayerItem& Actor() const;
  bool EquipmentLocked() const;
  void RefreshList();
  void UpdateHelp();
  void Preview();
  void RestoreSaved();
  void UpdateSlotChoice();
  void UpdateListChoice();

  const TLcfDataBase& Database_;
  TLcfgPartyInfo& Party_;
  TLcfgPlayer& Actors_;
  int32_t ActorId_ = 0;
  int32_t Slot_ = 0;
  std::array<uint16_t, SlotCount> Saved_{};
  int32_t LastPreview_ = -1;
  int32_t MemberStep_ = 0;
  TLcfHelpWindow HelpWindow_;
  TLcfEquipSubWindow1 ParamWindow_;
  TLcfEquipSubWindow2 SlotWindow_;
};
