#include "shell/Scene.h"

#include <algorithm>
#include <cmath>

#include "data/ByteStream.h"

TLcfScene::TLcfScene(TGame& Game) : Game_(Game) {
  OldScreen.SetSize(TPrismDraw::ScreenWidth, TPrismDraw::ScreenHeight);
  NewScreen.SetSize(TPrismDraw::ScreenWidth, TPrismDraw::ScreenHeight);
}

void TLcfScene::Reset() {
  OldScreen.Clear();
  NewScreen.Clear();
}

void TLcfScene::FrameStep() { Game_.FinishFrame(*this); }

void TLcfScene::Wait(int Frames) {
  for (int Frame = 0; Frame < Frames; ++Frame) FrameStep();
}

void TLcfScene::LoadPicture(TPrismSheet& Sheet, const std::string& Name) {
  if (Name.empty()) return;
  const auto Path = Game_.Folder.FindAsset(Name, "data", EAssetList::Image);
  if (!Path) throw EFileError(Name);
  Sheet.LoadFromFile(*Path, true);
}

void TLcfScene::DrawPresentFlush() {
  Draw();
  Game_.Draw->Present();
  Game_.Input->Flush();
}

void TLcfScene::FadeIn(double Step) {
  TPrismBoard& Board = Game_.Draw->Board();
  double Level = Board.Brightness;
  // A fade that would never arrive ends at once rather than hanging the game.
  if (!(Step > 0)) Board.Brightness = 100;
  while (Board.Brightness < 100) {
    Level += Step;
    Board.Brightness = std::min(100, int(std::nearbyint(Level)));
    FrameStep();
  }
  DrawPresentFlush();
}

void TLcfScene::FadeOut(double Step) {
  TPrismBoard& Board = Game_.Draw->Board();
  double Level = Board.Brightness;
  if (!(Step > 0)) Board.Brightness = 0;
  while (Board.Brightness > 0) {
    Level -= Step;
    Board.Brightness = std::max(0, int(std::nearbyint(Level)));
    FrameStep();
  }
  DrawPresentFlush();
}

// Twice from full white down to just above normal: twenty frames in all.
void TLcfScene::Flash() {
  TPrismBoard& Board = Game_.Draw->Board();
  for (int Pass = 0; Pass < 2; ++Pass) {
    for (int K = 0; K < 10; ++K) {
      Board.Brightness = 200 - 10 * K;
      FrameStep();
    }
  }
  Board.Brightness = 100;
  DrawPresentFlush();
}
