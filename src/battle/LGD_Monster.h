// The enemies of the battle being fought: each one a battler built from its database record and
// placed where its troop puts it, with its choice of action every turn and the look of it on the
// battle field (flashes, damage blinking, the fade-out, the self-destruct burst). The list plays
// battle animations on the enemies and the screen. The battle scene owns the one list, created
// once with the game folder and the services it loads pictures and plays sounds through;
// enemies are never saved.
#pragma once

#include "data/Catalog.h"
#include "graphics/GR_Animation.h"
#include "graphics/PrismBoard.h"
#include "graphics/PrismSheet.h"
#include "state/LGD_Unit.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class TGameFolder;
class TLcfgScreen;

// What the enemies reach beyond the saved state: their pictures and the sounds they make. The
// game forwards to its folder and audio; tests paint small sheets and record the sounds.
// Animation sounds arrive through the base's PlayAnimationSound.
class TMonsterServices : public TLcfAnimationSoundPlayer {
 public:
  // Picture Name of the "Monster" folder into Sheet, which takes the picture's size. A name
  // that finds no file leaves Sheet without pixels.
  virtual void LoadMonsterImage(const std::string& Name, TPrismSheet& Sheet) = 0;
  virtual void PlaySystemSound(ESystemSound Sound) = 0;
};

// The game's loader of enemy pictures: the asset lookup of Folder, image extensions. A missing
// file leaves Sheet without pixels; a damaged one raises its picture error.
void LoadMonsterImageFrom(const TGameFolder& Folder, const std::string& Name, TPrismSheet& Sheet);

// One enemy; its list id is its position in the battle from 1.
class TLcfgMonsterItem : public TLcfgUnitItem {
 public:
  static constexpr int32_t BlinkFrames = 20, FadeFrames = 36, BurstFrames = 20;

  int32_t MonsterId = 0;
  int32_t X = 0, Y = 0;  // the centre of its picture on the battle field
  TPrismSheet Image;     // sized by its picture; index 0 is never drawn
  int32_t FlashRed = 0, FlashGreen = 0, FlashBlue = 0;  // 0..31
  double FlashLevel = 0;                                // fades toward 0 over FlashTime frames
  int32_t FlashTime = 0;
  int32_t BlinkTime = 0;  // frames of damage blinking left
  int32_t FadeTime = 0;   // frames of the defeat or escape fade-out left
  int32_t BurstTime = 0;  // frames of the self-destruct burst left

  TLcfgMonsterItem();
  // A battler that has just joined, with no record, picture or effect.
  void Clear() override;

  // A fresh battler of enemy record MonsterId at full HP and SP, with its picture in its hue.
  // "Invalid Monster Chara" when the database lacks the record; nothing changes then.
  void InitFromRecord(const TLcfDataBase& Db, TMonsterServices& Services, int32_t NewMonsterId);
  // The enemy becomes another record: HP cut to the new maximum, SP raised to it (a larger SP
  // stays), the new picture, and a white flash fading over 20 frames.
  void Transform(const TLcfDataBase& Db, TMonsterServices& Services, int32_t NewMonsterId);
  // "Invalid Monster Chara" when the database lacks the record.
  const TLcfMonsterItem& Record(const TLcfDataBase& Db) const;

  void SetFlash(int32_t Red, int32_t Green, int32_t Blue, int32_t Level, int32_t Time);
  void StartBlink() { BlinkTime = BlinkFrames; }
  void StartFadeOut() { FadeTime = FadeFrames; }
  void StartBurst() { BurstTime = BurstFrames; }
  // One frame of the flash, blink, fade and burst.
  void UpdateEffects();
  // On the field: alive, or still fading or bursting away.
  bool IsShown() const { return IsAlive() || FadeTime > 0 || BurstTime > 0; }
  // Enemies lower on the screen are drawn later, in front; a burst comes in front of all.
  int64_t DrawKey() const;

  // ---- What an enemy answers for itself: its record's values as they are ----------------------
  std::string GetName(const TLcfDataBase& Db) const override;
  int32_t MaxHp(const TLcfDataBase& Db) const override;
  int32_t MaxSp(const TLcfDataBase& Db) const override;
  int32_t BaseParam(const TLcfDataBase& Db, int32_t Param) const override;
  int32_t AttributeRank(const TLcfDataBase& Db, int32_t AttributeId) const override;
  int32_t StateRank(const TLcfDataBase& Db, int32_t StateId) const override;
  double CriticalChance(const TLcfDataBase& Db) const override;
  int32_t GetHitRate(const TLcfDataBase& Db) const override;
  bool IsActor() const override { return false; }

  // ---- The choice of action ------------------------------------------------------------------
  // A random-attack state or a charge makes it strike a living party member; otherwise one of
  // its record's patterns is drawn by weight. With no living member to strike, or no pattern
  // left, the action is none.
  void ChooseAction(const TUnitWorld& World) override;
  // The weight of each of the record's patterns, in list order: 0 for a pattern whose condition
  // fails, whose skill cannot be used now or would be of no use; the best pattern weighs 10 and
  // each other one 10 less its distance below the best.
  std::vector<int32_t> PatternWeights(const TUnitWorld& World) const;
  bool ConditionHolds(const TUnitWorld& World, const TLcfMonsterActItem& Pattern) const;

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }

 private:
  void LoadImage(const TLcfDataBase& Db, TMonsterServices& Services);
  void TakePattern(const TUnitWorld& World, const TLcfMonsterActItem& Pattern);
  void TargetSkill(const TUnitWorld& World, const TLcfSkillItem& Skill);
  // A plain attack on a random living party member; none when nobody lives.
  void AttackLivingMember(const TUnitWorld& World);
  // Its index among the battle's enemies.
  int32_t OwnIndex(const TUnitWorld& World) const;
};

// The drawing order entry of one enemy shown.
struct TMonsterOrder {
  int32_t Index = 0;  // position in the battle from 0
  int64_t Key = 0;
  bool operator==(const TMonsterOrder&) const = default;
};

class TLcfgMonster : public TCatalogOf<TLcfgMonsterItem> {
 public:
  // Animation targets besides an enemy index.
  static constexpr int32_t AllEnemies = -1, ScreenTarget = -2;
  // The plain attack of an enemy: its sound and this many frames, with no picture.
  static constexpr int32_t EnemyAttackFrames = 20;
  // Where an animation made for the whole screen is centred.
  static constexpr int32_t ScreenAnimationX = 160, ScreenAnimationY = 80;

  // Folder and Services must outlive the list.
  TLcfgMonster(const TGameFolder& Folder, TMonsterServices& Services);

  int32_t TroopId = 0;
  TLcfAnimationGraphic AnimationGraphic;
  int32_t AnimationId = 0;
  int32_t AnimationTarget = 0;  // an enemy index from 0, AllEnemies or ScreenTarget
  int32_t AnimationCounter = 0;
  bool AnimationPlaying = false;

  // No enemies, no troop, no animation.
  void Clear();
  // One enemy per member of the troop, in order, hidden members absent until shown. "Invalid
  // Monsters Group" or "Invalid Monster Chara" when the database lacks the troop or a member's
  // record; the list is left empty then.
  void SetupFromTroop(const TLcfDataBase& Db, int32_t NewTroopId);
  // The enemies as battlers, in battle order, for the world the battle rules play in.
  std::span<TLcfgUnitItem* const> Battlers() const { return Battlers_; }
  // The mean agility of every enemy, hidden and dead ones too; 1 when it comes to 0 or there
  // are none.
  int32_t AverageAgility(const TLcfDataBase& Db) const;
  int32_t LivingCount() const;
  void ChooseActions(const TUnitWorld& World);

  // Animation Id (0: the enemy attack) on Target. "Invalid Name Of Battle Animations" for an
  // animation the database lacks; nothing changes then. A picture that cannot be loaded shows
  // nothing, while the flashes and sounds still play.
  void PlayAnimation(const TLcfDataBase& Db, int32_t Id, int32_t Target);
  // Each frame: every enemy's effects, then the animation's flashes and sounds.
  void UpdateEnemies(TLcfgScreen& Screen);
  // Each draw: the enemies back to front, then the animation over them.
  void DrawEnemies(TPrismBoard& Board, const TLcfDataBase& Db, const TLcfgScreen& Screen);
  // The enemies shown, back to front: by draw key, the higher index first among equals.
  std::vector<TMonsterOrder> DrawOrder() const;

 private:
  void UpdateAnimation(TLcfgScreen& Screen);
  int64_t AnimationLimit() const;
  void FlashTargets(const TAnimationFlash& Flash);
  void DrawEnemy(TPrismBoard& Board, const TLcfDataBase& Db, const TLcfgScreen& Screen, TLcfgMonsterItem& Enemy);
  void DrawAnimation(TPrismBoard& Board, const std::vector<TMonsterOrder>& Order);
  void DrawAnimationOn(TPrismBoard& Board, const TLcfgMonsterItem& Enemy, int32_t Frame);

  TMonsterServices& Services_;
  std::vector<TLcfgUnitItem*> Battlers_;
};
