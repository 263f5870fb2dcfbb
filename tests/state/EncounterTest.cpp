// Random encounters: the chance of each step by the count so far and the terrain's rate, the
// troops the map and its areas offer on the terrain under the player, and the battle request.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "MapWorldFixture.h"
#include "state/LGD_Party.h"

namespace {

// Steps per statistical check; the tolerances below are about four Poisson standard deviations of
// a count over this many trials.
constexpr int32_t Trials = 20000;

// The player at (2, 2) of map 1 (25 steps an encounter) on lower chip 0 of terrain 1.
struct TEncounterWorld : TMapWorldFixture {
  TEncounterWorld() : TMapWorldFixture(20, 15, ScrollNone, 11) {
    Database.Terrains.GetOrCreate(1).Backdrop = "Meadow";
    // Terrain 2 has rate 50, and the chance table treats it as half of terrain 1's per-step
    // chance; terrain 3 with rate 0 never asks for a battle.
    Database.Terrains.GetOrCreate(2).EncounterRate = 50;
    Database.Terrains.GetOrCreate(3).EncounterRate = 0;
    Player().X = Player().Y = 2;
  }
  void SetTerrainUnderPlayer(int32_t Terrain) {
    // Stores the terrain id in the chip set's terrain table at the index TileIndex gives for
    // LowerChip, the chip under the player.
    Chips().Terrain[size_t(TLcfChipSetItem::TileIndex(LowerChip))] = uint16_t(Terrain);
  }
  // A troop met on every terrain but Excluded.
  void AddTroop(int32_t Id, int32_t Excluded = 0) {
    TLcfMonGroupItem& Troop = Database.Troops.GetOrCreate(Id);
    if (Excluded > 0) {
      // TerrainSet holds one flag per terrain from id 1; a set of Excluded entries with only the
      // last one 0 leaves out that terrain, and Excluded 0 leaves the set empty.
      Troop.TerrainSet.assign(size_t(Excluded), 1);
      Troop.TerrainSet[size_t(Excluded) - 1] = 0;
    }
  }
  void AddEncounter(int32_t MapId, int32_t TroopId) {
    TLcfEncount& List = MapTree.ItemById(MapId).Encounters;
    // Encounter ids run 1, 2, 3 in the order added, each one past the list's current count.
    List.GetOrCreate(int32_t(List.Count()) + 1).TroopId = TroopId;
  }
  // How many of Trials steps, each from a count of Before, asked for a battle.
  int32_t EncountersFrom(int32_t Before) {
    TMapWorld W = World();
    int32_t Met = 0;
    for (int32_t I = 0; I < Trials; ++I) {
      // Each trial restarts from the same count and a cleared request, so every step is an
      // independent draw and Met counts the requests.
      Player().EncounterCount = Before;
      Player().EncounterRequested = 0;
      Player().RollEncounter(W);
      Met += Player().EncounterRequested;
    }
    return Met;
  }
};

TEST(Encounter, TheChanceOfAStepFollowsTheFiveBandsAndTheTerrainsRate) {
  struct Case {
    const char* Name;
    int32_t Terrain;
    int32_t CountBefore;  // the step adds the rate
    double Chance;
  };
  const Case Cases[] = {
      {"first steps: 1/(2S)", 1, 0, 1.0 / 50},
      {"from 20 S: 1/(1.5 S)", 1, 400, 1.0 / 37.5},
      {"from 50 S: 1/(1.2 S)", 1, 1150, 1.0 / 30},
      {"from 100 S: 1.2/S", 1, 2400, 1.2 / 25},
      {"from 200 S: 1.5/S", 1, 4900, 1.5 / 25},
      {"half rate, first steps", 2, 0, 0.5 / 50},
      {"rate 0", 3, 0, 0},
  };
  for (const Case& C : Cases) {
    TEncounterWorld F;
    F.SetTerrainUnderPlayer(C.Terrain);
    const double Expected = C.Chance * Trials;
    // The added 1 keeps a nonzero tolerance for the rate-0 case, whose Expected is 0.
    const double Tolerance = 4 * std::sqrt(Expected) + 1;
    // Counts go up by 100 per terrain-1 step: 400 + 100 = 500 = 20 × 25, the start of the second
    // band for S = 25, and 1150, 2400 and 4900 likewise land on 50, 100 and 200 S.
    EXPECT_NEAR(F.EncountersFrom(C.CountBefore), Expected, Tolerance) << C.Name;
  }
}

TEST(Encounter, AStepAddsTheRateAndABattleStartsTheCountAgain) {
  TEncounterWorld F;
  F.SetTerrainUnderPlayer(2);
  TMapWorld W = F.World();
  F.Player().RollEncounter(W);
  // One step on terrain 2 from a count of 0 adds its rate of 50.
  EXPECT_EQ(F.Player().EncounterCount, 50);
  F.SetTerrainUnderPlayer(3);
  F.Player().RollEncounter(W);
  EXPECT_EQ(F.Player().EncounterCount, 50) << "rate 0 does not advance the count";
  F.SetTerrainUnderPlayer(1);
  F.Player().EncounterCount = 1'000'000;  // past every band: 6% a step
  while (!F.Player().EncounterRequested) F.Player().RollEncounter(W);
  // The step that asks for a battle resets the count to 0.
  EXPECT_EQ(F.Player().EncounterCount, 0);
}

TEST(Encounter, NoRollInFlightOnMapsWithoutEncountersOrWithCtrlInTestPlay) {
  struct Case {
    const char* Name;
    void (*Set)(TEncounterWorld&);
  };
  const Case Cases[] = {
      {"flying", [](TEncounterWorld& F) { F.Player().Flying = 1; }},
      {"encounter steps 0", [](TEncounterWorld& F) { F.MapTree.ItemById(1).EncounterSteps = 0; }},
      {"Ctrl in test play", [](TEncounterWorld& F) {
         F.TestPlayMode = true;
         F.Input.CtrlHeld = true;
       }},
  };
  for (const Case& C : Cases) {
    TEncounterWorld F;
    C.Set(F);
    F.Player().EncounterCount = 1'000'000;
    EXPECT_EQ(F.EncountersFrom(1'000'000), 0) << C.Name;
    // A count still at 1,000,000 shows that these cases do not even add the rate.
    EXPECT_EQ(F.Player().EncounterCount, 1'000'000) << C.Name;
  }
}

TEST(Encounter, TroopsComeFromTheMapAndTheAreasAroundThePlayerOnItsTerrain) {
  struct Case {
    const char* Name;
    int32_t X, Y;
    std::set<int32_t> Met;
  };
  const Case Cases[] = {
      {"inside the first area", 2, 2, {1, 2}},
      {"on the area's right and bottom edge", 5, 5, {1}},
      {"inside the second area", 12, 12, {1, 3}},
  };
  for (const Case& C : Cases) {
    TEncounterWorld F;
    F.SetTerrainUnderPlayer(1);
    // Troops 1 to 3 may be met on any terrain; troop 4 leaves out terrain 1, where the player
    // stands.
    for (int32_t Troop = 1; Troop <= 4; ++Troop) F.AddTroop(Troop, Troop == 4 ? 1 : 0);
    F.AddEncounter(1, 1);
    F.AddEncounter(1, 4);  // never on terrain 1
    F.AddEncounter(1, 9);  // the database has no such troop
    TLcfMapTreeItem& First = F.MapTree.GetOrCreate(5);
    First.ItemType = MapItemArea;
    First.ParentId = 1;
    // The cases show the rectangle covers (2, 2) but not (5, 5), where only the map's own troop 1
    // is met, so its right and bottom bounds are exclusive.
    First.AreaRect = {0, 0, 5, 5};
    F.AddEncounter(5, 2);
    TLcfMapTreeItem& Second = F.MapTree.GetOrCreate(6);
    Second.ItemType = MapItemArea;
    Second.ParentId = 1;
    Second.AreaRect = {10, 10, 15, 15};
    F.AddEncounter(6, 3);
    F.Player().X = C.X;
    F.Player().Y = C.Y;
    TMapWorld W = F.World();
    std::set<int32_t> Met;
    for (int32_t I = 0; I < 200; ++I) {
      // With 200 draws every offered troop should turn up, so Met must equal the offered set
      // exactly; troop 9 never appears because the database lacks it.
      ASSERT_TRUE(F.Player().StartEncounter(W)) << C.Name;
      Met.insert(F.Services.Battles.back().TroopId);
    }
    EXPECT_EQ(Met, C.Met) << C.Name;
  }
}

TEST(Encounter, TheBattleRequestCarriesTheBackdropAndAPreemptiveChanceOfOneIn32) {
  TEncounterWorld F;
  F.SetTerrainUnderPlayer(1);
  F.AddTroop(1);
  F.AddEncounter(1, 1);
  TMapWorld W = F.World();
  F.Player().EncounterRequested = 1;
  ASSERT_TRUE(F.Player().StartEncounter(W));
  // Starting the battle clears the pending request.
  EXPECT_FALSE(F.Player().EncounterRequested);
  EXPECT_EQ(F.State->System.SceneId, TLcfgParty::BattleScene);
  const TBattleRequest& Request = F.Services.Battles.back();
  EXPECT_EQ(Request.TroopId, 1);
  EXPECT_EQ(Request.BackdropName, "Meadow") << "the terrain's backdrop";
  EXPECT_TRUE(Request.CanEscape);
  EXPECT_FALSE(Request.DefeatContinues);
  EXPECT_FALSE(Request.Result);
  // The system's BattleBackdrop now overrides the terrain's Meadow for later requests.
  F.State->System.BattleBackdrop = "Castle";
  int32_t Preemptive = 0;
  for (int32_t I = 0; I < Trials; ++I) {
    F.Player().StartEncounter(W);
    Preemptive += F.Services.Battles.back().Preemptive;
  }
  EXPECT_EQ(F.Services.Battles.back().BackdropName, "Castle") << "the map's backdrop comes first";
  // 20000 / 32 = 625 expected, with a tolerance of 4 × 25 = 100.
  EXPECT_NEAR(Preemptive, Trials / 32.0, 4 * std::sqrt(Trials / 32.0));
}

TEST(Encounter, NoTroopMeansNoBattle) {
  TEncounterWorld F;
  TMapWorld W = F.World();
  F.Player().EncounterRequested = 1;
  // Map 1 has no encounters, so StartEncounter returns false, yet it still drops the request and
  // leaves the scene at 0.
  EXPECT_FALSE(F.Player().StartEncounter(W));
  EXPECT_FALSE(F.Player().EncounterRequested);
  EXPECT_EQ(F.State->System.SceneId, 0);
  EXPECT_TRUE(F.Services.Battles.empty());
}

TEST(Encounter, ABattleRolledOnAStepStartsAtTheNextDecisionAndTakesTheMenuRequest) {
  TEncounterWorld F;
  F.AddTroop(1);
  F.AddEncounter(1, 1);
  F.Enter();
  F.Player().EncounterRequested = 1;
  F.Player().MenuRequested = 1;
  F.Player().StepRemain = 128;  // mid-step: nothing is decided
  F.RunFrame();
  EXPECT_TRUE(F.Services.Battles.empty());
  // Within these frames the step ends, and the pending request starts exactly one battle in place
  // of the menu.
  F.RunFrames(8);
  EXPECT_EQ(F.Services.Battles.size(), 1u);
  EXPECT_EQ(F.State->System.SceneId, TLcfgParty::BattleScene);
  EXPECT_FALSE(F.Player().MenuRequested) << "the menu request is lost";
  // No system sound was played for the dropped menu request.
  EXPECT_TRUE(F.Services.SystemSounds.empty());
}

}  // namespace
