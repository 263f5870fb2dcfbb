// The item list at its largest: 99 kinds in two columns in the menu's geometry, so a full
// redraw writes 24 entries and each scroll step one row of two.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchPictures.h"
#include "FakePlatform.h"
#include "data/GameFolder.h"
#include "database/LD_DataBase.h"
#include "devices/MultiInput.h"
#include "graphics/GR_System.h"
#include "graphics/PrismBoard.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"
#include "windows/LW_Item.h"

namespace {

class TEveryOtherItem : public TItemRules {
 public:
  bool IsItemUsable(int32_t ItemId) const override { return ItemId % 2 == 0; }
  bool CanUseItem(int32_t, int32_t ItemId) const override { return ItemId % 2 == 0; }
};

class TSilence : public TSystemSounds {
 public:
  void PlaySystemSound(ESystemSound) override {}
};

// The scroll operations are the window's own; the benchmark calls them directly.
class TBenchItemWindow : public TLcfItemWindow {
 public:
  using TLcfItemWindow::TLcfItemWindow;
  using TLcfWindow::ComposeScrolled;
  using TLcfWindow::ScrollDown;
};

struct TListBench {
  static constexpr int32_t Kinds = 99;

  TListBench() : Skin(Folder), Input(Device), System(Database) {
    Screen.SetSize(320, 240);
    Skin.AssignImage(BenchSystemImage());
    for (int32_t Id = 1; Id <= Kinds; ++Id) {
      TLcfItemItem& Item = Database.Items.GetOrCreate(Id);
      Item.Name = "Item number " + std::to_string(Id);
      Item.Description = "The description of item " + std::to_string(Id);
      Party.GainItem(Id, Id % 99 + 1);
    }
    System.SceneId = 1;
    Window.ShowFor(0);
  }

  TFakePlatform Device;
  TGameFolder Folder{"/nonexistent"};
  TPrismBoard Screen;
  TLcfSystemGraphic Skin;
  TMultiInput Input;
  TSilence Sounds;
  TWindowContext Context{Screen, Skin, Input, Sounds};
  TLcfDataBase Database;
  TLcfgSystem System;
  TLcfgPartyInfo Party;
  TEveryOtherItem Rules;
  TBenchItemWindow Window{Context, Database.Items, System, Party, Rules};
};

void BM_RefreshTwoColumnList(benchmark::State& State) {
  TListBench Bench;
  for (auto _ : State) {
    Bench.Window.Refresh();
    benchmark::DoNotOptimize(Bench.Window.Image().Pixels.data());
  }
}
BENCHMARK(BM_RefreshTwoColumnList);

// The frame a scroll starts: the incoming row drawn into the ring and the view composed. The
// view returns to the top, untimed, before it runs past the last row.
void BM_ScrollStep(benchmark::State& State) {
  TListBench Bench;
  const int32_t LastTopRow = TListBench::Kinds / 2 - Bench.Window.VisibleRows();
  for (auto _ : State) {
    if (Bench.Window.TopRow() >= LastTopRow) {
      State.PauseTiming();
      Bench.Window.SetTopRow(0);
      State.ResumeTiming();
    }
    Bench.Window.ScrollDown();
    Bench.Window.ComposeScrolled();
    benchmark::DoNotOptimize(Bench.Window.Image().Pixels.data());
  }
}
BENCHMARK(BM_ScrollStep);

// A frame while the row slides: the view composed from the ring and stretched to the board.
void BM_ScrollingFrameDraw(benchmark::State& State) {
  TListBench Bench;
  Bench.Window.ScrollDown();
  for (auto _ : State) {
    Bench.Window.Draw();
    benchmark::DoNotOptimize(Bench.Screen.ScanLine(0));
  }
}
BENCHMARK(BM_ScrollingFrameDraw);

}  // namespace
