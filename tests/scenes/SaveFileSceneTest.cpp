#include "scenes/LS_SaveFile.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <span>
#include <string>

#include "SaveFiles.h"
#include "SceneFixture.h"
#include "gamegraphics/SystemGraphicTestUtil.h"
#include "maps/LD_Map.h"
#include "scenes/LS_Field.h"

namespace {

constexpr uint8_t DecisionKey = VirtualKey::Return, CancelKey = VirtualKey::Escape;
constexpr int32_t Walkable = 0x0f;

// A save whose header section ends one byte early: its first fields read, its last one is cut.
std::string CutHeader(const TLcfgSaveHeader& Header) {
  const TBytes Payload = SavedBytes(Header);
  TByteWriter Out;
  Out.BerString("LcfSaveData");
  Out.Ber(100);
  Out.Ber(uint32_t(Payload.size() - 1));
  Out.Bytes(std::span(Payload).first(Payload.size() - 1));
  const TBytes Bytes = Out.Take();
  return std::string(Bytes.begin(), Bytes.end());
}

// The board word of skin index I (the synthetic skin's palette).
uint16_t WordOf(int Index) { return uint16_t((Index & 31) << 11 | (Index >> 5) << 5); }

// A game of one open 20 x 15 map with a party of two (Ann, whose face is cell 2 of "Faces", and
// Bo), the synthetic skin, and the four window sounds as files. The field and the save scene
// are the game's own; the game starts as a new game on the map.
struct SaveFileSceneFixture : TSceneFixture {
  SaveFileSceneFixture() {
    Database_.ChipSets.GetOrCreate(1).LowerFlags.fill(Walkable);
    TLcfPlayerItem& Ann = Database_.Actors.GetOrCreate(1);
    Ann.Name = "Ann";
    Ann.FaceName = "Faces";
    Ann.FaceIndex = 2;
    Database_.Actors.GetOrCreate(2).Name = "Bo";
    Database_.System.PartySize = 2;
    Database_.System.PartyIds = {1, 0, 2, 0};
    Database_.System.SystemGraphic = "Skin";
    WritePng(Root_, "game/data/Skin.png", MakeTestSystemImage());
    const std::pair<ESystemSound, const char*> Sounds[] = {{ESystemSound::Cursor, "Cur"},
                                                           {ESystemSound::Decision, "Decide"},
                                                           {ESystemSound::Cancel, "Back"},
                                                           {ESystemSound::Buzzer, "Buzz"}};
    for (const auto& [Sound, Name] : Sounds) {
      Database_.System.Sounds[size_t(Sound)].Name = Name;
      Root_.Write(std::string("game/data/") + Name + ".wav", "RIFF");
    }
    Database_.Vocabulary.SaveFileLabel = "File";
    Database_.Vocabulary.SaveHelp = "Save where";
    Database_.Vocabulary.LoadHelp = "Load which";
    Tree.GetOrCreate(0);
    TLcfMapTreeItem& Item = Tree.GetOrCreate(1);
    Item.Name = "Town";
    Item.ItemType = 1;
    Tree.TreeOrder = {0, 1};
    Tree.StartingPoint.Party = {1, 5, 5};
  }

  TLcfSaveFileScene& StartList(TProgramValues Values = {}) {
    Values.GameFolder = WriteGameData(Root_, Database_) + "/";
    Values.GameFolderName = "game";
    WriteGameFile(Root_, "game/data/$$$.F", SavedBytes(Tree));
    TLcfMap Unit(1);
    Unit.ChipSetId = 1;
    Unit.SetSize(20, 15);
    WriteGameFile(Root_, "game/data/0001.M", Unit.SaveToBytes());
    Game_ = std::make_unique<TGame>(Device_, Audio_, Values);
    Game_->Draw->Board().Brightness = 0;
    Game_->Start();
    Game_->Scenes[uint8_t(TSceneId::Field)] = std::make_unique<TLcfFieldScene>(*Game_);
    Game_->Scenes[uint8_t(TSceneId::SaveFile)] = std::make_unique<TLcfSaveFileScene>(*Game_);
    for (auto& Scene : Game_->Scenes)
      if (Scene) Scene->Reset();
    static_cast<TLcfFieldScene&>(*Game_->Scenes[uint8_t(TSceneId::Field)]).NewGame();
    Audio_.Take();
    return List();
  }
  TLcfSaveFileScene& List() { return static_cast<TLcfSaveFileScene&>(*Game_->Scenes[uint8_t(TSceneId::SaveFile)]); }
  TLcfgSaveData& State() { return *Game_->SaveData; }
  uint8_t SceneId() const { return Game_->System->SceneId; }

  // Opened as the menu (FromMenu), a script or the title opens it; the first frame enters.
  void Open(bool SaveMode, bool FromMenu = false) {
    Game_->System->SceneId = uint8_t(TSceneId::SaveFile);
    List().SaveMode = SaveMode;
    List().FromMenu = FromMenu;
    Frame(List());
  }
  // Key held for one frame of the list.
  void Key(uint8_t Key) {
    Press(Key);
    Frame(List());
    Release(Key);
  }
  // One press at a time, each followed by the frames its scroll takes.
  void MoveCursorTo(int Slot) {
    while (List().Cursor != Slot) {
      const int Before = List().Cursor;
      Key(Slot > Before ? VirtualKey::Down : VirtualKey::Up);
      do Frame(List());
      while (List().ScrollOffset != 0);
      ASSERT_NE(List().Cursor, Before);
    }
  }

  void WriteSlot(int Slot, const std::string& Bytes) { Root_.Write("game/" + TSaveSlots::SlotFileName(Slot), Bytes); }
  static TLcfgSaveHeader HeaderAt(double SaveTime) {
    TLcfgSaveHeader Header;
    Header.SaveTime = SaveTime;
    Header.LeaderName = "Old";
    Header.LeaderLevel = 3;
    return Header;
  }
  void RemoveSlots() {
    for (int Slot = 1; Slot <= 15; ++Slot) std::filesystem::remove(Root_ / ("game/" + TSaveSlots::SlotFileName(Slot)));
  }

  // The running game as a save would hold it, but for the frame counter, which every frame moves.
  TBytes GameBytes() {
    const auto Frames = Game_->System->FrameCounter;
    Game_->System->FrameCounter = 0;
    TBytes Bytes = State().SaveToBytes();
    Game_->System->FrameCounter = Frames;
    return Bytes;
  }

  bool Played(const std::string& Sound) const { return Called("PlaySound " + (Root_ / ("game/data/" + Sound + ".wav"))); }
  bool Called(const std::string& Prefix) const { return Position(Prefix) >= 0; }
  // Where the first call starting with Prefix stands among the recorded calls; -1 when none.
  int Position(const std::string& Prefix) const {
    const auto& Calls = Audio_.Calls;
    for (size_t I = 0; I < Calls.size(); ++I)
      if (Calls[I].rfind(Prefix, 0) == 0) return int(I);
    return -1;
  }

  TLcfMapTree Tree;
};

// ---- Moving through the list -------------------------------------------------------------------

// Down at slot 3 with slots 1 to 3 in view selects slot 4 and slides the list up a window in eight
// frames. The key repeats every frame from its sixth here; presses during the slide are ignored.
TEST_F(SaveFileSceneFixture, DownFromTheThirdSlotScrollsOneWindowInEightFrames) {
  StartList();
  Game_->System->LastSaveSlot = 3;
  Open(true);
  ASSERT_EQ(List().Cursor, 3);
  ASSERT_EQ(List().TopSlot, 1);
  Game_->Input->RepeatInterval = 1;
  Audio_.Take();
  struct Step {
    int Cursor, TopSlot, ScrollOffset, Slot4Top;
  } const Steps[] = {{4, 2, -64, 232}, {4, 2, -56, 224}, {4, 2, -48, 216}, {4, 2, -40, 208}, {4, 2, -32, 200},
                     {4, 2, -24, 192}, {4, 2, -16, 184}, {4, 2, -8, 176},   {5, 3, -64, 168}};
  Press(VirtualKey::Down);
  for (const Step& S : Steps) {
    Frame(List());
    EXPECT_EQ(List().Cursor, S.Cursor);
    EXPECT_EQ(List().TopSlot, S.TopSlot);
    EXPECT_EQ(List().ScrollOffset, S.ScrollOffset);
    EXPECT_EQ(List().SlotWindow(4).Y(), S.Slot4Top) << S.ScrollOffset;
  }
  Release(VirtualKey::Down);
  int CursorSounds = 0;
  for (const std::string& Call : Audio_.Calls) CursorSounds += Call.rfind("PlaySound " + (Root_ / "game/data/Cur.wav"), 0) == 0;
  EXPECT_EQ(CursorSounds, 2);
  // Only the chosen slot shows the cursor.
  EXPECT_TRUE(List().SlotWindow(5).IsActive());
  EXPECT_FALSE(List().SlotWindow(3).IsCursorVisible());
  EXPECT_FALSE(List().SlotWindow(4).IsCursorVisible());
}

// The arrows blink twenty frames on and twenty off, on the strips that hide the windows
// scrolling past: down while slots lie below the view, up while some lie above.
TEST_F(SaveFileSceneFixture, TheArrowsShowWhereMoreSlotsLie) {
  StartList();
  Open(false);
  const uint16_t Strip = WordOf(150), DownArrow = WordOf(25), UpArrow = WordOf(21);
  struct Expect {
    uint16_t Top, Bottom;
  };
  auto Edges = [&] { return Expect{Pixel(152, 32), Pixel(152, 232)}; };
  auto Check = [&](Expect Want, const char* When) {
    const Expect Got = Edges();
    EXPECT_EQ(Got.Top, Want.Top) << When;
    EXPECT_EQ(Got.Bottom, Want.Bottom) << When;
  };
  Check({Strip, DownArrow}, "at entry");
  while (List().BlinkCounter < 20) Frame(List());
  Check({Strip, Strip}, "blinked off");
  MoveCursorTo(15);
  EXPECT_EQ(List().TopSlot, 13);
  while (List().BlinkCounter / 20 % 2 != 0) Frame(List());
  Check({UpArrow, Strip}, "at the end of the list");
}

TEST_F(SaveFileSceneFixture, SavingReturnsToTheSlotSavedLastOrToTheFirstWhenTheSaveNamesNone) {
  struct Case {
    int32_t LastSaveSlot;
    int Cursor, TopSlot;
  } const Cases[] = {{14, 14, 12}, {2, 2, 1}, {0, 1, 1}, {16, 1, 1}, {-7, 1, 1}, {std::numeric_limits<int32_t>::min(), 1, 1}};
  StartList();
  for (const Case& C : Cases) {
    Game_->System->LastSaveSlot = C.LastSaveSlot;
    Open(true);
    EXPECT_EQ(List().Cursor, C.Cursor) << C.LastSaveSlot;
    EXPECT_EQ(List().TopSlot, C.TopSlot) << C.LastSaveSlot;
    EXPECT_TRUE(List().SlotWindow(C.Cursor).IsActive()) << C.LastSaveSlot;
    List().Reset();
  }
}

// Loading opens on the slot saved most recently; of two saved at the same moment, the lower.
TEST_F(SaveFileSceneFixture, LoadingOpensOnTheNewestSave) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::map<int, double> Times;
    int Cursor, TopSlot;
  } const Cases[] = {
      {{}, 1, 1},
      {{{3, 100}, {7, 200}, {9, 200}}, 7, 5},
      {{{2, 299}, {15, 300}}, 15, 13},
      {{{4, NaN}, {5, 50}, {6, -1}}, 5, 3},
  };
  StartList();
  for (const Case& C : Cases) {
    RemoveSlots();
    for (const auto& [Slot, Time] : C.Times) WriteSlot(Slot, SaveFileBytes(HeaderAt(Time)));
    Open(false);
    EXPECT_EQ(List().Cursor, C.Cursor) << C.Times.size();
    EXPECT_EQ(List().TopSlot, C.TopSlot) << C.Times.size();
    List().Reset();
  }
}

TEST_F(SaveFileSceneFixture, CancelReturnsToWhereTheListWasOpenedFrom) {
  struct Case {
    bool SaveMode, FromMenu;
    TSceneId Back;
  } const Cases[] = {{true, true, TSceneId::Menu}, {true, false, TSceneId::Field}, {false, false, TSceneId::Title}};
  StartList();
  for (const Case& C : Cases) {
    Open(C.SaveMode, C.FromMenu);
    Audio_.Take();
    Key(CancelKey);
    EXPECT_EQ(SceneId(), uint8_t(C.Back)) << C.SaveMode << C.FromMenu;
    EXPECT_TRUE(Played("Back"));
    EXPECT_FALSE(List().Started);
    EXPECT_EQ(Game_->Draw->Board().Brightness, 0);
  }
}

// ---- Saving ------------------------------------------------------------------------------------

// The menu clears FromMenu when it takes the cursor back to its save command; the list leaves
// it set.
TEST_F(SaveFileSceneFixture, SavingInTheLastSlotFromTheMenuReopensThereWithTheLastThreeInView) {
  StartList();
  Open(true, true);
  MoveCursorTo(15);
  EXPECT_EQ(List().TopSlot, 13);
  Audio_.Take();
  Key(DecisionKey);
  EXPECT_TRUE(Played("Decide"));
  EXPECT_EQ(SceneId(), uint8_t(TSceneId::Menu));
  EXPECT_TRUE(List().FromMenu);
  EXPECT_EQ(Game_->System->LastSaveSlot, 15);
  EXPECT_EQ(Game_->System->SavesMade, 1);

  TLcfgSaveHeader Header;
  ASSERT_TRUE(Game_->Slots.ReadHeader(15, Header));
  // Local time in days since 1899-12-30: within a day of the universal time of the test.
  const double Now = double(std::time(nullptr)) / 86400 + 25569;
  EXPECT_NEAR(Header.SaveTime, Now, 1.0);
  const TLcfgPlayerItem& Ann = State().Actors.ItemById(1);
  EXPECT_EQ(Header.LeaderName, "Ann");
  EXPECT_EQ(Header.LeaderLevel, Ann.Level);
  EXPECT_EQ(Header.LeaderHp, Ann.Hp);
  EXPECT_EQ(Header.FaceOf(0), "Faces");
  EXPECT_EQ(Header.FaceIndexOf(0), 2);
  EXPECT_EQ(Header.FaceOf(2), "");

  // The save holds its own slot and count.
  TLcfgSaveData Saved(*Game_->Database);
  Saved.LoadFromFile(Root_ / "game/Save15.lsd");
  EXPECT_EQ(Saved.System.LastSaveSlot, 15);
  EXPECT_EQ(Saved.System.SavesMade, 1);

  Open(true, true);
  EXPECT_EQ(List().Cursor, 15);
  EXPECT_EQ(List().TopSlot, 13);
  EXPECT_TRUE(List().SlotWindow(15).Used());
}

// A game installed read-only saves in the user's folder: no folder appears there before a save
// is written.
TEST_F(SaveFileSceneFixture, ListingTheSlotsNeverCreatesTheSaveFolder) {
  TScopedEnv Data("XDG_DATA_HOME", (Root_ / "user").c_str());
  TProgramValues Values;
  Values.ExeReadOnly = true;
  StartList(Values);
  Open(false);
  Key(CancelKey);
  Open(true);
  EXPECT_FALSE(std::filesystem::exists(Root_ / "user"));
  Key(DecisionKey);
  EXPECT_TRUE(std::filesystem::exists(Root_ / "user/tessera/game/Save01.lsd"));
}

// The user's folder cannot be made where a file stands: the reason shows in the help window,
// the list stays, and the game is as it was (the slot and the count of saves included).
TEST_F(SaveFileSceneFixture, AFailedSaveShowsWhyAndLeavesTheGameAsItWas) {
  const std::string Blocker = Root_.Write("user", "a file where a folder should be");
  TScopedEnv Data("XDG_DATA_HOME", Blocker.c_str());
  TProgramValues Values;
  Values.ExeReadOnly = true;
  StartList(Values);
  State().Party.Gold = 321;
  Game_->System->LastSaveSlot = 2;
  Open(true, true);
  const TBytes Before = GameBytes();
  Audio_.Take();
  Key(DecisionKey);
  EXPECT_EQ(List().HelpWindow.HelpText().rfind("Cannot\x01" "create\x01" "file", 0), 0u) << List().HelpWindow.HelpText();
  EXPECT_TRUE(Played("Buzz"));
  EXPECT_FALSE(Played("Decide"));
  EXPECT_EQ(SceneId(), uint8_t(TSceneId::SaveFile));
  EXPECT_TRUE(List().Started);
  EXPECT_TRUE(GameBytes() == Before);

  // Moving on brings the list's own help back; the list still works.
  Key(VirtualKey::Down);
  EXPECT_EQ(List().HelpWindow.HelpText(), "Save\x01where");
  Frame(List());
  Key(CancelKey);
  EXPECT_EQ(SceneId(), uint8_t(TSceneId::Menu));
}

// ---- Loading -----------------------------------------------------------------------------------

TEST_F(SaveFileSceneFixture, LoadingWithNoUsedSlotGreysEverySlotAndBuzzes) {
  StartList();
  Open(false);
  EXPECT_EQ(List().Cursor, 1);
  for (int Slot = 1; Slot <= 15; ++Slot) {
    const TLcfSaveFileWindow& Window = List().SlotWindow(Slot);
    EXPECT_FALSE(Window.Used()) << Slot;
    // Text colour 3 inks skin index 179, colour 0 index 176.
    const auto& Image = Window.Image();
    bool Disabled = false, Normal = false;
    for (int Y = 8; Y < 24; ++Y)
      for (int X = 8; X < 60; ++X) {
        Disabled |= Image.ScanLine(Y)[X] == 179;
        Normal |= Image.ScanLine(Y)[X] == 176;
      }
    EXPECT_TRUE(Disabled && !Normal) << Slot;
  }
  Audio_.Take();
  Key(DecisionKey);
  EXPECT_TRUE(Played("Buzz"));
  EXPECT_FALSE(Called("FadeOutMusic"));
  EXPECT_EQ(SceneId(), uint8_t(TSceneId::SaveFile));
  EXPECT_TRUE(List().Started);
}

// A slot whose header reads well but whose body is cut short is refused before the screen goes:
// "Stream read error" in the help window, the music playing on, nothing of the game changed.
TEST_F(SaveFileSceneFixture, ARefusedLoadShowsWhyAndLeavesTheGameAsItWas) {
  StartList();
  TByteWriter Out;
  Out.BerString("LcfSaveData");
  WriteSaveSection(Out, 100, SavedBytes(HeaderAt(46000)));
  Out.Ber(101);
  Out.Ber(50);
  Out.Bytes(TBytes{1, 2});
  const TBytes Damaged = Out.Take();
  WriteSlot(4, std::string(Damaged.begin(), Damaged.end()));
  State().Party.Gold = 321;
  Open(false);
  ASSERT_EQ(List().Cursor, 4);
  const TBytes Before = GameBytes();
  Audio_.Take();
  Key(DecisionKey);
  EXPECT_EQ(List().HelpWindow.HelpText(), "Stream\x01read\x01" "error");
  EXPECT_TRUE(Played("Buzz"));
  EXPECT_FALSE(Called("FadeOutMusic"));
  EXPECT_EQ(SceneId(), uint8_t(TSceneId::SaveFile));
  EXPECT_TRUE(List().Started);
  EXPECT_TRUE(GameBytes() == Before);
}

// The save was written on the save screen; the game resumes on the map, its music started
// again at once (no fade-in), after the music's fade, 48 frames, the stop and 16 more frames,
// with the map fading in at 3 a frame.
TEST_F(SaveFileSceneFixture, ALoadResumesTheSavedGameOnTheMapWithItsMusic) {
  StartList();
  Root_.Write("game/data/Town.mid", "MThd");
  Root_.Write("game/data/Cave.mid", "MThd");
  TLcfMusic Town;
  Town.Name = "Town";
  Town.FadeIn = 1500;
  Game_->Sound->PlayMusic(Town);
  State().Party.Gold = 500;
  Open(true);
  Key(VirtualKey::Down);
  Frame(List());
  ASSERT_EQ(List().Cursor, 2);
  Key(DecisionKey);
  ASSERT_EQ(SceneId(), uint8_t(TSceneId::Field));

  State().Party.Gold = 7;
  TLcfMusic Cave;
  Cave.Name = "Cave";
  Game_->Sound->PlayMusic(Cave);
  Open(false);
  ASSERT_EQ(List().Cursor, 2);
  Audio_.Take();
  const uint64_t Before = Frames();
  Key(DecisionKey);
  EXPECT_EQ(SceneId(), uint8_t(TSceneId::Field));
  EXPECT_EQ(State().Party.Gold, 500);
  EXPECT_EQ(State().Player.MapId, 1);
  EXPECT_EQ(Game_->System->LastSaveSlot, 2);
  EXPECT_EQ(Frames() - Before, 5u + 48u + 16u + 34u);
  EXPECT_EQ(Game_->Draw->Board().Brightness, 100);

  const int FadeOut = Position("FadeOutMusic 800"), Stop = Position("StopMusic");
  const int Play = Position("PlayMusic " + (Root_ / "game/data/Town.mid"));
  ASSERT_GE(FadeOut, 0);
  EXPECT_LT(FadeOut, Stop);
  EXPECT_LT(Stop, Play);
  ASSERT_LT(Play + 1, int(Audio_.Calls.size()));
  EXPECT_EQ(Audio_.Calls[size_t(Play + 1)], "FadeInMusic 0");
  EXPECT_EQ(Game_->System->CurrentMusic.Name, "Town");
}

// Save headers come from files: damaged ones show as unused or as far as they go, and the list
// goes on working around them.
TEST_F(SaveFileSceneFixture, DamagedHeadersLeaveTheListWorking) {
  StartList();
  auto With = [](auto Change) {
    TLcfgSaveHeader Header = HeaderAt(46000);
    Change(Header);
    return SaveFileBytes(Header);
  };
  WriteSlot(1, With([](TLcfgSaveHeader& H) { H.FaceNames[0] = "Nowhere"; }));
  WriteSlot(2, With([](TLcfgSaveHeader& H) { H.LeaderName = std::string(200, '\x82'); }));
  WriteSlot(3, With([](TLcfgSaveHeader& H) { H.LeaderLevel = -1, H.LeaderHp = std::numeric_limits<int32_t>::min(); }));
  WriteSlot(4, With([](TLcfgSaveHeader& H) { H.SaveTime = std::numeric_limits<double>::quiet_NaN(); }));
  WriteSlot(5, CutHeader(HeaderAt(46000)));
  Open(false);
  const bool Used[] = {true, true, true, false, false};
  for (int Slot = 1; Slot <= 5; ++Slot) EXPECT_EQ(List().SlotWindow(Slot).Used(), Used[Slot - 1]) << Slot;
  MoveCursorTo(4);
  Audio_.Take();
  Key(DecisionKey);
  EXPECT_TRUE(Played("Buzz"));
  MoveCursorTo(1);
  EXPECT_EQ(List().TopSlot, 1);
  EXPECT_EQ(SceneId(), uint8_t(TSceneId::SaveFile));
}

}  // namespace
