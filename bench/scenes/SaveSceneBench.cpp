// Entering the save screen with all fifteen slots used, headless: every slot's header read from
// its file, the four faces of each cut from their pictures, the windows drawn, and the fade-in
// from black (its frames cost no waiting on a clock that follows the frames). The windows'
// refresh is also timed alone, to show whether the files or the screen moved a change.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchDevice.h"
#include "GameFixture.h"
#include "TestFolder.h"
#include "devices/CadenzaBridge.h"
#include "graphics/PrismPng.h"
#include "platform/Platform.h"
#include "scenes/LS_SaveFile.h"
#include "shell/Game.h"

namespace {

constexpr int FaceFiles = 4;
constexpr int FacePictureSide = 192;

// A face picture of sixteen cells, each a pattern of its own.
void WriteFacePicture(const TTestFolder& Root, const std::string& Name, int Seed) {
  TPrismBitmap Picture;
  Picture.Allocate(FacePictureSide, FacePictureSide, 8);
  for (int Y = 0; Y < FacePictureSide; ++Y)
    for (int X = 0; X < FacePictureSide; ++X) Picture.ScanLine(Y)[X] = uint8_t((X * 7 + Y * 13 + Seed * 31) % 256);
  for (int I = 0; I < 256; ++I) Picture.Palette[size_t(I)] = {uint8_t(I), uint8_t(255 - I), uint8_t(I * 3), 0};
  const std::vector<uint8_t> Png = EncodePng(Picture);
  Root.Write("game/data/" + Name + ".png", std::string(Png.begin(), Png.end()));
}

TLcfDataBase ListDatabase() {
  TLcfDataBase Database;
  Database.Vocabulary.SaveFileLabel = "File";
  Database.Vocabulary.LevelShort = "L";
  Database.Vocabulary.HpShort = "HP";
  Database.Vocabulary.LoadHelp = "Load which game?";
  return Database;
}

TProgramValues ListValues(const std::string& GameFolder) {
  TProgramValues Values;
  Values.GameFolder = GameFolder + "/";
  Values.GameFolderName = "game";
  Values.ScreenMode = TScreenMode::smWindow;
  Values.ShowLogos = false;
  Values.Seed = 1;
  return Values;
}

// A game whose fifteen slots are all saved into by the game's own writer, each naming four
// faces from four pictures.
class TFullSaveList {
 public:
  TFullSaveList()
      : Device_(FastHeadlessDevice()),
        Game_(*Device_, Audio_, ListValues(WriteGameData(Root_, ListDatabase()))) {
    for (int I = 0; I < FaceFiles; ++I) WriteFacePicture(Root_, "Face" + std::to_string(I + 1), I);
    Game_.Start();
    for (int32_t Slot = 1; Slot <= TSaveSlots::SlotCount; ++Slot) WriteSlot(Slot);
    Game_.Scenes[ListSlot] = std::make_unique<TLcfSaveFileScene>(Game_);
    List().Reset();
  }

  TLcfSaveFileScene& List() { return static_cast<TLcfSaveFileScene&>(*Game_.Scenes[ListSlot]); }
  // The list opened for loading on a black screen, as the title opens it, and its first frame.
  void Enter() {
    List().Reset();
    List().SaveMode = false;
    Game_.System->SceneId = uint8_t(TSceneId::SaveFile);
    Game_.Draw->Board().Brightness = 0;
    Game_.RunFrame(&List());
  }
  int UsedSlots() {
    int Used = 0;
    for (int32_t Slot = 1; Slot <= TSaveSlots::SlotCount; ++Slot) Used += List().SlotWindow(Slot).Used();
    return Used;
  }

 private:
  static constexpr size_t ListSlot = size_t(TSceneId::SaveFile);

  void WriteSlot(int32_t Slot) {
    TLcfgSaveHeader& Header = Game_.SaveData->Header;
    Header.SaveTime = 46000 + Slot;
    Header.LeaderName = "Leader";
    Header.LeaderLevel = Slot;
    Header.LeaderHp = 100 * Slot;
    for (int I = 0; I < TLcfgSaveHeader::MemberCount; ++I) {
      Header.FaceNames[size_t(I)] = "Face" + std::to_string(I + 1);
      Header.FaceIndexes[size_t(I)] = (Slot + I) % 16;
    }
    Game_.SaveData->SaveToFile(Game_.Slots.SlotPath(Slot));
  }

  TTestFolder Root_;
  std::unique_ptr<Platform> Device_;
  TCadenzaBridge Audio_;  // no library loaded: silent
  TGame Game_;
};

TFullSaveList& FullSaveList() {
  static TFullSaveList List;
  return List;
}

void CheckAllUsed(benchmark::State& State, TFullSaveList& List) {
  const int Used = List.UsedSlots();
  if (Used != TSaveSlots::SlotCount) State.SkipWithError("not every slot read as used");
  State.counters["used_slots"] = Used;
}

void BM_SaveSceneEntry(benchmark::State& State) {
  TFullSaveList& List = FullSaveList();
  for (auto _ : State) List.Enter();
  CheckAllUsed(State, List);
}
BENCHMARK(BM_SaveSceneEntry)->Unit(benchmark::kMillisecond);

void BM_SaveSlotsRefresh(benchmark::State& State) {
  TFullSaveList& List = FullSaveList();
  List.Enter();
  TLcfSaveFileScene& Scene = List.List();
  for (auto _ : State)
    for (int32_t Slot = 1; Slot <= TSaveSlots::SlotCount; ++Slot) Scene.SlotWindow(Slot).Refresh(Slot, false);
  CheckAllUsed(State, List);
}
BENCHMARK(BM_SaveSlotsRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
