#include "scenes/LS_SaveFile.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "data/ByteStream.h"
#include "data/GameFile.h"
#include "graphics/GR_System.h"
#include "state/Saturate.h"

namespace {

constexpr int32_t HelpHeight = 32;
// The list starts under the help window; the strips above and below it hide the windows that
// scroll out of view.
constexpr int32_t ListTop = 40, SlotHeight = TLcfSaveFileWindow::WindowHeight;
constexpr TRect TopStrip{0, 32, 320, 40}, BottomStrip{0, 232, 320, 240};
constexpr int32_t ArrowX = 152, UpArrowY = 32, DownArrowY = 232;
constexpr int32_t ArrowBlinkFrames = 20;
constexpr int32_t ScrollStep = 8;
constexpr double SceneFadeStep = 20, FieldFadeStep = 3;
constexpr int32_t LoadMusicFadeMs = 800, LoadFadedFrames = 48, LoadSilentFrames = 16;

// Now, in local time, as the days since 1899-12-30 with the time of day as their fraction:
// the form save headers keep.
double LocalSaveTime() {
  using namespace std::chrono;
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Now, &Local);
  const year_month_day Date{year(Local.tm_year + 1900), month(unsigned(Local.tm_mon + 1)), day(unsigned(Local.tm_mday))};
  const auto Days = (sys_days(Date) - sys_days(year(1899) / December / 30)).count();
  const int32_t Seconds = Local.tm_hour * 3600 + Local.tm_min * 60 + Local.tm_sec;
  return double(Days) + Seconds / 86400.0;
}

// The summary the save list shows of a save: the time, the leader and the members' faces.
void FillHeader(TLcfgSaveHeader& Header, const TLcfgSaveData& State) {
  const TLcfDataBase& Db = State.Database;
  Header.Clear();
  Header.SaveTime = LocalSaveTime();
  const TLcfgPartyInfo& Party = State.Party;
  if (const TLcfgPlayerItem* Leader = Party.GetMember(State.Actors, 0)) {
    Header.LeaderName = Leader->GetName(Db);
    Header.LeaderLevel = Leader->Level;
    Header.LeaderHp = Leader->Hp;
  }
  const int32_t Faces = std::min(Party.MemberCount(), int32_t(TLcfgSaveHeader::MemberCount));
  for (int32_t I = 0; I < Faces; ++I) {
    const TLcfgPlayerItem::TFace Face = Party.GetMember(State.Actors, I)->GetFace(Db);
    Header.FaceNames[size_t(I)] = Face.Name;
    Header.FaceIndexes[size_t(I)] = Face.Index;
  }
}

// What a save changes in the running game before it is written; a save that fails puts it back,
// so the game goes on as if it had not been tried.
struct TSaveMarks {
  explicit TSaveMarks(const TLcfgSaveData& State)
      : Header(State.Header),
        LastSaveSlot(State.System.LastSaveSlot),
        SavesMade(State.System.SavesMade),
        MapSaveCounter(State.Player.MapSaveCounter),
        DataSaveCounter(State.Player.DataSaveCounter) {}
  void Restore(TLcfgSaveData& State) const {
    State.Header = Header;
    State.System.LastSaveSlot = LastSaveSlot;
    State.System.SavesMade = SavesMade;
    State.Player.MapSaveCounter = MapSaveCounter;
    State.Player.DataSaveCounter = DataSaveCounter;
  }
  TLcfgSaveHeader Header;
  int32_t LastSaveSlot, SavesMade, MapSaveCounter, DataSaveCounter;
};

// A slot's whole save read into a fresh state, which the running game takes only when the load
// goes ahead: a damaged file is refused while the list is still shown.
std::unique_ptr<TLcfgSaveData> ReadSave(const TSaveSlots& Slots, const TLcfgSaveData& Running, int32_t Slot) {
  const TBytes Data = ReadWholeFile(Slots.FindSlotFile(Slot).value_or(Slots.SlotPath(Slot)));
  TByteReader In(Data);
  ReadFileHeader(TLcfgSaveData::File, In);
  std::unique_ptr<TLcfgSaveData> Loaded = Running.MakeFresh();
  Loaded->ReadBody(In);
  return Loaded;
}

}  // namespace

TLcfSaveFileScene::TLcfSaveFileScene(TGame& Game) : TLcfScene(Game), HelpWindow(Game.Windows()) {
  for (auto& Window : SlotWindows)
    Window = std::make_unique<TLcfSaveFileWindow>(Game.Windows(), Game.Slots, Game.Folder, Game.Database->Vocabulary);
}

void TLcfSaveFileScene::Reset() {
  TLcfScene::Reset();
  Started = false;
  HelpWindow.Close();
  for (auto& Window : SlotWindows) Window->Close();
  SaveMode = false;
  FromMenu = false;
  TopSlot = 1;
  Cursor = 1;
  BlinkCounter = 0;
  ScrollOffset = 0;
}

// ---- Entry and exit ----------------------------------------------------------------------------

void TLcfSaveFileScene::Enter() {
  TPrismDraw& Display = *Game_.Draw;
  Display.Board().Clear();
  Display.Present();
  Started = true;
  HelpWindow.Setup(0, 0, TPrismDraw::ScreenWidth, HelpHeight, false);
  HelpWindow.SetText(ModeHelp());
  for (int32_t Slot = 1; Slot <= SlotCount; ++Slot) SlotWindow(Slot).Refresh(Slot, SaveMode);
  Cursor = EntryCursor();
  TopSlot = std::max(1, Cursor - (VisibleSlots - 1));
  SlotWindow(Cursor).SetActive(true);
  BlinkCounter = 0;
  ScrollOffset = 0;
  FadeIn(SceneFadeStep);
}

// Saving returns to the slot saved last; a save from another version of the game may name a
// slot that the list does not have, and then the list starts at the top.
int32_t TLcfSaveFileScene::EntryCursor() const {
  if (!SaveMode) return NewestUsedSlot();
  const int32_t Last = Game_.System->LastSaveSlot;
  return Last >= 1 && Last <= SlotCount ? Last : 1;
}

// The slot saved most recently; of two saved at the same moment the lower; slot 1 when none
// is used.
int32_t TLcfSaveFileScene::NewestUsedSlot() const {
  int32_t Newest = 1;
  double NewestTime = 0;
  for (int32_t Slot = 1; Slot <= SlotCount; ++Slot) {
    const TLcfSaveFileWindow& Window = *SlotWindows[size_t(Slot - 1)];
    if (Window.Used() && Window.SaveTime > NewestTime) {
      Newest = Slot;
      NewestTime = Window.SaveTime;
    }
  }
  return Newest;
}

const std::string& TLcfSaveFileScene::ModeHelp() const {
  const TLcfVocabulary& Terms = Game_.Database->Vocabulary;
  return SaveMode ? Terms.SaveHelp : Terms.LoadHelp;
}

void TLcfSaveFileScene::Leave() {
  FadeOut(SceneFadeStep);
  TPrismDraw& Display = *Game_.Draw;
  Display.Board().Clear();
  Display.Present();
  Started = false;
  HelpWindow.Close();
  BlinkCounter = 0;
  ScrollOffset = 0;
}

// ---- Once a frame ------------------------------------------------------------------------------

void TLcfSaveFileScene::Update() {
  if (!Started) Enter();
  UpdateWindows();
  ScrollOffset += std::clamp(-ScrollOffset, -ScrollStep, ScrollStep);
  if (ScrollOffset == 0) MoveCursor();
  const uint16_t Pressed = Game_.Input->Trigger;
  if (Pressed & GameButton::Decision) {
    Decide();
  } else if (Pressed & GameButton::Cancel) {
    Cancel();
  }
}

void TLcfSaveFileScene::UpdateWindows() {
  HelpWindow.Update();
  for (auto& Window : SlotWindows) Window->Update();
  ++BlinkCounter;
}

void TLcfSaveFileScene::MoveCursor() {
  const uint16_t Repeat = Game_.Input->Repeat;
  int32_t Next = Cursor;
  if ((Repeat & GameButton::Down) && Cursor < SlotCount) {
    Next = Cursor + 1;
  } else if ((Repeat & GameButton::Up) && Cursor > 1) {
    Next = Cursor - 1;
  }
  if (Next == Cursor) return;
  Game_.Sound->PlaySystemSound(ESystemSound::Cursor);
  // The cursor leaves the old window altogether: only the chosen slot shows it.
  SlotWindow(Cursor).SetCursorVisible(false);
  Cursor = Next;
  SlotWindow(Cursor).SetActive(true);
  // A refusal's reason stays until the player moves on.
  HelpWindow.SetText(ModeHelp());
  if (Cursor - VisibleSlots >= TopSlot) {
    ++TopSlot;
    ScrollOffset = -SlotHeight;
  } else if (Cursor < TopSlot) {
    --TopSlot;
    ScrollOffset = SlotHeight;
  }
}

void TLcfSaveFileScene::Decide() {
  if (SaveMode) {
    SaveInCursorSlot();
  } else if (SlotWindow(Cursor).Used()) {
    LoadCursorSlot();
  } else {
    Game_.Sound->PlaySystemSound(ESystemSound::Buzzer);
  }
}

void TLcfSaveFileScene::Refuse(const std::exception& Error) {
  Game_.Sound->PlaySystemSound(ESystemSound::Buzzer);
  HelpWindow.SetText(Error.what());
}

// The slot number and the count of saves go into the save itself. A slot whose file carries
// another letter case (a game copied from elsewhere) is written over rather than beside.
void TLcfSaveFileScene::SaveInCursorSlot() {
  TLcfgSaveData& State = *Game_.SaveData;
  const TSaveMarks Before(State);
  try {
    State.System.LastSaveSlot = Cursor;
    State.System.SavesMade = Saturated(int64_t(State.System.SavesMade) + 1);
    FillHeader(State.Header, State);
    State.Player.PrepareSave(*Game_.Map, *Game_.Database);
    State.SaveToFile(Game_.Slots.FindSlotFile(Cursor).value_or(Game_.Slots.SlotPath(Cursor)));
  } catch (const std::exception& Error) {
    Before.Restore(State);
    Refuse(Error);
    return;
  }
  Game_.Sound->PlaySystemSound(ESystemSound::Decision);
  Leave();
  Game_.System->SceneId = uint8_t(FromMenu ? TSceneId::Menu : TSceneId::Field);
}

// The game is read whole before the screen goes: a damaged save is refused here, with nothing
// of the running game changed. The save was made on the save screen, but the game resumes on
// the map, with its music started afresh and every event's page chosen for the loaded state.
void TLcfSaveFileScene::LoadCursorSlot() {
  std::unique_ptr<TLcfgSaveData> Loaded;
  try {
    Loaded = ReadSave(Game_.Slots, *Game_.SaveData, Cursor);
  } catch (const std::exception& Error) {
    Refuse(Error);
    return;
  }
  TGameAudio& Sound = *Game_.Sound;
  Sound.PlaySystemSound(ESystemSound::Decision);
  Sound.FadeOutMusic(LoadMusicFadeMs);
  Leave();
  Wait(LoadFadedFrames);
  Sound.StopMusic();
  Wait(LoadSilentFrames);

  TLcfScene* Field = Game_.Scene(uint8_t(TSceneId::Field));
  if (Field) Field->Reset();
  Game_.SaveData->TakeContents(*Loaded);
  Game_.RestoreLoadedGame();
  TLcfgSystem& System = *Game_.System;
  System.SceneId = uint8_t(TSceneId::Field);
  System.CurrentMusic.FadeIn = 0;
  Sound.PlayMusic(System.CurrentMusic, true);
  TMapWorld World = Game_.World();
  Game_.SaveData->Map.Events.RefreshAll(World);
  if (Field) Field->FadeIn(FieldFadeStep);
}

void TLcfSaveFileScene::Cancel() {
  Game_.Sound->PlaySystemSound(ESystemSound::Cancel);
  Leave();
  const TSceneId Back = !SaveMode ? TSceneId::Title : FromMenu ? TSceneId::Menu : TSceneId::Field;
  Game_.System->SceneId = uint8_t(Back);
}

// ---- Drawing -----------------------------------------------------------------------------------

void TLcfSaveFileScene::Draw() {
  if (!Started) return;
  const int32_t Bottom = TPrismDraw::ScreenHeight;
  for (int32_t Slot = 1; Slot <= SlotCount; ++Slot) {
    const int32_t Top = ListTop + SlotHeight * (Slot - TopSlot) - ScrollOffset;
    TLcfSaveFileWindow& Window = SlotWindow(Slot);
    Window.MoveTo(0, Top);
    // Windows wholly outside the screen would draw nothing.
    if (Top < Bottom && Top + SlotHeight > 0) Window.Draw();
  }
  HelpWindow.Draw();
  DrawEdges();
}

void TLcfSaveFileScene::DrawEdges() {
  TPrismBoard& Board = Game_.Draw->Board();
  TLcfSystemGraphic& Skin = Game_.Skin->Skin;
  Board.FillRect(TopStrip, Skin.BackgroundColor());
  Board.FillRect(BottomStrip, Skin.BackgroundColor());
  if (BlinkCounter / ArrowBlinkFrames % 2 != 0) return;
  if (TopSlot > 1) Skin.DrawUpArrow(Board, ArrowX, UpArrowY);
  if (TopSlot < LastTopSlot) Skin.DrawDownArrow(Board, ArrowX, DownArrowY);
}
