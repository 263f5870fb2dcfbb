// The face pictures of the game: 48 x 48 cells, four to a row, picked by index. The message
// window, the save list, the menu and the name entry each show one cell in a sheet of their own.
#pragma once

#include <cstdint>
#include <string>

#include "data/GameFolder.h"
#include "graphics/PrismSheet.h"

constexpr int32_t FaceCellSize = 48, FaceCellsPerRow = 4;

// Sheet (48 x 48) cleared, then cell Index of the "data" picture Name loaded into it. A missing
// name, file or unreadable picture, or an index no picture can hold (negative, or past the
// coordinates a picture has), leaves it empty: false then.
bool LoadFaceCell(TPrismSheet& Sheet, const TGameFolder& Folder, const std::string& Name, int32_t Index);
