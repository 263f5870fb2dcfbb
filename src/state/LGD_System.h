// The game-wide runtime state that belongs to no party, map or character: the scene and frame
// counter, switches and variables, message options and face, the music now playing and the
// musics to return to, the overrides of the database's system musics, sounds, transitions and
// window skin, and the allow flags. Saved as one section of the save file. It only holds state:
// the game's services play its music and sounds and apply its skin and face (src/shell).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "database/LD_DataBase.h"

class TLcfgSystem : public TCatalogBaseItem {
 public:
  // The overrides of the database's system musics, in the order of their save chunks.
  enum class EMusicSlot { Title, Battle, Victory, Inn, Boat, Ship, Airship, GameOver, Count };
  static constexpr size_t SoundCount = size_t(ESystemSound::Count);
  static constexpr size_t TransitionCount = size_t(ESystemTransition::Count);
  static constexpr uint8_t NoTransitionOverride = 255;

  // The database gives the settings in force where the state holds no override.
  explicit TLcfgSystem(const TLcfDataBase& Database);

  // Saved fields, in the order of their chunks.
  uint8_t SceneId = 0;
  int32_t FrameCounter = 0;
  std::string SkinName;
  int32_t SkinTiling = 0, SkinFont = 0;
  int32_t SwitchCount = 0;
  TBytes Switches;
  int32_t VariableCount = 0;
  TBytes Variables;  // 32-bit little-endian values
  int32_t MessageTransparent = 0, MessagePosition = 2;
  uint8_t MessageAvoidPlayer = 1, EventsMoveWhileBusy = 0;
  std::string FaceName;
  int32_t FaceIndex = 0, FaceRight = 0;
  uint8_t FaceMirrored = 0, ScriptMessage = 0, MusicStopped = 0;
  TLcfMusic CurrentMusic, VehicleReturnMusic, BattleReturnMusic, MemorizedMusic;
  std::array<TLcfMusic, size_t(EMusicSlot::Count)> MusicOverrides;
  std::array<TLcfSound, SoundCount> SoundOverrides;
  std::array<uint8_t, TransitionCount> TransitionOverrides{};
  uint8_t TeleportAllowed = 1, EscapeAllowed = 1, SaveAllowed = 1, MenuAllowed = 1;
  std::string BattleBackdrop;
  int32_t SavesMade = 0, LastSaveSlot = 1;

  // A loaded game: the saved fields; a store whose count claims more than its bytes, or more
  // than MaxStoreId, is cut.
  void LoadFromStream(TByteReader& Stream) override;

  // The switch and variable stores grow on demand to the highest id set, up to MaxStoreId: far
  // above what any game uses, and a bound on what one command with a wild id can allocate
  // (400 KB of variables instead of 8 GB). A write to an id outside 1..MaxStoreId is ignored; a
  // read there gives 0 (off).
  static constexpr int32_t MaxStoreId = 100000;
  uint8_t GetSwitch(int32_t Id) const;
  void SetSwitch(int32_t Id, uint8_t Value);
  int32_t GetVariable(int32_t Id) const;
  void SetVariable(int32_t Id, int32_t Value);
  // The ids of First..Last that a store can hold (empty when Last < First): what a command over
  // a range of switches or variables walks, so that it stops at the limit instead of going on
  // through two billion ignored ids.
  struct TIdRange {
    int32_t First, Last;
  };
  static TIdRange StoreRange(int32_t First, int32_t Last);

  const TLcfMusic& GetSystemMusic(EMusicSlot Slot) const;
  void SetSystemMusic(EMusicSlot Slot, const TLcfMusic& Music);
  const TLcfSound& GetSystemSound(ESystemSound Sound) const;
  // The audio service re-reserves the four window sounds after a change (TGameAudio).
  void SetSystemSound(ESystemSound Sound, const TLcfSound& Value);
  uint8_t GetTransition(ESystemTransition Transition) const;
  void SetTransition(ESystemTransition Transition, uint8_t Type);

  const std::string& SkinFile() const;
  int32_t SkinTilingInForce() const;
  int32_t SkinFontInForce() const;
  // An override equal to the database's settings is stored as none.
  void SetSkin(const std::string& Name, int32_t Tiling, int32_t Font);
  bool FaceShown() const { return !FaceName.empty() && ScriptMessage != 0; }

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }

 private:
  // The store grows to hold Count entries of Size bytes, new entries 0.
  static void Grow(TBytes& Store, int32_t& Count, int32_t NewCount, size_t Size);
  // A save whose count claims more entries than its bytes hold keeps only what is there.
  void SettleStores();
  const TLcfMusic& DatabaseMusic(EMusicSlot Slot) const;

  const TLcfDataBase& Database_;
};
