// A damaged save never harms the running game: every load of it is a clean refusal that leaves
// the live state as it was, or a game that holds together; a header read of it never hangs.
#include "state/SaveData.h"

#include <gtest/gtest.h>

#include "MapWorldFixture.h"
#include "SaveFiles.h"

namespace {

// A game a few minutes in: a party of two, an item, switches and variables, a picture shown, a
// map with a parallel event stopped inside its script and a walking one, the timer running.
struct TGameInPlay : TMapWorldFixture {
  TGameInPlay() {
    for (int32_t Id : {1, 2}) {
      TLcfPlayerItem& Actor = Database.Actors.GetOrCreate(Id);
      Actor.Name = "Hero" + std::to_string(Id);
      Actor.FaceName = "Faces";
      Actor.FaceIndex = Id;
    }
    Database.System.PartySize = 2;
    Database.System.PartyIds = {1, 0, 2, 0};
    MapTree.StartingPoint.Party = {1, 4, 5};
    Unit.SaveCount = 2;
    TLcfEventPageItem& Parallel = AddScriptedEvent(1, 2, 2, TriggerParallel);
    Parallel.Script.Items.insert(Parallel.Script.Items.begin(), TLcfEventScriptLine{11410, 0, "", {30}});
    AddEvent(2, 6, 6, 1);

    TMapWorld W = World();
    const TLcfMapStartPosition::TPlace Start = State->NewGame(W);
    State->Player.MapId = Start.MapId;
    State->Player.X = Start.X;
    State->Player.Y = Start.Y;
    Enter();
    RunFrames(5);
    TLcfgEventItem& Running = *State->Map.Events.Find(1);
    Running.Interpreter.Start(1, Parallel.Script);
    Running.Interpreter.Wait = 12;

    State->System.SetSwitch(3, 1);
    State->System.SetSwitch(40, 1);
    State->System.SetVariable(7, -123456);
    State->Party.GainItem(5, 3);
    State->Party.GainGold(250);
    State->Party.SetTimer(90);
    State->Party.StartTimer(true, false);
    State->Pictures.Slot(2)->Name = "Sun";
    State->Pictures.Slot(2)->X = 160;
    State->Header.SaveTime = 46000.5;
    State->Header.LeaderName = "Hero1";
    State->Player.PrepareSave(Unit, Database);
  }
};

// The ways a file is damaged: cut short at an offset, or a byte with some of its bits turned
// over. Turning the top bit over makes or ends a compressed integer, so sizes and counts grow
// huge or wrap negative.
struct TDamage {
  enum EKind { Cut, Flip } Kind;
  size_t Offset;
  uint8_t Bits = 0;
};

TBytes Damaged(const TBytes& Good, const TDamage& D) {
  if (D.Kind == TDamage::Cut) return TBytes(Good.begin(), Good.begin() + std::ptrdiff_t(D.Offset));
  TBytes Bytes = Good;
  Bytes[D.Offset] ^= D.Bits;
  return Bytes;
}

std::vector<TDamage> EveryDamage(size_t Size) {
  std::vector<TDamage> All;
  for (size_t Offset = 0; Offset < Size; ++Offset) {
    All.push_back({TDamage::Cut, Offset});
    for (uint8_t Bits : {uint8_t(0xff), uint8_t(0x80), uint8_t(0x01)}) All.push_back({TDamage::Flip, Offset, Bits});
  }
  return All;
}

std::string Describe(const TDamage& D) {
  return (D.Kind == TDamage::Cut ? "cut at " : "flip at ") + std::to_string(D.Offset) +
         (D.Kind == TDamage::Flip ? " bits " + std::to_string(D.Bits) : "");
}

// A section of a save: its id, its size as written (which may lie), its payload.
TBytes SaveOf(std::initializer_list<std::tuple<uint32_t, uint32_t, TBytes>> Sections) {
  TByteWriter Out;
  Out.BerString("LcfSaveData");
  for (const auto& [Id, Size, Payload] : Sections) {
    Out.Ber(Id);
    Out.Ber(Size);
    Out.Bytes(Payload);
  }
  return Out.Take();
}

constexpr uint32_t Negative = 0xffffffffu;  // -1, as a size is read

}  // namespace

TEST(SaveDamageTest, EveryCutAndFlippedByteIsRefusedCleanlyOrLoadsAGameThatHoldsTogether) {
  TGameInPlay F;
  const TBytes Good = F.State->SaveToBytes();
  int32_t Refused = 0, Loaded = 0;
  for (const TDamage& D : EveryDamage(Good.size())) {
    SCOPED_TRACE(Describe(D));
    const TBytes File = Damaged(Good, D);
    const TBytes Live = F.State->SaveToBytes();
    try {
      F.State->LoadFromBytes(File);
    } catch (const ELcfError&) {
      ++Refused;
      ASSERT_EQ(F.State->SaveToBytes(), Live) << "a refused file changed the running game";
      continue;
    }
    ++Loaded;
    // What was loaded is a game: written again it reads back to itself, and it can be entered.
    const TBytes Written = F.State->SaveToBytes();
    TLcfgSaveData Again(F.Database);
    Again.LoadFromBytes(Written);
    ASSERT_EQ(Again.SaveToBytes(), Written);
    TMapWorld W = F.World();
    try {
      F.State->Restore(W);
    } catch (const ELcfError&) {
      // A map id the map tree lacks is refused by the map, as a teleport there would be.
    }
    F.State->LoadFromBytes(Good);
  }
  // The damage reached both ways out: a test whose every file loads, or none, proves little.
  EXPECT_GT(Refused, 0);
  EXPECT_GT(Loaded, 0);
}

TEST(SaveDamageTest, AHeaderReadOfADamagedFileEndsWithAHeaderOrAnError) {
  TGameInPlay F;
  const TBytes Good = F.State->SaveToBytes();
  for (const TDamage& D : EveryDamage(Good.size())) {
    const TBytes File = Damaged(Good, D);
    TLcfgSaveHeader Header;
    Header.Clear();
    TByteReader In(File);
    try {
      ReadSaveHeader(In, Header);
    } catch (const ELcfError&) {
    }
  }
}

// Sizes that lie: a negative one, read as a size, is larger than any file; a large one runs past
// the end of its section or its file. Each is found at the size, before anything is read from
// beyond it, whether the whole file or only its header is read.
TEST(SaveDamageTest, ANegativeOrOversizedSectionOrChunkSizeIsAStreamReadError) {
  TLcfgSaveHeader Header;
  Header.Clear();
  Header.SaveTime = 45000;
  const TBytes HeaderBytes = SavedBytes(Header);
  const TBytes Chipset{1, 1, 0};  // section 111's chunk 1 (an integer) then the end
  struct Case {
    const char* Name;
    TBytes File;
    bool HeaderReadRefuses;  // the damage stands before the header read ends
  } Cases[] = {
      {"negative header section", SaveOf({{100, Negative, HeaderBytes}}), true},
      {"header section past the end", SaveOf({{100, uint32_t(HeaderBytes.size() + 1), HeaderBytes}}), true},
      {"negative section before the header", SaveOf({{101, Negative, {0}}, {100, uint32_t(HeaderBytes.size()), HeaderBytes}}), true},
      {"foreign section past the end", SaveOf({{115, 0x7fffffff, {1, 2}}}), true},
      {"negative chunk in the header", SaveOf({{100, 7, {1, 0x8f, 0xff, 0xff, 0xff, 0x7f, 0}}}), true},
      {"chunk past its section into the next", SaveOf({{100, 3, {11, 5, 'A'}}, {101, 4, {'B', 'C', 'D', 0}}}), true},
      {"negative section after the header", SaveOf({{100, uint32_t(HeaderBytes.size()), HeaderBytes}, {111, Negative, Chipset}}), false},
      {"negative chunk in a later section", SaveOf({{100, uint32_t(HeaderBytes.size()), HeaderBytes}, {111, 7, {1, 0x8f, 0xff, 0xff, 0xff, 0x7f, 0}}}), false},
      {"negative list count", SaveOf({{100, uint32_t(HeaderBytes.size()), HeaderBytes}, {103, 5, {0x8f, 0xff, 0xff, 0xff, 0x7f}}}), false},
  };
  TLcfDataBase Database;
  TLcfgSaveData Live(Database);
  Live.System.SetSwitch(2, 1);
  const TBytes Before = Live.SaveToBytes();
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    try {
      Live.LoadFromBytes(C.File);
      ADD_FAILURE() << "loaded";
    } catch (const EReadError& Error) {
      EXPECT_STREQ(Error.what(), "Stream read error");
    }
    EXPECT_EQ(Live.SaveToBytes(), Before);

    TLcfgSaveHeader Read;
    Read.Clear();
    TByteReader In(C.File);
    if (C.HeaderReadRefuses) {
      EXPECT_THROW(ReadSaveHeader(In, Read), EReadError);
    } else {
      ReadSaveHeader(In, Read);
      EXPECT_DOUBLE_EQ(Read.SaveTime, 45000);
    }
  }
}
