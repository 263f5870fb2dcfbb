#include "shell/GameSkin.h"

TGameSkin::TGameSkin(const TGameFolder& folder) : Skin(folder), Folder(folder) {
  FaceSheet.SetSize(FaceSize, FaceSize);
  FaceSheet.Transparent = true;
}

void TGameSkin::ApplySkin(const TLcfgSystem& system) {
  try {
    Skin.LoadImage(system.SkinFile());
  } catch (const std::exception&) {
  }
  Skin.Tiled = system.SkinTilingInForce() != 0;
  Skin.SetFont(system.SkinFontInForce());
}

void TGameSkin::ApplyFace(const TLcfgSystem& system) {
  FaceSheet.Clear();
  if (system.FaceName.empty()) return;
  const auto file = Folder.FindAsset(system.FaceName, "data", EAssetList::Image);
  if (!file) return;
  const int32_t index = system.FaceIndex;
  FaceSheet.LoadFromFile(*file, {(index % 4) * FaceSize, (index / 4) * FaceSize}, false);
  if (system.FaceMirrored) FaceSheet.Mirror();
}
