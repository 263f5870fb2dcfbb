// Asset lookup in a game folder and a package folder built on disk for each test.
#include "data/GameFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test gets its own tree under the temp directory, made of a game folder with a capitalised
// "Data" and a package folder with a lowercase "data", so lookups in the two roots also exercise
// case-insensitive folder matching.
class GameFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep concurrent runs and separate tests from sharing a
    // tree. The remove_all first clears anything left by an earlier run that stopped before
    // TearDown.
    Base_ = fs::temp_directory_path() / ("tessera-gamefolder-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Base_);
    Game_ = Base_ / "game";
    Package_ = Base_ / "package";
    fs::create_directories(Game_ / "Data");
    fs::create_directories(Package_ / "data");
  }
  // remove_all deletes the symlinks made by the escape test without following them, so files
  // outside Base_ are never touched.
  void TearDown() override { fs::remove_all(Base_); }

  // Parent folders are created first so tests can place files in nested folders such as
  // Picture/Sub. The default content is a single byte.
  static void Touch(const fs::path& P, std::string_view Content = "x") {
    fs::create_directories(P.parent_path());
    std::ofstream(P, std::ios::binary) << Content;
  }
  // Reports the match relative to Base_, so expectations read "game/..." or "package/...", and
  // gives "(none)" when FindAsset returns an empty optional.
  std::string Found(const TGameFolder& G, std::string_view Name, std::string_view Folder, EAssetList L) {
    const auto R = G.FindAsset(Name, Folder, L);
    return R ? fs::relative(*R, Base_).string() : "(none)";
  }

  fs::path Base_, Game_, Package_;
};

TEST_F(GameFolderTest, ExtensionOrderAndGameBeforePackage) {
  Touch(Game_ / "Data" / "hero.png");
  Touch(Game_ / "Data" / "hero.xyz");
  Touch(Game_ / "Data" / "tune.wav");
  Touch(Package_ / "data" / "tune.mid");
  Touch(Package_ / "data" / "castle.xyz");
  TGameFolder G(Game_.string(), Package_.string());
  EXPECT_EQ(Found(G, "hero", "data", EAssetList::Image), "game/Data/hero.png");
  // The game folder is searched with every extension before the package.
  EXPECT_EQ(Found(G, "tune", "data", EAssetList::Music), "game/Data/tune.wav");
  EXPECT_EQ(Found(G, "castle", "data", EAssetList::Image), "package/data/castle.xyz");
  EXPECT_EQ(Found(G, "nothing", "data", EAssetList::Image), "(none)");
  EXPECT_EQ(Found(G, "", "data", EAssetList::Image), "(none)");
  // This file is added after G was built and is still found, and it outranks hero.png, so .bmp
  // comes before .png in the image extension order.
  Touch(Game_ / "Data" / "hero.bmp");
  EXPECT_EQ(Found(G, "hero", "data", EAssetList::Image), "game/Data/hero.bmp");  // the index refreshes
}

TEST_F(GameFolderTest, NamesMatchWithoutRegardToCaseAndBackslashSeparates) {
  Touch(Game_ / "Picture" / "Sub" / "Sunset.PNG");
  Touch(Game_ / "Battle" / "slash.png");
  Touch(Game_ / "Battle" / "Slash.png");
  // Only a game folder is given here, so every expected match lies under game/.
  TGameFolder G(Game_.string());
  EXPECT_EQ(Found(G, "sub\\SUNSET", "picture", EAssetList::Image), "game/Picture/Sub/Sunset.PNG");
  // Two spellings on disk: the exact one wins.
  EXPECT_EQ(Found(G, "Slash", "Battle", EAssetList::Image), "game/Battle/Slash.png");
  EXPECT_EQ(Found(G, "slash", "Battle", EAssetList::Image), "game/Battle/slash.png");
  // A folder of that name is no file.
  fs::create_directories(Game_ / "Data" / "dir.png");
  EXPECT_EQ(Found(G, "dir", "data", EAssetList::Image), "(none)");
}

TEST_F(GameFolderTest, CodePageNamesFindUtf8Files) {
  // "勇者" in CP932 is 97 45 8E D2; the file on disk carries the UTF-8 spelling.
  Touch(Game_ / "Data" / "\xE5\x8B\x87\xE8\x80\x85.png");
  // The name is passed in code-page bytes and must be matched against the UTF-8 name on disk.
  TGameFolder G(Game_.string());
  EXPECT_EQ(Found(G, "\x97\x45\x8E\xD2", "data", EAssetList::Image), "game/Data/\xE5\x8B\x87\xE8\x80\x85.png");
  // "ソ" (83 5C) ends in the byte of "\": it is not a separator.
  Touch(Game_ / "Data" / "\x83\x5C.png");
  EXPECT_EQ(Found(G, "\x83\x5C", "data", EAssetList::Image), "game/Data/\x83\x5C.png");
}

TEST_F(GameFolderTest, NothingResolvesOutsideTheFolders) {
  Touch(Base_ / "secret.png");
  Touch(Game_ / "Data" / "inside.png");
  // link.png leads outside the game folder, alias.png leads to a file inside it, and "up" is a
  // directory link back to Base_.
  fs::create_symlink(Base_ / "secret.png", Game_ / "Data" / "link.png");
  fs::create_symlink(Game_ / "Data" / "inside.png", Game_ / "Data" / "alias.png");
  fs::create_symlink(Base_, Game_ / "Data" / "up");
  TGameFolder G(Game_.string());
  // The cases cover parent segments with both separators, a file link and a directory link out of
  // the folder, an absolute path, a leading backslash and a drive-letter form. Every one must find
  // nothing.
  const std::string Escapes[] = {"..\\..\\secret", "../../secret", "link", "up\\secret",
                                 (Base_ / "secret").string(), "\\secret", "C:\\secret"};
  for (const std::string& Name : Escapes) EXPECT_EQ(Found(G, Name, "data", EAssetList::Image), "(none)") << Name;
  // A symlink that stays inside is fine (Found shows the real path).
  EXPECT_EQ(Found(G, "alias", "data", EAssetList::Image), "game/Data/inside.png");
}

TEST_F(GameFolderTest, WithoutPackageTheCurrentFolderIsNeverSearched) {
  Touch(Base_ / "data" / "stray.png");
  const fs::path Saved = fs::current_path();
  // Base_ holds data/stray.png, so a lookup that fell back to the working directory would find it.
  fs::current_path(Base_);
  TGameFolder G(Game_.string());
  const auto R = G.FindAsset("stray", "data", EAssetList::Image);
  // The working directory is restored before the check so that later tests and TearDown do not run
  // inside the tree being removed.
  fs::current_path(Saved);
  EXPECT_FALSE(R.has_value());
}

// Section and key match without regard to case, CRLF line ends are accepted, 2 counts as set just
// like 1, and a non-numeric value or a key in another section reads as not set.
TEST_F(GameFolderTest, FullPackageFlag) {
  const struct {
    const char* Ini;
    bool Full;
  } Cases[] = {
      {nullptr, false},
      {"[TOVRAX]\r\nFullPackageFlag=1\r\n", true},
      {"[tovrax]\nfullpackageflag=0\n", false},
      {"[TOVRAX]\nFullPackageFlag=2\n", true},
      {"[TOVRAX]\nFullPackageFlag=yes\n", false},
      {"[Other]\nFullPackageFlag=1\n", false},
  };
  for (const auto& C : Cases) {
    // The file is removed before each case so no earlier case's file remains; the first case
    // checks that a missing file reads as false.
    fs::remove(Game_ / "Data" / "$$$.i");
    if (C.Ini) Touch(Game_ / "Data" / "$$$.i", C.Ini);
    // Each case builds a fresh folder object, so no result from an earlier case carries over.
    EXPECT_EQ(TGameFolder(Game_.string()).IsFullPackage(), C.Full) << (C.Ini ? C.Ini : "no file");
  }
}

TEST_F(GameFolderTest, RiffFilesAndDelimiters) {
  Touch(Base_ / "wave.wav", "RIFF\x10\0\0\0WAVE");
  // Three bytes are too few for the four-byte RIFF signature, and a missing file must give false
  // rather than throw.
  Touch(Base_ / "short.wav", "RIF");
  Touch(Base_ / "midi.mid", "MThd");
  EXPECT_TRUE(IsRiffFile((Base_ / "wave.wav").string()));
  EXPECT_FALSE(IsRiffFile((Base_ / "short.wav").string()));
  EXPECT_FALSE(IsRiffFile((Base_ / "midi.mid").string()));
  EXPECT_FALSE(IsRiffFile((Base_ / "missing.wav").string()));
  // The delimiter is added only when it is absent, so the call never produces a doubled slash.
  EXPECT_EQ(IncludeTrailingDelimiter("/opt/pkg"), "/opt/pkg/");
  EXPECT_EQ(IncludeTrailingDelimiter("/opt/pkg/"), "/opt/pkg/");
  // A package path given without its delimiter still forms correct paths.
  Touch(Package_ / "data" / "bell.wav");
  // Package_ is passed without a trailing slash, so a found path of package/data/bell.wav shows
  // the joined paths are formed correctly.
  TGameFolder G(Game_.string(), Package_.string());
  EXPECT_EQ(Found(G, "bell", "data", EAssetList::Sound), "package/data/bell.wav");
}

}  // namespace
