// Using the teleport list (an area leads to its parent map; the player lands facing down with
// the entry's switch on) and the common events' runtime: the parallel run and its switch, the
// automatic start, and what a load keeps of the saved interpreters.
#include <gtest/gtest.h>

#include <vector>

#include "MapWorldFixture.h"
#include "state/LGD_CmnEvent.h"
#include "state/LGD_Teleport.h"

namespace {

TLcfEventScriptList ScriptOfLines(int32_t Lines) {
  TLcfEventScriptList Script;
  for (int32_t I = 0; I < Lines; ++I) Script.Add({10110, 0, "Line", {}});
  Script.Add({});
  return Script;
}

}  // namespace

TEST(TeleportAndCommonEvent, ATeleportToAnAreaLandsOnItsParentMapFacingDownWithItsSwitchOn) {
  TMapWorldFixture F;
  F.MapTree.GetOrCreate(2).Name = "Town";
  TLcfMapTreeItem& Area = F.MapTree.GetOrCreate(5);
  Area.ItemType = MapItemArea;
  Area.ParentId = 2;
  TLcfgTeleport& List = F.State->Teleports;
  List.AddDestination(5, 7, 8, true, 12);
  List.AddDestination(2, 3, 4, false, 13);
  EXPECT_EQ(TLcfgTeleport::Destination(*List.Find(5), F.MapTree), (TTeleportTarget{2, 7, 8}));
  EXPECT_EQ(TLcfgTeleport::Destination(*List.Find(2), F.MapTree), (TTeleportTarget{2, 3, 4}));

  F.Player().Direction = F.Player().SpriteDirection = TLcfgCharacter::Left;
  std::vector<TTeleportTarget> Moves;
  TMapWorld W = F.World();
  TLcfgTeleport::Perform(*List.Find(5), W, [&](const TTeleportTarget& Target) { Moves.push_back(Target); });
  EXPECT_EQ(Moves, (std::vector<TTeleportTarget>{{2, 7, 8}}));
  EXPECT_EQ(F.Player().Direction, TLcfgCharacter::Down);
  EXPECT_EQ(F.Player().SpriteDirection, TLcfgCharacter::Down);
  EXPECT_EQ(F.State->System.GetSwitch(12), 1);
  TLcfgTeleport::Perform(*List.Find(2), W, [](const TTeleportTarget&) {});
  EXPECT_EQ(F.State->System.GetSwitch(13), 0);
}

// An area whose parent chain loops (a damaged tree) still gives an answer.
TEST(TeleportAndCommonEvent, AnAreaChainThatLoopsEnds) {
  TLcfMapTree Tree;
  for (const auto& [Id, Parent] : {std::pair{3, 4}, std::pair{4, 3}}) {
    TLcfMapTreeItem& Item = Tree.GetOrCreate(Id);
    Item.ItemType = MapItemArea;
    Item.ParentId = Parent;
  }
  TLcfgTeleportItem Entry;
  Entry.MapId = 3;
  const int32_t MapId = TLcfgTeleport::Destination(Entry, Tree).MapId;
  EXPECT_TRUE(MapId == 3 || MapId == 4);
}

struct TCommonEventWorld {
  TCommonEventWorld() : System(Database) {
    TLcfCommonEventItem& Parallel = Database.CommonEvents.ItemById(1);
    Parallel.Trigger = CommonParallel;
    Parallel.UseSwitch = 1;
    Parallel.SwitchId = 3;
    Parallel.Script = ScriptOfLines(3);
    Events.Reset(Database.CommonEvents);
  }
  // One frame of every parallel common event; the stand-in interpreter runs one line a frame.
  void Frame() {
    Events.UpdateParallel(Database.CommonEvents, System, [&](TLcfgCommonEventItem& Item) {
      Runs.push_back(Item.Id);
      ++Item.Interpreter.TopFrame()->LineIndex;
    });
  }
  int32_t Line() { return Events.ItemById(1).Interpreter.TopFrame()->LineIndex; }

  TLcfDataBase Database;
  TLcfgSystem System;
  TLcfgCommonEvent Events;
  std::vector<int32_t> Runs;
};

TEST(TeleportAndCommonEvent, AParallelCommonEventWaitsWhereItIsWhileItsSwitchIsOff) {
  TCommonEventWorld F;
  F.Frame();
  EXPECT_TRUE(F.Runs.empty());
  EXPECT_FALSE(F.Events.ItemById(1).Interpreter.IsRunning());
  F.System.SetSwitch(3, 1);
  F.Frame();
  F.Frame();
  EXPECT_EQ(F.Line(), 2);
  F.System.SetSwitch(3, 0);
  F.Frame();
  EXPECT_EQ(F.Line(), 2);
  F.System.SetSwitch(3, 1);
  F.Frame();
  EXPECT_EQ(F.Line(), 3);
  EXPECT_EQ(F.Runs, (std::vector<int32_t>{1, 1, 1}));
  // A finished script starts afresh on the next frame.
  F.Events.ItemById(1).Interpreter.Clear();
  F.Frame();
  EXPECT_EQ(F.Line(), 1);
  // Called common events never run by themselves.
  F.Database.CommonEvents.ItemById(1).Trigger = CommonCalled;
  F.Runs.clear();
  F.Frame();
  EXPECT_TRUE(F.Runs.empty());
}

TEST(TeleportAndCommonEvent, AnAutomaticCommonEventIsReadyOnlyWithAScriptAndItsSwitch) {
  TCommonEventWorld F;
  TLcfCommonEventItem& Auto = F.Database.CommonEvents.GetOrCreate(2);
  Auto.Trigger = CommonAutoStart;
  Auto.UseSwitch = 1;
  Auto.SwitchId = 4;
  F.System.SetSwitch(4, 1);
  EXPECT_FALSE(TLcfgCommonEventItem::IsAutoStartReady(Auto, F.System));  // its script is only the end
  EXPECT_EQ(TLcfgCommonEvent::FirstAutoStart(F.Database.CommonEvents, F.System), 0);
  Auto.Script = ScriptOfLines(1);
  EXPECT_TRUE(TLcfgCommonEventItem::IsAutoStartReady(Auto, F.System));
  EXPECT_EQ(TLcfgCommonEvent::FirstAutoStart(F.Database.CommonEvents, F.System), 2);
  F.System.SetSwitch(4, 0);
  EXPECT_FALSE(TLcfgCommonEventItem::IsAutoStartReady(Auto, F.System));
}

TEST(TeleportAndCommonEvent, SavedInterpretersStayOnlyWithTheDatabaseTheyWereSavedWith) {
  TCommonEventWorld F;
  F.Database.CommonEvents.GetOrCreate(2);
  for (const bool Same : {true, false}) {
    TLcfgCommonEvent Loaded;
    Loaded.GetOrCreate(1).Interpreter.Start(0, ScriptOfLines(2));
    Loaded.SettleAfterLoad(F.Database.CommonEvents, Same);
    ASSERT_EQ(Loaded.Count(), 2u);
    EXPECT_EQ(Loaded.ItemById(1).Interpreter.IsRunning(), Same);
    EXPECT_FALSE(Loaded.ItemById(2).Interpreter.IsRunning());
  }
}
