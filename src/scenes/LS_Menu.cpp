/*
 * Runs the main menu: a command list with the gold and party status, and the screens for items,
 * skills, teleports, equipment and ending the game. Update sends each frame to the handler of the
 * current Mode. Each screen change fades out, paints the bare background, sets Mode, opens the new
 * windows and fades in. UsedItem and UsedSkill carry the choice from list to target screen; a
 * nonzero UsedItem means the skill comes from an item. Leaving sets the save data's scene id back
 * to the field, or to the save screen when saving.
 */
#include "scenes/LS_Menu.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "database/LD_DataBase.h"
#include "graphics/GR_System.h"
#include "scenes/LS_Field.h"
#include "scenes/LS_SaveFile.h"
#include "state/LGD_Teleport.h"

namespace {

// Steps passed to FadeIn and FadeOut: screen changes inside the menu use 20; escape, teleport and
// ending the game leave with 4.
constexpr double ScreenFadeStep = 20, QuickFadeStep = 4;
// The music fade length used when the game is ended from the menu.
constexpr int32_t MusicFadeOnEnd = 400;
// Where the command and gold windows open; Enter passes each place's left, top, width and height.
constexpr TRect CommandPlace{0, 0, 88, 96}, GoldPlace{0, 208, 88, 240};
// Text color numbers for the command list; a command that ChooseCommand would refuse is drawn in
// the disabled color.
constexpr int32_t NormalColor = 0, DisabledColor = 3;
// The held count and the SP cost in the target panel's small window.
constexpr int32_t HeldCountX = 116, SpCostX = 110;
// An animation timing whose sound has this name is silent, and PlayAnimationSound skips it.
constexpr const char* SoundOff = "(OFF)";

// Integer percentage, truncated toward zero: PercentOf(57, 50) is 28. The 64-bit product holds a
// large maximum times a rate.
int64_t PercentOf(int64_t Value, int64_t Percent) { return Value * Percent / 100; }

// Brings a 64-bit sum back into int32 range, so a huge rate plus amount saturates instead of
// wrapping.
int32_t Clamped(int64_t Value) { return int32_t(std::clamp<int64_t>(Value, INT32_MIN, INT32_MAX)); }

}  // namespace

// The windows are built over the save data's party and actors and the database; the status and
// target windows also share Rules_ and Faces_.
TLcfMenuScene::TLcfMenuScene(TGame& Game)
    : TLcfScene(Game),
      Rules_(TUnitWorld{*Game.SaveData, Game.Random}),
      CommandWindow(Game.Windows()),
      GoldWindow(Game.Windows(), Game.SaveData->Party, Game.Database->Vocabulary),
      StatusWindow(Game.Windows(), *Game.Database, Game.SaveData->Party, Game.SaveData->Actors, Rules_, Faces_),
      TargetWindow(Game.Windows(), *Game.Database, Game.SaveData->Party, Game.SaveData->Actors, Rules_, Faces_),
      ItemWindow(Game.Windows(), Game.Database->Items, *Game.System, Game.SaveData->Party, Rules_),
      SkillWindow(Game.Windows(), *Game.Database, *Game.System, Game.SaveData->Actors, Rules_),
      TeleportWindow(Game.Windows(), Game.SaveData->Teleports, *Game.MapTree),
      EquipWindow(Game.Windows(), *Game.Database, Game.SaveData->Party, Game.SaveData->Actors),
      EndWindow(Game.Windows(), Game.Database->Vocabulary) {}

// Clearing Started makes the next Update run Enter, which lays the windows out again.
void TLcfMenuScene::Reset() {
  TLcfScene::Reset();
  Started = false;
  for (TLcfWindow* Window : std::initializer_list<TLcfWindow*>{
           &CommandWindow, &GoldWindow, &StatusWindow, &TargetWindow, &ItemWindow, &SkillWindow, &TeleportWindow,
           &EquipWindow, &EndWindow})
    Window->Close();
}

// The slot must hold a member: callers clamp it to MemberCount() - 1 or take it from the status
// window's cursor.
TLcfgPlayerItem& TLcfMenuScene::MemberAt(int32_t Slot) const {
  return *State().Party.GetMember(State().Actors, Slot);
}

void TLcfMenuScene::PlaySystemSound(ESystemSound Sound) { Game_.Sound->PlaySystemSound(Sound); }

// ---- Entry, leaving and the steps between screens -------------------------------------------------

void TLcfMenuScene::Enter() {
  // Reset closes any window left from the last visit before the board is cleared and shown.
  Reset();
  Game_.Draw->Board().Clear();
  Game_.Draw->Present();
  Mode = ModeCommands;
  Started = true;
  CommandWindow.SetColumns(1);
  CommandWindow.Setup(CommandPlace.Left, CommandPlace.Top, CommandPlace.Width(), CommandPlace.Height(), false);
  GoldWindow.Open(GoldPlace.Left, GoldPlace.Top, GoldPlace.Width(), GoldPlace.Height(), false);
  // Faces are loaded before ShowStatus, since the status window is built over Faces_.
  Faces_.Load(Game_.Folder, Db(), State().Party, State().Actors);
  StatusWindow.ShowStatus();
  DrawCommands();
  CommandWindow.SetActive(true);
  // Coming back from a save started here puts the cursor on Save again; TakeReturnFromSave clears
  // the flag, so a later entry starts at the first command.
  if (TakeReturnFromSave()) CommandWindow.SetIndex(cmSave);
  FadeIn(ScreenFadeStep);
}

void TLcfMenuScene::DrawCommands() {
  const TLcfVocabulary& Terms = Db().Vocabulary;
  // Item, skill and equip are greyed out with an empty party and Save when saving is not allowed;
  // ChooseCommand refuses the same cases with the buzzer.
  const int32_t PartyColor = State().Party.MemberCount() > 0 ? NormalColor : DisabledColor;
  const int32_t SaveColor = State().System.SaveAllowed ? NormalColor : DisabledColor;
  const struct {
    const std::string& Text;
    int32_t Color;
  } Commands[] = {{Terms.CommandItem, PartyColor},
                  {Terms.CommandSkill, PartyColor},
                  {Terms.CommandEquip, PartyColor},
                  {Terms.CommandSave, SaveColor},
                  {Terms.CommandEndGame, NormalColor}};
  // Rows lie 16 pixels apart from y 8: the fifth command, End Game, is drawn at y 72.
  int32_t Y = 8;
  for (const auto& Command : Commands) {
    CommandWindow.DrawText(8, Y, Command.Text, Command.Color, true);
    Y += 16;
  }
}

// The fade-out finishes before the board is cleared and the scene reset; a caller going elsewhere,
// such as the save screen, sets SceneId again afterwards.
void TLcfMenuScene::Leave(double FadeStep) {
  FadeOut(FadeStep);
  Game_.Draw->Board().Clear();
  Game_.Draw->Present();
  Reset();
  State().System.SceneId = uint8_t(TSceneId::Field);
}

// Shows one frame of bare background between the fade-out of one screen and the windows of the
// next.
void TLcfMenuScene::BackgroundStep() {
  TPrismBoard& Board = Game_.Draw->Board();
  Board.FillRect({0, 0, Board.Width(), Board.Height()}, Game_.Skin->Skin.BackgroundColor());
  Game_.Draw->Present();
}

// Every screen change fades the old screen out and the new one in over the background.
void TLcfMenuScene::SwitchTo(int32_t NewMode) {
  FadeOut(ScreenFadeStep);
  BackgroundStep();
  Mode = NewMode;
}

// The caller closes the list window; ShowStatus redraws the party, whose HP, SP or equipment may
// have changed on the screen just left.
void TLcfMenuScene::BackToCommands() {
  FadeOut(ScreenFadeStep);
  Mode = ModeCommands;
  TargetWindow.Close();
  StatusWindow.ShowStatus();
  FadeIn(ScreenFadeStep);
}

// Asks the save screen to save rather than load and to come back to the menu; without such a scene
// the switch to it is still requested.
void TLcfMenuScene::OpenSaveScene() {
  if (auto* SaveScene = dynamic_cast<TLcfSaveFileScene*>(Game_.Scene(uint8_t(TSceneId::SaveFile)))) {
    SaveScene->SaveMode = true;
    SaveScene->FromMenu = true;
  }
  State().System.SceneId = uint8_t(TSceneId::SaveFile);
}

// std::exchange reads FromMenu and clears it in one step, so one return from saving is seen only
// once.
bool TLcfMenuScene::TakeReturnFromSave() {
  auto* SaveScene = dynamic_cast<TLcfSaveFileScene*>(Game_.Scene(uint8_t(TSceneId::SaveFile)));
  return SaveScene && std::exchange(SaveScene->FromMenu, false);
}

// ---- Once a frame ---------------------------------------------------------------------------------

void TLcfMenuScene::Update() {
  if (!Started) Enter();
  using THandler = void (TLcfMenuScene::*)();
  // The table is indexed by Mode, so its order must match the mode numbers from ModeCommands at 0
  // to ModeEndGame at 7; a mode outside the table does nothing.
  static constexpr THandler Handlers[] = {
      &TLcfMenuScene::UpdateCommands,    &TLcfMenuScene::UpdateItemList, &TLcfMenuScene::UpdateItemTarget,
      &TLcfMenuScene::UpdateSkillList,   &TLcfMenuScene::UpdateSkillTarget, &TLcfMenuScene::UpdateTeleport,
      &TLcfMenuScene::UpdateEquip,       &TLcfMenuScene::UpdateEndGame};
  if (Mode >= 0 && Mode < int32_t(std::size(Handlers))) (this->*Handlers[Mode])();
}

void TLcfMenuScene::Draw() {
  if (!Started) return;
  TPrismBoard& Board = Game_.Draw->Board();
  Board.FillRect({0, 0, Board.Width(), Board.Height()}, Game_.Skin->Skin.BackgroundColor());
  // Only the current mode's windows are drawn; both target modes share the target window.
  switch (Mode) {
    case ModeCommands:
      CommandWindow.Draw();
      GoldWindow.Draw();
      StatusWindow.Draw();
      break;
    case ModeItemList: ItemWindow.Draw(); break;
    case ModeItemTarget:
    case ModeSkillTarget: TargetWindow.Draw(); break;
    case ModeSkillList: SkillWindow.Draw(); break;
    case ModeTeleport: TeleportWindow.Draw(); break;
    case ModeEquip: EquipWindow.Draw(); break;
    case ModeEndGame: EndWindow.Draw(); break;
    default: break;
  }
}

// ---- Commands -------------------------------------------------------------------------------------

void TLcfMenuScene::UpdateCommands() {
  CommandWindow.Update();
  StatusWindow.Update();
  // An inactive command window means Skill or Equip is waiting for a member to be picked in the
  // status window.
  if (!CommandWindow.IsActive()) {
    UpdateMemberChoice();
    return;
  }
  const uint16_t Pressed = Game_.Input->Trigger;
  if (Pressed & GameButton::Decision) {
    ChooseCommand(CommandWindow.Index());
  } else if (Pressed & GameButton::Cancel) {
    PlaySystemSound(ESystemSound::Cancel);
    Leave(ScreenFadeStep);
  }
}

void TLcfMenuScene::UpdateMemberChoice() {
  const uint16_t Pressed = Game_.Input->Trigger;
  const bool Decided = Pressed & GameButton::Decision;
  if (!Decided && !(Pressed & GameButton::Cancel)) return;
  const int32_t Command = CommandWindow.Index();
  ChosenMember = StatusWindow.Index();
  // A member who cannot act has no skills to use; the equipment can still be changed.
  const bool Refused = Decided && Command == cmSkill && !MemberAt(ChosenMember).CanAct(Db());
  // Cancel gives the cancel sound, a refused skill the buzzer; in both cases and on success the
  // command window takes the input back and the status cursor hides.
  PlaySystemSound(!Decided ? ESystemSound::Cancel : Refused ? ESystemSound::Buzzer : ESystemSound::Decision);
  CommandWindow.SetActive(true);
  StatusWindow.SetCursorVisible(false);
  if (!Decided || Refused) return;
  // Only skill and equip get here, since only they hand the input to the status window.
  if (Command == cmSkill) OpenSkillList();
  if (Command == cmEquip) OpenEquipment();
}

// Refused cases break out of the switch to the buzzer at the end; accepted ones return. An unknown
// index returns with no sound.
void TLcfMenuScene::ChooseCommand(int32_t Command) {
  const bool HasMembers = State().Party.MemberCount() > 0;
  switch (Command) {
    case cmItem:
      if (!HasMembers) break;
      PlaySystemSound(ESystemSound::Decision);
      OpenItemList();
      return;
    case cmSkill:
    case cmEquip:
      if (!HasMembers) break;
      PlaySystemSound(ESystemSound::Decision);
      // The status cursor starts on slot 0, and UpdateCommands routes the input to
      // UpdateMemberChoice until a member is picked.
      CommandWindow.SetActive(false);
      StatusWindow.SetIndex(0);
      StatusWindow.SetActive(true);
      return;
    case cmSave:
      if (!State().System.SaveAllowed) break;
      PlaySystemSound(ESystemSound::Decision);
      // Leave sets the field as the scene; OpenSaveScene then replaces it with the save screen.
      Leave(ScreenFadeStep);
      OpenSaveScene();
      return;
    case cmEndGame:
      PlaySystemSound(ESystemSound::Decision);
      OpenEndGame();
      return;
    default: return;
  }
  PlaySystemSound(ESystemSound::Buzzer);
}

// ---- Items ----------------------------------------------------------------------------------------

void TLcfMenuScene::OpenItemList() {
  SwitchTo(ModeItemList);
  ItemWindow.ShowFor(0);
  FadeIn(ScreenFadeStep);
}

void TLcfMenuScene::UpdateItemList() {
  ItemWindow.Update();
  const uint16_t Pressed = Game_.Input->Trigger;
  if (Pressed & GameButton::Decision) {
    // An index past the entries gives item id 0, which goes through IsItemUsable like any other
    // id.
    const int32_t ItemId = ItemWindow.Index() < ItemWindow.ItemCount() ? ItemWindow.SelectedItem() : 0;
    if (!State().Party.IsItemUsable(UnitWorld(), ItemId)) {
      PlaySystemSound(ESystemSound::Buzzer);
      return;
    }
    // UsedItem stays set through the target screen, telling UseItem, SkillUser and PayForSkill
    // that the skill comes from an item.
    UsedItem = ItemId;
    PlaySystemSound(ESystemSound::Decision);
    ChooseItem(Db().Items.ItemById(ItemId));
  } else if (Pressed & GameButton::Cancel) {
    PlaySystemSound(ESystemSound::Cancel);
    ItemWindow.Close();
    BackToCommands();
  }
}

void TLcfMenuScene::ChooseItem(const TLcfItemItem& Item) {
  // Medicine, books and seeds pick a target; a skill item picks a target only for a normal skill
  // and otherwise dispatches at once; a switch item is spent and leaves the menu; other types do
  // nothing after the decision sound.
  switch (Item.ItemType) {
    case ItemMedicine:
    case ItemSkillBook:
    case ItemSeed: OpenItemTarget(); return;
    case ItemSkill:
      UsedSkill = Item.SkillId;
      if (Db().Skills.ItemById(UsedSkill).SkillType == SkillNormal)
        OpenItemTarget();
      else
        DispatchSkill();
      return;
    case ItemSwitch:
      State().Party.UseItemOnce(Db(), Item.Id);
      TurnSwitchOn(Item.SwitchId);
      Leave(ScreenFadeStep);
      return;
    default: return;
  }
}

void TLcfMenuScene::OpenItemTarget() {
  SwitchTo(ModeItemTarget);
  // The list's scroll row and cursor are kept for ReturnToItemList.
  ItemTopRow = ItemWindow.TopRow();
  ItemIndex = ItemWindow.Index();
  ItemWindow.Close();
  TargetWindow.ShowTargets();
  const TLcfItemItem& Item = Db().Items.ItemById(UsedItem);
  const TLcfSkillItem* Skill = Item.ItemType == ItemSkill ? &Db().Skills.ItemById(UsedSkill) : nullptr;
  // Whole-party medicine covers everyone; a self skill pins the cursor on the item's user, or on
  // slot 0 when SkillUser finds nobody and gives -1.
  NarrowTargetCursor(Skill, Item.ItemType == ItemMedicine && Item.EntireParty, SkillUser());
  RefreshItemTarget();
  FadeIn(ScreenFadeStep);
}

void TLcfMenuScene::NarrowTargetCursor(const TLcfSkillItem* Skill, bool WholeParty, int32_t UserSlot) {
  // A skill of any other scope, and plain items, leave the cursor free over the members.
  if (WholeParty || (Skill && Skill->Scope == ScopeAllAllies))
    TargetWindow.CoverWholeParty();
  else if (Skill && Skill->Scope == ScopeSelf)
    TargetWindow.CoverMember(std::max(0, UserSlot));
}

void TLcfMenuScene::RefreshItemTarget() {
  const TLcfItemItem& Item = Db().Items.ItemById(UsedItem);
  TargetWindow.ShowUse(Item.Name, Db().Vocabulary.HeldLabel, "%2d", State().Party.HeldCount(UsedItem), HeldCountX);
  TargetWindow.SetActive(true);
}

void TLcfMenuScene::UpdateItemTarget() {
  TargetWindow.Update();
  const uint16_t Pressed = Game_.Input->Trigger;
  if (Pressed & GameButton::Decision) {
    UseItem();
  } else if (Pressed & GameButton::Cancel) {
    PlaySystemSound(ESystemSound::Cancel);
    ReturnToItemList();
  }
}

void TLcfMenuScene::ReturnToItemList() {
  SwitchTo(ModeItemList);
  TargetWindow.Close();
  // The teleport window is closed too, because this screen is also the way back from the teleport
  // list.
  TeleportWindow.Close();
  ItemWindow.ShowFor(0);
  // The list may have lost the entry that was used up: the cursor stays within it, and the
  // view follows the cursor.
  if (ItemWindow.ItemCount() > 0) {
    ItemWindow.SetTopRow(ItemTopRow);
    // With ItemIndex 5 and a list now down to 5 entries, the cursor lands on index 4.
    ItemWindow.SetIndex(std::min(ItemIndex, ItemWindow.ItemCount() - 1));
    ItemWindow.UpdateHelp();
  }
  FadeIn(ScreenFadeStep);
}

void TLcfMenuScene::UseItem() {
  const TLcfItemItem& Item = Db().Items.ItemById(UsedItem);
  TLcfgPartyInfo& Party = State().Party;
  // The stock is checked again on each use, since earlier uses on this screen may have spent the
  // last one.
  if (Party.HeldCount(UsedItem) <= 0) {
    PlaySystemSound(ESystemSound::Buzzer);
    return;
  }
  if (Item.ItemType == ItemSkill) {
    // UseSkill spends the item itself through PayForSkill.
    UseSkill();
    return;
  }
  bool Used = false;
  if (Item.ItemType == ItemMedicine && Item.EntireParty) {
    // ApplyItem stands left of the ||, so it runs for every member even after one has gained.
    for (int32_t Slot = 0; Slot < Party.MemberCount(); ++Slot) Used = ApplyItem(Item, MemberAt(Slot)) || Used;
  } else if (Party.MemberCount() > 0) {
    // The target slot is clamped to the last member.
    Used = ApplyItem(Item, MemberAt(std::min(TargetWindow.TargetSlot(), Party.MemberCount() - 1)));
  }
  if (!Used) {
    PlaySystemSound(ESystemSound::Buzzer);
    return;
  }
  PlaySystemSound(ESystemSound::ItemUse);
  // One item is spent for the whole party, and only when at least one target changed.
  Party.UseItemOnce(Db(), UsedItem);
  // The screen stays open with the new held count for another use.
  RefreshItemTarget();
}

bool TLcfMenuScene::ApplyItem(const TLcfItemItem& Item, TLcfgPlayerItem& Target) {
  switch (Item.ItemType) {
    case ItemMedicine: return ApplyMedicine(Item, Target);
    case ItemSkillBook: return ApplyBook(Item, Target);
    case ItemSeed: return ApplySeed(Item, Target);
    default: return false;
  }
}

bool TLcfMenuScene::ApplyMedicine(const TLcfItemItem& Item, TLcfgPlayerItem& Target) {
  const TUnitWorld World = UnitWorld();
  if (!Target.CanUseItem(World, Item.Id)) return false;
  if (Item.DeadOnly && Target.Hp > 0) return false;
  const bool WasDead = Target.Hp == 0;
  // With max HP 200, HpRate 50 and HpAmount 10, HpGain is 110.
  const int32_t HpGain = Clamped(PercentOf(Target.MaxHp(Db()), Item.HpRate) + Item.HpAmount);
  const int32_t SpGain = Clamped(PercentOf(Target.MaxSp(Db()), Item.SpRate) + Item.SpAmount);
  bool Effect = false;
  // A gain counts as an effect only when GainHp returns more than zero; removing a listed state
  // counts on its own.
  if (Item.HpRate > 0 || Item.HpAmount > 0) Effect = Target.GainHp(Db(), HpGain) > 0 || Effect;
  if (Item.SpRate > 0 || Item.SpAmount > 0) Effect = Target.GainSp(Db(), SpGain) > 0 || Effect;
  for (const TLcfStatusItem* Status : Target.CurrentStates(Db())) {
    if (!Item.InStateSet(Status->Id)) continue;
    Target.RemoveState(World, Status->Id);
    Effect = true;
  }
  // Curing death leaves 1 HP; the medicine's healing then applies to the revived member.
  if (WasDead && Target.Hp > 0) Target.GainHp(Db(), std::max(0, Clamped(int64_t(HpGain) - 1)));
  return Effect;
}

bool TLcfMenuScene::ApplyBook(const TLcfItemItem& Item, TLcfgPlayerItem& Target) {
  // Refused for a member who may not use the book, is down or already knows the skill.
  if (!Target.CanUseItem(UnitWorld(), Item.Id) || Target.Hp <= 0 || Target.KnowsSkill(Item.SkillId)) return false;
  Target.LearnSkill(Item.SkillId);
  return true;
}

bool TLcfMenuScene::ApplySeed(const TLcfItemItem& Item, TLcfgPlayerItem& Target) {
  if (!Target.CanUseItem(UnitWorld(), Item.Id) || Target.Hp <= 0) return false;
  // The six gains go to bonus parameters 0 to 5 in this order; each is applied even when zero, and
  // a member who passes the check counts as changed.
  const int32_t Gains[] = {Item.MaxHpGain,   Item.MaxSpGain,   Item.AttackGain,
                           Item.DefenseGain, Item.SpiritGain, Item.AgilityGain};
  for (int32_t Param = 0; Param < int32_t(std::size(Gains)); ++Param) Target.ChangeBonus(Db(), Param, Gains[Param]);
  return true;
}

// ---- Skills ---------------------------------------------------------------------------------------

void TLcfMenuScene::OpenSkillList() {
  SwitchTo(ModeSkillList);
  SkillWindow.ShowFor(MemberAt(ChosenMember).Id);
  FadeIn(ScreenFadeStep);
}

void TLcfMenuScene::UpdateSkillList() {
  SkillWindow.Update();
  const uint16_t Pressed = Game_.Input->Trigger;
  if (Pressed & GameButton::Decision) {
    // As for items, an index past the entries gives skill id 0 for CanUseSkill to judge.
    const int32_t SkillId = SkillWindow.Index() < SkillWindow.ItemCount() ? SkillWindow.SelectedSkill() : 0;
    if (!MemberAt(ChosenMember).CanUseSkill(UnitWorld(), SkillId)) {
      PlaySystemSound(ESystemSound::Buzzer);
      return;
    }
    // UsedItem 0 marks the skill as the chosen member's own, paid for in SP.
    UsedItem = 0;
    UsedSkill = SkillId;
    PlaySystemSound(ESystemSound::Decision);
    DispatchSkill();
  } else if (Pressed & GameButton::Cancel) {
    PlaySystemSound(ESystemSound::Cancel);
    SkillWindow.Close();
    BackToCommands();
  }
}

void TLcfMenuScene::DispatchSkill() {
  const TLcfSkillItem& Skill = Db().Skills.ItemById(UsedSkill);
  switch (Skill.SkillType) {
    case SkillNormal: OpenSkillTarget(); return;
    case SkillTeleport: OpenTeleportList(); return;
    case SkillEscape:
      Game_.Sound->PlaySound(Skill.Sound);
      // The cost is paid before Leave resets the menu; LandOn then moves the party after the field
      // is set as the scene.
      PayForSkill();
      Leave(QuickFadeStep);
      LandOn(State().Teleports.EscapeEntry());
      return;
    case SkillSwitch:
      Game_.Sound->PlaySound(Skill.Sound);
      PayForSkill();
      TurnSwitchOn(Skill.SwitchId);
      Leave(ScreenFadeStep);
      return;
    default: return;
  }
}

void TLcfMenuScene::OpenSkillTarget() {
  SwitchTo(ModeSkillTarget);
  SkillTopRow = SkillWindow.TopRow();
  SkillIndex = SkillWindow.Index();
  SkillWindow.Close();
  TargetWindow.ShowTargets();
  // The member who chose the skill is its user, so a self skill pins the cursor on them.
  NarrowTargetCursor(&Db().Skills.ItemById(UsedSkill), false, ChosenMember);
  RefreshSkillTarget();
  FadeIn(ScreenFadeStep);
}

void TLcfMenuScene::RefreshSkillTarget() {
  const TLcfSkillItem& Skill = Db().Skills.ItemById(UsedSkill);
  TargetWindow.ShowUse(Skill.Name, Db().Vocabulary.SpCostLabel, "%3d", Skill.SpCost, SpCostX);
  TargetWindow.SetActive(true);
}

void TLcfMenuScene::UpdateSkillTarget() {
  TargetWindow.Update();
  const uint16_t Pressed = Game_.Input->Trigger;
  if (Pressed & GameButton::Decision) {
    UseSkill();
  } else if (Pressed & GameButton::Cancel) {
    PlaySystemSound(ESystemSound::Cancel);
    ReturnToSkillList();
  }
}

void TLcfMenuScene::ReturnToSkillList() {
  SwitchTo(ModeSkillList);
  TargetWindow.Close();
  TeleportWindow.Close();
  SkillWindow.ShowFor(MemberAt(ChosenMember).Id);
  if (SkillWindow.ItemCount() > 0) {
    SkillWindow.SetTopRow(SkillTopRow);
    SkillWindow.SetIndex(std::min(SkillIndex, SkillWindow.ItemCount() - 1));
    SkillWindow.UpdateHelp();
  }
  FadeIn(ScreenFadeStep);
}

// For a skill from an item the user is the highest-level member who may use the item and can act;
// ties keep the earlier slot, and nobody gives -1. Levels 12, 15, 15 give slot 1.
int32_t TLcfMenuScene::SkillUser() const {
  const TLcfgPartyInfo& Party = State().Party;
  if (UsedItem == 0) return ChosenMember;
  const TUnitWorld World = UnitWorld();
  int32_t User = -1;
  for (int32_t Slot = 0; Slot < Party.MemberCount(); ++Slot) {
    const TLcfgPlayerItem& Member = MemberAt(Slot);
    if (!Member.CanUseItem(World, UsedItem) || !Member.CanAct(Db())) continue;
    if (User < 0 || Member.Level > MemberAt(User).Level) User = Slot;
  }
  return User;
}

// Self targets the user, one ally the cursor's slot clamped to the party, all allies every member;
// any other scope targets nobody.
std::vector<TLcfgPlayerItem*> TLcfMenuScene::SkillTargets(const TLcfSkillItem& Skill, TLcfgPlayerItem& User) const {
  const TLcfgPartyInfo& Party = State().Party;
  switch (Skill.Scope) {
    case ScopeSelf: return {&User};
    case ScopeOneAlly:
      if (Party.MemberCount() == 0) return {};
      return {&MemberAt(std::min(TargetWindow.TargetSlot(), Party.MemberCount() - 1))};
    case ScopeAllAllies: {
      std::vector<TLcfgPlayerItem*> All;
      for (int32_t Slot = 0; Slot < Party.MemberCount(); ++Slot) All.push_back(&MemberAt(Slot));
      return All;
    }
    default: return {};
  }
}

void TLcfMenuScene::UseSkill() {
  const TLcfSkillItem& Skill = Db().Skills.ItemById(UsedSkill);
  // An item nobody may use and act with has no user: nothing happens (the item is not spent).
  const int32_t UserSlot = SkillUser();
  if (UserSlot < 0 || UserSlot >= State().Party.MemberCount()) {
    PlaySystemSound(ESystemSound::Buzzer);
    return;
  }
  TLcfgPlayerItem& User = MemberAt(UserSlot);
  // A member's own skill is checked on each use, since earlier uses on this screen have spent SP.
  if (UsedItem == 0 && !User.CanUseSkill(UnitWorld(), UsedSkill)) {
    PlaySystemSound(ESystemSound::Buzzer);
    return;
  }
  bool Effect = false;
  // ApplySkill runs before the ||, so every target is affected even after one has changed.
  for (TLcfgPlayerItem* Target : SkillTargets(Skill, User)) Effect = ApplySkill(Skill, User, *Target) || Effect;
  if (!Effect) {
    PlaySystemSound(ESystemSound::Buzzer);
    return;
  }
  // The sound plays and the cost is paid only when some target changed.
  PlayAnimationSound(Skill);
  PayForSkill();
  // The target screen stays open, showing the held count for an item or the SP cost for a skill.
  if (UsedItem)
    RefreshItemTarget();
  else
    RefreshSkillTarget();
}

bool TLcfMenuScene::ApplySkill(const TLcfSkillItem& Skill, TLcfgPlayerItem& User, TLcfgPlayerItem& Target) {
  const TUnitWorld World = UnitWorld();
  const int32_t Power = User.SkillPower(Db(), Game_.Random, Skill, Target);
  const bool WasDead = Target.Hp == 0;
  bool Effect = false;
  if (Skill.AffectHp) Effect = Target.GainHp(Db(), Power) > 0 || Effect;
  if (Skill.AffectSp) Effect = Target.GainSp(Db(), Power) > 0 || Effect;
  for (const TLcfStatusItem* Status : Target.CurrentStates(Db())) {
    if (!Skill.InStateSet(Status->Id)) continue;
    Target.RemoveState(World, Status->Id);
    Effect = true;
  }
  if (WasDead && Target.Hp > 0) {
    // On revival an HP skill adds Power - 1 more; otherwise Power is a percent of max HP, less 1:
    // Power 30 and max HP 200 give 59.
    const int64_t Rest = Skill.AffectHp ? int64_t(Power) - 1 : PercentOf(Power, Target.MaxHp(Db())) - 1;
    Target.GainHp(Db(), Clamped(Rest));
  }
  return Effect;
}

void TLcfMenuScene::PlayAnimationSound(const TLcfSkillItem& Skill) {
  const TLcfAnimationItem* Animation = Db().Animations.Find(Skill.Animation);
  if (!Animation) return;
  // Only the first timing with a sound not named SoundOff is played; a missing animation plays
  // nothing.
  for (size_t I = 0; I < Animation->Timings.Count(); ++I) {
    const TLcfSound& Sound = Animation->Timings.ItemAt(I)->Sound;
    if (Sound.Name == SoundOff) continue;
    Game_.Sound->PlaySound(Sound);
    return;
  }
}

int32_t TLcfMenuScene::SkillCost(const TLcfgPlayerItem& User, const TLcfSkillItem& Skill) const {
  // Widened: a cost read from a damaged database may be the largest 32-bit value.
  return User.Has(Db(), FlagHalfSpCost) ? int32_t((int64_t(Skill.SpCost) + 1) / 2) : Skill.SpCost;
}

void TLcfMenuScene::PayForSkill() {
  // A skill from an item spends one item and no SP.
  if (UsedItem) {
    State().Party.UseItemOnce(Db(), UsedItem);
    return;
  }
  TLcfgPlayerItem& User = MemberAt(ChosenMember);
  User.LoseSp(Db(), SkillCost(User, Db().Skills.ItemById(UsedSkill)));
}

void TLcfMenuScene::TurnSwitchOn(int32_t SwitchId) {
  // All map events are refreshed against the new switch value before the menu leaves.
  State().System.SetSwitch(SwitchId, 1);
  TMapWorld World = Game_.World();
  State().Map.Events.RefreshAll(World);
}

// ---- Teleport and escape --------------------------------------------------------------------------

void TLcfMenuScene::OpenTeleportList() {
  SwitchTo(ModeTeleport);
  // The list the teleport came from keeps its scroll row and cursor for ReturnFromTeleportList.
  if (ItemWindow.Exists()) ItemTopRow = ItemWindow.TopRow(), ItemIndex = ItemWindow.Index();
  if (SkillWindow.Exists()) SkillTopRow = SkillWindow.TopRow(), SkillIndex = SkillWindow.Index();
  ItemWindow.Close();
  SkillWindow.Close();
  TeleportWindow.ShowList();
  FadeIn(ScreenFadeStep);
}

void TLcfMenuScene::UpdateTeleport() {
  TeleportWindow.Update();
  const uint16_t Pressed = Game_.Input->Trigger;
  if (Pressed & GameButton::Decision) {
    // A list with no destination has nothing to go to.
    const int32_t Entry = TeleportWindow.SelectedEntry();
    // Index 0 counts as no destination; accepted entries run from 1 to Count() - 1.
    if (Entry <= 0 || size_t(Entry) >= State().Teleports.Count()) {
      PlaySystemSound(ESystemSound::Buzzer);
      return;
    }
    // Sound, payment and a quick fade come before the party lands on the chosen entry.
    Game_.Sound->PlaySound(Db().Skills.ItemById(UsedSkill).Sound);
    PayForSkill();
    Leave(QuickFadeStep);
    LandOn(*State().Teleports.Items(size_t(Entry)));
  } else if (Pressed & GameButton::Cancel) {
    PlaySystemSound(ESystemSound::Cancel);
    ReturnFromTeleportList();
  }
}

// The list the teleport was chosen from comes back where it was.
void TLcfMenuScene::ReturnFromTeleportList() {
  if (UsedItem)
    ReturnToItemList();
  else
    ReturnToSkillList();
}

void TLcfMenuScene::LandOn(const TLcfgTeleportItem& Entry) {
  TLcfgSaveData& Saved = State();
  auto* Field = dynamic_cast<TLcfFieldScene*>(Game_.Scene(uint8_t(TSceneId::Field)));
  TMapWorld World = Game_.World();
  // The lambda passed to Perform takes the player out of any vehicle, then teleports at once
  // through the field scene, or without one moves the player directly.
  TLcfgTeleport::Perform(Entry, World, [&](const TTeleportTarget& Target) {
    Saved.Player.LeaveVehicle(World);
    if (Field) {
      Field->RequestTeleport(Target.MapId, Target.X, Target.Y);
      Field->DoTeleport();
    } else {
      Saved.Player.MoveTo(World, Target.MapId, Target.X, Target.Y);
    }
  });
  // The events get their one update after the move.
  if (Field) Field->UpdateEventsOnce();
}

// ---- Equipment and the end ------------------------------------------------------------------------

void TLcfMenuScene::OpenEquipment() {
  SwitchTo(ModeEquip);
  EquipWindow.ShowFor(MemberAt(ChosenMember).Id);
  FadeIn(ScreenFadeStep);
}

void TLcfMenuScene::UpdateEquip() {
  EquipWindow.Update();
  // The equip window reports a step to another member; once it has closed itself, the menu goes
  // back to the commands.
  if (const int32_t Step = EquipWindow.TakeMemberStep()) ChangeEquipmentMember(Step);
  if (!EquipWindow.Exists()) BackToCommands();
}

void TLcfMenuScene::ChangeEquipmentMember(int32_t Step) {
  const int32_t Members = State().Party.MemberCount();
  // An empty party has no member to step to.
  if (Members <= 0) return;
  FadeOut(ScreenFadeStep);
  // Wraps both ways: from slot 0 with step -1 and 3 members, ((-1 % 3) + 3) % 3 gives slot 2.
  ChosenMember = ((ChosenMember + Step) % Members + Members) % Members;
  EquipWindow.ChangeActor(MemberAt(ChosenMember).Id);
  FadeIn(ScreenFadeStep);
}

void TLcfMenuScene::OpenEndGame() {
  SwitchTo(ModeEndGame);
  EndWindow.ShowQuestion();
  FadeIn(ScreenFadeStep);
}

void TLcfMenuScene::UpdateEndGame() {
  EndWindow.Update();
  const uint16_t Pressed = Game_.Input->Trigger;
  // Only decision on Yes ends the game; decision on No goes back like cancel, with the decision
  // sound.
  if ((Pressed & GameButton::Decision) && EndWindow.Index() == TLcfEndWindow::ChoiceYes) {
    PlaySystemSound(ESystemSound::Decision);
    Game_.Sound->FadeOutMusic(MusicFadeOnEnd);
    Leave(QuickFadeStep);
    // Leave has already reset the menu and set the field as the scene before the throw leaves
    // Update.
    throw EPrismDrawReset();
  }
  if (!(Pressed & (GameButton::Decision | GameButton::Cancel))) return;
  PlaySystemSound((Pressed & GameButton::Decision) ? ESystemSound::Decision : ESystemSound::Cancel);
  EndWindow.Close();
  BackToCommands();
}
