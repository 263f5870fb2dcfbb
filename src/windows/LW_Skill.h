// TLcfSkillWindow: one actor's skills as a two-column list with their SP costs, a help line
// above it and, in the menu, a status line with the actor's level, condition, HP and SP. It
// reads the actors' saved state, the skill records, the vocabulary and the scene it is given,
// owns its help and status windows, and asks its TSkillRules what only the actors know.
#pragma once

#include <cstdint>
#include <string>

#include "windows/GameWindows.h"
#include "windows/LW_Help.h"

class TLcfDataBase;
class TLcfgPlayer;
class TLcfgPlayerItem;
class TLcfgSystem;

// What the actors derive from their records, equipment and states. The list shows it and
// colours its entries by it.
class TSkillRules {
 public:
  virtual ~TSkillRules() = default;
  virtual std::string ActorName(int32_t ActorId) const = 0;
  virtual int32_t MaxHp(int32_t ActorId) const = 0;
  virtual int32_t MaxSp(int32_t ActorId) const = 0;
  // The worst current state's name and text colour, or the normal condition's.
  virtual std::string StateName(int32_t ActorId) const = 0;
  virtual int32_t StateColor(int32_t ActorId) const = 0;
  // Equipment that halves the SP cost of every skill, rounding up.
  virtual bool HasHalfSpCost(int32_t ActorId) const = 0;
  virtual bool CanUseSkill(int32_t ActorId, int32_t SkillId) const = 0;
};

// The colours of current HP and SP wherever they are shown: 5 for none left, 4 for a quarter
// or less, else 0. SP is never low for an actor without SP.
int32_t HpColor(int32_t Hp, int32_t MaxHp);
int32_t SpColor(int32_t Sp, int32_t MaxSp);

class TLcfSkillWindow : public TLcfWindow {
 public:
  TLcfSkillWindow(const TWindowContext& Context, const TLcfDataBase& Database, const TLcfgSystem& System,
                  const TLcfgPlayer& Actors, const TSkillRules& Rules);

  // Opens the list of ActorId's skills with the cursor active on the first one: in the menu
  // under the help and status lines, elsewhere in the lower third of the screen. An actor the
  // game does not have raises "Invalid Hero".
  void ShowFor(int32_t ActorId);
  int32_t ActorId() const { return ActorId_; }
  // The skill id under the cursor; 0 when the actor knows none.
  int32_t SelectedSkill() const;
  // Moves the cursor to SkillId, to its last place should the list hold it twice; a skill the
  // actor does not know leaves the cursor where it is.
  void SelectSkill(int32_t SkillId);
  void UpdateHelp();
  // The SP the actor pays for the skill.
  int32_t SkillCost(int32_t SkillId) const;
  const TLcfHelpWindow& HelpWindow() const { return HelpWindow_; }
  const TLcfWindow& StatusWindow() const { return StatusWindow_; }

  void Update() override;
  void Draw() override;
  void Close() override;

 protected:
  void DrawItem(int32_t X, int32_t Y, int32_t I) override;

 private:
  const TLcfgPlayerItem& Actor() const;
  void DrawStatusLine();

  const TLcfDataBase& Database_;
  const TLcfgSystem& System_;
  const TLcfgPlayer& Actors_;
  const TSkillRules& Rules_;
  int32_t ActorId_ = 0;
  TLcfHelpWindow HelpWindow_;
  TLcfWindow StatusWindow_;
};
