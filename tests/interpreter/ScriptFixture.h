// A small game for event scripts: the map world of the state tests (a 20 x 15 map, the whole
// save data, recording map services), a real message window on a bare board with the test
// skin, buttons the test sets, an audio library that records and answers what the test says,
// and script services that record what a script asked of the scene. Scripts are written as
// line lists; the end marker is added.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "FakePlatform.h"
#include "RecordingAudio.h"
#include "data/GameFolder.h"
#include "devices/MultiInput.h"
#include "gamegraphics/SystemGraphicTestUtil.h"
#include "graphics/GR_System.h"
#include "graphics/PrismBoard.h"
#include "interpreter/LGD_Scripter.h"
#include "interpreter/ScriptWorld.h"
#include "state/MapWorldFixture.h"
#include "windows/LW_Message.h"

class TScriptAudio : public TRecordingAudio {
 public:
  int32_t CadenzaGetMusicLooping() override { return Looping; }
  int32_t CadenzaGetMidiTick() override { return MidiTick; }
  int32_t Looping = 0, MidiTick = 0;
};

class TRecordingScriptServices : public TScriptServices {
 public:
  void LoadFace() override { ++FaceLoads; }
  bool UnwindKeyHeld() const override { return UnwindHeld; }
  void CheckGameOver() override { ++GameOverChecks; }
  bool PartyEscapedLastBattle() const override { return Escaped; }
  void InnStay() override { ++InnStays; }
  std::span<TLcfgUnitItem* const> Enemies() const override { return EnemyList; }
  TBattleScriptStage* Battle() override { return BattleStage; }
  void RequestTeleport(int32_t MapId, int32_t X, int32_t Y) override { Log("RequestTeleport " + Numbers({MapId, X, Y})); }
  void DoTeleport() override { Log("DoTeleport"); }
  bool ScreenDark() const override { return Dark; }
  void EraseScreen(int32_t Type) override { Log("EraseScreen " + Numbers({Type})); }
  void ShowScreen(int32_t Type) override { Log("ShowScreen " + Numbers({Type})); }
  void OpenShop(TShopRequest Request) override {
    Log("OpenShop " + Numbers({Request.ShopType, Request.MessageSet}) + " goods " +
        Numbers(std::vector<int32_t>(Request.Goods)));
    Shop = std::move(Request);
  }
  void OpenNameEntry(const TNameRequest& Request) override {
    Log("OpenNameEntry " + Numbers({Request.ActorId, Request.Page, int32_t(Request.ShowCurrentName)}));
  }
  void OpenSaveMenu() override { Log("OpenSaveMenu"); }
  void FadeOutForGameOver() override { Log("FadeOutForGameOver"); }
  void FadeOutMusic(int32_t Milliseconds) override { Log("FadeOutMusic " + Numbers({Milliseconds})); }
  void ChangeSystemSound(ESystemSound Sound, const TLcfSound& Value) override {
    Log("ChangeSystemSound " + Numbers({int32_t(Sound)}) + " " + Value.Name);
  }
  void ApplySkin() override { Log("ApplySkin"); }
  bool CurrentMusicIsWave() const override { return MusicIsWave; }
  bool PlayMovie(const std::string& Name, const TRect& Area) override {
    Log("PlayMovie " + Name + " " + Numbers({Area.Left, Area.Top, Area.Right, Area.Bottom}));
    return MoviePlays;
  }
  void ReserveSystemSounds() override { Log("ReserveSystemSounds"); }

  // The calls since the last Take, one line each.
  std::vector<std::string> Take() { return std::exchange(Calls, {}); }

  int FaceLoads = 0, GameOverChecks = 0, InnStays = 0;
  bool Dark = false, MusicIsWave = false, MoviePlays = true;
  TShopRequest Shop;
  std::vector<std::string> Calls;
  bool UnwindHeld = false, Escaped = false;
  std::vector<TLcfgUnitItem*> EnemyList;
  TBattleScriptStage* BattleStage = nullptr;  // a test that plays a battle sets one

 private:
  void Log(std::string Call) { Calls.push_back(std::move(Call)); }
  static std::string Numbers(const std::vector<int32_t>& Values) {
    std::string Out;
    for (int32_t Value : Values) Out += (Out.empty() ? "" : " ") + std::to_string(Value);
    return Out;
  }
};

class TScriptStage : public TMessageStage {
 public:
  EScene Scene() const override { return EScene::Field; }
  bool TestPlay() const override { return false; }
  int32_t PlayerScreenY() const override { return 120; }
};

class TSilentSounds : public TSystemSounds {
 public:
  void PlaySystemSound(ESystemSound) override {}
};

class ScriptTest : public ::testing::Test {
 protected:
  ScriptTest() : Folder_("/nonexistent/"), Skin_(Folder_), Input_(Device_) {
    Screen_.SetSize(320, 240);
    Skin_.AssignImage(MakeTestSystemImage());
    Face_.SetSize(48, 48);
    Game.Enter();
  }

  // A script of Lines and its end marker.
  static TLcfEventScriptList Script(std::initializer_list<TLcfEventScriptLine> Lines) {
    TLcfEventScriptList List;
    for (const TLcfEventScriptLine& Line : Lines) List.Add(Line);
    List.Add({});
    return List;
  }
  TScriptWorld World() { return {Game.World(), Message, Pool, Input_, Audio, Services}; }

  // The map interpreter: Lines started as the script of event EventId (0: a common event).
  void StartMap(std::initializer_list<TLcfEventScriptLine> Lines, int32_t EventId = 0) {
    Game.State->Interpreter.Start(EventId, Script(Lines));
  }
  // One frame of the field for the script: the buttons (Trigger pressed this frame, also held),
  // the message window's update, then the map interpreter.
  void Frame(uint16_t Trigger = 0, uint16_t Held = 0) {
    Input_.Trigger = Trigger;
    Input_.State = uint16_t(Held | Trigger);
    Input_.Repeat = Trigger;
    Message.Update();
    TScriptWorld W = World();
    TLcfgScripter(W, Game.State->Interpreter).UpdateMap();
  }
  void Frames(int N) {
    for (int I = 0; I < N; ++I) Frame();
  }
  // Runs Lines to their end (or the frame limit) as the map interpreter does, with no keys.
  void Run(std::initializer_list<TLcfEventScriptLine> Lines, int FrameLimit = 10) {
    StartMap(Lines);
    for (int F = 0; F < FrameLimit && Game.State->Interpreter.IsRunning(); ++F) Frame();
  }
  // Frames until the message window takes keys: all typed and no pause left.
  void AwaitKeys(int Limit = 2000) {
    for (int F = 0; F < Limit && Message.Exists() && !(Message.AllTyped() && Message.Wait() == 0); ++F) Frame();
  }
  // Frames until the message window has gone, pressing Decision whenever all is typed; a
  // message that follows at once is dismissed too.
  void DismissMessage(int Limit = 2000) {
    for (int F = 0; F < Limit && Message.Exists(); ++F) Frame(Message.AllTyped() && !Message.IsClosing() ? GameButton::Decision : 0);
  }

  TLcfgSystem& System() { return Game.State->System; }
  TLcfgPartyInfo& Party() { return Game.State->Party; }
  TLcfgPlayer& Actors() { return Game.State->Actors; }
  int32_t Var(int32_t Id) { return System().GetVariable(Id); }
  bool Switch(int32_t Id) { return System().GetSwitch(Id) != 0; }

  TMapWorldFixture Game;
  TScriptAudio Audio;
  TRecordingScriptServices Services;
  TLcfMessagePool Pool;

 private:
  TFakePlatform Device_;
  TGameFolder Folder_;
  TLcfSystemGraphic Skin_;
  TPrismBoard Screen_;
  TSilentSounds Sounds_;
  TScriptStage Stage_;
  TPrismSheet Face_;

 protected:
  TMultiInput Input_;
  TLcfMessageWindow Message{TWindowContext{Screen_, Skin_, Input_, Sounds_},
                            TMessageGame{Game.Database, Game.State->System, Game.State->Party, Game.State->Actors, Face_},
                            Stage_};
};
