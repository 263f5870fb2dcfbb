#include "windows/LW_Message.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "database/LD_DataBase.h"
#include "devices/MultiInput.h"
#include "graphics/GR_Font.h"
#include "graphics/GR_System.h"
#include "graphics/PrismBoard.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Player.h"
#include "state/LGD_System.h"

namespace {

constexpr int32_t WindowWidth = 320, WindowHeight = 80;
constexpr int32_t BottomPosition = 2;
// Keeping away from the player: a player at or above the first screen y gets the message at the
// bottom, one below the second at the top; in between the chosen position stands.
constexpr int32_t PlayerHighY = 112, PlayerLowY = 151;

constexpr int32_t LineHeight = 16, TextTop = 8;
constexpr int32_t TextLeft = 8, TextLeftBesideFace = 80;
// A face takes 72 pixels of the line on either side, so a line beside it is cut sooner.
constexpr int32_t PenLimit = 298, PenLimitWithFace = 226;
constexpr int32_t ChoiceLeftMargin = 14, ChoiceLeftMarginBesideFace = 86, FaceAreaWidth = 100;
constexpr int32_t NumberLeftMargin = 20, NumberLeftMarginBesideFace = 92;
constexpr int32_t DigitWidth = 6, DigitCellWidth = 12;
constexpr int32_t FaceLeft = 16, FaceRight = 256, FaceTop = 16;

constexpr int32_t TextColorCount = 20, MinSpeed = 1, MaxSpeed = 20;
constexpr int32_t ShortPause = 15, LongPause = 60;  // "\." and "\|"
constexpr char ThinSpace = 0x01;                     // 3 pixels wide
constexpr int32_t ByteWidth = 6, ThinSpaceWidth = 3;

constexpr int32_t GoldLeft = 232, GoldTop = 0, GoldBottomTop = 208, GoldWidth = 88, GoldHeight = 32;

// Code letters are ASCII; bytes of other characters never match one, whatever the locale.
char Upper(char C) { return C >= 'a' && C <= 'z' ? char(C - 'a' + 'A') : C; }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// The longest prefix of Text that reads as a decimal integer, -1 when none does. A number
// longer than 32 bits hold stops at the nearest limit instead of wrapping round to a small value.
int32_t LeadingInteger(std::string_view Text) {
  size_t At = 0;
  const bool Negative = At < Text.size() && Text[At] == '-';
  if (At < Text.size() && (Text[At] == '-' || Text[At] == '+')) ++At;
  if (At >= Text.size() || !IsDigit(Text[At])) return -1;
  constexpr int64_t Limit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
  int64_t Value = 0;
  for (; At < Text.size() && IsDigit(Text[At]); ++At) Value = std::min(Limit, Value * 10 + (Text[At] - '0'));
  if (Negative) Value = -Value;
  return int32_t(std::clamp<int64_t>(Value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The number argument "[n]" of a control code, read from At: up to the closing bracket or the
// end of the line, the bracket consumed. Without an opening bracket there is no argument (-1)
// and nothing is consumed.
struct TArgument {
  int32_t Value;
  size_t End;
};
TArgument ReadArgument(std::string_view Line, size_t At) {
  if (At >= Line.size() || Line[At] != '[') return {-1, At};
  const size_t Close = Line.find(']', At + 1);
  const size_t InsideEnd = Close == std::string_view::npos ? Line.size() : Close;
  return {LeadingInteger(Line.substr(At + 1, InsideEnd - At - 1)), std::min(Line.size(), InsideEnd + 1)};
}

// The bytes typed together in one step: two half-width characters at speed 1, else one
// character; a full-width character is never split, and "$" with the letter after it always
// goes out whole, since the pair is one extra glyph.
size_t ChunkLength(std::string_view Rest, int32_t Speed) {
  if (Rest.size() < 2) return Rest.size();
  const uint8_t First = uint8_t(Rest[0]), Second = uint8_t(Rest[1]);
  if (IsLeadByte(First)) return IsTrailByte(Second) ? 2 : 1;
  if (Second == '$') return First == '$' ? 2 : 1;
  if (IsLeadByte(Second) || Second == '\\') return 1;
  if (Speed >= 2 && First != '$') return 1;
  return 2;
}

int32_t ChunkWidth(std::string_view Chunk) {
  if (Chunk == "$$") return ByteWidth;  // one "$"
  int32_t Width = 0;
  for (const char Byte : Chunk) Width += Byte == ThinSpace ? ThinSpaceWidth : ByteWidth;
  return Width;
}

}  // namespace

// Control codes that neither take an argument nor print: each costs a step of typing.
const TLcfMessageWindow::TCode TLcfMessageWindow::Codes[] = {
    {'!', &TLcfMessageWindow::CodeWaitKey},    {'$', &TLcfMessageWindow::CodeShowGold},
    {'.', &TLcfMessageWindow::CodeShortWait},  {'|', &TLcfMessageWindow::CodeLongWait},
    {'<', &TLcfMessageWindow::CodeInstantOff}, {'>', &TLcfMessageWindow::CodeInstantOn},
    {'^', &TLcfMessageWindow::CodeAutoClose},
};

TLcfMessageWindow::TLcfMessageWindow(const TWindowContext& Context, const TMessageGame& Game,
                                     const TMessageStage& Stage)
    : TLcfWindow(Context), Game_(Game), Stage_(Stage), GoldWindow_(Context, Game.Party, Game.Database.Vocabulary) {}

// ---- A new message ----------------------------------------------------------------------------

int32_t TLcfMessageWindow::PositionForPlayer() const {
  // A damaged save may hold any position; the window stays on the screen.
  int32_t Position = std::clamp(Game_.System.MessagePosition, 0, BottomPosition);
  if (!Game_.System.MessageAvoidPlayer) return Position;
  const int32_t PlayerY = Stage_.PlayerScreenY();
  if (PlayerY <= PlayerHighY) Position = BottomPosition;
  if (PlayerY > PlayerLowY) Position = 0;
  return Position;
}

// Only the text of a transparent message shows: the frame is gone from the image and from the
// layer that cells and closing restore it from.
void TLcfMessageWindow::HideFrame() {
  ImageSheet().FillArea(ImageSheet().GetBounds(), 0);
  FrameLayerSheet().FillArea(FrameLayerSheet().GetBounds(), 0);
  ImageSheet().Transparent = true;
}

void TLcfMessageWindow::Setup() {
  SetColumns(1);
  if (Stage_.Scene() != TMessageStage::EScene::Field) {
    Position_ = BottomPosition;
    TLcfWindow::Setup(0, BottomPosition * WindowHeight, WindowWidth, WindowHeight, false);
  } else {
    Position_ = PositionForPlayer();
    TLcfWindow::Setup(0, Position_ * WindowHeight, WindowWidth, WindowHeight, !WasShown_);
    WasShown_ = true;
    if (Game_.System.MessageTransparent == 1) HideFrame();
  }
  Lines_.clear();
  SetItemCount(0);
  SetLeftMargin(ChoiceLeftMargin);
  SetItemWidth(Width() - 2 * ChoiceLeftMargin);
  LineIndex_ = 0, CharPos_ = 0, PenX_ = 0;
  TextColor_ = 0, Wait_ = 0, Speed_ = MinSpeed;
  WaitKey_ = false, AutoClose_ = false, Instant_ = false;
  CancelChoice_ = 0, Result_ = nullptr, Chosen_ = -1;
  NumberValue_ = 0, NumberDigits_ = 0, NumberVariable_ = 0, Numbering_ = false;
  GoldCheck_ = false;
}

void TLcfMessageWindow::SetNumberInput(int32_t Digits, int32_t Variable) {
  NumberDigits_ = std::clamp(Digits, 0, MaxNumberDigits);
  NumberVariable_ = Variable;
}

void TLcfMessageWindow::AddLine(std::string_view Text) {
  if (LineCount() >= MaxLines) return;
  if (Lines_.empty() && Text.starts_with("\\$")) ShowGold();
  Lines_.push_back(Expand(Text));
}

void TLcfMessageWindow::AddChoice(std::string_view Text) {
  if (LineCount() >= MaxLines) return;
  if (ItemCount() == 0) SetTopMargin(LineHeight * LineCount() + TextTop);
  AddLine(std::string("  ").append(Text));
  SetItemCount(ItemCount() + 1);
}

// ---- Expansion ---------------------------------------------------------------------------------

std::string TLcfMessageWindow::ActorName(int32_t Id) const {
  const TLcfgPlayerItem* Actor = Game_.Actors.Find(Id);
  if (Actor && !Actor->NameFromDatabase()) return Actor->NameOverride;
  return Game_.Database.Actors.ItemById(Id).Name;  // "Invalid Hero" for an actor the game lacks
}

// Member 0 stands for the party's leader; an empty party has no name to show.
std::string TLcfMessageWindow::NameOfMember(int32_t Id) const {
  if (Id != 0) return ActorName(Id);
  if (Game_.Party.MemberCount() == 0) return {};
  return ActorName(Game_.Party.MemberId(0));
}

std::string TLcfMessageWindow::Expand(std::string_view Text) const {
  std::string Out;
  Out.reserve(Text.size());
  for (size_t At = 0; At < Text.size();) {
    const char Byte = Text[At];
    if (IsLeadByte(uint8_t(Byte)) && At + 1 < Text.size()) {
      Out.append(Text.substr(At, 2));
      At += 2;
      continue;
    }
    const char Code = Byte == '\\' && At + 1 < Text.size() ? Upper(Text[At + 1]) : 0;
    const bool HasArgument = At + 2 < Text.size() && Text[At + 2] == '[';
    if ((Code == 'N' || Code == 'V') && HasArgument) {
      const TArgument Argument = ReadArgument(Text, At + 2);
      Out += Code == 'N' ? NameOfMember(Argument.Value) : std::to_string(Game_.System.GetVariable(Argument.Value));
      At = Argument.End;
    } else if (Code == '_') {
      Out += ThinSpace;
      At += 2;
    } else if (Code == '\\') {
      // Kept as it is, so that the backslash after it starts no code; typing prints one.
      Out += "\\\\";
      At += 2;
    } else {
      Out += Byte;
      ++At;
    }
  }
  return Out;
}

// ---- Typing ------------------------------------------------------------------------------------

bool TLcfMessageWindow::FaceShown() const { return Game_.System.FaceShown(); }

bool TLcfMessageWindow::FaceOnLeft() const { return FaceShown() && Game_.System.FaceRight == 0; }

void TLcfMessageWindow::CodeWaitKey() {
  WaitKey_ = true;
  RestartArrowBlink();
}

void TLcfMessageWindow::CodeShortWait() {
  if (!Instant_) Wait_ = ShortPause;
}

void TLcfMessageWindow::CodeLongWait() {
  if (!Instant_) Wait_ = LongPause;
}

void TLcfMessageWindow::RunCode(char Letter) {
  const auto Found = std::ranges::find(Codes, Letter, &TCode::Letter);
  if (Found != std::end(Codes)) (this->*Found->Run)();
}

bool TLcfMessageWindow::RunControlCodes(const std::string& Line) {
  while (CharPos_ < Line.size() && Line[CharPos_] == '\\') {
    const char Letter = CharPos_ + 1 < Line.size() ? Upper(Line[CharPos_ + 1]) : 0;
    if (Letter == '\\') {
      // The first backslash is dropped and the second printed as a character.
      ++CharPos_;
      return true;
    }
    if (Letter == 'C' || Letter == 'S') {
      const TArgument Argument = ReadArgument(Line, CharPos_ + 2);
      if (Letter == 'C' && Argument.Value >= 0 && Argument.Value < TextColorCount) TextColor_ = Argument.Value;
      if (Letter == 'S') Speed_ = std::clamp(Argument.Value, MinSpeed, MaxSpeed);
      CharPos_ = Argument.End;
      continue;
    }
    RunCode(Letter);
    // A backslash at the very end of the line is a code without a letter.
    CharPos_ = std::min(CharPos_ + 2, Line.size());
    if (!Instant_) {
      Wait_ = std::max(Wait_, Speed_ - 1);
      return false;
    }
  }
  return true;
}

void TLcfMessageWindow::DrawChunk(std::string_view Chunk) {
  const int32_t Limit = FaceShown() ? PenLimitWithFace : PenLimit;
  if (PenX_ > Limit) return;
  const int32_t Left = FaceOnLeft() ? TextLeftBesideFace : TextLeft;
  DrawText(PenX_ + Left, LineHeight * LineIndex_ + TextTop, Chunk, TextColor_, true);
}

void TLcfMessageWindow::TypeChunk(const std::string& Line) {
  const std::string_view Rest = std::string_view(Line).substr(CharPos_);
  const std::string_view Chunk = Rest.substr(0, ChunkLength(Rest, Speed_));
  DrawChunk(Chunk);
  CharPos_ += Chunk.size();
  PenX_ += ChunkWidth(Chunk);
  if (CharPos_ >= Line.size()) EndLine();
  if (AllTyped() || Instant_) return;
  if (Speed_ >= 2) Wait_ = std::max(Wait_, int32_t(Chunk.size()) * Speed_ / 2);
}

void TLcfMessageWindow::EndLine() {
  CharPos_ = 0, PenX_ = 0;
  ++LineIndex_;
  if (AllTyped()) FinishTyping();
}

void TLcfMessageWindow::FinishTyping() {
  RestartArrowBlink();
  if (ItemCount() > 0) {
    if (FaceShown()) {
      SetItemWidth(Width() - FaceAreaWidth);
      SetLeftMargin(FaceOnLeft() ? ChoiceLeftMarginBesideFace : ChoiceLeftMargin);
    }
    SetActive(true);
  }
  // The key that may have come with the last character does not answer the question too.
  Wait_ = 1;
}

void TLcfMessageWindow::TypeText() {
  while (!AllTyped()) {
    const std::string& Line = Lines_[size_t(LineIndex_)];
    if (CharPos_ == 0) Instant_ = Stage_.TestPlay() && (Context_.Input.State & GameButton::Shift);
    if (!RunControlCodes(Line)) return;
    if (CharPos_ >= Line.size()) {
      EndLine();
      continue;
    }
    TypeChunk(Line);
    if (!Instant_) return;
  }
}

// ---- After the text ----------------------------------------------------------------------------

bool TLcfMessageWindow::Pressed(uint16_t Buttons) const { return Context_.Input.Trigger & Buttons; }

void TLcfMessageWindow::CloseOnKey() {
  if (AutoClose_ || Pressed(GameButton::Decision | GameButton::Cancel)) StartClose();
}

void TLcfMessageWindow::StoreResult(int32_t Value) {
  Chosen_ = Value;
  if (Result_) Result_(Value);
}

void TLcfMessageWindow::UpdateChoice() {
  if (Pressed(GameButton::Decision)) {
    if (GoldCheck_ && Index() == 0 && Game_.Party.Gold < Price_) {
      Context_.Sounds.PlaySystemSound(ESystemSound::Buzzer);
      return;
    }
    Context_.Sounds.PlaySystemSound(ESystemSound::Decision);
    StoreResult(Index());
    StartClose();
  } else if (Pressed(GameButton::Cancel) && CancelChoice_ > 0) {
    Context_.Sounds.PlaySystemSound(ESystemSound::Cancel);
    StoreResult(CancelChoice_ - 1);
    StartClose();
  }
}

void TLcfMessageWindow::StartNumberInput() {
  Numbering_ = true;
  SetColumns(NumberDigits_);
  SetItemCount(NumberDigits_);
  SetLeftMargin(FaceOnLeft() ? NumberLeftMarginBesideFace : NumberLeftMargin);
  SetTopMargin(LineHeight * LineCount() + TextTop);
  SetItemWidth(DigitWidth);
  SetColumnWidth(DigitCellWidth);
  SetActive(true);
}

// The digit under the cursor moves by Step (mod 10); the others stay.
void TLcfMessageWindow::ChangeDigit(int32_t Step) {
  int32_t Place = 1;
  for (int32_t I = Index() + 1; I < NumberDigits_; ++I) Place *= 10;
  const int32_t Digit = NumberValue_ / Place % 10;
  NumberValue_ += ((Digit + Step) % 10 - Digit) * Place;
  Context_.Sounds.PlaySystemSound(ESystemSound::Cursor);
}

void TLcfMessageWindow::UpdateNumberInput() {
  const uint16_t Repeat = Context_.Input.Repeat;
  if (Repeat & GameButton::Down) {
    ChangeDigit(9);
  } else if (Repeat & GameButton::Up) {
    ChangeDigit(1);
  }
  if (Pressed(GameButton::Decision)) {
    Context_.Sounds.PlaySystemSound(ESystemSound::Decision);
    Game_.System.SetVariable(NumberVariable_, NumberValue_);
    StartClose();
  }
}

void TLcfMessageWindow::Update() {
  TLcfWindow::Update();
  GoldWindow_.Update();
  if (!IsOpen()) return;
  if (Wait_ > 0) {
    --Wait_;
    return;
  }
  if (WaitKey_) {
    if (!Pressed(GameButton::Decision | GameButton::Cancel)) return;
    WaitKey_ = false;
  }
  // A frame that types answers no key: the press that showed the rest must not close it.
  if (!AllTyped()) {
    TypeText();
  } else if (!IsActive()) {
    if (NumberDigits_ > 0) {
      StartNumberInput();
    } else {
      CloseOnKey();
    }
  } else if (Numbering_) {
    UpdateNumberInput();
  } else {
    UpdateChoice();
  }
}

// ---- Gold and closing --------------------------------------------------------------------------

void TLcfMessageWindow::ShowGold() {
  if (Stage_.Scene() != TMessageStage::EScene::Field) return;
  if (GoldWindow_.Exists() && !GoldWindow_.IsClosing()) return;
  // A window that has only just begun to close comes back as it was, without a new animation.
  const bool Reopen = GoldWindow_.CloseStep() == 1;
  if (Reopen) GoldWindow_.Close();
  GoldWindow_.Open(GoldLeft, Position_ == 0 ? GoldBottomTop : GoldTop, GoldWidth, GoldHeight, !Reopen);
}

void TLcfMessageWindow::Close() {
  Lines_.clear();
  GoldWindow_.Close();
  WasShown_ = false;
  TLcfWindow::Close();
}

void TLcfMessageWindow::StartClose() {
  GoldWindow_.StartClose();
  TLcfWindow::StartClose();
  if (Stage_.Scene() == TMessageStage::EScene::Battle) Close();
}

// ---- Drawing -----------------------------------------------------------------------------------

// The digits are drawn anew each frame. Neighbouring cells overlap by two pixels, so the cell
// under the cursor is composed last and keeps its whole cursor.
void TLcfMessageWindow::DrawNumber() {
  char Digits[16];
  std::snprintf(Digits, sizeof Digits, "%.*d", NumberDigits_, NumberValue_);
  for (int32_t I = 0; I < NumberDigits_; ++I) {
    const TRect Cell = ItemRect(I);
    ContentsSheet().FillArea(Cell, 0);
    DrawText(DigitCellWidth * I + LeftMargin(), Cell.Top, std::string_view(Digits + I, 1), 0);
  }
  for (int32_t I = 0; I < NumberDigits_; ++I)
    if (I != Index()) DrawCell(I, false);
  DrawCell(Index(), true);
}

void TLcfMessageWindow::DrawFace() {
  TPrismSheet& Face = Game_.FaceSheet;
  if (!FaceShown() || Face.Width() <= 0) return;
  const int32_t Left = X() + (FaceOnLeft() ? FaceLeft : FaceRight);
  Context_.Board.Draw(Left, Y() + FaceTop, Face.GetBounds(), Face);
}

void TLcfMessageWindow::DrawWaitArrow() {
  if (IsActive() || Numbering_ || AutoClose_ || !ArrowsLit()) return;
  if (WaitKey_ || AllTyped()) DrawDownArrow();
}

void TLcfMessageWindow::Draw() {
  if (Numbering_ && IsActive()) DrawNumber();
  TLcfWindow::Draw();
  // The face and the arrow belong to the open window, not to its opening or closing band.
  if (IsOpen()) {
    DrawFace();
    DrawWaitArrow();
  }
  GoldWindow_.Draw();
}

// ---- The pool ----------------------------------------------------------------------------------

std::string TLcfMessagePool::Pop() {
  if (Lines_.empty()) return {};
  std::string First = std::move(Lines_.front());
  Lines_.pop_front();
  return First;
}
