// One frame of each screen effect the field draws over the map, update and drawing together:
// twenty 96 x 96 pictures half rotating and half waving, strong rain, and a battle animation
// over the whole screen, each on the 320 x 240 board.
#include <benchmark/benchmark.h>

#include <string>

#include "TestFolder.h"
#include "graphics/PrismPng.h"
#include "shell/ScreenGraphics.h"
#include "state/MapWorldFixture.h"

namespace {

constexpr int32_t PictureSide = 96;

TPrismBitmap Pattern(int32_t Side) {
  TPrismBitmap Bitmap;
  Bitmap.Allocate(Side, Side, 8);
  for (int32_t Y = 0; Y < Side; ++Y)
    for (int32_t X = 0; X < Side; ++X) Bitmap.ScanLine(Y)[X] = uint8_t((X / 8 + Y / 8) % 2 ? 1 + (X + Y) % 200 : 0);
  for (int I = 0; I < 256; ++I) Bitmap.Palette[size_t(I)] = {uint8_t(I), uint8_t(255 - I), uint8_t(I / 2), 0};
  return Bitmap;
}

void WritePng(const TTestFolder& Root, const std::string& Path, const TPrismBitmap& Bitmap) {
  const auto Bytes = EncodePng(Bitmap);
  Root.Write(Path, std::string(Bytes.begin(), Bytes.end()));
}

struct TScreenBench {
  // Fields are built in declaration order: Folder reads Root's path and Graphics takes Folder, so
  // these members must stay in this order.
  TScreenBench() : Folder(Root.Path().string() + "/"), Graphics(Folder), Board(320, 240) {
    WritePng(Root, "Picture/Tile.png", Pattern(PictureSide));
    WritePng(Root, "Battle/Burst.png", Pattern(TLcfAnimationGraphic::CellSide * 2));
  }
  // Board pixels not black after the last frame: shows the frame drew what it should.
  void CountLit(benchmark::State& State) {
    int64_t Lit = 0;
    // A lit count can reach at most 320 * 240 = 76800.
    for (uint16_t Pixel : Board.Pixels()) Lit += Pixel != 0;
    State.counters["PixelsLit"] = double(Lit);
  }

  TTestFolder Root;
  TGameFolder Folder;
  TMapWorldFixture F;
  TGameScreenGraphics Graphics;
  TPrismBoard Board;
};

void BM_TwentyPictures(benchmark::State& State) {
  TScreenBench B;
  TLcfgPicture& Pictures = B.F.State->Pictures;
  for (int32_t Id = 1; Id <= TLcfgPicture::SlotCount; ++Id) {
    const bool Rotating = Id % 2 != 0;
    // The pictures form rows of five, 65 apart across and 55 down: Id 1 sits at (30, 40), Id 5 at
    // (290, 40), and Id 6 starts the next row at (30, 95). Odd ids rotate with power 5 and even
    // ids wave with power 3.
    Pictures.ShowPicture(Id, {.Name = "Tile", .X = 30 + (Id - 1) % 5 * 65, .Y = 40 + (Id - 1) / 5 * 55,
                              .Zoom = 100, .Transparency = 20, .UseTransparentColour = true,
                              .Effect = Rotating ? TLcfgPictureItem::EffectRotation : TLcfgPictureItem::EffectWave,
                              .Power = Rotating ? 5 : 3});
  }
  for (auto _ : State) {
    Pictures.Update();
    B.Graphics.DrawPictures(B.Board, Pictures, B.F.State->Screen);
    benchmark::DoNotOptimize(B.Board.ScanLine(120)[160]);
  }
  B.CountLit(State);
}
BENCHMARK(BM_TwentyPictures)->Unit(benchmark::kMicrosecond);

void BM_StrongRain(benchmark::State& State) {
  TScreenBench B;
  TLcfgScreen& Screen = B.F.State->Screen;
  Screen.SetWeather(TLcfgScreen::WeatherRain, 2);
  TMapWorld World = B.F.World();
  // Sixty updates run before the timing, so the timed frames start with the rain already running.
  for (int32_t I = 0; I < 60; ++I) Screen.Update(World);
  for (auto _ : State) {
    Screen.Update(World);
    B.Graphics.DrawWeather(B.Board, Screen);
    benchmark::DoNotOptimize(B.Board.ScanLine(120)[160]);
  }
  B.CountLit(State);
}
BENCHMARK(BM_StrongRain)->Unit(benchmark::kMicrosecond);

// A frame of eight cells spread over the screen, drawn as the whole-screen grid of copies.
void BM_WholeScreenAnimationFrame(benchmark::State& State) {
  TScreenBench B;
  TLcfAnimationItem& Animation = B.F.Database.Animations.GetOrCreate(1);
  Animation.GraphicName = "Burst";
  Animation.Frames.Clear();
  TLcfAnimationPatternItem& Frame = Animation.Frames.Append();
  for (int32_t I = 0; I < 8; ++I) {
    TLcfAnimationCellItem& Cell = Frame.Cells.Append();
    Cell.Pattern = I % 2;
    // Cells 0 to 3 sit at y 40 and x 40, 120, 200 and 280, cells 4 to 7 at y 120; odd cells use
    // pattern 1 and transparency 30.
    Cell.X = 40 + I % 4 * 80;
    Cell.Y = 40 + I / 4 * 80;
    Cell.Transparency = I % 2 ? 30 : 0;
  }
  TMapWorld World = B.F.World();
  TLcfgScreen& Screen = B.F.State->Screen;
  Screen.PlayAnimation(World, 1, TLcfgScreen::PlayerTarget, true);
  Screen.EffectScrollX = 100 * 16;
  Screen.EffectScrollY = 30 * 16;
  for (auto _ : State) {
    // No update runs in the loop, so every iteration draws the same animation frame.
    B.Graphics.DrawAnimation(B.Board, World);
    benchmark::DoNotOptimize(B.Board.ScanLine(120)[160]);
  }
  B.CountLit(State);
}
BENCHMARK(BM_WholeScreenAnimationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
