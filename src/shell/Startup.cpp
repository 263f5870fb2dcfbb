/*
 * Starts a run of the player. RunTessera parses the options, loads any input script and settles
 * the game folder, then checks for a game, the shared package when needed and the audio library.
 * It then builds the process values and the platform device, runs the main form and can write the
 * finished state as a save. Command-line, script and folder errors return 2; a missing package,
 * audio library or window, or a failed save state, returns 1; otherwise the form's own code is
 * returned.
 */
#include "shell/Startup.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "data/GameFolder.h"
#include "devices/CadenzaBridge.h"
#include "devices/InputScript.h"
#include "graphics/PrismBoard.h"
#include "graphics/PrismPng.h"
#include "platform/IniFile.h"
#include "platform/UserFolders.h"
#include "shell/GameMain.h"

namespace fs = std::filesystem;

const char* const StartupCaption = "Kelmora Studio";
const char* const PackageNotFoundMessage = "RunTime Package not found. Install VSKe.exe";
const char* const AudioLibraryNotFoundMessage = "Cadenza.dll not found";

namespace {

std::string LowerAscii(std::string Text) {
  // Only A-Z are changed, so the result does not depend on the locale: ".EXE" becomes ".exe".
  for (char& C : Text) C = (C >= 'A' && C <= 'Z') ? char(C - 'A' + 'a') : C;
  return Text;
}

std::optional<fs::path> FindExecutable(const fs::path& Folder) {
  std::error_code Error;
  std::vector<fs::path> Executables;
  // A folder that cannot be opened sets Error and yields no entries, so the result is nullopt.
  for (const auto& Entry : fs::directory_iterator(Folder, Error)) {
    if (Entry.is_regular_file(Error) && LowerAscii(Entry.path().extension().string()) == ".exe") {
      Executables.push_back(Entry.path());
    }
  }
  if (Executables.empty()) return std::nullopt;
  // With several executables the smallest path wins, so the choice does not depend on the order
  // the folder is listed in.
  return *std::min_element(Executables.begin(), Executables.end());
}

std::string NoGameMessage(const std::string& GameFolder) {
  return "no game found in " + GameFolder +
         " (a game folder holds data/$$$.B); give the game folder with --game DIR";
}

void ShowStartupMessage(bool Headless, const char* Text) {
  ShowMessageWithoutWindow(StartupCaption, Text, Headless);
}

// Writes the screen board as a PNG; a failure is reported and the game goes on.
void WriteScreenshot(TPrismBoard& Board, const std::string& File) {
  const std::vector<uint8_t> Png = EncodeBoardPng(Board);
  std::ofstream Out(File, std::ios::binary | std::ios::trunc);
  Out.write(reinterpret_cast<const char*>(Png.data()), std::streamsize(Png.size()));
  if (!Out) std::cerr << "tessera: the screenshot " << File << " could not be written" << std::endl;
}

std::string TimestampedScreenshotName() {
  const std::time_t Now = std::time(nullptr);
  char Stamp[64];
  std::strftime(Stamp, sizeof Stamp, "tessera-%Y%m%d-%H%M%S.png", std::localtime(&Now));
  return Stamp;
}

// Frame-driven extras of a scripted run: replayed input, screenshots, the frame limit, and the
// Print Screen key.
void InstallRunHooks(TGame& Game, const TStartOptions& Options,
                     std::shared_ptr<TInputScript> Script) {
  TPrismDraw& Draw = *Game.Draw;
  Platform& Device = Game.Device;
  // Device and Draw are captured by reference and belong to Game, so the hooks may run only while
  // Game exists; the script is shared and lives as long as the hook.
  Draw.OnFrameBegin = [Script, &Device](uint64_t Frame) {
    if (Script) Script->Apply(Frame, Device);
  };
  // The screenshot list and the limit are copied into the hook, so Options need not outlive this
  // call. A shot is written only on the frame equal to its FRAME, and closing is requested on each
  // frame at or past the limit.
  Draw.OnFrameEnd = [&Draw, Shots = Options.Screenshots, Limit = Options.Frames](uint64_t Frame) {
    for (const auto& Shot : Shots) {
      if (Shot.Frame == Frame) WriteScreenshot(Draw.Board(), Shot.File);
    }
    if (Limit && Frame >= *Limit) Draw.RequestClose();
  };
  Draw.OnScreenshotKey = [&Draw] {
    std::error_code Error;
    const fs::path Folder = ScreenshotFolder();
    // Creation errors are ignored here; a folder that still cannot be written to shows up as the
    // failure WriteScreenshot reports.
    fs::create_directories(Folder, Error);
    WriteScreenshot(Draw.Board(), (Folder / TimestampedScreenshotName()).string());
  };
}

// The running game as a save file, for tests and tools that check what a run did.
// Written as a save of the game would be: with the map's and the database's save counters.
bool WriteSaveState(TGame& Game, const std::string& File) {
  try {
    // PrepareSave runs first so the file carries the map's and the database's save counters; any
    // std::exception from either step is reported and yields false.
    Game.SaveData->Player.PrepareSave(*Game.Map, *Game.Database);
    Game.SaveData->SaveToFile(File);
    return true;
  } catch (const std::exception& Error) {
    std::cerr << "tessera: --save-state: " << Error.what() << std::endl;
    return false;
  }
}

}  // namespace

bool HoldsGame(const std::string& Folder) {
  return !Folder.empty() && TGameFolder(Folder).FindGameFile("data\\$$$.B").has_value();
}

std::string FindGameFolder(const std::string& Option, const std::string& ProgramFolder,
                           const std::string& CurrentFolder) {
  std::error_code Error;
  fs::path Folder;
  if (!Option.empty()) {
    // A relative --game is made absolute against the current folder; the other two folders are
    // used as given.
    Folder = fs::absolute(Option, Error);
  } else if (HoldsGame(ProgramFolder)) {
    Folder = ProgramFolder;
  } else {
    Folder = CurrentFolder;
  }
  // weakly_canonical resolves links and dots for the part of the path that exists; when it fails,
  // the path is only tidied lexically.
  fs::path Normal = fs::weakly_canonical(Folder, Error);
  if (Error) Normal = Folder.lexically_normal();
  return IncludeTrailingDelimiter(Normal.string());
}

std::string ReadGameTitle(const std::string& GameFolder) {
  // A game made for this player has no Windows executable; it names its ini "tessera.ini".
  // The ini is looked up like every game file, so a link cannot lead the read outside.
  const auto Executable = FindExecutable(GameFolder);
  // For example, "Game.exe" gives "Game.ini", keeping the stem's letter case.
  const std::string IniName = Executable ? Executable->stem().string() + ".ini" : "tessera.ini";
  const auto Ini = TGameFolder(GameFolder).FindGameFile(IniName);
  if (!Ini) return "Untitled";
  return ReadIniValue(*Ini, "TOVRAX", "GameTitle").value_or("Untitled");
}

TProgramValues MakeProgramValues(const TStartOptions& Options, const std::string& GameFolder) {
  TProgramValues Values;
  Values.GameFolder = GameFolder;
  // GameFolder ends in a delimiter, so parent_path only drops it: "/games/Quest/" gives
  // "/games/Quest" and the name "Quest".
  Values.GameFolderName = fs::path(GameFolder).parent_path().filename().string();
  Values.Words = Options.Words;
  Values.BattleTestMode = Options.BattleTestMode();
  Values.TestPlayMode = Options.TestPlayMode();
  // Logos are skipped in any test play, battle tests included, since BattleTestMode makes
  // TestPlayMode true.
  Values.ShowLogos = !Values.TestPlayMode;
  Values.ShowTitle = Options.ShowTitle();
  Values.ScreenMode = Options.WindowMode() ? TScreenMode::smWindow : TScreenMode::smFullScreen;
  Values.ExeReadOnly = !IsFolderWritable(GameFolder);
  Values.Title = ReadGameTitle(GameFolder);
  return Values;
}

int RunTessera(const std::vector<std::string>& Arguments, const std::string& ProgramPath) {
  TStartOptions Options;
  try {
    Options = ParseStartOptions(Arguments);
  } catch (const EStartOptions& Error) {
    std::cerr << "tessera: " << Error.what() << "\n\n" << StartOptionsUsage;
    // Exit code 2 marks a fault in the command line; the usage text follows the message.
    return 2;
  }
  if (Options.Help) {
    std::cout << StartOptionsUsage;
    return 0;
  }

  std::shared_ptr<TInputScript> Script;
  if (!Options.InputFile.empty()) {
    try {
      // The script is read before the game folder is looked at, so a bad script ends the run
      // before any folder check.
      Script = std::make_shared<TInputScript>(TInputScript::Load(Options.InputFile));
    } catch (const EInputScript& Error) {
      std::cerr << "tessera: " << Error.what() << std::endl;
      return 2;
    }
  }

  std::error_code Error;
  const std::string ProgramFolder = fs::path(ProgramPath).parent_path().string();
  const std::string GameFolder =
      FindGameFolder(Options.GameFolder, ProgramFolder, fs::current_path(Error).string());
  if (!fs::is_directory(GameFolder, Error)) {
    std::cerr << "tessera: the game folder " << GameFolder << " does not exist\n";
    return 2;
  }
  // Checked before the package: a folder without a game must not send anyone looking for one.
  if (!HoldsGame(GameFolder)) {
    std::cerr << "tessera: " << NoGameMessage(GameFolder) << "\n";
    return 2;
  }

  // A game that does not carry all its assets needs the shared package.
  if (!TGameFolder(GameFolder).IsFullPackage() && PackageFolderSetting().empty()) {
    ShowStartupMessage(Options.Headless, PackageNotFoundMessage);
    return 1;
  }
  if (Options.Headless) setenv("TESSERA_HEADLESS", "1", 1);
  TCadenzaBridge Audio;
  Audio.Load("");
  // The setting is read again whatever the flag said: a full-package game may still use it.
  const std::string PackageFolder = PackageFolderSetting();
  Audio.Load(PackageFolder);
  if (!Audio.Loaded()) {
    std::cerr << "tessera: " << Audio.LastError() << std::endl;
    ShowStartupMessage(Options.Headless, AudioLibraryNotFoundMessage);
    return 1;
  }

  TProgramValues Values = MakeProgramValues(Options, GameFolder);
  Values.PackageFolder = PackageFolder;
  Values.Seed = Options.Seed;
  PlatformOptions PlatformOptions;
  PlatformOptions.Headless = Options.Headless;
  PlatformOptions.FastClock = Options.Fast;
  PlatformOptions.Caption = Values.Title;
  PlatformOptions.InitialPresentation = {Values.ScreenMode, true};
  std::unique_ptr<Platform> Device;
  try {
    Device = MakePlatform(PlatformOptions);
  } catch (const ENoWindow& Error) {
    std::cerr << "tessera: " << Error.what() << std::endl;
    return 1;
  }

  // Values is moved into the form and must not be used after this line; Options is still read
  // below.
  TFormLcfGameMain Form(*Device, Audio, std::move(Values));
  InstallRunHooks(Form.Game(), Options, Script);
  const int Code = Form.Run();
  // No save state is written without --save-state or when the game has no save data; a failed
  // write turns the exit code into 1 even when the game ended well.
  if (Options.SaveStateFile.empty() || !Form.Game().SaveData) return Code;
  return WriteSaveState(Form.Game(), Options.SaveStateFile) ? Code : 1;
}
