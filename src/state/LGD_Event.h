// The saved state of the events of the map the player is on: each is a character with its
// start request, the index into its page's own move route, and the parallel interpreter it
// owns. The map state owns the list; the map unit's event and page in force are looked up again.
#pragma once

#include <cstdint>

#include "state/LGD_Character.h"
#include "state/LGD_ScriptState.h"

struct TMapWorld;

// Triggers of an event page; a page-less event reads as TriggerNone.
enum EEventTrigger : uint8_t {
  TriggerKey = 0, TriggerPlayerTouch = 1, TriggerEventTouch = 2, TriggerAuto = 3, TriggerParallel = 4,
  TriggerNone = 5
};
// How an event page moves by itself.
enum EEventMoveType : uint8_t {
  MoveFixed = 0, MoveRandom = 1, MoveUpDown = 2, MoveLeftRight = 3, MoveTowardPlayer = 4, MoveAwayFromPlayer = 5,
  MoveOwnRoute = 6
};

// One runtime event; its id is the map event's id. It always shows the last page whose
// conditions hold, moves as that page says and starts its script when the trigger fires.
class TLcfgEventItem : public TLcfgCharacter {
 public:
  // The character's start values, then the map unit's event with this id: its position and
  // the page that holds now. "Invalid Event Name" when the unit has no such event.
  void Setup(TMapWorld& World);
  // After a load: the map event looked up again and the page chosen again (the page is not
  // saved).
  void Relink(TMapWorld& World);

  const TLcfEventItem* MapEvent = nullptr;    // not saved
  const TLcfEventPageItem* Page = nullptr;    // the page in force; none when no page holds

  int32_t PageId() const { return Page ? Page->Id : 0; }
  uint8_t PageTrigger() const { return Page ? Page->Trigger : uint8_t(TriggerNone); }

  // Chooses the page by its conditions, last page first, and takes on its look and movement
  // when it differs from the page in force.
  void RefreshPage(TMapWorld& World);
  // Asks the map interpreter to run the page script (not for an empty script).
  void Start(const TMapWorld& World);
  // Event touch: the event has stepped onto the player, or bumped into the player.
  void CheckTouchOnTile(const TMapWorld& World);
  void CheckBumpIntoPlayer(const TMapWorld& World);

  void Move(TMapWorld& World, int32_t Dir) override;
  void UpdateSelfMovement(TMapWorld& World) override;
  void UpdateSpriteDirection() override;
  void Update(TMapWorld& World) override;
  bool IsShownOnMap() const override { return Active && Page; }

  uint8_t StartRequested = 0;  // asks the map interpreter to run the page script
  int32_t CustomRouteIndex = 0;  // next command of the page's own move route
  uint8_t StartedByKey = 0;      // the last start came from the decision key
  TLcfgScriptState Interpreter;  // runs the page script when its trigger is parallel

  static const TRecordSchema Fields;
  const TRecordSchema& Describe() const override { return Fields; }

 private:
  // One autonomous step by the page's movement type; false when the type decided no step
  // (a random pause, an own route, a fixed event), so the blocked-step rules do not apply.
  bool MoveByType(TMapWorld& World);
};

class TLcfgEvent : public TCatalogOf<TLcfgEventItem> {
 public:
  TLcfgEvent() : TCatalogOf("Invalid Event Name") {}

  // RefreshPage on every event in list order, after switches, variables, items, members or
  // the timer changed.
  void RefreshAll(TMapWorld& World);
};
