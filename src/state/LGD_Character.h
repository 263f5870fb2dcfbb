// The saved state of anything that moves tile by tile on a map: position, facing, the step or
// jump in progress, the walking animation, the forced move route it owns with its pacing, and
// its flash. Map events, the player's character and the vehicles build on it.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <string>

#include "data/Catalog.h"
#include "database/LD_Event.h"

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

  // The saved fields to their start values; the frequency to restore goes with them, so no
  // value survives from an earlier game.
  void Clear() override;

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }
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
