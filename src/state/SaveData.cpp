/*
 * Describes the save file and the handling of whole saves and save slots. Two field tables map
 * chunk ids to the save header and to the fifteen sections of the saved state. The saved state
 * links the map to its own characters, panorama, screen and pictures, then resets every section.
 * After a load, Restore settles what the file cannot hold, and NewGame places the vehicles.
 * TSaveSlots picks the save folder, names each slot's file and reads only the header section, so
 * it can list slots without loading a game.
 */
#include "state/SaveData.h"

#include <cstdio>
#include <filesystem>

#include "data/GameFolder.h"
#include "state/MapWorld.h"

namespace {

using F = TFieldMaker<TLcfgSaveHeader>;
using H = TLcfgSaveHeader;

template <size_t Member>
constexpr TFieldDesc FaceName(uint32_t Id, std::string_view Name) {
  return F::Text<&H::FaceNames, Member>(Id, Name).OmitEmpty();
}
template <size_t Member>
constexpr TFieldDesc FaceIndex(uint32_t Id, std::string_view Name) {
  return F::Int<&H::FaceIndexes, Member>(Id, Name);
}

// Party member k (from 0) keeps its face name under id 21 + 2k and its face index under 22 + 2k;
// the third member uses 25 and 26.
constexpr TFieldDesc SaveHeaderFields[] = {
    F::Double<&H::SaveTime>(1, "SaveTime"),
    F::Text<&H::LeaderName>(11, "LeaderName").OmitEmpty(),
    F::Int<&H::LeaderLevel>(12, "LeaderLevel"),
    F::Int<&H::LeaderHp>(13, "LeaderHp"),
    FaceName<0>(21, "FaceName1"), FaceIndex<0>(22, "FaceIndex1"),
    FaceName<1>(23, "FaceName2"), FaceIndex<1>(24, "FaceIndex2"),
    FaceName<2>(25, "FaceName3"), FaceIndex<2>(26, "FaceIndex3"),
    FaceName<3>(27, "FaceName4"), FaceIndex<3>(28, "FaceIndex4"),
};
// The build fails when the ids do not ascend.
static_assert(AscendingIds(SaveHeaderFields));

using FS = TFieldMaker<TLcfgSaveData>;
using SD = TLcfgSaveData;

// Clears a list section by emptying it.
template <auto Member>
void ResetList(TCatalogBaseItem& Save, const TFieldDesc&) {
  (static_cast<SD&>(Save).*Member).Reset();
}
// The actors and the party of a new game come from the database.
template <auto Member>
void ResetFromDatabase(TCatalogBaseItem& Save, const TFieldDesc&) {
  // Rebuilds the section from the database this save was made with.
  SD& Data = static_cast<SD&>(Save);
  (Data.*Member).Reset(Data.Database);
}
void ResetCommonEvents(TCatalogBaseItem& Save, const TFieldDesc&) {
  SD& Data = static_cast<SD&>(Save);
  Data.CommonEvents.Reset(Data.Database.CommonEvents);
}

// Ids 100 to 114, one per section. A section with ClearedBy is reset by its handler instead of the
// default clear.
constexpr TFieldDesc SaveSections[] = {
    FS::Record<&SD::Header>(100, "Header"),
    FS::Record<&SD::System>(101, "System"),
    FS::Record<&SD::Screen>(102, "Screen"),
    FS::List<&SD::Pictures>(103, "Pictures").ClearedBy(&ResetList<&SD::Pictures>),
    FS::Record<&SD::Player>(104, "Player"),
    FS::Record<&SD::Boat>(105, "Boat"),
    FS::Record<&SD::Ship>(106, "Ship"),
    FS::Record<&SD::Airship>(107, "Airship"),
    FS::List<&SD::Actors>(108, "Actors").ClearedBy(&ResetFromDatabase<&SD::Actors>),
    FS::Record<&SD::Party>(109, "Party").ClearedBy(&ResetFromDatabase<&SD::Party>),
    FS::List<&SD::Teleports>(110, "Teleports").ClearedBy(&ResetList<&SD::Teleports>),
    FS::Record<&SD::Map>(111, "Map"),
    FS::Record<&SD::Panorama>(112, "Panorama"),
    FS::Record<&SD::Interpreter>(113, "Interpreter"),
    FS::List<&SD::CommonEvents>(114, "CommonEvents").ClearedBy(&ResetCommonEvents),
};
static_assert(AscendingIds(SaveSections));

// Valid member indexes are 0 to MemberCount - 1.
bool ValidMember(int32_t I) { return I >= 0 && I < H::MemberCount; }

// Saves go in the game folder when it can be written. Otherwise they go in a subfolder named after
// the game inside the user data folder.
std::string ChooseSaveFolder(const TSaveLocation& Location) {
  if (!Location.ExeReadOnly) return IncludeTrailingDelimiter(Location.GameFolder);
  return IncludeTrailingDelimiter(Location.UserDataFolder) + Location.GameFolderName + "/";
}

// The save folder is made only when a save is written: looking for saves must not leave
// empty folders behind in the user's data.
void MakeFolderFor(const std::string& FileName) {
  const std::filesystem::path Folder = std::filesystem::path(FileName).parent_path();
  // A bare file name has no folder to create.
  if (Folder.empty()) return;
  std::error_code Error;
  std::filesystem::create_directories(Folder, Error);
  // Any failure raises CannotCreate, naming the file rather than the folder.
  if (Error) throw EFileError::CannotCreate(FileName);
}

}  // namespace

const TRecordSchema TLcfgSaveHeader::Fields{"SaveHeader", SaveHeaderFields};
const TRecordSchema TLcfgSaveData::Fields{"TLcfgSaveData", SaveSections};
const TFileSchema TLcfgSaveData::File{"LcfSaveData", &TLcfgSaveData::Fields, true};

TLcfgSaveData::TLcfgSaveData(const TLcfDataBase& NewDatabase)
    : System(NewDatabase),
      Boat(EVehicleKind::Boat, NewDatabase),
      Ship(EVehicleKind::Ship, NewDatabase),
      Airship(EVehicleKind::Airship, NewDatabase),
      Database(NewDatabase) {
  // The map works on this save's own characters, panorama, screen and pictures.
  Map.AttachCharacters(Player, Boat, Ship, Airship);
  Map.AttachPanorama(Panorama);
  Map.AttachEffects(Screen, Pictures);
  ResetAll();
}

void TLcfgSaveData::Restore(TMapWorld& World) {
  for (TLcfgCharacter* Character : {static_cast<TLcfgCharacter*>(&Player), static_cast<TLcfgCharacter*>(&Boat),
                                    static_cast<TLcfgCharacter*>(&Ship), static_cast<TLcfgCharacter*>(&Airship)})
    Character->ForgetSavedFrequency();
  Actors.AddMissing(Database);
  Map.EnterSaved(World);
  Screen.RelinkAnimation(World);
  // A script saved for another edition of the map or the database would run on lines that
  // are no longer there.
  if (Player.MapSaveCounter != Map.Unit().SaveCount) Interpreter.Clear();
  // The common events are told whether the data save counter still matches the database's.
  CommonEvents.SettleAfterLoad(Database.CommonEvents, Player.DataSaveCounter == Database.System.SaveCount);
}

// Resets every section and places the three vehicles at their start. It answers the party's start
// for the caller to use, and raises when the map tree gives no start map.
TLcfMapStartPosition::TPlace TLcfgSaveData::NewGame(TMapWorld& World) {
  ResetAll();
  const TLcfMapStartPosition::TPlace Start = World.MapTree.StartingPoint.Party;
  if (Start.MapId == 0) throw ELcfError("Create Start Party Position");
  for (TLcfgShip* Vehicle : {&Boat, &Ship, &Airship}) {
    Vehicle->PlaceAtStart(World.MapTree);
    Vehicle->RefreshGraphic(World);
  }
  return Start;
}

void TLcfgSaveData::LoadFromFile(const std::string& FileName) { LoadFromBytes(ReadWholeFile(FileName)); }

void TLcfgSaveData::SaveToFile(const std::string& FileName) const {
  // The whole file is built before the disk is touched, so a failing encoder leaves no trace.
  const TBytes Bytes = SaveToBytes();
  MakeFolderFor(FileName);
  WriteWholeFile(FileName, Bytes);
}

// An index outside the party gives an empty name.
std::string TLcfgSaveHeader::FaceOf(int32_t I) const { return ValidMember(I) ? FaceNames[I] : std::string(); }

// An index outside the party gives face index 0.
int32_t TLcfgSaveHeader::FaceIndexOf(int32_t I) const { return ValidMember(I) ? FaceIndexes[I] : 0; }

// Checks the file header, then walks the sections, each an id and a length followed by its
// payload. It loads only the first header section found and leaves Header untouched when there is
// none.
void ReadSaveHeader(TByteReader& Stream, TLcfgSaveHeader& Header) {
  ReadFileHeader(TLcfgSaveData::File, Stream);
  while (!Stream.AtEnd()) {
    const uint32_t Section = Stream.Ber();
    // Sub takes the payload out of Stream, so a skipped section still moves the loop on.
    TByteReader Payload = Stream.Sub(Stream.Ber());
    // A file from elsewhere may put other sections first; a header read must not load them
    // into the running game, so they are passed over.
    if (Section == TSaveSlots::FirstSaveSection) {
      Header.LoadFromStream(Payload);
      return;
    }
  }
}

TSaveSlots::TSaveSlots(const TSaveLocation& Location) : SaveFolder_(ChooseSaveFolder(Location)) {}

std::string TSaveSlots::SlotFileName(int32_t Slot) {
  char Name[32];
  // Pads to two digits: slot 3 gives "Save03.lsd".
  std::snprintf(Name, sizeof Name, "Save%.2d.lsd", Slot);
  return Name;
}

std::string TSaveSlots::SlotPath(int32_t Slot) const { return SaveFolder_ + SlotFileName(Slot); }

std::optional<std::string> TSaveSlots::FindSlotFile(int32_t Slot) const {
  return TGameFolder(SaveFolder_).FindGameFile(SlotFileName(Slot));
}

bool TSaveSlots::ReadHeader(int32_t Slot, TLcfgSaveHeader& Header) const {
  // Clearing first means a missing or unreadable slot answers false with an empty header.
  Header.Clear();
  const auto Path = FindSlotFile(Slot);
  if (!Path) return false;
  try {
    const TBytes Data = ReadWholeFile(*Path);
    TByteReader In(Data);
    ReadSaveHeader(In, Header);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Tries slots 1 to SlotCount in order and answers the first whose header reads and is in use, or
// 0.
int32_t TSaveSlots::FirstUsedSlot() const {
  TLcfgSaveHeader Header;
  for (int32_t Slot = 1; Slot <= SlotCount; ++Slot) {
    if (ReadHeader(Slot, Header) && Header.Used()) return Slot;
  }
  return 0;
}
