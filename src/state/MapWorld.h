// What the characters, the events and the map state reach of the running game while a map is
// played: the read-only game data, the whole saved state, the one random generator, and the
// services that load files, keep the graphics caches and run scripts. The game builds one over
// its own objects; a test builds one over a small map. It only refers: its owner keeps every
// object alive while a world is in use.
#pragma once

#include <cstdint>
#include <string>

#include "database/LD_DataBase.h"
#include "maps/LD_MapTree.h"
#include "platform/Random.h"
#include "state/SaveData.h"

// The side of the map's life that goes beyond the saved state: files, pictures, sound and the
// interpreters. The game implements it over its caches and libraries; tests record the calls.
struct TPanoramaSize {
  int32_t Width = 0, Height = 0;
};

class TMapServices {
 public:
  virtual ~TMapServices() = default;
  // Reads map unit MapId into the map unit the map state is attached to, then readies the
  // chipset and sprite caches for it. Raises as the map unit's loader does when the file is missing or damaged.
  virtual void LoadMapUnit(int32_t MapId) = 0;
  // Loads panorama picture Name, with its repeat border, for the field to draw from, and returns
  // its size in pixels. An empty name stands for a blank 16 x 16 picture.
  virtual TPanoramaSize LoadPanorama(const std::string& Name) = 0;
  // Makes sure a sprite sheet is in the sprite cache before a character shows it.
  virtual void LoadCharSet(const std::string& Name) = 0;
  virtual void PlaySound(const TLcfSound& Sound) = 0;
  // Runs one frame of an event's own interpreter on its parallel page.
  virtual void RunParallel(TLcfgEventItem& Event) = 0;
  // Music as the audio service plays it: not restarted when it is already playing.
  virtual void PlayMusic(const TLcfMusic& Music) = 0;
  // A system sound as the system state names it now.
  virtual void PlaySystemSound(ESystemSound Sound) = 0;
  // Hands a random encounter to the battle scene, which the map has just switched to.
  virtual void StartBattle(const TBattleRequest& Request) = 0;
};

struct TMapWorld {
  const TLcfDataBase& Database;
  const TLcfMapTree& MapTree;
  TLcfgSaveData& State;
  TRandom& Random;
  TMapServices& Services;

  TLcfgMap& Map() const { return State.Map; }
  TLcfgParty& Player() const { return State.Player; }
  TLcfgSystem& System() const { return State.System; }
  // The map interpreter is running an event's script.
  bool InterpreterBusy() const { return State.Interpreter.IsRunning(); }

  // What the field gives the player each frame: the buttons, test play, and whether a message
  // window is open (the player does not move under one).
  TMapInput Input{};
  bool TestPlayMode = false;
  bool MessageWindowExists = false;
};
