// The scene commands on a small game: teleports from the map interpreter and from a parallel
// one (and what a map change does to the running-event reference), the screen erased and shown,
// battles with their request and their outcome read by the case lines, shops, inns (stay,
// refusal, a free night, a price the party cannot pay), name entry, save, menu, game over and
// the return to the title; and hostile lines that must neither crash nor hang.
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "graphics/PrismDraw.h"

namespace {

using TLine = TLcfEventScriptLine;

constexpr int32_t BattleCode = 10710, ShopCode = 10720, InnCode = 10730, NameCode = 10740;
constexpr int32_t TeleportCode = 10810, MemorizedTeleportCode = 10830, EraseCode = 11010, ShowCode = 11020;
constexpr int32_t SaveCode = 11910, MenuCode = 11950, GameOverCode = 12420, TitleCode = 12510;
constexpr int32_t EventLocationCode = 10860, ThisEvent = 10005;
constexpr int32_t TransitionFade = 0, TransitionNone = 20;

TLine Line(int32_t Code, std::vector<int32_t> Params, std::string Text = "", int32_t Indent = 0) {
  return {Code, Indent, std::move(Text), std::move(Params)};
}
TLine SetVar(int32_t Id, int32_t Value, int32_t Indent = 0) { return Line(10220, {0, Id, Id, 0, 0, Value}, "", Indent); }
TLine Teleport(int32_t MapId, int32_t X, int32_t Y) { return Line(TeleportCode, {MapId, X, Y}); }

// A branching line, then one case line per outcome (First, First + 1, ...) whose body sets
// variable 1 to 10 + the outcome, the end of the branch, and variable 2 set to 1 after it.
std::vector<TLine> WithCases(TLine Command, int32_t FirstCaseCode, int32_t Outcomes) {
  std::vector<TLine> Lines{std::move(Command)};
  for (int32_t Outcome = 0; Outcome < Outcomes; ++Outcome) {
    Lines.push_back(Line(FirstCaseCode + Outcome, {}));
    Lines.push_back(SetVar(1, 10 + Outcome, 1));
  }
  Lines.push_back(Line(FirstCaseCode + Outcomes, {}));
  Lines.push_back(SetVar(2, 1));
  return Lines;
}

TLcfEventScriptList ScriptOf(const std::vector<TLine>& Lines) {
  TLcfEventScriptList List;
  for (const TLine& L : Lines) List.Add(L);
  List.Add({});
  return List;
}

// Script services whose teleport moves the player as the field's does (the map unit is not
// loaded: only the player's place changes).
class TMovingServices : public TRecordingScriptServices {
 public:
  explicit TMovingServices(TLcfgParty& Player) : Player_(Player) {}
  void RequestTeleport(int32_t MapId, int32_t X, int32_t Y) override {
    TRecordingScriptServices::RequestTeleport(MapId, X, Y);
    Target_ = {MapId, X, Y};
  }
  void DoTeleport() override {
    TRecordingScriptServices::DoTeleport();
    Player_.MapId = Target_[0];
    Player_.X = Target_[1];
    Player_.Y = Target_[2];
  }

 private:
  TLcfgParty& Player_;
  std::array<int32_t, 3> Target_{};
};

}  // namespace

// Event 3 at (2, 2) on map 1, where the player stands at (5, 5); map 2 exists in the tree.
class SceneCommandsTest : public ScriptTest {
 protected:
  SceneCommandsTest() {
    Game.AddEvent(3, 2, 2);
    Game.MapTree.GetOrCreate(2).Name = "Map0002";
    Game.Player().X = Game.Player().Y = 5;
    Game.Enter();
  }

  TLcfgScriptState& Interpreter() { return Game.State->Interpreter; }
  bool Running() { return Interpreter().IsRunning(); }

  void StartLines(const std::vector<TLine>& Lines, int32_t EventId = 0) { Interpreter().Start(EventId, ScriptOf(Lines)); }
  // One line of the map interpreter, without the frame around it: the line that opens another
  // scene runs, and the test plays that scene's part before the script goes on.
  void StepOnce() {
    TScriptWorld W = World();
    TLcfgScripter(W, Interpreter()).Step();
  }
  void Finish(int Limit = 20) {
    for (int F = 0; F < Limit && Running(); ++F) Frame();
  }

  // Inn texts in both sets, and the currency.
  void SetInnTexts() {
    TLcfVocabulary& Words = Game.Database.Vocabulary;
    Words.Currency = "G";
    Words.Inns[0] = {"One night is ", " in all.", "Will you stay?", "Stay", "Leave"};
    Words.Inns[1] = {"A bed for ", ".", "", "Sleep", "Go"};
  }
};

// ---- Teleport --------------------------------------------------------------------------------------

// The map interpreter has the teleport carried out at once; a parallel script only asks, and
// runs on in the same frame while the field moves the player at the end of its update.
TEST_F(SceneCommandsTest, TheMapInterpreterTeleportsAtOnceAParallelScriptOnlyAsks) {
  System().SetVariable(4, 2);
  System().SetVariable(5, 7);
  System().SetVariable(6, 8);
  struct TCase {
    const char* Name;
    TLine Command;
    bool Parallel;
    std::vector<std::string> Calls;
  };
  const TCase Cases[] = {
      {"map", Teleport(2, 3, 4), false, {"RequestTeleport 2 3 4", "DoTeleport"}},
      {"map, memorized place", Line(MemorizedTeleportCode, {4, 5, 6}), false, {"RequestTeleport 2 7 8", "DoTeleport"}},
      {"parallel", Teleport(2, 3, 4), true, {"RequestTeleport 2 3 4"}},
      {"parallel, memorized place", Line(MemorizedTeleportCode, {4, 5, 6}), true, {"RequestTeleport 2 7 8"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    System().SetVariable(1, 0);
    Services.Take();
    if (Case.Parallel) {
      TLcfgScriptState Parallel;
      Parallel.Start(3, ScriptOf({Case.Command, SetVar(1, 1)}));
      TScriptWorld W = World();
      TLcfgRegularScripter(W, Parallel).RunFrame();
    } else {
      Run({Case.Command, SetVar(1, 1)});
    }
    EXPECT_EQ(Services.Take(), Case.Calls);
    EXPECT_EQ(Var(1), 1);
  }
}

// After a teleport to the same map the running event is still there for 10005; after one to
// another map no frame of the stack belongs to an event of the map in play any more.
TEST_F(SceneCommandsTest, OnlyAMapChangeTakesTheRunningEventFromEveryFrame) {
  struct TCase {
    int32_t MapId;
    int32_t EventIdAfter;
  };
  for (const TCase Case : {TCase{1, 3}, TCase{2, 0}}) {
    SCOPED_TRACE(Case.MapId);
    Game.Player().MapId = 1;
    TMovingServices Moving(Game.Player());
    TScriptWorld W{Game.World(), Message, Pool, Input_, Audio, Moving};
    Interpreter().Start(3, ScriptOf({SetVar(1, 1)}));
    Interpreter().Push(ScriptOf({Teleport(Case.MapId, 6, 6)}), 3);
    TLcfgScripter(W, Interpreter()).Step();
    EXPECT_EQ(Game.Player().MapId, Case.MapId);
    for (size_t I = 0; I < Interpreter().Stack.Count(); ++I) EXPECT_EQ(Interpreter().Stack.Items(I)->EventId, Case.EventIdAfter);
  }
}

TEST_F(SceneCommandsTest, TheRunningEventStaysReachableAfterATeleportOnItsOwnMap) {
  TMovingServices Moving(Game.Player());
  TScriptWorld W{Game.World(), Message, Pool, Input_, Audio, Moving};
  StartLines({Teleport(1, 6, 6), Line(EventLocationCode, {ThisEvent, 0, 7, 8})}, 3);
  TLcfgScripter Scripter(W, Interpreter());
  for (int I = 0; I < 3 && Running(); ++I) Scripter.Step();
  const TLcfgEventItem& Event = Game.Map().Events.ItemById(3);
  EXPECT_EQ(Event.X, 7);
  EXPECT_EQ(Event.Y, 8);
}

// ---- Erase and show the screen ---------------------------------------------------------------------

// A negative type takes the game's teleport transition (the database's, or the state's
// override); erasing a screen that is already dark does nothing more.
TEST_F(SceneCommandsTest, EraseAndShowUseTheTeleportTransitionsForANegativeType) {
  Game.Database.System.Transitions[size_t(ESystemTransition::TeleportErase)] = 7;
  Game.Database.System.Transitions[size_t(ESystemTransition::TeleportShow)] = 9;
  struct TCase {
    const char* Name;
    int32_t Code, Type;
    bool Dark;
    int32_t ShowOverride;  // -1: none
    std::vector<std::string> Calls;
  };
  const TCase Cases[] = {
      {"erase by type", EraseCode, 3, false, -1, {"EraseScreen 3"}},
      {"erase, teleport transition", EraseCode, -1, false, -1, {"EraseScreen 7"}},
      {"erase when dark", EraseCode, -1, true, -1, {}},
      {"erase by type when dark", EraseCode, TransitionFade, true, -1, {}},
      {"show by type", ShowCode, TransitionNone, false, -1, {"ShowScreen 20"}},
      {"show, teleport transition", ShowCode, -1, true, -1, {"ShowScreen 9"}},
      {"show, overridden teleport transition", ShowCode, -5, true, 12, {"ShowScreen 12"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Services.Dark = Case.Dark;
    System().TransitionOverrides.fill(TLcfgSystem::NoTransitionOverride);
    if (Case.ShowOverride >= 0) System().SetTransition(ESystemTransition::TeleportShow, uint8_t(Case.ShowOverride));
    Services.Take();
    Run({Line(Case.Code, {Case.Type})});
    EXPECT_EQ(Services.Take(), Case.Calls);
  }
}

// ---- Battle ------------------------------------------------------------------------------------

// The troop by value or by variable, the backdrop from the text, the map or the terrain under
// the player, and the three flags.
TEST_F(SceneCommandsTest, ABattleHandsTheFieldItsTroopBackdropAndFlags) {
  Game.Chips().Terrain[size_t(TLcfChipSetItem::TileIndex(TMapWorldFixture::LowerChip))] = 4;
  Game.Database.Terrains.GetOrCreate(4).Backdrop = "Meadow";
  System().SetVariable(5, 9);
  struct TCase {
    const char* Name;
    std::vector<int32_t> Params;
    std::string Text, MapBackdrop;
    int32_t Troop;
    std::string Backdrop;
    bool CanEscape, DefeatContinues, Preemptive;
  };
  const TCase Cases[] = {
      {"troop by value, terrain backdrop", {0, 7, 0, 0, 0, 0}, "Cave", "", 7, "Meadow", false, false, false},
      {"troop by variable, text backdrop", {1, 5, 1, 1, 1, 1}, "Cave", "", 9, "Cave", true, true, true},
      {"other mode: troop 0, map backdrop", {2, 5, 0, 2, 0, 0}, "Cave", "Ruins", 0, "Ruins", true, false, false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    System().BattleBackdrop = Case.MapBackdrop;
    Game.Services.Battles.clear();
    StartLines({Line(BattleCode, Case.Params, Case.Text)});
    StepOnce();
    ASSERT_EQ(Game.Services.Battles.size(), 1u);
    const TBattleRequest& Request = Game.Services.Battles.back();
    EXPECT_EQ(Request.TroopId, Case.Troop);
    EXPECT_EQ(Request.BackdropName, Case.Backdrop);
    EXPECT_EQ(Request.CanEscape, Case.CanEscape);
    EXPECT_EQ(Request.DefeatContinues, Case.DefeatContinues);
    EXPECT_EQ(Request.Preemptive, Case.Preemptive);
    EXPECT_TRUE(Request.Result);
  }
}

// The battle writes its outcome through the request; the case lines run the body that matches.
// With escape mode 1 an escape ends the script; with mode 2 it runs the escape case.
TEST_F(SceneCommandsTest, TheBattleOutcomeRunsItsCaseOrAnEscapeEndsTheScript) {
  struct TCase {
    const char* Name;
    int32_t EscapeMode;
    int32_t Outcome;
    bool Escaped;
    int32_t Body, After;  // variables 1 and 2 at the end
  };
  const TCase Cases[] = {
      {"victory", 0, 0, false, 10, 1},
      {"escape, mode 2", 2, 1, true, 11, 1},
      {"defeat", 2, 2, false, 12, 1},
      {"victory, mode 1", 1, 0, false, 10, 1},
      {"escape, mode 1", 1, 1, true, 0, 0},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    System().SetVariable(1, 0);
    System().SetVariable(2, 0);
    Services.Escaped = Case.Escaped;
    Game.Services.Battles.clear();
    StartLines(WithCases(Line(BattleCode, {0, 1, 0, Case.EscapeMode, 1, 0}), 20710, 3));
    StepOnce();
    EXPECT_EQ(Interpreter().WaitingBattleResult, Case.EscapeMode == 1);
    ASSERT_EQ(Game.Services.Battles.size(), 1u);
    Game.Services.Battles.back().Result(Case.Outcome);
    Finish();
    EXPECT_FALSE(Running());
    EXPECT_EQ(Var(1), Case.Body);
    EXPECT_EQ(Var(2), Case.After);
    EXPECT_EQ(Interpreter().WaitingBattleResult, 0);
  }
}

// ---- Shop --------------------------------------------------------------------------------------

// The goods are the parameters from the fifth on; the shop writes 1 on opening and 0 after a
// trade, and the case lines read the last.
TEST_F(SceneCommandsTest, TheShopTakesItsGoodsAndItsOutcomeRunsTheCase) {
  struct TCase {
    const char* Name;
    std::vector<int32_t> Writes;
    int32_t Body;
  };
  const TCase Cases[] = {{"nothing traded", {1}, 11}, {"traded", {1, 0}, 10}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    System().SceneId = 0;
    System().ScriptMessage = 0;
    Services.Take();
    StartLines(WithCases(Line(ShopCode, {1, 2, 0, 0, 11, 12, 13}), 20720, 2));
    StepOnce();
    EXPECT_EQ(Services.Take(), std::vector<std::string>{"OpenShop 1 2 goods 11 12 13"});
    EXPECT_EQ(System().SceneId, 3);
    EXPECT_EQ(System().ScriptMessage, 1);
    for (int32_t Value : Case.Writes) Services.Shop.Result(Value);
    System().SceneId = 0;
    Finish();
    EXPECT_EQ(Var(1), Case.Body);
    EXPECT_EQ(Var(2), 1);
  }
}

// ---- Inn ---------------------------------------------------------------------------------------

// The greeting line opens the gold window and joins greeting, price, currency and the greeting's
// end; the question follows when the set has one; the stay is shown in colour 3 when the gold
// is short. A set other than 0 or 1 speaks with set 0.
TEST_F(SceneCommandsTest, TheInnAsksWithTheTextsOfItsSetAndColoursAStayThePartyCannotPay) {
  SetInnTexts();
  struct TCase {
    const char* Name;
    int32_t Set, Price, Gold;
    std::vector<std::string> Lines;
  };
  const TCase Cases[] = {
      {"set 0", 0, 30, 100, {"\\$One night is \x01" "30G in all.", "Will you stay?", "  \\C[0]Stay", "  \\C[0]Leave"}},
      {"set 1, no question", 1, 5, 100, {"\\$A bed for \x01" "5G.", "  \\C[0]Sleep", "  \\C[0]Go"}},
      {"short of gold", 0, 30, 29, {"\\$One night is \x01" "30G in all.", "Will you stay?", "  \\C[3]Stay", "  \\C[0]Leave"}},
      {"set 7 speaks as set 0", 7, 30, 100, {"\\$One night is \x01" "30G in all.", "Will you stay?", "  \\C[0]Stay", "  \\C[0]Leave"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Message.Close();
    Party().Gold = Case.Gold;
    StartLines({Line(InnCode, {Case.Set, Case.Price})});
    StepOnce();
    EXPECT_EQ(Message.Lines(), Case.Lines);
    EXPECT_TRUE(Message.GoldCheck());
    EXPECT_EQ(Message.Price(), Case.Price);
    EXPECT_EQ(Interpreter().WaitingMessage, 1);
    EXPECT_EQ(System().ScriptMessage, 1);
  }
}

// Staying pays and runs the night; leaving (by the second choice or by cancel) costs nothing; a
// stay the party cannot pay is refused by the window, and then only leaving remains; a free
// night is taken at once, without a question.
TEST_F(SceneCommandsTest, TheInnIsPaidOnlyForAStayAndAFreeNightNeedsNoQuestion) {
  SetInnTexts();
  constexpr uint16_t Down = GameButton::Down, Decision = GameButton::Decision, Cancel = GameButton::Cancel;
  struct TCase {
    const char* Name;
    int32_t Price, Gold;
    std::vector<uint16_t> Keys;
    int32_t GoldAfter, Stays, Body;
  };
  const TCase Cases[] = {
      {"stay", 30, 100, {Decision}, 70, 1, 10},
      {"leave", 30, 100, {Down, Decision}, 100, 0, 11},
      {"cancel", 30, 100, {Cancel}, 100, 0, 11},
      {"stay refused, then cancel", 30, 20, {Decision, Cancel}, 20, 0, 11},
      {"free night", 0, 100, {}, 100, 1, 10},
      {"negative price is a free night", -40, 100, {}, 100, 1, 10},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Message.Close();
    Party().Gold = Case.Gold;
    Services.InnStays = 0;
    System().SetVariable(1, 0);
    System().SetVariable(2, 0);
    StartLines(WithCases(Line(InnCode, {0, Case.Price}), 20730, 2));
    // An earlier command at the same depth left its outcome, which the inn's must replace.
    Interpreter().TopFrame()->SetBranch(0, 1);
    Frame();
    EXPECT_EQ(Message.Exists(), !Case.Keys.empty());
    for (uint16_t Key : Case.Keys) {
      AwaitKeys();
      Frame(Key);
    }
    Finish(200);
    EXPECT_FALSE(Running());
    EXPECT_EQ(Party().Gold, Case.GoldAfter);
    EXPECT_EQ(Services.InnStays, Case.Stays);
    EXPECT_EQ(Var(1), Case.Body);
    EXPECT_EQ(Var(2), 1);
    EXPECT_FALSE(Message.GoldCheck());
  }
}

// ---- Other scenes ------------------------------------------------------------------------------

TEST_F(SceneCommandsTest, SceneCommandsHandTheirRequestAndSwitchTheScene) {
  Game.Database.System.Musics[size_t(ESystemMusic::GameOver)].Name = "Requiem";
  Game.Services.Musics.clear();
  struct TCase {
    const char* Name;
    TLine Command;
    std::vector<std::string> Calls;
    uint8_t Scene;
  };
  const TCase Cases[] = {
      {"name input", Line(NameCode, {3, 1, 1}), {"OpenNameEntry 3 1 1"}, 4},
      {"save menu", Line(SaveCode, {}), {"OpenSaveMenu"}, 5},
      {"menu", Line(MenuCode, {}), {}, 1},
      {"game over", Line(GameOverCode, {}), {"FadeOutForGameOver"}, 7},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    System().SceneId = 0;
    Services.Take();
    StartLines({Case.Command, SetVar(1, 1)});
    Frame();
    EXPECT_EQ(Services.Take(), Case.Calls);
    EXPECT_EQ(System().SceneId, Case.Scene);
    // The map's script waits while another scene plays.
    EXPECT_TRUE(Running());
  }
  EXPECT_EQ(Game.Services.Musics, std::vector<std::string>{"Requiem"});
}

TEST_F(SceneCommandsTest, ReturnToTitleStopsTheSoundAndResetsTheGame) {
  Audio.Take();
  StartLines({Line(TitleCode, {}), SetVar(1, 1)});
  EXPECT_THROW(Frame(), EPrismDrawReset);
  EXPECT_EQ(Audio.Take(), (std::vector<std::string>{"StopMusic", "StopSound"}));
  EXPECT_EQ(Var(1), 0);
}

// ---- Hostile lines ------------------------------------------------------------------------------

// Lines from a damaged game: missing parameters, wild values. None may crash or hang; each
// script ends or waits for the scene it opened.
TEST_F(SceneCommandsTest, HostileLinesNeitherCrashNorHang) {
  SetInnTexts();
  const std::vector<TLine> Hostile = {
      Line(BattleCode, {}),
      Line(BattleCode, {1, INT_MAX, 1, INT_MIN, INT_MAX, INT_MIN}),
      Line(ShopCode, {}),
      Line(ShopCode, {INT_MIN, INT_MAX, 0, 0, INT_MIN, -1, 0}),
      Line(InnCode, {INT_MIN, INT_MAX}),
      Line(InnCode, {-1, INT_MIN}),
      Line(NameCode, {INT_MIN, INT_MAX, -1}),
      Line(EraseCode, {INT_MIN}),
      Line(ShowCode, {INT_MAX}),
      Line(MemorizedTeleportCode, {INT_MIN, INT_MAX, 0}),
      Line(20710, {}, "", INT_MAX),
      Line(20731, {}, "", INT_MIN),
  };
  for (const TLine& L : Hostile) {
    SCOPED_TRACE(L.Code);
    Message.Close();
    System().SceneId = 0;
    StartLines({L});
    StepOnce();
    if (L.Code == ShopCode) Services.Shop.Result(INT_MIN);
    if (L.Code == BattleCode) Game.Services.Battles.back().Result(INT_MAX);
    System().SceneId = 0;
    for (int F = 0; F < 2000 && Message.Exists(); ++F) Frame(Message.AllTyped() && !Message.IsClosing() ? GameButton::Cancel : 0);
    Finish();
    EXPECT_FALSE(Running());
  }
}
