#include "shell/Scene.h"

#include <algorithm>
#include <cmath>

#include "data/ByteStream.h"
#include "shell/Transitions.h"

namespace {

void CopyWhole(TPrismBoard& To, const TPrismBoard& From) { To.CopyFrom(0, 0, {0, 0, From.Width(), From.Height()}, From); }

}  // namespace

TLcfScene::TLcfScene(TGame& Game) : Game_(Game) {}

// The two screens of a transition are made on its first use: most scenes of a run never make one.
void TLcfScene::MakeTransitionBoards() {
  for (TPrismBoard* Board : {&OldScreen, &NewScreen})
    if (Board->Width() == 0) Board->SetSize(TPrismDraw::ScreenWidth, TPrismDraw::ScreenHeight);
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

void TLcfScene::ShowScreen(int32_t Type) {
  MakeTransitionBoards();
  TPrismBoard& Screen = Game_.Draw->Board();
  if (Type != TransitionFade) Screen.Brightness = 100;
  CopyWhole(OldScreen, Screen);
  Draw();
  CopyWhole(NewScreen, Screen);
  CopyWhole(Screen, OldScreen);
  RunTransition(true, Type);
  Game_.Input->Flush();
}

void TLcfScene::EraseScreen(int32_t Type) {
  MakeTransitionBoards();
  TPrismBoard& Screen = Game_.Draw->Board();
  Draw();
  CopyWhole(OldScreen, Screen);
  NewScreen.Clear();
  RunTransition(false, Type);
  Screen.Brightness = 0;
  Draw();
  Game_.Input->Flush();
}

void TLcfScene::RunTransition(bool Show, int32_t Type) {
  TPrismDraw& Display = *Game_.Draw;
  if (Type == TransitionFade) {
    if (!Show)
      FadeOut(3);
    else if (Display.Board().Brightness >= 100)
      CrossFade();
    else
      FadeIn(3);
    return;
  }
  TTransition Transition(Type, Show, {OldScreen, NewScreen, Display.Board()}, ZoomFocus(), Game_.Random);
  if (Type == TransitionInstant) {
    // The new picture at once, in no frame of its own.
    Transition.DrawStep(TransitionSteps - 1, true);
    Display.Present();
    return;
  }
  RunTransitionFrames(Display, Transition);
}

void TLcfScene::CrossFade() {
  MakeTransitionBoards();
  TTransition Fade(TransitionFade, true, {OldScreen, NewScreen, Game_.Draw->Board()}, {}, Game_.Random);
  RunTransitionFrames(*Game_.Draw, Fade);
  Game_.Input->Flush();
}

void TLcfScene::DrawMosaic(const TPrismBoard& Source, int32_t Size) {
  ::DrawMosaic(Game_.Draw->Board(), Source, Size, MosaicOffset(Game_.Random, Size));
}

void TLcfScene::DrawWave(const TPrismBoard& Source, int32_t Amplitude) {
  ::DrawWave(Game_.Draw->Board(), Source, Amplitude);
}

// The player is the zoom's focus only while the map is the current scene, whichever scene runs
// the transition (the battle shows the map again after it has made the map current).
TPoint TLcfScene::ZoomFocus() const {
  const TLcfScene* Field = Game_.Scene(uint8_t(TSceneId::Field));
  if (Field && Game_.System && Game_.System->SceneId == uint8_t(TSceneId::Field)) {
    if (const auto Centre = Field->ZoomCentre()) return *Centre;
  }
  return {TPrismDraw::ScreenWidth / 2, TPrismDraw::ScreenHeight / 2};
}
