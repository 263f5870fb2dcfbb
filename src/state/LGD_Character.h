// The saved state of anything that moves tile by tile on a map: position, facing, the step or
// jump in progress, the walking animation, the forced move route it owns with its pacing, and
// its flash. Map events, the player's character and the vehicles build on it. Every rule that
// looks beyond the character's own fields (the map, the other characters, the player, the
// system state) takes the world it plays in.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <string>

#include <span>

#include "data/Catalog.h"
#include "database/LD_Event.h"

struct TMapWorld;
class TRandom;

class TLcfgCharacter : public TCatalogItem {
 public:
  uint8_t Active = 1;  // an erased event is inactive: neither updated, drawn nor collided with
  int32_t MapId = 0;
  int32_t X = 0, Y = 0;  // tiles; during a step already the destination
  uint8_t Direction = 2;        // of movement: 0 up, 1 right, 2 down, 3 left, 4..7 diagonals
  uint8_t SpriteDirection = 2;  // the sprite row shown, 0..3
  int32_t Pattern = 1;          // walking pattern 0..3
  int32_t Transparency = 0;     // 0 opaque .. 7
  int32_t StepRemain = 0;       // 256ths of a tile still to go in the step or jump
  int32_t MoveFrequency = 2;    // 1..8
  // The frequency in force before the forced route began. Not saved.
  int32_t SavedFrequency = 2;
  uint8_t Layer = 1;  // 0 below the player, 1 level with it, 2 above
  uint8_t OverlapForbidden = 0;
  uint8_t AnimationType = 0;  // 0 standard .. 5 spinning
  uint8_t DirectionFixed = 0;
  int32_t MoveSpeed = 3;  // 1..6
  TLcfMoveRoute MoveRoute;  // the forced route
  uint8_t RouteActive = 0;
  int32_t RouteIndex = 0;  // next command of the forced route
  uint8_t RouteDone = 0;   // the forced route has run through its end at least once
  uint8_t Hidden = 0;      // the player's character is not drawn
  uint8_t RouteThrough = 0;
  uint8_t AnimationPaused = 0;
  uint8_t Through = 0;
  int32_t StopCount = 0;  // frames since the character stood still after a step
  int32_t AnimCount = 0;  // frames since the pattern changed
  int32_t MoveWait = 0;   // the StopCount to reach before the next step
  uint8_t Jumping = 0;
  int32_t JumpStartX = 0, JumpStartY = 0;  // unwrapped relative to the landing tile
  uint8_t Running = 0;  // an event whose page script the map interpreter runs
  uint8_t Flying = 0;   // carried by the airship in the air
  std::string CharSetName;  // empty: the character shows a chipset tile
  int32_t CharSetIndex = 0;
  uint8_t Updated = 0;  // updated in this frame already
  int32_t FlashRed = 100, FlashGreen = 100, FlashBlue = 100;
  double FlashLevel = 0;
  int32_t FlashFrames = 0;

  static constexpr int32_t NoTile = 0x7fffffff;  // a FromX that asks only about the destination
  static constexpr int32_t TileUnits = 256;        // a step in 256ths of a tile

  // The saved fields to their start values; the frequency to restore goes with them, so no
  // value survives from an earlier game.
  void Clear() override;

  // The anchor (horizontal centre, bottom of the tile) lies within x -32..352, y -32..272.
  virtual bool IsOnScreen(const TMapWorld& World) const;
  virtual bool CollidesWith(const TLcfgCharacter& Other, bool BlockAsTile) const;
  // Whether a step from (FromX, FromY) to (ToX, ToY) is open; FromX = NoTile tests only the
  // destination, entered from no particular side. Characters standing on the destination are
  // updated first, so one stepping away this frame makes room.
  virtual bool CanMove(TMapWorld& World, int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY);
  // One step in Dir 0..7; the facing turns even when the step is refused.
  virtual void Move(TMapWorld& World, int32_t Dir);
  virtual void AdvanceStep(TMapWorld& World, int32_t Amount);
  virtual void UpdateAnimation();
  // Decides the next step while standing. A plain character follows only its forced route;
  // each kind of character adds its own movement.
  virtual void UpdateSelfMovement(TMapWorld& World);
  virtual void UpdateSpriteDirection();
  // The sprite sheet loaded into the sprite cache, then shown.
  virtual void SetGraphic(TMapWorld& World, const std::string& Name, int32_t Index);
  // Places the character; a step or jump in progress ends.
  virtual void MoveTo(TMapWorld& World, int32_t NewMapId, int32_t NewX, int32_t NewY);
  // Once a frame: the step in progress, a new one when standing, the flash, the animation.
  virtual void Update(TMapWorld& World);
  // Whether the field draws the character at all (an erased event, a hidden player: no).
  virtual bool IsShownOnMap() const { return Active != 0; }

  // Move routes. Commands is a route in its byte encoding.
  void ForceMoveRoute(std::span<const uint8_t> Commands, int32_t Frequency, bool Repeat, bool Skip);
  // The same with the commands already decoded.
  void ForceMoveRoute(const TLcfMoveRoute& Route, int32_t Frequency);
  void CancelMoveRoute();
  // Runs commands of Route from IndexVar on, advancing it: the forced route (RouteIndex) or an
  // event page's own (CustomRouteIndex).
  void RunMoveRoute(TMapWorld& World, const TLcfMoveRoute& Route, int32_t& IndexVar, bool Forced);

  // Turns. On a looping map TurnToward takes the nearer copy of the target.
  void TurnToward(const TMapWorld& World, int32_t TargetX, int32_t TargetY);
  void TurnLeft();
  void TurnRight();
  void TurnAround();
  void TurnRandom(TRandom& Random);
  void FaceRandom(TRandom& Random);
  void FacePlayer(const TMapWorld& World);
  void FaceAwayFromPlayer(const TMapWorld& World);
  // A jump to (TargetX, TargetY); in place always, elsewhere when the landing tile is open.
  void JumpTo(TMapWorld& World, int32_t TargetX, int32_t TargetY);

  // The anchor on the screen in pixels, standing, walking or jumping.
  int32_t ScreenX(const TMapWorld& World) const;
  int32_t ScreenY(const TMapWorld& World) const;
  // Pixels above the ground: 16 at mid-jump.
  int32_t JumpHeight() const;
  int32_t TerrainId(const TMapWorld& World) const;
  int32_t BushDepth(const TMapWorld& World) const;
  // The side bit (0 down, 1 left, 2 right, 3 up) crossed going from (X1, Y1) to (X2, Y2), or
  // 4 for no single side; differences wrap around looping maps.
  int32_t PassSide(const TMapWorld& World, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) const;
  bool IsOnSameTile(const TLcfgCharacter& Other) const { return X == Other.X && Y == Other.Y; }
  void Flash(int32_t Red, int32_t Green, int32_t Blue, double Level, int32_t Frames);
  void SetHidden(bool Value) { Hidden = Value; }

  // Table values for the fields as stored, each brought into its table's range first: a save
  // or a command may hold anything.
  // Frames between autonomous steps at Frequency 1..8.
  static int32_t FrequencyWait(int32_t Frequency);
  // 256ths of a tile per frame walking or jumping, and frames between patterns, at Speed 1..6.
  static int32_t WalkStep(int32_t Speed);
  static int32_t JumpStep(int32_t Speed);
  static int32_t SteppingInterval(int32_t Speed);
  static int32_t StandingInterval(int32_t Speed);
  static int32_t SpinInterval(int32_t Speed);
  // The facings as stored, a value outside the directions read as down, the start facing.
  int32_t MoveDirection() const { return Direction < DirectionCount ? Direction : Down; }
  int32_t ShownRow() const { return SpriteDirection < RowCount ? SpriteDirection : Down; }
  // The transparency level to draw with, 0..7.
  int32_t ShownTransparency() const {
    return Transparency < 0 ? 0 : Transparency > MaxTransparency ? MaxTransparency : Transparency;
  }
  struct TTileStep {
    int32_t X, Y;
  };
  // The tile offset of one step in Dir 0..7; no offset for other values.
  static TTileStep TileStep(int32_t Dir);
  // The tile one step away in Dir 0..7, not wrapped (other values stay put). A coordinate at the
  // end of the integer range stays there rather than overflowing: no map reaches that far.
  static void StepFrom(int32_t Dir, int32_t& TileX, int32_t& TileY);

  static constexpr uint8_t Up = 0, Right = 1, Down = 2, Left = 3;
  static constexpr uint8_t DirectionCount = 8, RowCount = 4;
  static constexpr int32_t MinFrequency = 1, MaxFrequency = 8;
  static constexpr int32_t MinSpeed = 1, MaxSpeed = 6;
  static constexpr int32_t MaxTransparency = 7;

  // After a load into a running game: the frequency from before a forced route is not in the
  // file, so none from the earlier game may be restored.
  void ForgetSavedFrequency() {
    SavedFrequency = MoveFrequency;
    FrequencySaved_ = false;
  }

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }

 private:
  // SavedFrequency holds the frequency from before the forced route. It is not saved: a route
  // that a loaded game ends leaves the frequency it set.
  bool FrequencySaved_ = false;
};

// The chunks of the character part. Every kind of character saves them at the head of its one
// table, with its own chunks from 101 on (CharacterTable).
struct TLcfgCharacterChunks : TFieldMaker<TLcfgCharacter> {
  using C = TLcfgCharacter;
  static constexpr TFieldDesc List[] = {
      Flag<&C::Active>(1, "Active", 1),
      Int<&C::MapId>(11, "MapId").AlwaysWritten(),
      Int<&C::X>(12, "X").AlwaysWritten(),
      Int<&C::Y>(13, "Y").AlwaysWritten(),
      Fixed<&C::Direction>(21, "Direction", 2),
      Fixed<&C::SpriteDirection>(22, "SpriteDirection", 2),
      Int<&C::Pattern>(23, "Pattern", 1),
      Int<&C::Transparency>(24, "Transparency"),
      Int<&C::StepRemain>(31, "StepRemain"),
      Int<&C::MoveFrequency>(32, "MoveFrequency", 2),
      Fixed<&C::Layer>(33, "Layer", 1),
      Flag<&C::OverlapForbidden>(34, "OverlapForbidden"),
      Fixed<&C::AnimationType>(35, "AnimationType"),
      Flag<&C::DirectionFixed>(36, "DirectionFixed"),
      Int<&C::MoveSpeed>(37, "MoveSpeed", 3).AlwaysWritten(),
      Record<&C::MoveRoute>(41, "MoveRoute"),
      Flag<&C::RouteActive>(42, "RouteActive"),
      Int<&C::RouteIndex>(43, "RouteIndex"),
      Flag<&C::RouteDone>(44, "RouteDone"),
      Flag<&C::Hidden>(46, "Hidden"),
      Flag<&C::RouteThrough>(47, "RouteThrough"),
      Flag<&C::AnimationPaused>(48, "AnimationPaused"),
      Flag<&C::Through>(51, "Through"),
      Int<&C::StopCount>(52, "StopCount"),
      Int<&C::AnimCount>(53, "AnimCount"),
      Int<&C::MoveWait>(54, "MoveWait"),
      Flag<&C::Jumping>(61, "Jumping"),
      Int<&C::JumpStartX>(62, "JumpStartX"),
      Int<&C::JumpStartY>(63, "JumpStartY"),
      Flag<&C::Running>(71, "Running"),
      Flag<&C::Flying>(72, "Flying"),
      Text<&C::CharSetName>(73, "CharSetName").OmitEmpty(),
      Int<&C::CharSetIndex>(74, "CharSetIndex"),
      Flag<&C::Updated>(75, "Updated"),
      Int<&C::FlashRed>(81, "FlashRed", 100),
      Int<&C::FlashGreen>(82, "FlashGreen", 100),
      Int<&C::FlashBlue>(83, "FlashBlue", 100),
      Double<&C::FlashLevel>(84, "FlashLevel"),
      Int<&C::FlashFrames>(85, "FlashFrames"),
  };
};

// The one table of a kind of character: the character's chunks, then the kind's own.
template <size_t N>
constexpr std::array<TFieldDesc, std::size(TLcfgCharacterChunks::List) + N> CharacterTable(const TFieldDesc (&Own)[N]) {
  std::array<TFieldDesc, std::size(TLcfgCharacterChunks::List) + N> All{};
  size_t I = 0;
  for (const TFieldDesc& D : TLcfgCharacterChunks::List) All[I++] = D;
  for (const TFieldDesc& D : Own) All[I++] = D;
  return All;
}
