/*
 * Carries one script line's context into its handler and finds each handler by command code. The
 * accessors lead from the interpreter to its world, and from there to the database, system, party,
 * actors and map. Branch and Case share one slot per depth in the frame: Branch stores an outcome,
 * and Case compares against it, then marks the slot 255 once a body runs. FindCommand joins every
 * group's table once, sorted by code, and binary-searches it.
 */
#include "interpreter/ScriptCommand.h"

#include <algorithm>
#include <vector>

#include "interpreter/LGD_Scripter.h"
#include "state/LGD_Character.h"

TScriptCommand::TScriptCommand(TLcfgBaseScripter& NewScripter, TLcfgScriptData& NewFrame,
                               const TLcfEventScriptLine& NewLine)
    : Scripter(NewScripter), Frame(NewFrame), Line(NewLine) {}

// A script of n lines nests at most n deep; a deeper indentation from a damaged script shares
// the last slot rather than growing the array toward gigabytes.
int32_t TScriptCommand::Depth() const { return std::clamp(Line.Indent, 0, int32_t(Frame.Script.Count())); }

TScriptWorld& TScriptCommand::World() const { return Scripter.World(); }
const TLcfDataBase& TScriptCommand::Database() const { return World().Database(); }
TLcfgSystem& TScriptCommand::System() const { return World().System(); }
TLcfgPartyInfo& TScriptCommand::Party() const { return World().State().Party; }
TLcfgPlayer& TScriptCommand::Actors() const { return World().State().Actors; }
TLcfgMap& TScriptCommand::Map() const { return World().State().Map; }

// For example, with P(3) = 1 and P(4) = 7, Operand(3) answers the value of variable 7.
int32_t TScriptCommand::Operand(int32_t Mode) const {
  switch (P(Mode)) {
    case 0: return P(Mode + 1);
    case 1: return System().GetVariable(P(Mode + 1));
    default: return 0;
  }
}

TLcfgCharacter& TScriptCommand::Character(int32_t Ref) const { return Scripter.ResolveCharacter(Ref, Frame); }

void TScriptCommand::RefreshPages() const { Map().Events.RefreshAll(World().Map); }

// Frame.LineIndex is taken as the position of the following line; at or past the script's end the
// answer is null.
const TLcfEventScriptLine* TScriptCommand::NextLine() const {
  const size_t Next = size_t(Frame.LineIndex);
  return Next < Frame.Script.Count() ? &Frame.Script.Items[Next] : nullptr;
}

void TScriptCommand::SkipToSameIndent() const { Scripter.SkipToSameIndent(Frame, Index()); }

// For outcome 1, the slot holds 1 and the run skips to the next line at this depth, a case line
// whose Case(1) then matches. For outcome 0, the body runs at once and the slot ends at 255, so no
// later case line matches.
void TScriptCommand::Branch(uint8_t Outcome) const {
  Frame.SetBranch(Depth(), Outcome);
  if (Outcome != 0)
    SkipToSameIndent();
  else
    Frame.SetBranch(Depth(), 255);
}

// Setting 255 after a match makes the later case lines at this depth skip their bodies.
void TScriptCommand::Case(int32_t Value) const {
  if (Frame.BranchAt(Depth()) == Value)
    Frame.SetBranch(Depth(), 255);
  else
    SkipToSameIndent();
}

// ---- The table -----------------------------------------------------------------------------------

namespace {

std::vector<TCommandEntry> JoinedTable() {
  std::vector<TCommandEntry> Table;
  for (auto Group : {FlowCommands(), MessageCommands(), DataCommands(), ActorCommands(), ConditionCommands(),
                     MapCommands(), ScreenCommands(), SceneCommands(), MediaCommands(), BattleCommands()})
    Table.insert(Table.end(), Group.begin(), Group.end());
  // The sort by code is what lets FindCommand's lower_bound search the table.
  std::sort(Table.begin(), Table.end(), [](const TCommandEntry& A, const TCommandEntry& B) { return A.Code < B.Code; });
  return Table;
}

}  // namespace

TCommandHandler FindCommand(int32_t Code) {
  // Built on the first lookup only; a function-local static is initialised once, even across
  // threads.
  static const std::vector<TCommandEntry> Table = JoinedTable();
  const auto It = std::lower_bound(Table.begin(), Table.end(), Code,
                                   [](const TCommandEntry& Entry, int32_t Wanted) { return Entry.Code < Wanted; });
  return It != Table.end() && It->Code == Code ? It->Run : nullptr;
}

namespace {

using TComparison = bool (*)(int32_t, int32_t);
// The array index is the comparison number CompareValues takes, so reordering these changes the
// meaning of every stored condition.
constexpr TComparison Comparisons[] = {
    [](int32_t A, int32_t B) { return A == B; }, [](int32_t A, int32_t B) { return A >= B; },
    [](int32_t A, int32_t B) { return A <= B; }, [](int32_t A, int32_t B) { return A > B; },
    [](int32_t A, int32_t B) { return A < B; },  [](int32_t A, int32_t B) { return A != B; },
};

}  // namespace

bool CompareValues(int32_t Comparison, int32_t Left, int32_t Right) {
  // A number outside 0..5 gets no entry from EntryAt, so the && below answers false without
  // calling anything.
  const TComparison* Compare = EntryAt<TComparison>(Comparisons, Comparison);
  return Compare && (*Compare)(Left, Right);
}

// With the switch on and P(2) = 0, both sides are true and it matches; with the switch off and
// P(2) = 1, both are false and it also matches.
bool SwitchMatches(const TScriptCommand& C) { return (C.System().GetSwitch(C.P(1)) != 0) == (C.P(2) == 0); }
