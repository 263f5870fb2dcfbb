// The save file and its slots. TLcfgSaveData holds every saved state object of a running game,
// one section of the file each, in one table; TSaveSlots knows where the fifteen
// "Save%.2d.lsd" files live and reads the summary at the head of each one. The title asks
// whether any slot is used; the save list shows each slot's summary. The header is the first
// section of every save file, so reading it never touches the rest.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "data/Catalog.h"
#include "data/GameFile.h"
#include "database/LD_DataBase.h"
#include "state/LGD_CmnEvent.h"
#include "state/LGD_Map.h"
#include "state/LGD_Panorama.h"
#include "state/LGD_Party.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Picture.h"
#include "state/LGD_Player.h"
#include "state/LGD_Screen.h"
#include "state/LGD_ScriptState.h"
#include "state/LGD_Ship.h"
#include "state/LGD_System.h"
#include "state/LGD_Teleport.h"

struct TMapWorld;

// The summary of a save, filled when saving.
class TLcfgSaveHeader : public TCatalogBaseItem {
 public:
  static constexpr int MemberCount = 4;

  double SaveTime = 0;  // local time of saving: days since 1899-12-30, time of day as fraction
  std::string LeaderName;
  int32_t LeaderLevel = 0, LeaderHp = 0;
  std::array<std::string, MemberCount> FaceNames;
  std::array<int32_t, MemberCount> FaceIndexes{};

  // A slot whose header carries a time has been saved into.
  bool Used() const { return SaveTime > 0; }
  // Member I's face (0..3); empty and 0 for any other I.
  std::string FaceOf(int32_t I) const;
  int32_t FaceIndexOf(int32_t I) const;

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }
};

// The whole saved state of a game. The objects are created once and reset, never rebuilt; a new
// game, a reset and every full load start from ResetAll, so a section missing from a file leaves
// new-game state. The sections are written in the order of their ids, 100 to 114.
class TLcfgSaveData : public TCatalogBaseItem {
 public:
  explicit TLcfgSaveData(const TLcfDataBase& Database);
  // The map state is wired to its sibling characters and panorama: a copy would point at the
  // original's.
  TLcfgSaveData(const TLcfgSaveData&) = delete;
  TLcfgSaveData& operator=(const TLcfgSaveData&) = delete;

  TLcfgSaveHeader Header;        // 100
  TLcfgSystem System;            // 101
  TLcfgScreen Screen;            // 102
  TLcfgPicture Pictures;         // 103
  TLcfgParty Player;             // 104: the player's character
  TLcfgShip Boat, Ship, Airship;  // 105, 106, 107
  TLcfgPlayer Actors;            // 108
  TLcfgPartyInfo Party;          // 109: members, inventory, gold, timer, counters
  TLcfgTeleport Teleports;       // 110
  TLcfgMap Map;                  // 111
  TLcfgPanorama Panorama;        // 112
  TLcfgScriptState Interpreter;  // 113: the map interpreter
  TLcfgCommonEvent CommonEvents;  // 114

  // Every object to its new-game state, in the order of the sections.
  void ResetAll() { Clear(); }
  // A new game: every object reset (the party of the database's start members), the vehicles at
  // the map tree's start places with their sprites shown. Returns where the party starts, for
  // the field to teleport the player there; "Create Start Party Position" when the map tree
  // sets no start.
  TLcfMapStartPosition::TPlace NewGame(TMapWorld& World);
  // A whole save file. A damaged one ("Stream read error") raises and changes nothing: the
  // file is read into fresh objects that the running game takes only when all of it was read.
  void LoadFromBytes(std::span<const uint8_t> Data) { LoadGameFile(*this, Data); }
  void LoadFromFile(const std::string& FileName);
  // After a load, what depends on the game data as it is now: every actor of the database
  // present; the player's map entered, keeping the loaded map state and its events only for
  // the map unit they were saved with; the map interpreter and the common events kept only for
  // the map and database they were saved with.
  void Restore(TMapWorld& World);
  TBytes SaveToBytes() const { return SaveGameFile(*this); }
  // Written to a temporary file renamed over the old one: a failed save keeps the last one.
  void SaveToFile(const std::string& FileName) const;

  // The file reader's and writer's side (data/GameFile.h).
  std::unique_ptr<TLcfgSaveData> MakeFresh() const { return std::make_unique<TLcfgSaveData>(Database); }
  void ReadBody(TByteReader& In) { ReadRecordBody(File, *this, In); }
  void WriteBody(TByteWriter& Out) const { WriteRecordBody(File, *this, Out); }
  void TakeContents(TLcfgSaveData& Loaded) { SwapFields(*this, Loaded); }

  static const TRecordSchema Fields;
  static const TFileSchema File;
  const TRecordSchema& Describe() const override { return Fields; }

  const TLcfDataBase& Database;
};

// Where a game's saves are kept: the game folder, or for a game installed read-only, the
// user's own folder for that game.
struct TSaveLocation {
  std::string GameFolder;      // with a trailing '/'
  std::string GameFolderName;  // names the user's folder for this game
  bool ExeReadOnly = false;
  std::string UserDataFolder;  // the player's folder among the user's data; a read-only game saves in it
};

class TSaveSlots {
 public:
  static constexpr int SlotCount = 15;
  static constexpr int FirstSaveSection = 100;

  explicit TSaveSlots(const TSaveLocation& Location);

  // The folder the saves go to, with a trailing '/'. Nothing creates it until a save is written.
  const std::string& Folder() const { return SaveFolder_; }
  // "Save03.lsd" for slot 3.
  static std::string SlotFileName(int32_t Slot);
  // The path a save of Slot is written to.
  std::string SlotPath(int32_t Slot) const;
  // The existing file of Slot, matched without regard to letter case (games copied from
  // Windows may carry "SAVE03.LSD"); nothing when the slot has no file.
  std::optional<std::string> FindSlotFile(int32_t Slot) const;

  // Clears Header and reads the header section of Slot's file into it. False when the slot has
  // no file or the file cannot be read as a save; never raises.
  bool ReadHeader(int32_t Slot, TLcfgSaveHeader& Header) const;
  // The first slot whose header marks it as used, or 0 when none is.
  int32_t FirstUsedSlot() const;

 private:
  std::string SaveFolder_;
};

// Reads the header section of a whole save file image: the file header string, then sections
// up to and including the header section; the sections before it are skipped unread. Raises
// EReadError ("Stream read error") on a damaged file.
void ReadSaveHeader(TByteReader& Stream, TLcfgSaveHeader& Header);
