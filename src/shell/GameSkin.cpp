/*
 * Loads the window skin, font and message face the system state names, ignoring a skin that fails
 * to load.
 */
#include "shell/GameSkin.h"

#include "graphics/GR_Face.h"

TGameSkin::TGameSkin(const TGameFolder& Folder) : Skin(Folder), Folder_(Folder) {
  FaceSheet.SetSize(FaceSize, FaceSize);
  FaceSheet.Transparent = true;
}

void TGameSkin::ApplySkin(const TLcfgSystem& System) {
  try {
    Skin.LoadImage(System.SkinFile());
  } catch (const std::exception&) {
  }
  Skin.Tiled = System.SkinTilingInForce() != 0;
  Skin.SetFont(System.SkinFontInForce());
}

void TGameSkin::ApplyFace(const TLcfgSystem& System) {
  // Mirrored only after LoadFaceCell reports success.
  if (LoadFaceCell(FaceSheet, Folder_, System.FaceName, System.FaceIndex) && System.FaceMirrored) FaceSheet.Mirror();
}
