// The commands that talk to the player: messages with their choices and number input, the
// message options and face, and key input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "interpreter/LGD_Scripter.h"
#include "interpreter/ScriptCommand.h"

namespace {

constexpr int32_t MessageMoreCode = 20110, ChoicesCode = 10140, ChoiceCaseCode = 20140, NumberInputCode = 10150;
// Cases 0..3 are the choices the window lists; case 4 is the body that cancelling runs, and has
// no row of its own.
constexpr int32_t LastListedCase = 3;
// The cancel setting that runs the cancel case: its case line is counted but not listed.
constexpr int32_t CancelToOwnCase = 5;

// The case lines of the choices line that lies just before line From, at its Indent: the run of
// choice cases at that depth, up to the first line there that is anything else. A shallower
// line ends the run too, so a script that lost its end-of-branch line never lends the cases of
// an enclosing command.
std::vector<const TLcfEventScriptLine*> CaseLines(const TLcfEventScriptList& Script, int32_t From, int32_t Indent) {
  std::vector<const TLcfEventScriptLine*> Cases;
  for (size_t I = size_t(std::max(From, 0)); I < Script.Count(); ++I) {
    const TLcfEventScriptLine& Line = Script.Items[I];
    if (Line.Indent > Indent) continue;
    if (Line.Indent < Indent || Line.Code != ChoiceCaseCode) break;
    Cases.push_back(&Line);
  }
  return Cases;
}

// The rows that Choices, the line after C's, needs in the window: its case lines, without the
// cancel case's.
int32_t ChoiceRows(const TScriptCommand& C, const TLcfEventScriptLine& Choices) {
  const auto Rows = int32_t(CaseLines(C.Frame.Script, C.Frame.LineIndex + 1, Choices.Indent).size());
  return Choices.Param(0) == CancelToOwnCase ? Rows - 1 : Rows;
}

// Choices or a number input may share the window of a message only when their rows fit
// beside its lines.
bool FitsBeside(const TScriptCommand& C, const TLcfEventScriptLine& Next) {
  const int32_t Lines = C.World().Message.LineCount();
  if (Next.Code == NumberInputCode) return Lines < TLcfMessageWindow::MaxLines;
  if (Next.Code == ChoicesCode) return ChoiceRows(C, Next) + Lines <= TLcfMessageWindow::MaxLines;
  return false;
}

// A new message of the script. One that follows a message still closing takes its window over:
// in the frame the old one began to close, the window opens again at once. Further into the
// closing it would close on under the new text, and the map, which waits only for a window
// that is not closing, would run on past the new message (and past a choice, with no choice
// made). Restarting the close makes the later case the same as the first.
void SetupMessage(TScriptCommand& C) {
  TLcfMessageWindow& Message = C.World().Message;
  if (Message.CloseStep() > 1) Message.StartClose();
  C.System().ScriptMessage = 1;
  Message.Setup();
}

// Choices and number input open a message of their own unless one is up and not closing.
void OpenWindowForInput(TScriptCommand& C) {
  const TLcfMessageWindow& Message = C.World().Message;
  if (!Message.Exists() || Message.CloseStep() > 0) SetupMessage(C);
}

void ShowChoices(TScriptCommand& C) {
  OpenWindowForInput(C);
  TLcfMessageWindow& Message = C.World().Message;
  Message.SetCancelChoice(C.P(0));
  for (const TLcfEventScriptLine* Case : CaseLines(C.Frame.Script, C.Frame.LineIndex, C.Line.Indent)) {
    if (Case->Param(0) > LastListedCase) break;
    Message.AddChoice(Case->Text);
  }
  C.Scripter.State().WaitingMessage = 1;
  // The slot exists from now on, as saves made while the choice is open record it; its value
  // stays until the player decides.
  C.Frame.SetBranch(C.Depth(), C.Frame.BranchAt(C.Depth()));
  Message.SetResult(C.Frame.BranchWriter(C.Depth()));
}

void InputNumber(TScriptCommand& C) {
  OpenWindowForInput(C);
  C.World().Message.SetNumberInput(C.P(0), C.P(1));
  C.Scripter.State().WaitingMessage = 1;
}

// The choices or number input right after a message join its window when they fit, so the
// question shows under the text instead of in a window after it.
void FoldFollowingInput(TScriptCommand& C) {
  const TLcfEventScriptLine* Next = C.NextLine();
  if (!Next || !FitsBeside(C, *Next)) return;
  ++C.Frame.LineIndex;
  TScriptCommand Folded(C.Scripter, C.Frame, *Next);
  if (Next->Code == ChoicesCode)
    ShowChoices(Folded);
  else
    InputNumber(Folded);
}

void ShowMessage(TScriptCommand& C) {
  SetupMessage(C);
  TLcfMessageWindow& Message = C.World().Message;
  Message.AddLine(C.Text());
  // Continuation lines beyond the window's four are taken in all the same, so none runs later.
  for (const TLcfEventScriptLine* Next = C.NextLine(); Next && Next->Code == MessageMoreCode; Next = C.NextLine()) {
    Message.AddLine(Next->Text);
    ++C.Frame.LineIndex;
  }
  C.Scripter.State().WaitingMessage = 1;
  FoldFollowingInput(C);
}

void MessageOptions(TScriptCommand& C) {
  TLcfgSystem& System = C.System();
  System.MessageTransparent = C.P(0);
  System.MessagePosition = C.P(1);
  System.MessageAvoidPlayer = C.P(2) != 0;
  System.EventsMoveWhileBusy = C.P(3) != 0;
}

void FaceGraphic(TScriptCommand& C) {
  TLcfgSystem& System = C.System();
  System.FaceName = C.Text();
  System.FaceIndex = C.P(0);
  System.FaceRight = C.P(1);
  System.FaceMirrored = C.P(2) != 0;
  C.World().Services.LoadFace();
}

void ChoiceCase(TScriptCommand& C) { C.Case(C.P(0)); }

void KeyInput(TScriptCommand& C) {
  TLcfgScriptState& State = C.Scripter.State();
  State.KeyVariable = C.P(0);
  State.KeyDirections = C.P(2) != 0;
  State.KeyDecision = C.P(3) != 0;
  State.KeyCancel = C.P(4) != 0;
  if (C.P(1) != 0) {
    State.WaitingKey = 1;
    // Presses made before the command belong to what came before it: one more sample
    // consumes them, so only a press from the next frame on answers.
    C.World().Input.Update();
    return;
  }
  C.System().SetVariable(C.P(0), C.Scripter.ReadKeys(false));
  C.RefreshPages();
}

constexpr TCommandEntry Commands[] = {
    {10110, ShowMessage},
    {10120, MessageOptions},
    {10130, FaceGraphic},
    {10140, ShowChoices},
    {10150, InputNumber},
    {11610, KeyInput},
    {20140, ChoiceCase},
};

}  // namespace

std::span<const TCommandEntry> MessageCommands() { return Commands; }
