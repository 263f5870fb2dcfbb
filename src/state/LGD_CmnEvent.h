// The runtime side of the database's common events, as a save keeps it: for each common event
// the saved state of its parallel interpreter. One list of the save data, holding an item for
// every common event of the database; each item owns its interpreter's state.
#pragma once

#include <cstdint>
#include <functional>

#include "data/Catalog.h"
#include "database/LD_Event.h"
#include "state/LGD_ScriptState.h"

class TLcfgSystem;

class TLcfgCommonEventItem : public TCatalogItem {
 public:
  // Saved field: the parallel interpreter that runs the common event's script.
  TLcfgScriptState Interpreter;

  // Runs one frame of an item's interpreter: the interpreter's side of a parallel common event.
  using TRunFrame = std::function<void(TLcfgCommonEventItem&)>;

  // One frame of a parallel common event (Record is its database entry): while its switch is
  // off nothing happens, and a script already running waits where it is; an idle interpreter
  // starts the script afresh.
  void UpdateParallel(const TLcfCommonEventItem& Record, const TLcfgSystem& System, const TRunFrame& RunFrame);
  // An automatic common event whose switch allows it and whose script holds more than its end.
  static bool IsAutoStartReady(const TLcfCommonEventItem& Record, const TLcfgSystem& System);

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
  // After a load: the saved interpreters only belong to the database they were saved with (the
  // save counter the player's record keeps); for any other edition they start idle.
  void SettleAfterLoad(const TLcfCommonEvent& Database, bool SavedWithThisDatabase);

  // Every parallel common event, in id order.
  void UpdateParallel(const TLcfCommonEvent& Database, const TLcfgSystem& System,
                      const TLcfgCommonEventItem::TRunFrame& RunFrame);
  // The first automatic common event ready to start, in id order; 0 when none is.
  static int32_t FirstAutoStart(const TLcfCommonEvent& Database, const TLcfgSystem& System);
};
