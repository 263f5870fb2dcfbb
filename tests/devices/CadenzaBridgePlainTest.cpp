// A complete library on the executable's run path: the plain name finds it, before any
// package folder.
#include "devices/CadenzaBridge.h"

#include <gtest/gtest.h>

namespace {

const std::string Fakes = FAKE_ROOT;

TEST(CadenzaBridgePlain, ThePlainNameComesFirst) {
  for (const std::string& Folder : {std::string(), Fakes + "/package", Fakes + "/lacks_last"}) {
    SCOPED_TRACE(Folder);
    TCadenzaBridge Bridge;
    ASSERT_TRUE(Bridge.Load(Folder)) << Bridge.LastError();
    EXPECT_EQ(Bridge.CadenzaGetVersion(), 1);
  }
}

}  // namespace
