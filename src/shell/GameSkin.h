// The pictures the system state chooses: the window skin with its wallpaper mode and font, and
// the face of the message window. The state only names them; after a reset, a load or a change
// the game applies them here, so loading or copying a state record never loads a picture.
#pragma once

#include "data/GameFolder.h"
#include "graphics/GR_System.h"
#include "graphics/PrismSheet.h"
#include "state/LGD_System.h"

class TGameSkin {
 public:
  static constexpr int32_t FaceSize = 48;

  explicit TGameSkin(const TGameFolder& Folder);

  // The skin, wallpaper mode and font in force. A skin that cannot be read leaves the windows
  // black rather than stopping the game.
  void ApplySkin(const TLcfgSystem& System);
  // The message face the state names. A face that is missing or unreadable shows no face; the
  // message itself still appears.
  void ApplyFace(const TLcfgSystem& System);

  TLcfSystemGraphic Skin;
  TPrismSheet FaceSheet;  // 48x48, index 0 transparent

 private:
  const TGameFolder& Folder_;
};
