// Saving and loading a game the size of the demo's: a party of four with an inventory, a map
// of 40 events each running a parallel script, all 20 pictures shown, 500 switches and 500
// variables. A save is built whole in memory before the disk is touched, so these two are
// what the player waits for, besides the disk itself.
#include "LargeMap.h"

#include <benchmark/benchmark.h>

namespace {

// SwitchCount also bounds the variables, so ids 1 to 500 of each are set.
constexpr int32_t MapSide = 60, EventCount = 40, PartySize = 4, SwitchCount = 500;

// Three commands followed by an empty one. The first command's text carries the event id, so no
// two scripts are alike.
TLcfEventScriptList ParallelScript(int32_t Id) {
  TLcfEventScriptList Script;
  Script.Add({10110, 0, "Event " + std::to_string(Id) + " is busy", {}});
  Script.Add({11410, 0, "", {30}});
  Script.Add({10820, 0, "", {0, 1, 1, 0, 0, 1}});
  Script.Add({});
  return Script;
}

struct TDemoSizedGame : TLargeMap {
  TDemoSizedGame() : TLargeMap(MapSide) {
    for (int32_t Id = 1; Id <= PartySize; ++Id) {
      TLcfPlayerItem& Actor = Database.Actors.GetOrCreate(Id);
      Actor.Name = "Member" + std::to_string(Id);
      Actor.FaceName = "Faces";
      Actor.FaceIndex = Id;
      Actor.InitialEquipment = {uint16_t(Id), 0, 0, 0, 0};
    }
    Database.System.PartySize = PartySize;
    // Eight entries, with the four actor ids at the even positions and zeros between them.
    Database.System.PartyIds = {1, 0, 2, 0, 3, 0, 4, 0};
    for (int32_t Id = 1; Id <= EventCount; ++Id) {
      TLcfEventItem& Event = Unit.Events.GetOrCreate(Id);
      // Positions stay inside the 60x60 map. Id 40, for example, stands at (40, 13).
      Event.X = Id % MapSide;
      Event.Y = Id / 3;
      TLcfEventPageItem& Page = Event.Pages.GetOrCreate(1);
      Page.CharSetName = "Townsfolk";
      Page.Layer = 1;
      Page.MoveType = 1;
      Page.Trigger = 4;  // parallel
      Page.Script = ParallelScript(Id);
    }
    State->ResetAll();
    // MapId is set again after ResetAll and before Enter builds the map state.
    State->Player.MapId = 1;
    State->Player.X = State->Player.Y = 20;
    Enter();
    for (int32_t Id = 1; Id <= EventCount; ++Id) {
      TLcfgEventItem& Event = *State->Map.Events.Find(Id);
      Event.Interpreter.Start(Id, Unit.Events.Find(Id)->Pages.Find(1)->Script);
      Event.Interpreter.TopFrame()->LineIndex = 1;
      Event.Interpreter.Wait = 30;
    }
    for (int32_t Id = 1; Id <= SwitchCount; ++Id) {
      // Switches alternate by id parity, and variables grow as Id * 37, up to 18500.
      State->System.SetSwitch(Id, uint8_t(Id % 2));
      State->System.SetVariable(Id, Id * 37);
    }
    // Every picture slot is filled, each with its own name and position.
    for (int32_t Id = 1; Id <= TLcfgPicture::SlotCount; ++Id) {
      TLcfgPictureItem& Picture = *State->Pictures.Slot(Id);
      Picture.Name = "Picture" + std::to_string(Id);
      Picture.X = Picture.StartX = 16.0 * Id;
      Picture.Zoom = 100;
      Picture.Transparency = 10;
    }
    // Items 1 to 30 get counts from 1 to 9 (Item % 9 + 1). Item 9 gets 1, and item 8 gets 9.
    for (int32_t Item = 1; Item <= 30; ++Item) State->Party.GainItem(Item, Item % 9 + 1);
    State->Party.GainGold(12345);
    State->Header.SaveTime = 46000.5;
    State->Header.LeaderName = "Member1";
  }
};

void BM_SaveDemoSizedGame(benchmark::State& S) {
  TDemoSizedGame Game;
  size_t Bytes = 0;
  for (auto _ : S) {
    // A whole save is built in memory each iteration. DoNotOptimize keeps the work from being
    // dropped, and the counter reports the last size.
    const TBytes File = Game.State->SaveToBytes();
    Bytes = File.size();
    benchmark::DoNotOptimize(File.data());
  }
  S.counters["FileBytes"] = double(Bytes);
}
BENCHMARK(BM_SaveDemoSizedGame)->Unit(benchmark::kMicrosecond);

void BM_LoadDemoSizedGame(benchmark::State& S) {
  TDemoSizedGame Game;
  // The bytes are made once, untimed. Each iteration loads them into the same Target, built on the
  // same database, and ClobberMemory keeps the loaded state from being optimised away.
  const TBytes File = Game.State->SaveToBytes();
  TLcfgSaveData Target(Game.Database);
  for (auto _ : S) {
    Target.LoadFromBytes(File);
    benchmark::ClobberMemory();
  }
  S.counters["FileBytes"] = double(File.size());
}
BENCHMARK(BM_LoadDemoSizedGame)->Unit(benchmark::kMicrosecond);

}  // namespace
