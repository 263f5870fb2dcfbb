// The map services of the running game: what the map state, the characters and the events ask
// of the game beyond their saved state. A map unit is read from the game folder into the game's
// one map unit, the map graphics are readied for it, sounds go to the game's audio. The game
// owns one and builds it after everything it refers to.
#pragma once

#include <functional>
#include <string>

#include "data/GameFolder.h"
#include "database/LD_DataBase.h"
#include "maps/LD_Map.h"
#include "shell/GameAudio.h"
#include "shell/MapGraphics.h"
#include "state/LGD_Map.h"
#include "state/MapWorld.h"

class TGameMapServices : public TMapServices {
 public:
  // MapState names the chipset in use; Unit is the map unit it is attached to.
  TGameMapServices(const TGameFolder& Folder, TLcfMap& Unit, const TLcfDataBase& Database, const TLcfgMap& MapState,
                   TGameMapGraphics& Graphics, TGameAudio& Audio);

  // Reads "data\%.4d.M" into the map unit (a missing or damaged file, or a chipset the database
  // lacks, raises as the unit's loader does), then shows the chipset the map state has in use
  // and preloads the sprite sheets the unit's event pages name.
  void LoadMapUnit(int32_t MapId) override;
  TPanoramaSize LoadPanorama(const std::string& Name) override;
  void LoadCharSet(const std::string& Name) override;
  void PlaySound(const TLcfSound& Sound) override;
  // The field scene runs the page's script on the event's own interpreter (OnRunParallel).
  void RunParallel(TLcfgEventItem& Event) override;
  void PlayMusic(const TLcfMusic& Music) override;
  void PlaySystemSound(ESystemSound Sound) override;
  // Kept for the battle scene to take when it starts; then the field scene carries out the
  // start (OnBattleStart).
  void StartBattle(const TBattleRequest& Request) override;

  // The scene that plays the map sets these while it exists: it owns the interpreters and the
  // screen. Until then a parallel page runs no script and a battle request is only kept.
  std::function<void(TLcfgEventItem&)> OnRunParallel;
  std::function<void()> OnBattleStart;

  // The battle the map asked for last.
  const TBattleRequest& BattleRequest() const { return Battle_; }

 private:
  const TGameFolder& Folder_;
  TLcfMap& Unit_;
  const TLcfDataBase& Database_;
  const TLcfgMap& MapState_;
  TGameMapGraphics& Graphics_;
  TGameAudio& Audio_;
  TBattleRequest Battle_;
};
