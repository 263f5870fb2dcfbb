// The menu's windows: the two party panels, the teleport list, the equipment screen and the
// end-game question, as pictures against hand-placed expectations.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>
#include <string>

#include "WindowFixture.h"
#include "database/LD_DataBase.h"
#include "maps/LD_MapTree.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Player.h"
#include "state/LGD_Teleport.h"
#include "windows/LW_End.h"
#include "windows/LW_Equip.h"
#include "windows/LW_MenuStatus.h"
#include "windows/LW_Teleport.h"

namespace {

// Ann (actor 1) has 80 HP and 40 SP at most and is poisoned (colour 2); Bob (actor 2) has 30 and
// 0 and is well (colour 0).
class TPanelRules : public TSkillRules {
 public:
  // Each query answers by id: 1 gets Ann's values and any other id gets Bob's.
  std::string ActorName(int32_t Id) const override { return Id == 1 ? "Ann" : "Bob"; }
  int32_t MaxHp(int32_t Id) const override { return Id == 1 ? 80 : 30; }
  int32_t MaxSp(int32_t Id) const override { return Id == 1 ? 40 : 0; }
  std::string StateName(int32_t Id) const override { return Id == 1 ? "Poison" : "Well"; }
  int32_t StateColor(int32_t Id) const override { return Id == 1 ? 2 : 0; }
  // No half cost and every skill allowed, so neither affects the panels tested here.
  bool HasHalfSpCost(int32_t) const override { return false; }
  bool CanUseSkill(int32_t, int32_t) const override { return true; }
};

// Ann, level 7 of 50, 20 HP (a quarter: colour 4), 30 SP, titled "Mage"; Bob at his last
// level (3), 30 HP, no SP. Both in the party.
class MenuPanelTest : public TWindowFixture {
 protected:
  // Database records hold the title and Bob's level cap; the state records hold levels,
  // experience, HP and SP. Faces_.Load runs last, after the party and actors it is given have been
  // filled.
  MenuPanelTest() {
    TLcfPlayerItem& AnnRecord = Database_.Actors.GetOrCreate(1);
    AnnRecord.Title = "Mage";
    // Bob's cap equals his level 3, which is why his experience reads "------/------" below.
    Database_.Actors.GetOrCreate(2).MaxLevel = 3;
    TLcfgPlayerItem& Ann = Actors_.GetOrCreate(1);
    Ann.Level = 7, Ann.Exp = 420, Ann.Hp = 20, Ann.Sp = 30;
    TLcfgPlayerItem& Bob = Actors_.GetOrCreate(2);
    Bob.Level = 3, Bob.Hp = 30, Bob.Sp = 0;
    Party_.AddMember(1);
    Party_.AddMember(2);
    TLcfVocabulary& Words = Database_.Vocabulary;
    // One-letter terms keep every label to one glyph, so the values after them sit at fixed x
    // positions.
    Words.LevelShort = "L", Words.ExpShort = "E", Words.HpShort = "H", Words.SpShort = "S";
    Faces_.Load(Folder_, Database_, Party_, Actors_);
  }

  TLcfDataBase Database_;
  TLcfgPlayer Actors_;
  TLcfgPartyInfo Party_;
  TPanelRules Rules_;
  TPartyFaces Faces_;
};

TEST_F(MenuPanelTest, TheStatusPanelShowsOneRowOfFiftyEightPixelsPerMember) {
  TLcfMenuStatusWindow1 Window(Context_, Database_, Party_, Actors_, Rules_, Faces_);
  Window.ShowStatus();
  char AnnExp[32];
  // The next-level experience comes from NextLevelExp rather than a literal, and the "%6d/%6d"
  // format matches the panel's layout.
  std::snprintf(AnnExp, sizeof AnnExp, "%6d/%6d", 420, Actors_.ItemById(1).NextLevelExp(Database_));
  // The panel is 232 wide, and the check on X below places it at 320 - 232 = 88, against the right
  // edge.
  auto Panel = FrameSheet(232, 240);
  const struct {
    int X, Y;
    const char* Text;
    int Color;
  } Cells[] = {
      {64, 8, "Ann", 0},     {152, 8, "Mage", 0},       {64, 24, "L", 1},     {64, 40, "E", 1},
      {170, 24, "H", 1},     {170, 40, "S", 1},         {76, 24, " 7", 0},    {106, 24, "Poison", 2},
      {76, 40, AnnExp, 0},   {182, 24, " 20", 4},       {182, 40, " 30", 0},  {200, 24, "/ 80", 0},
      {200, 40, "/ 40", 0},  {64, 66, "Bob", 0},        {64, 82, "L", 1},     {64, 98, "E", 1},
      {170, 82, "H", 1},     {170, 98, "S", 1},         {76, 82, " 3", 0},    {106, 82, "Well", 0},
      {76, 98, "------/------", 0}, {182, 82, " 30", 0}, {182, 98, "  0", 0}, {200, 82, "/ 30", 0},
      {200, 98, "/  0", 0},
  };
  // Bob's cells repeat Ann's 58 pixels lower (8 to 66, 24 to 82, 40 to 98), one row per member.
  for (const auto& Cell : Cells) Text(*Panel, Cell.X, Cell.Y, Cell.Text, Cell.Color);
  EXPECT_EQ(FirstDifference(Window.Image(), *Panel), "");
  EXPECT_EQ(Window.X(), 88);
  // ShowStatus leaves the cursor hidden; it appears only once the window is made active.
  EXPECT_FALSE(Window.IsCursorVisible());

  // The cursor cell of the second member: 168 x 48, 58 pixels below the first.
  Window.SetIndex(1);
  Window.SetActive(true);
  // The cell is 168 x 48 (60 to 228, 66 to 114), matching the 58-pixel row pitch minus a 10-pixel
  // gap.
  EXPECT_EQ(Window.CursorRect(1), (TRect{60, 66, 228, 114}));
  // Down from the last of two members wraps to index 0.
  Frame(Window, VirtualKey::Down);
  EXPECT_EQ(Window.Index(), 0);  // two members wrap round
}

TEST_F(MenuPanelTest, FacesAreDrawnOverTheWindowBesideTheirRows) {
  // Slot 1 holds Bob's face; it is filled with palette index 9, which is set to red, and the
  // palette is rebuilt so the 16-bit colours follow.
  TPrismSheet& BobFace = Faces_.Face(1);
  BobFace.FillArea(BobFace.GetBounds(), 9);
  BobFace.SetPaletteEntry(9, 255, 0, 0);
  BobFace.UpdatePalette();
  TLcfMenuStatusWindow1 Window(Context_, Database_, Party_, Actors_, Rules_, Faces_);
  Window.ShowStatus();
  Frame(Window);
  // Colors16 gives the board word for entry 9, the value the face's pixels must have on the board.
  const uint16_t Red = BobFace.Colors16()[9];
  // The face is 48 x 48 at window x 88 + 8 = 96 and Bob's row y 66, so it spans x 96 to 143 and y
  // 66 to 113. These four probes check two inside corners and the pixels just outside below and to
  // the left.
  EXPECT_EQ(Board().ScanLine(66)[96], Red);
  EXPECT_EQ(Board().ScanLine(113)[143], Red);
  EXPECT_NE(Board().ScanLine(114)[143], Red);
  EXPECT_NE(Board().ScanLine(66)[95], Red);
  // Ann has no face picture: the window shows through.
  EXPECT_EQ(Board().ScanLine(8)[96], WordOf(Window.Image().ScanLine(8)[8]));
}

TEST_F(MenuPanelTest, TheTargetPanelCoversTheWholePartyOrTheUserOnly) {
  // One window serves all three cases; each case starts with ShowTargets and then narrows the
  // target.
  TLcfMenuStatusWindow2 Window(Context_, Database_, Party_, Actors_, Rules_, Faces_);
  struct TCase {
    const char* Name;
    void (*Narrow)(TLcfMenuStatusWindow2&);
    TRect Cell;
    // AfterDown and AfterUp are the TargetSlot values after a Down press and then an Up press.
    int32_t AfterDown, AfterUp;  // the member pointed at
  } const Cases[] = {
      {"one member", [](TLcfMenuStatusWindow2&) {}, {60, 8, 180, 56}, 1, 0},
      {"whole party", [](TLcfMenuStatusWindow2& W) { W.CoverWholeParty(); }, {60, 8, 180, 8 + 2 * 58 - 10}, 0, 0},
      {"the user, second", [](TLcfMenuStatusWindow2& W) { W.CoverMember(1); }, {60, 66, 180, 114}, 1, 1},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Window.ShowTargets();
    Case.Narrow(Window);
    // Name, label, format, count and x: the count 3 is formatted with "%2d" as " 3" and drawn at x
    // 116 of the count window, with the label in colour 1.
    Window.ShowUse("Potion", "Held", "%2d", 3, 116);
    Window.SetActive(true);
    Frame(Window, VirtualKey::Down);
    EXPECT_EQ(Window.TargetSlot(), Case.AfterDown);
    Frame(Window, VirtualKey::Up);
    EXPECT_EQ(Window.TargetSlot(), Case.AfterUp);

    // The target panel is narrower (184) than the status panel. Its HP/SP columns move left to 122
    // and 134, and the state name drops to the second line at x 64.
    auto Panel = FrameSheet(184, 240);
    Cursor(*Panel, Case.Cell, 0);
    const struct {
      int X, Y;
      const char* Text;
      int Color;
    } Cells[] = {
        {64, 8, "Ann", 0},   {64, 24, "L", 1},       {122, 24, "H", 1},     {122, 40, "S", 1},
        {76, 24, " 7", 0},   {64, 40, "Poison", 2},  {134, 24, " 20", 4},   {134, 40, " 30", 0},
        {152, 24, "/ 80", 0}, {152, 40, "/ 40", 0},  {64, 66, "Bob", 0},    {64, 82, "L", 1},
        {122, 82, "H", 1},   {122, 98, "S", 1},      {76, 82, " 3", 0},     {64, 98, "Well", 0},
        {134, 82, " 30", 0}, {134, 98, "  0", 0},    {152, 82, "/ 30", 0},  {152, 98, "/  0", 0},
    };
    for (const auto& Cell : Cells) Text(*Panel, Cell.X, Cell.Y, Cell.Text, Cell.Color);
    EXPECT_EQ(FirstDifference(Window.Image(), *Panel), "");

    auto Name = FrameSheet(136, 32);
    Text(*Name, 8, 8, "Potion", 0);
    EXPECT_EQ(FirstDifference(Window.NameWindow().Image(), *Name), "");
    auto Count = FrameSheet(136, 32);
    Text(*Count, 8, 8, "Held", 1);
    Text(*Count, 116, 8, " 3", 0);
    EXPECT_EQ(FirstDifference(Window.CountWindow().Image(), *Count), "");
    // The count window sits directly below the 32-pixel name window.
    EXPECT_EQ(Window.CountWindow().Y(), 32);
  }
  // Closing the panel closes the name and count windows with it.
  Window.Close();
  EXPECT_FALSE(Window.NameWindow().Exists());
  EXPECT_FALSE(Window.CountWindow().Exists());
}

// ---- Teleport list ------------------------------------------------------------------------------

TEST_F(TWindowFixture, TheTeleportListNamesTheMapsOfItsDestinationsFromTheSecondEntry) {
  // The tree names maps 2 and 5 only; the destination on map 8 is still counted but drawn without
  // a name.
  TLcfMapTree Tree;
  Tree.GetOrCreate(2).Name = "Cave";
  Tree.GetOrCreate(5).Name = "Tower";
  TLcfgTeleport Teleports;
  // The escape entry is not listed: ItemCount below counts only the three added destinations.
  Teleports.EscapeEntry().SetPlace(2, 1, 1, false, 0);
  Teleports.AddDestination(2, 4, 4, false, 0);
  Teleports.AddDestination(5, 9, 9, false, 0);
  Teleports.AddDestination(8, 1, 1, false, 0);  // a map the tree no longer has
  TLcfTeleportWindow Window(Context_, Teleports, Tree);
  Window.ShowList();
  Frame(Window);
  auto List = FrameSheet(320, 80);
  Cursor(*List, {4, 8, 156, 24}, 0);
  Text(*List, 8, 8, "Cave", 0);
  Text(*List, 168, 8, "Tower", 0);
  EXPECT_EQ(FirstDifference(Window.Image(), *List), "");
  // The list uses the same bottom strip, 320 x 80 at y 160, as the battle item list.
  EXPECT_EQ(Window.Y(), 160);
  EXPECT_EQ(Window.ItemCount(), 3);
  // SelectedEntry is one-based over the destinations, so the first listed one is 1. Down on a
  // two-column list moves two entries to 3.
  EXPECT_EQ(Window.SelectedEntry(), 1);
  Frame(Window, VirtualKey::Down);
  EXPECT_EQ(Window.SelectedEntry(), 3);

  TLcfgTeleport OnlyEscape;
  // With only the escape entry there is nothing to list: ItemCount is 0 and SelectedEntry 0.
  TLcfTeleportWindow Empty(Context_, OnlyEscape, Tree);
  Empty.ShowList();
  EXPECT_EQ(Empty.ItemCount(), 0);
  EXPECT_EQ(Empty.SelectedEntry(), 0);
}

// ---- End-game question --------------------------------------------------------------------------

TEST_F(TWindowFixture, TheEndGameWindowsAreSizedFromTheirTextsAndCentred) {
  // Widths follow from six-pixel glyphs plus an 8-pixel margin on each side. "Quit the game?" is
  // 14 glyphs, 84 + 16 = 100 wide, centred at (320 - 100) / 2 = 110. "Yes" is 18 + 16 = 34 wide,
  // centred at 143. The choice window holds two 16-pixel rows and is 48 tall.
  TLcfVocabulary Words;
  Words.EndGameQuestion = "Quit the game?";
  Words.Yes = "Yes", Words.No = "No";
  TLcfEndWindow Window(Context_, Words);
  Window.ShowQuestion();
  const TLcfWindow& Question = Window.QuestionWindow();
  EXPECT_EQ((TRect{Question.X(), Question.Y(), Question.X() + Question.Width(), Question.Y() + Question.Height()}),
            (TRect{110, 72, 210, 104}));
  EXPECT_EQ((TRect{Window.X(), Window.Y(), Window.X() + Window.Width(), Window.Y() + Window.Height()}),
            (TRect{143, 120, 177, 168}));
  // Down moves the cursor onto "No", the second row, whose cell is (4, 24)-(30, 40), and Index
  // becomes ChoiceNo.
  Frame(Window, VirtualKey::Down);
  auto Choice = FrameSheet(34, 48);
  Cursor(*Choice, {4, 24, 30, 40}, 0);
  Text(*Choice, 8, 8, "Yes", 0);
  Text(*Choice, 8, 24, "No", 0);
  EXPECT_EQ(FirstDifference(Window.Image(), *Choice), "");
  auto Asked = FrameSheet(100, 32);
  Text(*Asked, 8, 8, "Quit the game?", 0);
  EXPECT_EQ(FirstDifference(Question.Image(), *Asked), "");
  EXPECT_EQ(Window.Index(), TLcfEndWindow::ChoiceNo);
}

// ---- Equipment ----------------------------------------------------------------------------------

// Ann (actor 1, attack 20 and the rest 10 without equipment) wields a sword (+10 attack); the
// bag holds an axe (+30) and a dagger (+5 attack, +4 agility).
class EquipWindowTest : public TWindowFixture {
 protected:
  // Every curve is flat, so each parameter has the same value at every level. The curves are
  // indexed parameter-major (P * CurveLevels + L), and the third value, 20, is the attack that the
  // sword raises to the noted 30.
  EquipWindowTest() {
    TLcfPlayerItem& Record = Database_.Actors.GetOrCreate(1);
    Record.Name = "Ann";
    const int32_t Flat[] = {100, 30, 20, 10, 10, 10};
    for (int32_t P = 0; P < 6; ++P)
      for (int32_t L = 0; L < TLcfPlayerItem::CurveLevels; ++L)
        Record.ParamCurves[size_t(P * TLcfPlayerItem::CurveLevels + L)] = uint16_t(Flat[P]);
    AddWeapon(2, "Sword", 10, 0).Description = "Sharp";
    AddWeapon(3, "Axe", 30, 0).Description = "Heavy";
    AddWeapon(4, "Dagger", 5, 4);
    TLcfVocabulary& Words = Database_.Vocabulary;
    Words.AttackTerm = "At", Words.DefenseTerm = "Df", Words.SpiritTerm = "Sp", Words.AgilityTerm = "Ag";
    Words.WeaponSlot = "W", Words.ShieldSlot = "S", Words.ArmorSlot = "A", Words.HelmetSlot = "H";
    Words.AccessorySlot = "X";
    TLcfgPlayerItem& Ann = Actors_.GetOrCreate(1);
    // Five slots with the sword in slot 0 and every other slot empty.
    Ann.Equipment = {2, 0, 0, 0, 0};
    Party_.AddMember(1);
    Party_.GainItem(3, 1);
    Party_.GainItem(4, 2);
  }
  TLcfItemItem& AddWeapon(int32_t Id, const std::string& Name, int32_t Attack, int32_t Agility) {
    TLcfItemItem& Item = Database_.Items.GetOrCreate(Id);
    Item.Name = Name;
    Item.ItemType = ItemWeapon;
    Item.AttackBonus = Attack;
    Item.AgilityBonus = Agility;
    return Item;
  }
  // The parameter window as it should look: the noted values, and the previewed ones when given.
  std::unique_ptr<TPrismSheet> Params(const int (&Noted)[4], const int (*Previewed)[4], const int (*Colors)[4]) {
    auto Sheet = FrameSheet(124, 96);
    Text(*Sheet, 8, 8, "Ann", 0);
    const char* Terms[] = {"At", "Df", "Sp", "Ag"};
    for (int P = 0; P < 4; ++P) {
      char Value[8];
      std::snprintf(Value, sizeof Value, "%3d", Noted[P]);
      Text(*Sheet, 8, 24 + 16 * P, Terms[P], 1);
      Text(*Sheet, 68, 24 + 16 * P, Value, 0);
      Text(*Sheet, 86, 24 + 16 * P, "->", 1);
      if (!Previewed) continue;
      std::snprintf(Value, sizeof Value, "%3d", (*Previewed)[P]);
      Text(*Sheet, 98, 24 + 16 * P, Value, (*Colors)[P]);
    }
    return Sheet;
  }

  TLcfDataBase Database_;
  TLcfgPlayer Actors_;
  TLcfgPartyInfo Party_;
};

TEST_F(EquipWindowTest, TheComparisonColoursTheCandidateUnderTheCursorAgainstTheNotedValues) {
  TLcfEquipWindow Window(Context_, Database_, Party_, Actors_);
  Window.ShowFor(1);
  Frame(Window);
  const int Noted[4] = {30, 10, 10, 10};
  EXPECT_EQ(FirstDifference(Window.ParamWindow().Image(), *Params(Noted, nullptr, nullptr)), "");
  EXPECT_EQ(Window.HelpWindow().HelpText(), "Sharp");
  // Return chooses slot 0 and the extra frame lets the preview show the first candidate, the axe:
  // attack 20 + 30 = 50, above 30, so colour 2.
  Frame(Window, VirtualKey::Return);
  Frame(Window);
  const int WithAxe[4] = {50, 10, 10, 10}, AxeColors[4] = {2, 0, 0, 0};
  EXPECT_EQ(FirstDifference(Window.ParamWindow().Image(), *Params(Noted, &WithAxe, &AxeColors)), "");
  EXPECT_EQ(Window.HelpWindow().HelpText(), "Heavy");
  // The dagger lowers attack to 25 (colour 3) and raises agility to 14 (colour 2); unchanged
  // values stay colour 0.
  Frame(Window, VirtualKey::Right);
  const int WithDagger[4] = {25, 10, 10, 14}, DaggerColors[4] = {3, 0, 0, 2};
  EXPECT_EQ(FirstDifference(Window.ParamWindow().Image(), *Params(Noted, &WithDagger, &DaggerColors)), "");
  // Escape leaves the list without equipping. The preview column disappears and slot 0 still holds
  // the sword.
  Frame(Window, VirtualKey::Escape);
  EXPECT_EQ(FirstDifference(Window.ParamWindow().Image(), *Params(Noted, nullptr, nullptr)), "");
  EXPECT_EQ(Actors_.ItemById(1).Equipment, (std::array<uint16_t, SlotCount>{2, 0, 0, 0, 0}));
  EXPECT_EQ(TakeSounds(), (std::vector<ESystemSound>{ESystemSound::Decision, ESystemSound::Cursor,
                                                     ESystemSound::Cancel}));
}

TEST_F(EquipWindowTest, TheSlotsNameASecondWeaponForTwoWeaponsAndTheListShowsCounts) {
  // With two weapons, slot 1 is a second weapon slot labelled "W". It holds one dagger, and losing
  // one from the bag leaves one of the two.
  Database_.Actors.GetOrCreate(1).TwoWeapons = true;
  Actors_.ItemById(1).Equipment = {2, 4, 0, 0, 0};
  Party_.LoseItem(4, 1);
  TLcfEquipWindow Window(Context_, Database_, Party_, Actors_);
  Window.ShowFor(1);
  auto Slots = FrameSheet(196, 96);
  // Right after ShowFor the slot window is the active one, with its cursor on slot 0.
  Cursor(*Slots, {4, 8, 192, 24}, 0);  // the slots are being chosen
  const char* Labels[] = {"W", "W", "A", "H", "X"};
  for (int Row = 0; Row < 5; ++Row) Text(*Slots, 8, 8 + 16 * Row, Labels[Row], 1);
  Text(*Slots, 68, 8, "Sword", 0);
  Text(*Slots, 68, 24, "Dagger", 0);
  EXPECT_EQ(FirstDifference(Window.SlotWindow().Image(), *Slots), "");
  // Slot 0's candidates: the axe, the dagger left in the bag, and the empty row.
  EXPECT_EQ(Window.ItemCount(), 3);
  auto List = FrameSheet(320, 112);
  Text(*List, 8, 8, "Axe", 0);
  Text(*List, 128, 8, ":  1", 0);
  Text(*List, 168, 8, "Dagger", 0);
  Text(*List, 288, 8, ":  1", 0);
  EXPECT_EQ(FirstDifference(Window.Image(), *List), "");
  // Closing by cancel from the slots takes every window along.
  Frame(Window, VirtualKey::Escape);
  EXPECT_FALSE(Window.Exists());
  EXPECT_FALSE(Window.SlotWindow().Exists());
  EXPECT_FALSE(Window.HelpWindow().Exists());
}

TEST_F(EquipWindowTest, ATwoHandedCandidateEmptiesTheOtherHandOnlyWhileItIsPreviewed) {
  // The equipped shield adds 6 defense, so the noted defense is 10 + 6 = 16.
  TLcfItemItem& Shield = Database_.Items.GetOrCreate(5);
  Shield.Name = "Shield";
  Shield.ItemType = ItemShield;
  Shield.DefenseBonus = 6;
  AddWeapon(6, "Maul", 40, 0).TwoHanded = 1;
  Actors_.ItemById(1).Equipment = {2, 5, 0, 0, 0};
  Party_.GainItem(6, 1);
  TLcfEquipWindow Window(Context_, Database_, Party_, Actors_);
  Window.ShowFor(1);
  // Return opens the list for slot 0; two Rights move from the axe past the dagger to the maul.
  Frame(Window, VirtualKey::Return);
  for (uint8_t Key : {VirtualKey::Right, VirtualKey::Right}) Frame(Window, Key);
  ASSERT_EQ(Window.Candidate(Window.Index()), 6);
  // While the two-handed maul is previewed, slot 1 is emptied; attack 20 + 40 = 60 rises (colour
  // 2) and defense falls back to 10 (colour 3).
  EXPECT_EQ(Actors_.ItemById(1).Equipment, (std::array<uint16_t, SlotCount>{6, 0, 0, 0, 0}));
  const int Noted[4] = {30, 16, 10, 10}, WithMaul[4] = {60, 10, 10, 10}, Colors[4] = {2, 3, 0, 0};
  EXPECT_EQ(FirstDifference(Window.ParamWindow().Image(), *Params(Noted, &WithMaul, &Colors)), "");
  // Back on the axe, then cancelled: sword and shield as they were, the bag untouched.
  Frame(Window, VirtualKey::Left);
  Frame(Window, VirtualKey::Left);
  // Moving back to the axe brings the shield back into slot 1.
  EXPECT_EQ(Actors_.ItemById(1).Equipment, (std::array<uint16_t, SlotCount>{3, 5, 0, 0, 0}));
  Frame(Window, VirtualKey::Escape);
  EXPECT_EQ(Actors_.ItemById(1).Equipment, (std::array<uint16_t, SlotCount>{2, 5, 0, 0, 0}));
  // Cancelling restores the sword and shield; the maul stays in the bag and the shield never
  // reaches it.
  EXPECT_EQ(Party_.HeldCount(6), 1);
  EXPECT_EQ(Party_.HeldCount(5), 0);
}

TEST_F(EquipWindowTest, FixedEquipmentHasNoCandidatesAndRefusesTheSlot) {
  // With equipment locked the list is empty and Return does not hand focus to it.
  Database_.Actors.GetOrCreate(1).EquipmentLocked = true;
  TLcfEquipWindow Window(Context_, Database_, Party_, Actors_);
  Window.ShowFor(1);
  EXPECT_EQ(Window.ItemCount(), 0);
  Frame(Window, VirtualKey::Return);
  EXPECT_TRUE(Window.SlotWindow().IsActive());
  EXPECT_FALSE(Window.IsActive());
  // One member: Right and Left ask for no other.
  Frame(Window, VirtualKey::Right);
  EXPECT_EQ(Window.TakeMemberStep(), 0);
  // The only sound recorded over both Return and Right is the buzzer.
  EXPECT_EQ(TakeSounds(), (std::vector<ESystemSound>{ESystemSound::Buzzer}));
}

}  // namespace
