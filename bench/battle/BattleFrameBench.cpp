// One frame of a battle, headless: eight enemies on the field, a battle animation playing on
// all of them (started again whenever it ends, so every frame has one), the party command
// window and the status window with four members. The game folder is written by the benchmark:
// enemy pictures, the animation's cells, a backdrop and a system graphic it paints itself.
// The frame's update and its draw are also timed alone, to show which half a change moved; the
// frame and the draw are timed with the animation's cells at their own size (100 percent) and
// zoomed (120 percent), the zoom being what costs most.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchDevice.h"
#include "BenchPictures.h"
#include "GameFixture.h"
#include "TestFolder.h"
#include "battle/LS_Battle.h"
#include "devices/CadenzaBridge.h"
#include "graphics/PrismPng.h"
#include "platform/Platform.h"
#include "scenes/LS_Field.h"
#include "shell/Game.h"

namespace {

constexpr int32_t Troop = 1, EnemyCount = 8, PartySize = 4, Animation = 1;
constexpr int32_t AnimationFrames = 12, CellsPerFrame = 3;
constexpr size_t FieldSlot = size_t(TSceneId::Field), BattleSlot = size_t(TSceneId::Battle);

// An 8-bit picture of Width x Height in stripes of a few colours, see-through round the edge.
TPrismBitmap StripedPicture(int32_t Width, int32_t Height, int Colors) {
  TPrismBitmap Picture;
  Picture.Allocate(Width, Height, 8);
  for (int32_t Y = 2; Y + 2 < Height; ++Y)
    for (int32_t X = 2; X + 2 < Width; ++X) Picture.ScanLine(Y)[X] = uint8_t(1 + (X + 2 * Y) / 6 % Colors);
  for (int I = 0; I < 256; ++I) Picture.Palette[size_t(I)] = {uint8_t(I * 50), uint8_t(200 - I * 30), uint8_t(I * 90), 0};
  return Picture;
}

void WritePicture(const TTestFolder& Root, const std::string& Name, const TPrismBitmap& Picture) {
  const std::vector<uint8_t> Png = EncodePng(Picture);
  Root.Write(Name, std::string(Png.begin(), Png.end()));
}

// Eight enemies in two rows, each of its own picture; four actors in the party.
TLcfDataBase BattleDatabase() {
  TLcfDataBase Db;
  Db.System.SystemGraphic = "Skin";
  Db.System.PartySize = PartySize;
  Db.System.PartyIds.assign(size_t(PartySize) * 2, 0);
  for (int32_t Id = 1; Id <= PartySize; ++Id) {
    TLcfPlayerItem& Actor = Db.Actors.GetOrCreate(Id);
    Actor.Name = "Hero" + std::to_string(Id);
    Actor.InitialLevel = 10 * Id;
    Db.System.PartyIds[size_t(Id - 1) * 2] = uint8_t(Id);
  }
  TLcfMonGroupItem& Group = Db.Troops.GetOrCreate(Troop);
  for (int32_t Id = 1; Id <= EnemyCount; ++Id) {
    TLcfMonsterItem& Enemy = Db.Enemies.GetOrCreate(Id);
    Enemy.Name = Enemy.GraphicName = "Enemy" + std::to_string(Id);
    Enemy.MaxHp = 500;
    TLcfMonGroupMonsterItem& Member = Group.Members.Append();
    Member.MonsterId = Id;
    Member.X = 40 + (Id - 1) % 4 * 80;
    Member.Y = Id <= 4 ? 60 : 110;
  }
  TLcfAnimationItem& Strike = Db.Animations.GetOrCreate(Animation);
  Strike.GraphicName = "Strike";
  Strike.Frames.Clear();
  for (int32_t F = 0; F < AnimationFrames; ++F) {
    TLcfAnimationPatternItem& Frame = Strike.Frames.Append();
    for (int32_t C = 0; C < CellsPerFrame; ++C) {
      TLcfAnimationCellItem& Cell = Frame.Cells.Append();
      Cell.Pattern = (F + C) % 5;
      Cell.X = C * 12 - 12;
      Cell.Transparency = C * 25;
    }
  }
  TLcfAnimationTimingItem& Flash = Strike.Timings.Append();
  Flash.Frame = 3;
  Flash.FlashScope = FlashTarget;
  return Db;
}

// The game with its field and battle scenes, the battle past its opening and waiting for the
// party's command.
class TBattleBench {
 public:
  TBattleBench() : Device_(FastHeadlessDevice()) {
    WriteGameData(Root_, BattleDatabase());
    for (int32_t Id = 1; Id <= EnemyCount; ++Id)
      WritePicture(Root_, "game/Monster/Enemy" + std::to_string(Id) + ".png", StripedPicture(48 + Id * 4, 40 + Id * 4, 1 + Id));
    WritePicture(Root_, "game/Battle/Strike.png", StripedPicture(480, 96, 7));
    WritePicture(Root_, "game/Backdrop/Plain.png", StripedPicture(320, 160, 3));
    WritePicture(Root_, "game/System/Skin.png", BenchSystemImage());
    TProgramValues Values;
    Values.GameFolder = Root_ / "game/";
    Values.GameFolderName = "game";
    Values.ScreenMode = TScreenMode::smWindow;
    Values.Seed = 1;
    Game_ = std::make_unique<TGame>(*Device_, Audio_, Values);
    Game_->Start();
    Game_->SaveData->ResetAll();
    Game_->ApplySystemState();
    Game_->Scenes[FieldSlot] = std::make_unique<TLcfFieldScene>(*Game_);
    Game_->Scenes[BattleSlot] = std::make_unique<TLcfBattleScene>(*Game_);
    for (size_t Slot : {FieldSlot, BattleSlot}) Game_->Scenes[Slot]->Reset();
    TBattleRequest Request;
    Request.TroopId = Troop;
    Request.BackdropName = "Plain";
    Battle().Prepare(Request);
    Game_->System->SceneId = uint8_t(TSceneId::Battle);
    // The opening runs its own frames inside the first update.
    Game_->RunFrame(&Battle());
  }

  TLcfBattleScene& Battle() { return static_cast<TLcfBattleScene&>(*Game_->Scenes[BattleSlot]); }
  // The animation on every enemy, started again when it ends.
  void KeepAnimationPlaying() {
    TLcfgMonster& Monsters = Battle().Monsters;
    if (!Monsters.AnimationPlaying) Monsters.PlayAnimation(*Game_->Database, Animation, TLcfgMonster::AllEnemies);
  }
  // Every cell of the animation drawn at Percent of its size.
  void ZoomCells(int32_t Percent) {
    const TLcfAnimationItem& Strike = Game_->Database->Animations.ItemById(Animation);
    for (size_t F = 0; F < Strike.Frames.Count(); ++F) {
      const TLcfAnimationCell& Cells = Strike.Frames.Items(F)->Cells;
      for (size_t C = 0; C < Cells.Count(); ++C) Cells.Items(C)->Zoom = Percent;
    }
  }
  // Still on the party's command, everything on show.
  bool AsMeasured() {
    TLcfBattleScene& Scene = Battle();
    return Game_->System->SceneId == uint8_t(TSceneId::Battle) && Scene.Phase == TLcfBattleScene::PhasePartyCommand &&
           Scene.StatusWindow.Exists() && Scene.Monsters.LivingCount() == EnemyCount &&
           Game_->SaveData->Party.MemberCount() == PartySize;
  }

 private:
  TTestFolder Root_;
  std::unique_ptr<Platform> Device_;
  TCadenzaBridge Audio_;  // no library loaded: silent
  std::unique_ptr<TGame> Game_;
};

// Built once for every benchmark: loading the game is not what is measured.
TBattleBench& Bench() {
  static TBattleBench Battle;
  return Battle;
}

void Check(benchmark::State& State, TBattleBench& Battle) {
  if (!Battle.AsMeasured()) State.SkipWithError("the battle left the party command or lost an enemy or a member");
}

void BM_BattleFrame(benchmark::State& State) {
  TBattleBench& Battle = Bench();
  TLcfBattleScene& Scene = Battle.Battle();
  Battle.ZoomCells(int32_t(State.range(0)));
  Check(State, Battle);
  for (auto _ : State) {
    Battle.KeepAnimationPlaying();
    Scene.UpdateFrame();
    Scene.Draw();
  }
  Check(State, Battle);
}
BENCHMARK(BM_BattleFrame)->ArgName("CellZoom")->Arg(100)->Arg(120)->Unit(benchmark::kMicrosecond);

void BM_BattleUpdate(benchmark::State& State) {
  TBattleBench& Battle = Bench();
  TLcfBattleScene& Scene = Battle.Battle();
  for (auto _ : State) {
    Battle.KeepAnimationPlaying();
    Scene.UpdateFrame();
  }
  Check(State, Battle);
}
BENCHMARK(BM_BattleUpdate)->Unit(benchmark::kMicrosecond);

void BM_BattleDraw(benchmark::State& State) {
  TBattleBench& Battle = Bench();
  TLcfBattleScene& Scene = Battle.Battle();
  Battle.ZoomCells(int32_t(State.range(0)));
  // The animation stays on one frame: nothing moves it on between draws.
  Battle.KeepAnimationPlaying();
  for (auto _ : State) Scene.Draw();
  Check(State, Battle);
}
BENCHMARK(BM_BattleDraw)->ArgName("CellZoom")->Arg(100)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace
