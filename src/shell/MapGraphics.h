// The pictures the field draws a map with: the chipset, the sprite sheets of the characters and
// the panorama picture with its repeat border, and the drawing of a character and of a panorama
// cell from the map state. The state only names the pictures; the map services load them when a
// map is entered, and drawing follows the chipset the state has in use. The game owns one; it
// refers to the game folder, which outlives it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/GameFolder.h"
#include "graphics/GR_CharSet.h"
#include "graphics/GR_ChipSet.h"
#include "graphics/GR_System.h"
#include "graphics/PrismBoard.h"
#include "graphics/PrismImage.h"
#include "graphics/PrismSheet.h"
#include "state/MapWorld.h"

class TLcfgCharacter;
class TLcfgScreen;
class TLcfgShip;

// The screen's tone and flash as a sheet's second colour control shows them.
void ApplyScreenColors(TPrismColorControl& Control, const TLcfgScreen& Screen);

class TGameMapGraphics {
 public:
  // The right and bottom strips that repeat the picture's left columns and top rows, so that
  // any 16 x 16 cell is one copy.
  static constexpr int32_t PanoramaBorder = 16;
  static constexpr int32_t TileSize = 16;

  explicit TGameMapGraphics(const TGameFolder& Folder);

  // The chipset record (none: blank tiles). A picture that is missing or unreadable leaves the
  // tiles blank rather than stopping the game.
  void SetChipSet(const TLcfChipSetItem* Record);
  // The sprite cache readied for a map: the sheets Names holds are loaded and kept, unused ones
  // dropped once the cache is full. A sheet that cannot be read stays cached blank.
  void PreloadCharSets(const std::vector<std::string>& Names);
  void LoadCharSet(const std::string& Name);
  // Picture Name of the game's "Panorama" folder, with its border; its size in pixels. An empty
  // name gives a blank 16 x 16 picture; one that is missing or unreadable shows none (0 x 0).
  TPanoramaSize LoadPanorama(const std::string& Name);
  // A decoded 8-bit picture as the panorama (EInvalidGraphic for another depth).
  TPanoramaSize AssignPanorama(const TPrismBitmap& Bitmap);

  // The character with its anchor where the map's scroll, the screen's shake and its jump put
  // it: a chipset tile, or its sprite frame with its flash, the screen's tone and flash, its
  // transparency and bush depth, copied once more across a small looping map. FrameCounter
  // animates tiles. Nothing for a character the field does not show.
  void DrawCharacter(TPrismBoard& Board, const TMapWorld& World, const TLcfgCharacter& Character,
                     int32_t FrameCounter);
  // The airship in the air, drawn after everything else on the map: its shadow from the system
  // graphic on the ground, and the sprite lifted by up to 16 pixels as it rises (fading the
  // shadow in) or sinks (fading it out). It takes the screen's tone and flash but no flash of its
  // own. Nothing for an airship on the ground or on another map.
  void DrawFlyingAirship(TPrismBoard& Board, const TMapWorld& World, const TLcfgShip& Airship,
                         TLcfSystemGraphic& SystemGraphic);
  // The 16 x 16 panorama cell behind the ground at screen (X, Y), in the screen's tone.
  void DrawPanoramaCell(TPrismBoard& Board, const TMapWorld& World, int32_t X, int32_t Y);
  // The screen's tone and flash given to the chipset and the panorama, before the map's tiles
  // are drawn (the sprite sheets take it as each character is drawn).
  void ApplyScreenTone(const TLcfgScreen& Screen);

  TLcfChipSetGraphic ChipSet;
  TLcfCharSetGraphic CharSets;
  TPrismSheet Panorama;  // the picture plus its border; 0 x 0 while there is none

 private:
  void FollowChipSet(const TLcfgMap& Map);
  void DrawTileCharacter(TPrismBoard& Board, const TMapWorld& World, const TLcfgCharacter& Character, int64_t X,
                         int64_t Y, int32_t FrameCounter);
  void DrawSpriteCharacter(TPrismBoard& Board, const TMapWorld& World, const TLcfgCharacter& Character, int64_t X,
                           int64_t Y, bool OwnFlash = true);

  const TGameFolder& Folder_;
};
