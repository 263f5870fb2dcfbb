// The panorama drawn behind transparent ground tiles: its offset and the size of its picture.
// Nothing of it is saved (its record is empty): entering a map reloads the picture and sets the
// offset again. The picture, with its repeat border, belongs to the field's graphics, which
// copy the cell CellSource names; the map's panorama settings in force decide how it moves.
#pragma once

#include <cstdint>

#include "data/Catalog.h"

class TLcfgMap;

class TLcfgPanorama : public TCatalogBaseItem {
 public:
  // The fastest automatic scroll: 2^8 32nds of a pixel (8 pixels) a frame.
  static constexpr int32_t MaxAutoSpeed = 8;
  static constexpr int32_t CellSize = 16;

  // In 32nds of a pixel, kept in 0 .. Width * 32 - 1 and 0 .. Height * 32 - 1.
  int32_t OffsetX = 0, OffsetY = 0;
  int32_t Width = 0, Height = 0;  // the picture in pixels; 0 while the map has no panorama

  // Brought into range by whole turns of the picture; 0 without a picture.
  void SetOffsetX(int32_t Value);
  void SetOffsetY(int32_t Value);

  // The size of the picture now loaded (0 x 0 for none); the offsets are brought into it.
  void SetSize(int32_t NewWidth, int32_t NewHeight);
  // On each axis where the panorama does not scroll and the map does not loop, the offset
  // follows the map's scroll so the picture's far edge shows when the map's does.
  void ApplyParallax(const TLcfgMap& Map);
  // The map scrolled by D (16ths of a pixel): a scrolling panorama moves half as far; one that
  // does not scroll takes its parallax place again.
  void ScrolledRight(const TLcfgMap& Map, int32_t D);
  void ScrolledLeft(const TLcfgMap& Map, int32_t D);
  void ScrolledDown(const TLcfgMap& Map, int32_t D);
  void ScrolledUp(const TLcfgMap& Map, int32_t D);
  // Once a frame: automatic scrolling by 2^|speed| 32nds of a pixel, |speed| taken in 1..8.
  void Update(const TLcfgMap& Map);
  // The top-left corner, on the bordered picture, of the 16 x 16 cell drawn at screen (X, Y)
  // while the screen is shaken by (ShakeX, ShakeY); false when there is no picture to draw from.
  bool CellSource(const TLcfgMap& Map, int32_t X, int32_t Y, int32_t ShakeX, int32_t ShakeY, int32_t& SourceX,
                  int32_t& SourceY) const;

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }

 private:
  void ScrollOffsetX(const TLcfgMap& Map, int64_t D);
  void ScrollOffsetY(const TLcfgMap& Map, int64_t D);
};
