#include "scenes/LS_Name.h"

#include <gtest/gtest.h>

#include <string>

#include "SceneFixture.h"
#include "graphics/PrismDraw.h"
#include "graphics/PrismPng.h"
#include "platform/TextCodec.h"
#include "state/LGD_Player.h"

namespace {

constexpr uint8_t DecisionKey = VirtualKey::Return, CancelKey = VirtualKey::Escape;
constexpr int32_t DoneColumn = NameLetters::DoneColumn, CommandRow = NameLetters::CommandRow;

// A game with actor 1 "Alex" and named window sounds. The scene is made as the main window
// makes it and given the script's request before its first update.
struct NameSceneFixture : TSceneFixture {
  NameSceneFixture() {
    Database_.Actors.GetOrCreate(1).Name = "Alex";
    const std::pair<ESystemSound, const char*> Sounds[] = {{ESystemSound::Decision, "Decide"},
                                                          {ESystemSound::Cancel, "Back"},
                                                          {ESystemSound::Buzzer, "Buzz"}};
    for (const auto& [Sound, Name] : Sounds) {
      Database_.System.Sounds[size_t(Sound)].Name = Name;
      Root_.Write(std::string("game/data/") + Name + ".wav", "RIFF");
    }
  }

  TLcfNameScene& Start(const TNameRequest& Request, const std::string& CurrentName = {}) {
    StartGame();
    Game_->SaveData->ResetAll();
    Game_->ApplySystemState();
    if (!CurrentName.empty()) Actor().NameOverride = CurrentName;
    Scene = std::make_unique<TLcfNameScene>(*Game_);
    Scene->Reset();
    Scene->Open(Request);
    Game_->System->SceneId = uint8_t(TSceneId::Name);
    Frame(*Scene);
    return *Scene;
  }
  TLcfgPlayerItem& Actor() { return Game_->SaveData->Actors.ItemById(1); }
  // The next case starts a game of its own.
  void EndGame() {
    Scene.reset();
    Game_.reset();
  }
  uint8_t SceneId() const { return Game_->System->SceneId; }
  const std::string& Typed() const { return Scene->NameView.Name(); }

  // The cursor put on a cell and Decision tapped there.
  void Pick(int32_t Column, int32_t Row) {
    Scene->NameInput.MoveCursorTo(Column, Row);
    Key(DecisionKey);
  }
  // A key pressed for a frame and released for the next, as long as the scene is current.
  void Key(uint8_t Which) {
    Press(Which);
    if (SceneId() == uint8_t(TSceneId::Name)) Frame(*Scene);
    Release(Which);
    if (SceneId() == uint8_t(TSceneId::Name)) Frame(*Scene);
  }
  void PickDone() { Pick(DoneColumn, CommandRow); }
  // How often the sound Name played since the last call.
  int Played(const std::string& Name) {
    int Count = 0;
    for (const std::string& Call : Audio_.Take())
      Count += Call.rfind("PlaySound " + (Root_ / ("game/data/" + Name + ".wav")), 0) == 0;
    return Count;
  }

  std::unique_ptr<TLcfNameScene> Scene;
};

TEST_F(NameSceneFixture, EntryOpensTheWindowsOnTheRequestedPageWithTheNameAsAsked) {
  struct TCase {
    TNameRequest Request;
    int32_t Page;
    std::string Shown;
  } const Cases[] = {
      {{1, 0, false}, 0, ""},
      {{1, 1, true}, 1, "Alex"},
      {{1, 7, true}, 0, "Alex"},  // no such page: the first
  };
  for (const TCase& C : Cases) {
    TLcfNameScene& Name = Start(C.Request);
    EXPECT_TRUE(Name.Started);
    EXPECT_TRUE(Name.NameInput.IsOpen());
    EXPECT_TRUE(Name.NameInput.IsActive());
    EXPECT_EQ(Name.NameInput.Page(), C.Page);
    EXPECT_EQ(Typed(), C.Shown);
    EXPECT_EQ(Game_->Draw->Board().Brightness, 100);
    EndGame();
  }
}

TEST_F(NameSceneFixture, TheSixthCellJumpsToDoneAndASeventhGetsTheBuzzer) {
  Start({1, 0, false});
  Played("Decide");
  for (int I = 0; I < 5; ++I) Pick(1, 0);
  EXPECT_EQ(Typed(), "B B B B B ");
  EXPECT_EQ(Scene->NameInput.Column(), 1);
  Pick(2, 0);
  EXPECT_EQ(Typed(), "B B B B B C ");
  EXPECT_EQ(Scene->NameInput.Column(), DoneColumn);
  EXPECT_EQ(Scene->NameInput.Row(), CommandRow);
  EXPECT_EQ(Played("Decide"), 6);
  Pick(3, 0);
  EXPECT_EQ(Typed(), "B B B B B C ");
  EXPECT_EQ(Played("Buzz"), 1);
}

TEST_F(NameSceneFixture, CancelRemovesTheLastTwoBytesButNeverTheOnlyOne) {
  struct TCase {
    std::string Current, After;
  } const Cases[] = {{"Alex", "Al"}, {"Bob", "B"}, {"B", "B"}, {"\x84\x40\x84\x41", "\x84\x40"}};
  for (const TCase& C : Cases) {
    Start({1, 0, true}, C.Current);
    Played("Back");
    Key(CancelKey);
    EXPECT_EQ(Typed(), C.After) << C.Current;
    EXPECT_EQ(Played("Back"), 1);
    EndGame();
  }
}

TEST_F(NameSceneFixture, DoneWithAnEmptyNameBringsBackTheCurrentNameAndStays) {
  Start({1, 0, false});
  PickDone();
  EXPECT_EQ(Typed(), "Alex");
  EXPECT_EQ(SceneId(), uint8_t(TSceneId::Name));
  // Confirmed unchanged, the database's name stays in force through the marker.
  PickDone();
  EXPECT_EQ(SceneId(), uint8_t(TSceneId::Field));
  EXPECT_TRUE(Actor().NameFromDatabase());
  EXPECT_FALSE(Scene->Started);
}

// The page switch, then Cyrillic letters, stored as the game's own characters and read back
// by whoever shows the actor's name.
TEST_F(NameSceneFixture, ACyrillicNameTypedOnTheSecondPageIsStoredInTheActor) {
  Start({1, 0, false});
  Pick(NameLetters::PageSwitchColumn, CommandRow);
  EXPECT_EQ(Scene->NameInput.Page(), 1);
  Pick(0, 0);  // А
  Pick(4, 1);  // Н
  Pick(1, 4);  // б
  PickDone();
  EXPECT_EQ(SceneId(), uint8_t(TSceneId::Field));
  EXPECT_FALSE(Actor().NameFromDatabase());
  EXPECT_EQ(CodePageToUtf8(Actor().GetName(*Game_->Database)).value_or("?"), "АНб");
}

TEST_F(NameSceneFixture, ATypedNameEqualToTheDatabasesIsStoredAsTheMarker) {
  Database_.Actors.GetOrCreate(1).Name = "K i ";
  Start({1, 0, false}, "Someone");
  Pick(0, 1);
  Pick(8, 3);
  PickDone();
  EXPECT_TRUE(Actor().NameFromDatabase());
  EXPECT_EQ(Actor().NameOverride, TLcfgPlayerItem::DatabaseText);
}

TEST_F(NameSceneFixture, AnOverlongOrBrokenCurrentNameShowsClippedAndTakesNoMore) {
  Start({1, 0, true}, std::string(300, 'z'));
  EXPECT_EQ(Typed(), std::string(12, 'z'));
  Played("Buzz");
  Pick(0, 0);
  EXPECT_EQ(Played("Buzz"), 1);
  EndGame();
  Start({1, 0, true}, "Max\x84");
  EXPECT_EQ(Typed(), "Ma");
}

// A face picture of 4 x 2 cells, cell k filled with colour k + 1 (pure red for cell 5): the
// actor's cell shows at (40, 16); a face whose file is missing shows none.
TEST_F(NameSceneFixture, TheActorsFaceCellShowsBesideTheNameAndAMissingFileShowsNone) {
  TPrismBitmap Faces;
  Faces.Allocate(192, 96, 8);
  for (int Y = 0; Y < 96; ++Y)
    for (int X = 0; X < 192; ++X) Faces.ScanLine(Y)[X] = uint8_t(Y / 48 * 4 + X / 48 + 1);
  Faces.Palette[6] = {255, 0, 0, 0};
  const std::vector<uint8_t> Png = EncodePng(Faces);
  Root_.Write("game/data/Hero.png", std::string(Png.begin(), Png.end()));
  struct TCase {
    std::string FaceName;
    bool Shown;
  } const Cases[] = {{"Hero", true}, {"Nobody", false}};
  for (const TCase& C : Cases) {
    Database_.Actors.GetOrCreate(1).FaceName = C.FaceName;
    Database_.Actors.GetOrCreate(1).FaceIndex = 5;
    TLcfNameScene& Name = Start({1, 0, false});
    EXPECT_EQ(Name.FaceSheet.ScanLine(24)[24], C.Shown ? 6 : 0) << C.FaceName;
    EXPECT_EQ(Pixel(40 + 24, 16 + 24) == 0xF800, C.Shown) << C.FaceName;
    EndGame();
  }
}

TEST_F(NameSceneFixture, AnActorTheGameDoesNotHaveStopsWithItsMessage) {
  try {
    Start({9, 0, false});
    FAIL() << "the scene started for a missing actor";
  } catch (const std::exception& Error) {
    EXPECT_STREQ(Error.what(), "Invalid Hero");
  }
}

}  // namespace
