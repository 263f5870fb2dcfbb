#include "state/LGD_Event.h"

#include <gtest/gtest.h>

#include "CodecBytes.h"

TEST(EventRecord, ClearedEventIsTheClearedCharacterWithAnIdleInterpreter) {
  TLcfgEventItem Event;
  Event.StartRequested = 1;
  Event.CustomRouteIndex = 3;
  Event.Interpreter.Start(5, {});
  Event.Clear();
  const TBytes Expected = {
      0x0B, 0x01, 0x00,              // MapId
      0x0C, 0x01, 0x00,              // X
      0x0D, 0x01, 0x00,              // Y
      0x15, 0x01, 0x02,              // Direction down
      0x16, 0x01, 0x02,              // SpriteDirection down
      0x21, 0x01, 0x01,              // Layer: level
      0x23, 0x01, 0x00,              // AnimationType
      0x25, 0x01, 0x03,              // MoveSpeed 3
      0x29, 0x03, 0x0C, 0x00, 0x00,  // MoveRoute
      0x6C, 0x04,                    // Interpreter (108), a record of 4 bytes:
      0x01, 0x01, 0x00,              //   Stack: an empty list
      0x00,                          //   end of the interpreter
      0x00,                          // end of record: no start request, route index 0
  };
  EXPECT_EQ(SavedBytes(Event), Expected);
  EXPECT_FALSE(Event.Interpreter.IsRunning());
}

TEST(EventRecord, AMissingEventIsInvalidEventName) {
  TLcfgEvent Events;
  Events.GetOrCreate(1);
  Events.GetOrCreate(2).X = 4;
  EXPECT_EQ(Events.ItemById(2).X, 4);
  for (auto Lookup : {+[](TLcfgEvent& L) { L.ItemById(3); }, +[](TLcfgEvent& L) { L.ItemById(0); },
                      +[](TLcfgEvent& L) { L.ItemAt(2); }}) {
    try {
      Lookup(Events);
      ADD_FAILURE() << "a missing event was found";
    } catch (const ELcfError& E) {
      EXPECT_STREQ(E.what(), "Invalid Event Name");
    }
  }
}
