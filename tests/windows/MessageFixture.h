// A message window on the bare window context of WindowFixture.h: the synthetic skin, buttons
// set by the test, recorded sounds, a small database (actors 1 "Alex" and 2 "Brianna",
// currency "G"), the state records the window reads and a stage the test moves. The window records every piece of text it
// draws with the frame it was drawn in.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "FakePlatform.h"
#include "data/GameFolder.h"
#include "database/LD_DataBase.h"
#include "devices/MultiInput.h"
#include "gamegraphics/SystemGraphicTestUtil.h"
#include "graphics/GR_System.h"
#include "graphics/PrismBoard.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Player.h"
#include "state/LGD_System.h"
#include "windows/LW_Message.h"
#include "WindowFixture.h"

class TTestStage : public TMessageStage {
 public:
  EScene Scene() const override { return Where; }
  bool TestPlay() const override { return Testing; }
  int32_t PlayerScreenY() const override { return PlayerY; }

  EScene Where = EScene::Other;
  bool Testing = false;
  int32_t PlayerY = 120;  // between the two limits of the avoid-player rule
};

class TRecordingMessageWindow : public TLcfMessageWindow {
 public:
  struct TDrawn {
    int Frame;
    int32_t X, Y;
    std::string Text;
    int32_t Color;
  };
  using TLcfMessageWindow::TLcfMessageWindow;
  void DrawText(int32_t X, int32_t Y, std::string_view Text, int32_t Color, bool Immediate) override {
    Drawn.push_back({Frame, X, Y, std::string(Text), Color});
    TLcfMessageWindow::DrawText(X, Y, Text, Color, Immediate);
  }
  std::vector<TDrawn> Drawn;
  int Frame = 0;
};

class MessageTest : public TWindowFixture {
 protected:
  MessageTest() : System_(Database_) {
    Database_.Actors.GetOrCreate(1).Name = "Alex";
    Database_.Actors.GetOrCreate(2).Name = "Brianna";
    Database_.Vocabulary.Currency = "G";
    Face_.SetSize(48, 48);
    Face_.FillArea(Face_.GetBounds(), FaceIndex);
    Face_.SetPaletteEntry(FaceIndex, 0x40, 0x80, 0xC0);
    Face_.UpdatePalette();
    Face_.Transparent = true;
  }

  // A fresh message of Lines.
  void Start(std::initializer_list<std::string_view> Lines = {}) {
    Window_.Setup();
    for (std::string_view Line : Lines) Window_.AddLine(Line);
  }
  // One frame as a scene runs it: the buttons of this frame, the window's update, its drawing
  // on a cleared board. A button triggered is also held and repeating.
  void Frame(uint16_t Trigger = 0, uint16_t Held = 0, uint16_t Repeat = 0) {
    Input_.Trigger = Trigger;
    Input_.State = uint16_t(Held | Trigger);
    Input_.Repeat = uint16_t(Repeat | Trigger);
    ++Window_.Frame;
    Window_.Update();
    Screen_.Clear();
    Window_.Draw();
  }
  // Frames until every line is typed (at most Limit).
  void TypeAll(int Limit = 20000) {
    for (int F = 0; F < Limit && !Window_.AllTyped(); ++F) Frame();
  }
  // The text drawn so far as "frame:text", with "@colour" for colours other than 0.
  std::string Trace() const {
    std::string Out;
    for (const auto& D : Window_.Drawn) {
      Out += (Out.empty() ? "" : " ") + std::to_string(D.Frame) + ":" + D.Text;
      if (D.Color != 0) Out += "@" + std::to_string(D.Color);
    }
    return Out;
  }
  void ShowFace(bool Right) {
    System_.FaceName = "Faces";
    System_.ScriptMessage = 1;
    System_.FaceRight = Right;
  }
  uint16_t BoardAt(int X, int Y) const { return Screen_.ScanLine(Y)[X]; }
  uint8_t ImageAt(int X, int Y) const { return Window_.Image().ScanLine(Y)[X]; }

  static constexpr uint8_t FaceIndex = 99;

  TLcfDataBase Database_;
  TLcfgSystem System_;
  TLcfgPartyInfo Party_;
  TLcfgPlayer Actors_;
  TPrismSheet Face_;
  TTestStage Stage_;
  TRecordingMessageWindow Window_{Context_, TMessageGame{Database_, System_, Party_, Actors_, Face_}, Stage_};
};
