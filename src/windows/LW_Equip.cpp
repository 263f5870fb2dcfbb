/*
 * Runs the equipment screen. A slot window picks the slot, the list below offers what that slot
 * can take, the parameter window compares values, and a help line describes the item under the
 * cursor. While the slot window is active, Update follows the slot, enters the list, closes the
 * screen or asks for another member. While the list is active, each new cursor row is previewed on
 * the actor, and a decision or a cancel first puts the saved equipment back. The actor is looked
 * up by id on every use, so ChangeActor only swaps the id and redraws.
 */
#include "windows/LW_Equip.h"

#include <string>
#include <utility>

#include "database/LD_DataBase.h"
#include "devices/MultiInput.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Player.h"
#include "windows/ListLayout.h"

namespace {

constexpr int32_t NormalColor = 0, TermColor = 1, RaisedColor = 2, LoweredColor = 3;
constexpr TRect ParamPlace{0, 32, 124, 128}, SlotPlace{124, 32, 320, 128}, ListPlace{0, 128, 320, 240};
constexpr int32_t ListColumns = 2, SlotRows = SlotCount;
// Terms at x 8, the noted values at 68, the arrow at 86, the previewed values at 98.
constexpr int32_t TermX = 8, NotedX = 68, ArrowX = 86, PreviewX = 98, FirstParamY = 24, ParamStep = 16;
// Three digits are 18 pixels wide; their shadow reaches one column further.
constexpr TRect PreviewColumn{PreviewX, FirstParamY, PreviewX + 19, FirstParamY + 4 * ParamStep};
constexpr int32_t SlotNameOffset = 60;

// Against a noted 30, a preview of 35 draws in the raised colour, 25 in the lowered colour and 30
// in the normal colour.
int32_t ComparisonColor(int32_t Previewed, int32_t Noted) {
  if (Previewed < Noted) return LoweredColor;
  return Previewed > Noted ? RaisedColor : NormalColor;
}

void SetupAt(TLcfWindow& Window, const TRect& Place) {
  Window.Setup(Place.Left, Place.Top, Place.Width(), Place.Height(), false);
}

}  // namespace

// ---- Parameters ----------------------------------------------------------------------------------

TLcfEquipSubWindow1::TLcfEquipSubWindow1(const TWindowContext& Context, const TLcfDataBase& Database,
                                         const TLcfgPlayer& Actors)
    : TLcfWindow(Context), Database_(Database), Actors_(Actors) {}

std::array<int32_t, TLcfEquipSubWindow1::ParamCount> TLcfEquipSubWindow1::Current() const {
  // The values are read from the actor on each call, so during a preview they reflect the
  // equipment the actor is wearing at that moment.
  const TLcfgPlayerItem& Actor = Actors_.ItemById(ActorId_);
  return {Actor.Attack(Database_), Actor.Defense(Database_), Actor.Spirit(Database_), Actor.Agility(Database_)};
}

void TLcfEquipSubWindow1::Refresh() {
  TLcfWindow::Refresh();
  if (!Exists()) return;
  // The values noted here are the baseline for every comparison until the next Refresh.
  Noted_ = Current();
  const TLcfVocabulary& Terms = Database_.Vocabulary;
  const std::string* Names[ParamCount] = {&Terms.AttackTerm, &Terms.DefenseTerm, &Terms.SpiritTerm, &Terms.AgilityTerm};
  DrawText(8, 8, Actors_.ItemById(ActorId_).GetName(Database_), NormalColor, true);
  for (int32_t P = 0; P < ParamCount; ++P) {
    const int32_t Y = FirstParamY + ParamStep * P;
    DrawText(TermX, Y, *Names[P], TermColor, true);
    DrawText(NotedX, Y, FormatNumber("%3d", Noted_[size_t(P)]), NormalColor, true);
    DrawText(ArrowX, Y, "->", TermColor, true);
  }
}

void TLcfEquipSubWindow1::UpdateComparison(bool Previewing) {
  if (!Exists()) return;
  // The column's background is copied back from the frame layer and its text is cleared, so
  // earlier previewed numbers are wiped.
  ImageSheet().CopyFrom(PreviewColumn.Left, PreviewColumn.Top, PreviewColumn, FrameLayerSheet());
  ContentsSheet().FillArea(PreviewColumn, 0);
  if (!Previewing) return;
  const auto Values = Current();
  for (int32_t P = 0; P < ParamCount; ++P) {
    const int32_t Value = Values[size_t(P)];
    DrawText(PreviewX, FirstParamY + ParamStep * P, FormatNumber("%3d", Value),
             ComparisonColor(Value, Noted_[size_t(P)]), true);
  }
}

// ---- Slots ---------------------------------------------------------------------------------------

TLcfEquipSubWindow2::TLcfEquipSubWindow2(const TWindowContext& Context, const TLcfDataBase& Database,
                                         const TLcfgPlayer& Actors)
    : TLcfWindow(Context), Database_(Database), Actors_(Actors) {}

void TLcfEquipSubWindow2::DrawItem(int32_t X, int32_t Y, int32_t I) {
  const TLcfVocabulary& Terms = Database_.Vocabulary;
  const TLcfgPlayerItem& Actor = Actors_.ItemById(ActorId_);
  const bool TwoWeapons = Actor.Record(Database_).TwoWeapons;
  const std::string* Labels[SlotRows] = {&Terms.WeaponSlot, TwoWeapons ? &Terms.WeaponSlot : &Terms.ShieldSlot,
                                         &Terms.ArmorSlot, &Terms.HelmetSlot, &Terms.AccessorySlot};
  DrawText(X, Y, *Labels[I], TermColor);
  // An empty slot, or an id the database's items do not hold, shows its label alone.
  if (const TLcfItemItem* Item = Database_.Items.Find(Actor.EquipmentAt(I)))
    DrawText(X + SlotNameOffset, Y, Item->Name, NormalColor);
}

// ---- The screen ----------------------------------------------------------------------------------

TLcfEquipWindow::TLcfEquipWindow(const TWindowContext& Context, const TLcfDataBase& Database, TLcfgPartyInfo& Party,
                                 TLcfgPlayer& Actors)
    : TLcfWindow(Context),
      Database_(Database),
      Party_(Party),
      Actors_(Actors),
      HelpWindow_(Context),
      ParamWindow_(Context, Database, Actors),
      SlotWindow_(Context, Database, Actors) {}

TLcfgPlayerItem& TLcfEquipWindow::Actor() const { return Actors_.ItemById(ActorId_); }

bool TLcfEquipWindow::EquipmentLocked() const { return Actor().Record(Database_).EquipmentLocked; }

void TLcfEquipWindow::ShowFor(int32_t ActorId) {
  Actors_.ItemById(ActorId);  // an actor the game lacks stops here, before any window opens
  SetColumns(ListColumns);
  // Slot, member request and preview mark start fresh on each opening; -1 matches no row, so the
  // first row entered is always previewed.
  Slot_ = 0;
  MemberStep_ = 0;
  LastPreview_ = -1;
  ListLayout::ShowHelpLine(HelpWindow_);
  SetupAt(ParamWindow_, ParamPlace);
  SetupAt(SlotWindow_, SlotPlace);
  SlotWindow_.SetItemCount(SlotRows);
  SetupAt(*this, ListPlace);
  // ChangeActor refreshes all three windows, so they must already be set up here.
  ChangeActor(ActorId);
  SlotWindow_.SetActive(true);
  UpdateHelp();
}

void TLcfEquipWindow::ChangeActor(int32_t ActorId) {
  // The lookup comes first, as in ShowFor, before any state changes. The sub-windows get the id
  // before their Refresh, because their drawing reads it. The slot stays where it was.
  Actors_.ItemById(ActorId);
  ActorId_ = ActorId;
  ParamWindow_.SetActor(ActorId);
  SlotWindow_.SetActor(ActorId);
  ParamWindow_.Refresh();
  SlotWindow_.Refresh();
  RefreshList();
  UpdateHelp();
}

// The request is returned and cleared in one step, so each step is acted on once.
int32_t TLcfEquipWindow::TakeMemberStep() { return std::exchange(MemberStep_, 0); }

int32_t TLcfEquipWindow::Candidate(int32_t I) const {
  return Actor().EquipCandidate(Database_, Party_, Slot_, I);
}

void TLcfEquipWindow::RefreshList() {
  // A locked actor gets an empty list; the cursor goes back to the first row, scrolled to the top.
  SetItemCount(EquipmentLocked() ? 0 : Actor().EquipCandidateCount(Database_, Party_, Slot_));
  SetIndex(0);
  SetTopRow(0);
}

void TLcfEquipWindow::DrawItem(int32_t X, int32_t Y, int32_t I) {
  // A candidate the database's items do not hold draws nothing, and the row stays blank.
  const TLcfItemItem* Item = Database_.Items.Find(Candidate(I));
  if (!Item) return;
  DrawText(X, Y, Item->Name, NormalColor);
  DrawText(X + ListLayout::FigureOffset, Y, FormatNumber(": %2d", Party_.HeldCount(Item->Id)), NormalColor);
}

void TLcfEquipWindow::UpdateHelp() {
  int32_t ItemId = 0;
  // In the slot phase the help describes what the slot holds; in the list it describes the
  // candidate under the cursor, and nothing when the cursor is past the last row.
  if (SlotWindow_.IsActive())
    ItemId = Actor().EquipmentAt(Slot_);
  else if (Index() < ItemCount())
    ItemId = Candidate(Index());
  const TLcfItemItem* Item = Database_.Items.Find(ItemId);
  HelpWindow_.SetText(Item ? Item->Description : std::string());
}

void TLcfEquipWindow::RestoreSaved() { Actor().Equipment = Saved_; }

// A preview is the saved equipment with the candidate in the slot, so leaving the list or
// moving on restores exactly what the actor wore, whatever the candidate displaced.
void TLcfEquipWindow::Preview() {
  RestoreSaved();
  Actor().SetEquipmentRaw(Database_, Slot_, Candidate(Index()));
  ParamWindow_.UpdateComparison(true);
  // Remembering the row means Update previews again only when the cursor moves.
  LastPreview_ = Index();
}

void TLcfEquipWindow::Update() {
  if (!Exists()) return;
  TLcfWindow::Update();
  UpdateHelp();
  SlotWindow_.Update();
  // The -1 set on entering the list makes the next frame preview row 0, because in the frame of
  // the decision this check ran before the list became active.
  if (IsActive() && Index() != LastPreview_) Preview();
  // One choice a frame: a decision that passes from one window to the other is not taken twice.
  if (SlotWindow_.IsActive())
    UpdateSlotChoice();
  else if (IsActive())
    UpdateListChoice();
}

void TLcfEquipWindow::UpdateSlotChoice() {
  TSystemSounds& Sounds = Context_.Sounds;
  const uint16_t Pressed = Context_.Input.Trigger;
  // The list follows the slot under the cursor, so it shows that slot's candidates before any
  // decision.
  if (SlotWindow_.Index() != Slot_) {
    Slot_ = SlotWindow_.Index();
    RefreshList();
  }
  if (Pressed & GameButton::Decision) {
    if (EquipmentLocked()) {
      Sounds.PlaySystemSound(ESystemSound::Buzzer);
      return;
    }
    Sounds.PlaySystemSound(ESystemSound::Decision);
    // The equipment saved here is what every preview and every cancel restores.
    Saved_ = Actor().Equipment;
    SlotWindow_.SetActive(false);
    SetActive(true);
    LastPreview_ = -1;
  } else if (Pressed & GameButton::Cancel) {
    Sounds.PlaySystemSound(ESystemSound::Cancel);
    Close();
  } else if ((Pressed & (GameButton::Right | GameButton::Left)) && Party_.MemberCount() >= 2) {
    Sounds.PlaySystemSound(ESystemSound::Cursor);
    MemberStep_ = (Pressed & GameButton::Right) ? 1 : -1;
  }
}

void TLcfEquipWindow::UpdateListChoice() {
  TSystemSounds& Sounds = Context_.Sounds;
  const uint16_t Pressed = Context_.Input.Trigger;
  const bool Decided = Pressed & GameButton::Decision;
  if (!Decided && !(Pressed & GameButton::Cancel)) return;
  Sounds.PlaySystemSound(Decided ? ESystemSound::Decision : ESystemSound::Cancel);
  // The choice is read first, because RefreshList below moves the cursor back to row 0.
  const int32_t Chosen = Candidate(Index());
  SetCursorVisible(false);
  SlotWindow_.SetActive(true);
  // The preview is undone first. A decision then equips through Equip, which, unlike the raw
  // preview, is given the party, and the parameters are noted anew; a cancel leaves the saved
  // equipment on.
  RestoreSaved();
  if (Decided) {
    Actor().Equip(Database_, Party_, Slot_, Chosen);
    ParamWindow_.Refresh();
    SlotWindow_.Refresh();
  }
  RefreshList();
  // The previewed column is cleared once the list is left.
  ParamWindow_.UpdateComparison(false);
  UpdateHelp();
}

void TLcfEquipWindow::Draw() {
  if (!Exists()) return;
  TLcfWindow::Draw();
  HelpWindow_.Draw();
  ParamWindow_.Draw();
  SlotWindow_.Draw();
}

void TLcfEquipWindow::Close() {
  // The owned windows close with the list, just as Draw draws them after it.
  HelpWindow_.Close();
  ParamWindow_.Close();
  SlotWindow_.Close();
  TLcfWindow::Close();
}
