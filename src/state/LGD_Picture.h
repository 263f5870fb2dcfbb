// The twenty picture slots that scripts show, move, tint, rotate and wave over the map: each
// slot's image name, place, zoom, tone and effect, where they are heading, and their rules
// from frame to frame. One list of the save data, always holding slots 1..20; the images
// themselves are loaded and drawn by the screen graphics of the shell, which read this state.
#pragma once

#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "state/LGD_Screen.h"

// What showing a picture gives it: its image, the centre in screen pixels, whether it moves
// with the map, zoom and transparency in percent, whether colour 0 of the image is see-through,
// its tone in percent and its effect with the effect's strength.
struct TPictureShow {
  std::string Name;
  int32_t X = 0, Y = 0;
  bool FollowMap = false;
  int32_t Zoom = 100, Transparency = 0;
  bool UseTransparentColour = false;
  int32_t Red = 100, Green = 100, Blue = 100, Saturation = 100;
  int32_t Effect = 0, Power = 0;
};

// Where a move takes a picture over Frames frames.
struct TPictureMove {
  int32_t X = 0, Y = 0;
  int32_t Zoom = 100, Transparency = 0;
  int32_t Red = 100, Green = 100, Blue = 100, Saturation = 100;
  int32_t Effect = 0, Power = 0;
  int32_t Frames = 0;
};

class TLcfgPictureItem : public TCatalogItem {
 public:
  enum EEffect : int32_t { EffectNone = 0, EffectRotation = 1, EffectWave = 2 };
  // How the picture is drawn: scaled, turned about its centre, or with its rows waving.
  enum class EDrawing : uint8_t { Zoomed, Rotated, Waved };
  static constexpr int32_t WavePeriod = 32;        // rows of one wave
  static constexpr int32_t WaveStep = 8;           // phase advance a frame, of 256 a turn
  static constexpr int32_t WaveHeightPerPower = 4;  // pixels of amplitude per unit of strength
  // Magnification beyond this draws as this: far more than covers the screen with one pixel.
  static constexpr double MaxZoomPercent = 1e6;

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

  // A saved slot whose doubles are not finite numbers is damaged ("Stream read error").
  void LoadFromStream(TByteReader& Stream) override;

  // Starts the picture afresh where it is shown, standing upright and heading nowhere. An
  // effect other than rotation or wave is none, and none has no strength.
  void ShowPicture(const TPictureShow& Show);
  // Sets where the picture heads over the move's frames. A picture that follows the map keeps
  // the distance it has already been carried by the map. The effect can be changed between
  // rotation and wave, a wave faded out and a rotation let run until upright, but an effect
  // is never started here: only showing a picture starts one. Frame counts below 0 count as
  // 0: each frame divides by the frames left plus one.
  void MovePicture(const TPictureMove& Move);
  // The slot is free again; its settings stay until it is shown anew.
  void ErasePicture() { Name.clear(); }
  // Once a frame, also for a free slot: the move goes on and the effect turns or waves.
  void Update();

  // The map scrolled by D 16ths of a pixel; only a picture that follows the map moves with it.
  void ScrolledDown(int32_t D);
  void ScrolledUp(int32_t D);
  void ScrolledRight(int32_t D);
  void ScrolledLeft(int32_t D);

  // What the drawing reads, each brought into the range drawing takes, whatever a save or a
  // script held: the centre in whole pixels, the opacity 0..255, the scale (0 or below draws
  // nothing), the rounded tone, how the picture is drawn, the angle in 256ths of a turn and the
  // wave's height in pixels.
  int32_t ShownX() const;
  int32_t ShownY() const;
  int32_t ShownOpacity() const;
  double ShownScale() const;
  TScreenTone ShownTone() const;
  EDrawing Drawing() const;
  uint8_t ShownAngle() const;
  int32_t WaveAmplitude() const;

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }

 private:
  void MoveOn(double Ahead);
  void WindDownRotation();
  void ChangeEffect(int32_t NewEffect, int32_t Power);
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

  // The commands on slot Id; a slot outside 1..20 is not there, and nothing happens.
  void ShowPicture(int32_t Id, const TPictureShow& Show);
  void MovePicture(int32_t Id, const TPictureMove& Move);
  void ErasePicture(int32_t Id);
  // Every slot freed: the map was left.
  void EraseAll();
  // Slots 1..20 in order.
  void Update();

  void ScrolledDown(int32_t D);
  void ScrolledUp(int32_t D);
  void ScrolledRight(int32_t D);
  void ScrolledLeft(int32_t D);

 private:
  void MakeSlots();
};
