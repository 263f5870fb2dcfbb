/*
 * Tests the item list window against a fixed three-item inventory and stubbed usability rules.
 * ShowFor sizes and places the list by scene, opens it together with its help window and colours
 * each entry by whether the party or the chosen actor may use it. Cursor keys move the selection
 * across two columns, refresh the help text every frame and play the cursor sound only on a real
 * move. The tests also cover an empty inventory, showing the window twice, Close, and an inventory
 * item the database lacks.
 */
#include "windows/LW_Item.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "database/LD_DataBase.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"

namespace {

// The party may use items 3 and 9; actor 2 only item 7.
class TFixedItemRules : public TItemRules {
 public:
  // Usable items 3 and 9 draw in colour 0, and item 7 in colour 3; this rule applies for actor 0
  // and -1, as the colour test shows.
  bool IsItemUsable(int32_t ItemId) const override { return PartyUsable.count(ItemId) > 0; }
  // With actor 2 only item 7 passes, which inverts the colours: Herb {3}, Rope {0}, Key {3}.
  bool CanUseItem(int32_t ActorId, int32_t ItemId) const override { return ActorId == 2 && ItemId == 7; }
  std::set<int32_t> PartyUsable{3, 9};
};

// An inventory of three kinds: Herb (3) x 5, Rope (7) x 12, Key (9) x 1.
class ItemWindowTest : public TWindowFixture {
 protected:
  // System_ is built on Database_; SceneId 2 gives the battle geometry the drawing test expects (y
  // 160, height 80).
  ItemWindowTest() : System_(Database_) {
    AddItem(3, "Herb", "Heals 50");
    AddItem(7, "Rope", "Climb");
    AddItem(9, "Key", "Opens");
    Party_.GainItem(3, 5);
    Party_.GainItem(7, 12);
    Party_.GainItem(9, 1);
    System_.SceneId = 2;
  }
  void AddItem(int32_t Id, const std::string& Name, const std::string& Description) {
    // GetOrCreate puts the id into Items; an id never added, such as 40 below, is the case ShowFor
    // reports as "Invalid Item".
    TLcfItemItem& Item = Database_.Items.GetOrCreate(Id);
    Item.Name = Name;
    Item.Description = Description;
  }
  // The inked colours of entry I's name in the list image.
  std::vector<int> NameColors(const TLcfItemWindow& Window, int I) {
    // Only x from Left + 4 to Left + 40 of the entry's cell is probed, which covers the start of
    // the name but not the count 120 pixels further right.
    const TRect Cell = Window.CursorRect(I);
    std::vector<int> Colors;
    // Only colours 0 and 3 are looked for, so the result lists the subset of those two that
    // appear, for example {0} for a Herb drawn in colour 0.
    for (int Color : {0, 3})
      if (HasIndex(Window.Image(), {Cell.Left + 4, Cell.Top, Cell.Left + 40, Cell.Bottom}, InkOf(Color)))
        Colors.push_back(Color);
    return Colors;
  }

  TLcfDataBase Database_;
  TLcfgSystem System_;
  TLcfgPartyInfo Party_;
  TFixedItemRules Rules_;
};

TEST_F(ItemWindowTest, ShowForPlacesTheListByScene) {
  struct Case {
    uint8_t SceneId;
    // Scene 1 puts the list under the 32-pixel help line, filling the rest of the 240-pixel screen
    // (32 + 208); scenes 0 and 2 give the 80-pixel strip at the bottom.
    int Y, Height;
  } const Cases[] = {{1, 32, 208}, {0, 160, 80}, {2, 160, 80}};
  for (const Case& C : Cases) {
    System_.SceneId = C.SceneId;
    TLcfItemWindow Window(Context_, Database_.Items, System_, Party_, Rules_);
    Window.ShowFor(0);
    EXPECT_EQ(Window.X(), 0);
    EXPECT_EQ(Window.Y(), C.Y);
    EXPECT_EQ(Window.Width(), 320);
    EXPECT_EQ(Window.Height(), C.Height);
    EXPECT_EQ(Window.Columns(), 2);
    EXPECT_EQ(Window.ItemCount(), 3);
    EXPECT_TRUE(Window.IsOpen());
    EXPECT_TRUE(Window.IsActive());
    const TLcfHelpWindow& Help = Window.HelpWindow();
    // The help line stays at the top, 320 x 32, in every scene.
    EXPECT_EQ((TRect{Help.X(), Help.Y(), Help.Width(), Help.Height()}), (TRect{0, 0, 320, 32}));
    EXPECT_TRUE(Help.IsOpen());
  }
}

TEST_F(ItemWindowTest, TheListAndItsHelpLineAsTheBoardShowsThem) {
  // Battle geometry: the list at (0, 160), 320 x 80, columns 160 wide; entry I's text at
  // x = 160 (I mod 2) + 8, y = 16 (I div 2) + 8, the count 120 further right. The cursor is on
  // entry 0, cell (4, 8)-(156, 24), in frame 0 after the first update.
  TLcfItemWindow Window(Context_, Database_.Items, System_, Party_, Rules_);
  Window.ShowFor(0);
  // One update is needed before the comparison so that the cursor is drawn in its first frame.
  Frame(Window);
  auto List = FrameSheet(320, 80);
  Cursor(*List, {4, 8, 156, 24}, 0);
  Text(*List, 8, 8, "Herb", 0);
  // The count sits at 8 + 120 = 128; entry 1, in the second column, starts at 160 + 8 = 168 with
  // its count at 288.
  Text(*List, 128, 8, ":  5", 0);
  Text(*List, 168, 8, "Rope", 3);
  Text(*List, 288, 8, ": 12", 3);
  Text(*List, 8, 24, "Key", 0);
  Text(*List, 128, 24, ":  1", 0);
  EXPECT_EQ(FirstDifference(Window.Image(), *List), "");

  auto Help = FrameSheet(320, 32);
  Text(*Help, 8, 8, "Heals", 0);
  // "Heals" is five six-pixel glyphs from x 8 to 38, and the three-pixel space puts "50" at 41.
  Text(*Help, 41, 8, "50", 0);
  // The whole board is compared, with the help image at the top and the list at y 160.
  auto Screen = ScreenOf({{{0, 0}, Help.get()}, {{0, 160}, List.get()}});
  EXPECT_EQ(FirstBoardDifference(Board(), 0, 0, *Screen), "");
}

TEST_F(ItemWindowTest, ColoursFollowThePartyOrTheChosenActor) {
  struct Case {
    int ActorId;
    std::vector<std::vector<int>> Colors;  // per entry
  } const Cases[] = {
      {0, {{0}, {3}, {0}}},
      {-1, {{0}, {3}, {0}}},
      {2, {{3}, {0}, {3}}},
  };
  for (const Case& C : Cases) {
    TLcfItemWindow Window(Context_, Database_.Items, System_, Party_, Rules_);
    Window.ShowFor(C.ActorId);
    for (int I = 0; I < 3; ++I) EXPECT_EQ(NameColors(Window, I), C.Colors[size_t(I)]) << C.ActorId << " entry " << I;
  }
}

TEST_F(ItemWindowTest, TheHelpLineFollowsTheCursorEveryFrameOntoUnusableEntriesToo) {
  TLcfItemWindow Window(Context_, Database_.Items, System_, Party_, Rules_);
  Window.ShowFor(0);
  // The help text is stored with the 0x01 gap in place of the space.
  EXPECT_EQ(Window.HelpWindow().HelpText(), "Heals\x01" "50");
  struct Step {
    uint8_t Key;
    int Selected;
    std::string Help;
    std::vector<ESystemSound> Sounds;
  } const Steps[] = {
      {VirtualKey::Right, 7, "Climb", {ESystemSound::Cursor}},
      {VirtualKey::Down, 7, "Climb", {}},  // nothing below entry 1
      {VirtualKey::Left, 3, "Heals\x01" "50", {ESystemSound::Cursor}},
      {VirtualKey::Down, 9, "Opens", {ESystemSound::Cursor}},
      {VirtualKey::Right, 9, "Opens", {}},  // the last entry
  };
  // With two columns: Right goes from entry 0 to 1 (Rope); Down from 1 would reach index 3, which
  // does not exist, so it stays silent; Left returns to 0; Down reaches 2 (Key); Right at the last
  // entry stays put. The help text follows even onto Rope, which the party cannot use.
  for (const Step& S : Steps) {
    Frame(Window, S.Key);
    EXPECT_EQ(Window.SelectedItem(), S.Selected);
    EXPECT_EQ(Window.HelpWindow().HelpText(), S.Help);
    EXPECT_EQ(TakeSounds(), S.Sounds) << S.Selected;
  }
}

TEST_F(ItemWindowTest, AnEmptyInventoryShowsNoHelpAndNoCursorMoves) {
  // A party holding nothing: every direction leaves Index 0, SelectedItem 0 and an empty help
  // text, with no sound.
  const TLcfgPartyInfo Empty;
  TLcfItemWindow Window(Context_, Database_.Items, System_, Empty, Rules_);
  Window.ShowFor(0);
  for (uint8_t Key : {VirtualKey::Down, VirtualKey::Right, VirtualKey::Up, VirtualKey::Left}) Frame(Window, Key);
  EXPECT_EQ(Window.Index(), 0);
  EXPECT_EQ(Window.SelectedItem(), 0);
  EXPECT_EQ(Window.HelpWindow().HelpText(), "");
  EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(ItemWindowTest, ShownAgainTheHelpLineShowsItsTextAgain) {
  TLcfItemWindow Window(Context_, Database_.Items, System_, Party_, Rules_);
  Window.ShowFor(0);
  // Calling ShowFor a second time must still leave inked text in the help image.
  Window.ShowFor(0);
  const TLcfHelpWindow& Help = Window.HelpWindow();
  EXPECT_TRUE(HasIndex(Help.Image(), Help.Image().GetBounds(), InkOf(0)));
}

TEST_F(ItemWindowTest, CloseTakesTheHelpLineAlong) {
  TLcfItemWindow Window(Context_, Database_.Items, System_, Party_, Rules_);
  Window.ShowFor(0);
  Window.Close();
  EXPECT_FALSE(Window.Exists());
  EXPECT_FALSE(Window.HelpWindow().Exists());
  // The board is cleared first, so after Close a Draw that puts nothing on it leaves it equal to
  // an empty sheet.
  Board().Clear();
  Window.Draw();
  EXPECT_EQ(FirstBoardDifference(Board(), 0, 0, TPrismSheet()), "");
}

TEST_F(ItemWindowTest, AnItemTheDatabaseLacksIsReported) {
  // Item 40 is held but never added to the database, so ShowFor must throw; FAIL marks the case
  // where it returns normally.
  Party_.GainItem(40, 1);
  TLcfItemWindow Window(Context_, Database_.Items, System_, Party_, Rules_);
  try {
    Window.ShowFor(0);
    FAIL() << "no error";
  } catch (const std::exception& Error) {
    EXPECT_STREQ(Error.what(), "Invalid Item");
  }
}

}  // namespace
