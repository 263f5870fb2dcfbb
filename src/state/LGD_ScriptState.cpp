/*
 * Lays out how interpreter frames and interpreter state are saved, as chunk tables in ascending id
 * order, and runs the frame stack. Start clears the state and then pushes; Push appends a frame
 * that keeps its own copy of the script; PopFrame deletes the last frame by its id. Each frame
 * stores its branch outcomes by indentation depth. BranchWriter hands out a callback that is tied
 * to the frame's lifetime through a weak pointer to Self_.
 */
#include "state/LGD_ScriptState.h"

namespace {

using FD = TFieldMaker<TLcfgScriptData>;
using D = TLcfgScriptData;
// Each size or count chunk comes just before the data it describes: ScriptSize before Script,
// BranchSize before Branch.
constexpr TFieldDesc ScriptDataFields[] = {
    FD::EncodedSize<&D::Script>(1, "ScriptSize"),
    FD::Encoded<&D::Script>(2, "Script", EDataFormat::Script),
    FD::Int<&D::LineIndex>(11, "LineIndex"),
    FD::Int<&D::EventId>(12, "EventId"),
    FD::Flag<&D::StartedByKey>(13, "StartedByKey"),
    FD::CountOf<&D::Branch>(21, "BranchSize"),
    FD::Bytes<&D::Branch>(22, "Branch", EDataFormat::UInt8),
};
static_assert(AscendingIds(ScriptDataFields));

using FS = TFieldMaker<TLcfgScriptState>;
using S = TLcfgScriptState;
constexpr TFieldDesc ScriptStateFields[] = {
    FS::List<&S::Stack>(1, "Stack"),
    FS::Flag<&S::WaitingMessage>(4, "WaitingMessage"),
    FS::Flag<&S::WaitingBattleResult>(11, "WaitingBattleResult"),
    FS::Flag<&S::WaitingMoves>(13, "WaitingMoves"),
    FS::Flag<&S::WaitingKey>(21, "WaitingKey"),
    // A one-byte chunk: the variable id travels as its low 8 bits, which is all that files of
    // other players hold. The whole id follows in its own chunk, which overrides it on reading.
    FS::Flag<&S::KeyVariable>(22, "KeyVariable"),
    FS::Flag<&S::KeyDirections>(23, "KeyDirections"),
    FS::Flag<&S::KeyDecision>(24, "KeyDecision"),
    FS::Flag<&S::KeyCancel>(25, "KeyCancel"),
    FS::Int<&S::KeyVariable>(26, "KeyVariableId"),
    FS::Int<&S::Wait>(31, "Wait"),
};
static_assert(AscendingIds(ScriptStateFields));

}  // namespace

const TRecordSchema TLcfgScriptData::Fields{"TLcfgScriptData", ScriptDataFields};
const TRecordSchema TLcfgScriptState::Fields{"TLcfgScriptState", ScriptStateFields};

// ---- Frames ---------------------------------------------------------------------------------

uint8_t TLcfgScriptData::BranchAt(int32_t Depth) const {
  // For example, with three stored bytes, Depth 3 and Depth -1 both return 0 without indexing the
  // array.
  return Depth >= 0 && size_t(Depth) < Branch.size() ? Branch[size_t(Depth)] : 0;
}

void TLcfgScriptData::SetBranch(int32_t Depth, uint8_t Value) {
  if (Depth < 0 || Depth >= BranchDepthLimit) return;
  // For example, with two bytes stored, Depth 5 grows the array to six entries, and entries 2 to 4
  // become 0.
  if (Branch.size() <= size_t(Depth)) Branch.resize(size_t(Depth) + 1, 0);
  Branch[size_t(Depth)] = Value;
}

std::function<void(int32_t)> TLcfgScriptData::BranchWriter(int32_t Depth) {
  // The callback holds only a weak pointer, so it never keeps the frame alive. Once the frame and
  // its Self_ are destroyed, lock fails and the value is dropped. The value is cut to its low 8
  // bits.
  return [Frame = std::weak_ptr<TLcfgScriptData*>(Self_), Depth](int32_t Value) {
    if (const std::shared_ptr<TLcfgScriptData*> Alive = Frame.lock()) (*Alive)->SetBranch(Depth, uint8_t(Value));
  };
}

// ---- The interpreter's saved state ----------------------------------------------------------

TLcfgScriptData* TLcfgScriptState::TopFrame() const {
  return Stack.Empty() ? nullptr : Stack.Items(Stack.Count() - 1);
}

TLcfgScriptData& TLcfgScriptState::Start(int32_t EventId, const TLcfEventScriptList& Script) {
  // Any frames and waits left from a previous run are dropped first.
  Clear();
  return Push(Script, EventId);
}

TLcfgScriptData& TLcfgScriptState::Push(const TLcfEventScriptList& Script, int32_t EventId) {
  TLcfgScriptData& Frame = Stack.Append();
  Frame.Script.Assign(Script);
  Frame.EventId = EventId;
  return Frame;
}

void TLcfgScriptState::PopFrame() {
  // The running frame is found as the last item and then removed by its id.
  if (const TLcfgScriptData* Top = TopFrame()) Stack.Delete(Top->Id);
}

void TLcfgScriptState::LoadFromStream(TByteReader& Stream) {
  TCatalogBaseItem::LoadFromStream(Stream);
  // The list keeps its frames in id order, so numbering them 1..n keeps that order.
  for (size_t I = 0; I < Stack.Count(); ++I) Stack.Items(I)->SetId(int32_t(I) + 1);
}
