#include "windows/LW_SaveFile.h"

#include <gtest/gtest.h>

#include <limits>
#include <span>
#include <string>

#include "SaveFiles.h"
#include "TestFolder.h"
#include "WindowFixture.h"

namespace {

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

// Slots saved into a scratch folder, which is also the game folder their faces come from. The
// face picture "Faces" is a 192 x 192 grid of sixteen 48 x 48 cells, cell n filled with index
// 1 + n.
class SaveFileWindowTest : public TWindowFixture {
 protected:
  SaveFileWindowTest()
      : Game_(Root_.Path().string()), Slots_(TSaveLocation{Root_.Path().string() + "/", "game", false, ""}) {
    Terms_.SaveFileLabel = "File";
    Terms_.LevelShort = "L";
    Terms_.HpShort = "H";
    TPrismBitmap Faces;
    Faces.Allocate(192, 192, 8);
    for (int Y = 0; Y < 192; ++Y)
      for (int X = 0; X < 192; ++X) Faces.ScanLine(Y)[X] = uint8_t(1 + Y / 48 * 4 + X / 48);
    for (int I = 0; I < 256; ++I) Faces.Palette[size_t(I)] = {uint8_t((I & 31) << 3), uint8_t((I >> 5) << 2), 0, 0};
    WritePng(Root_, "data/Faces.png", Faces);
  }

  static TLcfgSaveHeader UsedHeader() {
    TLcfgSaveHeader Header;
    Header.SaveTime = 46000.5;
    Header.LeaderName = "Al";
    Header.LeaderLevel = 7;
    Header.LeaderHp = 42;
    return Header;
  }
  void WriteSlot(int Slot, const TLcfgSaveHeader& Header) {
    Root_.Write(TSaveSlots::SlotFileName(Slot), SaveFileBytes(Header));
  }
  void WriteSlotBytes(int Slot, const std::string& Bytes) { Root_.Write(TSaveSlots::SlotFileName(Slot), Bytes); }

  std::unique_ptr<TLcfSaveFileWindow> MakeWindow() {
    return std::make_unique<TLcfSaveFileWindow>(Context_, Slots_, Game_, Terms_);
  }
  // Whether every pixel of a face sheet has skin index Index.
  static bool FaceIs(const TPrismSheet& Face, int Index) {
    if (Face.Width() != 48 || Face.Height() != 48) return false;
    for (uint8_t Pixel : Face.Pixels)
      if (Pixel != Index) return false;
    return true;
  }

  TTestFolder Root_;
  TGameFolder Game_;
  TSaveSlots Slots_;
  TLcfVocabulary Terms_;
};

// "File" is four characters: the label with its narrow space and two digits is 4 * 6 + 3 + 12 =
// 39 wide, and the cursor covers it with four pixels on each side, from x 4 to 51.
TEST_F(SaveFileWindowTest, AUsedSlotShowsItsLabelLeaderAndCursorWhereTheyBelong) {
  WriteSlot(3, UsedHeader());
  auto Window = MakeWindow();
  Window->Refresh(3, false);
  Window->SetActive(true);
  EXPECT_TRUE(Window->Used());
  EXPECT_EQ(Window->SaveTime, 46000.5);
  EXPECT_EQ(Window->Width(), 320);
  EXPECT_EQ(Window->Height(), 64);

  auto Expected = FrameSheet(320, 64);
  Text(*Expected, 8, 24, "Al", 0);
  Text(*Expected, 8, 40, "L", 1);
  Text(*Expected, 20, 40, " 7", 0);
  Text(*Expected, 50, 40, "H", 1);
  Text(*Expected, 62, 40, " 42", 0);
  Cursor(*Expected, {4, 8, 51, 24}, 0);
  Text(*Expected, 8, 8, "File\x01 3", 0);
  EXPECT_EQ(FirstDifference(Window->Image(), *Expected), "");

  Window->MoveTo(0, 40);
  Window->Draw();
  EXPECT_EQ(FirstBoardDifference(Board(), 0, 40, *Expected), "");
}

// Any slot can be saved into, so only the load list greys the slots that hold nothing.
TEST_F(SaveFileWindowTest, AnUnusedSlotIsGreyedOnlyWhenLoading) {
  struct Case {
    bool SaveMode;
    int Color;
  } const Cases[] = {{false, 3}, {true, 0}};
  for (const Case& C : Cases) {
    auto Window = MakeWindow();
    Window->Refresh(12, C.SaveMode);
    EXPECT_FALSE(Window->Used());
    auto Expected = FrameSheet(320, 64);
    Text(*Expected, 8, 8, "File\x01" "12", C.Color);
    EXPECT_EQ(FirstDifference(Window->Image(), *Expected), "") << C.SaveMode;
  }
}

// Members 1 to 4 show cells 5, 0, 15 and 2 of the face picture, drawn after the window at
// x 96, 152, 208 and 264, eight pixels below its top.
TEST_F(SaveFileWindowTest, TheFacesComeFromTheirCellsAndAreDrawnOverTheWindow) {
  TLcfgSaveHeader Header = UsedHeader();
  const int Cells[] = {5, 0, 15, 2};
  for (int I = 0; I < 4; ++I) {
    Header.FaceNames[size_t(I)] = "Faces";
    Header.FaceIndexes[size_t(I)] = Cells[I];
  }
  WriteSlot(1, Header);
  auto Window = MakeWindow();
  Window->Refresh(1, true);
  Window->MoveTo(0, 100);
  Window->Draw();
  for (int I = 0; I < 4; ++I) {
    const int Index = 1 + Cells[I];
    EXPECT_TRUE(FaceIs(Window->Faces[size_t(I)], Index)) << I;
    const int Left = 96 + 56 * I;
    EXPECT_EQ(Board().ScanLine(108)[Left], WordOf(Index)) << I;
    EXPECT_EQ(Board().ScanLine(155)[Left + 47], WordOf(Index)) << I;
  }
}

// What a damaged or hostile header holds is shown as far as it can be, or the slot as unused;
// the window never draws outside its frame.
TEST_F(SaveFileWindowTest, DamagedHeadersShowAsUnusedOrClipped) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  auto With = [](auto Change) {
    TLcfgSaveHeader Header = UsedHeader();
    Change(Header);
    return SaveFileBytes(Header);
  };
  struct Case {
    const char* What;
    std::string Bytes;
    bool Used;
    int FirstFace;  // the index that fills member 1's face; 0 for none
  } const Cases[] = {
      {"missing face", With([](TLcfgSaveHeader& H) { H.FaceNames[0] = "Nowhere"; }), true, 0},
      {"negative face index", With([](TLcfgSaveHeader& H) { H.FaceNames[0] = "Faces", H.FaceIndexes[0] = -3; }), true, 0},
      {"face index beyond any picture",
       With([](TLcfgSaveHeader& H) { H.FaceNames[0] = "Faces", H.FaceIndexes[0] = std::numeric_limits<int32_t>::max(); }),
       true, 0},
      {"long name", With([](TLcfgSaveHeader& H) { H.LeaderName = std::string(200, 'W'); }), true, 0},
      {"negative level", With([](TLcfgSaveHeader& H) { H.LeaderLevel = -2147483647 - 1, H.LeaderHp = -5; }), true, 0},
      {"NaN time", With([NaN](TLcfgSaveHeader& H) { H.SaveTime = NaN; }), false, 0},
      {"negative time", With([](TLcfgSaveHeader& H) { H.SaveTime = -1; }), false, 0},
      {"header cut short", CutHeader(UsedHeader()), false, 0},
      {"not a save", "LcfMapUnit", false, 0},
      {"empty file", "", false, 0},
  };
  for (const Case& C : Cases) {
    WriteSlotBytes(4, C.Bytes);
    auto Window = MakeWindow();
    Window->Refresh(4, false);
    EXPECT_EQ(Window->Used(), C.Used) << C.What;
    EXPECT_TRUE(FaceIs(Window->Faces[0], C.FirstFace)) << C.What;
    // The frame's border, eight pixels on each side, is untouched by any text.
    auto Frame = FrameSheet(320, 64);
    for (int Y = 0; Y < 64; ++Y)
      for (int X : {0, 7, 312, 319}) ASSERT_EQ(At(Window->Image(), X, Y), At(*Frame, X, Y)) << C.What << " " << X << "," << Y;
    Window->MoveTo(0, 0);
    Window->Draw();
  }
}

// The 200-byte name is cut at the frame's inner edge: 50 characters of 6 pixels end at x 308.
TEST_F(SaveFileWindowTest, ALongNameEndsAtTheLastWholeCharacterInsideTheFrame) {
  struct Case {
    std::string Name, Shown;
  } const Cases[] = {
      {std::string(200, 'W'), std::string(50, 'W')},
      // A double-byte character that would straddle the edge is left out whole.
      {std::string(49, 'W') + "\x82\xA0", std::string(49, 'W')},
  };
  for (const Case& C : Cases) {
    TLcfgSaveHeader Header = UsedHeader();
    Header.LeaderName = C.Name;
    WriteSlot(2, Header);
    auto Window = MakeWindow();
    Window->Refresh(2, true);
    auto Expected = FrameSheet(320, 64);
    Text(*Expected, 8, 8, "File\x01 2", 0);
    Text(*Expected, 8, 24, C.Shown, 0);
    Text(*Expected, 8, 40, "L", 1);
    Text(*Expected, 20, 40, " 7", 0);
    Text(*Expected, 50, 40, "H", 1);
    Text(*Expected, 62, 40, " 42", 0);
    EXPECT_EQ(FirstDifference(Window->Image(), *Expected), "") << C.Shown.size();
  }
}

}  // namespace
