#include "shell/GameSkin.h"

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
  FaceSheet.Clear();
  if (System.FaceName.empty()) return;
  const auto File = Folder_.FindAsset(System.FaceName, "data", EAssetList::Image);
  if (!File) return;
  const int32_t Index = System.FaceIndex;
  FaceSheet.LoadFromFile(*File, {(Index % 4) * FaceSize, (Index / 4) * FaceSize}, false);
  if (System.FaceMirrored) FaceSheet.Mirror();
}
