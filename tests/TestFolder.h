// A scratch folder for one test, removed when the test ends.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class TTestFolder {
 public:
  TTestFolder() {
    std::random_device Seed;
    Path_ = std::filesystem::temp_directory_path() /
            ("tessera-test-" + std::to_string(Seed()) + std::to_string(Seed()));
    std::filesystem::create_directories(Path_);
  }
  ~TTestFolder() {
    std::error_code Ignored;
    std::filesystem::permissions(Path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, Ignored);
    std::filesystem::remove_all(Path_, Ignored);
  }
  TTestFolder(const TTestFolder&) = delete;
  TTestFolder& operator=(const TTestFolder&) = delete;

  const std::filesystem::path& Path() const { return Path_; }
  std::string operator/(const std::string& Name) const { return (Path_ / Name).string(); }

  // Writes Bytes to the file Name (folders created as needed); returns its path.
  std::string Write(const std::string& Name, const std::string& Bytes) const {
    const auto File = Path_ / Name;
    std::filesystem::create_directories(File.parent_path());
    std::ofstream(File, std::ios::binary) << Bytes;
    return File.string();
  }

 private:
  std::filesystem::path Path_;
};

// Sets an environment variable for the life of the object, restoring the old value after.
class TScopedEnv {
 public:
  TScopedEnv(const char* Name, const char* Value) : Name_(Name) {
    if (const char* Old = std::getenv(Name)) Old_ = Old, HadOld_ = true;
    if (Value) setenv(Name, Value, 1);
    else unsetenv(Name);
  }
  ~TScopedEnv() {
    if (HadOld_) setenv(Name_.c_str(), Old_.c_str(), 1);
    else unsetenv(Name_.c_str());
  }

 private:
  std::string Name_, Old_;
  bool HadOld_ = false;
};
