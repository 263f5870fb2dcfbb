#include "state/LGD_ScriptState.h"

#include <gtest/gtest.h>

#include <climits>

#include "CodecBytes.h"

namespace {

TLcfEventScriptList GreetingScript() {
  TLcfEventScriptList Script;
  Script.Add({10110, 0, "Hi", {}});
  Script.Add({});
  return Script;
}

TBytes StateWith(uint32_t Id, const TBytes& Payload) {
  TByteWriter W;
  W.Ber(Id);
  W.Ber(uint32_t(Payload.size()));
  W.Bytes(Payload);
  W.Ber(0);
  return W.Take();
}

}  // namespace

TEST(ScriptStateRecord, ClearedStateAndFrameWriteOnlyTheirAlwaysWrittenChunks) {
  TLcfgScriptState State;
  State.Start(4, GreetingScript());
  State.WaitingKey = 1;
  State.Clear();
  const TBytes ClearedState = {
      0x01, 0x01, 0x00,  // Stack: a list is always written, here empty
      0x00,              // end of record
  };
  EXPECT_EQ(SavedBytes(State), ClearedState);
  EXPECT_FALSE(State.IsRunning());
  EXPECT_EQ(State.TopFrame(), nullptr);

  TLcfgScriptData Frame;
  const TBytes ClearedFrame = {
      0x02, 0x00,  // Script: no lines; ScriptSize 0 is its default and not written
      0x16, 0x00,  // Branch: no entries; BranchSize 0 is not written
      0x00,        // end of record
  };
  EXPECT_EQ(SavedBytes(Frame), ClearedFrame);
}

TEST(ScriptStateRecord, FrameSavesItsScriptWithItsSizeAndTheBranchesWithTheirCount) {
  TLcfgScriptState State;
  TLcfgScriptData& Frame = State.Start(3, GreetingScript());
  Frame.LineIndex = 1;
  Frame.StartedByKey = 1;
  Frame.SetBranch(1, 1);
  const TBytes Expected = {
      0x01, 0x01, 0x0B,                        // ScriptSize 11
      0x02, 0x0B,                              // Script, 11 bytes:
      0xCE, 0x7E, 0x00, 0x02, 'H', 'i', 0x00,  //   10110, indent 0, "Hi", no parameters
      0x00, 0x00, 0x00, 0x00,                  //   the end line
      0x0B, 0x01, 0x01,                        // LineIndex 1
      0x0C, 0x01, 0x03,                        // EventId 3
      0x0D, 0x01, 0x01,                        // StartedByKey
      0x15, 0x01, 0x02,                        // BranchSize 2: depth 1 grew the array to two entries
      0x16, 0x02, 0x00, 0x01,                  // Branch: depth 0 unset, depth 1 outcome 1
      0x00,                                    // end of record
  };
  EXPECT_EQ(SavedBytes(Frame), Expected);
  EXPECT_EQ(Frame.Id, 1);

  TLcfgScriptData Loaded;
  LoadBytes(Loaded, Expected);
  EXPECT_EQ(Loaded.Script, GreetingScript());
  EXPECT_EQ(Loaded.BranchAt(1), 1);
  EXPECT_EQ(Loaded.BranchAt(0), 0);
  EXPECT_EQ(Loaded.BranchAt(2), 0);
  EXPECT_EQ(Loaded.BranchAt(-1), 0);
}

TEST(ScriptStateRecord, TheBranchBytesNotTheirCountTellHowManyEntriesThereAre) {
  // A count that disagrees with its bytes is never written by the game; the bytes decide, and
  // the frame is written back consistent.
  const TBytes Damaged = {
      0x15, 0x01, 0x05,              // BranchSize 5
      0x16, 0x03, 0x00, 0x01, 0xFF,  // three entries
      0x00,
  };
  TLcfgScriptData Frame;
  LoadBytes(Frame, Damaged);
  EXPECT_EQ(Frame.Branch, (TBytes{0x00, 0x01, 0xFF}));
  EXPECT_EQ(Frame.BranchAt(4), 0);
  const TBytes Expected = {
      0x02, 0x00,                    // Script
      0x15, 0x01, 0x03,              // BranchSize 3
      0x16, 0x03, 0x00, 0x01, 0xFF,  // Branch
      0x00,
  };
  EXPECT_EQ(SavedBytes(Frame), Expected);
}

TEST(ScriptStateRecord, BranchGrowsOnDemandButNotPastItsLimit) {
  TLcfgScriptData Frame;
  Frame.SetBranch(2, 255);
  EXPECT_EQ(Frame.Branch, (TBytes{0, 0, 255}));
  Frame.SetBranch(0, 1);
  EXPECT_EQ(Frame.Branch, (TBytes{1, 0, 255}));
  // A damaged indent must not allocate without bound.
  Frame.SetBranch(-1, 7);
  Frame.SetBranch(TLcfgScriptData::BranchDepthLimit, 7);
  Frame.SetBranch(INT32_MAX, 7);
  EXPECT_EQ(Frame.Branch.size(), 3u);
  Frame.SetBranch(TLcfgScriptData::BranchDepthLimit - 1, 7);
  EXPECT_EQ(Frame.Branch.size(), size_t(TLcfgScriptData::BranchDepthLimit));
}

TEST(ScriptStateRecord, KeyVariableIsSavedAsItsLowEightBitsAndAsItsWholeId) {
  struct Case {
    int32_t Variable;
    TBytes Chunk;  // what the record holds besides its stack
    int32_t Loaded;
  } Cases[] = {
      {7, {0x16, 0x01, 0x07, 0x1A, 0x01, 0x07}, 7},
      {255, {0x16, 0x01, 0xFF, 0x1A, 0x02, 0x81, 0x7F}, 255},
      {0x1234, {0x16, 0x01, 0x34, 0x1A, 0x02, 0xA4, 0x34}, 0x1234},
      {256, {0x1A, 0x02, 0x82, 0x00}, 256},  // low byte 0 is the default: no byte chunk
      // A file of another player has the byte chunk alone.
      {0, {0x16, 0x01, 0x2C}, 44},
  };
  for (const Case& C : Cases) {
    TLcfgScriptState State;
    State.KeyVariable = C.Variable;
    TBytes Expected = {0x01, 0x01, 0x00};
    Expected.insert(Expected.end(), C.Chunk.begin(), C.Chunk.end());
    Expected.push_back(0x00);
    if (C.Variable != 0) {
      EXPECT_EQ(SavedBytes(State), Expected) << C.Variable;
    }
    TLcfgScriptState Loaded;
    LoadBytes(Loaded, Expected);
    EXPECT_EQ(Loaded.KeyVariable, C.Loaded) << C.Variable;
  }
}

TEST(ScriptStateRecord, FramesAreNumberedByDepthWhateverIdsTheSaveGave) {
  // Frame ids 2 and 2147483647: a new frame pushed after loading must neither overflow the
  // id nor land below the running frame.
  const TBytes Saved = StateWith(1, {
                                        0x02,                          // two frames
                                        0x02, 0x00,                    // id 2, an empty frame
                                        0x87, 0xFF, 0xFF, 0xFF, 0x7F,  // id 2147483647
                                        0x0B, 0x01, 0x05, 0x00,        //   LineIndex 5
                                    });
  TLcfgScriptState State;
  LoadBytes(State, Saved);
  ASSERT_EQ(State.Stack.Count(), 2u);
  EXPECT_EQ(State.Stack.Items(0)->Id, 1);
  EXPECT_EQ(State.Stack.Items(1)->Id, 2);
  EXPECT_EQ(State.TopFrame()->LineIndex, 5);

  TLcfgScriptData& Pushed = State.Push(GreetingScript(), 9);
  EXPECT_EQ(Pushed.Id, 3);
  EXPECT_EQ(State.TopFrame(), &Pushed);
  EXPECT_EQ(Pushed.EventId, 9);
  EXPECT_EQ(Pushed.LineIndex, 0);
  State.PopFrame();
  EXPECT_EQ(State.TopFrame()->LineIndex, 5);
  State.PopFrame();
  State.PopFrame();
  State.PopFrame();  // idle: nothing to remove
  EXPECT_FALSE(State.IsRunning());
}

TEST(ScriptStateRecord, AFrameHoldsItsOwnCopyOfTheScript) {
  TLcfEventScriptList Page = GreetingScript();
  TLcfgScriptState State;
  State.WaitingMessage = 1;
  State.Wait = 30;
  State.Start(0, Page);
  Page.Items[0].Text = "changed";
  EXPECT_EQ(State.TopFrame()->Script, GreetingScript());
  // Start begins from an idle state: the waits of an earlier script are gone.
  EXPECT_EQ(State.WaitingMessage, 0);
  EXPECT_EQ(State.Wait, 0);
  EXPECT_EQ(State.Stack.Count(), 1u);
}

TEST(ScriptStateRecord, AScriptCutShortInsideAFrameIsAReadErrorAndLeavesNoFrame) {
  const TBytes Saved = StateWith(1, {
                                        0x01,              // one frame
                                        0x01,              // id 1
                                        0x02, 0x01, 0xCE,  //   Script: a code cut off after its first byte
                                        0x00,              //   end of the frame
                                    });
  TLcfgScriptState State;
  State.Start(0, GreetingScript());
  try {
    LoadBytes(State, Saved);
    FAIL() << "a damaged script was read";
  } catch (const EReadError& E) {
    EXPECT_STREQ(E.what(), "Stream read error");
  }
  EXPECT_FALSE(State.IsRunning());
}
