// The message window at its busiest: four full lines typed at speed 1 beside a face, one frame
// (Update and Draw) per iteration. A message typed to its end is set up anew, untimed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "BenchPictures.h"
#include "FakePlatform.h"
#include "data/GameFolder.h"
#include "database/LD_DataBase.h"
#include "devices/MultiInput.h"
#include "graphics/GR_System.h"
#include "graphics/PrismBoard.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Player.h"
#include "state/LGD_System.h"
#include "windows/LW_Message.h"

namespace {

class TQuiet : public TSystemSounds {
 public:
  void PlaySystemSound(ESystemSound) override {}
};

class TFieldStage : public TMessageStage {
 public:
  EScene Scene() const override { return EScene::Field; }
  bool TestPlay() const override { return false; }
  int32_t PlayerScreenY() const override { return 120; }
};

struct TMessageBench {
  TMessageBench() : Skin(Folder), Input(Device), System(Database) {
    Screen.SetSize(320, 240);
    Skin.AssignImage(BenchSystemImage());
    Database.Actors.GetOrCreate(1).Name = "Alex";
    Party.Members = {1};
    System.FaceName = "Face";
    System.ScriptMessage = 1;
    Face.SetSize(48, 48);
    for (int Y = 0; Y < 48; ++Y)
      for (int X = 0; X < 48; ++X) Face.ScanLine(Y)[X] = uint8_t((X + Y) % 200);
    Face.Palette = Skin.Image.Palette;
    Face.UpdatePalette();
    Face.Transparent = true;
    NewMessage();
  }

  void NewMessage() {
    Window.Setup();
    // Each line runs past the 226 pixels that fit beside a face.
    Window.AddLine("\\N[1]: The lanterns of Merrow went out at dusk, all at once.");
    Window.AddLine("\\C[2]Nobody saw who did it,\\C[0] but the well keeper swears");
    Window.AddLine("he heard bells under the water, and \\C[4]three\\C[0] knocks.");
    Window.AddLine("Will you look into it? The reward is \\V[1] gold pieces.");
  }

  TFakePlatform Device;
  TGameFolder Folder{"/nonexistent"};
  TPrismBoard Screen;
  TLcfSystemGraphic Skin;
  TMultiInput Input;
  TQuiet Sounds;
  TWindowContext Context{Screen, Skin, Input, Sounds};
  TLcfDataBase Database;
  TLcfgSystem System;
  TLcfgPartyInfo Party;
  TLcfgPlayer Actors;
  TPrismSheet Face;
  TFieldStage Stage;
  TLcfMessageWindow Window{Context, TMessageGame{Database, System, Party, Actors, Face}, Stage};
};

void BM_MessageTypingFrame(benchmark::State& State) {
  TMessageBench Bench;
  int64_t Messages = 0;
  for (auto _ : State) {
    if (Bench.Window.AllTyped()) {
      State.PauseTiming();
      Bench.NewMessage();
      ++Messages;
      State.ResumeTiming();
    }
    Bench.Window.Update();
    Bench.Window.Draw();
    benchmark::DoNotOptimize(Bench.Screen.ScanLine(0));
  }
  // Frames per message show that the text was typed rather than skipped.
  State.counters["FramesPerMessage"] = double(State.iterations()) / double(std::max<int64_t>(1, Messages));
}
BENCHMARK(BM_MessageTypingFrame);

}  // namespace
