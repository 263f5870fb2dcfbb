// The drawing of the screen effects that lie over the map: the weather particles, the battle
// animation played on the map and the twenty pictures, each from the screen and picture state.
// The state only names the pictures and the animation; this service loads and owns their
// images, following the names the state holds, and its own two-colour weather sheet. The game
// owns one; it refers to the game folder, which outlives it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/GameFolder.h"
#include "graphics/GR_Animation.h"
#include "graphics/PrismBoard.h"
#include "graphics/PrismSheet.h"
#include "state/LGD_Picture.h"
#include "state/LGD_Screen.h"
#include "state/MapWorld.h"

class TGameScreenGraphics {
 public:
  // The weather sheet: a rain streak of 6 x 24 above a 2 x 2 snow flake, index 1 white.
  static constexpr int32_t WeatherSheetWidth = 6, WeatherSheetHeight = 26;
  static constexpr int32_t StreakHeight = 24, FlakeSide = 2;

  explicit TGameScreenGraphics(const TGameFolder& Folder);

  // The first 20, 60 or 100 particles by the strength, each living one drawn in the screen's
  // tone and flash, fading with its life, as a grid of copies over the screen that follows
  // the map's scroll and the shake. Nothing for a kind that is neither rain nor snow.
  void DrawWeather(TPrismBoard& Board, const TLcfgScreen& Screen);
  // The frame of the animation playing on the map: over the whole screen as a grid of copies,
  // at the screen's centre for an animation made for the whole screen, else over its target at
  // the record's height. The animation's picture follows the state's animation; a picture that
  // is missing or unreadable shows nothing rather than stopping the game.
  void DrawAnimation(TPrismBoard& Board, const TMapWorld& World);

  // Every shown picture, slots 1..20 in order.
  void DrawPictures(TPrismBoard& Board, const TLcfgPicture& Pictures, const TLcfgScreen& Screen);
  // The picture of its slot about its centre, shaken with the screen: zoomed, rotated or waved by its
  // effect, in its own tone with the screen's flash (not the screen's tone), at its opacity.
  // Its image follows the slot's name; a free slot, an image with no pixels or a zoom of 0 or
  // below draws nothing.
  void DrawPicture(TPrismBoard& Board, const TLcfgPictureItem& Picture, const TLcfgScreen& Screen);
  // Image Name of the game's "Picture" folder for slot Id (1..20, else nothing). A picture that
  // is missing or unreadable leaves the slot blank rather than stopping the game, and is not
  // looked for again until the slot shows another name.
  void LoadPicture(int32_t Id, const std::string& Name);
  // After a load: every slot's image read again for the name it holds.
  void ReloadPictures(const TLcfgPicture& Pictures);
  // The image of slot Id (1..20); none for another id.
  const TPrismSheet* PictureImage(int32_t Id) const;

  TPrismSheet WeatherSheet;
  TLcfAnimationGraphic Animation;

 private:
  struct TPictureImage {
    std::string Name;  // the name the sheet was loaded for; empty while the slot is free
    TPrismSheet Sheet;
  };
  TPictureImage* Image(int32_t Id);
  void FollowPicture(const TLcfgPictureItem& Picture);
  void FollowAnimation(const TLcfAnimationItem& Record);
  void DrawAnimationCopy(TPrismBoard& Board, int64_t X, int64_t Y, int32_t Frame);

  const TGameFolder& Folder_;
  std::array<TPictureImage, TLcfgPicture::SlotCount> Images_;
};
