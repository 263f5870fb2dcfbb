/*
 * Each call is handed on to the game's parts: map loading to the map unit and map graphics,
 * pictures to the graphics, sounds and music to the audio. Parallel pages and battle starts go to
 * the callbacks the field scene sets.
 */
#include "shell/MapServices.h"

TGameMapServices::TGameMapServices(const TGameFolder& Folder, TLcfMap& Unit, const TLcfDataBase& Database,
                                   const TLcfgMap& MapState, TGameMapGraphics& Graphics, TGameAudio& Audio)
    : Folder_(Folder), Unit_(Unit), Database_(Database), MapState_(MapState), Graphics_(Graphics), Audio_(Audio) {}

void TGameMapServices::LoadMapUnit(int32_t MapId) {
  // The unit must be read first, since the sprite preload below takes its sheet names from the
  // newly loaded unit.
  Unit_.Load(Folder_, MapId);
  Graphics_.SetChipSet(Database_.ChipSets.Find(MapState_.ChipSetInUse()));
  Graphics_.PreloadCharSets(Unit_.CharSetNames());
}

TPanoramaSize TGameMapServices::LoadPanorama(const std::string& Name) { return Graphics_.LoadPanorama(Name); }

void TGameMapServices::LoadCharSet(const std::string& Name) { Graphics_.LoadCharSet(Name); }

void TGameMapServices::PlaySound(const TLcfSound& Sound) { Audio_.PlaySound(Sound); }

void TGameMapServices::RunParallel(TLcfgEventItem& Event) {
  if (OnRunParallel) OnRunParallel(Event);
}

void TGameMapServices::PlayMusic(const TLcfMusic& Music) { Audio_.PlayMusic(Music); }

void TGameMapServices::PlaySystemSound(ESystemSound Sound) { Audio_.PlaySystemSound(Sound); }

void TGameMapServices::StartBattle(const TBattleRequest& Request) {
  // The request is stored before the callback runs, so the handler can already read it through
  // BattleRequest().
  Battle_ = Request;
  if (OnBattleStart) OnBattleStart();
}
