/*
 * Builds and wires the running game, then drives each frame. The constructor sets up the display,
 * and Start creates everything else, each object after the ones it takes references to (database
 * before state, state before audio, audio and skin before the message window). World bundles those
 * objects with this frame's buttons for map code. RunFrame counts the frame, samples input and
 * updates the scene, then leaves drawing and pacing to FinishFrame.
 */
#include "shell/Game.h"

#include <chrono>
#include <iostream>

#include "platform/UserFolders.h"
#include "shell/Scene.h"

TGame::TGame(Platform& NewDevice, TAudioLibrary& NewAudio, TProgramValues NewValues)
    : Device(NewDevice),
      Audio(NewAudio),
      Values(std::move(NewValues)),
      Folder(Values.GameFolder, Values.PackageFolder),
      Slots({Values.GameFolder, Values.GameFolderName, Values.ExeReadOnly, DataFolder()}),
      Draw(std::make_unique<TPrismDraw>(NewDevice)) {
  Draw->SetFrameRate(60);
  Draw->SetMaxLag(20);
  Draw->SetScreenZoom(true);
  Draw->UseMovie = true;
  Draw->SetScreenMode(Values.ScreenMode);
  Draw->Initialize();
  Device.SetCaption(Values.Title);
}

TGame::~TGame() = default;

void TGame::Start() {
  Audio.CadenzaCreate();
  Audio.CadenzaInitMidi();
  Audio.CadenzaInitWave();
  // Without a given seed the clock's tick count is used, so each run differs.
  Random.Seed(Values.Seed.value_or(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())));
  Input = std::make_unique<TMultiInput>(Device);
  MapTree = std::make_unique<TLcfMapTree>();
  Map = std::make_unique<TLcfMap>(0);
  MapTree->Load(Folder);
  Database = std::make_unique<TLcfDataBase>();
  Database->Load(Folder);
  // Map keeps a pointer into Database's chipset list, so the database must be loaded before this
  // and outlive the map.
  Map->ChipSets = &Database->ChipSets;
  SaveData = std::make_unique<TLcfgSaveData>(*Database);
  SaveData->Map.Attach(*Map);
  // System points into SaveData and stays valid as long as SaveData is not replaced.
  System = &SaveData->System;
  Sound = std::make_unique<TGameAudio>(Audio, Folder, *System);
  // Starting a song can take longer than a frame; that time must not count as lag.
  Sound->OnMusicStarted = [&Draw = *Draw] { Draw.ResetTiming(); };
  Skin = std::make_unique<TGameSkin>(Folder);
  // Without its fonts the game still runs, with blank text; say why once.
  for (const std::string& Problem : Skin->Skin.FontErrors()) std::cerr << "tessera: " << Problem << std::endl;
  MapGraphics = std::make_unique<TGameMapGraphics>(Folder);
  ScreenGraphics = std::make_unique<TGameScreenGraphics>(Folder);
  MapServices =
      std::make_unique<TGameMapServices>(Folder, *Map, *Database, SaveData->Map, *MapGraphics, *Sound);
  // Windows() reads Draw, Skin, Input and Sound, so the message window can only be made once all
  // four exist.
  Message = std::make_unique<TLcfMessageWindow>(
      Windows(), TMessageGame{*Database, *System, SaveData->Party, SaveData->Actors, Skin->FaceSheet}, MessageStage);
  ApplySystemState();
}

TMapWorld TGame::World() {
  TMapInput Buttons;
  // Before Start there is no input, and the world reports no buttons pressed or held.
  if (Input) {
    Buttons.Dir4 = Input->Dir4;
    Buttons.DecisionPressed = (Input->Trigger & GameButton::Decision) != 0;
    Buttons.CancelPressed = (Input->Trigger & GameButton::Cancel) != 0;
    Buttons.CtrlHeld = (Input->State & GameButton::Ctrl) != 0;
    Buttons.ShiftHeld = (Input->State & GameButton::Shift) != 0;
  }
  const bool MessageOpen = Message && Message->Exists();
  return {*Database, *MapTree, *SaveData, Random, *MapServices, Buttons, Values.TestPlayMode, MessageOpen};
}

void TGame::RestoreLoadedGame() {
  TMapWorld Loaded = World();
  // Restore takes a world, so this needs the map services and message window that Start makes.
  SaveData->Restore(Loaded);
  ScreenGraphics->ReloadPictures(SaveData->Pictures);
  ApplySystemState();
}

void TGame::ApplySystemState() {
  Skin->ApplySkin(*System);
  Skin->ApplyFace(*System);
  Sound->ReserveSystemSounds();
}

bool TGame::RunFrame(TLcfScene* Current) {
  // Example: the field's update sets SceneId from 0 to 1 (Menu), so the pass returns before
  // drawing and waiting, and the next pass runs the menu's update.
  const uint8_t Remembered = System->SceneId;
  ++System->FrameCounter;
  Input->Update();
  if (Current) Current->Update();
  if (System->SceneId != Remembered) return false;
  if (Current) {
    FinishFrame(*Current, Current->ForceDraw());
  } else {
    // With no scene for the id the loop still waits each slot instead of spinning.
    Draw->WaitFrame();
  }
  return true;
}

void TGame::FinishFrame(TLcfScene& Scene, bool Force) {
  // When the game is behind, Draw and Present are skipped to catch up, but the wait always runs.
  if (Draw->DrawsThisFrame() || Force) {
    Scene.Draw();
    Draw->Present();
  }
  Draw->WaitFrame();
}
