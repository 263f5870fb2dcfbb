// The saved state of the events of the map the player is on: each is a character with its
// start request, the index into its page's own move route, and the parallel interpreter it
// owns. The map state owns the list; the map unit's event and page in force are looked up again.
#pragma once

#include <cstdint>

#include "state/LGD_Character.h"
#include "state/LGD_ScriptState.h"

// One runtime event; its id is the map event's id.
class TLcfgEventItem : public TLcfgCharacter {
 public:
  uint8_t StartRequested = 0;  // asks the map interpreter to run the page script
  int32_t CustomRouteIndex = 0;  // next command of the page's own move route
  uint8_t StartedByKey = 0;      // the last start came from the decision key
  TLcfgScriptState Interpreter;  // runs the page script when its trigger is parallel

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }
};

class TLcfgEvent : public TCatalogOf<TLcfgEventItem> {
 public:
  TLcfgEvent() : TCatalogOf("Invalid Event Name") {}
};
