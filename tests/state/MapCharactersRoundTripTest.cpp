// The map characters, the map state and the interpreter's saved state: a filled record read
// back into a fresh object gives every field again and writes the same bytes.
#include <gtest/gtest.h>

#include <functional>

#include "CodecBytes.h"
#include "RecordChecks.h"
#include "state/LGD_Event.h"
#include "state/LGD_Map.h"
#include "state/LGD_Party.h"
#include "state/LGD_ScriptState.h"
#include "state/LGD_Ship.h"

namespace {

// Every field away from its default and each a value of its own, so a chunk written from or
// read into the wrong field shows.
void FillCharacter(TLcfgCharacter& C) {
  C.Active = 0;
  C.MapId = 3;
  C.X = 17;
  C.Y = -2;
  C.Direction = 5;
  C.SpriteDirection = 1;
  C.Pattern = 3;
  C.Transparency = 4;
  C.StepRemain = 128;
  C.MoveFrequency = 7;
  C.Layer = 2;
  C.OverlapForbidden = 1;
  C.AnimationType = 5;
  C.DirectionFixed = 1;
  C.MoveSpeed = 6;
  TLcfMoveRouteItem SwitchOn, Sprite;
  SwitchOn.Code = MoveSwitchOn;
  SwitchOn.IntParam = 12;
  Sprite.Code = MoveChangeSprite;
  Sprite.SpriteName = "Bat";
  Sprite.SpriteIndex = 3;
  // Three route commands, so route items with an int parameter and with a sprite name and index
  // both go through the codec.
  C.MoveRoute.Commands.Items = {TLcfMoveRouteItem{}, SwitchOn, Sprite};
  C.MoveRoute.Repeat = 0;
  C.MoveRoute.Skippable = 1;
  C.RouteActive = 1;
  C.RouteIndex = 2;
  C.RouteDone = 1;
  C.Hidden = 1;
  C.RouteThrough = 1;
  C.AnimationPaused = 1;
  C.Through = 1;
  C.StopCount = 300;
  C.AnimCount = 9;
  C.MoveWait = 64;
  C.Jumping = 1;
  C.JumpStartX = 15;
  C.JumpStartY = -4;
  C.Running = 1;
  C.Flying = 1;
  C.CharSetName = "Hero";
  C.CharSetIndex = 6;
  C.Updated = 1;
  C.FlashRed = 31;
  C.FlashGreen = 0;
  C.FlashBlue = 12;
  C.FlashLevel = 12.5;
  C.FlashFrames = 30;
}

void FillScriptState(TLcfgScriptState& S) {
  TLcfEventScriptList Caller;
  Caller.Add({12330, 0, "", {0, 4}});
  Caller.Add({});
  TLcfEventScriptList Called;
  Called.Add({12010, 1, "", {0, 1, 0, 0, 0, 0}});
  Called.Add({10110, 2, "Welcome", {}});
  Called.Add({});
  // Start gives the bottom frame for event 5 running Caller, and Push adds Called on top, so the
  // stack holds two frames, as the event and interpreter cases check.
  TLcfgScriptData& Bottom = S.Start(5, Caller);
  Bottom.LineIndex = 1;
  Bottom.StartedByKey = 1;
  Bottom.SetBranch(0, 1);
  TLcfgScriptData& Top = S.Push(Called, 0);
  Top.LineIndex = 2;
  // BranchAt(1) must read 255 back after the round trip in the event case.
  Top.SetBranch(1, 255);
  Top.SetBranch(2, 1);
  S.WaitingMessage = 1;
  S.WaitingBattleResult = 1;
  S.WaitingMoves = 1;
  S.WaitingKey = 1;
  S.KeyVariable = 200;
  S.KeyDirections = 1;
  S.KeyDecision = 1;
  S.KeyCancel = 1;
  S.Wait = 45;
}

void FillEvent(TLcfgEventItem& E) {
  // The event is filled as a character first, with its own fields and interpreter on top.
  FillCharacter(E);
  E.StartRequested = 1;
  E.CustomRouteIndex = 4;
  E.StartedByKey = 1;
  FillScriptState(E.Interpreter);
}

TLcfgParty FilledParty() {
  TLcfgParty P;
  FillCharacter(P);
  P.Boarding = 1;
  P.Aboard = 1;
  P.VehicleKind = 2;
  P.Alighting = 1;
  P.FootSpeed = 3;
  P.MenuRequested = 1;
  P.ViewFollows = 0;
  P.AnchorX = 2048;
  P.AnchorY = 1536;
  P.AnchorTargetX = 2560;
  P.AnchorTargetY = 1280;
  P.AnchorStep = 32;
  P.EncounterCount = 1700;
  P.EncounterRequested = 1;
  P.MapSaveCounter = 14;
  P.DataSaveCounter = 88;
  return P;
}

void FillShip(TLcfgShip& S) {
  FillCharacter(S);
  S.RiseCount = 200;
  S.SinkCount = 56;
  S.GraphicName = "Raft";
  S.GraphicIndex = 4;
  // A vehicle shows the sprite in use, and a load shows it again.
  S.ShowGraphicInUse();
}

TLcfgMap FilledMap() {
  TLcfgMap M;
  M.ScrollX = 1024;
  M.ScrollY = -16;
  M.EncounterSteps = 0;
  M.ChipSetId = 3;
  // Event 1 is filled in full and event 4 sets only X, so the list holds two items with a gap in
  // ids, checked after the load.
  FillEvent(M.Events.GetOrCreate(1));
  M.Events.GetOrCreate(4).X = 6;
  M.SubstituteTile(0, 3, 7);
  M.SubstituteTile(1, 0, 143);
  M.PanoramaName = "Clouds";
  M.PanoramaScrollH = 1;
  M.PanoramaScrollV = 1;
  M.PanoramaAutoH = 1;
  M.PanoramaSpeedH = -8;
  M.PanoramaAutoV = 1;
  M.PanoramaSpeedV = 2;
  return M;
}

void ExpectRoundTrip(const TCatalogBaseItem& Filled, TCatalogBaseItem& Fresh) {
  // The chunk check runs on the filled record before the load; then saving the loaded copy must
  // give the same bytes, and ExpectSameFields compares it field by field.
  ExpectEveryChunkWritten(Filled);
  const TBytes Written = SavedBytes(Filled);
  LoadBytes(Fresh, Written);
  // Describe().Name labels a failure with the record's name.
  EXPECT_EQ(SavedBytes(Fresh), Written) << Filled.Describe().Name;
  ExpectSameFields(Filled, Fresh);
}

}  // namespace

TEST(MapCharactersRoundTrip, FilledRecordsComeBackWhole) {
  // One default database, shared by the vehicle cases, is passed to each TLcfgShip at construction
  // together with its kind.
  const TLcfDataBase Database;
  const struct {
    const char* Name;
    std::function<void()> Check;
  } Cases[] = {
      {"character",
       [] {
         TLcfgCharacter Filled, Fresh;
         FillCharacter(Filled);
         ExpectRoundTrip(Filled, Fresh);
       }},
      {"party",
       [] {
         TLcfgParty Fresh;
         ExpectRoundTrip(FilledParty(), Fresh);
       }},
      {"vehicles",
       [&Database] {
         // Each kind gets its own filled and fresh pair, because the kind is set at construction.
         for (EVehicleKind Kind : {EVehicleKind::Boat, EVehicleKind::Ship, EVehicleKind::Airship}) {
           TLcfgShip Filled(Kind, Database), Fresh(Kind, Database);
           FillShip(Filled);
           ExpectRoundTrip(Filled, Fresh);
         }
       }},
      {"event",
       [] {
         TLcfgEventItem Filled, Fresh;
         FillEvent(Filled);
         ExpectRoundTrip(Filled, Fresh);
         // Both frames come back: the caller and the pushed script.
         ASSERT_EQ(Fresh.Interpreter.Stack.Count(), 2u);
         EXPECT_EQ(Fresh.Interpreter.TopFrame()->Script, Filled.Interpreter.TopFrame()->Script);
         // 255 is the branch value FillScriptState stored at index 1 of the top frame.
         EXPECT_EQ(Fresh.Interpreter.TopFrame()->BranchAt(1), 255);
       }},
      {"map",
       [] {
         const TLcfgMap Filled = FilledMap();
         TLcfgMap Fresh;
         ExpectRoundTrip(Filled, Fresh);
         ASSERT_EQ(Fresh.Events.Count(), 2u);
         ExpectSameFields(Filled.Events.ItemById(1), Fresh.Events.ItemById(1));
         EXPECT_EQ(Fresh.Events.ItemById(4).X, 6);
       }},
      {"interpreter",
       [] {
         TLcfgScriptState Filled, Fresh;
         FillScriptState(Filled);
         ExpectRoundTrip(Filled, Fresh);
         ASSERT_EQ(Fresh.Stack.Count(), 2u);
         // The chunk check is also run on the first stack item itself, then each frame is compared
         // with its loaded copy.
         ExpectEveryChunkWritten(*Filled.Stack.Items(0));
         for (size_t I = 0; I < 2; ++I) ExpectSameFields(*Filled.Stack.Items(I), *Fresh.Stack.Items(I));
       }},
  };
  for (const auto& C : Cases) {
    // SCOPED_TRACE labels every failure inside with the case name.
    SCOPED_TRACE(C.Name);
    C.Check();
  }
}
