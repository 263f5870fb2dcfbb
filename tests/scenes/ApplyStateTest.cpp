// Loading or copying a state record only fills fields: the skin, the face and the music change
// when the game applies the state, never as a side effect of reading it.
#include <gtest/gtest.h>

#include "CodecBytes.h"
#include "SceneFixture.h"
#include "gamegraphics/SystemGraphicTestUtil.h"

namespace {

struct ApplyStateFixture : TSceneFixture {};

}  // namespace

TEST_F(ApplyStateFixture, ALoadedSystemStateChangesNothingUntilItIsApplied) {
  StartGame();
  WritePng(Root, "game/data/Blue.png", MakeTestSystemImage());
  TLcfgSystem Saved(*Game->Database);
  Saved.SetSkin("Blue", 1, 0);
  Saved.CurrentMusic.Name = "Town";
  Saved.FaceName = "Hero";
  const TBytes Bytes = SavedBytes(Saved);
  const auto PaletteBefore = Game->Skin->Skin.Image.Palette;

  LoadBytes(*Game->System, Bytes);
  TLcfgSystem Copy(*Game->Database);
  Copy.Assign(*Game->System);
  EXPECT_EQ(Game->System->SkinName, "Blue");
  EXPECT_TRUE(Audio.Take().empty());
  EXPECT_EQ(Game->Skin->Skin.Image.Palette, PaletteBefore);
  EXPECT_FALSE(Game->Skin->Skin.Tiled);

  Game->ApplySystemState();
  EXPECT_NE(Game->Skin->Skin.Image.Palette, PaletteBefore);
  EXPECT_TRUE(Game->Skin->Skin.Tiled);
  EXPECT_EQ(Audio.Take().size(), 4u);  // the four window sounds, reserved again
}
