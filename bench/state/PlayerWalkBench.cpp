// One frame of the player walking on a large map with the view following: the step decided from
// the held key, the touch checks over the map's events, the scroll and the anchor. The events
// stand off the player's row, so every frame pays for looking at them without starting any.
#include "LargeMap.h"

#include <benchmark/benchmark.h>


namespace {

constexpr int32_t MapSide = 500, EventCount = 100, Row = 250;
constexpr int32_t FirstColumn = 10, LastColumn = 480;

struct TWalkMap : TLargeMap {
  TWalkMap() : TLargeMap(MapSide) {
    MapTree.ItemById(1).EncounterSteps = 0;
    for (int32_t I = 1; I <= EventCount; ++I) {
      TLcfEventItem& Event = Unit.Events.GetOrCreate(I);
      Event.X = 5 * I;
      Event.Y = Row - 2;
      TLcfEventPageItem& Page = Event.Pages.GetOrCreate(1);
      Page.CharSetName = "Villager";
      Page.Layer = 1;
      Page.Trigger = 1;  // player touch
    }
    State->Player.X = FirstColumn;
    State->Player.Y = Row;
    Enter();
  }

  TMapWorld Walking() {
    TMapInput Right;
    Right.Dir4 = 6;
    return World(Right);
  }

  void Frame(TMapWorld& W) {
    TLcfgParty& Player = State->Player;
    Player.Updated = false;
    Player.Update(W);
    if (Player.X >= LastColumn && Player.StepRemain == 0) Player.MoveTo(W, 1, FirstColumn, Row);
  }
};

void BM_PlayerWalkFrame(benchmark::State& S) {
  TWalkMap Walk;
  TMapWorld W = Walk.Walking();
  for (auto _ : S) Walk.Frame(W);
}
BENCHMARK(BM_PlayerWalkFrame);

}  // namespace
