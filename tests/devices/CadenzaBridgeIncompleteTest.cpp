// An incomplete library on the executable's run path: it does not count, and the package
// folder is tried next.
#include "devices/CadenzaBridge.h"

#include <gtest/gtest.h>

namespace {

const std::string Fakes = FAKE_ROOT;

TEST(CadenzaBridgeIncomplete, AnIncompleteLibraryByPlainNameFallsBackToThePackage) {
  TCadenzaBridge Bridge;
  EXPECT_FALSE(Bridge.Load(""));
  EXPECT_NE(Bridge.LastError().find("CadenzaPlaySoundEx"), std::string::npos) << Bridge.LastError();
  ASSERT_TRUE(Bridge.Load(Fakes + "/package")) << Bridge.LastError();
  EXPECT_EQ(Bridge.CadenzaGetVersion(), 2);
}

TEST(CadenzaBridgeIncomplete, NeitherPlaceCompleteMeansNotLoaded) {
  TCadenzaBridge Bridge;
  EXPECT_FALSE(Bridge.Load(Fakes + "/lacks_first"));
  EXPECT_FALSE(Bridge.Loaded());
}

}  // namespace
