/*
 * Runs the main form over a fake platform and a recording audio back end, with every scene slot
 * filled by a probe that counts its resets, updates and draws and may run a hook on each update.
 * Tests steer a run only through those hooks and the platform: setting Device.CloseNow ends it,
 * changing SceneId switches scenes, and keys or Device.Now are injected. The checks are counted in
 * frame numbers and in the system's FrameCounter: the twenty calm frames before the title, scene
 * switches within a frame, draws skipped under lag, F12 resets, missing data files and the audio
 * library's order of calls.
 */
#include "shell/GameMain.h"

#include <gtest/gtest.h>

#include <functional>

#include "FakePlatform.h"
#include "GameFixture.h"
#include "RecordingAudio.h"
#include "shell/Scene.h"

namespace {

class TProbeScene : public TLcfScene {
 public:
  using TLcfScene::TLcfScene;
  // The base reset still runs so the scene's own state is set as in a real game; only the count is
  // added.
  void Reset() override {
    TLcfScene::Reset();
    ++Resets;
  }
  void Update() override {
    // Counted before the hook, so a hook reading Updates sees the current update included.
    ++Updates;
    if (OnUpdate) OnUpdate();
  }
  void Draw() override { ++Draws; }

  std::function<void()> OnUpdate;
  int Updates = 0, Draws = 0, Resets = 0;
};

struct GameMainFixture : ::testing::Test {
  GameMainFixture() : Form(Device, Audio, Values(Root)) {
    // Every slot gets a probe, so any scene id below SceneCount reaches one.
    for (int Id = 0; Id < SceneCount; ++Id) {
      auto Scene = std::make_unique<TProbeScene>(Game());
      Probes[Id] = Scene.get();
      Game().Scenes[Id] = std::move(Scene);
    }
  }
  static TProgramValues Values(const TTestFolder& Root) {
    TProgramValues Values;
    // The minimal game is written into Root before the form is built, which is why Root is
    // declared ahead of Form.
    Values.GameFolder = WriteMinimalGame(Root) + "/";
    Values.ScreenMode = TScreenMode::smWindow;
    Values.Title = "Probe";
    return Values;
  }
  TGame& Game() { return Form.Game(); }
  TLcfgSystem& System() { return *Game().System; }
  // Ends the run at the next frame boundary.
  void CloseAfter(int Updates, TProbeScene* Scene) {
    // Updates is captured by value; since the check runs inside an update, the loop only stops at
    // the frame boundary after it.
    Scene->OnUpdate = [this, Scene, Updates] {
      if (Scene->Updates >= Updates) Device.CloseNow = true;
    };
  }

  TTestFolder Root;
  TFakePlatform Device;
  TRecordingAudio Audio;
  TFormLcfGameMain Form;
  std::array<TProbeScene*, SceneCount> Probes{};
};

}  // namespace

// One title update at frame 21 (20 calm frames, then the title's first): scenes 0 and 7 were reset
// once, scene 8 not at all, and no error message was shown.
TEST_F(GameMainFixture, ResetShowsTheTitleAfterTwentyCalmFrames) {
  CloseAfter(1, Probes[6]);
  EXPECT_EQ(Form.Run(), 0);
  EXPECT_EQ(Probes[6]->Updates, 1);
  EXPECT_EQ(Probes[8]->Resets, 0);  // the debug scene keeps its state across resets
  EXPECT_EQ(Probes[0]->Resets, 1);
  EXPECT_EQ(Probes[7]->Resets, 1);
  // 20 frames of calm, then the title's first frame.
  EXPECT_EQ(Game().Draw->FrameNumber(), 21u);
  EXPECT_EQ(System().FrameCounter, 1);
  EXPECT_TRUE(Device.Messages.empty());
}

TEST_F(GameMainFixture, AHeldF12DelaysTheTitleUntilTwentyFramesAfterItsRelease) {
  // F12 is down from the start; released at frame 10, the title waits until frame 30 = 10 + 20.
  Device.InjectKey(VirtualKey::F(12), true);
  Game().Draw->OnFrameBegin = [this](uint64_t Frame) {
    if (Frame == 10) Device.InjectKey(VirtualKey::F(12), false);
  };
  Device.Presses.clear();  // held from before: not a new press
  CloseAfter(1, Probes[6]);
  Form.Run();
  EXPECT_EQ(Game().Draw->FrameNumber(), 30u);
}

TEST_F(GameMainFixture, ASceneSwitchRunsTheNextUpdateInTheSameFrameWithoutDrawing) {
  // The title switches to scene 0, which switches to 1, all in the first frame: only scene 1
  // draws, once in each of its two frames.
  Probes[6]->OnUpdate = [this] { System().SceneId = 0; };
  Probes[0]->OnUpdate = [this] { System().SceneId = 1; };
  CloseAfter(2, Probes[1]);
  Form.Run();
  EXPECT_EQ(Probes[6]->Draws, 0);
  EXPECT_EQ(Probes[0]->Draws, 0);
  EXPECT_EQ(Probes[1]->Draws, 2);
  // Three updates ran in the first frame slot, each counted.
  EXPECT_EQ(System().FrameCounter, 4);
  // FrameCounter 4 = three updates in frame 21 plus scene 1's second update in frame 22.
  EXPECT_EQ(Game().Draw->FrameNumber(), 22u);
}

TEST_F(GameMainFixture, DrawingIsSkippedTenFramesBehindButNotNine) {
  int Pass = 0;
  // Times are in milliseconds: 9 * 1000 / 60 + 10 = 160 leaves the loop nine frames behind and it
  // still draws; 10 * 1000 / 60 + 10 = 176 puts it ten behind, so the third pass's draw is
  // dropped: 3 updates, 2 draws.
  Probes[6]->OnUpdate = [&] {
    ++Pass;
    // Stage the lag the loop will see right after this update.
    if (Pass == 2) Device.Now += 9 * 1000 / 60 + 10;   // nine frames behind
    if (Pass == 3) Device.Now += 10 * 1000 / 60 + 10;  // ten or more
    if (Pass == 3) Device.CloseNow = true;
  };
  Form.Run();
  EXPECT_EQ(Probes[6]->Updates, 3);
  EXPECT_EQ(Probes[6]->Draws, 2);
}

TEST_F(GameMainFixture, SceneIdsFromDamagedDataRunNothingButTimeGoesOn) {
  // Id 200 is past every slot: no probe updates or draws, yet frames keep counting until the
  // frame-30 hook closes the run.
  Probes[6]->OnUpdate = [this] { System().SceneId = 200; };
  Game().Draw->OnFrameEnd = [this](uint64_t Frame) {
    if (Frame == 30) Device.CloseNow = true;
  };
  EXPECT_EQ(Form.Run(), 0);
  // Frames 21 to 30 ran; the first of them had two passes, the title's and the switch's.
  EXPECT_EQ(System().FrameCounter, 11);
  for (auto* Probe : Probes) EXPECT_EQ(Probe->Draws, 0);
}

TEST_F(GameMainFixture, F12DuringTheGameReturnsToTheTitleFromAFreshReset) {
  int TitleUpdates = 0;
  // The first title update starts the game; the second, after F12 has brought the title back, ends
  // the run.
  Probes[6]->OnUpdate = [&] {
    if (++TitleUpdates == 1) System().SceneId = 0;
    else Device.CloseNow = true;
  };
  Probes[0]->OnUpdate = [&] {
    // F12 arrives as a fresh press during scene 0's third update, which resets the game: scene 0
    // is reset a second time.
    if (Probes[0]->Updates == 3) Device.Presses.push_back({VirtualKey::F(12), false});
  };
  Form.Run();
  EXPECT_EQ(Probes[0]->Resets, 2);
  EXPECT_EQ(TitleUpdates, 2);
  EXPECT_EQ(System().FrameCounter, 1);  // counted afresh after the reset
}

TEST_F(GameMainFixture, AGameWithoutDatabaseEndsWithTheFileError) {
  // Without the database file Run returns 1 and shows one message that starts with the caption and
  // the file error.
  std::filesystem::remove(Root / "game/data/$$$.B");
  EXPECT_EQ(Form.Run(), 1);
  ASSERT_EQ(Device.Messages.size(), 1u);
  EXPECT_EQ(Device.Messages[0].rfind("Probe: Cannot open file", 0), 0u) << Device.Messages[0];
}

TEST_F(GameMainFixture, TheScreenModeOfTheStartValuesIsUsedAndTheScreenIsZoomed) {
  EXPECT_EQ(Game().Draw->ScreenMode(), TScreenMode::smWindow);
  EXPECT_TRUE(Game().Draw->ScreenZoom());
  EXPECT_EQ(Game().Draw->FrameRate(), 60);
  EXPECT_EQ(Game().Draw->MaxLag(), 20);
  EXPECT_EQ(Device.Caption, "Probe");
}

// Audio order: Create, both inits and four reserves at start; then each reset (the first title,
// then F12) stops music and sound and reserves the four window sounds again; then one release when
// closing and one when destroying.
TEST_F(GameMainFixture, TheAudioLibraryIsStartedResetAndReleasedInOrder) {
  int TitleUpdates = 0;
  Probes[6]->OnUpdate = [&] {
    if (++TitleUpdates == 1) Device.Presses.push_back({VirtualKey::F(12), false});
    else Device.CloseNow = true;
  };
  Form.Run();
  Form.FormDestroy();
  const std::vector<std::string> Reserve(4, "Reserve ");
  std::vector<std::string> Expected = {"Create", "InitMidi", "InitWave"};
  Expected.insert(Expected.end(), Reserve.begin(), Reserve.end());  // the state applied at start
  for (int Reset = 0; Reset < 2; ++Reset) {  // the first title, then F12
    Expected.insert(Expected.end(), {"StopMusic", "StopSound"});
    Expected.insert(Expected.end(), Reserve.begin(), Reserve.end());
  }
  Expected.insert(Expected.end(), {"Release", "Release"});  // closing, then destroying
  EXPECT_EQ(Audio.Calls, Expected);
}

TEST_F(GameMainFixture, AGameWithoutMapTreeEndsWithTheFileErrorBeforeTheDatabaseIsRead) {
  // With both files gone, the message names the map tree file, so it is opened before the
  // database.
  std::filesystem::remove(Root / "game/data/$$$.F");
  std::filesystem::remove(Root / "game/data/$$$.B");
  EXPECT_EQ(Form.Run(), 1);
  ASSERT_EQ(Device.Messages.size(), 1u);
  EXPECT_EQ(Device.Messages[0], "Probe: Cannot open file " + Root / "game" + "/data/$$$.F");
}
