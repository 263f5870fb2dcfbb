// The battle scene: the party against the enemies of one troop, seen from the front. Each turn
// the player commands each member (or lets the party fight on its own, or tries to run); then
// every battler acts once in an order drawn from agility, with the troop's event pages run
// between the actions, until one side is beaten, the party escapes or an event ends the fight.
// The scene is permanent and reset after every battle; the field (an encounter or a script) or
// the battle test fills in what to fight and switches the scene id to it.
//
// The scene's update blocks: messages, choices and actions run their own frames through Wait,
// and the end of the battle leaves whatever is running by raising ELcfBattleEnd, which only
// Update catches.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battle/LGD_BattleAction.h"
#include "battle/LGD_Monster.h"
#include "interpreter/LGD_Scripter.h"
#include "interpreter/ScriptWorld.h"
#include "shell/Scene.h"
#include "state/LGD_Party.h"
#include "windows/LW_Battle.h"
#include "windows/LW_Item.h"
#include "windows/LW_PartyRules.h"
#include "windows/LW_Skill.h"

class TLcfgPlayerItem;

// Raised by the end of a battle to unwind the scene's blocking sequences; not an error.
class ELcfBattleEnd : public std::exception {
 public:
  const char* what() const noexcept override { return "the battle has ended"; }
};

class TLcfBattleScene : public TLcfScene,
                        public TBattleStage,
                        public TBattleScriptStage,
                        public TMonsterServices,
                        public TScriptServices,
                        public TMessageStage {
 public:
  enum EPhase : uint8_t { PhasePartyCommand, PhaseActorCommand, PhaseActions };
  enum EResult : int32_t { ResultVictory, ResultEscape, ResultDefeat, ResultAbort };
  static constexpr int32_t FieldWidth = 320, FieldHeight = 160;

  explicit TLcfBattleScene(TGame& Game);
  ~TLcfBattleScene() override;

  // What to fight, as the field's encounter or a script's battle command asks for it.
  void Prepare(const TBattleRequest& Request);

  void Reset() override;
  void Update() override;
  void Draw() override;

  // ---- What the caller sets before switching to the battle ---------------------------------
  int32_t TroopId = 0;
  std::string BackdropName;
  bool CanEscape = true;
  bool DefeatContinues = false;
  bool Preemptive = false;
  std::function<void(int32_t)> ResultTarget;  // receives the result; none for an encounter
  bool TestBattle = false;                    // the battle test: the program ends after it
  bool ScreenWasDark = false;                 // the screen was black when the battle was asked for

  // ---- The battle's own state --------------------------------------------------------------
  TPrismSheet BackdropSheet;
  uint8_t Phase = PhasePartyCommand;
  bool Started = false;
  int32_t MessageLine = 0;
  int32_t ActorIndex = 0;
  TLcfgPlayerItem* CurrentActor = nullptr;
  int32_t ItemTopRow = 0, ItemIndex = 0;
  int32_t EscapeChance = 0;
  std::vector<TLcfgUnitItem*> ActionOrder;
  // The result of the last battle fought, for the script that waits on an escape; -1 before any.
  int32_t LastResult = -1;
  // From FinishBattle until the next battle starts: the battle test's last wait still runs
  // frames, whose script or timer must not end the battle a second time from inside the first.
  bool Finishing = false;

  TLcfgMonster Monsters;
  TLcfgScriptState Interpreter;
  TBattlePageFlags Pages;

 private:
  // The windows ask the party's rules about the battle as it stands at each question: the
  // enemies are made anew every battle.
  class TLiveRules : public TItemRules, public TSkillRules {
   public:
    explicit TLiveRules(const TLcfBattleScene& Scene) : Scene_(Scene) {}
    bool IsItemUsable(int32_t ItemId) const override { return Rules().IsItemUsable(ItemId); }
    bool CanUseItem(int32_t ActorId, int32_t ItemId) const override { return Rules().CanUseItem(ActorId, ItemId); }
    std::string ActorName(int32_t ActorId) const override { return Rules().ActorName(ActorId); }
    int32_t MaxHp(int32_t ActorId) const override { return Rules().MaxHp(ActorId); }
    int32_t MaxSp(int32_t ActorId) const override { return Rules().MaxSp(ActorId); }
    std::string StateName(int32_t ActorId) const override { return Rules().StateName(ActorId); }
    int32_t StateColor(int32_t ActorId) const override { return Rules().StateColor(ActorId); }
    bool HasHalfSpCost(int32_t ActorId) const override { return Rules().HasHalfSpCost(ActorId); }
    bool CanUseSkill(int32_t ActorId, int32_t SkillId) const override { return Rules().CanUseSkill(ActorId, SkillId); }

   private:
    TPartyRules Rules() const { return TPartyRules(Scene_.UnitWorld()); }
    const TLcfBattleScene& Scene_;
  };
  TLiveRules Rules_{*this};

 public:
  TLcfBattleStatusWindow StatusWindow;
  TLcfWindow PartyCommandWindow;
  TLcfWindow ActorCommandWindow;
  TLcfSkillWindow SkillWindow;
  TLcfItemWindow ItemWindow;
  TLcfBattleStatusWindow TargetStatusWindow;
  TLcfBattleMonsterWindow EnemyWindow;
  TLcfBattleMessageWindow BattleMessageWindow;

  // ---- The flow ------------------------------------------------------------------------------
  void StartBattle();
  void LoadBackdrop();
  // Frames of the battle: at least Min and at most Max, cut short by Decision or Shift after
  // Min, held on for as long as Cancel is held.
  void Wait(int32_t Min, int32_t Max) override;
  // One frame of everything that moves, also inside waits.
  void UpdateFrame();
  void BeginPartyCommand();
  void BeginActorCommand();
  void NextActor();
  void PreviousActor();
  void SlideCommandsIn();
  void SlideCommandsOut();
  bool ChooseEnemyTarget();
  bool ChooseAllyTarget();
  bool ChooseSkillTarget(int32_t SkillId);
  bool ChooseSkill();
  bool ChooseItem();
  bool ChooseItemTarget(int32_t ItemId);
  void PartyAuto();
  void TryEscape();
  void BeginTurn();
  void ExecuteAction(TLcfgUnitItem& B);
  void RunBattleEvents();
  void CheckBattleEnd();
  void WinBattle();
  void LoseBattle();
  void ShowPoolMessages();
  [[noreturn]] void FinishBattle(int32_t Result);

  // The world the battle rules play in.
  TUnitWorld UnitWorld() const;
  TScriptWorld ScriptWorld();
  TBattleAction Actions() { return TBattleAction(UnitWorld(), *this); }
  // Whether the battler should be skipped this turn.
  bool SkipsAction(const TLcfgUnitItem& B) const;

  // ---- The stage the action rules show through ----------------------------------------------
  void SetLine(int32_t Line, const std::string& Text) override;
  void ClearLines(int32_t From) override;
  void PlaySystemSound(ESystemSound Sound) override;
  void PlaySound(const TLcfSound& Sound) override;
  void PlayAnimation(int32_t Id, int32_t Target) override;
  void WaitForAnimation() override;
  void ShakeScreen(int32_t Power, int32_t Speed, int32_t Frames) override;
  void BlinkEnemy(TLcfgUnitItem& Enemy) override;
  void FadeOutEnemy(TLcfgUnitItem& Enemy) override;
  void BurstEnemy(TLcfgUnitItem& Enemy) override;
  void TransformEnemy(TLcfgUnitItem& Enemy, int32_t MonsterId) override;
  void RetargetAction(TLcfgUnitItem& Battler) override;

  // ---- What the troop's event pages reach --------------------------------------------------
  void FadeOutEnemy(int32_t Index) override;
  int32_t PlayBattleAnimation(int32_t Id, int32_t Target) override;
  void ChangeBackdrop(const std::string& Name) override;
  [[noreturn]] void AbortBattle() override;

  // ---- Enemy pictures and sounds -------------------------------------------------------------
  void LoadMonsterImage(const std::string& Name, TPrismSheet& Sheet) override;
  void PlayAnimationSound(const std::string& Path, int32_t Volume, int32_t Tempo, int32_t Balance) override;

  // ---- Script services: the map's own, but nothing that would leave the battle ----------------
  void LoadFace() override;
  bool UnwindKeyHeld() const override;
  // The battle itself decides a defeat.
  void CheckGameOver() override {}
  bool PartyEscapedLastBattle() const override { return LastResult == ResultEscape; }
  void InnStay() override {}
  std::span<TLcfgUnitItem* const> Enemies() const override { return Monsters.Battlers(); }
  void RequestTeleport(int32_t MapId, int32_t X, int32_t Y) override;
  void DoTeleport() override {}
  bool ScreenDark() const override;
  void EraseScreen(int32_t Type) override { TLcfScene::EraseScreen(Type); }
  void ShowScreen(int32_t Type) override { TLcfScene::ShowScreen(Type); }
  void OpenShop(TShopRequest) override {}
  void OpenNameEntry(const TNameRequest&) override {}
  void OpenSaveMenu() override {}
  void FadeOutForGameOver() override;
  void FadeOutMusic(int32_t Milliseconds) override;
  void ChangeSystemSound(ESystemSound Sound, const TLcfSound& Value) override;
  void ApplySkin() override;
  bool CurrentMusicIsWave() const override;
  bool PlayMovie(const std::string& Name, const TRect& Area) override;
  void ReserveSystemSounds() override;
  TBattleScriptStage* Battle() override { return this; }

  // ---- Message stage -------------------------------------------------------------------------
  EScene Scene() const override { return EScene::Battle; }
  bool TestPlay() const override;
  int32_t PlayerScreenY() const override { return 0; }

 private:
  TScriptServices& FieldServices() const;
  void ChoosePartyCommand();
  void ChooseActorCommand();
  // One action of the turn, after the troop's pages had their chance; the next party command
  // when everyone has acted.
  void RunNextAction();
  void RunScriptFrame();
  void RunDebugScene();
  // One frame of a choice loop or a script: input, the battle's frame, the wait.
  void RunFrame();
  // The frames of a choice in Window until Decide takes the decision (a false answer keeps the
  // choice open) or Cancel gives it up; the window is closed afterwards.
  bool ChooseWith(TLcfWindow& Window, const std::function<bool()>& Decide, bool CancelSound);
  void OpenPartyCommands();
  void OpenActorCommands();
  void ShowLinesPaced(const std::vector<std::string>& Lines);
  std::vector<TLcfgUnitItem*> PartyBattlers() const;
  // The counters, the map's pages, the music of the map and its show.
  void ReturnToField(int32_t Result);
  void DrawTimer();
};
