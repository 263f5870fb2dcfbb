/*
 * Paces the game at a fixed frame rate and runs its main loop. The schedule counts frames inside
 * the current second from FrameBase_: a frame's deadline is FrameBase_ plus FrameCount_ intervals,
 * and after FrameRate_ frames the base moves on by 1000 ms, so rounding in the interval never
 * builds up. WaitFrame pumps platform events while it waits. ProcessMessages turns a close request
 * or a display key into an exception, which Run catches to end the program or restart the game.
 * Changing the screen mode or zoom reapplies the presentation and restarts the schedule.
 */
#include "graphics/PrismDraw.h"

#include <cmath>
#include <new>

#include "graphics/PrismBoard.h"

namespace {
// While the game is in the background it stands still, checking for the focus this often.
constexpr uint32_t InactivePollMs = 100;
}  // namespace

TPrismDraw::TPrismDraw(Platform& Platform)
    : Platform_(Platform), Board_(std::make_unique<TPrismBoard>()) {
  Board_->SetSize(ScreenWidth, ScreenHeight);
  // Elapsed counts from here, so every schedule time is relative to construction.
  StartTime_ = Platform_.Millis();
}

TPrismDraw::~TPrismDraw() = default;

void TPrismDraw::SetFrameRate(int Value) {
  if (Value <= 0) return;
  FrameRate_ = Value;
  // At 20 frames per second each slot is 50 ms.
  FrameInterval_ = 1000.0 / Value;
}

// Zero, negative values and 1 are all stored as 1.
void TPrismDraw::SetMaxLag(int Value) { MaxLag_ = Value < 2 ? 1 : Value; }

void TPrismDraw::SetScreenMode(TScreenMode Value) {
  if (Value == ScreenMode_) return;
  ScreenMode_ = Value;
  ApplyPresentation();
  // A new schedule keeps the time the switch took from counting as lag.
  ResetTiming();
}

void TPrismDraw::ToggleScreenMode() {
  SetScreenMode(ScreenMode_ == TScreenMode::smWindow ? TScreenMode::smFullScreen
                                                     : TScreenMode::smWindow);
}

void TPrismDraw::SetScreenZoom(bool Value) {
  if (Value == ScreenZoom_) return;
  ScreenZoom_ = Value;
  ApplyPresentation();
  ResetTiming();
}

void TPrismDraw::ApplyPresentation() { Platform_.SetPresentation({ScreenMode_, ScreenZoom_}); }

void TPrismDraw::Initialize() {
  ApplyPresentation();
  ResetTiming();
}

uint64_t TPrismDraw::Elapsed() { return Platform_.Millis() - StartTime_; }

// Rounds half to even, as the schedule's lag has always been rounded.
int TPrismDraw::FrameLag() {
  // With FrameBase_ 0, FrameCount_ 3, a 50 ms interval and 260 ms elapsed, this is (260 - 150) /
  // 50 = 2.2, so 2 frames behind.
  const double Behind =
      (double(Elapsed()) - double(FrameBase_) - FrameCount_ * FrameInterval_) / FrameInterval_;
  return int(std::nearbyint(Behind));
}

void TPrismDraw::ResetTiming() {
  FrameBase_ = Elapsed();
  FrameCount_ = 0;
}

void TPrismDraw::WaitFrame() {
  // OnFrameEnd receives the number of the frame just finished.
  if (OnFrameEnd) OnFrameEnd(FrameNumber_);
  for (;;) {
    Platform_.Sleep(1);
    // Falling more than MaxLag_ frames behind drops the backlog.
    if (FrameLag() > MaxLag_) ResetTiming();
    const uint64_t Start = Elapsed();
    for (;;) {
      ProcessMessages();
      // With FrameBase_ 1000, FrameCount_ 4 and 50 ms slots, the deadline is 1200.
      const double Deadline = FrameCount_ * FrameInterval_ + double(FrameBase_);
      const double Now = double(Elapsed());
      if (Deadline < Now) break;
      // Sleep through the rest of the slot, waking for window events; the last millisecond is
      // left to the pump so the deadline is not overslept.
      const double Rest = Deadline - Now;
      // 10.6 ms left waits 9 ms, and 2.0 ms or less waits 1 ms.
      Platform_.WaitEvent(Rest > 2.0 ? uint32_t(Rest) - 1 : 1);
    }
    if (++FrameCount_ >= FrameRate_) {
      FrameBase_ += 1000;
      FrameCount_ = 0;
    }
    // A stall longer than two frames restarts the schedule instead of racing to catch up.
    if (double(Elapsed() - Start) > 2 * FrameInterval_) ResetTiming();
    // While inactive, the outer loop repeats and starts a fresh schedule after each wait, so time
    // spent in the background is never counted as lag.
    if (Platform_.Active()) break;
    Platform_.WaitEvent(InactivePollMs);
    ResetTiming();
  }
  // The frame number advances once per call, however long the inactive wait lasted.
  ++FrameNumber_;
  if (OnFrameBegin) OnFrameBegin(FrameNumber_);
}

void TPrismDraw::Present() {
  const TPrismBoard& Board = *Board_;
  // Board rows are packed, so the row pitch passed here is the width in pixels.
  Platform_.Present({Board.Pixels().data(), Board.Width(), Board.Height(), Board.Width()});
}

void TPrismDraw::ProcessMessages() {
  WindowEvents Events = Platform_.Pump();
  // The close request is sticky: once it is set, every later call throws.
  if (Events.CloseRequested) CloseRequested_ = true;
  // Keys are acted on only during Run's game pass; otherwise they are dropped.
  if (InMain_) {
    for (const KeyPress& Key : Events.KeysPressed) HandleKey(Key);
  }
  if (CloseRequested_) throw EPrismDrawAbort();
}

void TPrismDraw::Reset() { throw EPrismDrawReset(); }

void TPrismDraw::HandleKey(const KeyPress& Key) {
  // Alt+F4 matches no branch and is ignored here.
  if ((Key.Key == VirtualKey::F(4) && !Key.Alt) || (Key.Key == VirtualKey::Return && Key.Alt)) {
    ToggleScreenMode();
  } else if (Key.Key == VirtualKey::F(5)) {
    SetScreenZoom(!ScreenZoom_);
  } else if (Key.Key == VirtualKey::F(12)) {
    Reset();
  } else if (Key.Key == VirtualKey::PrintScreen && OnScreenshotKey) {
    OnScreenshotKey();
  }
}

int TPrismDraw::Run(const std::string& Title) {
  auto ShowError = [&](const std::string& Message) {
    SetScreenMode(TScreenMode::smWindow);
    Platform_.ShowMessage(Title, Message);
    return 1;
  };
  // Only the first frame's OnFrameBegin runs here; WaitFrame fires it for every later frame.
  if (OnFrameBegin) OnFrameBegin(FrameNumber_);
  for (;;) {
    try {
      InMain_ = true;
      if (OnMain) OnMain();
      WaitFrame();
    } catch (const EPrismDrawReset&) {
      // The next pass enters the game afresh, from its reset.
    } catch (const EPrismDrawAbort&) {
      InMain_ = false;
      return 0;
    } catch (const std::bad_alloc&) {
      InMain_ = false;
      return ShowError("Out of memory");
    } catch (const std::exception& Error) {
      InMain_ = false;
      return ShowError(Error.what());
    }
    // The flag is cleared after a normal pass and after a reset alike.
    InMain_ = false;
  }
}
