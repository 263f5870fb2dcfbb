// What an event script reaches while it runs: the map world (game data, the whole saved state,
// the random generator, the map services), the message window and its pool, the buttons, the
// music library, and the scene that plays the map for the operations that take over the screen
// for a while. The game builds one over its own objects; a test builds one over a small map.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "devices/AudioLibrary.h"
#include "devices/MultiInput.h"
#include "graphics/PrismTypes.h"
#include "state/LGD_Unit.h"
#include "state/MapWorld.h"
#include "windows/LW_Message.h"

// What a script hands the shop scene: the kind of shop (0 buy and sell, 1 buy, 2 sell), the set of
// texts, the goods in order, and where the outcome goes (1 on opening, 0 after any trade).
struct TShopRequest {
  int32_t ShopType = 0, MessageSet = 0;
  std::vector<int32_t> Goods;
  std::function<void(int32_t)> Result;
};

// What a script hands the name-entry scene: whose name, the letter page shown first, and
// whether the entry starts from the current name.
struct TNameRequest {
  int32_t ActorId = 0, Page = 0;
  bool ShowCurrentName = false;
};

// What a troop's event pages reach of the battle being fought. The battle scene answers.
class TBattleScriptStage {
 public:
  virtual ~TBattleScriptStage() = default;
  // The enemy at position Index (from 0) starts its defeat fade-out.
  virtual void FadeOutEnemy(int32_t Index) = 0;
  // Battle animation Id on enemy Index, every enemy (-1) or the screen (-2); answers its frame count.
  virtual int32_t PlayBattleAnimation(int32_t Id, int32_t Target) = 0;
  // The backdrop becomes the picture Name of the "Backdrop" folder.
  virtual void ChangeBackdrop(const std::string& Name) = 0;
  // Ends the battle at once with result 3; does not return (the scene raises its end-of-battle signal).
  virtual void AbortBattle() = 0;
};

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
  // The battle being fought, when the script runs in one; none on the map.
  virtual TBattleScriptStage* Battle() { return nullptr; }

  // The teleport is carried out at the end of the field's update, or at once by DoTeleport.
  virtual void RequestTeleport(int32_t MapId, int32_t X, int32_t Y) = 0;
  virtual void DoTeleport() = 0;
  // The screen is black (erased, or faded out).
  virtual bool ScreenDark() const = 0;
  // The screen transitions of a script, by type (0..19; 20 leaves the screen as it is).
  virtual void EraseScreen(int32_t Type) = 0;
  virtual void ShowScreen(int32_t Type) = 0;

  // Scenes a script opens: each takes its request when the scene id has switched to it.
  virtual void OpenShop(TShopRequest Request) = 0;
  virtual void OpenNameEntry(const TNameRequest& Request) = 0;
  virtual void OpenSaveMenu() = 0;
  // The fade of the scene in play (the battle's in a battle, else the map's) before game over.
  virtual void FadeOutForGameOver() = 0;

  // Music and sounds beyond what the map services play.
  virtual void FadeOutMusic(int32_t Milliseconds) = 0;
  // A system sound changed: it is stored and kept ready for playing.
  virtual void ChangeSystemSound(ESystemSound Sound, const TLcfSound& Value) = 0;
  // The window skin, wallpaper and font the system state names now.
  virtual void ApplySkin() = 0;
  // The music playing is a wave file (a movie's sound cannot play beside it).
  virtual bool CurrentMusicIsWave() const = 0;
  // The movie file Name of the game's movie folder, played into Area until it ends; false when
  // it could not be found or played. The wave output is the caller's to stop and restart.
  virtual bool PlayMovie(const std::string& Name, const TRect& Area) = 0;
  virtual void ReserveSystemSounds() = 0;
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
