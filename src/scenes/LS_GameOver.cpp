/*
 * Shows the database's game-over picture over black, loading it and fading in on the first update.
 * A decision or cancel press fades out, resets the scene and leaves by throwing EPrismDrawReset.
 */
#include "scenes/LS_GameOver.h"

#include "graphics/PrismDraw.h"

TLcfGameOverScene::TLcfGameOverScene(TGame& Game) : TLcfScene(Game) {}

void TLcfGameOverScene::Reset() {
  TLcfScene::Reset();
  Started = false;
  Picture.FreePixels();
}

void TLcfGameOverScene::Enter() {
  Picture.SetSize(TPrismDraw::ScreenWidth, TPrismDraw::ScreenHeight);
  LoadPicture(Picture, Game_.Database->System.GameOverPicture);
  Started = true;
  FadeIn(1);  // a hundred frames
}

void TLcfGameOverScene::Update() {
  if (!Started) Enter();
  if (!(Game_.Input->Trigger & (GameButton::Decision | GameButton::Cancel))) return;
  FadeOut(1);
  // Reset clears Started and frees the picture before the throw, so the next entry reloads the
  // picture through Enter.
  Reset();
  throw EPrismDrawReset();
}

void TLcfGameOverScene::Draw() {
  if (!Started) return;
  TPrismBoard& Board = Game_.Draw->Board();
  Board.FillRect({0, 0, Board.Width(), Board.Height()}, {0, 0, 0});
  Board.Draw(0, 0, Picture.GetBounds(), Picture);
}
