// A bare window context for window tests: a 320x240 screen board, the synthetic skin of the
// graphics tests (its palette turns index i into a distinct 5-6-5 word, text colour n inks
// index 176 + n), keys from a fake platform and a recording of the system sounds. No game.
// Expected pictures are composed with the skin's own drawing operations at places worked out
// by hand, then compared pixel for pixel with what a window shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FakePlatform.h"
#include "data/GameFolder.h"
#include "devices/MultiInput.h"
#include "gamegraphics/SystemGraphicTestUtil.h"
#include "graphics/GR_System.h"
#include "graphics/PrismBoard.h"
#include "windows/GameWindows.h"

class TRecordingSounds : public TSystemSounds {
 public:
  void PlaySystemSound(ESystemSound Sound) override { Played.push_back(Sound); }
  // The sounds played since the last call.
  std::vector<ESystemSound> Take() { return std::exchange(Played, {}); }
  std::vector<ESystemSound> Played;
};

// The board word of skin index I.
inline uint16_t WordOf(int Index) { return uint16_t((Index & 31) << 11 | (Index >> 5) << 5); }

// The skin index text colour N inks (colour 5 has a gradient and is not used here).
constexpr int InkOf(int Color) { return 176 + Color; }

class TWindowFixture : public ::testing::Test {
 protected:
  TWindowFixture() : Folder_("/nonexistent/"), Skin_(Folder_), Input_(Device_) {
    Screen_.SetSize(320, 240);
    Skin_.AssignImage(MakeTestSystemImage());
  }

  // One frame as the main loop runs it: the input, the window's update, then its drawing on a
  // cleared board. Key, when given, is pressed for this frame only.
  void Frame(TLcfWindow& Window, uint8_t Key = 0) {
    if (Key) Device_.InjectKey(Key, true);
    Input_.Update();
    if (Key) Device_.InjectKey(Key, false);
    Window.Update();
    Board().Clear();
    Window.Draw();
  }
  TPrismBoard& Board() { return Screen_; }
  std::vector<ESystemSound> TakeSounds() { return Sounds_.Take(); }
  // How many cursor sounds played since the last call.
  int CursorPlays() {
    int Count = 0;
    for (ESystemSound Sound : TakeSounds()) Count += Sound == ESystemSound::Cursor;
    return Count;
  }

  // A window's frame of Width x Height as Setup composes it.
  std::unique_ptr<TPrismSheet> FrameSheet(int Width, int Height) {
    auto Sheet = std::make_unique<TPrismSheet>();
    Sheet->SetSize(Width, Height);
    Skin_.DrawWindow(*Sheet, 0, 0, Width, Height);
    return Sheet;
  }
  // A 320 x 240 sheet with each window picture at its place on the screen, as a board shows it.
  std::unique_ptr<TPrismSheet> ScreenOf(std::initializer_list<std::pair<TPoint, const TPrismSheet*>> Windows) {
    auto Screen = std::make_unique<TPrismSheet>();
    Screen->SetSize(320, 240);
    for (const auto& [At, Picture] : Windows) Screen->CopyFrom(At.X, At.Y, Picture->GetBounds(), *Picture);
    return Screen;
  }
  void Text(TPrismSheet& Sheet, int X, int Y, std::string_view Line, int Color) {
    Skin_.DrawText(Sheet, X, Y, Line, Color);
  }
  void Cursor(TPrismSheet& Sheet, const TRect& Cell, int Frame) { Skin_.DrawCursor(Sheet, Cell, Frame); }

  TFakePlatform Device_;
  TGameFolder Folder_;
  TPrismBoard Screen_;
  TLcfSystemGraphic Skin_;
  TMultiInput Input_;
  TRecordingSounds Sounds_;
  TWindowContext Context_{Screen_, Skin_, Input_, Sounds_};
};

// The first pixel where Actual differs from Expected, as "(x, y): actual vs expected", or "" when
// the two are the same picture.
inline std::string FirstDifference(const TPrismSheet& Actual, const TPrismSheet& Expected) {
  if (Actual.Width() != Expected.Width() || Actual.Height() != Expected.Height()) return "sizes differ";
  for (int Y = 0; Y < Actual.Height(); ++Y)
    for (int X = 0; X < Actual.Width(); ++X)
      if (Actual.ScanLine(Y)[X] != Expected.ScanLine(Y)[X])
        return "(" + std::to_string(X) + ", " + std::to_string(Y) + "): " + std::to_string(Actual.ScanLine(Y)[X]) +
               " vs " + std::to_string(Expected.ScanLine(Y)[X]);
  return "";
}

// The same for the board: Expected shown unscaled at (Left, Top), and nothing elsewhere.
inline std::string FirstBoardDifference(const TPrismBoard& Board, int Left, int Top, const TPrismSheet& Expected) {
  for (int Y = 0; Y < Board.Height(); ++Y)
    for (int X = 0; X < Board.Width(); ++X) {
      const bool Inside = X >= Left && X < Left + Expected.Width() && Y >= Top && Y < Top + Expected.Height();
      const uint16_t Want = Inside ? WordOf(Expected.ScanLine(Y - Top)[X - Left]) : 0;
      if (Board.ScanLine(Y)[X] != Want)
        return "(" + std::to_string(X) + ", " + std::to_string(Y) + "): " + std::to_string(Board.ScanLine(Y)[X]) +
               " vs " + std::to_string(Want);
    }
  return "";
}

// Whether any pixel of Rect in Sheet has skin index Index.
inline bool HasIndex(const TPrismSheet& Sheet, const TRect& Rect, int Index) {
  for (int Y = Rect.Top; Y < Rect.Bottom; ++Y)
    for (int X = Rect.Left; X < Rect.Right; ++X)
      if (Sheet.ScanLine(Y)[X] == Index) return true;
  return false;
}
