// The one context of a running game: every long-lived object, created once in start-up order
// and reset, never rebuilt. The main window and the scene tests build it the same way: the
// constructor makes the display, Start the rest. Tests build a fresh one on a headless platform.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/GameFolder.h"
#include "database/LD_DataBase.h"
#include "devices/AudioLibrary.h"
#include "devices/MultiInput.h"
#include "graphics/PrismDraw.h"
#include "maps/LD_Map.h"
#include "maps/LD_MapTree.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "shell/GameAudio.h"
#include "shell/GameSkin.h"
#include "shell/MapGraphics.h"
#include "shell/MapServices.h"
#include "shell/ScreenGraphics.h"
#include "state/SaveData.h"
#include "windows/LW_Message.h"
#include "windows/WindowContext.h"

class TLcfScene;

// What the start-up found out about this run; set once, read by every part of the game.
struct TProgramValues {
  std::string GameFolder;      // with a trailing '/'
  std::string GameFolderName;  // its last component; names the per-user save folder
  std::vector<std::string> Words;
  bool BattleTestMode = false;
  bool TestPlayMode = false;
  bool ShowLogos = true;
  bool ShowTitle = true;
  bool ExeReadOnly = false;  // the game folder is not writable: saves go to the user's folder
  TScreenMode ScreenMode = TScreenMode::smFullScreen;  // the third word "Window" asks for a window
  std::string Title = "Untitled";
  std::string PackageFolder;  // the shared resource package; empty when there is none
  std::optional<uint64_t> Seed;  // --seed: the same random numbers on every run; else the clock
};

enum class TSceneId : uint8_t {
  Field = 0, Menu = 1, Battle = 2, Shop = 3, Name = 4, SaveFile = 5, Title = 6, GameOver = 7,
  Debug = 8
};
constexpr int SceneCount = 9;

// The message window asks the scene that shows it where the player stands and what kind of
// scene it is; each scene that shows it makes itself the stage when it runs. With none, the
// window is placed as outside the map.
class TMessageStageRelay : public TMessageStage {
 public:
  void Use(const TMessageStage* Stage) { Stage_ = Stage; }
  // A scene that goes away stops being the stage.
  void Forget(const TMessageStage* Stage) {
    if (Stage_ == Stage) Stage_ = nullptr;
  }
  EScene Scene() const override { return Stage_ ? Stage_->Scene() : EScene::Other; }
  bool TestPlay() const override { return Stage_ && Stage_->TestPlay(); }
  int32_t PlayerScreenY() const override { return Stage_ ? Stage_->PlayerScreenY() : NoPlayerY; }

 private:
  // Between the heights that send the window away from the player: it stays where it is asked.
  static constexpr int32_t NoPlayerY = 128;
  const TMessageStage* Stage_ = nullptr;
};

struct TGame {
  // The display: frame rate, lag limit, zoom and screen mode, initialised.
  TGame(Platform& Device, TAudioLibrary& Audio, TProgramValues Values);
  ~TGame();

  // Everything else, in start-up order: the audio library's instance (Create, InitMidi,
  // InitWave), the random seed, the input, the map tree and the map unit, the database, the
  // system state and the services that apply it, the map's graphics and services, the message
  // window. Raises when a game file cannot be read.
  void Start();
  // After a reset or a load: the skin, font, face and window sounds the state names.
  void ApplySystemState();
  // After a save file was read into the state: the player's map entered again with what depends
  // on the game data as it is now, the pictures read for the names they hold, the system state
  // applied. The scene that loads then sets the scene id and the music.
  void RestoreLoadedGame();

  TLcfScene* Scene(uint8_t Id) const { return Id < SceneCount ? Scenes[Id].get() : nullptr; }
  TWindowContext Windows() { return {Draw->Board(), Skin->Skin, *Input, *Sound}; }
  // What the map, its characters and events play in, with whether the message window is open.
  TMapWorld World();

  // One pass of the main loop for Current (none for an id that has no scene): count the frame,
  // sample the input, run the scene's update, then draw and wait. False when the update handed
  // over to another scene: the pass ends there, so the new scene updates in the same frame slot
  // before anything of it is drawn.
  bool RunFrame(TLcfScene* Current);
  // The end of every frame, in the main loop and inside fades, transitions and waits: Scene
  // draws and the board is presented unless the game is behind (or Force), then the wait for
  // the next frame slot.
  void FinishFrame(TLcfScene& Scene, bool Force = false);

  Platform& Device;
  TAudioLibrary& Audio;
  TProgramValues Values;
  TRandom Random;
  TGameFolder Folder;  // the game's files and assets
  TSaveSlots Slots;    // where the saves are, shared by the title, the save screen and the field
  std::unique_ptr<TPrismDraw> Draw;
  std::unique_ptr<TMultiInput> Input;
  std::unique_ptr<TLcfMapTree> MapTree;
  std::unique_ptr<TLcfMap> Map;  // the one map unit, loaded anew on every teleport
  std::unique_ptr<TLcfDataBase> Database;
  std::unique_ptr<TLcfgSaveData> SaveData;  // every saved state object of the running game
  TLcfgSystem* System = nullptr;            // the system state, in SaveData
  std::unique_ptr<TGameAudio> Sound;
  std::unique_ptr<TGameSkin> Skin;
  std::unique_ptr<TGameMapGraphics> MapGraphics;  // chipset, sprite sheets and panorama of the map
  std::unique_ptr<TGameMapServices> MapServices;
  std::unique_ptr<TGameScreenGraphics> ScreenGraphics;  // weather, the map's animation, the pictures
  TMessageStageRelay MessageStage;
  std::unique_ptr<TLcfMessageWindow> Message;  // the one window in which scripts show text
  TLcfMessagePool MessagePool;                 // lines queued for the map interpreter to show
  std::array<std::unique_ptr<TLcfScene>, SceneCount> Scenes;
};
