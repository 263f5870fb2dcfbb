// What an event script reaches while it runs: the map world (game data, the whole saved state,
// the random generator, the map services), the message window and its pool, the buttons, the
// music library, and the scene that plays the map for the operations that take over the screen
// for a while. The game builds one over its own objects; a test builds one over a small map.
#pragma once

#include <cstdint>
#include <span>

#include "devices/AudioLibrary.h"
#include "devices/MultiInput.h"
#include "state/LGD_Unit.h"
#include "state/MapWorld.h"
#include "windows/LW_Message.h"

// The side of a script's work that belongs to the scene playing the map.
class TScriptServices {
 public:
  virtual ~TScriptServices() = default;
  // The message face the system state names, loaded again after a script changed it.
  virtual void LoadFace() = 0;
  // Test play: the key that unwinds the map interpreter one frame per frame is held.
  virtual bool UnwindKeyHeld() const = 0;
  // After a change to the party or its members: the game is over when nobody is left standing.
  virtual void CheckGameOver() = 0;
  // The party ran from the battle that a script started last: the script ends there.
  virtual bool PartyEscapedLastBattle() const = 0;
  // The inn's night after the stay was paid: the music, the fade and the full recovery.
  virtual void InnStay() = 0;
  // The monsters of the battle being fought; none outside a battle.
  virtual std::span<TLcfgUnitItem* const> Enemies() const = 0;
};

struct TScriptWorld {
  TMapWorld Map;
  TLcfMessageWindow& Message;
  TLcfMessagePool& Pool;
  TMultiInput& Input;
  TAudioLibrary& Audio;
  TScriptServices& Services;

  const TLcfDataBase& Database() const { return Map.Database; }
  TLcfgSaveData& State() const { return Map.State; }
  TLcfgSystem& System() const { return Map.State.System; }
  // The battle's monsters and the random generator, as the actors' rules take them.
  TUnitWorld Units() const { return {Map.State, Map.Random, Services.Enemies()}; }
  // The map is the scene in play.
  bool OnMap() const { return System().SceneId == 0; }
};
