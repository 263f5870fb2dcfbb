#include "scenes/LS_Field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "gamegraphics/SystemGraphicTestUtil.h"
#include "graphics/PrismDraw.h"
#include "maps/LD_Map.h"
#include "movie/MovieMaker.h"
#include "scenes/LS_Title.h"
#include "tiles/TilesTestUtil.h"

namespace {

constexpr int32_t Walkable = 0x0f;
constexpr uint8_t ParallelTrigger = 4;
constexpr int32_t WaitCode = 11410;

// Music that the test says is playing, and whether it has played through once.
class TMusicAudio : public TRecordingAudio {
 public:
  int32_t CadenzaGetMusicPlaying() override { return Playing; }
  int32_t CadenzaGetMusicLooping() override { return Looping; }
  int32_t Playing = 0, Looping = 0;
};

// A game of two 20 x 15 maps of open ground, two actors in the starting party, and a tree whose
// start places the test chooses before the game starts. The field scene is the game's own.
struct FieldSceneFixture : TSceneFixture {
  FieldSceneFixture() {
    Database_.ChipSets.GetOrCreate(1).LowerFlags.fill(Walkable);
    Database_.Actors.GetOrCreate(1);
    Database_.Actors.GetOrCreate(2);
    Database_.System.PartySize = 2;
    Database_.System.PartyIds = {1, 0, 2, 0};
    Tree.GetOrCreate(0);
    for (int32_t Id : {1, 2}) {
      TLcfMapTreeItem& Item = Tree.GetOrCreate(Id);
      Item.Name = "Map" + std::to_string(Id);
      Item.ItemType = 1;
      Tree.TreeOrder.push_back(Id);
      Units.emplace_back(MakeUnit(Id));
    }
    Tree.StartingPoint.Party = {1, 5, 5};
  }
  // The game goes before the audio library it plays through.
  ~FieldSceneFixture() override { Game_.reset(); }

  static TLcfMap MakeUnit(int32_t Id) {
    TLcfMap Unit(Id);
    Unit.ChipSetId = 1;
    Unit.SetSize(20, 15);
    for (int32_t Y = 0; Y < 15; ++Y)
      for (int32_t X = 0; X < 20; ++X) Unit.LowerLayer.SetTile(X, Y, 5000);
    return Unit;
  }
  // An event of map MapId with one page on Layer at (X, Y).
  TLcfEventPageItem& AddEvent(int32_t MapId, int32_t Id, int32_t X, int32_t Y, uint8_t Layer = 1) {
    TLcfEventItem& Event = Units[size_t(MapId - 1)].Events.GetOrCreate(Id);
    Event.X = X;
    Event.Y = Y;
    TLcfEventPageItem& Page = Event.Pages.GetOrCreate(1);
    Page.CharSetName = "Sprite";
    Page.Layer = Layer;
    return Page;
  }

  // The game folder written, the game started as the main window starts it, the field scene
  // made and reset.
  TLcfFieldScene& StartField() {
    TProgramValues Values;
    Values.GameFolder = WriteGameData(Root_, Database_) + "/";
    Values.GameFolderName = "game";
    WriteGameFile(Root_, "game/data/$$$.F", SavedBytes(Tree));
    for (const TLcfMap& Unit : Units) {
      char Name[32];
      std::snprintf(Name, sizeof Name, "game/data/%.4d.M", Unit.Id);
      WriteGameFile(Root_, Name, Unit.SaveToBytes());
    }
    Game_ = std::make_unique<TGame>(Device_, Music, Values);
    Game_->Draw->Board().Brightness = 0;
    Game_->Start();
    Game_->Scenes[0] = std::make_unique<TLcfFieldScene>(*Game_);
    Game_->Scenes[0]->Reset();
    return Field();
  }
  // Started on the start map as a new game from the title does.
  TLcfFieldScene& StartNewGame() {
    StartField().NewGame();
    return Field();
  }

  TLcfFieldScene& Field() { return static_cast<TLcfFieldScene&>(*Game_->Scenes[0]); }
  TLcfgSaveData& State() { return *Game_->SaveData; }
  TLcfgParty& Player() { return State().Player; }
  TLcfgCharacter* Event(int32_t Id) { return State().Map.Events.Find(Id); }

  TLcfMapTree Tree;
  std::vector<TLcfMap> Units;
  TMusicAudio Music;
};

// ---- A new game --------------------------------------------------------------------------------

TEST_F(FieldSceneFixture, NewGamePutsTheStartingPartyAtTheStartOnTheStartMap) {
  Tree.StartingPoint.Party = {2, 7, 4};
  Tree.StartingPoint.Boat = {1, 3, 9};
  TLcfFieldScene& Field = StartNewGame();
  EXPECT_EQ(Player().MapId, 2);
  EXPECT_EQ(Player().X, 7);
  EXPECT_EQ(Player().Y, 4);
  EXPECT_EQ(State().Map.Unit().Id, 2);
  EXPECT_EQ(Game_->System->SceneId, uint8_t(TSceneId::Field));
  EXPECT_EQ(State().Party.Members, (std::vector<uint16_t>{1, 2}));
  EXPECT_EQ(State().Boat.MapId, 1);
  EXPECT_EQ(State().Boat.X, 3);
  EXPECT_FALSE(Field.TeleportRequested);
}

TEST_F(FieldSceneFixture, NewGameOnTheTitleStartsTheGameOnTheField) {
  Tree.StartingPoint.Party = {2, 7, 4};
  Database_.Vocabulary.TitleNewGame = "New Game";
  StartField();
  State().System.SceneId = uint8_t(TSceneId::Title);
  Game_->Values.ShowLogos = false;
  TLcfTitleScene Title(*Game_);
  Title.Reset();
  for (int I = 0; I < 200 && !Title.CommandWindow.IsOpen(); ++I) Frame(Title);
  ASSERT_TRUE(Title.CommandWindow.IsOpen());
  Press(VirtualKey::Return);
  Frame(Title);
  EXPECT_EQ(Game_->System->SceneId, uint8_t(TSceneId::Field));
  EXPECT_EQ(Player().MapId, 2);
  EXPECT_EQ(Player().X, 7);
}

TEST_F(FieldSceneFixture, NewGameWithoutAStartPositionSaysSo) {
  Tree.StartingPoint.Party = {};
  TLcfFieldScene& Field = StartField();
  try {
    Field.NewGame();
    FAIL() << "a game without a start position started";
  } catch (const ELcfError& Error) {
    EXPECT_STREQ(Error.what(), "Create Start Party Position");
  }
}

TEST_F(FieldSceneFixture, TheArrowKeysWalkThePlayer) {
  TLcfFieldScene& Field = StartNewGame();
  Frame(Field);
  Press(VirtualKey::Right);
  for (int I = 0; I < 20; ++I) Frame(Field);
  Release(VirtualKey::Right);
  for (int I = 0; I < 20; ++I) Frame(Field);
  EXPECT_GT(Player().X, 5);
  EXPECT_EQ(Player().Y, 5);
  EXPECT_EQ(Player().StepRemain, 0);
}

TEST_F(FieldSceneFixture, ALoadedGameGoesOnOnTheMapItWasSavedOn) {
  AddEvent(2, 1, 4, 4);
  TLcfFieldScene& Field = StartNewGame();
  Field.RequestTeleport(2, 9, 3);
  Field.DoTeleport();
  Player().PrepareSave(*Game_->Map, *Game_->Database);
  const TBytes Saved = State().SaveToBytes();
  Field.NewGame();
  ASSERT_EQ(State().Map.Unit().Id, 1);
  State().LoadFromBytes(Saved);
  Game_->RestoreLoadedGame();
  EXPECT_EQ(State().Map.Unit().Id, 2);
  EXPECT_EQ(Player().X, 9);
  EXPECT_NE(Event(1), nullptr);
}

// ---- Teleports ---------------------------------------------------------------------------------

struct TTeleportCase {
  const char* Name;
  int32_t ToMap;
  int32_t BrightnessBefore;
  bool EffectsKept;
  int32_t BrightnessAfter;
};

TEST_F(FieldSceneFixture, ATeleportKeepsTheMapsEffectsOnlyWithinTheMap) {
  const TTeleportCase Cases[] = {
      {"same map", 1, 100, true, 100},
      {"another map", 2, 100, false, 100},
      // A screen that a script erased stays dark: the teleport neither erases nor shows it.
      {"another map, screen erased", 2, 0, false, 0},
  };
  Database_.Animations.GetOrCreate(1);
  TLcfFieldScene& Field = StartNewGame();
  for (const TTeleportCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Field.RequestTeleport(1, 5, 5);
    Field.DoTeleport();
    TPictureShow Show;
    Show.Name = "Sign";
    State().Pictures.ShowPicture(1, Show);
    State().Screen.FlashScreen(31, 31, 31, 31, 60);
    State().Screen.PlayAnimation(Field.MapWorld(), 1, TLcfgScreen::PlayerTarget, true);
    Game_->Draw->Board().Brightness = Case.BrightnessBefore;
    Field.RequestTeleport(Case.ToMap, 8, 3);
    Field.DoTeleport();
    EXPECT_EQ(Player().MapId, Case.ToMap);
    EXPECT_EQ(Player().X, 8);
    EXPECT_EQ(State().Pictures.ItemById(1).Shown(), Case.EffectsKept);
    EXPECT_EQ(State().Screen.FlashLevel > 0, Case.EffectsKept);
    EXPECT_EQ(State().Screen.AnimationPlaying != 0, Case.EffectsKept);
    EXPECT_EQ(Game_->Draw->Board().Brightness, Case.BrightnessAfter);
  }
}

TEST_F(FieldSceneFixture, TeleportsThatRequestTeleportsStopAtTheLimitAndGoOnNextFrame) {
  TLcfEventPageItem& Page = AddEvent(1, 1, 2, 2);
  Page.Trigger = ParallelTrigger;
  Page.Script.Items = {{WaitCode, 0, "", {1}}, {}};
  TLcfFieldScene& Field = StartNewGame();
  // A parallel event that sends the player back to the start every time it runs, as a
  // teleport command would.
  int Teleports = 0;
  Game_->MapServices->OnRunParallel = [&](TLcfgEventItem&) {
    ++Teleports;
    Field.RequestTeleport(1, 5, 5);
  };
  Field.RequestTeleport(1, 6, 6);
  Field.DoTeleport();
  EXPECT_EQ(Teleports, TLcfFieldScene::MaxChainedTeleports);
  EXPECT_TRUE(Field.TeleportRequested);
  Teleports = 0;
  Field.DoTeleport();
  EXPECT_EQ(Teleports, TLcfFieldScene::MaxChainedTeleports);
}

// ---- Once a frame ------------------------------------------------------------------------------

// Each interpreter waits six frames on its first line, a frame at a time: a second run in the
// same frame would count down twice.
TEST_F(FieldSceneFixture, ParallelScriptsRunOncePerFrame) {
  TLcfCommonEventItem& Common = Database_.CommonEvents.GetOrCreate(1);
  Common.Trigger = CommonParallel;
  Common.Script.Items = {{WaitCode, 0, "", {1}}, {}};
  TLcfEventPageItem& Page = AddEvent(1, 1, 2, 2);
  Page.Trigger = ParallelTrigger;
  Page.Script.Items = {{WaitCode, 0, "", {1}}, {}};
  TLcfFieldScene& Field = StartNewGame();
  const TLcfgScriptState& CommonScript = State().CommonEvents.ItemById(1).Interpreter;
  const TLcfgScriptState& PageScript = State().Map.Events.ItemById(1).Interpreter;
  // The teleport of the new game ran them once already.
  const int32_t CommonStart = CommonScript.Wait, PageStart = PageScript.Wait;
  for (int32_t F = 1; F <= 3; ++F) {
    Frame(Field);
    EXPECT_EQ(CommonScript.Wait, CommonStart - F);
    EXPECT_EQ(PageScript.Wait, PageStart - F);
  }
}

struct TGameOverCase {
  const char* Name;
  std::vector<int32_t> Hp;  // of the party members, in order
  bool Over;
};

TEST_F(FieldSceneFixture, TheGameIsOverOnlyWhenAPartyHasNobodyStanding) {
  const TGameOverCase Cases[] = {
      {"empty party", {}, false},
      {"one standing", {0, 5}, false},
      {"all down", {0, 0}, true},
  };
  TLcfFieldScene& Field = StartNewGame();
  for (const TGameOverCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Game_->System->SceneId = uint8_t(TSceneId::Field);
    State().Party.Members.clear();
    for (size_t I = 0; I < Case.Hp.size(); ++I) {
      State().Party.AddMember(int32_t(I) + 1);
      State().Actors.ItemById(int32_t(I) + 1).Hp = Case.Hp[I];
    }
    TLcfMessageWindow& Message = *Game_->Message;
    Message.Setup();
    Message.AddLine("Ouch");
    Field.CheckGameOver();
    EXPECT_EQ(Game_->System->SceneId, uint8_t(Case.Over ? TSceneId::GameOver : TSceneId::Field));
    // The message still up closes before the game-over scene takes over.
    EXPECT_EQ(Message.Exists(), !Case.Over);
    Message.Close();
  }
}

struct TBattleStartCase {
  const char* Name;
  int32_t Brightness;
  uint64_t Frames;  // one frame step, then the two flashes unless the screen is black
};

TEST_F(FieldSceneFixture, ABattleFromTheMapFlashesUnlessDarkAndSwitchesToTheBattle) {
  const TBattleStartCase Cases[] = {{"visible", 100, 1 + 20}, {"erased", 0, 1}};
  Database_.System.Musics[size_t(ESystemMusic::Battle)].Name = "Fight";
  TLcfFieldScene& Field = StartNewGame();
  TLcfgSystem& System = *Game_->System;
  System.SetTransition(ESystemTransition::BattleStartErase, 19);  // at once, in no frame of its own
  for (const TBattleStartCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    System.SceneId = uint8_t(TSceneId::Field);
    System.CurrentMusic.Name = "Town";
    System.FaceName = "Hero";
    Game_->Draw->Board().Brightness = Case.Brightness;
    TBattleRequest Request;
    Request.TroopId = 3;
    const uint64_t Before = Frames();
    Game_->MapServices->StartBattle(Request);
    EXPECT_EQ(Frames() - Before, Case.Frames);
    EXPECT_EQ(Field.BattleStartedDark, Case.Brightness == 0);
    EXPECT_EQ(System.SceneId, uint8_t(TSceneId::Battle));
    EXPECT_EQ(Game_->MapServices->BattleRequest().TroopId, 3);
    EXPECT_EQ(System.BattleReturnMusic.Name, "Town");
    EXPECT_EQ(System.CurrentMusic.Name, "Fight");
    EXPECT_TRUE(System.FaceName.empty());
    EXPECT_EQ(Game_->Draw->Board().Brightness, 0);
  }
}

struct TInnCase {
  const char* Name;
  int32_t Playing, Looping;
  uint64_t NightFrames;
};

TEST_F(FieldSceneFixture, TheInnsNightLastsWhileItsMusicPlaysOnceAtMostTenSeconds) {
  const TInnCase Cases[] = {
      {"no music", 0, 0, 0},
      {"played through", 1, 1, 0},
      {"never ends", 1, 0, TLcfFieldScene::MaxInnFrames},
  };
  Database_.System.Musics[size_t(ESystemMusic::Inn)].Name = "Lullaby";
  TLcfFieldScene& Field = StartNewGame();
  uint64_t Fades = 0;
  for (const TInnCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Game_->System->CurrentMusic.Name = "Town";
    for (int32_t Id : {1, 2}) State().Actors.ItemById(Id).Hp = 0;
    Game_->Draw->Board().Brightness = 100;
    Music.Playing = Case.Playing;
    Music.Looping = Case.Looping;
    const uint64_t Before = Frames();
    Field.InnStay();
    const uint64_t Spent = Frames() - Before;
    // The first case has no night: what it spent are the fades out and in.
    if (Fades == 0) Fades = Spent;
    EXPECT_EQ(Spent - Fades, Case.NightFrames);
    EXPECT_EQ(Game_->System->CurrentMusic.Name, "Town");
    EXPECT_EQ(Game_->Draw->Board().Brightness, 100);
    for (int32_t Id : {1, 2}) {
      const TLcfgPlayerItem& Actor = State().Actors.ItemById(Id);
      EXPECT_GT(Actor.Hp, 0);
      EXPECT_EQ(Actor.Hp, Actor.MaxHp(*Game_->Database));
    }
  }
}

// ---- Drawing -----------------------------------------------------------------------------------

TEST_F(FieldSceneFixture, CharactersAreDrawnByLayerRowAndPlace) {
  AddEvent(1, 1, 6, 5, 1);   // level with the player, to its right
  AddEvent(1, 2, 3, 4, 1);   // a row higher
  AddEvent(1, 3, 5, 5, 0);   // below
  AddEvent(1, 4, 5, 5, 2);   // above
  AddEvent(1, 5, 4, 5, 1);   // level, to the player's left
  Tree.StartingPoint.Boat = {1, 5, 6};
  Tree.StartingPoint.Airship = {1, 9, 9};
  TLcfFieldScene& Field = StartNewGame();
  TLcfgCharacter* Boat = &State().Boat;
  TLcfgCharacter* Airship = &State().Airship;
  TLcfgCharacter* PlayerCharacter = &Player();

  TLcfFieldScene::TDrawOrder Landed = Field.CharacterDrawOrder(0);
  EXPECT_EQ(Landed.Below, (std::vector<TLcfgCharacter*>{Event(3)}));
  EXPECT_EQ(Landed.Above, (std::vector<TLcfgCharacter*>{Event(4)}));
  EXPECT_EQ(Landed.Level, (std::vector<TLcfgCharacter*>{Event(2), Event(5), Event(1), PlayerCharacter, Boat, Airship}));
  EXPECT_EQ(Landed.FlyingAirship, nullptr);

  // In flight the airship leaves the player's level and is drawn after everything else.
  State().Airship.Flying = 1;
  TLcfFieldScene::TDrawOrder Flying = Field.CharacterDrawOrder(0);
  EXPECT_EQ(Flying.FlyingAirship, &State().Airship);
  EXPECT_EQ(std::count(Flying.Level.begin(), Flying.Level.end(), Airship), 0);
}

// On a chipset whose every 8 x 8 piece names its place: the panorama shows through a ground
// tile with a hole, and an upper tile marked to be above the characters covers an event that
// shows a tile of its own, while an unmarked one lies under it.
TEST_F(FieldSceneFixture, TheMapIsDrawnInLayersAroundTheCharacters) {
  constexpr uint8_t Sky = 200;
  constexpr int32_t HoleChip = 1, MarkedChip = 2, PlainChip = 3, EventChip = 4;
  TLcfChipSetItem& Chips = Database_.ChipSets.ItemById(1);
  Chips.GraphicName = "Tiles";
  Chips.UpperFlags[size_t(TLcfChipSetItem::TileIndex(10000 + MarkedChip))] = Walkable | TLcfgMap::AboveFlag;
  Chips.UpperFlags[size_t(TLcfChipSetItem::TileIndex(10000 + PlainChip))] = Walkable;
  TLcfMap& Unit = Units[0];
  Unit.PanoramaUsed = 1;
  Unit.PanoramaName = "Sky";
  Unit.LowerLayer.SetTile(7, 3, uint16_t(5000 + HoleChip));
  Unit.UpperLayer.SetTile(3, 3, uint16_t(10000 + MarkedChip));
  Unit.UpperLayer.SetTile(3, 8, uint16_t(10000 + PlainChip));
  for (int32_t Id : {1, 2}) {
    TLcfEventPageItem& Page = AddEvent(1, Id, 3, Id == 1 ? 3 : 8);
    Page.CharSetName.clear();
    Page.CharSetIndex = EventChip;
  }
  TPrismBitmap Sheet = LabelledChipSet();
  WritePicture(Root_, "game/data", "Tiles", Sheet);
  TPrismBitmap Panorama = IndexedBitmap(64, 64);
  FillBitmap(Panorama, 0, 0, 64, 64, Sky);
  WritePicture(Root_, "game/Panorama", "Sky", Panorama);
  StartNewGame();
  // Punch the hole into the ground tile, and empty the upper tile that covers the rest of the
  // map as in every chipset, once the game knows where the tiles lie on the sheet.
  TLcfChipSetGraphic& Graphic = Game_->MapGraphics->ChipSet;
  for (const TChipPosition Hole : {Graphic.Blocks[TLcfChipSetGraphic::FirstLowerBlock + HoleChip].Position,
                                   Graphic.UpperTiles[0].Position})
    FillBitmap(Sheet, Hole.X * 8, Hole.Y * 8, 16, 16, 0);
  Graphic.AssignImage(Sheet, "Tiles");
  const auto TopLeftIndex = [&Graphic](int32_t TileId) {
    const TChipPosition At = TileId >= 10000 ? Graphic.UpperTiles[size_t(TileId - 10000)].Position
                                             : Graphic.Blocks[TLcfChipSetGraphic::FirstLowerBlock + size_t(TileId - 5000)].Position;
    return At.X + 1;
  };

  Game_->Draw->Board().Brightness = 100;
  Field().Draw();
  const TPrismBoard& Board = Game_->Draw->Board();
  EXPECT_EQ(IndexAt(Board, 7 * 16 + 1, 3 * 16 + 1), Sky);
  EXPECT_EQ(IndexAt(Board, 8 * 16 + 1, 3 * 16 + 1), TopLeftIndex(5000));
  EXPECT_EQ(IndexAt(Board, 3 * 16 + 1, 3 * 16 + 1), TopLeftIndex(10000 + MarkedChip));
  EXPECT_EQ(IndexAt(Board, 3 * 16 + 1, 8 * 16 + 1), TopLeftIndex(10000 + EventChip));
}

struct TTimerCase {
  int32_t MessagePosition;  // 0 top, 1 middle, 2 bottom
  int32_t TimerY;
};

// The map is black here (its chipset has no picture), so whatever lights up is the timer.
TEST_F(FieldSceneFixture, TheTimerKeepsOutOfTheWayOfAMessageAtTheTop) {
  const TTimerCase Cases[] = {{0, 220}, {1, 4}, {2, 4}};
  StartNewGame();
  Game_->Skin->Skin.AssignImage(MakeTestSystemImage());
  TLcfgPartyInfo& Party = State().Party;
  Party.SetTimer(90);
  Party.StartTimer(true, false);
  TLcfgSystem& System = *Game_->System;
  System.MessageAvoidPlayer = 0;
  const auto Lit = [this](int32_t Top) {
    const TPrismBoard& Board = Game_->Draw->Board();
    int Count = 0;
    for (int32_t Y = Top; Y < Top + 16; ++Y)
      for (int32_t X = 4; X < 44; ++X) Count += Board.ScanLine(Y)[X] != 0;
    return Count;
  };
  Game_->Draw->Board().Brightness = 100;
  for (const TTimerCase& Case : Cases) {
    SCOPED_TRACE(Case.MessagePosition);
    System.MessagePosition = Case.MessagePosition;
    Game_->Message->Setup();
    Game_->Message->Close();
    Field().Draw();
    EXPECT_GT(Lit(Case.TimerY), 0);
    EXPECT_EQ(Lit(Case.TimerY == 4 ? 220 : 4), 0);
  }
  Party.StopTimer();
  Field().Draw();
  EXPECT_EQ(Lit(4) + Lit(220), 0);
}

TEST_F(FieldSceneFixture, ACharacterStandingAtTheBottomOfARowIsDrawnWithThatRow) {
  TLcfFieldScene& Field = StartNewGame();
  const int32_t Feet = Player().ScreenY(Field.MapWorld());
  ASSERT_EQ(Feet % 16, 0);
  // Rows -1..16 of the view are drawn: the feet exactly on the bottom of the last row are drawn,
  // exactly on the top of the first row (the bottom of the row above) are not.
  constexpr int32_t LastBottom = 17 * 16, FirstTop = -16;
  EXPECT_EQ(Field.CharacterDrawOrder(0).Level.size(), 1u);
  EXPECT_EQ(Field.CharacterDrawOrder(LastBottom - Feet).Level.size(), 1u);
  EXPECT_EQ(Field.CharacterDrawOrder(LastBottom - Feet + 1).Level.size(), 0u);
  EXPECT_EQ(Field.CharacterDrawOrder(FirstTop - Feet + 1).Level.size(), 1u);
  EXPECT_EQ(Field.CharacterDrawOrder(FirstTop - Feet).Level.size(), 0u);
}

struct TCoverCase {
  int32_t Position;  // 0 top, 1 middle, 2 bottom
  int32_t RowTop;
  bool Covered;
};

TEST_F(FieldSceneFixture, RowsUnderAShownMessageWindowAreNotDrawn) {
  const TCoverCase Cases[] = {
      {0, -16, true},  {0, 64, true},   {0, 65, false},  {0, 160, false},
      {1, 64, false},  {1, 80, true},   {1, 144, true},  {1, 145, false},
      {2, 144, false}, {2, 159, false}, {2, 160, true},  {2, 240, true},
  };
  TLcfFieldScene& Field = StartNewGame();
  TLcfMessageWindow& Message = *Game_->Message;
  TLcfgSystem& System = *Game_->System;
  System.MessageAvoidPlayer = 0;
  for (const TCoverCase& Case : Cases) {
    SCOPED_TRACE(testing::Message() << "position " << Case.Position << ", row at " << Case.RowTop);
    System.MessagePosition = Case.Position;
    for (int32_t Transparent : {0, 1}) {
      System.MessageTransparent = Transparent;
      Message.Setup();
      Message.AddLine("Hello");
      for (int I = 0; I < 10; ++I) Message.Update();
      ASSERT_TRUE(Message.IsOpen());
      // A transparent window lets the map show through.
      EXPECT_EQ(Field.RowUnderMessage(Case.RowTop), Case.Covered && !Transparent);
      Message.Close();
    }
  }
  EXPECT_FALSE(Field.RowUnderMessage(200));
}

TEST_F(FieldSceneFixture, TheFieldDrawsAndFadesInOnItsFirstFrame) {
  TLcfFieldScene& Field = StartNewGame();
  Frame(Field);
  EXPECT_TRUE(Field.Shown);
  EXPECT_EQ(Game_->Draw->Board().Brightness, 100);
  // The player stands in the middle of the screen, where the zoom closes in.
  const std::optional<TPoint> Centre = Field.ZoomCentre();
  ASSERT_TRUE(Centre.has_value());
  EXPECT_EQ(Centre->X, Player().ScreenX(Field.MapWorld()));
}

TEST_F(FieldSceneFixture, AMovieOfTheGamePlaysAndOneThatCannotBePlayedIsSkipped) {
  TLcfFieldScene& Field = StartNewGame();
  std::filesystem::create_directories(Root_ / "game/Movie");
  MakeMovie(Root_ / "game/Movie/Intro.mpg", TMovieRecipe{});
  Root_.Write("game/Movie/Broken.mpg", "not a movie at all");
  const TRect Area{0, 0, 64, 48};
  EXPECT_TRUE(Field.PlayMovie("Intro", Area));
  EXPECT_TRUE(Field.PlayMovie("intro", Area));  // names match without regard to case
  EXPECT_FALSE(Field.PlayMovie("Broken", Area));
  EXPECT_FALSE(Field.PlayMovie("Missing", Area));
  EXPECT_FALSE(Field.PlayMovie("../game/Movie/Intro", Area));  // never outside the game's folders
}

}  // namespace
