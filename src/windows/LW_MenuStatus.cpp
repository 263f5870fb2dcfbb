/*
 * Builds the menu's party panels. TPartyFaces loads one face sheet per slot from the game folder.
 * TLcfPartyPanel lays out one row per member, with a cursor cell whose height and count change for
 * whole-party or single-member targets, and the two subclasses fill each row with fixed text
 * cells. SetupPanel resets both target modes, so it runs before CoverWholeParty or CoverMember.
 * TLcfMenuStatusWindow2 also places and fills two small windows for the name and count of what is
 * being used, and draws and closes them together with itself.
 */
#include "windows/LW_MenuStatus.h"

#include <algorithm>
#include <cstdio>

#include "data/GameFolder.h"
#include "database/LD_DataBase.h"
#include "graphics/PrismBoard.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Player.h"

namespace {

constexpr int32_t NormalColor = 0, TermColor = 1;
constexpr int32_t PanelMargin = 64, CellTop = 8, MemberCellHeight = 48;
// The cell over the whole party ends where the last member's cell ends.
constexpr int32_t RowGap = TLcfPartyPanel::RowHeight - MemberCellHeight;
constexpr int32_t StatusItemWidth = 160, TargetItemWidth = 112;
constexpr TRect NamePlace{0, 0, 136, 32}, CountPlace{0, 32, 136, 64};
// Experience no level can add to.
constexpr const char* NoNextLevel = "------/------";

struct TCell {
  int32_t X, Y;
  std::string Text;
  int32_t Color;
};

}  // namespace

// ---- Faces ---------------------------------------------------------------------------------------

void TPartyFaces::Load(const TGameFolder& Folder, const TLcfDataBase& Db, const TLcfgPartyInfo& Party,
                       const TLcfgPlayer& Actors) {
  for (int32_t Slot = 0; Slot < Slots; ++Slot) {
    TPrismSheet& Sheet = Faces_[size_t(Slot)];
    Sheet.SetSize(TLcfgPartyInfo::FaceSize, TLcfgPartyInfo::FaceSize);
    // Each slot is cleared first, so a slot without a member or a picture keeps no face from an
    // earlier load.
    Sheet.Clear();
    Sheet.Transparent = true;
    const auto Cell = Party.FaceCell(Db, Actors, Slot);
    // A slot with no face cell or no file name stays cleared.
    if (!Cell || Cell->FileName.empty()) continue;
    // When no file is found the sheet also stays cleared; otherwise the picture is read from the
    // file at the cell's X and Y.
    if (const auto File = Folder.FindAsset(Cell->FileName, "data", EAssetList::Image))
      Sheet.LoadFromFile(*File, {Cell->X, Cell->Y}, false);
  }
}

// ---- The panel -----------------------------------------------------------------------------------

TLcfPartyPanel::TLcfPartyPanel(const TWindowContext& Context, const TLcfDataBase& Database,
                               const TLcfgPartyInfo& Party, const TLcfgPlayer& Actors, const TSkillRules& Rules,
                               TPartyFaces& Faces)
    : TLcfWindow(Context), Database_(Database), Party_(Party), Actors_(Actors), Rules_(Rules), Faces_(Faces) {}

void TLcfPartyPanel::SetupPanel(const TRect& Place, int32_t ItemWidth) {
  SetColumns(1);
  Setup(Place.Left, Place.Top, Place.Width(), Place.Height(), false);
  SetLeftMargin(PanelMargin);
  SetItemWidth(ItemWidth);
  SetItemCount(MemberCount());
  CellHeight_ = MemberCellHeight;
  WholeParty_ = false;
  FixedSlot_ = -1;
}

void TLcfPartyPanel::CoverWholeParty() {
  WholeParty_ = true;
  // The single cell spans every row minus the trailing gap: 3 members give 58 * 3 - 10 = 164
  // pixels, and 1 member gives 48. The max keeps 48 for an empty party, where the sum would be
  // -10.
  CellHeight_ = std::max(MemberCellHeight, RowHeight * MemberCount() - RowGap);
  SetItemCount(1);
}

void TLcfPartyPanel::CoverMember(int32_t Slot) {
  // The slot is clamped into the party, so CoverMember(5) with 3 members fixes row 2, and an empty
  // party gives 0; the top margin then moves the one cell down to that row, for slot 2 to 58 * 2 +
  // 8 = 124.
  FixedSlot_ = std::clamp(Slot, 0, std::max(0, MemberCount() - 1));
  SetTopMargin(RowHeight * FixedSlot_ + CellTop);
  SetItemCount(1);
}

// Capped at the four face slots, so the panel has at most four rows.
int32_t TLcfPartyPanel::MemberCount() const { return std::min(Party_.MemberCount(), TPartyFaces::Slots); }

const TLcfgPlayerItem& TLcfPartyPanel::Member(int32_t Slot) const { return *Party_.GetMember(Actors_, Slot); }

TRect TLcfPartyPanel::CursorRect(int32_t I) const {
  const int32_t Left = LeftMargin() - 4;
  // Rows sit RowHeight apart below the top margin, counted from the first visible row. The cell
  // starts 4 pixels left of the margin and is 8 wider than the item: with a margin of 64 and a
  // width of 160, it spans 60 to 228.
  const int32_t Top = (I - TopRow()) * RowHeight + TopMargin();
  return {Left, Top, Left + ItemWidth() + 8, Top + CellHeight_};
}

void TLcfPartyPanel::Refresh() {
  TLcfWindow::Refresh();
  for (int32_t Slot = 0; Slot < MemberCount(); ++Slot) DrawMember(Slot, RowHeight * Slot);
}

void TLcfPartyPanel::Draw() {
  TLcfWindow::Draw();
  // Faces go straight onto the board at the window's position after the frame, on every call, and
  // only while the window exists.
  if (!Exists()) return;
  for (int32_t Slot = 0; Slot < MemberCount(); ++Slot) {
    TPrismSheet& Face = Faces_.Face(Slot);
    if (Face.Width() <= 0) continue;
    Context_.Board.Draw(X() + FaceInset, Y() + RowHeight * Slot + FaceInset, Face.GetBounds(), Face);
  }
}

// ---- The status panel ----------------------------------------------------------------------------

void TLcfMenuStatusWindow1::ShowStatus() {
  SetupPanel(Place, StatusItemWidth);
  Refresh();
}

void TLcfMenuStatusWindow1::DrawMember(int32_t Slot, int32_t Top) {
  const TLcfgPlayerItem& Actor = Member(Slot);
  const TLcfVocabulary& Terms = Database_.Vocabulary;
  const int32_t Id = Actor.Id, MaxHp = Rules_.MaxHp(Id), MaxSp = Rules_.MaxSp(Id);
  char Exp[32];
  // Below the highest reachable level, the current experience shows over the next level's total,
  // each padded to six characters; at that level the fixed dashes take their place.
  if (Actor.Level < Actor.MaxReachableLevel(Database_))
    std::snprintf(Exp, sizeof Exp, "%6d/%6d", Actor.Exp, Actor.NextLevelExp(Database_));
  else
    std::snprintf(Exp, sizeof Exp, "%s", NoNextLevel);
  // Each cell has a fixed x in the panel and a y below the row top: the name and title at +8, the
  // level, condition and HP at +24, and the experience and SP at +40.
  const TCell Cells[] = {
      {64, Top + 8, Rules_.ActorName(Id), NormalColor},
      {152, Top + 8, Actor.GetTitle(Database_), NormalColor},
      {64, Top + 24, Terms.LevelShort, TermColor},
      {64, Top + 40, Terms.ExpShort, TermColor},
      {170, Top + 24, Terms.HpShort, TermColor},
      {170, Top + 40, Terms.SpShort, TermColor},
      {76, Top + 24, FormatNumber("%2d", Actor.Level), NormalColor},
      {106, Top + 24, Rules_.StateName(Id), Rules_.StateColor(Id)},
      {76, Top + 40, Exp, NormalColor},
      {182, Top + 24, FormatNumber("%3d", Actor.Hp), HpColor(Actor.Hp, MaxHp)},
      {182, Top + 40, FormatNumber("%3d", Actor.Sp), SpColor(Actor.Sp, MaxSp)},
      {200, Top + 24, FormatNumber("/%3d", MaxHp), NormalColor},
      {200, Top + 40, FormatNumber("/%3d", MaxSp), NormalColor},
  };
  for (const TCell& Cell : Cells) DrawText(Cell.X, Cell.Y, Cell.Text, Cell.Color, true);
}

// ---- The target panel ----------------------------------------------------------------------------

TLcfMenuStatusWindow2::TLcfMenuStatusWindow2(const TWindowContext& Context, const TLcfDataBase& Database,
                                             const TLcfgPartyInfo& Party, const TLcfgPlayer& Actors,
                                             const TSkillRules& Rules, TPartyFaces& Faces)
    : TLcfPartyPanel(Context, Database, Party, Actors, Rules, Faces), NameWindow_(Context), CountWindow_(Context) {}

void TLcfMenuStatusWindow2::ShowTargets() {
  // On each call both small windows are closed, then placed again at their fixed rectangles
  // without animation.
  for (TLcfWindow* Small : {&NameWindow_, &CountWindow_}) Small->Close();
  NameWindow_.Setup(NamePlace.Left, NamePlace.Top, NamePlace.Width(), NamePlace.Height(), false);
  CountWindow_.Setup(CountPlace.Left, CountPlace.Top, CountPlace.Width(), CountPlace.Height(), false);
  SetupPanel(Place, TargetItemWidth);
}

void TLcfMenuStatusWindow2::ShowUse(const std::string& Name, const std::string& Label, const char* Format,
                                    int32_t Figure, int32_t FigureX) {
  // Each window is refreshed before its text is drawn, as in the panel's own Refresh, so the text
  // goes onto the fresh contents.
  Refresh();
  NameWindow_.Refresh();
  NameWindow_.DrawText(8, 8, Name, NormalColor, true);
  CountWindow_.Refresh();
  CountWindow_.DrawText(8, 8, Label, TermColor, true);
  CountWindow_.DrawText(FigureX, 8, FormatNumber(Format, Figure), NormalColor, true);
}

void TLcfMenuStatusWindow2::DrawMember(int32_t Slot, int32_t Top) {
  const TLcfgPlayerItem& Actor = Member(Slot);
  const TLcfVocabulary& Terms = Database_.Vocabulary;
  const int32_t Id = Actor.Id, MaxHp = Rules_.MaxHp(Id), MaxSp = Rules_.MaxSp(Id);
  // The narrower target row drops the title and experience; the condition moves under the level,
  // and HP and SP move to x 122.
  const TCell Cells[] = {
      {64, Top + 8, Rules_.ActorName(Id), NormalColor},
      {64, Top + 24, Terms.LevelShort, TermColor},
      {122, Top + 24, Terms.HpShort, TermColor},
      {122, Top + 40, Terms.SpShort, TermColor},
      {76, Top + 24, FormatNumber("%2d", Actor.Level), NormalColor},
      {64, Top + 40, Rules_.StateName(Id), Rules_.StateColor(Id)},
      {134, Top + 24, FormatNumber("%3d", Actor.Hp), HpColor(Actor.Hp, MaxHp)},
      {134, Top + 40, FormatNumber("%3d", Actor.Sp), SpColor(Actor.Sp, MaxSp)},
      {152, Top + 24, FormatNumber("/%3d", MaxHp), NormalColor},
      {152, Top + 40, FormatNumber("/%3d", MaxSp), NormalColor},
  };
  for (const TCell& Cell : Cells) DrawText(Cell.X, Cell.Y, Cell.Text, Cell.Color, true);
}

void TLcfMenuStatusWindow2::Draw() {
  TLcfPartyPanel::Draw();
  NameWindow_.Draw();
  CountWindow_.Draw();
}

void TLcfMenuStatusWindow2::Close() {
  // The small windows are closed along with the panel, since the panel owns them.
  NameWindow_.Close();
  CountWindow_.Close();
  TLcfPartyPanel::Close();
}
