/*
 * Tests the saved record of the common-event list. Resetting from a database gives one idle
 * interpreter per common event, in database id order. A load keeps only the items the save held
 * until MakeItems adds the missing ones idle. Lookups of a missing item throw ELcfError with a
 * fixed message. The helpers build a database of exactly the given ids, list a list's ids in
 * storage order, and make a script of one text line followed by its empty end marker.
 */
#include "state/LGD_CmnEvent.h"

#include <gtest/gtest.h>

#include <vector>

#include "CodecBytes.h"

namespace {

TLcfCommonEvent DatabaseWith(std::initializer_list<int32_t> Ids) {
  TLcfCommonEvent Database;
  for (int32_t Id : Ids) Database.GetOrCreate(Id);
  return Database;
}

std::vector<int32_t> Ids(const TLcfgCommonEvent& List) {
  std::vector<int32_t> Result;
  for (size_t I = 0; I < List.Count(); ++I) Result.push_back(List.Items(I)->Id);
  return Result;
}

TLcfEventScriptList OneLineScript() {
  TLcfEventScriptList Script;
  Script.Add({10110, 0, "Hello", {}});
  Script.Add({});
  return Script;
}

}  // namespace

TEST(CmnEventRecord, ClearedListHoldsAnIdleInterpreterPerCommonEvent) {
  TLcfgCommonEvent Events;
  Events.Reset(DatabaseWith({1, 2}));
  Events.Items(0)->Interpreter.Start(0, OneLineScript());
  // The second Reset must drop the interpreter started on item 0, which the expected bytes show as
  // an empty Stack list.
  Events.Reset(DatabaseWith({1, 2}));
  const TBytes Expected = {
      0x02,              // 2 items
      0x01,              // common event 1
      0x01, 0x04,        //   Interpreter, a record of 4 bytes:
      0x01, 0x01, 0x00,  //     Stack, always written: an empty list
      0x00,              //     end of the interpreter's record
      0x00,              //   end of record
      0x02,              // common event 2, the same
      0x01, 0x04, 0x01, 0x01, 0x00, 0x00, 0x00,
  };
  // Each item takes 8 bytes: its id, the Interpreter chunk header (id 1, length 4), the 4-byte
  // interpreter record and the end byte; with the count byte that is 1 + 2 × 8 = 17 bytes.
  EXPECT_EQ(SavedBytes(Events), Expected);
}

TEST(CmnEventRecord, ItemsFollowTheDatabaseIds) {
  TLcfgCommonEvent Events;
  Events.Reset(DatabaseWith({1, 2, 5}));
  EXPECT_EQ(Ids(Events), (std::vector<int32_t>{1, 2, 5}));
  Events.Reset(DatabaseWith({}));
  EXPECT_TRUE(Events.Empty());
}

TEST(CmnEventRecord, ItemsMissingFromASaveAreAddedIdleAndTheReadOnesKept) {
  TLcfgCommonEvent Saved;
  Saved.GetOrCreate(2).Interpreter.Start(0, OneLineScript());
  Saved.Items(0)->Interpreter.TopFrame()->LineIndex = 1;

  TLcfgCommonEvent Events;
  Events.Reset(DatabaseWith({1, 2, 3}));
  // The load replaces the reset items with what the save holds, so only id 2 remains until
  // MakeItems.
  LoadBytes(Events, SavedBytes(Saved));
  EXPECT_EQ(Ids(Events), (std::vector<int32_t>{2}));
  Events.MakeItems(DatabaseWith({1, 2, 3}));
  EXPECT_EQ(Ids(Events), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_FALSE(Events.ItemById(1).Interpreter.IsRunning());
  ASSERT_TRUE(Events.ItemById(2).Interpreter.IsRunning());
  EXPECT_EQ(Events.ItemById(2).Interpreter.TopFrame()->LineIndex, 1);
  EXPECT_EQ(Events.ItemById(2).Interpreter.TopFrame()->Script, OneLineScript());
}

TEST(CmnEventRecord, AMissingCommonEventIsNamed) {
  TLcfgCommonEvent Events;
  Events.Reset(DatabaseWith({1, 2}));
  // ItemAt(2) is one past the last index of two items, and ids 3 and 0 are absent; each must throw
  // the same message.
  for (auto Lookup : {+[](const TLcfgCommonEvent& E) { E.ItemAt(2); }, +[](const TLcfgCommonEvent& E) { E.ItemById(3); },
                      +[](const TLcfgCommonEvent& E) { E.ItemById(0); }}) {
    try {
      Lookup(Events);
      ADD_FAILURE() << "no error";
    } catch (const ELcfError& E) {
      EXPECT_STREQ(E.what(), "Invalid Common Event");
    }
  }
}
