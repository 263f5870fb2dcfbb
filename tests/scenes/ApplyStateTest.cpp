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
  WritePng(Root_, "game/data/Blue.png", MakeTestSystemImage());
  TLcfgSystem Saved(*Game_->Database);
  Saved.SetSkin("Blue", 1, 0);
  Saved.CurrentMusic.Name = "Town";
  Saved.FaceName = "Hero";
  const TBytes Bytes = SavedBytes(Saved);
  const auto PaletteBefore = Game_->Skin->Skin.Image.Palette;

  LoadBytes(*Game_->System, Bytes);
  TLcfgSystem Copy(*Game_->Database);
  Copy.Assign(*Game_->System);
  EXPECT_EQ(Game_->System->SkinName, "Blue");
  EXPECT_TRUE(Audio_.Take().empty());
  EXPECT_EQ(Game_->Skin->Skin.Image.Palette, PaletteBefore);
  EXPECT_FALSE(Game_->Skin->Skin.Tiled);

  Game_->ApplySystemState();
  EXPECT_NE(Game_->Skin->Skin.Image.Palette, PaletteBefore);
  EXPECT_TRUE(Game_->Skin->Skin.Tiled);
  EXPECT_EQ(Audio_.Take().size(), 4u);  // the four window sounds, reserved again
}
