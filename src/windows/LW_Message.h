// TLcfMessageWindow: the one 320x80 window in which event scripts show text. Up to four lines,
// with names and variables filled in when a line is added, typed out over the following frames
// under the control codes in the text; then a choice among the last lines or a number input,
// and a small gold window of its own. The interpreter fills it and waits until it has closed;
// the field and battle scenes update and draw it. TLcfMessagePool queues message lines that
// other parts collect for the interpreter to show later.
//
// The window reads the game through TMessageGame (state records, the database, the face the game
// loaded) and asks the scene that shows it through TMessageStage; it owns its gold window.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "windows/GameWindows.h"
#include "windows/LW_Gold.h"

class TLcfDataBase;
class TLcfgPartyInfo;
class TLcfgPlayer;
class TLcfgSystem;

// What the message window asks of the scene that shows it.
class TMessageStage {
 public:
  enum class EScene { Field, Battle, Other };
  virtual ~TMessageStage() = default;
  virtual EScene Scene() const = 0;
  // Test play lets Shift print a message at once.
  virtual bool TestPlay() const = 0;
  // The player's y on the screen, for the option that keeps the window away from the player.
  virtual int32_t PlayerScreenY() const = 0;
};

// The game state the message window reads and the one thing it writes (the variable of a
// number input).
struct TMessageGame {
  const TLcfDataBase& Database;  // actor names, the currency
  TLcfgSystem& System;           // variables, message options, face flags
  const TLcfgPartyInfo& Party;   // members and gold
  const TLcfgPlayer& Actors;     // actor names changed by scripts
  TPrismSheet& FaceSheet;        // the face the game loaded for the system state's face
};

class TLcfMessageWindow : public TLcfWindow {
 public:
  static constexpr int32_t MaxLines = 4;
  // The largest digit count whose every value a 32-bit variable holds.
  static constexpr int32_t MaxNumberDigits = 9;

  TLcfMessageWindow(const TWindowContext& Context, const TMessageGame& Game, const TMessageStage& Stage);

  // A new message: placed for the scene and the player, no lines, typing from the start, and
  // no choice or number input until the script asks for one.
  void Setup();
  // Names and variables are filled in now; the control codes act while the line is typed. A
  // fifth line is ignored.
  void AddLine(std::string_view Text);
  // A line that is also a choice; the choices follow the lines present when the first is added.
  void AddChoice(std::string_view Text);
  int32_t LineCount() const { return int32_t(Lines_.size()); }
  void ShowGold();
  void Close() override;
  // In battle the window closes at once.
  void StartClose() override;
  void Update() override;
  void Draw() override;

  // What a script asks after Setup. Cancel in a choice picks Choice - 1, or does nothing at 0.
  void SetCancelChoice(int32_t Choice) { CancelChoice_ = Choice; }
  // Receives the chosen index when the player decides. The receiver finds its own target again
  // (a script frame that may have ended while the choice was open), so the window never holds
  // an address into someone else's storage.
  using TResultTarget = std::function<void(int32_t)>;
  void SetResult(TResultTarget Target) { Result_ = std::move(Target); }
  // The index chosen in this message; -1 before a choice was made.
  int32_t Chosen() const { return Chosen_; }
  // A number input of Digits digits (none at 0) whose value goes to variable Variable.
  void SetNumberInput(int32_t Digits, int32_t Variable);
  // The first choice needs Price gold; without the check, the price is kept but not used.
  void SetGoldCheck(bool Check) { GoldCheck_ = Check; }
  void SetPrice(int32_t Value) { Price_ = Value; }
  bool GoldCheck() const { return GoldCheck_; }
  void ClearGoldCheck() { GoldCheck_ = false; }
  int32_t Price() const { return Price_; }
  // The next message opens with the opening animation again.
  void ClearWasShown() { WasShown_ = false; }

  const std::vector<std::string>& Lines() const { return Lines_; }
  int32_t LineIndex() const { return LineIndex_; }
  int32_t CharPos() const { return int32_t(CharPos_); }
  int32_t PenX() const { return PenX_; }
  int32_t Position() const { return Position_; }
  int32_t TextColor() const { return TextColor_; }
  int32_t Speed() const { return Speed_; }
  int32_t Wait() const { return Wait_; }
  bool WaitKey() const { return WaitKey_; }
  bool AutoClose() const { return AutoClose_; }
  int32_t NumberValue() const { return NumberValue_; }
  int32_t NumberDigits() const { return NumberDigits_; }
  bool WasShown() const { return WasShown_; }
  bool AllTyped() const { return LineIndex_ >= LineCount(); }
  bool InNumberInput() const { return Numbering_; }
  const TLcfGoldWindow& GoldWindow() const { return GoldWindow_; }

 private:
  using TCodeRun = void (TLcfMessageWindow::*)();
  struct TCode {
    char Letter;
    TCodeRun Run;
  };
  static const TCode Codes[];

  int32_t PositionForPlayer() const;
  void HideFrame();
  // Expansion when a line is added.
  std::string Expand(std::string_view Text) const;
  std::string ActorName(int32_t Id) const;
  std::string NameOfMember(int32_t Id) const;

  // Typing: false when a control code ends this frame's typing.
  void TypeText();
  bool RunControlCodes(const std::string& Line);
  void RunCode(char Letter);
  void TypeChunk(const std::string& Line);
  void DrawChunk(std::string_view Chunk);
  void EndLine();
  void FinishTyping();
  bool FaceShown() const;
  bool FaceOnLeft() const;

  void CodeWaitKey();
  void CodeShowGold() { ShowGold(); }
  void CodeShortWait();
  void CodeLongWait();
  void CodeInstantOff() { Instant_ = false; }
  void CodeInstantOn() { Instant_ = true; }
  void CodeAutoClose() { AutoClose_ = true; }

  // After the text: closing, the choice, the number input.
  bool Pressed(uint16_t Buttons) const;
  void CloseOnKey();
  void UpdateChoice();
  void StartNumberInput();
  void UpdateNumberInput();
  void ChangeDigit(int32_t Step);
  void StoreResult(int32_t Value);
  void DrawNumber();
  void DrawFace();
  void DrawWaitArrow();

  TMessageGame Game_;
  const TMessageStage& Stage_;
  TLcfGoldWindow GoldWindow_;
  std::vector<std::string> Lines_;
  int32_t LineIndex_ = 0;
  size_t CharPos_ = 0;
  int32_t PenX_ = 0;
  int32_t Position_ = 2;
  int32_t TextColor_ = 0;
  int32_t Speed_ = 1;  // 1 fastest .. 20
  int32_t Wait_ = 0;   // frames before typing goes on
  bool WaitKey_ = false, AutoClose_ = false;
  bool Instant_ = false;
  int32_t CancelChoice_ = 0;
  TResultTarget Result_;
  int32_t Chosen_ = -1;
  int32_t NumberValue_ = 0, NumberDigits_ = 0, NumberVariable_ = 0;
  bool Numbering_ = false;
  bool GoldCheck_ = false;
  int32_t Price_ = 0;
  bool WasShown_ = false;
};

// Message lines queued first in, first out.
class TLcfMessagePool {
 public:
  int32_t Count() const { return int32_t(Lines_.size()); }
  void Clear() { Lines_.clear(); }
  void Push(std::string_view Text) { Lines_.emplace_back(Text); }
  // The first line, taken out; an empty pool gives an empty line.
  std::string Pop();

 private:
  std::deque<std::string> Lines_;
};
