// TLcfSaveFileWindow: one of the fifteen slots of the save and load list. Refreshing it reads its
// slot's header and draws the slot's label, the leader's name, level and HP, and keeps the faces
// of up to four members, drawn over the window. The save scene owns the windows, places them and
// chooses which one carries the cursor; a window only reads, it never writes a save.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/GameFolder.h"
#include "database/LD_Vocabulary.h"
#include "graphics/PrismSheet.h"
#include "state/SaveData.h"
#include "windows/GameWindows.h"

class TLcfSaveFileWindow : public TLcfWindow {
 public:
  static constexpr int32_t WindowWidth = 320, WindowHeight = 64;
  static constexpr int32_t FaceSize = 48, FaceCount = TLcfgSaveHeader::MemberCount;
  // The first face's left edge in the window, and the step to the next.
  static constexpr int32_t FaceLeft = 96, FaceStep = 56, FaceTop = 8;

  // Headers come from Slots, face pictures from Folder's "data", the labels from Terms; all
  // three outlive the window.
  TLcfSaveFileWindow(const TWindowContext& Context, const TSaveSlots& Slots, const TGameFolder& Folder,
                     const TLcfVocabulary& Terms);

  // Reads Slot's header and draws the window anew at (0, 0). A slot whose header cannot be read
  // is shown unused; its label is greyed only when loading (SaveMode false), since any slot can
  // be saved into.
  void Refresh(int32_t NewSlot, bool SaveMode);
  // Draws the label and the summary kept from the last read.
  void Refresh() override;
  bool Used() const { return SaveTime > 0; }
  // The window, then the faces over it.
  void Draw() override;

  int32_t Slot = 0;
  std::array<TPrismSheet, FaceCount> Faces;  // 48 x 48, index 0 transparent
  double SaveTime = 0;                       // of the slot's header; above 0 when the slot is used

 protected:
  // The one item: the slot's label with its number.
  void DrawItem(int32_t X, int32_t Y, int32_t I) override;

 private:
  void ReadSlot();
  void LoadFace(int32_t Member);
  // Text cut at the window's inner right edge, never inside a double-byte character: a name
  // from a damaged file may be far longer than any line.
  void DrawLine(int32_t X, int32_t Y, std::string_view Text, int32_t Color);

  const TSaveSlots& Slots_;
  const TGameFolder& Folder_;
  const TLcfVocabulary& Terms_;
  TLcfgSaveHeader Header_;
  bool SaveMode_ = false;
};
