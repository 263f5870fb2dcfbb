#include "scenes/LS_Title.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "SaveFiles.h"
#include "SceneFixture.h"
#include "graphics/PrismDraw.h"
#include "maps/LD_Map.h"
#include "scenes/LS_Field.h"
#include "scenes/LS_SaveFile.h"

namespace {

constexpr uint8_t DecisionKey = VirtualKey::Return;

struct TitleSceneFixture : TSceneFixture {
  TitleSceneFixture() {
    Database_.Vocabulary.TitleNewGame = "New Game";
    Database_.Vocabulary.TitleContinue = "Continue";
    Database_.Vocabulary.TitleShutdown = "Shutdown";
    Database_.System.Musics[size_t(ESystemMusic::Title)].Name = "Theme";
    Database_.System.Sounds[size_t(ESystemSound::Decision)].Name = "Decide";
    Database_.System.Sounds[size_t(ESystemSound::Buzzer)].Name = "Buzz";
    Root_.Write("game/data/Theme.mid", "MThd");
    Root_.Write("game/data/Decide.wav", "RIFF");
    Root_.Write("game/data/Buzz.wav", "RIFF");
  }
  TLcfTitleScene& StartTitle(bool Logos, bool Title = true) {
    TProgramValues Values;
    Values.ShowLogos = Logos;
    Values.ShowTitle = Title;
    StartGame(Values);
    Scene = std::make_unique<TLcfTitleScene>(*Game_);
    Scene->Reset();
    return *Scene;
  }
  // A used save in Slot, as the save scene writes it.
  void WriteSave(int Slot, double SaveTime = 46000) {
    TLcfgSaveHeader Header;
    Header.Clear();
    Header.SaveTime = SaveTime;
    Root_.Write("game/" + TSaveSlots::SlotFileName(Slot), SaveFileBytes(Header));
  }
  bool Called(const std::string& Prefix) const {
    for (const std::string& Call : Audio_.Calls)
      if (Call.rfind(Prefix, 0) == 0) return true;
    return false;
  }
  // Frames until the window has opened and takes input.
  void WaitForWindow() {
    for (int I = 0; I < 20 && !Scene->CommandWindow.IsOpen(); ++I) Frame(*Scene);
    ASSERT_TRUE(Scene->CommandWindow.IsOpen());
  }
  void Choose(int Command) {
    WaitForWindow();
    for (int I = 0; I < Command; ++I) Tap(*Scene, VirtualKey::Down);
    ASSERT_EQ(Scene->CommandWindow.Index(), Command);
    Press(DecisionKey);
    Frame(*Scene);
    Release(DecisionKey);
  }
  std::unique_ptr<TLcfTitleScene> Scene;
};

}  // namespace

// Ten black frames, then each logo: ten frames of fade-in, twenty shown, sixty more unless the
// decision button is held, ten of fade-out. Then the title picture fades in at 3 per frame
// (34 frames); the final fade at 20 per frame finds the screen already bright.
TEST_F(TitleSceneFixture, TheLogosRunOnceAndHoldingDecisionShortensEach) {
  struct Case {
    bool Held;
    uint64_t EntryFrames;
  } Cases[] = {{false, 10 + 3 * (10 + 20 + 60 + 10) + 34}, {true, 10 + 3 * (10 + 20 + 10) + 34}};
  for (const Case& C : Cases) {
    TLcfTitleScene& Title = StartTitle(true);
    if (C.Held) Press(DecisionKey);
    const uint64_t Before = Frames();
    Title.Update();
    EXPECT_EQ(Frames() - Before, C.EntryFrames) << C.Held;
    EXPECT_FALSE(Game_->Values.ShowLogos);
    Release(DecisionKey);
  }
}

TEST_F(TitleSceneFixture, TestPlayOpensTheWindowCentredUnderThePictureWithTheTitleMusic) {
  TLcfTitleScene& Title = StartTitle(false);
  const uint64_t Before = Frames();
  Frame(Title);
  EXPECT_EQ(Frames() - Before, 34u + 1u);
  EXPECT_TRUE(Called("PlayMusic " + (Root_ / "game/data/Theme.mid")));
  // "New Game", "Continue" and "Shutdown" are 8 characters: 8 * 6 + 16 = 64 wide.
  EXPECT_EQ(Title.CommandWindow.Width(), 64);
  EXPECT_EQ(Title.CommandWindow.X(), 160 - 32);
  EXPECT_EQ(Title.CommandWindow.Y(), 148);
  EXPECT_EQ(Title.CommandWindow.Height(), 64);
  EXPECT_FALSE(Title.ContinueEnabled);
  EXPECT_FALSE(Title.CommandWindow.IsOpen());  // it opens with its animation
  WaitForWindow();
}

TEST_F(TitleSceneFixture, HideTitlePlaysNoMusicAndPutsTheWindowInTheMiddleAtOnce) {
  TLcfTitleScene& Title = StartTitle(false, false);
  const uint64_t Before = Frames();
  Frame(Title);
  EXPECT_EQ(Frames() - Before, 1u + 5u);  // only the quick fade at 20 per frame
  EXPECT_FALSE(Called("PlayMusic"));
  EXPECT_EQ(Title.CommandWindow.Y(), 88);
  EXPECT_TRUE(Title.CommandWindow.IsOpen());
}

TEST_F(TitleSceneFixture, ContinueWithoutASaveBuzzesAndStays) {
  TLcfTitleScene& Title = StartTitle(false);
  Frame(Title);
  Audio_.Take();
  Choose(TLcfTitleScene::cmContinue);
  EXPECT_TRUE(Called("PlaySound " + (Root_ / "game/data/Buzz.wav")));
  EXPECT_EQ(Game_->System->SceneId, uint8_t(TSceneId::Field));  // unchanged: the title never set it
  EXPECT_TRUE(Title.Started);
}

TEST_F(TitleSceneFixture, ContinueWithASaveOpensTheLoadListAndComingBackPutsTheCursorOnIt) {
  WriteSave(7);
  TLcfTitleScene& Title = StartTitle(false);
  Game_->System->SceneId = uint8_t(TSceneId::Title);
  Frame(Title);
  EXPECT_TRUE(Title.ContinueEnabled);
  Choose(TLcfTitleScene::cmContinue);
  EXPECT_TRUE(Called("PlaySound " + (Root_ / "game/data/Decide.wav")));
  EXPECT_EQ(Game_->System->SceneId, uint8_t(TSceneId::SaveFile));
  EXPECT_FALSE(Title.Started);
  EXPECT_FALSE(Title.FirstVisit);

  // Back from a cancelled load: no slow fade, the window already open, the cursor on continue.
  const uint64_t Before = Frames();
  Frame(Title);
  EXPECT_EQ(Frames() - Before, 1u + 5u);  // the fade at 20 per frame from black
  EXPECT_TRUE(Title.CommandWindow.IsOpen());
  EXPECT_EQ(Title.CommandWindow.Index(), TLcfTitleScene::cmContinue);
}

TEST_F(TitleSceneFixture, NewGameFadesTheMusicAndHandsOverToTheField) {
  TLcfTitleScene& Title = StartTitle(false);
  Game_->System->SceneId = uint8_t(TSceneId::Title);
  Frame(Title);
  Audio_.Take();
  Choose(TLcfTitleScene::cmNewGame);
  EXPECT_TRUE(Called("FadeOutMusic 800"));
  EXPECT_TRUE(Called("StopMusic"));
  EXPECT_EQ(Game_->System->SceneId, uint8_t(TSceneId::Field));
  EXPECT_FALSE(Title.FirstVisit);
}

TEST_F(TitleSceneFixture, ShutdownClosesTheProgramAtTheNextFrame) {
  TLcfTitleScene& Title = StartTitle(false);
  Frame(Title);
  WaitForWindow();
  for (int I = 0; I < 2; ++I) Tap(Title, VirtualKey::Down);
  Press(DecisionKey);
  EXPECT_THROW(Frame(Title), EPrismDrawAbort);
  EXPECT_TRUE(Called("FadeOutMusic 400"));
}

TEST_F(TitleSceneFixture, AMissingTitlePictureStopsWithTheLoadersMessage) {
  Database_.System.TitlePicture = "Nowhere";
  TLcfTitleScene& Title = StartTitle(false);
  try {
    Title.Update();
    FAIL() << "no error";
  } catch (const std::exception& Error) {
    EXPECT_STREQ(Error.what(), "Cannot open file Nowhere");
  }
}

// Continue needs a slot whose header reads whole and carries a time; a damaged header counts as
// no save.
TEST_F(TitleSceneFixture, ContinueIsOfferedOnlyForASlotThatIsUsed) {
  struct Case {
    const char* What;
    std::function<void()> Write;
    bool Enabled;
  } const Cases[] = {
      {"no saves", [] {}, false},
      {"a time of NaN", [this] { WriteSave(2, std::numeric_limits<double>::quiet_NaN()); }, false},
      {"a time of 0", [this] { WriteSave(2, 0); }, false},
      {"not a save", [this] { Root_.Write("game/Save03.lsd", "LcfSave"); }, false},
      {"the last slot used", [this] { WriteSave(15); }, true},
  };
  for (const Case& C : Cases) {
    C.Write();
    TLcfTitleScene& Title = StartTitle(false);
    Frame(Title);
    EXPECT_EQ(Title.ContinueEnabled, C.Enabled) << C.What;
    for (int Slot = 1; Slot <= 15; ++Slot) std::filesystem::remove(Root_ / ("game/" + TSaveSlots::SlotFileName(Slot)));
    Scene.reset();
    Game_.reset();
  }
}

// Continue always lists the slots for loading, whatever the save scene was last opened for.
TEST_F(TitleSceneFixture, ContinueOpensTheSaveSceneForLoading) {
  WriteSave(4);
  TLcfTitleScene& Title = StartTitle(false);
  Game_->Scenes[uint8_t(TSceneId::SaveFile)] = std::make_unique<TLcfSaveFileScene>(*Game_);
  auto& List = static_cast<TLcfSaveFileScene&>(*Game_->Scenes[uint8_t(TSceneId::SaveFile)]);
  List.Reset();
  List.SaveMode = true;
  List.FromMenu = true;
  Game_->System->SceneId = uint8_t(TSceneId::Title);
  Frame(Title);
  Choose(TLcfTitleScene::cmContinue);
  EXPECT_EQ(Game_->System->SceneId, uint8_t(TSceneId::SaveFile));
  EXPECT_FALSE(List.SaveMode);
  EXPECT_FALSE(List.FromMenu);
  Game_->RunFrame(&List);
  EXPECT_EQ(List.Cursor, 4);
}

// After the title's fade-out (5 frames), 48 frames of fading music and 16 silent ones, the new
// game's map fades in at 3 a frame (34 frames) before the field's first frame.
TEST_F(TitleSceneFixture, NewGameFadesTheMapInSlowly) {
  Database_.ChipSets.GetOrCreate(1);
  TLcfMap Unit(1);
  Unit.ChipSetId = 1;
  Unit.SetSize(20, 15);
  const TBytes UnitBytes = Unit.SaveToBytes();
  Root_.Write("game/data/0001.M", std::string(UnitBytes.begin(), UnitBytes.end()));
  TLcfTitleScene& Title = StartTitle(false);
  Game_->MapTree->StartingPoint.Party = {1, 4, 6};
  Game_->Scenes[uint8_t(TSceneId::Field)] = std::make_unique<TLcfFieldScene>(*Game_);
  Game_->Scenes[uint8_t(TSceneId::Field)]->Reset();
  Game_->System->SceneId = uint8_t(TSceneId::Title);
  Frame(Title);
  WaitForWindow();
  const uint64_t Before = Frames();
  Press(DecisionKey);
  Frame(Title);
  Release(DecisionKey);
  EXPECT_EQ(Frames() - Before, 5u + 48u + 16u + 34u);
  EXPECT_EQ(Game_->Draw->Board().Brightness, 100);
  EXPECT_EQ(Game_->System->SceneId, uint8_t(TSceneId::Field));
  EXPECT_EQ(Game_->SaveData->Player.X, 4);
}
