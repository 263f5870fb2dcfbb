/*
 * Checks how the config, data, settings, screenshot and package folders come from HOME and the XDG
 * variables set for each scope. When a variable is absent or relative, they fall back under home.
 * Reading these settings creates nothing on disk.
 */
#include "platform/UserFolders.h"

#include <gtest/gtest.h>

#include "TestFolder.h"

TEST(UserFolders, FollowTheXdgVariablesAndFallBackUnderHome) {
  TScopedEnv Home("HOME", "/home/player");
  {
    TScopedEnv Config("XDG_CONFIG_HOME", nullptr), Data("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(ConfigFolder(), "/home/player/.config/tessera");
    EXPECT_EQ(DataFolder(), "/home/player/.local/share/tessera");
  }
  {
    TScopedEnv Config("XDG_CONFIG_HOME", "/cfg"), Data("XDG_DATA_HOME", "/dat");
    // The settings file lies in the config folder: /cfg, then tessera/tessera.ini.
    EXPECT_EQ(SettingsFile(), "/cfg/tessera/tessera.ini");
    EXPECT_EQ(DataFolder(), "/dat/tessera");
  }
  {
    // Relative values are not valid XDG folders.
    TScopedEnv Config("XDG_CONFIG_HOME", "relative");
    EXPECT_EQ(ConfigFolder(), "/home/player/.config/tessera");
  }
}

TEST(UserFolders, ScreenshotsGoToThePicturesFolder) {
  TTestFolder Folder;
  TScopedEnv Home("HOME", Folder.Path().c_str());
  TScopedEnv Config("XDG_CONFIG_HOME", (Folder / "cfg").c_str());
  {
    TScopedEnv Pictures("XDG_PICTURES_DIR", "/pics");
    EXPECT_EQ(ScreenshotFolder(), "/pics/tessera");
  }
  TScopedEnv Pictures("XDG_PICTURES_DIR", nullptr);
  // With no XDG_PICTURES_DIR in the environment, screenshots go to Pictures under HOME. The
  // user-dirs.dirs file written next, in the config folder, overrides that, with $HOME expanded.
  EXPECT_EQ(ScreenshotFolder(), (Folder / "Pictures/tessera"));
  Folder.Write("cfg/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  EXPECT_EQ(ScreenshotFolder(), (Folder / "Bilder/tessera"));
}

TEST(UserFolders, PackageSettingComesFromTheEnvironmentThenTheSettingsFile) {
  TTestFolder Folder;
  TScopedEnv Config("XDG_CONFIG_HOME", (Folder / "cfg").c_str());
  {
    TScopedEnv Package("TESSERA_PACKAGE", nullptr);
    EXPECT_EQ(PackageFolderSetting(), "");
    // Reading the setting never creates the settings folder or file.
    EXPECT_FALSE(std::filesystem::exists(Folder / "cfg"));
    Folder.Write("cfg/tessera/tessera.ini", "[Package]\nRuntimePackagePath=/opt/rtp\n");
    EXPECT_EQ(PackageFolderSetting(), "/opt/rtp");
  }
  TScopedEnv Package("TESSERA_PACKAGE", "/from/env");
  // The environment variable wins over the settings file written above.
  EXPECT_EQ(PackageFolderSetting(), "/from/env");
}

TEST(UserFolders, WritableFolders) {
  TTestFolder Folder;
  EXPECT_TRUE(IsFolderWritable(Folder.Path().string()));
  // A folder that does not exist counts as not writable.
  EXPECT_FALSE(IsFolderWritable((Folder / "missing")));
}
