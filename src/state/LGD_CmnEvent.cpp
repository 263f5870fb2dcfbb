/*
 * Keeps the runtime state of common events: one item per database id, each holding the interpreter
 * that is saved with it. Reset and SettleAfterLoad build the items from the database. Each frame,
 * UpdateParallel starts and runs the parallel events whose switch allows them, and FirstAutoStart
 * picks an autostart event to run.
 */
#include "state/LGD_CmnEvent.h"

#include "state/LGD_System.h"

namespace {

using F = TFieldMaker<TLcfgCommonEventItem>;
using C = TLcfgCommonEventItem;

// The interpreter is the item's only saved field, as chunk 1.
constexpr TFieldDesc CommonEventFields[] = {
    F::Record<&C::Interpreter>(1, "Interpreter"),
};
static_assert(AscendingIds(CommonEventFields));

}  // namespace

const TRecordSchema TLcfgCommonEventItem::Fields{"CommonEvent", CommonEventFields};

void TLcfgCommonEvent::Reset(const TLcfCommonEvent& Database) {
  Clear();
  MakeItems(Database);
}

// The items follow the database's ids rather than counting 1..n, so that a database whose ids
// have a gap still finds the runtime item of each of its common events.
void TLcfgCommonEvent::MakeItems(const TLcfCommonEvent& Database) {
  for (size_t I = 0; I < Database.Count(); ++I) GetOrCreate(Database.Items(I)->Id);
}

// A save made with this database keeps its loaded interpreters and only gains items for ids it
// lacks. A save made with another database starts every item afresh.
void TLcfgCommonEvent::SettleAfterLoad(const TLcfCommonEvent& Database, bool SavedWithThisDatabase) {
  if (SavedWithThisDatabase)
    MakeItems(Database);
  else
    Reset(Database);
}

// ---- Running ---------------------------------------------------------------------------------

namespace {

bool SwitchAllows(const TLcfCommonEventItem& Record, const TLcfgSystem& System) {
  return !Record.UseSwitch || System.GetSwitch(Record.SwitchId) != 0;
}

// A script of its end marker alone does nothing.
bool HasScript(const TLcfCommonEventItem& Record) { return Record.Script.Count() > 1; }

}  // namespace

void TLcfgCommonEventItem::UpdateParallel(const TLcfCommonEventItem& Record, const TLcfgSystem& System,
                                          const TRunFrame& RunFrame) {
  if (!SwitchAllows(Record, System) || Record.Trigger != CommonParallel) return;
  // A parallel event whose interpreter has stopped starts again from command 0, so it loops.
  // RunFrame then runs it for one frame.
  if (!Interpreter.IsRunning()) Interpreter.Start(0, Record.Script);
  RunFrame(*this);
}

bool TLcfgCommonEventItem::IsAutoStartReady(const TLcfCommonEventItem& Record, const TLcfgSystem& System) {
  return SwitchAllows(Record, System) && Record.Trigger == CommonAutoStart && HasScript(Record);
}

void TLcfgCommonEvent::UpdateParallel(const TLcfCommonEvent& Database, const TLcfgSystem& System,
                                      const TLcfgCommonEventItem::TRunFrame& RunFrame) {
  for (size_t I = 0; I < Database.Count(); ++I) {
    const TLcfCommonEventItem& Record = *Database.Items(I);
    GetOrCreate(Record.Id).UpdateParallel(Record, System, RunFrame);
  }
}

// Of several ready events, the first in database order wins. The result is 0 when none is ready.
int32_t TLcfgCommonEvent::FirstAutoStart(const TLcfCommonEvent& Database, const TLcfgSystem& System) {
  for (size_t I = 0; I < Database.Count(); ++I)
    if (TLcfgCommonEventItem::IsAutoStartReady(*Database.Items(I), System)) return Database.Items(I)->Id;
  return 0;
}
