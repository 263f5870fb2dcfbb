// The actor list and the party record written with every field away from its Clear value, read
// into fresh objects and written again: the same bytes, and every saved field back.
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Player.h"

#include <gtest/gtest.h>

#include <tuple>

#include "CodecBytes.h"

namespace {

auto SavedFields(const TLcfgPartyInfo& P) {
  return std::tie(P.Members, P.Items, P.ItemCounts, P.ItemUses, P.Gold, P.Timer, P.TimerActive, P.TimerVisible,
                  P.TimerInBattle, P.Battles, P.Victories, P.Defeats, P.Escapes, P.Turns, P.Steps);
}

auto SavedFields(const TLcfgPlayerItem& A) {
  return std::tie(A.Id, A.NameOverride, A.TitleOverride, A.CharSetOverride.Name, A.CharSetOverride.Index,
                  A.CharSetOverride.Transparency, A.FaceOverride.Name, A.FaceOverride.Index, A.Level, A.Exp,
                  A.MaxHpBonus, A.MaxSpBonus, A.AttackBonus, A.DefenseBonus, A.SpiritBonus, A.AgilityBonus,
                  A.Skills, A.Equipment, A.Hp, A.Sp, A.StateTurns);
}

bool SameFields(const TLcfgPartyInfo& A, const TLcfgPartyInfo& B) { return SavedFields(A) == SavedFields(B); }

bool SameFields(const TLcfgPlayer& A, const TLcfgPlayer& B) {
  if (A.Count() != B.Count()) return false;
  for (size_t I = 0; I < A.Count(); ++I)
    if (SavedFields(*A.Items(I)) != SavedFields(*B.Items(I))) return false;
  return true;
}

void Fill(TLcfgPartyInfo& P) {
  P.Members = {4, 1, 300};
  P.Items = {3, 17, 1000};
  P.ItemCounts = {1, 99, 12};
  P.ItemUses = {0, 2, 1};
  P.Gold = 999999;
  P.Timer = 359999;
  P.TimerActive = P.TimerVisible = P.TimerInBattle = true;
  P.Battles = 40;
  P.Victories = 30;
  P.Defeats = 3;
  P.Escapes = 7;
  P.Turns = 12;
  P.Steps = 2000000;
}

void Fill(TLcfgPlayer& L) {
  TLcfgPlayerItem& A = L.GetOrCreate(1);
  A.NameOverride = "Ann";
  A.TitleOverride = "";
  A.CharSetOverride = {"Hero2", 3, 3};
  A.FaceOverride = {"Faces", 5};
  A.Level = 99;
  A.Exp = 999999;
  A.MaxHpBonus = -999;
  A.MaxSpBonus = 999;
  A.AttackBonus = 1;
  A.DefenseBonus = -2;
  A.SpiritBonus = 3;
  A.AgilityBonus = -4;
  A.Skills = {1, 7, 300};
  A.Equipment = {1, 2, 3, 4, 65535};
  A.Hp = 0;
  A.Sp = 999;
  A.StateTurns = {1, 0, 0, 65535};

  // A gap in the ids: the list keeps what the save holds.
  TLcfgPlayerItem& B = L.GetOrCreate(3);
  B.Level = 2;
  B.Hp = 45;
}

template <class T>
class SavedActorsAndParty : public ::testing::Test {};
using SavedTypes = ::testing::Types<TLcfgPartyInfo, TLcfgPlayer>;
TYPED_TEST_SUITE(SavedActorsAndParty, SavedTypes);

TYPED_TEST(SavedActorsAndParty, FilledObjectReadsBackFieldForFieldAndByteForByte) {
  TypeParam Filled;
  Fill(Filled);
  const TBytes Written = SavedBytes(Filled);

  TypeParam Fresh;
  LoadBytes(Fresh, Written);
  EXPECT_TRUE(SameFields(Fresh, Filled));
  EXPECT_EQ(SavedBytes(Fresh), Written);

  TypeParam Cleared;
  EXPECT_FALSE(SameFields(Cleared, Filled));
  // A second load into the same object starts from cleared fields, not from the first load.
  LoadBytes(Fresh, SavedBytes(Cleared));
  EXPECT_TRUE(SameFields(Fresh, Cleared));
}

}  // namespace
