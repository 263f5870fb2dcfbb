// The screen, picture, teleport and common-event sections: a filled record read back into a
// fresh object gives every field again and writes the same bytes.
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "CodecBytes.h"
#include "RecordChecks.h"
#include "FilledScreenAndLists.h"

namespace {

// Saves the record, loads it into a default T and requires the same bytes again. For catalogue
// types it compares count, ids and each item's fields in order, because the whole catalogue has no
// field comparison; other types are compared whole.
template <class T>
void ExpectRoundTrip(const T& Filled) {
  const TBytes Written = SavedBytes(Filled);
  T Loaded;
  LoadBytes(Loaded, Written);
  EXPECT_EQ(SavedBytes(Loaded), Written);
  if constexpr (std::is_base_of_v<TCatalog, T>) {
    ASSERT_EQ(Loaded.Count(), Filled.Count());
    for (size_t I = 0; I < Filled.Count(); ++I) {
      EXPECT_EQ(Loaded.Items(I)->Id, Filled.Items(I)->Id);
      ExpectSameFields(*Filled.Items(I), *Loaded.Items(I));
    }
  } else {
    ExpectSameFields(Filled, Loaded);
  }
}

// Each case is a named lambda so that SCOPED_TRACE labels any failure with the section it came
// from.
struct RoundTripCase {
  const char* Name;
  std::function<void()> Check;
};

}  // namespace

TEST(ScreenAndListsRoundTrip, FilledRecordsComeBackWhole) {
  const RoundTripCase Cases[] = {
      {"screen",
       [] {
         const TLcfgScreen Screen = FilledScreen();
         ExpectEveryChunkWritten(Screen);
         ExpectRoundTrip(Screen);
       }},
      {"pictures",
       [] {
         const TLcfgPicture Pictures = FilledPictures();
         // Chunk coverage is checked on one filled item, the list itself being checked by the
         // round trip.
         ExpectEveryChunkWritten(*Pictures.Slot(3));
         ExpectRoundTrip(Pictures);
       }},
      {"teleport list",
       [] {
         const TLcfgTeleport Teleport = FilledTeleport();
         ExpectEveryChunkWritten(*Teleport.Find(4));
         ExpectRoundTrip(Teleport);
       }},
      {"common events",
       [] {
         const TLcfgCommonEvent Events = FilledCommonEvents();
         ExpectEveryChunkWritten(*Events.Find(1));
         ExpectRoundTrip(Events);
         // A second load checks that the running interpreter state comes back: still running, the
         // same top-frame script and a wait of 30.
         TLcfgCommonEvent Loaded;
         LoadBytes(Loaded, SavedBytes(Events));
         const TLcfgScriptState& Interpreter = Loaded.ItemById(1).Interpreter;
         ASSERT_TRUE(Interpreter.IsRunning());
         EXPECT_EQ(Interpreter.TopFrame()->Script, Events.ItemById(1).Interpreter.TopFrame()->Script);
         EXPECT_EQ(Interpreter.Wait, 30);
       }},
  };
  for (const RoundTripCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    C.Check();
  }
}
