/*
 * Shows one actor's skills in two columns with a help line, and in the menu a status line as well.
 * ShowFor sets the actor, places the windows according to the current scene, sets one row per
 * skill and activates the list. DrawItem and the status line get colours, costs and names from
 * TSkillRules and the database. Update keeps the help text on the skill under the cursor every
 * frame. Draw and Close pass on to the owned help and status windows.
 */
#include "windows/LW_Skill.h"

#include <cstdint>

#include "database/LD_DataBase.h"
#include "state/LGD_Player.h"
#include "state/LGD_System.h"
#include "windows/ListLayout.h"

namespace {

constexpr TRect MenuStatusLine{0, 32, 320, 64};
constexpr TRect MenuSkillList{0, 64, 320, 240};

constexpr int32_t NormalColor = 0, TermColor = 1, LowColor = 4, NoneLeftColor = 5;
constexpr int32_t StatusLineY = 8;

struct TStatusCell {
  int32_t X;
  std::string Text;
  int32_t Color;
};

}  // namespace

// None-left is checked first, so a low maximum cannot hide it. With MaxHp 100, HP 25 is low and HP
// 26 is normal. With MaxHp 3 the quarter is 0, so any positive HP is normal.
int32_t HpColor(int32_t Hp, int32_t MaxHp) {
  if (Hp <= 0) return NoneLeftColor;
  return Hp <= MaxHp / 4 ? LowColor : NormalColor;
}

// Never gives the none-left colour. With MaxSp 0 the result is always normal, even at SP 0.
int32_t SpColor(int32_t Sp, int32_t MaxSp) { return MaxSp > 0 && Sp <= MaxSp / 4 ? LowColor : NormalColor; }

TLcfSkillWindow::TLcfSkillWindow(const TWindowContext& Context, const TLcfDataBase& Database,
                                 const TLcfgSystem& System, const TLcfgPlayer& Actors, const TSkillRules& Rules)
    : TLcfWindow(Context),
      Database_(Database),
      System_(System),
      Actors_(Actors),
      Rules_(Rules),
      HelpWindow_(Context),
      StatusWindow_(Context) {}

const TLcfgPlayerItem& TLcfSkillWindow::Actor() const { return Actors_.ItemById(ActorId_); }

void TLcfSkillWindow::ShowFor(int32_t ActorId) {
  ActorId_ = ActorId;
  const TLcfgPlayerItem& Shown = Actor();
  SetColumns(ListLayout::Columns);
  ListLayout::ShowHelpLine(HelpWindow_);
  // Only the menu scene gets the status line; any other scene puts the list in the lower third.
  if (System_.SceneId == ListLayout::MenuSceneId) {
    ListLayout::SetupAt(StatusWindow_, MenuStatusLine);
    DrawStatusLine();
    ListLayout::SetupAt(*this, MenuSkillList);
  } else {
    // A status line left from the menu must not stay over a battle.
    StatusWindow_.Close();
    ListLayout::SetupAt(*this, ListLayout::LowerThird);
  }
  SetItemCount(Shown.SkillCount());
  SetActive(true);
  Refresh();
  // Comes after the list is set up, so the help line shows the description of the first skill at
  // once.
  UpdateHelp();
}

void TLcfSkillWindow::DrawStatusLine() {
  const TLcfgPlayerItem& Shown = Actor();
  const TLcfVocabulary& Terms = Database_.Vocabulary;
  const int32_t MaxHp = Rules_.MaxHp(ActorId_), MaxSp = Rules_.MaxSp(ActorId_);
  const TStatusCell Cells[] = {
      {8, Rules_.ActorName(ActorId_), NormalColor},
      {88, Terms.LevelShort, TermColor},
      {100, FormatNumber("%2d", Shown.Level), NormalColor},
      {132, Rules_.StateName(ActorId_), Rules_.StateColor(ActorId_)},
      {192, Terms.HpShort, TermColor},
      {204, FormatNumber("%3d", Shown.Hp), HpColor(Shown.Hp, MaxHp)},
      {222, FormatNumber("/%3d", MaxHp), NormalColor},
      {258, Terms.SpShort, TermColor},
      {270, FormatNumber("%3d", Shown.Sp), SpColor(Shown.Sp, MaxSp)},
      {288, FormatNumber("/%3d", MaxSp), NormalColor},
  };
  for (const TStatusCell& Cell : Cells) StatusWindow_.DrawText(Cell.X, StatusLineY, Cell.Text, Cell.Color, true);
}

int32_t TLcfSkillWindow::SelectedSkill() const { return Actor().SkillAt(Index()); }

void TLcfSkillWindow::SelectSkill(int32_t SkillId) {
  const TLcfgPlayerItem& Shown = Actor();
  // Searches from the end, so a skill listed twice selects its later place.
  for (int32_t I = Shown.SkillCount() - 1; I >= 0; --I) {
    if (Shown.SkillAt(I) == SkillId) {
      SetIndex(I);
      return;
    }
  }
}

void TLcfSkillWindow::UpdateHelp() {
  // An actor with no skills still leaves index 0, which is not below a count of 0, so the help
  // line is emptied.
  const bool OnSkill = Index() < ItemCount();
  HelpWindow_.SetText(OnSkill ? Database_.Skills.ItemById(SelectedSkill()).Description : std::string());
}

int32_t TLcfSkillWindow::SkillCost(int32_t SkillId) const {
  const int32_t Cost = Database_.Skills.ItemById(SkillId).SpCost;
  // Widened: a cost read from a damaged database may be the largest 32-bit value.
  return Rules_.HasHalfSpCost(ActorId_) ? int32_t((int64_t(Cost) + 1) / 2) : Cost;
}

void TLcfSkillWindow::DrawItem(int32_t X, int32_t Y, int32_t I) {
  const int32_t SkillId = Actor().SkillAt(I);
  const int32_t Color = Rules_.CanUseSkill(ActorId_, SkillId) ? ListLayout::UsableColor : ListLayout::UnusableColor;
  DrawText(X, Y, Database_.Skills.ItemById(SkillId).Name, Color);
  // The cost appears after a minus sign in three columns, so 12 shows as "- 12".
  DrawText(X + ListLayout::FigureOffset, Y, FormatNumber("-%3d", SkillCost(SkillId)), Color);
}

void TLcfSkillWindow::Update() {
  TLcfWindow::Update();
  if (IsOpen()) UpdateHelp();
}

void TLcfSkillWindow::Draw() {
  TLcfWindow::Draw();
  // The help and status windows are drawn after the list, so they paint over it.
  HelpWindow_.Draw();
  StatusWindow_.Draw();
}

void TLcfSkillWindow::Close() {
  HelpWindow_.Close();
  StatusWindow_.Close();
  TLcfWindow::Close();
}
