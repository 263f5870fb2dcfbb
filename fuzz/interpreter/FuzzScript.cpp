// Any bytes decoded as an event script and played for a second of field frames on a small map.
// The map interpreter runs it as the script of event 1; the same script is common event 1 and
// the page of a parallel event, and switches bring in a parallel and an automatic common event
// and an automatic map event, so calls, returns and every kind of interpreter meet it. Bytes
// that are no script, the errors a script may raise ("Invalid Event Name", "Events Call Limit
// Exceeded", "Invalid Hero"...) and a return to the title end a run normally; a crash, a hang or
// memory that grows without bound is a finding.
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>

#include "data/ByteStream.h"
#include "data/GameFolder.h"
#include "devices/CadenzaBridge.h"
#include "devices/MultiInput.h"
#include "graphics/GR_System.h"
#include "graphics/PrismBoard.h"
#include "graphics/PrismDraw.h"
#include "graphics/PrismImage.h"
#include "interpreter/LGD_Scripter.h"
#include "interpreter/NullScriptServices.h"
#include "interpreter/ScriptWorld.h"
#include "maps/LD_Map.h"
#include "maps/LD_MapTree.h"
#include "platform/Platform.h"
#include "state/MapWorld.h"
#include "windows/LW_Message.h"

namespace {

constexpr int32_t FrameCount = 60;
// Frames that a script spends running up to the line limit, with nothing to wait for: after a
// few of them the rest of the run would only go round the same loop again, and a run must stay
// short for the fuzzer to try many scripts.
constexpr int32_t BusyFrameLimit = 4;
constexpr int32_t MapWidth = 20, MapHeight = 15, LowerChip = 5000;

// The switches that bring the map's other scripts into play. While all are off, the map
// interpreter is idle and no message is up or waiting, nothing more can happen.
enum : int32_t { NoticeSwitch = 1, AutoCommonSwitch = 2, ParallelCommonSwitch = 3, ParallelEventSwitch = 4, AutoEventSwitch = 5 };
constexpr int32_t WakingSwitches[] = {AutoCommonSwitch, ParallelCommonSwitch, ParallelEventSwitch, AutoEventSwitch};

// The buttons of a frame, in a cycle: directions and Cancel for choices, number input and key
// input. Decision comes on every other frame once a message is typed out, so messages close.
struct TButtons {
  uint16_t Pressed;
  int32_t Dir4;
};
constexpr TButtons ButtonCycle[] = {{0, 0},
                                    {GameButton::Down, 2},
                                    {0, 0},
                                    {GameButton::Up, 8},
                                    {GameButton::Cancel, 0},
                                    {0, 0},
                                    {GameButton::Right, 6},
                                    {GameButton::Left, 4}};

// Parallel events run at once on the frame's script world; everything else is a file or a
// sound the run does without.
class TFuzzMapServices : public TMapServices {
 public:
  void LoadMapUnit(int32_t) override {}
  TPanoramaSize LoadPanorama(const std::string&) override { return {16, 16}; }
  void LoadCharSet(const std::string&) override {}
  void PlaySound(const TLcfSound&) override {}
  void RunParallel(TLcfgEventItem& Event) override {
    if (Scripts) RunParallelEvent(*Scripts, Event);
  }
  void PlayMusic(const TLcfMusic&) override {}
  void PlaySystemSound(ESystemSound) override {}
  void StartBattle(const TBattleRequest&) override {}

  TScriptWorld* Scripts = nullptr;
};


class TQuietSounds : public TSystemSounds {
 public:
  void PlaySystemSound(ESystemSound) override {}
};

class TFieldStage : public TMessageStage {
 public:
  EScene Scene() const override { return EScene::Field; }
  bool TestPlay() const override { return false; }
  int32_t PlayerScreenY() const override { return 120; }
};

std::unique_ptr<Platform> HeadlessDevice() {
  PlatformOptions Options;
  Options.Headless = Options.FastClock = true;
  return MakeHeadlessPlatform(Options);
}

// A system image with something in every area, so typed text and frames write real pixels.
TPrismBitmap PlainSystemImage() {
  TPrismBitmap B;
  B.Allocate(160, 80, 8);
  for (int Y = 0; Y < 80; ++Y)
    for (int X = 0; X < 160; ++X) B.ScanLine(Y)[X] = uint8_t(1 + (X * 7 + Y * 3) % 250);
  for (int I = 0; I < 256; ++I) B.Palette[size_t(I)] = {uint8_t(I), uint8_t(255 - I), uint8_t(I / 2), 0};
  return B;
}

// What the message window draws on and hears, built once: the font is slow to open, and nothing
// here outlives a run except the buttons, which each run clears.
struct TScreen {
  TScreen() : Skin(Folder) {
    Board.SetSize(320, 240);
    Skin.AssignImage(PlainSystemImage());
    Face.SetSize(48, 48);
  }
  void ReleaseButtons() {
    Input.State = Input.Trigger = Input.Repeat = 0;
    Input.Dir4 = 0;
  }

  std::unique_ptr<Platform> Device = HeadlessDevice();
  TMultiInput Input{*Device};
  TCadenzaBridge Audio;  // never loaded: every call does nothing
  TGameFolder Folder{"/nonexistent/"};
  TLcfSystemGraphic Skin;
  TPrismBoard Board;
  TQuietSounds Sounds;
  TFieldStage Stage;
  TPrismSheet Face;
};

TLcfEventScriptList Lines(std::initializer_list<TLcfEventScriptLine> List) {
  TLcfEventScriptList Script;
  for (const TLcfEventScriptLine& Line : List) Script.Add(Line);
  Script.Add({});
  return Script;
}

// A message, then Switch turned off again: what the automatic scripts run.
TLcfEventScriptList NoticeScript(int32_t Switch) {
  return Lines({{10110, 0, "Something stirs.", {}}, {10210, 0, "", {0, Switch, 0, 1}}});
}

// The game data and saved state of a 20 x 15 map of plain tiles around the script: three
// actors (two in the party), items of several kinds, skills and conditions, the common events
// and the map events that the script's calls, references and switches reach.
struct TFuzzData {
  explicit TFuzzData(const TLcfEventScriptList& Script) {
    BuildDatabase(Script);
    BuildMap(Script);
    State = std::make_unique<TLcfgSaveData>(Database);
    State->Map.Attach(Unit);
    State->Map.SetChipSet(Database, 0);
    State->Player.MapId = 1;
    State->Player.X = State->Player.Y = 10;
    State->Party.AddMember(1);
    State->Party.AddMember(2);
    State->Party.GainGold(500);
    State->Party.GainItem(1, 3);
  }

  void BuildDatabase(const TLcfEventScriptList& Script) {
    TLcfChipSetItem& Chips = Database.ChipSets.GetOrCreate(1);
    Chips.LowerFlags.fill(0x0f);
    Chips.UpperFlags.fill(0x1f);
    for (int32_t Id = 1; Id <= 3; ++Id) Database.Actors.GetOrCreate(Id).Name = "Hero" + std::to_string(Id);
    Database.Actors.ItemById(2).TwoWeapons = true;
    const uint8_t ItemTypes[] = {ItemMedicine, ItemWeapon, ItemWeapon, ItemShield, ItemArmor, ItemHelmet, ItemAccessory};
    for (int32_t Id = 1; Id <= int32_t(std::size(ItemTypes)); ++Id)
      Database.Items.GetOrCreate(Id).ItemType = ItemTypes[Id - 1];
    Database.Items.ItemById(3).TwoHanded = 1;
    for (int32_t Id = 1; Id <= 2; ++Id) {
      Database.Skills.GetOrCreate(Id);
      Database.States.GetOrCreate(Id);
    }
    Database.CommonEvents.GetOrCreate(1).Script = Script;
    AddCommonEvent(2, CommonAutoStart, AutoCommonSwitch, NoticeScript(AutoCommonSwitch));
    AddCommonEvent(3, CommonParallel, ParallelCommonSwitch, Script);
  }

  void AddCommonEvent(int32_t Id, uint8_t Trigger, int32_t Switch, const TLcfEventScriptList& Script) {
    TLcfCommonEventItem& Common = Database.CommonEvents.GetOrCreate(Id);
    Common.Trigger = Trigger;
    Common.UseSwitch = 1;
    Common.SwitchId = Switch;
    Common.Script = Script;
  }

  void BuildMap(const TLcfEventScriptList& Script) {
    MapTree.GetOrCreate(1);
    Unit.ChipSetId = 1;
    Unit.SetSize(MapWidth, MapHeight);
    for (int32_t Y = 0; Y < MapHeight; ++Y)
      for (int32_t X = 0; X < MapWidth; ++X) Unit.LowerLayer.SetTile(X, Y, LowerChip);
    Page(1, 1, 5, 5).Script = Script;
    Page(1, 2, 5, 5, NoticeSwitch).Script = NoticeScript(NoticeSwitch);
    Page(2, 1, 8, 5);
    TLcfEventPageItem& Parallel = Page(2, 2, 8, 5, ParallelEventSwitch);
    Parallel.Trigger = TriggerParallel;
    Parallel.Script = Script;
    TLcfEventPageItem& Auto = Page(3, 1, 12, 7, AutoEventSwitch);
    Auto.Trigger = TriggerAuto;
    Auto.Script = NoticeScript(AutoEventSwitch);
    Page(4, 1, 3, 10).MoveType = MoveRandom;
  }

  // Page PageId of event EventId at (X, Y), shown while Switch is on (0: always).
  TLcfEventPageItem& Page(int32_t EventId, int32_t PageId, int32_t X, int32_t Y, int32_t Switch = 0) {
    TLcfEventItem& Event = Unit.Events.GetOrCreate(EventId);
    Event.X = X;
    Event.Y = Y;
    TLcfEventPageItem& Page = Event.Pages.GetOrCreate(PageId);
    Page.CharSetName = "Sprite";
    Page.Layer = 1;
    if (Switch) {
      Page.Condition.Flags = ConditionSwitchA;
      Page.Condition.SwitchA = Switch;
    }
    return Page;
  }

  TLcfDataBase Database;
  TLcfMapTree MapTree;
  TLcfMap Unit{1};
  std::unique_ptr<TLcfgSaveData> State;
  TRandom Random{1};
  TFuzzMapServices MapServices;
};

// The field's side of a run: each frame the parallel common events, the characters (and so the
// parallel events), the message window, then the map interpreter.
struct TFuzzGame : TFuzzData {
  TFuzzGame(TScreen& NewScreen, const TLcfEventScriptList& Script) : TFuzzData(Script), Screen(NewScreen) {
    TMapWorld W = World().Map;
    State->Map.Enter(W, true);
    State->Interpreter.Start(1, Script);
  }

  TScriptWorld World() {
    TMapWorld Map{Database, MapTree, *State, Random, MapServices};
    Map.MessageWindowExists = Message.Exists();
    return {Map, Message, Pool, Screen.Input, Screen.Audio, Services};
  }

  void Frame(int32_t F) {
    PressButtons(F);
    TScriptWorld W = World();
    MapServices.Scripts = &W;
    State->CommonEvents.UpdateParallel(Database.CommonEvents, State->System,
                                       [&W](TLcfgCommonEventItem& Item) { RunParallelCommonEvent(W, Item); });
    TLcfgMap& Map = State->Map;
    for (int32_t I = 0; I < Map.CharacterCount(); ++I) Map.CharacterAt(I)->Updated = false;
    for (int32_t I = 0; I < Map.CharacterCount(); ++I) Map.CharacterAt(I)->Update(W.Map);
    Message.Update();
    TLcfgScripter(W, State->Interpreter).UpdateMap();
    MapServices.Scripts = nullptr;
    if (RanWithoutWaiting()) ++BusyFrames;
  }

  // The map interpreter ended the frame still running, held by no wait the harness can see: the
  // line limit ended the frame.
  bool RanWithoutWaiting() const {
    const TLcfgScriptState& Map = State->Interpreter;
    return Map.IsRunning() && Map.Wait == 0 && !Map.WaitingKey && !Map.WaitingMoves && !Message.Exists() &&
           Pool.Count() == 0;
  }

  void PressButtons(int32_t F) {
    const TButtons& Buttons = ButtonCycle[size_t(F) % std::size(ButtonCycle)];
    uint16_t Pressed = Buttons.Pressed;
    if (F % 2 == 0 && Message.AllTyped() && !Message.IsClosing()) Pressed |= GameButton::Decision;
    TMultiInput& Input = Screen.Input;
    Input.State = Input.Trigger = Input.Repeat = Pressed;
    Input.Dir4 = Buttons.Dir4;
  }

  bool Settled() const {
    if (BusyFrames >= BusyFrameLimit || State->System.SceneId != 0) return true;
    if (State->Interpreter.IsRunning() || Message.Exists() || Pool.Count() > 0) return false;
    for (int32_t Switch : WakingSwitches)
      if (State->System.GetSwitch(Switch)) return false;
    return true;
  }

  TScreen& Screen;
  int32_t BusyFrames = 0;
  TNullScriptServices Services;
  TLcfMessagePool Pool;
  TLcfMessageWindow Message{TWindowContext{Screen.Board, Screen.Skin, Screen.Input, Screen.Sounds},
                            TMessageGame{Database, State->System, State->Party, State->Actors, Screen.Face},
                            Screen.Stage};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TLcfEventScriptList Script;
  try {
    TByteReader In(std::span<const uint8_t>(Data, Size));
    Script.Decode(In);
  } catch (const ELcfError&) {
    return 0;
  }
  static TScreen Screen;
  Screen.ReleaseButtons();
  TFuzzGame Game(Screen, Script);
  try {
    for (int32_t F = 0; F < FrameCount && !Game.Settled(); ++F) Game.Frame(F);
  } catch (const ELcfError&) {
    // A script's own error ends the game with its message, as the player shows it.
  } catch (const EPrismDrawReset&) {
    // The script went back to the title: the game starts over from there.
  }
  return 0;
}
