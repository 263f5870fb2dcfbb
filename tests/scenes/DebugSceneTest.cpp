/*
 * Drives the debug scene key by key, frame by frame, on a game whose field has started a new game
 * on a map with one event. It checks the page cursor moving between switch and variable pages,
 * toggling switches, editing variables digit by digit, the cursors kept between visits, leaving to
 * the battle or the field, and the event page chosen anew from a switch set here. Open makes the
 * game and the scene once and reuses them, so state carries across calls within a test.
 */
#include "scenes/LS_Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "maps/LD_Map.h"
#include "scenes/LS_Field.h"

namespace {

constexpr uint8_t DecisionKey = VirtualKey::Return, CancelKey = VirtualKey::Escape;
constexpr uint8_t LeftKey = VirtualKey::Left, RightKey = VirtualKey::Right, UpKey = VirtualKey::Up,
                  DownKey = VirtualKey::Down;

// A game of 250 switches and 120 variables, on a map with one event whose second page holds
// while switch 1 is on. The field starts a new game there, as the title does; the debug scene is
// made as the main window makes it.
struct DebugSceneFixture : TSceneFixture {
  DebugSceneFixture() {
    // At a hundred ids a page, 250 switches fill three pages, the last only in part, and 120
    // variables fill two.
    for (int32_t Id = 1; Id <= 250; ++Id) Database_.Switches.GetOrCreate(Id);
    for (int32_t Id = 1; Id <= 120; ++Id) Database_.Variables.GetOrCreate(Id);
    Database_.ChipSets.GetOrCreate(1);
    Database_.Actors.GetOrCreate(1);
    Database_.System.PartySize = 1;
    Database_.System.PartyIds = {1, 0, 0, 0};
    // Decision gets a named sound with a file present, so an accepted Decision leaves something
    // the audio log can show.
    Database_.System.Sounds[size_t(ESystemSound::Decision)].Name = "Decide";
    Root_.Write("game/data/Decide.wav", "RIFF");
  }
  ~DebugSceneFixture() override {
    // The scene was made from the game, so it is destroyed first.
    Scene.reset();
    Game_.reset();
  }

  void StartGameOnMap() {
    TLcfMapTree Tree;
    Tree.GetOrCreate(0);
    TLcfMapTreeItem& Item = Tree.GetOrCreate(1);
    Item.Name = "Map1";
    Item.ItemType = 1;
    Tree.TreeOrder = {0, 1};
    Tree.StartingPoint.Party = {1, 5, 5};
    TLcfMap Unit(1);
    Unit.ChipSetId = 1;
    Unit.SetSize(20, 15);
    TLcfEventItem& Event = Unit.Events.GetOrCreate(1);
    Event.X = 2;
    Event.Y = 2;
    Event.Pages.GetOrCreate(1);
    TLcfEventPageItem& OnPage = Event.Pages.GetOrCreate(2);
    // Page 2 holds only while switch 1 is on; otherwise page 1 does.
    OnPage.Condition.Flags = ConditionSwitchA;
    OnPage.Condition.SwitchA = 1;
    TProgramValues Values;
    Values.GameFolder = WriteGameData(Root_, Database_) + "/";
    Values.GameFolderName = "game";
    WriteGameFile(Root_, "game/data/$$$.F", SavedBytes(Tree));
    WriteGameFile(Root_, "game/data/0001.M", Unit.SaveToBytes());
    Game_ = std::make_unique<TGame>(Device_, Audio_, Values);
    Game_->Start();
    Game_->Scenes[0] = std::make_unique<TLcfFieldScene>(*Game_);
    Game_->Scenes[0]->Reset();
    static_cast<TLcfFieldScene&>(*Game_->Scenes[0]).NewGame();
  }

  TLcfDebugScene& Open(bool FromBattle = false) {
    if (!Game_) StartGameOnMap();
    // The scene is made once and kept, so a later Open resumes with the cursors it left.
    if (!Scene) {
      Scene = std::make_unique<TLcfDebugScene>(*Game_);
      Scene->Reset();
    }
    Scene->FromBattle = FromBattle;
    // Makes debug the current scene and runs one frame so that it opens.
    Game_->System->SceneId = uint8_t(TSceneId::Debug);
    Frame(*Scene);
    return *Scene;
  }
  // Each key pressed for a frame and released for the next, as long as the scene is current.
  void Keys(std::initializer_list<uint8_t> List) {
    for (uint8_t Key : List) {
      Press(Key);
      // Frames stop once the scene hands over, so later keys in the list are only pressed and
      // released.
      if (SceneId() == uint8_t(TSceneId::Debug)) Frame(*Scene);
      Release(Key);
      if (SceneId() == uint8_t(TSceneId::Debug)) Frame(*Scene);
    }
  }
  uint8_t SceneId() const { return Game_->System->SceneId; }
  TLcfgSystem& System() { return *Game_->System; }

  std::unique_ptr<TLcfDebugScene> Scene;
};

// Pages of a hundred ids; past the last switch page lie the variables and back.
TEST_F(DebugSceneFixture, LeftAndRightTurnThePagesAndCrossBetweenSwitchesAndVariables) {
  struct TCase {
    EDebugKind Kind;
    int32_t Position;
    uint8_t Key;
    EDebugKind ToKind;
    int32_t ToPosition;
  } const Cases[] = {
      {EDebugKind::Switches, 3, RightKey, EDebugKind::Switches, 13},
      {EDebugKind::Switches, 23, RightKey, EDebugKind::Variables, 3},
      {EDebugKind::Switches, 3, LeftKey, EDebugKind::Variables, 13},
      {EDebugKind::Switches, 23, LeftKey, EDebugKind::Switches, 13},
      {EDebugKind::Variables, 13, RightKey, EDebugKind::Switches, 3},
      {EDebugKind::Variables, 3, LeftKey, EDebugKind::Switches, 23},
  };
  StartGameOnMap();
  for (const TCase& C : Cases) {
    Scene = std::make_unique<TLcfDebugScene>(*Game_);
    Scene->Reset();
    Scene->DebugKind = C.Kind;
    Scene->SwitchPosition = Scene->VariablePosition = 0;
    (C.Kind == EDebugKind::Switches ? Scene->SwitchPosition : Scene->VariablePosition) = C.Position;
    Open();
    // The range cursor's row is the position modulo 10, so positions 3, 13 and 23 all sit on row
    // 3. Right and Left move the position a page of 10 and keep the row.
    EXPECT_EQ(Scene->RangeWindow.Index(), 3);
    Keys({C.Key});
    EXPECT_EQ(Scene->DebugKind, C.ToKind) << C.Position;
    const int32_t Position = C.ToKind == EDebugKind::Switches ? Scene->SwitchPosition : Scene->VariablePosition;
    EXPECT_EQ(Position, C.ToPosition) << C.Position;
    EXPECT_TRUE(Scene->RangeWindow.IsActive());
    EXPECT_EQ(Scene->RangeWindow.Index(), 3);
  }
}

TEST_F(DebugSceneFixture, TheRangeCursorChoosesTheTenIdsOfTheList) {
  TLcfDebugScene& Debug = Open();
  // Two Downs reach row 2, Right moves a page on to position 12, Decision enters the list and Down
  // picks its second id: position 12 covers ids 121 to 130, so the id is 122.
  Keys({DownKey, DownKey, RightKey, DecisionKey, DownKey, DecisionKey});
  EXPECT_EQ(Debug.SwitchPosition, 12);
  EXPECT_EQ(Debug.ListWindow.SelectedId(), 122);
  EXPECT_EQ(System().GetSwitch(122), 1);
  Keys({DecisionKey});
  EXPECT_EQ(System().GetSwitch(122), 0);
}

TEST_F(DebugSceneFixture, RowsPastTheLastSwitchIgnoreDecision) {
  TLcfDebugScene& Debug = Open();
  Keys({RightKey, RightKey});
  Keys({DownKey, DownKey, DownKey, DownKey, DownKey, DecisionKey});  // ids 251..260
  ASSERT_TRUE(Debug.ListWindow.IsActive());
  // The row past id 250 reports id 0, and Decision on it plays no sound and changes nothing.
  EXPECT_EQ(Debug.ListWindow.SelectedId(), 0);
  Audio_.Take();
  Keys({DecisionKey});
  EXPECT_TRUE(Audio_.Take().empty());
  EXPECT_EQ(System().GetSwitch(251), 0);
  EXPECT_TRUE(Debug.ListWindow.IsActive());
}

// Variable 5: five steps up on the last digit, to the sign and negated; then, on a second visit,
// the sign alone turns -5 into 5.
TEST_F(DebugSceneFixture, AVariableIsEditedToMinusFiveAndKeptBetweenVisits) {
  TLcfDebugScene& Debug = Open();
  Keys({RightKey, RightKey, RightKey});  // past the last switch page: the first variable page
  ASSERT_EQ(Debug.DebugKind, EDebugKind::Variables);
  Keys({DecisionKey, DownKey, DownKey, DownKey, DownKey, DecisionKey});
  ASSERT_TRUE(Debug.ValueWindow.IsOpen());
  Keys({UpKey, UpKey, UpKey, UpKey, UpKey, LeftKey, LeftKey, LeftKey, LeftKey, LeftKey, LeftKey, UpKey});
  // The sign, then six digits.
  EXPECT_EQ(Debug.ValueWindow.Text(), "-000005");
  Keys({DecisionKey});
  EXPECT_FALSE(Debug.ValueWindow.Exists());
  EXPECT_EQ(System().GetVariable(5), -5);
  Keys({CancelKey, CancelKey});
  EXPECT_EQ(SceneId(), uint8_t(TSceneId::Field));
  // Row 4 of the list holds variable 5 (ids 1 to 10 sit on rows 0 to 9), and it is kept after
  // leaving.
  EXPECT_EQ(Debug.RightIndex, 4);

  Open();
  EXPECT_EQ(Debug.DebugKind, EDebugKind::Variables);
  // The range cursor is back on row 0, position 0 of the first variable page.
  EXPECT_EQ(Debug.RangeWindow.Index(), 0);
  Keys({DecisionKey});
  EXPECT_EQ(Debug.ListWindow.Index(), 4);
  Keys({DecisionKey});
  EXPECT_EQ(Debug.ValueWindow.Text(), "-000005");
  Keys({LeftKey, LeftKey, LeftKey, LeftKey, LeftKey, LeftKey, UpKey, DecisionKey});
  EXPECT_EQ(System().GetVariable(5), 5);
  // Cancel in the editor keeps the value.
  Keys({DecisionKey, DownKey, CancelKey});
  EXPECT_EQ(System().GetVariable(5), 5);
  EXPECT_TRUE(Debug.ListWindow.IsActive());
}

TEST_F(DebugSceneFixture, LeavingReturnsToTheBattleItCameFromElseToTheMap) {
  for (bool FromBattle : {true, false}) {
    TLcfDebugScene& Debug = Open(FromBattle);
    Keys({CancelKey});
    EXPECT_EQ(SceneId(), uint8_t(FromBattle ? TSceneId::Battle : TSceneId::Field));
    EXPECT_FALSE(Debug.Started);
    // Leaving resets FromBattle, so each Open must set it again.
    EXPECT_FALSE(Debug.FromBattle);
  }
}

TEST_F(DebugSceneFixture, ASwitchToggledHereChoosesTheMapEventsPagesOnLeaving) {
  Open();
  TLcfgEventItem* Event = Game_->SaveData->Map.Events.Find(1);
  ASSERT_NE(Event, nullptr);
  EXPECT_EQ(Event->PageId(), 1);
  // Decision on the range, then on switch 1, turns that switch on.
  Keys({DecisionKey, DecisionKey});
  EXPECT_EQ(System().GetSwitch(1), 1);
  Keys({CancelKey, CancelKey});
  // The event's page is chosen again only after leaving, once the field takes over.
  EXPECT_EQ(Event->PageId(), 2);
}

}  // namespace
