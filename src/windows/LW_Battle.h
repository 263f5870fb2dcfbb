// The battle scene's own windows: the four lines of narration across the bottom of the screen,
// the party's status panel (also the choice of an ally as target) and the list of enemies still
// standing for the choice of one to strike. The battle scene owns them; they read the party,
// the actors, the database and the enemies they are given and own none of them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "windows/GameWindows.h"

class TLcfDataBase;
class TLcfgPartyInfo;
class TLcfgPlayer;
class TLcfgUnitItem;
class TSkillRules;

// The narration of the battle, four lines in the lower third of the screen. The lines live in
// the window, not in its pixels: they outlast Hide, and setting any line of a hidden window
// shows all four again, so the scene clears what it no longer wants shown.
class TLcfBattleMessageWindow : public TLcfWindow {
 public:
  static constexpr int32_t LineCount = 4;

  explicit TLcfBattleMessageWindow(const TWindowContext& Context);

  // Empties the four lines; a shown window shows them empty at once, a hidden one stays hidden.
  void Clear();
  // Empties lines From..3 and keeps the ones above.
  void ClearFrom(int32_t From);
  // Sets one line and shows it, opening the window at once when it is not open. A line past the
  // right edge is cut there. An index outside 0..3 changes nothing.
  void SetLine(int32_t Index, const std::string& Text);
  // Frees the window; the lines are kept (see above).
  void Hide();
  // The line's text; empty outside 0..3.
  const std::string& Line(int32_t Index) const;

 protected:
  void DrawItem(int32_t X, int32_t Y, int32_t I) override;

 private:
  void ShowOpen();
  void RedrawLine(int32_t Index);

  std::array<std::string, LineCount> Lines_;
};

// One row per party member: name, condition, HP and SP. The scene shows it as the status panel
// with a cursor on the member choosing a command, and a second one as the choice of an ally.
// Rows follow the party as it is at each refresh, so members who join or leave in battle show.
class TLcfBattleStatusWindow : public TLcfWindow {
 public:
  TLcfBattleStatusWindow(const TWindowContext& Context, const TLcfDataBase& Database, const TLcfgPartyInfo& Party,
                         const TLcfgPlayer& Actors, const TSkillRules& Rules);

  // Opens at (X, 160), 244 x 80, without animation, one row per member, cursor hidden.
  void OpenAt(int32_t X);
  // Moves the window as it is, for the frames of a slide.
  void MoveTo(int32_t X);
  using TLcfWindow::MoveTo;

  void Refresh() override;

 protected:
  void DrawItem(int32_t X, int32_t Y, int32_t I) override;

 private:
  const TLcfDataBase& Database_;
  const TLcfgPartyInfo& Party_;
  const TLcfgPlayer& Actors_;
  const TSkillRules& Rules_;
};

// The enemies that can be struck, by name, one row each in enemy order; a row remembers the
// enemy it stands for, so the choice survives the hidden and fallen enemies it skipped.
class TLcfBattleMonsterWindow : public TLcfWindow {
 public:
  TLcfBattleMonsterWindow(const TWindowContext& Context, const TLcfDataBase& Database);

  // Opens at (0, 160), 136 x 80, without animation, listing the Enemies that are present with
  // HP other than 0, the cursor active on the first row; with no such enemy there is no row and
  // the cursor stays hidden.
  void OpenFor(std::span<TLcfgUnitItem* const> Enemies);
  // The enemy position (from 0) of the row under the cursor; -1 with no row.
  int32_t SelectedEnemy() const;

 protected:
  void DrawItem(int32_t X, int32_t Y, int32_t I) override;

 private:
  struct TRow {
    int32_t Position;
    // Taken when the list opens: the enemies may change or go while the window still scrolls.
    std::string Name;
  };

  const TLcfDataBase& Database_;
  std::vector<TRow> Rows_;
};
