/*
 * Holds the game-wide system state: its save schema, and accessors over overrides that fall back
 * to the database. An override left empty (an empty name, 255 for a transition, an empty skin
 * name) means the database setting is in force. Each setter stores "none" when the value equals
 * the database's, so later database settings still show. Switches and variables are byte vectors
 * with separate counts. They grow when an id is set, and LoadFromStream clears every field, reads
 * the chunks and then cuts the counts to fit the bytes.
 */
#include "state/LGD_System.h"

#include <algorithm>
#include <cstring>

namespace {

using F = TFieldMaker<TLcfgSystem>;
using S = TLcfgSystem;

// Overrides clear to an empty name, which means "the database's setting is in force"; "(OFF)"
// would be an override with silence.
template <auto Member, size_t Index>
void ClearOverride(TCatalogBaseItem& Record, const TFieldDesc&) {
  // Member is a pointer to the override array, and Index selects the slot this field saves.
  auto& Slot = (static_cast<S&>(Record).*Member)[Index];
  Slot.Clear();
  // Runs after Clear, so whatever name Clear leaves is replaced by the empty "none" name.
  Slot.Name.clear();
}

template <size_t Index>
constexpr TFieldDesc MusicOverride(uint32_t Id, std::string_view Name) {
  // Pairs the slot's record field with its own clearing hook, so clearing the record yields "no
  // override".
  return F::Record<&S::MusicOverrides, Index>(Id, Name).ClearedBy(&ClearOverride<&S::MusicOverrides, Index>);
}
template <size_t Index>
constexpr TFieldDesc SoundOverride(uint32_t Id, std::string_view Name) {
  return F::Record<&S::SoundOverrides, Index>(Id, Name).ClearedBy(&ClearOverride<&S::SoundOverrides, Index>);
}

// Chunk ids must ascend. A store's written length is its count times its entry size: 10 variables
// give 40 bytes. The trailing arguments on MessagePosition, MessageAvoidPlayer, the allow flags
// and LastSaveSlot match the header's initialisers.
constexpr TFieldDesc SystemStateFields[] = {
    F::Fixed<&S::SceneId>(1, "SceneId"),
    F::Int<&S::FrameCounter>(11, "FrameCounter"),
    F::Text<&S::SkinName>(21, "SkinName").OmitEmpty(),
    F::Int<&S::SkinTiling>(22, "SkinTiling"),
    F::Int<&S::SkinFont>(23, "SkinFont"),
    F::Int<&S::SwitchCount>(31, "SwitchCount"),
    F::Bytes<&S::Switches>(32, "Switches", EDataFormat::UInt8).WrittenLength(&F::CountTimes<1, &S::SwitchCount>),
    F::Int<&S::VariableCount>(33, "VariableCount"),
    F::Bytes<&S::Variables>(34, "Variables", EDataFormat::Int32).WrittenLength(&F::CountTimes<4, &S::VariableCount>),
    F::Int<&S::MessageTransparent>(41, "MessageTransparent"),
    F::Int<&S::MessagePosition>(42, "MessagePosition", 2),
    F::Flag<&S::MessageAvoidPlayer>(43, "MessageAvoidPlayer", 1),
    F::Flag<&S::EventsMoveWhileBusy>(44, "EventsMoveWhileBusy"),
    F::Text<&S::FaceName>(51, "FaceName").OmitEmpty(),
    F::Int<&S::FaceIndex>(52, "FaceIndex"),
    F::Int<&S::FaceRight>(53, "FaceRight"),
    F::Flag<&S::FaceMirrored>(54, "FaceMirrored"),
    F::Flag<&S::ScriptMessage>(55, "ScriptMessage"),
    F::Flag<&S::MusicStopped>(61, "MusicStopped"),
    MusicOverride<0>(71, "TitleMusic"),
    MusicOverride<1>(72, "BattleMusic"),
    MusicOverride<2>(73, "VictoryMusic"),
    MusicOverride<3>(74, "InnMusic"),
    F::Record<&S::CurrentMusic>(75, "CurrentMusic"),
    F::Record<&S::VehicleReturnMusic>(76, "VehicleReturnMusic"),
    F::Record<&S::BattleReturnMusic>(77, "BattleReturnMusic"),
    F::Record<&S::MemorizedMusic>(78, "MemorizedMusic"),
    MusicOverride<4>(79, "BoatMusic"),
    MusicOverride<5>(80, "ShipMusic"),
    MusicOverride<6>(81, "AirshipMusic"),
    MusicOverride<7>(82, "GameOverMusic"),
    SoundOverride<0>(91, "CursorSound"),
    SoundOverride<1>(92, "DecisionSound"),
    SoundOverride<2>(93, "CancelSound"),
    SoundOverride<3>(94, "BuzzerSound"),
    SoundOverride<4>(95, "BattleStartSound"),
    SoundOverride<5>(96, "EscapeSound"),
    SoundOverride<6>(97, "EnemyAttackSound"),
    SoundOverride<7>(98, "EnemyDamagedSound"),
    SoundOverride<8>(99, "ActorDamagedSound"),
    SoundOverride<9>(100, "EvasionSound"),
    SoundOverride<10>(101, "EnemyDefeatedSound"),
    SoundOverride<11>(102, "ItemUseSound"),
    F::Fixed<&S::TransitionOverrides, 0>(111, "TeleportErase", S::NoTransitionOverride),
    F::Fixed<&S::TransitionOverrides, 1>(112, "TeleportShow", S::NoTransitionOverride),
    F::Fixed<&S::TransitionOverrides, 2>(113, "BattleStartErase", S::NoTransitionOverride),
    F::Fixed<&S::TransitionOverrides, 3>(114, "BattleStartShow", S::NoTransitionOverride),
    F::Fixed<&S::TransitionOverrides, 4>(115, "BattleEndErase", S::NoTransitionOverride),
    F::Fixed<&S::TransitionOverrides, 5>(116, "BattleEndShow", S::NoTransitionOverride),
    F::Flag<&S::TeleportAllowed>(121, "TeleportAllowed", 1),
    F::Flag<&S::EscapeAllowed>(122, "EscapeAllowed", 1),
    F::Flag<&S::SaveAllowed>(123, "SaveAllowed", 1),
    F::Flag<&S::MenuAllowed>(124, "MenuAllowed", 1),
    F::Text<&S::BattleBackdrop>(125, "BattleBackdrop").OmitEmpty(),
    F::Int<&S::SavesMade>(131, "SavesMade"),
    F::Int<&S::LastSaveSlot>(132, "LastSaveSlot", 1),
};
static_assert(AscendingIds(SystemStateFields));

}  // namespace

const TRecordSchema TLcfgSystem::Fields{"System", SystemStateFields};

// Database_ is a reference, so the database must outlive this state. ClearFields sets every schema
// field from the start.
TLcfgSystem::TLcfgSystem(const TLcfDataBase& Database) : Database_(Database) { ClearFields(*this); }

void TLcfgSystem::LoadFromStream(TByteReader& Stream) {
  // Clearing first means a chunk missing from the save leaves its field cleared, not holding the
  // previous game's value.
  ClearFields(*this);
  ReadChunks(*this, Stream);
  // Counts and bytes arrive in separate chunks, so they can only be reconciled after every chunk
  // is read.
  SettleStores();
}

void TLcfgSystem::SettleStores() {
  // For example, a count of 500 with 300 bytes becomes 300, a negative count becomes 0, and 200000
  // with 200000 bytes becomes MaxStoreId.
  SwitchCount = std::clamp(SwitchCount, 0, int32_t(std::min<size_t>(Switches.size(), MaxStoreId)));
  Switches.resize(size_t(SwitchCount));
  // Whole 4-byte entries only: 10 bytes with a count of 5 give a count of 2 and keep 8 bytes.
  VariableCount = std::clamp(VariableCount, 0, int32_t(std::min<size_t>(Variables.size() / 4, MaxStoreId)));
  Variables.resize(size_t(VariableCount) * 4);
}

// ---- Switches and variables ------------------------------------------------------------------

TLcfgSystem::TIdRange TLcfgSystem::StoreRange(int32_t First, int32_t Last) {
  // For example, StoreRange(-5, 200000) gives {1, 100000}, and StoreRange(10, 3) stays {10, 3},
  // which a loop from First to Last walks zero times.
  return {std::max(First, 1), std::min(Last, MaxStoreId)};
}

void TLcfgSystem::Grow(TBytes& Store, int32_t& Count, int32_t NewCount, size_t Size) {
  // New bytes are zero-filled, so unset ids read 0. At most MaxStoreId * 4 bytes are allocated.
  Store.resize(size_t(NewCount) * Size, 0);
  Count = NewCount;
}

uint8_t TLcfgSystem::GetSwitch(int32_t Id) const {
  // Ids beyond the count read 0 without growing the store.
  if (Id < 1 || Id > SwitchCount) return 0;
  return Switches[size_t(Id - 1)];
}

void TLcfgSystem::SetSwitch(int32_t Id, uint8_t Value) {
  if (Id < 1 || Id > MaxStoreId) return;
  // For example, SetSwitch(10, 1) with a count of 3 grows to 10 bytes, leaving ids 4..9 at 0.
  if (Id > SwitchCount) Grow(Switches, SwitchCount, Id, 1);
  Switches[size_t(Id - 1)] = Value;
}

int32_t TLcfgSystem::GetVariable(int32_t Id) const {
  if (Id < 1 || Id > VariableCount) return 0;
  int32_t Value;
  // Copied byte by byte, since the byte vector gives no int32 alignment.
  std::memcpy(&Value, Variables.data() + size_t(Id - 1) * 4, 4);
  return Value;
}

void TLcfgSystem::SetVariable(int32_t Id, int32_t Value) {
  if (Id < 1 || Id > MaxStoreId) return;
  // The store grows before the write, so the memcpy below always lands within its bytes.
  if (Id > VariableCount) Grow(Variables, VariableCount, Id, 4);
  std::memcpy(Variables.data() + size_t(Id - 1) * 4, &Value, 4);
}

// ---- System musics, sounds and transitions -----------------------------------------------------

const TLcfMusic& TLcfgSystem::DatabaseMusic(EMusicSlot Slot) const {
  // The cast relies on EMusicSlot and ESystemMusic numbering their musics alike.
  return Database_.System.Music(ESystemMusic(Slot));
}

const TLcfMusic& TLcfgSystem::GetSystemMusic(EMusicSlot Slot) const {
  const TLcfMusic& Override = MusicOverrides[size_t(Slot)];
  // Only the name decides whether there is an override; the other fields of an unnamed override
  // are ignored.
  return Override.Name.empty() ? DatabaseMusic(Slot) : Override;
}

void TLcfgSystem::SetSystemMusic(EMusicSlot Slot, const TLcfMusic& Music) {
  TLcfMusic& Override = MusicOverrides[size_t(Slot)];
  // Only the name is cleared when the music equals the database's, which is enough for
  // GetSystemMusic to fall back.
  if (Music == DatabaseMusic(Slot)) {
    Override.Name.clear();
  } else {
    Override.Assign(Music);
  }
}

const TLcfSound& TLcfgSystem::GetSystemSound(ESystemSound Sound) const {
  // Sound overrides are indexed straight by ESystemSound, so the array follows that enum's order.
  const TLcfSound& Override = SoundOverrides[size_t(Sound)];
  return Override.Name.empty() ? Database_.System.Sound(Sound) : Override;
}

void TLcfgSystem::SetSystemSound(ESystemSound Sound, const TLcfSound& Value) {
  TLcfSound& Override = SoundOverrides[size_t(Sound)];
  if (Value == Database_.System.Sound(Sound)) {
    Override.Name.clear();
  } else {
    Override.Assign(Value);
  }
}

uint8_t TLcfgSystem::GetTransition(ESystemTransition Transition) const {
  const uint8_t Override = TransitionOverrides[size_t(Transition)];
  // NoTransitionOverride (255) marks a slot that defers to the database.
  return Override == NoTransitionOverride ? Database_.System.Transition(Transition) : Override;
}

void TLcfgSystem::SetTransition(ESystemTransition Transition, uint8_t Type) {
  TransitionOverrides[size_t(Transition)] =
      Type == Database_.System.Transition(Transition) ? NoTransitionOverride : Type;
}

// ---- Window skin ----------------------------------------------------------------------

const std::string& TLcfgSystem::SkinFile() const {
  // The tiling and the font below are in force only while SkinName is set, and otherwise come from
  // the database.
  return SkinName.empty() ? Database_.System.SystemGraphic : SkinName;
}

int32_t TLcfgSystem::SkinTilingInForce() const {
  return SkinName.empty() ? Database_.System.WindowTiling : SkinTiling;
}

int32_t TLcfgSystem::SkinFontInForce() const {
  return SkinName.empty() ? Database_.System.FontStyle : SkinFont;
}

void TLcfgSystem::SetSkin(const std::string& Name, int32_t Tiling, int32_t Font) {
  const TLcfSystem& System = Database_.System;
  // The three values count as one override. Changing only the font stores the database's graphic
  // name and tiling as well.
  if (Name == System.SystemGraphic && Tiling == System.WindowTiling && Font == System.FontStyle) {
    SkinName.clear();
    SkinTiling = SkinFont = 0;
  } else {
    SkinName = Name;
    SkinTiling = Tiling;
    SkinFont = Font;
  }
}
