// The commands that change the game's data: switches, variables, the timer, gold, items and the
// party's members. Variables take their values from a table of operand kinds; every store a
// script makes to a variable here stays within -999999..999999.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "interpreter/LGD_Scripter.h"
#include "interpreter/ScriptCommand.h"
#include "state/LGD_Character.h"
#include "state/LGD_Party.h"
#include "state/Saturate.h"

namespace {

constexpr int32_t MaxVariableValue = 999999;

// An entry of a table indexed by a script parameter; Fallback outside the table.
template <class T, size_t N>
T At(const T (&Table)[N], int32_t Index, T Fallback) {
  return Index >= 0 && size_t(Index) < N ? Table[Index] : Fallback;
}

// ---- Targets ---------------------------------------------------------------------------------

// The switches or variables a command names: p0 = 0 the one of id p1, 1 the ids p1..p2, 2 the
// one whose id variable p1 holds. Only ids a store can hold are walked, so a range that reaches
// two billion ends at the store's limit.
TLcfgSystem::TIdRange StoreTargets(const TScriptCommand& C) {
  switch (C.P(0)) {
    case 0: return TLcfgSystem::StoreRange(C.P(1), C.P(1));
    case 1: return TLcfgSystem::StoreRange(C.P(1), C.P(2));
    case 2: {
      const int32_t Id = C.System().GetVariable(C.P(1));
      return TLcfgSystem::StoreRange(Id, Id);
    }
    default: return {1, 0};
  }
}

// ---- Control switches --------------------------------------------------------------------------

using TSwitchOperation = uint8_t (*)(uint8_t Old);
constexpr TSwitchOperation SwitchOperations[] = {
    [](uint8_t) -> uint8_t { return 1; },
    [](uint8_t) -> uint8_t { return 0; },
    [](uint8_t Old) -> uint8_t { return Old == 0; },
};

// Pages are chosen again only when a switch changed: the same values choose the same pages, and
// a loop that sets a switch over and over would otherwise refresh every event each time.
void ControlSwitches(TScriptCommand& C) {
  const TSwitchOperation Operation = At(SwitchOperations, C.P(3), TSwitchOperation{});
  if (!Operation) return;
  TLcfgSystem& System = C.System();
  const TLcfgSystem::TIdRange Targets = StoreTargets(C);
  bool Changed = false;
  for (int32_t Id = Targets.First; Id <= Targets.Last; ++Id) {
    const uint8_t Old = System.GetSwitch(Id);
    System.SetSwitch(Id, Operation(Old));
    Changed |= System.GetSwitch(Id) != Old;
  }
  if (Changed) C.RefreshPages();
}

// ---- The operands of control variables ---------------------------------------------------------

// Uniform in A..B inclusive, either the larger. The span may hold up to 2^32 values, more than
// one draw of the generator gives, so a wide span is drawn as two 16-bit halves and a draw past
// its end is drawn again (each draw lands with a chance above one half).
int32_t RandomBetween(TRandom& Random, int32_t A, int32_t B) {
  const int64_t Low = std::min(A, B);
  const int64_t Span = int64_t(std::max(A, B)) - Low + 1;
  if (Span <= std::numeric_limits<int32_t>::max()) return int32_t(Low + Random.Next(int32_t(Span)));
  constexpr int32_t Half = 1 << 16;
  for (;;) {
    const int64_t Draw = int64_t(Random.Next(Half)) * Half + Random.Next(Half);
    if (Draw < Span) return int32_t(Low + Draw);
  }
}

int32_t ItemOperand(const TScriptCommand& C) {
  switch (C.P(6)) {
    case 0: return C.Party().HeldCount(C.P(5));
    case 1: return C.Party().EquippedCount(C.Actors(), C.P(5));
    default: return 0;
  }
}

using TActorValue = int32_t (*)(const TLcfgPlayerItem& Actor, const TLcfDataBase& Db);
constexpr TActorValue ActorValues[] = {
    [](const TLcfgPlayerItem& A, const TLcfDataBase&) { return A.Level; },
    [](const TLcfgPlayerItem& A, const TLcfDataBase&) { return A.Exp; },
    [](const TLcfgPlayerItem& A, const TLcfDataBase&) { return A.Hp; },
    [](const TLcfgPlayerItem& A, const TLcfDataBase&) { return A.Sp; },
    [](const TLcfgPlayerItem& A, const TLcfDataBase& Db) { return A.MaxHp(Db); },
    [](const TLcfgPlayerItem& A, const TLcfDataBase& Db) { return A.MaxSp(Db); },
    [](const TLcfgPlayerItem& A, const TLcfDataBase& Db) { return A.Attack(Db); },
    [](const TLcfgPlayerItem& A, const TLcfDataBase& Db) { return A.Defense(Db); },
    [](const TLcfgPlayerItem& A, const TLcfDataBase& Db) { return A.Spirit(Db); },
    [](const TLcfgPlayerItem& A, const TLcfDataBase& Db) { return A.Agility(Db); },
    [](const TLcfgPlayerItem& A, const TLcfDataBase&) { return A.EquipmentAt(SlotWeapon); },
    [](const TLcfgPlayerItem& A, const TLcfDataBase&) { return A.EquipmentAt(SlotShield); },
    [](const TLcfgPlayerItem& A, const TLcfDataBase&) { return A.EquipmentAt(SlotArmor); },
    [](const TLcfgPlayerItem& A, const TLcfDataBase&) { return A.EquipmentAt(SlotHelmet); },
    [](const TLcfgPlayerItem& A, const TLcfDataBase&) { return A.EquipmentAt(SlotAccessory); },
};

int32_t ActorOperand(const TScriptCommand& C) {
  const TLcfgPlayerItem& Actor = C.Actors().ItemById(C.P(5));
  const TActorValue Value = At(ActorValues, C.P(6), TActorValue{});
  return Value ? Value(Actor, C.Database()) : 0;
}

// The facing as the number pad shows it: up 8, right 6, down 2, left 4.
constexpr int32_t PadDirections[] = {8, 6, 2, 4};

using TCharacterValue = int32_t (*)(const TLcfgCharacter& Character, const TMapWorld& World);
constexpr TCharacterValue CharacterValues[] = {
    [](const TLcfgCharacter& Ch, const TMapWorld&) { return Ch.MapId; },
    [](const TLcfgCharacter& Ch, const TMapWorld&) { return Ch.X; },
    [](const TLcfgCharacter& Ch, const TMapWorld&) { return Ch.Y; },
    [](const TLcfgCharacter& Ch, const TMapWorld&) { return At(PadDirections, Ch.SpriteDirection, 0); },
    [](const TLcfgCharacter& Ch, const TMapWorld& World) { return Ch.ScreenX(World); },
    [](const TLcfgCharacter& Ch, const TMapWorld& World) { return Ch.ScreenY(World); },
};

int32_t CharacterOperand(const TScriptCommand& C) {
  const TLcfgCharacter& Character = C.Character(C.P(5));
  const TCharacterValue Value = At(CharacterValues, C.P(6), TCharacterValue{});
  return Value ? Value(Character, C.World().Map) : 0;
}

using TOtherValue = int32_t (*)(const TScriptCommand& C);
constexpr TOtherValue OtherValues[] = {
    [](const TScriptCommand& C) { return C.Party().Gold; },
    [](const TScriptCommand& C) { return C.Party().TimerSeconds(); },
    [](const TScriptCommand& C) { return C.Party().MemberCount(); },
    [](const TScriptCommand& C) { return C.System().SavesMade; },
    [](const TScriptCommand& C) { return C.Party().Battles; },
    [](const TScriptCommand& C) { return C.Party().Victories; },
    [](const TScriptCommand& C) { return C.Party().Defeats; },
    [](const TScriptCommand& C) { return C.Party().Escapes; },
    [](const TScriptCommand& C) { return C.World().Audio.CadenzaGetMidiTick(); },
};

int32_t OtherOperand(const TScriptCommand& C) {
  const TOtherValue Value = At(OtherValues, C.P(5), TOtherValue{});
  return Value ? Value(C) : 0;
}

using TMonsterValue = int32_t (*)(const TLcfgUnitItem& Monster, const TLcfDataBase& Db);
constexpr TMonsterValue MonsterValues[] = {
    [](const TLcfgUnitItem& M, const TLcfDataBase&) { return M.Hp; },
    [](const TLcfgUnitItem& M, const TLcfDataBase&) { return M.Sp; },
    [](const TLcfgUnitItem& M, const TLcfDataBase& Db) { return M.MaxHp(Db); },
    [](const TLcfgUnitItem& M, const TLcfDataBase& Db) { return M.MaxSp(Db); },
    [](const TLcfgUnitItem& M, const TLcfDataBase& Db) { return M.Attack(Db); },
    [](const TLcfgUnitItem& M, const TLcfDataBase& Db) { return M.Defense(Db); },
    [](const TLcfgUnitItem& M, const TLcfDataBase& Db) { return M.Spirit(Db); },
    [](const TLcfgUnitItem& M, const TLcfDataBase& Db) { return M.Agility(Db); },
};

// Monster p5 of the battle by its position from 0; outside a battle, or past its monsters, 0.
int32_t MonsterOperand(const TScriptCommand& C) {
  const auto Monsters = C.World().Services.Enemies();
  const int32_t Position = C.P(5);
  const TMonsterValue Value = At(MonsterValues, C.P(6), TMonsterValue{});
  if (!Value || Position < 0 || size_t(Position) >= Monsters.size() || !Monsters[size_t(Position)]) return 0;
  return Value(*Monsters[size_t(Position)], C.Database());
}

using TOperand = int32_t (*)(const TScriptCommand& C);
constexpr TOperand Operands[] = {
    [](const TScriptCommand& C) { return C.P(5); },
    [](const TScriptCommand& C) { return C.System().GetVariable(C.P(5)); },
    [](const TScriptCommand& C) { return C.System().GetVariable(C.System().GetVariable(C.P(5))); },
    [](const TScriptCommand& C) { return RandomBetween(C.World().Map.Random, C.P(5), C.P(6)); },
    ItemOperand,
    ActorOperand,
    CharacterOperand,
    OtherOperand,
    MonsterOperand,
};

// ---- Control variables -------------------------------------------------------------------------

// Divide and remainder take an operand of 0 as 1, so neither ever divides by 0.
int64_t NonZero(int64_t Value) { return Value == 0 ? 1 : Value; }

using TVariableOperation = int64_t (*)(int64_t Old, int64_t Operand);
constexpr TVariableOperation VariableOperations[] = {
    [](int64_t, int64_t Operand) { return Operand; },
    [](int64_t Old, int64_t Operand) { return Old + Operand; },
    [](int64_t Old, int64_t Operand) { return Old - Operand; },
    [](int64_t Old, int64_t Operand) { return Old * Operand; },
    [](int64_t Old, int64_t Operand) { return Old / NonZero(Operand); },
    [](int64_t Old, int64_t Operand) { return Old % NonZero(Operand); },
};

// An operand kind the table lacks gives 0.
int32_t OperandValue(const TScriptCommand& C) {
  const TOperand Operand = At(Operands, C.P(4), TOperand{});
  return Operand ? Operand(C) : 0;
}

// The operand is taken anew for every target: a range whose operand reads the range sees the
// values already stored, and a random operand is drawn once per variable.
// As for switches, pages are chosen again only when a variable changed.
void ControlVariables(TScriptCommand& C) {
  const TVariableOperation Operation = At(VariableOperations, C.P(3), TVariableOperation{});
  if (!Operation) return;
  TLcfgSystem& System = C.System();
  const TLcfgSystem::TIdRange Targets = StoreTargets(C);
  bool Changed = false;
  for (int32_t Id = Targets.First; Id <= Targets.Last; ++Id) {
    const int32_t Value = OperandValue(C);
    const int32_t Old = System.GetVariable(Id);
    System.SetVariable(Id, ClampTo(Operation(Old, Value), -MaxVariableValue, MaxVariableValue));
    Changed |= System.GetVariable(Id) != Old;
  }
  if (Changed) C.RefreshPages();
}

// ---- Timer, gold, items, party -----------------------------------------------------------------

enum ETimerAction { TimerSet, TimerStart, TimerStop };

void Timer(TScriptCommand& C) {
  TLcfgPartyInfo& Party = C.Party();
  switch (C.P(0)) {
    case TimerSet:
      // Only a constant or a variable sets the timer; another operand mode leaves it.
      if (C.P(1) == 0 || C.P(1) == 1) Party.SetTimer(C.Operand(1));
      break;
    case TimerStart: Party.StartTimer(C.P(3) != 0, C.P(4) != 0); break;
    case TimerStop: Party.StopTimer(); break;
    default: break;
  }
  C.RefreshPages();
}

enum EGainOrLose { Gain, Lose };

// No page waits on gold, so the pages are not chosen again.
void ChangeGold(TScriptCommand& C) {
  const int32_t Amount = C.Operand(1);
  if (C.P(0) == Gain) C.Party().GainGold(Amount);
  if (C.P(0) == Lose) C.Party().LoseGold(Amount);
}

// An item the database lacks never enters the inventory: the lookup raises "Invalid Item".
void ChangeItems(TScriptCommand& C) {
  const int32_t ItemId = C.Operand(1);
  const int32_t Count = C.Operand(3);
  if (C.P(0) == Gain) {
    C.Database().Items.ItemById(ItemId);
    C.Party().GainItem(ItemId, Count);
  }
  if (C.P(0) == Lose) C.Party().LoseItem(ItemId, Count);
  C.RefreshPages();
}

// An actor the game lacks never joins: the lookup raises "Invalid Hero". The player shows the
// new leader, and a party left with nobody standing ends the game on the map.
void ChangeParty(TScriptCommand& C) {
  const int32_t ActorId = C.Operand(1);
  if (C.P(0) == Gain) {
    C.Actors().ItemById(ActorId);
    C.Party().AddMember(ActorId);
  }
  if (C.P(0) == Lose) C.Party().RemoveMember(ActorId);
  C.World().Map.Player().RefreshSprite(C.World().Map);
  C.RefreshPages();
  if (C.World().OnMap()) C.World().Services.CheckGameOver();
}

constexpr TCommandEntry Commands[] = {
    {10210, ControlSwitches},
    {10220, ControlVariables},
    {10230, Timer},
    {10310, ChangeGold},
    {10320, ChangeItems},
    {10330, ChangeParty},
};

}  // namespace

std::span<const TCommandEntry> DataCommands() { return Commands; }
