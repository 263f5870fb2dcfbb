// The party record: its exact bytes when cleared, its 16-bit arrays and their count chunks, the
// counters saved out of field order, the damaged saves that are refused, and the members, inventory,
// gold, timer and turn rules that only touch the record's own fields.
#include "state/LGD_PartyInfo.h"

#include <gtest/gtest.h>

#include "CodecBytes.h"

namespace {

TLcfgPartyInfo Loaded(const TBytes& Bytes) {
  TLcfgPartyInfo Party;
  LoadBytes(Party, Bytes);
  return Party;
}

using Ids = std::vector<uint16_t>;

}  // namespace

TEST(PartyInfoRecord, ClearedRecordWritesOnlyItsCountsAndArrays) {
  TLcfgPartyInfo Party;
  Party.Gold = 5;
  Party.Members = {1};
  Party.Clear();
  const TBytes Expected = {
      0x01, 0x01, 0x00,  // 1 member count 0, always written
      0x02, 0x00,        // 2 members: bytes, written even when empty
      0x0B, 0x01, 0x00,  // 11 inventory entry count 0, always written
      0x0C, 0x00,        // 12 item ids
      0x0D, 0x00,        // 13 counts
      0x0E, 0x00,        // 14 uses
      0x00,              // gold, timer, flags and counters are at their defaults: end of record
  };
  EXPECT_EQ(SavedBytes(Party), Expected);
}

TEST(PartyInfoRecord, ArraysAreLittleEndianAndTheirCountsFollowTheEntries) {
  TLcfgPartyInfo Party;
  Party.Members = {3, 0x0102};
  Party.Items = {5, 0x0201};
  Party.ItemCounts = {7, 99};
  Party.ItemUses = {0, 2};
  const TBytes Expected = {
      0x01, 0x01, 0x02,                    // 1 two members
      0x02, 0x04, 0x03, 0x00, 0x02, 0x01,  // 2 actors 3 and 0x0102
      0x0B, 0x01, 0x02,                    // 11 two entries
      0x0C, 0x04, 0x05, 0x00, 0x01, 0x02,  // 12 items 5 and 0x0201
      0x0D, 0x02, 0x07, 0x63,              // 13 counts 7 and 99
      0x0E, 0x02, 0x00, 0x02,              // 14 uses 0 and 2
      0x00,
  };
  EXPECT_EQ(SavedBytes(Party), Expected);

  const TLcfgPartyInfo Back = Loaded(Expected);
  EXPECT_EQ(Back.Members, Party.Members);
  EXPECT_EQ(Back.Items, Party.Items);
  EXPECT_EQ(Back.ItemCounts, Party.ItemCounts);
  EXPECT_EQ(Back.ItemUses, Party.ItemUses);
}

TEST(PartyInfoRecord, ResultCountersAreSavedAsDefeatsEscapesVictories) {
  TLcfgPartyInfo Party;
  Party.Battles = 4;
  Party.Victories = 1;
  Party.Defeats = 2;
  Party.Escapes = 3;
  const TBytes Written = SavedBytes(Party);
  const TBytes Counters = {
      0x20, 0x01, 0x04,  // 32 battles
      0x21, 0x01, 0x02,  // 33 defeats
      0x22, 0x01, 0x03,  // 34 escapes
      0x23, 0x01, 0x01,  // 35 victories
      0x00,
  };
  ASSERT_GE(Written.size(), Counters.size());
  EXPECT_TRUE(std::equal(Counters.begin(), Counters.end(), Written.end() - ptrdiff_t(Counters.size())));

  const TLcfgPartyInfo Back = Loaded({0x23, 0x01, 0x09, 0x21, 0x01, 0x08, 0x00});
  EXPECT_EQ(Back.Victories, 9);
  EXPECT_EQ(Back.Defeats, 8);
  EXPECT_EQ(Back.Escapes, 0);
}

// The data chunk's own length tells how many entries it holds: a count that claims more is no
// licence to read past it, and the count written next time is the true one.
// A party that breaks the record's rules is a damaged save: refused whole, never cut to fit.
TEST(PartyInfoRecord, ADamagedPartyIsRefused) {
  const struct {
    const char* Name;
    TBytes Bytes;
  } Cases[] = {
      {"member count above its data",
       {0x01, 0x03, 0xBD, 0x84, 0x40, 0x02, 0x04, 0x02, 0x00, 0x04, 0x00, 0x00}},
      {"members with an odd byte", {0x01, 0x01, 0x02, 0x02, 0x05, 0x02, 0x00, 0x04, 0x00, 0x09, 0x00}},
      {"five members", {0x02, 0x0A, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 0x00}},
      {"a member twice", {0x01, 0x01, 0x02, 0x02, 0x04, 0x03, 0x00, 0x03, 0x00, 0x00}},
      {"item count above its data", {0x0B, 0x01, 0x02, 0x0C, 0x02, 0x01, 0x00, 0x0D, 0x01, 0x05, 0x00}},
      {"counts for fewer items",
       {0x0C, 0x06, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x0D, 0x02, 0x05, 0x06, 0x00}},
      {"uses for fewer items", {0x0C, 0x04, 0x01, 0x00, 0x02, 0x00, 0x0D, 0x02, 0x05, 0x06, 0x0E, 0x01, 0x01, 0x00}},
      {"an item twice", {0x0C, 0x04, 0x07, 0x00, 0x07, 0x00, 0x0D, 0x02, 0x05, 0x06, 0x00}},
      {"a count of 0", {0x0C, 0x02, 0x07, 0x00, 0x0D, 0x01, 0x00, 0x00}},
      {"a count of 100", {0x0C, 0x02, 0x07, 0x00, 0x0D, 0x01, 0x64, 0x00}},
  };
  for (const auto& Case : Cases) {
    TLcfgPartyInfo Party;
    try {
      LoadBytes(Party, Case.Bytes);
      ADD_FAILURE() << Case.Name << " was accepted";
    } catch (const EReadError& E) {
      EXPECT_STREQ(E.what(), "Stream read error") << Case.Name;
    }
  }
}

// Entries saved out of id order are put in order, each with its own count and uses.
TEST(PartyInfoRecord, AnInventorySavedOutOfOrderIsSorted) {
  const TLcfgPartyInfo Party = Loaded({
      0x0C, 0x06, 0x09, 0x00, 0x02, 0x00, 0x05, 0x00,  // 12 items 9, 2, 5
      0x0D, 0x03, 0x01, 0x02, 0x03,                    // 13 their counts
      0x0E, 0x03, 0x04, 0x05, 0x06,                    // 14 their uses
      0x00,
  });
  EXPECT_EQ(Party.Items, (Ids{2, 5, 9}));
  EXPECT_EQ(Party.ItemCounts, (TBytes{2, 3, 1}));
  EXPECT_EQ(Party.ItemUses, (TBytes{5, 6, 4}));
}

TEST(PartyInfoRecord, MembersJoinUpToFourOnceEachAndLeaveClosingTheGap) {
  TLcfgPartyInfo Party;
  for (int32_t Id : {7, 3, 7, 0, 70000, 9, 1, 2}) Party.AddMember(Id);
  EXPECT_EQ(Party.Members, (Ids{7, 3, 9, 1}));  // a repeat, 0, 70000 and a fifth are refused
  EXPECT_TRUE(Party.IsMember(9));
  EXPECT_FALSE(Party.IsMember(2));

  EXPECT_EQ(Party.RemoveMember(3), 1);
  EXPECT_EQ(Party.Members, (Ids{7, 9, 1}));
  EXPECT_EQ(Party.MemberId(1), 9);
  EXPECT_EQ(Party.MemberId(3), 0);
  EXPECT_EQ(Party.MemberId(-1), 0);
  EXPECT_EQ(Party.RemoveMember(3), -1);
}

TEST(PartyInfoRecord, InventoryStaysSortedCountsStopAtNinetyNineAndEmptyEntriesGo) {
  TLcfgPartyInfo Party;
  Party.GainItem(5, 60);
  Party.GainItem(2, 150);
  Party.GainItem(9, 1);
  Party.GainItem(5, 60);
  const std::pair<int32_t, int32_t> Refused[] = {{0, 5}, {-4, 5}, {70000, 5}, {3, 0}, {3, -2}};
  for (auto [Id, Count] : Refused) Party.GainItem(Id, Count);
  EXPECT_EQ(Party.Items, (Ids{2, 5, 9}));
  EXPECT_EQ(Party.ItemCounts, (TBytes{99, 99, 1}));
  EXPECT_EQ(Party.GetItemId(2), 9);
  EXPECT_EQ(Party.GetItemCount(3), 0);
  EXPECT_EQ(Party.HeldCount(5), 99);
  EXPECT_EQ(Party.HeldCount(4), 0);

  Party.ItemUses[1] = 2;
  Party.LoseItem(5, 1);
  EXPECT_EQ(Party.HeldCount(5), 98);
  EXPECT_EQ(Party.GetItemUses(1), 0);  // the next copy starts afresh
  Party.LoseItem(9, 3);
  Party.LoseItem(4, 1);
  Party.LoseItem(2, 0);
  EXPECT_EQ(Party.Items, (Ids{2, 5}));
  EXPECT_EQ(Party.ItemCounts, (TBytes{99, 98}));
  EXPECT_EQ(Party.ItemUses.size(), 2u);
}

TEST(PartyInfoRecord, GoldAndTimerStayInTheirRanges) {
  TLcfgPartyInfo Party;
  Party.GainGold(999990);
  Party.GainGold(2147483647);
  EXPECT_EQ(Party.Gold, 999999);
  Party.LoseGold(1000000);
  EXPECT_EQ(Party.Gold, 0);

  struct TCase {
    int32_t Seconds, Frames;
  };
  for (const TCase C : {TCase{0, 59}, {1, 119}, {5999, 359999}, {6000, 359999}, {-1, 0}, {2147483647, 359999}}) {
    Party.SetTimer(C.Seconds);
    EXPECT_EQ(Party.Timer, C.Frames) << C.Seconds;
  }
  Party.SetTimer(90);
  EXPECT_EQ(Party.TimerSeconds(), 90);
  Party.StartTimer(true, false);
  EXPECT_TRUE(Party.TimerActive && Party.TimerVisible && !Party.TimerInBattle);
  Party.StopTimer();
  EXPECT_FALSE(Party.TimerActive || Party.TimerVisible || Party.TimerInBattle);
  EXPECT_EQ(Party.TimerSeconds(), 90);
}

TEST(PartyInfoRecord, TurnConditionIsOneTurnOrARepeatFromTheFirst) {
  struct TCase {
    int32_t Interval, First;
    std::vector<int32_t> TrueOn;  // among turns 0..9
  };
  const TCase Cases[] = {
      {0, 3, {3}},
      {2, 3, {3, 5, 7, 9}},
      {3, 0, {0, 3, 6, 9}},
      {1, 4, {4, 5, 6, 7, 8, 9}},
      {-1, -2147483647 - 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},  // no overflow on extreme values
  };
  TLcfgPartyInfo Party;
  for (const TCase& C : Cases) {
    std::vector<int32_t> TrueOn;
    for (Party.ResetTurns(); Party.Turns < 10; Party.NextTurn())
      if (Party.IsTurn(C.Interval, C.First)) TrueOn.push_back(Party.Turns);
    EXPECT_EQ(TrueOn, C.TrueOn) << C.Interval << ", " << C.First;
  }
}
