/*
 * Tests the skill window against a fixed rules stub and a small hand-built database, comparing
 * drawn pictures with sheets composed by the fixture. With SceneId 2 the window shows a help line
 * over a list; with SceneId 1 a status line sits between them. Each test builds a fresh window and
 * calls ShowFor before checking anything. Other tests cover the HP and SP colour rules, the
 * rounding of halved costs, skill selection, the help text, the status window's life and the error
 * for an unknown actor.
 */
#include "windows/LW_Skill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "database/LD_DataBase.h"
#include "state/LGD_Player.h"
#include "state/LGD_System.h"

namespace {

// Actor 1, "Ann": 80 max HP, 40 max SP, poisoned (colour 2), may cast skill 2 only; halved
// costs when HalfCost is set.
class TFixedSkillRules : public TSkillRules {
 public:
  std::string ActorName(int32_t) const override { return "Ann"; }
  int32_t MaxHp(int32_t) const override { return 80; }
  int32_t MaxSp(int32_t) const override { return 40; }
  std::string StateName(int32_t) const override { return "Poison"; }
  int32_t StateColor(int32_t) const override { return 2; }
  bool HasHalfSpCost(int32_t) const override { return HalfCost; }
  // The actor is ignored, so Heal (5) and Bolt (8) are drawn in colour 3 for every actor.
  bool CanUseSkill(int32_t, int32_t SkillId) const override { return SkillId == 2; }
  // Read on each call, so a test sets it before building the window.
  bool HalfCost = false;
};

// Skills Fire (2, 5 SP) and Heal (5, 12 SP), known by actor 1, who is level 7 with 20 HP and
// 11 SP.
class SkillWindowTest : public TWindowFixture {
 protected:
  // Database_ is declared before System_, so it is constructed first and can be passed to System_.
  SkillWindowTest() : System_(Database_) {
    AddSkill(2, "Fire", "Burns", 5);
    AddSkill(5, "Heal", "Mends", 12);
    // Bolt is in the database but not in Ann's list; only the SelectSkill test adds it to her
    // skills.
    AddSkill(8, "Bolt", "Shocks", 1);
    TLcfgPlayerItem& Ann = Actors_.GetOrCreate(1);
    Ann.Skills = {2, 5};
    Ann.Level = 7, Ann.Hp = 20, Ann.Sp = 11;
    // Actor 2 exists with no skills; actor 7 is never created and is used for the error test.
    Actors_.GetOrCreate(2);
    Database_.Vocabulary.LevelShort = "L";
    Database_.Vocabulary.HpShort = "H";
    Database_.Vocabulary.SpShort = "S";
    // Tests that need the status line set SceneId to 1 before they construct the window.
    System_.SceneId = 2;
  }
  void AddSkill(int32_t Id, const std::string& Name, const std::string& Description, int32_t Cost) {
    TLcfSkillItem& Skill = Database_.Skills.GetOrCreate(Id);
    Skill.Name = Name;
    Skill.Description = Description;
    Skill.SpCost = Cost;
  }

  TLcfDataBase Database_;
  TLcfgSystem System_;
  TLcfgPlayer Actors_;
  TFixedSkillRules Rules_;
};

TEST_F(SkillWindowTest, TheBattleListShowsHalvedCostsInTheActorsColours) {
  // The list at (0, 160), 320 x 80; Fire 5 SP halved to 3, Heal 12 to 6; Heal cannot be cast.
  Rules_.HalfCost = true;
  TLcfSkillWindow Window(Context_, Database_, System_, Actors_, Rules_);
  Window.ShowFor(1);
  Frame(Window);
  auto List = FrameSheet(320, 80);
  Cursor(*List, {4, 8, 156, 24}, 0);
  Text(*List, 8, 8, "Fire", 0);
  // The cost is printed as "- " and then three right-aligned digits: 5 halved and rounded up gives
  // 3.
  Text(*List, 128, 8, "-  3", 0);
  Text(*List, 168, 8, "Heal", 3);
  Text(*List, 288, 8, "-  6", 3);
  EXPECT_EQ(FirstDifference(Window.Image(), *List), "");
  auto Help = FrameSheet(320, 32);
  Text(*Help, 8, 8, "Burns", 0);
  // The 32-pixel help window sits at the top, and the 80-high list fills rows 160 to 240.
  auto Screen = ScreenOf({{{0, 0}, Help.get()}, {{0, 160}, List.get()}});
  EXPECT_EQ(FirstBoardDifference(Board(), 0, 0, *Screen), "");
  EXPECT_FALSE(Window.StatusWindow().Exists());
}

TEST_F(SkillWindowTest, TheMenuShowsTheStatusLineBetweenHelpAndList) {
  // HP 20 of 80 is a quarter: colour 4; SP 11 of 40 is more: colour 0.
  System_.SceneId = 1;
  TLcfSkillWindow Window(Context_, Database_, System_, Actors_, Rules_);
  Window.ShowFor(1);
  // The list fills what is left under the help window (rows 0 to 32) and the status window (rows
  // 32 to 64).
  EXPECT_EQ((TRect{Window.X(), Window.Y(), Window.Width(), Window.Height()}), (TRect{0, 64, 320, 176}));
  const TLcfWindow& Status = Window.StatusWindow();
  EXPECT_EQ((TRect{Status.X(), Status.Y(), Status.Width(), Status.Height()}), (TRect{0, 32, 320, 32}));
  auto Expected = FrameSheet(320, 32);
  Text(*Expected, 8, 8, "Ann", 0);
  Text(*Expected, 88, 8, "L", 1);
  Text(*Expected, 100, 8, " 7", 0);
  Text(*Expected, 132, 8, "Poison", 2);
  Text(*Expected, 192, 8, "H", 1);
  // 20 of 80 is exactly a quarter and takes colour 4; the table below shows that 21 takes 0.
  Text(*Expected, 204, 8, " 20", 4);
  Text(*Expected, 222, 8, "/ 80", 0);
  Text(*Expected, 258, 8, "S", 1);
  Text(*Expected, 270, 8, " 11", 0);
  Text(*Expected, 288, 8, "/ 40", 0);
  EXPECT_EQ(FirstDifference(Status.Image(), *Expected), "");

  Frame(Window);
  auto Help = FrameSheet(320, 32);
  Text(*Help, 8, 8, "Burns", 0);
  auto List = FrameSheet(320, 176);
  Cursor(*List, {4, 8, 156, 24}, 0);
  Text(*List, 8, 8, "Fire", 0);
  Text(*List, 128, 8, "-  5", 0);
  Text(*List, 168, 8, "Heal", 3);
  Text(*List, 288, 8, "- 12", 3);
  auto Screen = ScreenOf({{{0, 0}, Help.get()}, {{0, 32}, Expected.get()}, {{0, 64}, List.get()}});
  EXPECT_EQ(FirstBoardDifference(Board(), 0, 0, *Screen), "");
}

TEST_F(SkillWindowTest, HpAndSpColoursMarkLowAndEmpty) {
  struct Case {
    // Value 0 gives HP colour 5 even when Max is 0, while SP 0 of 0 stays in colour 0; any other
    // value at most a quarter of Max gives colour 4.
    int Value, Max, Hp, Sp;
  } const Cases[] = {
      {0, 80, 5, 4},   {1, 80, 4, 4},  {20, 80, 4, 4}, {21, 80, 0, 0},
      {0, 0, 5, 0},    {3, 3, 0, 0},   {0, 3, 5, 4},   {80, 80, 0, 0},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(HpColor(C.Value, C.Max), C.Hp) << C.Value << "/" << C.Max;
    EXPECT_EQ(SpColor(C.Value, C.Max), C.Sp) << C.Value << "/" << C.Max;
  }
}

TEST_F(SkillWindowTest, HalvedCostsRoundUp) {
  struct Case {
    int Cost;
    bool Half;
    int Paid;
  } const Cases[] = {{5, true, 3},  {5, false, 5}, {12, true, 6},
                     {1, true, 1},  {0, true, 0},  {INT32_MAX, true, 1073741824}};
  for (const Case& C : Cases) {
    // This changes skill 2 in the shared database; each case then builds a new window and shows it
    // again.
    Database_.Skills.GetOrCreate(2).SpCost = C.Cost;
    Rules_.HalfCost = C.Half;
    TLcfSkillWindow Window(Context_, Database_, System_, Actors_, Rules_);
    Window.ShowFor(1);
    EXPECT_EQ(Window.SkillCost(2), C.Paid) << C.Cost << " " << C.Half;
  }
}

TEST_F(SkillWindowTest, SelectSkillTakesTheLastPlaceAndIgnoresUnknownSkills) {
  // Skill 5 appears at places 1 and 3, so SelectSkill(5) must land on 3; the unknown 99 leaves the
  // index where it was.
  Actors_.GetOrCreate(1).Skills = {2, 5, 8, 5};
  TLcfSkillWindow Window(Context_, Database_, System_, Actors_, Rules_);
  Window.ShowFor(1);
  Window.SelectSkill(5);
  EXPECT_EQ(Window.Index(), 3);
  Window.SelectSkill(99);
  EXPECT_EQ(Window.Index(), 3);
  Window.SelectSkill(8);
  EXPECT_EQ(Window.Index(), 2);
  EXPECT_EQ(Window.SelectedSkill(), 8);
  Frame(Window);
  // The help text is checked only after a frame has passed following the selection.
  EXPECT_EQ(Window.HelpWindow().HelpText(), "Shocks");
}

TEST_F(SkillWindowTest, TheHelpLineFollowsTheCursorAndAnActorWithoutSkillsShowsNone) {
  TLcfSkillWindow Window(Context_, Database_, System_, Actors_, Rules_);
  Window.ShowFor(1);
  EXPECT_EQ(Window.HelpWindow().HelpText(), "Burns");
  Frame(Window, VirtualKey::Right);
  EXPECT_EQ(Window.SelectedSkill(), 5);
  EXPECT_EQ(Window.HelpWindow().HelpText(), "Mends");
  // In the two-column list, Right moves from Fire to Heal and plays exactly one cursor sound.
  EXPECT_EQ(TakeSounds(), std::vector<ESystemSound>{ESystemSound::Cursor});

  Window.ShowFor(2);
  // With no skills the window has no items, the selected skill reads 0 and the help text is empty;
  // keys then play no sound.
  EXPECT_EQ(Window.ItemCount(), 0);
  EXPECT_EQ(Window.SelectedSkill(), 0);
  EXPECT_EQ(Window.HelpWindow().HelpText(), "");
  Frame(Window, VirtualKey::Right);
  EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(SkillWindowTest, AStatusLineFromTheMenuDoesNotFollowIntoBattle) {
  System_.SceneId = 1;
  TLcfSkillWindow Window(Context_, Database_, System_, Actors_, Rules_);
  Window.ShowFor(1);
  EXPECT_TRUE(Window.StatusWindow().Exists());
  System_.SceneId = 2;
  // Showing again with SceneId 2 removes the status window that scene 1 created.
  Window.ShowFor(1);
  EXPECT_FALSE(Window.StatusWindow().Exists());
}

TEST_F(SkillWindowTest, CloseTakesHelpAndStatusAlong) {
  System_.SceneId = 1;
  TLcfSkillWindow Window(Context_, Database_, System_, Actors_, Rules_);
  Window.ShowFor(1);
  Window.Close();
  EXPECT_FALSE(Window.Exists());
  EXPECT_FALSE(Window.HelpWindow().Exists());
  EXPECT_FALSE(Window.StatusWindow().Exists());
}

TEST_F(SkillWindowTest, AnActorTheGameLacksIsReported) {
  TLcfSkillWindow Window(Context_, Database_, System_, Actors_, Rules_);
  try {
    Window.ShowFor(7);
    // FAIL ends the test here if ShowFor does not throw.
    FAIL() << "no error";
  } catch (const std::exception& Error) {
    EXPECT_STREQ(Error.what(), "Invalid Hero");
  }
}

}  // namespace
