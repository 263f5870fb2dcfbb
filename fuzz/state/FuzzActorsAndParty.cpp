// Any bytes given as the saved actor list or the saved party end in "Stream read error" or in
// records that keep their rules: at most four members, each once; an inventory in ascending
// order with counts 1..99 and one count and one use per entry; a level in 1..99. The rules of
// a loaded actor then answer in bounded time, and the records write back what they read.
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Player.h"

#include <algorithm>
#include <cstdlib>

namespace {

void Check(bool Holds) {
  if (!Holds) std::abort();
}

template <class T>
TBytes Written(const T& Record) {
  TByteWriter Out;
  Record.SaveToStream(Out);
  return Out.Take();
}

template <class T>
void ExpectSameAfterReload(const T& Record) {
  const TBytes First = Written(Record);
  T Again;
  TByteReader In(First);
  Again.LoadFromStream(In);
  Check(Written(Again) == First);
}

void CheckParty(const TLcfgPartyInfo& Party) {
  Check(Party.Members.size() <= size_t(TLcfgPartyInfo::MaxMembers));
  std::vector<uint16_t> Members = Party.Members;
  std::sort(Members.begin(), Members.end());
  Check(std::adjacent_find(Members.begin(), Members.end()) == Members.end());
  Check(std::adjacent_find(Party.Items.begin(), Party.Items.end(), std::greater_equal<>()) == Party.Items.end());
  Check(Party.ItemCounts.size() == Party.Items.size() && Party.ItemUses.size() == Party.Items.size());
  for (const uint8_t Count : Party.ItemCounts) Check(Count >= 1 && Count <= TLcfgPartyInfo::MaxItemCount);
}

void ExerciseActor(const TLcfDataBase& Db, TLcfgPlayerItem& Actor) {
  Check(Actor.Level >= 1 && Actor.Level <= TLcfgPlayerItem::LevelLimit);
  Check(Actor.MaxHp(Db) >= 1 && Actor.Attack(Db) >= 0);
  Actor.NextLevelExp(Db);
  Actor.GainExp(Db, Actor.Hp, nullptr);
  Actor.LoseLevels(Db, Actor.Sp);
  Actor.GainLevels(Db, Actor.AttackBonus, nullptr);
  Check(Actor.Exp >= 0 && Actor.Exp <= TLcfgPlayerItem::MaxExp);
  Check(Actor.Level >= 1 && Actor.Level <= TLcfgPlayerItem::LevelLimit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const TLcfDataBase Database;
  const TBytes Input(Data, Data + Size);

  TLcfgPartyInfo Party;
  try {
    TByteReader In(Input);
    Party.LoadFromStream(In);
    CheckParty(Party);
    ExpectSameAfterReload(Party);
  } catch (const EReadError&) {
  }

  TLcfgPlayer Actors;
  try {
    TByteReader In(Input);
    Actors.LoadFromStream(In);
  } catch (const EReadError&) {
    return 0;
  }
  ExpectSameAfterReload(Actors);
  Actors.AddMissing(Database);
  for (size_t I = 0; I < Actors.Count(); ++I)
    if (Database.Actors.Find(Actors.Items(I)->Id)) ExerciseActor(Database, *Actors.Items(I));
  return 0;
}
