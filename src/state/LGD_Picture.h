// The twenty picture slots that scripts show, move, tint, rotate and wave over the map, as a
// save keeps them: each slot's image name, place, zoom, tone and effect and where they are
// heading. One list of the save data, always holding slots 1..20; the images themselves are
// loaded and owned by the code that draws them.
#pragma once

#include <cstdint>

#include "data/Catalog.h"

class TLcfgPictureItem : public TCatalogItem {
 public:
  enum EEffect : int32_t { EffectNone = 0, EffectRotation = 1, EffectWave = 2 };

  // Saved fields, in the order of their chunks; Name (chunk 1) is the image file, empty when
  // the slot is free. Positions are the picture's centre in screen pixels; colours, zoom and
  // transparency are percentages.
  double StartX = 0, StartY = 0;  // where the picture was shown
  double X = 0, Y = 0;
  uint8_t FollowMap = 0;
  double Zoom = 100;
  double Transparency = 0;
  uint8_t UseTransparentColour = 0;
  double Red = 100, Green = 100, Blue = 100, Saturation = 100;
  int32_t Effect = EffectNone;
  double EffectPower = 0;  // rotation speed or wave strength
  double TargetX = 0, TargetY = 0;
  int32_t TargetZoom = 100;
  int32_t TargetTransparency = 0;
  int32_t TargetRed = 100, TargetGreen = 100, TargetBlue = 100, TargetSaturation = 100;
  int32_t TargetPower = 0;
  int32_t MoveFrames = 0;  // frames left of the move
  double Angle = 0;        // 256ths of a turn
  int32_t WavePhase = 0;

  bool Shown() const { return !Name.empty(); }

  // Sets where the picture heads over Frames frames. A picture that follows the map keeps the
  // distance it has already been carried by the map. The effect can be changed between
  // rotation and wave, a wave faded out and a rotation let run until upright, but an effect
  // is never started here: only showing a picture starts one. Frame counts below 0 count as
  // 0: each frame divides by the frames left plus one.
  void MovePicture(int32_t ToX, int32_t ToY, int32_t ToZoom, int32_t ToTransparency, int32_t ToRed, int32_t ToGreen,
                   int32_t ToBlue, int32_t ToSaturation, int32_t NewEffect, int32_t Power, int32_t Frames);

  // The map scrolled by D 16ths of a pixel; only a picture that follows the map moves with it.
  void ScrollDown(int32_t D);
  void ScrollUp(int32_t D);
  void ScrollRight(int32_t D);
  void ScrollLeft(int32_t D);

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }
};

class TLcfgPicture : public TCatalogOf<TLcfgPictureItem> {
 public:
  static constexpr int32_t SlotCount = 20;

  // The twenty free slots.
  TLcfgPicture();
  // A new game: every slot free and at its defaults.
  void Reset();
  // Slot Id of 1..20; nothing for any other id, even one a damaged save carried.
  TLcfgPictureItem* Slot(int32_t Id) const;

  // A save that lacks slots gets them free, so that slots 1..20 are there whatever was read.
  void LoadFromStream(TByteReader& Stream) override;

  void ScrollDown(int32_t D);
  void ScrollUp(int32_t D);
  void ScrollRight(int32_t D);
  void ScrollLeft(int32_t D);

 private:
  void MakeSlots();
};
