// The runtime side of the database's common events, as a save keeps it: for each common event
// the saved state of its parallel interpreter. One list of the save data, holding an item for
// every common event of the database; each item owns its interpreter's state.
#pragma once

#include <cstdint>

#include "data/Catalog.h"
#include "database/LD_Event.h"
#include "state/LGD_ScriptState.h"

class TLcfgCommonEventItem : public TCatalogItem {
 public:
  // Saved field: the parallel interpreter that runs the common event's script.
  TLcfgScriptState Interpreter;

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }
};

class TLcfgCommonEvent : public TCatalogOf<TLcfgCommonEventItem> {
 public:
  TLcfgCommonEvent() : TCatalogOf("Invalid Common Event") {}

  // A new game: one idle item for each common event of Database, under its id.
  void Reset(const TLcfCommonEvent& Database);
  // After a load: an idle item for each common event of Database that the save had none for;
  // the items that were read stay as they are.
  void MakeItems(const TLcfCommonEvent& Database);
};
