// The panorama drawn behind transparent ground tiles: its offset and the size of its picture.
// Nothing of it is saved (its record is empty): entering a map reloads the picture and sets the
// offset again. The picture belongs to whoever draws it.
#pragma once

#include <cstdint>

#include "data/Catalog.h"

class TLcfgPanorama : public TCatalogBaseItem {
 public:
  // In 32nds of a pixel, kept in 0 .. Width * 32 - 1 and 0 .. Height * 32 - 1.
  int32_t OffsetX = 0, OffsetY = 0;
  int32_t Width = 0, Height = 0;  // the picture in pixels; 0 while the map has no panorama

  // Brought into range by whole turns of the picture; 0 without a picture.
  void SetOffsetX(int32_t Value);
  void SetOffsetY(int32_t Value);

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }
};
