// Loading from the package folder, as when the plain name finds nothing (this executable has
// no run path to any libcadenza.so), and the calls reaching the library's functions.
#include "devices/CadenzaBridge.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

// FAKE_ROOT is a build-time definition giving the folder of the fake libraries.
const std::string Fakes = FAKE_ROOT;

TEST(CadenzaBridge, LoadsFromThePackageFolderOnlyWhenComplete) {
  struct Case {
    std::string Folder;
    bool Loads;
    // With an empty Reason, find returns 0, so only cases that name a function constrain the error
    // text.
    std::string Reason = "";
  } Cases[] = {
      {"", false},
      {Fakes + "/package", true},
      {Fakes + "/package/", true},
      {Fakes + "/nowhere", false},
      {Fakes + "/broken", false},
      {Fakes + "/lacks_first", false, "CadenzaGetVersion"},
      {Fakes + "/lacks_middle", false, "CadenzaPlaySoundEx"},
      {Fakes + "/lacks_last", false, "CadenzaCheckValidWave"},
  };
  // Each case gets a fresh bridge; the package library reports version 2, an unloaded bridge
  // reports 0, and LastError is empty exactly when the load succeeds.
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Folder);
    TCadenzaBridge Bridge;
    EXPECT_EQ(Bridge.Load(C.Folder), C.Loads);
    EXPECT_EQ(Bridge.Loaded(), C.Loads);
    EXPECT_EQ(Bridge.CadenzaGetVersion(), C.Loads ? 2 : 0);
    EXPECT_EQ(Bridge.LastError().empty(), C.Loads);
    EXPECT_NE(Bridge.LastError().find(C.Reason), std::string::npos) << Bridge.LastError();
  }
}

// After a successful load, later Load calls answer true and keep the first library, even for
// folders that would fail on their own.
TEST(CadenzaBridge, ALoadedLibraryStaysLoaded) {
  TCadenzaBridge Bridge;
  EXPECT_FALSE(Bridge.Load(""));
  ASSERT_TRUE(Bridge.Load(Fakes + "/package"));
  EXPECT_TRUE(Bridge.Load(Fakes + "/lacks_middle"));
  EXPECT_TRUE(Bridge.Load(Fakes + "/nowhere"));
  EXPECT_EQ(Bridge.CadenzaGetVersion(), 2);
}

// With no library loaded, every call answers 0 instead of reaching a function.
TEST(CadenzaBridge, WithoutALibraryEveryCallAnswersZero) {
  TCadenzaBridge Bridge;
  EXPECT_EQ(Bridge.CadenzaCreate(), 0);
  EXPECT_EQ(Bridge.CadenzaPlayMusic("song.mid"), 0);
  EXPECT_EQ(Bridge.CadenzaPlaySoundEx("a.wav", 1, 2, 3), 0);
  EXPECT_EQ(Bridge.CadenzaGetMidiTick(), 0);
  EXPECT_EQ(Bridge.CadenzaRelease(), 0);
}

TEST(CadenzaBridge, EachCallReachesItsOwnFunction) {
  TCadenzaBridge Bridge;
  ASSERT_TRUE(Bridge.Load(Fakes + "/package"));
  // The same library as the bridge's: dlopen hands back the handle already open.
  void* Library = dlopen((Fakes + "/package/libcadenza.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(Library, nullptr);
  auto LastCall = reinterpret_cast<const char* (*)()>(dlsym(Library, "FakeCadenzaLastCall"));
  ASSERT_NE(LastCall, nullptr);
  using Call = std::function<int32_t(TCadenzaBridge&)>;
  // Member pointers and lambdas both fit std::function because it invokes a member pointer with
  // the bridge as its object.
  const std::pair<Call, std::string> Calls[] = {
      {&TCadenzaBridge::CadenzaCreate, "CadenzaCreate()"},
      {&TCadenzaBridge::CadenzaRelease, "CadenzaRelease()"},
      {&TCadenzaBridge::CadenzaInitMidi, "CadenzaInitMidi()"},
      {&TCadenzaBridge::CadenzaTermMidi, "CadenzaTermMidi()"},
      {&TCadenzaBridge::CadenzaInitWave, "CadenzaInitWave()"},
      {&TCadenzaBridge::CadenzaTermWave, "CadenzaTermWave()"},
      {[](TCadenzaBridge& B) { return B.CadenzaPlayMusic("m/a.mid"); }, "CadenzaPlayMusic(m/a.mid)"},
      {[](TCadenzaBridge& B) { return B.CadenzaFadeInMusic(1500); }, "CadenzaFadeInMusic(1500)"},
      {[](TCadenzaBridge& B) { return B.CadenzaFadeOutMusic(250); }, "CadenzaFadeOutMusic(250)"},
      {&TCadenzaBridge::CadenzaStopMusic, "CadenzaStopMusic()"},
      {[](TCadenzaBridge& B) { return B.CadenzaSetMusicVolume(80); }, "CadenzaSetMusicVolume(80)"},
      {[](TCadenzaBridge& B) { return B.CadenzaSetMusicSpeed(120); }, "CadenzaSetMusicSpeed(120)"},
      {[](TCadenzaBridge& B) { return B.CadenzaSetMusicPanpot(30); }, "CadenzaSetMusicPanpot(30)"},
      {&TCadenzaBridge::CadenzaGetMusicPlaying, "CadenzaGetMusicPlaying()"},
      {&TCadenzaBridge::CadenzaGetMusicLooping, "CadenzaGetMusicLooping()"},
      {&TCadenzaBridge::CadenzaGetMidiTick, "CadenzaGetMidiTick()"},
      {[](TCadenzaBridge& B) { return B.CadenzaCheckValidMidi("b.mid"); }, "CadenzaCheckValidMidi(b.mid)"},
      {[](TCadenzaBridge& B) { return B.CadenzaPlaySound("c.wav"); }, "CadenzaPlaySound(c.wav)"},
      {[](TCadenzaBridge& B) { return B.CadenzaPlaySoundEx("d.wav", 90, 110, 20); },
       "CadenzaPlaySoundEx(d.wav,90,110,20)"},
      {&TCadenzaBridge::CadenzaStopSound, "CadenzaStopSound()"},
      {[](TCadenzaBridge& B) { return B.CadenzaReserveSound("e.wav"); }, "CadenzaReserveSound(e.wav)"},
      {[](TCadenzaBridge& B) { return B.CadenzaCancelSound("f.wav"); }, "CadenzaCancelSound(f.wav)"},
      {[](TCadenzaBridge& B) { return B.CadenzaCacheSound("g.wav"); }, "CadenzaCacheSound(g.wav)"},
      {[](TCadenzaBridge& B) { return B.CadenzaCheckValidWave("h.wav"); }, "CadenzaCheckValidWave(h.wav)"},
  };
  for (const auto& [Invoke, Expected] : Calls) {
    // Every fake function returns 7 and records its name and arguments, so each call must reach
    // its own function with its arguments unchanged.
    EXPECT_EQ(Invoke(Bridge), 7) << Expected;
    EXPECT_EQ(std::string(LastCall()), Expected);
  }
  dlclose(Library);
}

}  // namespace
