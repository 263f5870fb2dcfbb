/*
 * Runs the title screen. The first Update enters it: logos play once if enabled, Continue is
 * enabled only if a slot is used, then music plays and the command window opens. After that, each
 * repeated Decision goes to Choose. New game hands over to the field, Continue opens the save list
 * for loading, and Shutdown asks the window to close. Leave resets the scene but keeps FirstVisit
 * false, so later visits start on Continue.
 */
#include "scenes/LS_Title.h"

#include <algorithm>

#include "graphics/GR_System.h"
#include "scenes/LS_Field.h"
#include "scenes/LS_SaveFile.h"

namespace {

// The window's 64 pixels hold the three lines drawn at y 8, 24 and 40.
constexpr int32_t WindowHeight = 64, WindowTopWithTitle = 148, WindowTopWithoutTitle = 88;
constexpr int32_t DisabledColor = 3, NormalColor = 0;
constexpr double FieldFadeStep = 3;
constexpr const char* LogoNames[] = {"LOGO1", "LOGO2", "LOGO3"};
// A logo stays at least this long, and this much longer unless the decision button is held.
constexpr int LogoShortFrames = 20, LogoExtraFrames = 60;

}  // namespace

TLcfTitleScene::TLcfTitleScene(TGame& Game) : TLcfScene(Game), CommandWindow(Game.Windows()) {}

void TLcfTitleScene::Reset() {
  TLcfScene::Reset();
  Started = false;
  // Leave sets this back to false right after its own Reset.
  FirstVisit = true;
  Picture.FreePixels();
  CommandWindow.Close();
}

void TLcfTitleScene::Enter() {
  const TProgramValues& Values = Game_.Values;
  Started = true;
  // The picture is sized before the logos because ShowLogo draws into it.
  Picture.SetSize(TPrismDraw::ScreenWidth, TPrismDraw::ScreenHeight);
  if (FirstVisit && Values.ShowLogos) ShowLogos();
  // Slots count from 1, so a result above 0 means some slot holds a save.
  ContinueEnabled = Game_.Slots.FirstUsedSlot() > 0;
  LoadPicture(Picture, Game_.Database->System.TitlePicture);
  if (Values.ShowTitle) {
    Game_.Sound->PlayMusic(Game_.System->GetSystemMusic(TLcfgSystem::EMusicSlot::Title));
    if (FirstVisit) FadeIn(3);
  }
  OpenCommandWindow();
  FadeIn(20);
}

void TLcfTitleScene::ShowLogos() {
  Wait(10);
  for (const char* Name : LogoNames) ShowLogo(Name);
  // Clearing the flag keeps later entries from showing the logos again.
  Game_.Values.ShowLogos = false;
}

void TLcfTitleScene::ShowLogo(const char* Name) {
  Picture.AssignBitmap(LoadProgramResource(Name));
  FadeIn(10);
  // Timing is reset after the fade-in so the waits that follow count from here.
  Game_.Draw->ResetTiming();
  Wait(LogoShortFrames);
  // A logo lasts 20 frames if Decision is held, otherwise up to 80.
  for (int Frame = 0; Frame < LogoExtraFrames; ++Frame) {
    Game_.Input->Update();
    if (Game_.Input->State & GameButton::Decision) break;
    FrameStep();
  }
  // Flushing keeps a held Decision from also choosing on the title.
  Game_.Input->Flush();
  FadeOut(10);
}

void TLcfTitleScene::OpenCommandWindow() {
  const TLcfVocabulary& Terms = Game_.Database->Vocabulary;
  // Text is measured in bytes: a double-byte character is two half-width cells wide.
  const size_t Longest = std::max({Terms.TitleNewGame.size(), Terms.TitleContinue.size(), Terms.TitleShutdown.size()});
  // The longest term at 10 bytes gives 76 pixels, centred by subtracting 38 from half the screen
  // width.
  const int32_t Width = int32_t(Longest) * 6 + 16;
  const int32_t Left = TPrismDraw::ScreenWidth / 2 - Width / 2;
  if (Game_.Values.ShowTitle) {
    CommandWindow.Setup(Left, WindowTopWithTitle, Width, WindowHeight, FirstVisit);
  } else {
    CommandWindow.Setup(Left, WindowTopWithoutTitle, Width, WindowHeight, false);
  }
  CommandWindow.DrawText(8, 8, Terms.TitleNewGame, NormalColor, true);
  CommandWindow.DrawText(8, 24, Terms.TitleContinue, ContinueEnabled ? NormalColor : DisabledColor, true);
  CommandWindow.DrawText(8, 40, Terms.TitleShutdown, NormalColor, true);
  CommandWindow.SetActive(true);
  // Later visits put the cursor on Continue.
  if (!FirstVisit) CommandWindow.SetIndex(cmContinue);
}

void TLcfTitleScene::Update() {
  if (!Started) Enter();
  CommandWindow.Update();
  if (!CommandWindow.IsOpen() || !CommandWindow.IsActive()) return;
  // Repeat lets a held Decision keep choosing; input waits until the window is open and active.
  if (Game_.Input->Repeat & GameButton::Decision) Choose(CommandWindow.Index());
}

void TLcfTitleScene::Choose(int32_t Command) {
  TGameAudio& Sound = *Game_.Sound;
  switch (Command) {
    case cmNewGame:
      Sound.PlaySystemSound(ESystemSound::Decision);
      Sound.FadeOutMusic(800);
      Leave();
      // The waits let the music fade for 64 frames before the field takes over.
      Wait(48);
      Sound.StopMusic();
      Wait(16);
      // The field scene starts the game at the map tree's start position and fades the map
      // in slowly. A game context without one (a test of the title alone) only hands over.
      if (auto* Field = dynamic_cast<TLcfFieldScene*>(Game_.Scene(uint8_t(TSceneId::Field)))) {
        Field->NewGame();
        Field->FadeIn(FieldFadeStep);
      } else {
        Game_.System->SceneId = uint8_t(TSceneId::Field);
      }
      break;
    case cmContinue:
      if (!ContinueEnabled) {
        Sound.PlaySystemSound(ESystemSound::Buzzer);
        break;
      }
      Sound.PlaySystemSound(ESystemSound::Decision);
      Leave();
      // Leave resets the scene first, so a later return enters it anew.
      OpenLoadList();
      break;
    case cmShutdown:
      Sound.PlaySystemSound(ESystemSound::Decision);
      Sound.FadeOutMusic(400);
      FadeOut(4);
      // The fades finish before the close request.
      Game_.Draw->RequestClose();
      break;
    default:
      break;
  }
}

// Continue always lists the slots for loading, whatever the save scene was last opened for.
void TLcfTitleScene::OpenLoadList() {
  if (auto* List = dynamic_cast<TLcfSaveFileScene*>(Game_.Scene(uint8_t(TSceneId::SaveFile)))) {
    List->SaveMode = false;
    List->FromMenu = false;
  }
  Game_.System->SceneId = uint8_t(TSceneId::SaveFile);
}

void TLcfTitleScene::Leave() {
  FadeOut(20);
  Game_.Draw->Board().Clear();
  Game_.Draw->Present();
  Reset();
  FirstVisit = false;
}

void TLcfTitleScene::Draw() {
  if (!Started) return;
  TPrismBoard& Board = Game_.Draw->Board();
  Board.FillRect({0, 0, Board.Width(), Board.Height()}, Game_.Skin->Skin.BackgroundColor());
  if (Game_.Values.ShowLogos || Game_.Values.ShowTitle) Board.Draw(0, 0, Picture.GetBounds(), Picture);
  CommandWindow.Draw();
}
