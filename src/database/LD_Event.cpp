/*
 * Reads and writes the byte form of event scripts and move routes, and declares the field tables
 * of move routes, page conditions, map event pages, map events and common events. A script decodes
 * into lines of code, indent, text and parameters. A route command decodes by its code: only codes
 * 32 to 35 carry values, and encoding must follow the same cases as ReadMoveCommand. Each table
 * gives every field its id, its name and, where one is given, its default, and a static_assert
 * checks at compile time that the ids ascend.
 */
#include "database/LD_Event.h"

namespace {

// The one message shared by Lines and Command for any index past the end.
constexpr const char* NoSuchEntry = "List index out of bounds";

}  // namespace

// ---- Scripts --------------------------------------------------------------------------------

const TLcfEventScriptLine& TLcfEventScriptList::Lines(size_t Index) const {
  // Index is unsigned, so a negative number converted to size_t lands far past the end and this
  // one check rejects it.
  if (Index >= Items.size()) throw ELcfError(NoSuchEntry);
  return Items[Index];
}

void TLcfEventScriptList::Decode(TByteReader& In) {
  // Decoding replaces the lines rather than adding to them, and runs until the reader ends, so In
  // must end exactly where the script's bytes end. A code-0 line is read like any other line and
  // does not stop the loop.
  Items.clear();
  while (!In.AtEnd()) {
    TLcfEventScriptLine& Line = Items.emplace_back();
    Line.Code = In.BerInt();
    Line.Indent = In.BerInt();
    Line.Text = In.BerString();
    const uint32_t N = In.Ber();
    // Each parameter takes at least one byte: a count the data cannot hold is damage.
    if (N > In.Remaining()) In.Fail();
    Line.Params.resize(N);
    for (int32_t& P : Line.Params) P = In.BerInt();
  }
}

void TLcfEventScriptList::Encode(TByteWriter& Out) const {
  // The four parts are written in Decode's order, with no line count before them, so whoever reads
  // these bytes must know their length; each table below pairs an EncodedSize field with its
  // Encoded field for this reason.
  for (const TLcfEventScriptLine& Line : Items) {
    Out.BerInt(Line.Code);
    Out.BerInt(Line.Indent);
    Out.BerString(Line.Text);
    Out.Ber(uint32_t(Line.Params.size()));
    for (int32_t P : Line.Params) Out.BerInt(P);
  }
}

// ---- Move routes ----------------------------------------------------------------------------

namespace {

// Reads the code, then only what that code carries: a switch id for 32 and 33, a name and an index
// for 34, a name and three numbers for 35. Any other code, known or not, is the code alone. Encode
// must keep the same cases in the same order, or written routes will not read back.
TLcfMoveRouteItem ReadMoveCommand(TByteReader& In) {
  TLcfMoveRouteItem C;
  C.Code = In.BerInt();
  switch (C.Code) {
    case MoveSwitchOn:
    case MoveSwitchOff:
      C.IntParam = In.BerInt();
      break;
    case MoveChangeSprite:
      C.SpriteName = In.BerString();
      C.SpriteIndex = In.BerInt();
      break;
    case MovePlaySound:
      C.SoundName = In.BerString();
      C.Volume = In.BerInt();
      C.Tempo = In.BerInt();
      C.Balance = In.BerInt();
      break;
    default:
      break;
  }
  return C;
}

}  // namespace

void TLcfMoveCommandList::Decode(TByteReader& In) {
  // Like scripts, commands are read until the reader ends.
  Items.clear();
  while (!In.AtEnd()) Items.push_back(ReadMoveCommand(In));
}

// Reads in a reader of its own and notes the position after each whole command. The read error
// from a command cut short ends the loop, and the last noted position is the result. Example: if
// the first command ends at position 2 and the second is cut after its code, the result is 2.
// Empty bytes give 0. Any exception other than EReadError is not caught here.
size_t TLcfMoveCommandList::WholeCommandBytes(std::span<const uint8_t> Bytes) {
  TByteReader In(Bytes);
  size_t Whole = 0;
  try {
    while (!In.AtEnd()) {
      ReadMoveCommand(In);
      Whole = In.Position();
    }
  } catch (const EReadError&) {
  }
  return Whole;
}

void TLcfMoveCommandList::Encode(TByteWriter& Out) const {
  for (const TLcfMoveRouteItem& C : Items) {
    Out.BerInt(C.Code);
    switch (C.Code) {
      case MoveSwitchOn:
      case MoveSwitchOff:
        Out.BerInt(C.IntParam);
        break;
      case MoveChangeSprite:
        Out.BerString(C.SpriteName);
        Out.BerInt(C.SpriteIndex);
        break;
      case MovePlaySound:
        Out.BerString(C.SoundName);
        Out.BerInt(C.Volume);
        Out.BerInt(C.Tempo);
        Out.BerInt(C.Balance);
        break;
      default:
        break;
    }
  }
}

const TLcfMoveRouteItem& TLcfMoveRoute::Command(size_t Index) const {
  if (Index >= Commands.Items.size()) throw ELcfError(NoSuchEntry);
  return Commands.Items[Index];
}

void TLcfMoveRoute::SetData(std::span<const uint8_t> Data) {
  // The reader covers only Data, so decoding stops at its end.
  TByteReader In(Data);
  Commands.Decode(In);
}

TBytes TLcfMoveRoute::Data() const {
  TByteWriter Out;
  Commands.Encode(Out);
  return Out.Take();
}

bool TLcfMoveRoute::SameCodes(const TLcfMoveRoute& Other) const {
  // The four-iterator std::equal also compares lengths, so a route that is a prefix of the other
  // does not match.
  return std::equal(Commands.Items.begin(), Commands.Items.end(), Other.Commands.Items.begin(), Other.Commands.Items.end(),
                    [](const TLcfMoveRouteItem& A, const TLcfMoveRouteItem& B) { return A.Code == B.Code; });
}

// ---- Tables ---------------------------------------------------------------------------------

namespace {

using FR = TFieldMaker<TLcfMoveRoute>;
using MR = TLcfMoveRoute;
// Both the size field 11 and the data field 12 refer to Commands. Repeat's default of 1 matches
// its member initializer.
constexpr TFieldDesc MoveRouteFields[] = {
    FR::EncodedSize<&MR::Commands>(11, "DataSize"),
    FR::Encoded<&MR::Commands>(12, "Data", EDataFormat::MoveRoute),
    FR::Flag<&MR::Repeat>(21, "Repeat", 1),
    FR::Flag<&MR::Skippable>(22, "Skippable"),
};
static_assert(AscendingIds(MoveRouteFields));

using FC = TFieldMaker<TLcfEventCondition>;
using EC = TLcfEventCondition;
// Each default here matches its member's initial value except ActorId: its default is 0, while
// ClearedTo sets 1.
constexpr TFieldDesc ConditionFields[] = {
    FC::Fixed<&EC::Flags>(1, "Flags"),
    FC::Int<&EC::SwitchA>(2, "SwitchA", 1),
    FC::Int<&EC::SwitchB>(3, "SwitchB", 1),
    FC::Int<&EC::VariableId>(4, "VariableId", 1),
    FC::Int<&EC::VariableValue>(5, "VariableValue"),
    FC::Int<&EC::ItemId>(6, "ItemId", 1),
    FC::Int<&EC::ActorId>(7, "ActorId", 0).ClearedTo(1),
    FC::Int<&EC::TimerSeconds>(8, "TimerSeconds"),
};
static_assert(AscendingIds(ConditionFields));

using FP = TFieldMaker<TLcfEventPageItem>;
using EP = TLcfEventPageItem;
// With EmptyScriptBytes as its default, a page with no Script field decodes to one end line. The
// defaults for Direction 2, Pattern 1, MoveFrequency 3 and MoveSpeed 3 match the member
// initializers.
constexpr TFieldDesc PageFields[] = {
    FP::Record<&EP::Condition>(2, "Condition"),
    FP::Text<&EP::CharSetName>(21, "CharSetName").OmitEmpty(),
    FP::Int<&EP::CharSetIndex>(22, "CharSetIndex"),
    FP::Fixed<&EP::Direction>(23, "Direction", 2),
    FP::Int<&EP::Pattern>(24, "Pattern", 1),
    FP::Fixed<&EP::Transparent>(25, "Transparent"),
    FP::Fixed<&EP::MoveType>(31, "MoveType"),
    FP::Int<&EP::MoveFrequency>(32, "MoveFrequency", 3),
    FP::Fixed<&EP::Trigger>(33, "Trigger"),
    FP::Fixed<&EP::Layer>(34, "Layer"),
    FP::Fixed<&EP::OverlapForbidden>(35, "OverlapForbidden"),
    FP::Fixed<&EP::AnimationType>(36, "AnimationType"),
    FP::Int<&EP::MoveSpeed>(37, "MoveSpeed", 3),
    FP::Record<&EP::MoveRoute>(41, "MoveRoute"),
    FP::EncodedSize<&EP::Script>(51, "ScriptSize"),
    FP::Encoded<&EP::Script>(52, "Script", EDataFormat::Script).DefaultBytes(EmptyScriptBytes),
};
static_assert(AscendingIds(PageFields));

using FE = TFieldMaker<TLcfEventItem>;
using EV = TLcfEventItem;
// Pages is given one default item, in the same way the database gives its lists one.
constexpr TFieldDesc EventFields[] = {
    FE::Text<&EV::Name>(1, "Name").OmitEmpty(),
    FE::Int<&EV::X>(2, "X"),
    FE::Int<&EV::Y>(3, "Y"),
    FE::List<&EV::Pages>(5, "Pages").DefaultItems(1),
};
static_assert(AscendingIds(EventFields));

using FCE = TFieldMaker<TLcfCommonEventItem>;
using CE = TLcfCommonEventItem;
// Trigger defaults to CommonCalled (5), the member's initial value. The script defaults to the
// empty script, as on map event pages.
constexpr TFieldDesc CommonEventFields[] = {
    FCE::Text<&CE::Name>(1, "Name").OmitEmpty(),
    FCE::Fixed<&CE::Trigger>(11, "Trigger", CommonCalled),
    FCE::Flag<&CE::UseSwitch>(12, "UseSwitch"),
    FCE::Int<&CE::SwitchId>(13, "SwitchId", 1),
    FCE::EncodedSize<&CE::Script>(21, "ScriptSize"),
    FCE::Encoded<&CE::Script>(22, "Script", EDataFormat::Script).DefaultBytes(EmptyScriptBytes),
};
static_assert(AscendingIds(CommonEventFields));

}  // namespace

// Each schema carries its class's name and the table above it. A field added out of id order stops
// the build at that table's static_assert.
const TRecordSchema TLcfMoveRoute::Fields{"TLcfMoveRoute", MoveRouteFields};
const TRecordSchema TLcfEventCondition::Fields{"TLcfEventCondition", ConditionFields};
const TRecordSchema TLcfEventPageItem::Fields{"TLcfEventPageItem", PageFields};
const TRecordSchema TLcfEventItem::Fields{"TLcfEventItem", EventFields};
const TRecordSchema TLcfCommonEventItem::Fields{"TLcfCommonEventItem", CommonEventFields};
