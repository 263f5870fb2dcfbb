/*
 * Runs the name entry scene. Open stores the actor, page and name flag, and the first update after
 * a Reset runs Enter, which loads the face, opens the windows and fades in. After that, each frame
 * updates the windows, then a Decision press picks the cell under the cursor and a Cancel press
 * removes the last cell. Picking "Done" with a non-empty name stores it in the actor and returns
 * to the map. The page-switch cell flips the letter grid, and any other cell appends its letters.
 */
#include "scenes/LS_Name.h"

#include <string>

#include "graphics/GR_Face.h"
#include "graphics/GR_System.h"
#include "graphics/PrismDraw.h"
#include "state/LGD_Player.h"

namespace {

constexpr TRect FaceFramePlace{32, 8, 32 + 64, 8 + 64};
constexpr TPoint FacePlace{40, 16};
constexpr double EnterFadeStep = 20, LeaveFadeStep = 20;
// A pick is refused once the name could not take a whole cell more.
constexpr size_t FullNameBytes = NameLetters::MaxBytes - NameLetters::CellBytes;

// True only when the cursor is on the command row at the given column; the same column on a letter
// row does not count.
bool OnCommandCell(const TLcfNameInputWindow& Grid, int32_t Column) {
  return Grid.Row() == NameLetters::CommandRow && Grid.Column() == Column;
}

}  // namespace

TLcfNameScene::TLcfNameScene(TGame& Game)
    : TLcfScene(Game), FaceFrame(Game.Windows()), NameView(Game.Windows()), NameInput(Game.Windows()) {
  FaceSheet.SetSize(FaceCellSize, FaceCellSize);
  FaceSheet.Transparent = true;
}

void TLcfNameScene::Reset() {
  TLcfScene::Reset();
  Started = false;
  FaceFrame.Close();
  NameView.Close();
  NameInput.Close();
  FaceSheet.Clear();
  ActorId = 0, Page = 0;
  ShowCurrentName = false;
}

void TLcfNameScene::Open(const TNameRequest& Request) {
  ActorId = Request.ActorId;
  Page = Request.Page == 1 ? 1 : 0;
  ShowCurrentName = Request.ShowCurrentName;
}

TLcfgPlayerItem& TLcfNameScene::Actor() const { return Game_.SaveData->Actors.ItemById(ActorId); }

// ---- Entering and leaving ----------------------------------------------------------------------

void TLcfNameScene::Enter() {
  LoadFace();
  TPrismDraw& Display = *Game_.Draw;
  Display.Board().Clear();
  Display.Present();
  Started = true;
  FaceFrame.Setup(FaceFramePlace.Left, FaceFramePlace.Top, FaceFramePlace.Width(), FaceFramePlace.Height(), false);
  NameView.OpenEmpty();
  NameInput.OpenOnPage(Page);
  // Without ShowCurrentName the view starts empty, so the player types from nothing.
  NameView.SetName(ShowCurrentName ? Actor().GetName(*Game_.Database) : std::string());
  FadeIn(EnterFadeStep);
}

void TLcfNameScene::LoadFace() {
  const TLcfgPlayerItem::TFace Face = Actor().GetFace(*Game_.Database);
  LoadFaceCell(FaceSheet, Game_.Folder, Face.Name, Face.Index);
}

void TLcfNameScene::Leave() {
  FadeOut(LeaveFadeStep);
  TPrismDraw& Display = *Game_.Draw;
  Display.Board().Clear();
  Display.Present();
  // Reset clears Started, so the next time this scene is shown it runs Enter again.
  Reset();
  Game_.System->SceneId = uint8_t(TSceneId::Field);
}

// ---- Once a frame ------------------------------------------------------------------------------

void TLcfNameScene::Update() {
  if (!Started) Enter();
  FaceFrame.Update();
  NameView.Update();
  NameInput.Update();
  const uint16_t Trigger = Game_.Input->Trigger;
  // When Pick has left the scene, returning here keeps a Cancel pressed in the same frame from
  // editing the name of a scene that was already reset.
  if ((Trigger & GameButton::Decision) && Pick()) return;
  if (Trigger & GameButton::Cancel) RemoveLastCell();
}

bool TLcfNameScene::Pick() {
  TGameAudio& Sound = *Game_.Sound;
  if (OnCommandCell(NameInput, NameLetters::DoneColumn)) {
    Sound.PlaySystemSound(ESystemSound::Decision);
    // An empty name is never stored: the current one comes back to be confirmed or changed.
    if (NameView.Name().empty()) {
      NameView.SetName(Actor().GetName(*Game_.Database));
      return false;
    }
    Actor().SetName(*Game_.Database, NameView.Name());
    Leave();
    return true;
  }
  if (OnCommandCell(NameInput, NameLetters::PageSwitchColumn)) {
    Sound.PlaySystemSound(ESystemSound::Decision);
    // Open keeps Page at 0 or 1, so this flips 0 to 1 and 1 to 0.
    Page = 1 - Page;
    NameInput.SetPage(Page);
    return false;
  }
  Append();
  return false;
}

void TLcfNameScene::Append() {
  TGameAudio& Sound = *Game_.Sound;
  // A name of exactly FullNameBytes still takes one more cell of CellBytes and reaches MaxBytes.
  // The next pick then buzzes.
  if (NameView.Name().size() > FullNameBytes) {
    Sound.PlaySystemSound(ESystemSound::Buzzer);
    return;
  }
  Sound.PlaySystemSound(ESystemSound::Decision);
  NameView.SetName(NameView.Name() + std::string(NameInput.CurrentCell()));
  // Once the name is full, the cursor moves to "Done" so the player can confirm it.
  if (NameView.Name().size() == size_t(NameLetters::MaxBytes))
    NameInput.MoveCursorTo(NameLetters::DoneColumn, NameLetters::CommandRow);
}

void TLcfNameScene::RemoveLastCell() {
  Game_.Sound->PlaySystemSound(ESystemSound::Cancel);
  const std::string& Name = NameView.Name();
  // Takes CellBytes off the end; a name of one byte or none is left unchanged.
  if (Name.size() > 1) NameView.SetName(Name.substr(0, Name.size() - NameLetters::CellBytes));
}

void TLcfNameScene::Draw() {
  if (!Started) return;
  TPrismBoard& Board = Game_.Draw->Board();
  Board.FillRect({0, 0, Board.Width(), Board.Height()}, Game_.Skin->Skin.BackgroundColor());
  FaceFrame.Draw();
  NameView.Draw();
  NameInput.Draw();
  Board.Draw(FacePlace.X, FacePlace.Y, FaceSheet.GetBounds(), FaceSheet);
}
