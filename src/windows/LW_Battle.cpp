#include "windows/LW_Battle.h"

#include <algorithm>

#include "database/LD_DataBase.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Player.h"
#include "state/LGD_Unit.h"
#include "windows/LW_Skill.h"

namespace {

// The battle's windows share the lower third of the screen: the panels are as high as it.
constexpr int32_t LowerThirdTop = 160, LowerThirdHeight = 80;
constexpr int32_t MessageWidth = 320, StatusWidth = 244, MonsterWidth = 136;

constexpr int32_t NormalColor = 0, TermColor = 1;

// One piece of a status row: its offset from the row's start, text and colour.
struct TStatusCell {
  int32_t Offset;
  std::string Text;
  int32_t Color;
};

}  // namespace

// ---- Narration ---------------------------------------------------------------------------------

TLcfBattleMessageWindow::TLcfBattleMessageWindow(const TWindowContext& Context) : TLcfWindow(Context) {}

void TLcfBattleMessageWindow::Clear() { ClearFrom(0); }

void TLcfBattleMessageWindow::ClearFrom(int32_t From) {
  for (int32_t I = std::max(From, 0); I < LineCount; ++I) {
    Lines_[size_t(I)].clear();
    if (Exists()) RedrawLine(I);
  }
}

void TLcfBattleMessageWindow::SetLine(int32_t Index, const std::string& Text) {
  if (Index < 0 || Index >= LineCount) return;
  Lines_[size_t(Index)] = Text;
  if (IsOpen()) {
    RedrawLine(Index);
  } else {
    ShowOpen();
  }
}

void TLcfBattleMessageWindow::Hide() { Close(); }

const std::string& TLcfBattleMessageWindow::Line(int32_t Index) const {
  static const std::string None;
  return Index >= 0 && Index < LineCount ? Lines_[size_t(Index)] : None;
}

void TLcfBattleMessageWindow::ShowOpen() {
  Setup(0, LowerThirdTop, MessageWidth, LowerThirdHeight, false);
  SetItemCount(LineCount);
  Refresh();
}

// The line's cell is cleared and drawn alone: a line drawn past the right edge is cut at its
// cell, inside the frame.
void TLcfBattleMessageWindow::RedrawLine(int32_t Index) {
  const TRect Place = ItemRect(Index);
  ContentsSheet().FillArea(Place, 0);
  DrawItem(Place.Left + 4, Place.Top, Index);
  DrawCell(Index, false);
}

void TLcfBattleMessageWindow::DrawItem(int32_t X, int32_t Y, int32_t I) {
  DrawText(X, Y, Line(I), NormalColor);
}

// ---- Party status ------------------------------------------------------------------------------

TLcfBattleStatusWindow::TLcfBattleStatusWindow(const TWindowContext& Context, const TLcfDataBase& Database,
                                               const TLcfgPartyInfo& Party, const TLcfgPlayer& Actors,
                                               const TSkillRules& Rules)
    : TLcfWindow(Context), Database_(Database), Party_(Party), Actors_(Actors), Rules_(Rules) {}

void TLcfBattleStatusWindow::OpenAt(int32_t X) { Open(X, LowerThirdTop, StatusWidth, LowerThirdHeight, false); }

void TLcfBattleStatusWindow::MoveTo(int32_t X) { TLcfWindow::MoveTo(X, Y()); }

void TLcfBattleStatusWindow::Refresh() {
  SetItemCount(Party_.MemberCount());
  TLcfWindow::Refresh();
}

void TLcfBattleStatusWindow::DrawItem(int32_t X, int32_t Y, int32_t I) {
  const TLcfgPlayerItem* Member = Party_.GetMember(Actors_, I);
  if (!Member) return;
  const int32_t ActorId = Member->Id;
  const TLcfVocabulary& Terms = Database_.Vocabulary;
  const int32_t MaxHp = Rules_.MaxHp(ActorId), MaxSp = Rules_.MaxSp(ActorId);
  // Offsets from the row's start at x 8. Numbers too wide for three digits run into their
  // neighbours and are cut at the row's end, as the panel has no more room.
  const TStatusCell Cells[] = {
      {0, Rules_.ActorName(ActorId), NormalColor},
      {82, Rules_.StateName(ActorId), Rules_.StateColor(ActorId)},
      {138, Terms.HpShort, TermColor},
      {150, FormatNumber("%3d", Member->Hp), HpColor(Member->Hp, MaxHp)},
      {168, FormatNumber("/%3d", MaxHp), NormalColor},
      {198, Terms.SpShort, TermColor},
      {210, FormatNumber("%3d", Member->Sp), SpColor(Member->Sp, MaxSp)},
  };
  for (const TStatusCell& Cell : Cells) DrawText(X + Cell.Offset, Y, Cell.Text, Cell.Color);
}

// ---- Enemies to strike -------------------------------------------------------------------------

TLcfBattleMonsterWindow::TLcfBattleMonsterWindow(const TWindowContext& Context, const TLcfDataBase& Database)
    : TLcfWindow(Context), Database_(Database) {}

void TLcfBattleMonsterWindow::OpenFor(std::span<TLcfgUnitItem* const> Enemies) {
  Rows_.clear();
  for (size_t Position = 0; Position < Enemies.size(); ++Position) {
    const TLcfgUnitItem* Enemy = Enemies[Position];
    if (Enemy && Enemy->Present && Enemy->Hp != 0) Rows_.push_back({int32_t(Position), Enemy->GetName(Database_)});
  }
  Setup(0, LowerThirdTop, MonsterWidth, LowerThirdHeight, false);
  SetItemCount(int32_t(Rows_.size()));
  Refresh();
  // A cursor needs a row to stand on.
  if (!Rows_.empty()) SetActive(true);
}

int32_t TLcfBattleMonsterWindow::SelectedEnemy() const {
  return Index() >= 0 && Index() < int32_t(Rows_.size()) ? Rows_[size_t(Index())].Position : -1;
}

void TLcfBattleMonsterWindow::DrawItem(int32_t X, int32_t Y, int32_t I) {
  if (I >= 0 && I < int32_t(Rows_.size())) DrawText(X, Y, Rows_[size_t(I)].Name, NormalColor);
}
