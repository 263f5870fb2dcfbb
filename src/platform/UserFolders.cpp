/*
 * Works out the per-user folders from XDG variables, with fallbacks under $HOME, each with a
 * tessera subfolder. It also gives the settings file and the package folder, where TESSERA_PACKAGE
 * overrides the settings file.
 */
#include "platform/UserFolders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/IniFile.h"

namespace {

std::string Environment(const char* Name) {
  const char* Value = std::getenv(Name);
  return Value ? std::string(Value) : std::string();
}

std::string HomeFolder() {
  std::string Home = Environment("HOME");
  // With HOME unset or empty, every fallback lands under the current directory.
  return Home.empty() ? std::string(".") : Home;
}

// An XDG variable must hold an absolute path to count; otherwise the fallback under $HOME.
std::string XdgFolder(const char* Variable, const char* FallbackUnderHome) {
  std::string Value = Environment(Variable);
  if (!Value.empty() && Value.front() == '/') return Value;
  return HomeFolder() + "/" + FallbackUnderHome;
}

// XDG_PICTURES_DIR is usually only in user-dirs.dirs, as XDG_PICTURES_DIR="$HOME/Pictures".
std::string PicturesFromUserDirs() {
  const std::string File = XdgFolder("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs";
  auto Value = ReadIniValue(File, "", "XDG_PICTURES_DIR");
  if (!Value) return {};
  std::string Path = *Value;
  if (Path.size() >= 2 && Path.front() == '"' && Path.back() == '"') Path = Path.substr(1, Path.size() - 2);
  // A leading $HOME is expanded, so "$HOME/Pictures" with HOME=/home/u gives /home/u/Pictures. A
  // result that is still not absolute is discarded.
  if (Path.rfind("$HOME", 0) == 0) Path = HomeFolder() + Path.substr(5);
  return (!Path.empty() && Path.front() == '/') ? Path : std::string();
}

}  // namespace

std::string ConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config") + "/tessera"; }

std::string DataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share") + "/tessera"; }

std::string ScreenshotFolder() {
  std::string Pictures = Environment("XDG_PICTURES_DIR");
  // The environment wins only with an absolute path; next comes user-dirs.dirs, then
  // $HOME/Pictures.
  if (Pictures.empty() || Pictures.front() != '/') Pictures = PicturesFromUserDirs();
  if (Pictures.empty()) Pictures = HomeFolder() + "/Pictures";
  return Pictures + "/tessera";
}

std::string SettingsFile() { return ConfigFolder() + "/tessera.ini"; }

std::string PackageFolderSetting() {
  std::string FromEnvironment = Environment("TESSERA_PACKAGE");
  if (!FromEnvironment.empty()) return FromEnvironment;
  return ReadIniValue(SettingsFile(), "Package", "RuntimePackagePath").value_or("");
}

bool IsFolderWritable(const std::string& Folder) {
  // Creating files in a folder needs both write and search permission on it.
  return access(Folder.c_str(), W_OK | X_OK) == 0;
}
