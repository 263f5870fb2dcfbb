/*
 * Tests the INI helpers. FindIniValue works on text, matching section and key names without regard
 * to case and trimming the spaces around names and values. ReadIniValue and WriteIniValue work on
 * files: a missing file reads as no value, and writing replaces a key, adds one, or creates the
 * folders on the way.
 */
#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include "TestFolder.h"

TEST(IniFile, FindsKeysOfTheRightSectionIgnoringCase) {
  const std::string Text =
      "; a comment\r\n"
      "[Other]\r\nGameTitle=Wrong\r\n"
      "[TOVRAX]\r\n  gametitle = The Quest \r\nFullPackageFlag=1\r\n"
      "[tovrax2]\r\nGameTitle=Also wrong\r\n";
  EXPECT_EQ(FindIniValue(Text, "tovrax", "GameTitle"), "The Quest");
  EXPECT_EQ(FindIniValue(Text, "TOVRAX", "FULLPACKAGEFLAG"), "1");
  EXPECT_EQ(FindIniValue(Text, "TOVRAX", "Missing"), std::nullopt);
  EXPECT_EQ(FindIniValue(Text, "Missing", "GameTitle"), std::nullopt);
  // An empty section name finds keys that stand before the first section header.
  EXPECT_EQ(FindIniValue("Key=before any section\n[S]\nKey=x", "", "Key"), "before any section");
}

TEST(IniFile, ValuesKeepTheirBytesAfterTheFirstEqualsSign) {
  EXPECT_EQ(FindIniValue("[S]\nK=a=b\n", "S", "K"), "a=b");
  // Bytes above 127 pass through untouched, and the value is compared byte for byte.
  EXPECT_EQ(FindIniValue("[S]\nK=\x83\x65\x83\x58\x83\x67\n", "S", "K"), "\x83\x65\x83\x58\x83\x67");
  EXPECT_EQ(FindIniValue("[S]\nK=\n", "S", "K"), "");
}

TEST(IniFile, ReadingAMissingFileGivesNothingAndCreatesNothing) {
  TTestFolder Folder;
  EXPECT_EQ(ReadIniValue(Folder / "sub/none.ini", "S", "K"), std::nullopt);
  // Reading must not create the missing parent folder.
  EXPECT_FALSE(std::filesystem::exists(Folder / "sub"));
}

TEST(IniFile, WritingReplacesOrAddsAndKeepsTheRest) {
  TTestFolder Folder;
  const std::string Path = Folder.Write("a.ini", "[A]\nX=1\n[B]\nY=2\n");
  // Section and key match ignoring case, so this replaces X in [A] instead of adding a second key.
  ASSERT_TRUE(WriteIniValue(Path, "a", "x", "3"));
  ASSERT_TRUE(WriteIniValue(Path, "B", "Z", "4"));
  ASSERT_TRUE(WriteIniValue(Path, "C", "W", "5"));
  EXPECT_EQ(ReadIniValue(Path, "A", "X"), "3");
  EXPECT_EQ(ReadIniValue(Path, "B", "Y"), "2");
  EXPECT_EQ(ReadIniValue(Path, "B", "Z"), "4");
  EXPECT_EQ(ReadIniValue(Path, "C", "W"), "5");
  ASSERT_TRUE(WriteIniValue(Folder / "new/folder/b.ini", "S", "K", "v"));
  EXPECT_EQ(ReadIniValue(Folder / "new/folder/b.ini", "S", "K"), "v");
}
