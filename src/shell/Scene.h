// The base of the nine scenes. A scene keeps two boards for screen transitions and provides the
// blocking sequences every scene uses: one frame step, fades, the white flash and the screen
// transitions (their steps are in Transitions).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "graphics/PrismBoard.h"
#include "graphics/PrismSheet.h"
#include "shell/Game.h"

class TLcfScene {
 public:
  explicit TLcfScene(TGame& Game);
  virtual ~TLcfScene() = default;

  // Returns the scene to its state at program start; overrides call the base first.
  virtual void Reset();
  // The scene's logic for one frame; may store another scene id to hand over.
  virtual void Update() = 0;
  // Draws the whole scene onto the screen board.
  virtual void Draw() = 0;
  // Only the field scene forces drawing while the game is behind (a message being shown).
  virtual bool ForceDraw() const { return false; }
  // The scene is about to be opened from Caller's own loop (the debug screen from a battle):
  // it goes back there when it is left.
  virtual void OpenFrom(TSceneId /*Caller*/) {}

  // One frame inside a blocking sequence: this scene draws unless the game is behind, then the
  // wait for the next frame slot. The input is not sampled and the frame is not counted.
  void FrameStep();
  // Frames of FrameStep: a pause inside a scene's sequence.
  void Wait(int Frames);
  // Loads the game's picture Name ("data" folder) into Sheet with its errors raised. A name
  // that finds no file stops the game with the loader's message, as a file that cannot be
  // opened would; nothing outside the game's folders is tried in its place. An empty name
  // loads nothing.
  void LoadPicture(TPrismSheet& Sheet, const std::string& Name);
  void FadeIn(double Step);
  void FadeOut(double Step);
  void Flash();

  // Brings this scene's picture onto the screen by transition Type (0..19; any other value
  // shows nothing new for 41 frames). Every type but 0 turns the brightness to normal first, so
  // a show on an erased screen starts from black; type 0 fades in an erased screen and
  // cross-fades a visible one.
  void ShowScreen(int32_t Type);
  // Blackens the screen by transition Type; the brightness is 0 afterwards, so the screen stays
  // black whatever is drawn until the next show or fade-in.
  void EraseScreen(int32_t Type);
  // The transition from OldScreen to NewScreen (black when erasing) on the screen board.
  void RunTransition(bool Show, int32_t Type);
  // 41 frames blending OldScreen into NewScreen.
  void CrossFade();
  void MakeTransitionBoards();
  // One frame of the mosaic and the wave onto the screen board, from a Source that is not it.
  void DrawMosaic(const TPrismBoard& Source, int32_t Size);
  void DrawWave(const TPrismBoard& Source, int32_t Amplitude);
  // Where the zoom transition closes in or opens out while the map is the current scene: the
  // field scene answers with the player's place on the screen. None: the screen's centre.
  virtual std::optional<TPoint> ZoomCentre() const { return std::nullopt; }

  TPrismBoard OldScreen, NewScreen;

 protected:
  TGame& Game_;

 private:
  void DrawPresentFlush();
  TPoint ZoomFocus() const;
};
