// What the party owns and has done: its members in order, the inventory, the gold, the countdown
// timer and the counters of battles and steps. The save data owns the one object; the faces of
// the party slots belong to whoever draws them, which reloads them when the members change.
#pragma once

#include "data/Catalog.h"
#include "state/LGD_Player.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TMapWorld;

class TLcfgPartyInfo : public TCatalogBaseItem {
 public:
  static constexpr int32_t MaxMembers = 4;
  static constexpr int32_t MaxItemCount = 99;
  static constexpr int32_t MaxGold = 999999;
  static constexpr int32_t FramesPerSecond = 60;
  static constexpr int32_t MaxTimer = 100 * FramesPerSecond * 60 - 1;  // 99:59 and 59 frames

  // Saved fields. The three inventory arrays always have one entry per inventory entry.
  std::vector<uint16_t> Members;  // actor ids; slot 0 leads
  std::vector<uint16_t> Items;    // item ids, ascending, each once
  TBytes ItemCounts;              // copies held, 1..99
  TBytes ItemUses;                // uses already spent of one copy of a multi-use item
  int32_t Gold = 0;
  int32_t Timer = 0;  // frames left
  bool TimerActive = false, TimerVisible = false, TimerInBattle = false;
  int32_t Battles = 0, Victories = 0, Defeats = 0, Escapes = 0;
  int32_t Turns = 0;  // of the current or the last battle
  int32_t Steps = 0;

  // A new game: the database's starting party (ids beyond its actors skipped), nothing else.
  void Reset(const TLcfDataBase& Db);
  // A save whose party breaks the record's rules is refused as damaged ("Stream read error"):
  // a count that disagrees with its array, more than four members, an id twice, an inventory
  // count outside 1..99. Entries saved out of order are sorted.
  void LoadFromStream(TByteReader& Stream) override;

  int32_t MemberCount() const { return int32_t(Members.size()); }
  // 0 outside the party.
  int32_t MemberId(int32_t Slot) const;
  bool IsMember(int32_t ActorId) const;
  // False when the party is full, the actor is a member already, or 16 bits cannot hold the id.
  bool AddMember(int32_t ActorId);
  // The slot the actor left, whose later members have moved one slot forward; -1 for an actor
  // that was no member.
  int32_t RemoveMember(int32_t ActorId);
  // The actor of a party slot; nothing outside the party, "Invalid Hero" for a member the list lacks.
  TLcfgPlayerItem* GetMember(const TLcfgPlayer& Actors, int32_t Slot) const;

  // Where the face of a party slot lies: the 48 x 48 cell of its picture in the "data" folder.
  // Nothing outside the party. Whoever draws the faces loads them from here when members change.
  struct TFaceCell {
    std::string FileName;
    int32_t X = 0, Y = 0;
  };
  static constexpr int32_t FaceSize = 48;
  std::optional<TFaceCell> FaceCell(const TLcfDataBase& Db, const TLcfgPlayer& Actors, int32_t Slot) const;

  // Positions count inventory entries from 0 in ascending id order; 0 outside.
  int32_t ItemEntryCount() const { return int32_t(Items.size()); }
  int32_t GetItemId(int32_t Position) const;
  int32_t GetItemCount(int32_t Position) const;
  int32_t GetItemUses(int32_t Position) const;
  int32_t HeldCount(int32_t ItemId) const;
  // Slots of the members' equipment holding ItemId, over every member and slot.
  int32_t EquippedCount(const TLcfgPlayer& Actors, int32_t ItemId) const;
  // Held or equipped.
  bool HasItem(const TLcfgPlayer& Actors, int32_t ItemId) const {
    return HeldCount(ItemId) > 0 || EquippedCount(Actors, ItemId) > 0;
  }
  // Counts stop at 99. Item 0, ids 16 bits cannot hold and counts below 1 change nothing.
  void GainItem(int32_t ItemId, int32_t Count);
  // Losing any copies starts the uses of the next copy afresh; an entry left with none goes.
  void LoseItem(int32_t ItemId, int32_t Count);
  // One use of a copy: a copy whose uses are spent is lost. Items of unlimited use, and items not
  // held, change nothing.
  void UseItemOnce(const TLcfDataBase& Db, int32_t ItemId);
  // Whether the item may be chosen for use in the scene now running (menu or battle).
  bool IsItemUsable(const TUnitWorld& World, int32_t ItemId) const;

  // Gold stays within 0..999999.
  void GainGold(int32_t Amount);
  void LoseGold(int32_t Amount);

  // The extra 59 frames keep the shown seconds at the set value for a whole second.
  void SetTimer(int32_t Seconds);
  void StartTimer(bool Visible, bool InBattle);
  // The frames left stay.
  void StopTimer();
  int32_t TimerSeconds() const { return Timer / FramesPerSecond; }
  // One frame of the countdown. Each second passed has the map's events re-check their pages
  // (a page may wait for the timer); at 0 seconds the timer stops, the last frames left in it.
  void UpdateTimer(TMapWorld& World);

  // The counters stop at their largest value rather than wrap.
  void CountBattle() { Count(Battles); }
  void CountVictory() { Count(Victories); }
  void CountDefeat() { Count(Defeats); }
  void CountEscape() { Count(Escapes); }
  void NextTurn() { Count(Turns); }
  void ResetTurns() { Turns = 0; }
  void CountStep() { Count(Steps); }
  // The battle-turn condition: turn First exactly when Interval is 0, else turn First and every
  // Interval turns after it.
  bool IsTurn(int32_t Interval, int32_t First) const;

  // Party figures for battle. An empty party averages 1 and has a damage rate of 0.
  int32_t AverageAgility(const TLcfDataBase& Db, const TLcfgPlayer& Actors) const;
  int32_t AverageLevel(const TLcfgPlayer& Actors) const;
  // 0 at full HP and SP, up to 100 drained; HP weigh twice.
  int32_t DamageRate(const TLcfDataBase& Db, const TLcfgPlayer& Actors) const;
  // Some member can be given a command.
  bool CanAnyoneAct(const TLcfDataBase& Db, const TLcfgPlayer& Actors) const;

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }

 private:
  // The inventory position of ItemId, or -1.
  int32_t ItemPosition(int32_t ItemId) const;
  void RemoveEntry(size_t Position);
  static void Count(int32_t& Counter);
  void SortInventory();
  // The members' actors in party order.
  std::vector<const TLcfgPlayerItem*> MemberActors(const TLcfgPlayer& Actors) const;
};
