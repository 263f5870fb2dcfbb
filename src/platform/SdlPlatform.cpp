// The platform for people: one SDL window showing the board scaled by whole multiples with
// nearest-neighbour sampling and black letterbox bars, desktop full screen (no video-mode
// switch), keyboard, mouse buttons and game controllers with hot-plug.
#include <SDL.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "platform/GamePad.h"
#include "platform/KeyTracker.h"
#include "platform/Platform.h"
#include "platform/TextCodec.h"

namespace {

// The fixed board size in pixels. The window's minimum size, the renderer's logical size and the
// streaming texture all use it, and the zoomed window is twice this size.
constexpr int BoardWidth = 320, BoardHeight = 240;

// SDL scancodes to the virtual-key codes of game key maps. Scancodes follow the key's place on
// the keyboard, so the letter keys of the default map sit where players expect them.
const std::array<std::pair<SDL_Scancode, uint8_t>, 40> FixedKeys = {{
    {SDL_SCANCODE_BACKSPACE, VirtualKey::Back}, {SDL_SCANCODE_TAB, VirtualKey::Tab},
    {SDL_SCANCODE_RETURN, VirtualKey::Return}, {SDL_SCANCODE_KP_ENTER, VirtualKey::Return},
    {SDL_SCANCODE_LSHIFT, VirtualKey::Shift}, {SDL_SCANCODE_RSHIFT, VirtualKey::Shift},
    {SDL_SCANCODE_LCTRL, VirtualKey::Control}, {SDL_SCANCODE_RCTRL, VirtualKey::Control},
    {SDL_SCANCODE_LALT, VirtualKey::Alt}, {SDL_SCANCODE_RALT, VirtualKey::Alt},
    {SDL_SCANCODE_ESCAPE, VirtualKey::Escape}, {SDL_SCANCODE_SPACE, VirtualKey::Space},
    {SDL_SCANCODE_LEFT, VirtualKey::Left}, {SDL_SCANCODE_UP, VirtualKey::Up},
    {SDL_SCANCODE_RIGHT, VirtualKey::Right}, {SDL_SCANCODE_DOWN, VirtualKey::Down},
    {SDL_SCANCODE_PRINTSCREEN, VirtualKey::PrintScreen}, {SDL_SCANCODE_INSERT, VirtualKey::Insert},
    {SDL_SCANCODE_DELETE, VirtualKey::Delete},
    {SDL_SCANCODE_KP_0, VirtualKey::Numpad(0)}, {SDL_SCANCODE_KP_1, VirtualKey::Numpad(1)},
    {SDL_SCANCODE_KP_2, VirtualKey::Numpad(2)}, {SDL_SCANCODE_KP_3, VirtualKey::Numpad(3)},
    {SDL_SCANCODE_KP_4, VirtualKey::Numpad(4)}, {SDL_SCANCODE_KP_5, VirtualKey::Numpad(5)},
    {SDL_SCANCODE_KP_6, VirtualKey::Numpad(6)}, {SDL_SCANCODE_KP_7, VirtualKey::Numpad(7)},
    {SDL_SCANCODE_KP_8, VirtualKey::Numpad(8)}, {SDL_SCANCODE_KP_9, VirtualKey::Numpad(9)},
    {SDL_SCANCODE_F1, VirtualKey::F(1)}, {SDL_SCANCODE_F2, VirtualKey::F(2)},
    {SDL_SCANCODE_F3, VirtualKey::F(3)}, {SDL_SCANCODE_F4, VirtualKey::F(4)},
    {SDL_SCANCODE_F5, VirtualKey::F(5)}, {SDL_SCANCODE_F6, VirtualKey::F(6)},
    {SDL_SCANCODE_F7, VirtualKey::F(7)}, {SDL_SCANCODE_F8, VirtualKey::F(8)},
    {SDL_SCANCODE_F9, VirtualKey::F(9)}, {SDL_SCANCODE_F10, VirtualKey::F(10)},
    {SDL_SCANCODE_F12, VirtualKey::F(12)},
}};

// Builds the scancode-to-virtual-key lookup that Handle uses; entries left at 0 mean the key is
// ignored. Letters map to their upper-case ASCII codes, so SDL_SCANCODE_A + 2 gives 'C'. SDL
// numbers the digit row 1 through 9 and then 0, so 0 is set on its own after the loop.
std::array<uint8_t, SDL_NUM_SCANCODES> BuildKeyTable() {
  std::array<uint8_t, SDL_NUM_SCANCODES> Table{};
  for (auto [Scancode, Key] : FixedKeys) Table[Scancode] = Key;
  Table[SDL_SCANCODE_F11] = VirtualKey::F(11);
  for (int I = 0; I < 26; ++I) Table[SDL_SCANCODE_A + I] = uint8_t('A' + I);
  for (int D = 1; D <= 9; ++D) Table[SDL_SCANCODE_1 + D - 1] = VirtualKey::Digit(D);
  Table[SDL_SCANCODE_0] = VirtualKey::Digit(0);
  return Table;
}

class SdlPlatform final : public Platform {
 public:
  // Builds the window stack in order and throws std::runtime_error carrying SDL_GetError() at the
  // first step that fails; MakePlatform rewraps that as ENoWindow.
  explicit SdlPlatform(const PlatformOptions& Options) : Keys_(BuildKeyTable()) {
    // Scale quality "0" gives nearest-neighbour sampling of the scaled texture; the second hint
    // keeps controller events from arriving while another window has focus.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
      throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
    }
    // How_ must be set before WindowSize, which reads its Zoom to pick 320 x 240 or 640 x 480.
    How_ = Options.InitialPresentation;
    const auto [W, H] = WindowSize();
    Window_ = SDL_CreateWindow(Cp932ToUtf8(Options.Caption).c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, W, H,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!Window_) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(Window_, BoardWidth, BoardHeight);
    // RendererFlags asks the window which display it is on, so the window must exist first. If the
    // accelerated renderer fails, the software one is tried before giving up.
    Renderer_ = SDL_CreateRenderer(Window_, -1, RendererFlags());
    if (!Renderer_) Renderer_ = SDL_CreateRenderer(Window_, -1, SDL_RENDERER_SOFTWARE);
    if (!Renderer_) throw std::runtime_error(std::string("SDL renderer: ") + SDL_GetError());
    // Logical size plus integer scale make SDL draw the board at a whole multiple, centred, with
    // the rest as bars. An output of 1920 x 1080 gives scale 4 (1280 x 960), with 320-pixel side
    // margins and 60-pixel top and bottom margins.
    SDL_RenderSetLogicalSize(Renderer_, BoardWidth, BoardHeight);
    SDL_RenderSetIntegerScale(Renderer_, SDL_TRUE);
    // RGB565 matches the 16-bit pixels that Present uploads; streaming access allows a full update
    // every frame.
    Texture_ = SDL_CreateTexture(Renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                 BoardWidth, BoardHeight);
    if (!Texture_) throw std::runtime_error(std::string("SDL texture: ") + SDL_GetError());
    // Applies the starting mode, then shows one black frame so the window has defined contents
    // before the first Present.
    ApplyPresentation();
    ClearWindow();
  }

  // Closes the open controllers, then releases texture, renderer and window in the reverse of
  // their creation, then shuts down the subsystems the constructor started.
  ~SdlPlatform() override {
    for (auto* Pad : Pads_) SDL_GameControllerClose(Pad);
    if (Texture_) SDL_DestroyTexture(Texture_);
    if (Renderer_) SDL_DestroyRenderer(Renderer_);
    if (Window_) SDL_DestroyWindow(Window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  }

  uint64_t Millis() override { return SDL_GetTicks64(); }
  void Sleep(uint32_t Ms) override { SDL_Delay(Ms); }

  WindowEvents Pump() override {
    // Events that WaitEvent or InjectKey queued since the last call come first, then everything
    // SDL has waiting. Pending_ is emptied, so each event is returned once.
    WindowEvents Events = std::exchange(Pending_, {});
    SDL_Event Event;
    while (SDL_PollEvent(&Event)) Handle(Event, Events);
    return Events;
  }

  void WaitEvent(uint32_t TimeoutMs) override {
    SDL_Event Event;
    // Handles at most one event, into Pending_, so the next Pump reports it; a timeout leaves
    // everything unchanged.
    if (SDL_WaitEventTimeout(&Event, int(TimeoutMs))) Handle(Event, Pending_);
  }

  bool Active() override { return Active_; }

  void SetPresentation(const Presentation& How) override {
    // Only a change of Mode or Zoom touches the window; any other field of the Presentation is
    // just stored.
    const bool Changed = How.Mode != How_.Mode || How.Zoom != How_.Zoom;
    How_ = How;
    if (Changed) ApplyPresentation();
  }

  void Present(const BoardView& Board) override {
    // Without pixels nothing is drawn, and the previous frame stays on screen.
    if (!Board.Pixels) return;
    // SDL wants the pitch in bytes. Board.Pitch counts 16-bit pixels, so a pitch of 320 becomes
    // 640.
    SDL_UpdateTexture(Texture_, nullptr, Board.Pixels, Board.Pitch * int(sizeof(uint16_t)));
    // Clearing to black before the copy is what paints the letterbox bars.
    SDL_SetRenderDrawColor(Renderer_, 0, 0, 0, 255);
    SDL_RenderClear(Renderer_);
    SDL_RenderCopy(Renderer_, Texture_, nullptr, nullptr);
    SDL_RenderPresent(Renderer_);
  }

  void SetCaption(std::string_view Caption) override {
    SDL_SetWindowTitle(Window_, Cp932ToUtf8(Caption).c_str());
  }

  InputSample SampleInput() override {
    // Keyboard and mouse state come from the tracker that Handle and InjectKey feed; the
    // controller is read fresh each time a sample is taken.
    InputSample Sample = Tracker_.Take(Active_);
    Sample.Joystick = ReadPads();
    return Sample;
  }

  bool IsKeyDown(uint8_t Key) override { return Tracker_.IsDown(Key); }

  void InjectKey(uint8_t Key, bool Down) override {
    // A press is reported only on an up-to-down change, like the non-repeat filter in Handle. Its
    // Alt flag comes from the tracked Alt key, not from SDL's modifiers.
    if (Down && !Tracker_.IsDown(Key)) {
      Pending_.KeysPressed.push_back({Key, Tracker_.IsDown(VirtualKey::Alt)});
    }
    Tracker_.Key(Key, Down);
  }

  void ShowMessage(std::string_view Caption, std::string_view Text) override {
    // The text is also written to standard error, whether or not the box appears.
    const std::string Title = Cp932ToUtf8(Caption), Body = Cp932ToUtf8(Text);
    std::cerr << Title << ": " << Body << std::endl;
    // Full screen is left for good before the box is shown. How_ now says windowed, so later
    // SetPresentation calls compare against that.
    if (How_.Mode == TScreenMode::smFullScreen) {
      How_.Mode = TScreenMode::smWindow;
      ApplyPresentation();
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, Title.c_str(), Body.c_str(), Window_);
  }

  bool Headless() const override { return false; }

 private:
  // Vertical sync only where the display runs at the game's own 60 Hz; at other rates waiting
  // for the blank would fight the frame schedule.
  Uint32 RendererFlags() const {
    Uint32 Flags = SDL_RENDERER_ACCELERATED;
    SDL_DisplayMode Mode;
    const int Display = SDL_GetWindowDisplayIndex(Window_);
    // A display index below 0 or a failed mode query also means no vsync, as does any rate other
    // than exactly 60, such as 59 or 144 Hz.
    if (Display >= 0 && SDL_GetCurrentDisplayMode(Display, &Mode) == 0 && Mode.refresh_rate == 60) {
      Flags |= SDL_RENDERER_PRESENTVSYNC;
    }
    return Flags;
  }

  std::pair<int, int> WindowSize() const {
    // Zoom doubles the window to 640 x 480; otherwise it is the board's own 320 x 240.
    return How_.Zoom ? std::pair{BoardWidth * 2, BoardHeight * 2} : std::pair{BoardWidth, BoardHeight};
  }

  void ApplyPresentation() {
    if (How_.Mode == TScreenMode::smFullScreen) {
      // Desktop full screen keeps the desktop's video mode and scales through the logical size;
      // the cursor is hidden there.
      SDL_SetWindowFullscreen(Window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
      SDL_ShowCursor(SDL_DISABLE);
    } else {
      // In a window, the size is reset from Zoom and the window is recentred, so a window the
      // player resized returns to 320 x 240 or 640 x 480.
      SDL_SetWindowFullscreen(Window_, 0);
      SDL_ShowCursor(SDL_ENABLE);
      const auto [W, H] = WindowSize();
      SDL_SetWindowSize(Window_, W, H);
      SDL_SetWindowPosition(Window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }

  void ClearWindow() {
    SDL_SetRenderDrawColor(Renderer_, 0, 0, 0, 255);
    SDL_RenderClear(Renderer_);
    SDL_RenderPresent(Renderer_);
  }

  void Handle(const SDL_Event& Event, WindowEvents& Events) {
    switch (Event.type) {
      case SDL_QUIT:
        Events.CloseRequested = true;
        break;
      case SDL_WINDOWEVENT:
        HandleWindow(Event.window, Events);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Scancodes with no entry in Keys_ read as 0 and are dropped, both from the press list and
        // from the tracker.
        const uint8_t Key = Keys_[Event.key.keysym.scancode];
        if (Key == 0) break;
        const bool Down = Event.type == SDL_KEYDOWN;
        // Auto-repeat adds no press, but the repeated key-down still reaches the tracker as down.
        if (Down && !Event.key.repeat) {
          Events.KeysPressed.push_back({Key, (Event.key.keysym.mod & KMOD_ALT) != 0});
        }
        Tracker_.Key(Key, Down);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Only the left and right buttons count. The tracker's first argument is true for the
        // right button, and its second is true on press.
        if (Event.button.button == SDL_BUTTON_LEFT || Event.button.button == SDL_BUTTON_RIGHT) {
          Tracker_.Mouse(Event.button.button == SDL_BUTTON_RIGHT, Event.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // For an added device, 'which' is a device index; for a removed one it is the joystick
        // instance id. A controller that fails to open is ignored.
        if (SDL_GameController* Pad = SDL_GameControllerOpen(Event.cdevice.which)) Pads_.push_back(Pad);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        RemovePad(Event.cdevice.which);
        break;
      default:
        break;
    }
  }

  void HandleWindow(const SDL_WindowEvent& Window, WindowEvents& Events) {
    switch (Window.event) {
      case SDL_WINDOWEVENT_CLOSE:
        Events.CloseRequested = true;
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        Active_ = false;
        // Keys and buttons held when focus leaves are released, because their key-up events would
        // go to another window.
        Tracker_.ReleaseAll();
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        Active_ = true;
        break;
      default:
        break;
    }
  }

  void RemovePad(SDL_JoystickID Id) {
    for (auto It = Pads_.begin(); It != Pads_.end(); ++It) {
      // Pads are matched by joystick instance id. The loop returns right after erase, so the
      // invalidated iterator is never advanced.
      if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*It)) == Id) {
        SDL_GameControllerClose(*It);
        Pads_.erase(It);
        return;
      }
    }
  }

  // The first connected pad counts.
  std::optional<JoystickState> ReadPads() {
    // With no pad or no focus, the result is no joystick state at all rather than a neutral one.
    if (Pads_.empty() || !Active_) return std::nullopt;
    // Only the front of Pads_ is read: the earliest opened pad still connected.
    SDL_GameController* Pad = Pads_.front();
    auto Held = [Pad](SDL_GameControllerButton Button) {
      return SDL_GameControllerGetButton(Pad, Button) != 0;
    };
    PadReading Reading;
    Reading.X = SDL_GameControllerGetAxis(Pad, SDL_CONTROLLER_AXIS_LEFTX);
    Reading.Y = SDL_GameControllerGetAxis(Pad, SDL_CONTROLLER_AXIS_LEFTY);
    Reading.DpadLeft = Held(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    Reading.DpadRight = Held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Reading.DpadUp = Held(SDL_CONTROLLER_BUTTON_DPAD_UP);
    Reading.DpadDown = Held(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Reading.South = Held(SDL_CONTROLLER_BUTTON_A);
    Reading.East = Held(SDL_CONTROLLER_BUTTON_B);
    Reading.Start = Held(SDL_CONTROLLER_BUTTON_START);
    return PadToJoystick(Reading);
  }

  // Scancode to virtual key, built once by BuildKeyTable.
  std::array<uint8_t, SDL_NUM_SCANCODES> Keys_;
  Presentation How_;
  SDL_Window* Window_ = nullptr;
  SDL_Renderer* Renderer_ = nullptr;
  SDL_Texture* Texture_ = nullptr;
  std::vector<SDL_GameController*> Pads_;
  KeyTracker Tracker_;
  // Events collected outside Pump, handed out by the next Pump.
  WindowEvents Pending_;
  // Starts true and follows window focus; it gates ReadPads and is passed to the tracker's Take.
  bool Active_ = true;
};

bool DisplayAvailable() {
  const char* X = std::getenv("DISPLAY");
  const char* Wayland = std::getenv("WAYLAND_DISPLAY");
  // Either variable must be set and non-empty; an empty value counts as unset.
  return (X && *X) || (Wayland && *Wayland);
}

}  // namespace

std::unique_ptr<Platform> MakeSdlPlatform(const PlatformOptions& Options) {
  return std::make_unique<SdlPlatform>(Options);
}

// For errors raised before any Platform exists. The text always goes to standard error; a message
// box with no parent window follows only when not headless and a display variable is set.
void ShowMessageWithoutWindow(std::string_view Caption, std::string_view Text, bool Headless) {
  const std::string Title = Cp932ToUtf8(Caption), Body = Cp932ToUtf8(Text);
  std::cerr << Title << ": " << Body << std::endl;
  if (Headless || !DisplayAvailable()) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, Title.c_str(), Body.c_str(), nullptr);
}

// A game that nobody can see would run until it is killed, so a missing window is an error.
std::unique_ptr<Platform> MakePlatform(const PlatformOptions& Options) {
  // Headless runs never start SDL video.
  if (Options.Headless) return MakeHeadlessPlatform(Options);
  if (!DisplayAvailable()) {
    throw ENoWindow("cannot open a window: there is no display (neither DISPLAY nor WAYLAND_DISPLAY "
                    "is set); --headless runs the game without a window");
  }
  // Any std::exception while building the SDL platform, such as a failed renderer or texture, is
  // reported as ENoWindow with the cause in brackets and the --headless hint.
  try {
    return MakeSdlPlatform(Options);
  } catch (const std::exception& Error) {
    throw ENoWindow(std::string("cannot open a window (") + Error.what() +
                    "); --headless runs the game without a window");
  }
}
