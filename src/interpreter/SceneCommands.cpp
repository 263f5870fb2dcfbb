// The commands that take the player somewhere else: a teleport, the screen erased and shown
// around one, and the scenes a script opens (battle, shop, inn, name entry, save, menu, game
// over) or the return to the title. A scene that answers (battle, shop, inn) writes its outcome
// into the branch slot of the line's depth through a writer that finds the frame again by
// identity, so an outcome arriving after the frame has ended is dropped, never written into
// freed memory; the case lines that follow compare it.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "graphics/PrismDraw.h"
#include "interpreter/LGD_Scripter.h"
#include "interpreter/ScriptCommand.h"

namespace {

// The scene ids a script switches to.
constexpr uint8_t MenuScene = 1, ShopScene = 3, NameScene = 4, SaveScene = 5, GameOverScene = 7;

// Where a battle's backdrop comes from: the line's text, else the map's or the terrain's.
constexpr int32_t BackdropFromText = 1;
// The escape mode whose escape ends the script instead of running the escape case.
constexpr int32_t EscapeEndsScript = 1;
// The outcomes that the case lines compare: a battle's, a shop's and an inn's.
enum EBattleOutcome : int32_t { Won, Escaped, Lost };
enum EShopOutcome : int32_t { Traded, NotTraded };
enum EInnOutcome : uint8_t { Stayed, NotStayed };
// The inn's cancel key takes its second choice.
constexpr int32_t InnCancelChoice = 2;
// The stay is offered in the colour of what the party cannot pay, or in the normal colour.
constexpr const char* ShortOfGoldColour = "\\C[3]";
constexpr const char* NormalColour = "\\C[0]";
// The first line of the inn: the gold window ("\$"), the greeting, a thin space, then the price,
// the currency and the greeting's end.
constexpr char ThinSpace = 0x01;

// A troop's battle page opens no other scene: the battle would be left half-fought, its result
// going nowhere. A command that branches leaves no outcome, so none of its cases runs. Game over
// and the return to the title work there too: the battle ends when it finds the game-over scene,
// and the return resets the whole game, the battle with it.
bool InBattle(const TScriptCommand& C) { return C.World().Services.Battle() != nullptr; }
constexpr uint8_t NoOutcome = 255;

bool SkippedInBattle(TScriptCommand& C) {
  if (!InBattle(C)) return false;
  C.Frame.SetBranch(C.Depth(), NoOutcome);
  return true;
}

// ---- The result of another scene -------------------------------------------------------------

// The slot exists from now on, as saves made while the other scene runs record it; its value
// stays until the outcome arrives.
std::function<void(int32_t)> ResultWriter(TScriptCommand& C) {
  C.Frame.SetBranch(C.Depth(), C.Frame.BranchAt(C.Depth()));
  return C.Frame.BranchWriter(C.Depth());
}

template <auto Outcome>
void OutcomeCase(TScriptCommand& C) {
  C.Case(Outcome);
}

// ---- Teleport ----------------------------------------------------------------------------------

// The frames on the stack belonged to events of the map that was left: none of them is reached
// by the running-event reference any more.
void ForgetEvents(TLcfgScriptState& State) {
  for (size_t I = 0; I < State.Stack.Count(); ++I) State.Stack.Items(I)->EventId = 0;
}

// A parallel script only asks: the field carries the teleport out at the end of its update, and
// the script runs on in this frame. The map interpreter has it carried out at once.
void TeleportTo(TScriptCommand& C, int32_t MapId, int32_t X, int32_t Y) {
  TScriptServices& Services = C.World().Services;
  Services.RequestTeleport(MapId, X, Y);
  if (!C.Scripter.IsMapInterpreter()) return;
  const int32_t MapBefore = C.World().State().Player.MapId;
  Services.DoTeleport();
  if (C.World().State().Player.MapId != MapBefore) ForgetEvents(C.Scripter.State());
}

void Teleport(TScriptCommand& C) { TeleportTo(C, C.P(0), C.P(1), C.P(2)); }

void TeleportToMemorized(TScriptCommand& C) {
  const TLcfgSystem& System = C.System();
  TeleportTo(C, System.GetVariable(C.P(0)), System.GetVariable(C.P(1)), System.GetVariable(C.P(2)));
}

// ---- Screen ------------------------------------------------------------------------------------

// A negative type stands for the game's own teleport transition.
int32_t TransitionType(const TScriptCommand& C, ESystemTransition Teleport) {
  return C.P(0) < 0 ? C.System().GetTransition(Teleport) : C.P(0);
}

void EraseScreen(TScriptCommand& C) {
  C.World().Message.Close();
  if (C.World().Services.ScreenDark()) return;
  C.World().Services.EraseScreen(TransitionType(C, ESystemTransition::TeleportErase));
}

void ShowScreen(TScriptCommand& C) {
  C.World().Message.Close();
  C.World().Services.ShowScreen(TransitionType(C, ESystemTransition::TeleportShow));
}

// ---- Battle ------------------------------------------------------------------------------------

// The backdrop the map gives, else the one of the terrain the player stands on.
std::string MapBackdrop(const TScriptCommand& C) {
  const TLcfgSystem& System = C.System();
  if (!System.BattleBackdrop.empty()) return System.BattleBackdrop;
  const TMapWorld& Map = C.World().Map;
  // Terrain 0 is a tile outside the chipset's tables: no terrain, no backdrop.
  const int32_t Terrain = Map.Player().TerrainId(Map);
  const TLcfGroundItem* Ground = Terrain > 0 ? C.Database().Terrains.Find(Terrain) : nullptr;
  return Ground ? Ground->Backdrop : std::string();
}

void Battle(TScriptCommand& C) {
  if (SkippedInBattle(C)) return;
  TBattleRequest Request;
  Request.TroopId = C.Operand(0);
  Request.BackdropName = C.P(2) == BackdropFromText ? C.Text() : MapBackdrop(C);
  Request.CanEscape = C.P(3) > 0;
  Request.DefeatContinues = C.P(4) > 0;
  Request.Preemptive = C.P(5) != 0;
  Request.Result = ResultWriter(C);
  C.World().Map.Services.StartBattle(Request);
  C.Scripter.State().WaitingBattleResult = C.P(3) == EscapeEndsScript;
}

// ---- Shop and inn ------------------------------------------------------------------------------

void Shop(TScriptCommand& C) {
  if (SkippedInBattle(C)) return;
  C.System().ScriptMessage = 1;
  TShopRequest Request;
  Request.ShopType = C.P(0);
  Request.MessageSet = C.P(1);
  // The goods fill the line from its fifth parameter on.
  for (int32_t I = 4; I < C.Line.ParamCount(); ++I) Request.Goods.push_back(C.P(I));
  Request.Result = ResultWriter(C);
  C.World().Message.Close();
  C.World().Services.OpenShop(std::move(Request));
  C.System().SceneId = ShopScene;
}

// The inn's texts of the line's set; a set the vocabulary lacks speaks with the first set.
const TLcfVocabularyInn& InnTexts(const TScriptCommand& C) {
  const TLcfVocabulary& Vocabulary = C.Database().Vocabulary;
  const TLcfVocabularyInn* Texts = Vocabulary.InnTexts(C.P(0));
  return Texts ? *Texts : *Vocabulary.InnTexts(0);
}

std::string InnGreeting(const TScriptCommand& C, const TLcfVocabularyInn& Texts, int32_t Price) {
  return "\\$" + Texts.InnGreeting + ThinSpace + std::to_string(Price) + C.Database().Vocabulary.Currency +
         Texts.InnGreetingEnd;
}

// A free night needs no question: the party stays at once.
void StayForFree(TScriptCommand& C) {
  C.Frame.SetBranch(C.Depth(), Stayed);
  C.World().Services.InnStay();
}

// The stay is paid once the window has gone: the interpreter's step before the next line takes
// the price when the first choice was taken. The stay stays on offer when the gold is short;
// the window refuses it when chosen.
void AskInnGuest(TScriptCommand& C, int32_t Price) {
  const TLcfVocabularyInn& Texts = InnTexts(C);
  TLcfMessageWindow& Message = C.World().Message;
  // A window further into its closing would close on under the question, and the script would
  // run on with no choice made: the close starts again, so the window opens once more at once.
  if (Message.CloseStep() > 1) Message.StartClose();
  C.System().ScriptMessage = 1;
  Message.Setup();
  Message.AddLine(InnGreeting(C, Texts, Price));
  if (!Texts.InnQuestion.empty()) Message.AddLine(Texts.InnQuestion);
  Message.AddChoice((C.Party().Gold < Price ? ShortOfGoldColour : NormalColour) + Texts.InnStay);
  Message.AddChoice(NormalColour + Texts.InnCancel);
  Message.SetCancelChoice(InnCancelChoice);
  Message.SetGoldCheck(true);
  Message.SetPrice(Price);
  C.Scripter.State().WaitingMessage = 1;
  Message.SetResult(ResultWriter(C));
}

// A negative price from a damaged script would pay the party for its night: it is free.
void Inn(TScriptCommand& C) {
  const int32_t Price = C.P(1);
  if (Price <= 0)
    StayForFree(C);
  else
    AskInnGuest(C, Price);
}

// ---- Other scenes ------------------------------------------------------------------------------

void NameInput(TScriptCommand& C) {
  if (InBattle(C)) return;
  C.World().Services.OpenNameEntry({C.P(0), C.P(1), C.P(2) != 0});
  C.World().Message.Close();
  C.System().SceneId = NameScene;
}

void SaveMenu(TScriptCommand& C) {
  if (InBattle(C)) return;
  C.World().Services.OpenSaveMenu();
  C.System().SceneId = SaveScene;
}

void OpenMenu(TScriptCommand& C) {
  if (!InBattle(C)) C.System().SceneId = MenuScene;
}

// The fade belongs to the scene still in play, so the scene id changes last.
void GameOver(TScriptCommand& C) {
  C.World().Map.Services.PlayMusic(C.System().GetSystemMusic(TLcfgSystem::EMusicSlot::GameOver));
  C.World().Services.FadeOutForGameOver();
  C.System().SceneId = GameOverScene;
}

// The whole game is reset as by the reset key; nothing after this line runs.
[[noreturn]] void ReturnToTitle(TScriptCommand& C) {
  C.World().Audio.CadenzaStopMusic();
  C.World().Audio.CadenzaStopSound();
  throw EPrismDrawReset();
}

constexpr TCommandEntry Commands[] = {
    {10710, Battle},
    {10720, Shop},
    {10730, Inn},
    {10740, NameInput},
    {10810, Teleport},
    {10830, TeleportToMemorized},
    {11010, EraseScreen},
    {11020, ShowScreen},
    {11910, SaveMenu},
    {11950, OpenMenu},
    {12420, GameOver},
    {12510, ReturnToTitle},
    {20710, OutcomeCase<Won>},
    {20711, OutcomeCase<Escaped>},
    {20712, OutcomeCase<Lost>},
    {20720, OutcomeCase<Traded>},
    {20721, OutcomeCase<NotTraded>},
    {20730, OutcomeCase<Stayed>},
    {20731, OutcomeCase<NotStayed>},
};

}  // namespace

std::span<const TCommandEntry> SceneCommands() { return Commands; }
