/*
 * Clears the sheet, then loads one 48-pixel face cell of a named data picture, returning false for
 * an empty name, a negative index, an out-of-range row or a missing file.
 */
#include "graphics/GR_Face.h"

#include <limits>

bool LoadFaceCell(TPrismSheet& Sheet, const TGameFolder& Folder, const std::string& Name, int32_t Index) {
  Sheet.Clear();
  if (Name.empty() || Index < 0) return false;
  const int64_t Top = int64_t(Index / FaceCellsPerRow) * FaceCellSize;
  if (Top > std::numeric_limits<int32_t>::max()) return false;
  const auto File = Folder.FindAsset(Name, "data", EAssetList::Image);
  if (!File) return false;
  Sheet.LoadFromFile(*File, {Index % FaceCellsPerRow * FaceCellSize, int32_t(Top)}, false);
  return true;
}
