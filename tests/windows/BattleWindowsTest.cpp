// The battle's windows: the narration lines, the party's status rows and the list of enemies to
// strike, checked as pictures composed by hand with the skin at the places the rows must take.
#include "windows/LW_Battle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../state/BattlerFixture.h"
#include "WindowFixture.h"
#include "windows/LW_PartyRules.h"

namespace {

// An enemy under a name of its own, so rows can be told apart.
class TNamedEnemy : public TFixedEnemy {
 public:
  // Hp and Present are fields of the fixed enemy; the monster-list tests below build enemies with
  // 0 HP or with Present false and expect no row for them.
  TNamedEnemy(std::string Name, int32_t Hp, bool Present) : Name_(std::move(Name)) {
    this->Hp = Hp;
    this->Present = Present;
  }
  // The database is ignored and the stored name returned, so two enemies built with one name draw
  // identical rows, as the Slime, Slime case needs.
  std::string GetName(const TLcfDataBase&) const override { return Name_; }

 private:
  std::string Name_;
};

// The party of the battler game: Ann (actor 1) and Bob (actor 2), both with 100 HP and 20 SP
// at most; state 1 is "Poison", drawn in colour 2.
class BattleWindowsTest : public TWindowFixture {
 protected:
  // Bob gets flat curves so his maximums come out like Ann's; "H", "S" and "Fine" are the texts
  // StatusRow draws for the labels and for a member without states.
  BattleWindowsTest() {
    TLcfPlayerItem& Bob = Game_.Db.Actors.GetOrCreate(2);
    Bob.Name = "Bob";
    Bob.MaxLevel = 99;
    TBattlerFixture::SetFlatCurves(Bob);
    TLcfStatusItem& Poison = Game_.AddState(1, 50);
    Poison.Name = "Poison";
    Poison.Color = 2;
    TLcfVocabulary& Terms = Game_.Db.Vocabulary;
    Terms.HpShort = "H";
    Terms.SpShort = "S";
    Terms.NormalStatus = "Fine";
    // The state's actor records are created before the members join and before SetHpSp, which
    // reaches them through ItemById.
    Game_.State->Actors.AddMissing(Game_.Db);
    Game_.State->Party.AddMember(1);
    Game_.State->Party.AddMember(2);
    SetHpSp(1, 100, 20);
    SetHpSp(2, 100, 20);
  }

  // Returns the live record in the game state, so HP, SP, states and bonuses set through it show
  // in any status window built afterwards.
  TLcfgPlayerItem& Actor(int32_t Id) { return Game_.State->Actors.ItemById(Id); }
  void SetHpSp(int32_t Id, int32_t Hp, int32_t Sp) { Actor(Id).Hp = Hp, Actor(Id).Sp = Sp; }

  std::unique_ptr<TLcfBattleStatusWindow> StatusWindow() {
    return std::make_unique<TLcfBattleStatusWindow>(Context_, Game_.Db, Game_.State->Party, Game_.State->Actors,
                                                    Rules_);
  }

  // One status row drawn where the panel must draw it, window-relative.
  struct TRowText {
    std::string Name, State;
    int StateColor;
    std::string Hp;
    int HpColor;
    std::string MaxHp, Sp;
    int SpColor;
  };
  // Text starts 8 pixels down and steps 16 per slot, so slot 1 sits at y 24; labels take colour 1,
  // name and max HP colour 0, and numbers arrive already padded to three places, such as " 64".
  void StatusRow(TPrismSheet& Sheet, int Slot, const TRowText& Row) {
    const int Y = 16 * Slot + 8;
    Text(Sheet, 8, Y, Row.Name, 0);
    Text(Sheet, 90, Y, Row.State, Row.StateColor);
    Text(Sheet, 146, Y, "H", 1);
    Text(Sheet, 158, Y, Row.Hp, Row.HpColor);
    Text(Sheet, 176, Y, Row.MaxHp, 0);
    Text(Sheet, 206, Y, "S", 1);
    Text(Sheet, 218, Y, Row.Sp, Row.SpColor);
  }

  // Members start in declaration order, and this order is needed: World_ is taken from Game_, and
  // Rules_ is built on World_.
  TBattlerFixture Game_;
  TUnitWorld World_ = Game_.World(2);
  TPartyRules Rules_{World_};
};

// ---- Narration ---------------------------------------------------------------------------------

TEST_F(BattleWindowsTest, SettingALineOpensTheNarrationAtOnceWithItsLinesInPlace) {
  TLcfBattleMessageWindow Window(Context_);
  EXPECT_FALSE(Window.Exists());
  Window.SetLine(0, "Slime appears!");
  Window.SetLine(2, "Bat appears!");
  EXPECT_EQ((TRect{Window.X(), Window.Y(), Window.Width(), Window.Height()}), (TRect{0, 160, 320, 80}));
  EXPECT_TRUE(Window.IsOpen());
  EXPECT_FALSE(Window.IsCursorVisible());
  auto Expected = FrameSheet(320, 80);
  Text(*Expected, 8, 8, "Slime appears!", 0);
  Text(*Expected, 8, 40, "Bat appears!", 0);
  EXPECT_EQ(FirstDifference(Window.Image(), *Expected), "");

  // A line set again replaces its text alone.
  Window.SetLine(3, "Ann attacks!");
  // The shorter text must wipe what is left of "Slime appears!", so the expected picture holds
  // only "Slime" on that row.
  Window.SetLine(0, "Slime");
  Frame(Window);
  Expected = FrameSheet(320, 80);
  Text(*Expected, 8, 8, "Slime", 0);
  Text(*Expected, 8, 40, "Bat appears!", 0);
  Text(*Expected, 8, 56, "Ann attacks!", 0);
  EXPECT_EQ(FirstBoardDifference(Board(), 0, 160, *Expected), "");
}

TEST_F(BattleWindowsTest, ClearingEmptiesLinesWithoutOpeningOrClosing) {
  TLcfBattleMessageWindow Window(Context_);
  Window.Clear();
  EXPECT_FALSE(Window.Exists());

  for (int I = 0; I < 4; ++I) Window.SetLine(I, "Line " + std::to_string(I));
  Window.ClearFrom(2);
  EXPECT_EQ(Window.Line(1), "Line 1");
  EXPECT_EQ(Window.Line(2), "");
  auto Expected = FrameSheet(320, 80);
  Text(*Expected, 8, 8, "Line 0", 0);
  Text(*Expected, 8, 24, "Line 1", 0);
  EXPECT_EQ(FirstDifference(Window.Image(), *Expected), "");

  Window.Clear();
  EXPECT_TRUE(Window.IsOpen());
  EXPECT_EQ(Window.Line(0), "");
  EXPECT_EQ(FirstDifference(Window.Image(), *FrameSheet(320, 80)), "");
}

TEST_F(BattleWindowsTest, HidingFreesTheNarrationAndKeepsItsLines) {
  TLcfBattleMessageWindow Window(Context_);
  Window.SetLine(0, "Ann wins!");
  Window.Hide();
  EXPECT_FALSE(Window.Exists());
  EXPECT_EQ(Window.Line(0), "Ann wins!");
  Frame(Window);
  EXPECT_EQ(FirstBoardDifference(Board(), 0, 0, TPrismSheet()), "");

  Window.SetLine(1, "Gold!");
  auto Expected = FrameSheet(320, 80);
  Text(*Expected, 8, 8, "Ann wins!", 0);
  Text(*Expected, 8, 24, "Gold!", 0);
  EXPECT_EQ(FirstDifference(Window.Image(), *Expected), "");
}

TEST_F(BattleWindowsTest, LinesTooLongOrOutOfPlaceStayInsideTheWindow) {
  struct Case {
    const char* Name;
    int Index;
    std::string Text;
  } const Cases[] = {
      {"single-byte", 1, std::string(200, 'W')},
      // Double-byte characters, the last one cut in half by the end of the text.
      {"double-byte", 1, std::string(120, '\x82') + "\x82"},
      {"below the first line", -1, "Lost"},
      {"past the last line", 4, "Lost"},
  };
  for (const Case& C : Cases) {
    TLcfBattleMessageWindow Window(Context_);
    Window.SetLine(0, "First");
    Window.SetLine(C.Index, C.Text);
    const TPrismSheet& Image = Window.Image();
    const TPrismSheet& Border = Window.FrameLayer();
    // The right border and the other rows are untouched.
    for (int Y = 0; Y < 80; ++Y)
      for (int X = 312; X < 320; ++X) ASSERT_EQ(Image.ScanLine(Y)[X], Border.ScanLine(Y)[X]) << C.Name;
    for (int Y = 40; Y < 80; ++Y)
      for (int X = 0; X < 320; ++X) ASSERT_EQ(Image.ScanLine(Y)[X], Border.ScanLine(Y)[X]) << C.Name;
    EXPECT_EQ(Window.Line(0), "First") << C.Name;
    EXPECT_EQ(Window.Line(C.Index), C.Index == 1 ? C.Text : "") << C.Name;
  }
}

// ---- Party status ------------------------------------------------------------------------------

TEST_F(BattleWindowsTest, StatusRowsShowEachMemberAtItsPlace) {
  // Ann is at 64 HP and 9 SP; Bob takes state 1, so his row shows "Poison" in the state's colour 2
  // instead of "Fine".
  SetHpSp(1, 64, 9);
  SetHpSp(2, 100, 20);
  Actor(2).GrowStateTurns(1);
  Actor(2).SetStateTurns(1, 1);
  auto Window = StatusWindow();
  Window->OpenAt(76);
  // OpenAt(76) puts the window at x 76, and its width of 244 reaches to x 320.
  EXPECT_EQ((TRect{Window->X(), Window->Y(), Window->Width(), Window->Height()}), (TRect{76, 160, 244, 80}));
  EXPECT_TRUE(Window->IsOpen());
  EXPECT_EQ(Window->ItemCount(), 2);
  EXPECT_FALSE(Window->IsCursorVisible());
  EXPECT_FALSE(Window->IsActive());

  auto Expected = FrameSheet(244, 80);
  StatusRow(*Expected, 0, {"Ann", "Fine", 0, " 64", 0, "/100", "  9", 0});
  StatusRow(*Expected, 1, {"Bob", "Poison", 2, "100", 0, "/100", " 20", 0});
  Frame(*Window);
  EXPECT_EQ(FirstDifference(Window->Image(), *Expected), "");
  EXPECT_EQ(FirstBoardDifference(Board(), 76, 160, *Expected), "");
}

// HP draws in colour 5 at 0, colour 4 from 1 to 25 and colour 0 above; SP draws in colour 4 from 0
// to 5 and colour 0 above, except when a MaxSpBonus of -20 leaves no SP at all, where 0 SP draws
// in colour 0.
TEST_F(BattleWindowsTest, HpAndSpColoursMarkWhatIsLeft) {
  // Max HP 100 and max SP 20, or no SP at all: a quarter is 25 HP and 5 SP.
  struct Case {
    int Hp, Sp, MaxSpBonus;
    int HpColor, SpColor;
  } const Cases[] = {
      {0, 0, 0, 5, 4},    {1, 1, 0, 4, 4},    {25, 5, 0, 4, 4},
      {26, 6, 0, 0, 0},   {100, 20, 0, 0, 0}, {100, 0, -20, 0, 0},
  };
  for (const Case& C : Cases) {
    SetHpSp(1, C.Hp, C.Sp);
    Actor(1).MaxSpBonus = C.MaxSpBonus;
    // Only Ann's row is expected, so Bob leaves the party before each window is built.
    Game_.State->Party.RemoveMember(2);
    auto Window = StatusWindow();
    Window->OpenAt(76);
    auto Expected = FrameSheet(244, 80);
    char Hp[8], Sp[8];
    std::snprintf(Hp, sizeof Hp, "%3d", C.Hp);
    std::snprintf(Sp, sizeof Sp, "%3d", C.Sp);
    StatusRow(*Expected, 0, {"Ann", "Fine", 0, Hp, C.HpColor, "/100", Sp, C.SpColor});
    EXPECT_EQ(FirstDifference(Window->Image(), *Expected), "") << C.Hp << " HP, " << C.Sp << " SP";
  }
}

TEST_F(BattleWindowsTest, NumbersWiderThanThreeDigitsAreCutAtTheRowsEnd) {
  // 9999 needs four places; whatever does not fit must stop before the right border at x 240 to
  // 243, while HP and SP still start at their usual columns.
  SetHpSp(1, 9999, 9999);
  auto Window = StatusWindow();
  Window->OpenAt(0);
  const TPrismSheet& Image = Window->Image();
  const TPrismSheet& Border = Window->FrameLayer();
  for (int Y = 0; Y < 80; ++Y)
    for (int X = 240; X < 244; ++X) ASSERT_EQ(Image.ScanLine(Y)[X], Border.ScanLine(Y)[X]) << X << ", " << Y;
  // The HP still starts at x 158, the SP at x 218.
  EXPECT_TRUE(HasIndex(Image, {158, 8, 164, 24}, InkOf(0)));
  EXPECT_TRUE(HasIndex(Image, {218, 8, 224, 24}, InkOf(0)));
}

TEST_F(BattleWindowsTest, TheStatusRowsFollowThePartyAndServeAsTheAllyChoice) {
  auto Window = StatusWindow();
  Window->OpenAt(0);
  // With two rows, Down moves from row 0 to row 1 and from row 1 wraps back to row 0; each move
  // plays the cursor sound, two in all.
  Window->SetActive(true);
  Frame(*Window, VirtualKey::Down);
  EXPECT_EQ(Window->Index(), 1);
  Frame(*Window, VirtualKey::Down);
  EXPECT_EQ(Window->Index(), 0);
  EXPECT_EQ(CursorPlays(), 2);

  // OpenAt rebuilds the rows from the current party, so with Ann gone Bob moves up to slot 0.
  Game_.State->Party.RemoveMember(1);
  Window->OpenAt(76);
  EXPECT_EQ(Window->ItemCount(), 1);
  auto Expected = FrameSheet(244, 80);
  StatusRow(*Expected, 0, {"Bob", "Fine", 0, "100", 0, "/100", " 20", 0});
  EXPECT_EQ(FirstDifference(Window->Image(), *Expected), "");
}

TEST_F(BattleWindowsTest, MovingAWindowKeepsItsPicturesCursorAndState) {
  auto Status = StatusWindow();
  Status->OpenAt(76);
  Status->SetIndex(1);
  Status->SetCursorVisible(true);
  const std::vector<uint8_t> Before = Status->Image().Pixels;
  // Steps of 8 take x from 68 down to 4 in nine moves, with a frame after each.
  for (int X = 68; X >= 4; X -= 8) {
    Status->MoveTo(X);
    Frame(*Status);
  }
  EXPECT_EQ(Status->X(), 4);
  EXPECT_EQ(Status->Y(), 160);
  EXPECT_EQ(Status->Index(), 1);
  EXPECT_TRUE(Status->IsCursorVisible());
  EXPECT_EQ(Status->Image().Pixels, Before);
  EXPECT_EQ(FirstBoardDifference(Board(), 4, 160, Status->Image()), "");

  // A command window moved while it opens goes on opening where it now is.
  TLcfWindow Commands(Context_);
  // After one Update the opening stands at step 2; MoveTo keeps that step, and six more frames
  // finish the opening at (236, 150).
  Commands.Open(244, 160, 76, 80, true);
  Commands.Update();
  Commands.MoveTo(236, 150);
  EXPECT_EQ(Commands.OpenStep(), 2);
  for (int F = 0; F < 6; ++F) Frame(Commands);
  EXPECT_TRUE(Commands.IsOpen());
  EXPECT_EQ(FirstBoardDifference(Board(), 236, 150, *FrameSheet(76, 80)), "");
}

// ---- Enemies to strike -------------------------------------------------------------------------

class BattleMonsterWindowTest : public BattleWindowsTest {
 protected:
  // Enemies from "name:hp" words; a leading '-' hides the enemy.
  void SetEnemies(const std::vector<std::string>& Words) {
    // Foes_ holds pointers into Enemies_, so it is refilled after Enemies_ and stays valid until
    // the next call; "-Bat:10" gives a hidden Bat with 10 HP, and each word must be non-empty and
    // hold a colon and a number.
    Enemies_.clear();
    for (std::string Word : Words) {
      const bool Hidden = Word[0] == '-';
      if (Hidden) Word.erase(0, 1);
      const size_t Colon = Word.find(':');
      Enemies_.push_back(
          std::make_unique<TNamedEnemy>(Word.substr(0, Colon), std::stoi(Word.substr(Colon + 1)), !Hidden));
    }
    Foes_.clear();
    for (auto& Enemy : Enemies_) Foes_.push_back(Enemy.get());
  }
  // The list's picture with Names on its rows from the top and the cursor on Row (-1: none).
  std::unique_ptr<TPrismSheet> ListPicture(const std::vector<std::string>& Names, int Row, int CursorFrame) {
    // Rows start at y 8 and step 16; the cursor box spans x 4 to 132 over the row's height, so on
    // row 3 it runs from y 56 to 72.
    auto Picture = FrameSheet(136, 80);
    if (Row >= 0) Cursor(*Picture, {4, 16 * Row + 8, 132, 16 * Row + 24}, CursorFrame);
    for (size_t I = 0; I < Names.size(); ++I) Text(*Picture, 8, 16 * int(I) + 8, Names[I], 0);
    return Picture;
  }

  std::vector<std::unique_ptr<TNamedEnemy>> Enemies_;
  std::vector<TLcfgUnitItem*> Foes_;
};

// SelectedEnemy gives the position in Foes_ of the enemy behind the selected row: in the first
// case Slime is 0 and Orc is 3, while the hidden Bat and the 0-HP Imp get no row.
TEST_F(BattleMonsterWindowTest, RowsListTheEnemiesThatCanBeStruckAndStandForThem) {
  struct Case {
    std::vector<std::string> Enemies;
    std::vector<std::string> Rows;
    std::vector<int> Positions;
  } const Cases[] = {
      {{"Slime:10", "-Bat:10", "Imp:0", "Orc:5"}, {"Slime", "Orc"}, {0, 3}},
      {{"Imp:0", "-Bat:10", "Orc:1"}, {"Orc"}, {2}},
      {{"Slime:10", "Slime:10"}, {"Slime", "Slime"}, {0, 1}},
  };
  for (const Case& C : Cases) {
    SetEnemies(C.Enemies);
    TLcfBattleMonsterWindow Window(Context_, Game_.Db);
    Window.OpenFor(Foes_);
    EXPECT_EQ((TRect{Window.X(), Window.Y(), Window.Width(), Window.Height()}), (TRect{0, 160, 136, 80}));
    EXPECT_TRUE(Window.IsOpen());
    EXPECT_TRUE(Window.IsActive());
    ASSERT_EQ(Window.ItemCount(), int(C.Rows.size()));
    Frame(Window);
    EXPECT_EQ(FirstDifference(Window.Image(), *ListPicture(C.Rows, 0, 0)), "") << C.Rows[0];
    std::vector<int> Positions;
    for (int Row = 0; Row < Window.ItemCount(); ++Row) {
      if (Row > 0) Frame(Window, VirtualKey::Down);
      Positions.push_back(Window.SelectedEnemy());
    }
    EXPECT_EQ(Positions, C.Positions);
  }
}

TEST_F(BattleMonsterWindowTest, FiveOrMoreRowsScrollAndKeepTheirEnemies) {
  // The hidden C and the 0-HP E leave six rows for eight enemies, standing for positions 0, 1, 3,
  // 5, 6 and 7.
  SetEnemies({"A:1", "B:1", "-C:1", "D:1", "E:0", "F:1", "G:1", "H:1"});
  TLcfBattleMonsterWindow Window(Context_, Game_.Db);
  Window.OpenFor(Foes_);
  ASSERT_EQ(Window.ItemCount(), 6);
  const int Expected[] = {0, 1, 3, 5, 6, 7};
  for (int Row = 1; Row < 6; ++Row) {
    Frame(Window, VirtualKey::Down);
    while (Window.IsScrolling()) Frame(Window);
    EXPECT_EQ(Window.SelectedEnemy(), Expected[Row]) << "row " << Row;
  }
  // The window shows four rows, so with the cursor on row 5 the top row is 2.
  EXPECT_EQ(Window.TopRow(), 2);
  // The last row stays under the cursor: a list longer than the window does not wrap.
  Frame(Window, VirtualKey::Down);
  EXPECT_EQ(Window.SelectedEnemy(), 7);
  // The cursor comes back a frame after the scroll; then the rows D, F, G, H show.
  for (int F = 0; F < 10; ++F) Frame(Window);
  EXPECT_EQ(FirstDifference(Window.Image(), *ListPicture({"D", "F", "G", "H"}, 3, 1)), "");
}

TEST_F(BattleMonsterWindowTest, WithNoEnemyToStrikeThereIsNoRowAndNoCursor) {
  // The hidden Bat and the 0-HP Imp leave nothing to strike: no rows, -1 as the selection, and
  // Down plays no sound.
  SetEnemies({"-Bat:10", "Imp:0"});
  TLcfBattleMonsterWindow Window(Context_, Game_.Db);
  Window.OpenFor(Foes_);
  EXPECT_TRUE(Window.IsOpen());
  EXPECT_EQ(Window.ItemCount(), 0);
  EXPECT_EQ(Window.SelectedEnemy(), -1);
  EXPECT_FALSE(Window.IsCursorVisible());
  Frame(Window, VirtualKey::Down);
  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_EQ(FirstDifference(Window.Image(), *FrameSheet(136, 80)), "");
}

}  // namespace
