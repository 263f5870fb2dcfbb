/*
 * Runs the debug scene frame by frame. The first Update opens both lists at the kept position.
 * Each later frame sends input to the value editor if it is open, else to the right list if it has
 * focus, else to the range list. Each kind keeps one position combining page and range, so
 * crossing between kinds keeps both places.
 */
#include "scenes/LS_Debug.h"

#include "graphics/GR_System.h"
#include "graphics/PrismDraw.h"

TLcfDebugScene::TLcfDebugScene(TGame& Game)
    : TLcfScene(Game),
      RangeWindow(Game.Windows()),
      ListWindow(Game.Windows(), *Game.Database, *Game.System),
      ValueWindow(Game.Windows()) {}

// Clears only the per-visit state and closes the windows; the kind, the positions and the right
// cursor stay.
void TLcfDebugScene::Reset() {
  TLcfScene::Reset();
  Started = false;
  FromBattle = false;
  RangeWindow.Close();
  ListWindow.Close();
  ValueWindow.Close();
}

int32_t TLcfDebugScene::Count(EDebugKind Kind) const { return DebugPages::Count(*Game_.Database, Kind); }

// ---- Entering and leaving ----------------------------------------------------------------------

void TLcfDebugScene::Enter() {
  Started = true;
  const int32_t Position = KindPosition(DebugKind);
  RangeWindow.OpenAt(DebugKind, Position);
  ListWindow.OpenAt(DebugKind, Position, RightIndex);
}

void TLcfDebugScene::Leave() {
  // The cursor and the return scene are read before Reset, which closes the list and clears
  // FromBattle.
  RightIndex = ListWindow.Index();
  const TSceneId Back = FromBattle ? TSceneId::Battle : TSceneId::Field;
  Reset();
  Game_.System->SceneId = uint8_t(Back);
  // Switches and variables changed here choose the events' pages anew.
  TMapWorld World = Game_.World();
  Game_.SaveData->Map.Events.RefreshAll(World);
}

// ---- Once a frame ------------------------------------------------------------------------------

void TLcfDebugScene::Update() {
  if (!Started) Enter();
  RangeWindow.Update();
  ListWindow.Update();
  ValueWindow.Update();
  if (ValueWindow.Exists())
    UpdateValue();
  else if (ListWindow.IsActive())
    UpdateList();
  else
    UpdateRanges();
}

void TLcfDebugScene::UpdateRanges() {
  const TMultiInput& Input = *Game_.Input;
  TGameAudio& Sound = *Game_.Sound;
  int32_t& Position = KindPosition(DebugKind);
  // When the range cursor moves, the page is kept and the new range is taken, so position 37 with
  // the cursor on 2 becomes 32.
  if (RangeWindow.Index() != DebugPages::RangeOf(Position)) {
    Position = DebugPages::PositionOf(DebugPages::PageOf(Position), RangeWindow.Index());
    ListWindow.Show(DebugKind, Position);
  }
  if (Input.Repeat & (GameButton::Right | GameButton::Left)) {
    Sound.PlaySystemSound(ESystemSound::Cursor);
    // Repeat rather than Trigger lets a held Left or Right keep turning pages; Right wins if both
    // are held.
    TurnPage(Input.Repeat & GameButton::Right);
  } else if (Input.Trigger & GameButton::Decision) {
    Sound.PlaySystemSound(ESystemSound::Decision);
    RangeWindow.SetActive(false);
    ListWindow.SetActive(true);
  } else if (Input.Trigger & GameButton::Cancel) {
    Sound.PlaySystemSound(ESystemSound::Cancel);
    Leave();
  }
}

void TLcfDebugScene::TurnPage(bool Forward) {
  const int32_t Position = KindPosition(DebugKind);
  const int32_t Page = DebugPages::PageOf(Position), Range = DebugPages::RangeOf(Position);
  if (Forward && Page < DebugPages::LastPage(Count(DebugKind))) {
    KindPosition(DebugKind) = DebugPages::PositionOf(Page + 1, Range);
  } else if (!Forward && Page > 0) {
    KindPosition(DebugKind) = DebugPages::PositionOf(Page - 1, Range);
  } else {
    // Past either end of one list lies the other: switches and variables form one ring.
    DebugKind = DebugPages::OtherKind(DebugKind);
    // Going back from switch page 0 with range 4 lands on the variables' last page, range 4. Going
    // forward past the last page lands on page 0.
    const int32_t OtherPage = Forward ? 0 : DebugPages::LastPage(Count(DebugKind));
    KindPosition(DebugKind) = DebugPages::PositionOf(OtherPage, Range);
  }
  ShowLists();
  // Focus returns to the range list after every page turn.
  RangeWindow.SetActive(true);
}

void TLcfDebugScene::ShowLists() {
  const int32_t Position = KindPosition(DebugKind);
  RangeWindow.Show(DebugKind, Position);
  ListWindow.Show(DebugKind, Position);
}

void TLcfDebugScene::UpdateList() {
  const TMultiInput& Input = *Game_.Input;
  TGameAudio& Sound = *Game_.Sound;
  TLcfgSystem& System = *Game_.System;
  if (Input.Trigger & GameButton::Decision) {
    // Rows past the end of the database's list are empty and take no decision.
    const int32_t Id = ListWindow.SelectedId();
    if (Id == 0) return;
    Sound.PlaySystemSound(ESystemSound::Decision);
    if (DebugKind == EDebugKind::Switches) {
      // A switch flips between 0 and 1 and the list is redrawn at once; a variable hands its
      // current value to the editor.
      System.SetSwitch(Id, System.GetSwitch(Id) ? 0 : 1);
      ListWindow.Show(DebugKind, KindPosition(DebugKind));
    } else {
      ListWindow.SetActive(false);
      ValueWindow.OpenWith(System.GetVariable(Id));
    }
  } else if (Input.Trigger & GameButton::Cancel) {
    Sound.PlaySystemSound(ESystemSound::Cancel);
    RangeWindow.SetActive(true);
    // Cancel returns focus to the ranges and hides the list's cursor.
    ListWindow.SetCursorVisible(false);
  }
}

void TLcfDebugScene::UpdateValue() {
  const TMultiInput& Input = *Game_.Input;
  TGameAudio& Sound = *Game_.Sound;
  if (Input.Trigger & GameButton::Decision) {
    Sound.PlaySystemSound(ESystemSound::Decision);
    // The value is written to the row still selected in the list, and the list is redrawn to show
    // it; Cancel closes the editor without writing.
    Game_.System->SetVariable(ListWindow.SelectedId(), ValueWindow.Value());
    ValueWindow.Close();
    ListWindow.Show(DebugKind, KindPosition(DebugKind));
    ListWindow.SetActive(true);
  } else if (Input.Trigger & GameButton::Cancel) {
    Sound.PlaySystemSound(ESystemSound::Cancel);
    ValueWindow.Close();
    ListWindow.SetActive(true);
  }
}

void TLcfDebugScene::Draw() {
  // Nothing is drawn before Enter has opened the windows.
  if (!Started) return;
  TPrismBoard& Board = Game_.Draw->Board();
  Board.FillRect({0, 0, Board.Width(), Board.Height()}, Game_.Skin->Skin.BackgroundColor());
  RangeWindow.Draw();
  ListWindow.Draw();
  ValueWindow.Draw();
}
