/*
 * Turns one battle-animation record into pictures, flashes and sounds. SetAnimation stores the
 * record, rebuilds the target and screen flash tables from its timings, and then loads the cell
 * image, so the tables match the record even if loading throws. Drawing reads frame patterns and
 * cells straight from the record and cuts 96-pixel squares from the one shared Sheet. It resets
 * that sheet's flash, tone and opacity for every cell. Flash and sound lookups take a 0-based
 * frame index, while timings store frame numbers one higher, as PlayFrameSounds shows by comparing
 * them with Frame + 1.
 */
#include "graphics/GR_Animation.h"

#include "data/GameFolder.h"
#include "database/LD_Animation.h"

#include <algorithm>

namespace {

// A flash lasts six animation frames from the frame before its timing, fading by sixths of its
// strength: 7/6, 6/6, 5/6 ... 2/6.
constexpr int64_t FlashFramesBefore = 1, FlashFramesAfter = 4;
// Caps the faded level: a timing level of 31 at its first frame gives 31 * 7 / 6 = 36, which is
// stored as 31.
constexpr int32_t MaxFlashLevel = 31;
constexpr int32_t LastTimingFrameLimit = 20;

TAnimationFlash EntryAt(const std::vector<TAnimationFlash>& Table, int32_t Frame) {
  // A negative frame, or a frame past the table, gives a default flash with every field 0.
  return Frame >= 0 && size_t(Frame) < Table.size() ? Table[size_t(Frame)] : TAnimationFlash{};
}

// Offsets come from the file; a hostile one must not overflow the centre.
int32_t SaturatedSum(int32_t A, int32_t B) {
  // The sum is widened to 64 bits before the clamp to ±1,000,000,000, so INT32_MAX + 1 yields
  // 1,000,000,000 instead of wrapping.
  return int32_t(std::clamp<int64_t>(int64_t(A) + B, -1'000'000'000, 1'000'000'000));
}

}  // namespace

TLcfAnimationGraphic::TLcfAnimationGraphic(const TGameFolder& Folder) : Folder_(Folder) {
  Sheet.AutoSize = true;
  Sheet.Transparent = true;
}

void TLcfAnimationGraphic::Clear() {
  FileName.clear();
  Sheet.Clear();
}

void TLcfAnimationGraphic::SetAnimation(const TLcfAnimationItem* Record, bool NoFlash) {
  Animation = Record;
  // The tables first: they follow the record even when its image cannot be loaded.
  BuildFlashTables(NoFlash);
  LoadImage(Record ? Record->GraphicName : std::string());
}

void TLcfAnimationGraphic::LoadImage(const std::string& Name) {
  if (Name == FileName) return;
  // FileName is set before the lookup, so a later call with a name that failed to load returns
  // early and the sheet stays cleared.
  FileName = Name;
  Sheet.Clear();
  if (Name.empty()) return;
  auto Path = Folder_.FindAsset(Name, "Battle", EAssetList::Image);
  if (!Path) throw EPrismImageError("Cannot open file \"" + Name + "\"");
  Sheet.LoadFromFile(*Path, true);
}

void TLcfAnimationGraphic::BuildFlashTables(bool NoFlash) {
  TargetFlash.clear();
  ScreenFlash.clear();
  if (!Animation) return;
  // With 8 frames both tables hold 18 entries, and each entry is zero until a timing fills it.
  const size_t Size = Animation->FrameCount() + SpareFlashFrames;
  TargetFlash.assign(Size, {});
  ScreenFlash.assign(Size, {});
  // NoFlash keeps both tables at full size but all zero, so lookups inside the range still
  // succeed.
  if (NoFlash) return;
  for (size_t I = 0; I < Animation->Timings.Count(); ++I) {
    const TLcfAnimationTimingItem& Timing = *Animation->Timings.ItemAt(I);
    std::vector<TAnimationFlash>* Table = Timing.FlashScope == FlashTarget   ? &TargetFlash
                                          : Timing.FlashScope == FlashScreen ? &ScreenFlash
                                                                             : nullptr;
    // Timings with any other scope add no flash.
    if (!Table) continue;
    const int64_t F = Timing.Frame;
    // Example: a timing at frame 3 with level 12 fills indices 2..7 with levels 14, 12, 10, 8, 6,
    // 4. A later timing overwrites an earlier one where their ranges overlap, and indices at or
    // past Size are skipped.
    for (int64_t K = std::max<int64_t>(0, F - FlashFramesBefore); K <= F + FlashFramesAfter && K < int64_t(Size); ++K) {
      const int64_t Level = std::min<int64_t>(MaxFlashLevel, int64_t(Timing.FlashLevel) * (F - K + 6) / 6);
      (*Table)[size_t(K)] = {Timing.FlashRed, Timing.FlashGreen, Timing.FlashBlue, int32_t(Level)};
    }
  }
}

TAnimationFlash TLcfAnimationGraphic::TargetFlashAt(int32_t Frame) const { return EntryAt(TargetFlash, Frame); }
TAnimationFlash TLcfAnimationGraphic::ScreenFlashAt(int32_t Frame) const { return EntryAt(ScreenFlash, Frame); }

void TLcfAnimationGraphic::ApplyScreenFlash(TPrismSheet& Target, int32_t Frame) const {
  if (Frame < 0 || size_t(Frame) >= ScreenFlash.size()) {
    Target.Color2.Reset(true);
    return;
  }
  const TAnimationFlash& Flash = ScreenFlash[size_t(Frame)];
  Target.Color2.SetFlash(Flash.Red, Flash.Green, Flash.Blue, Flash.Level, true);
}

void TLcfAnimationGraphic::DrawAnimationCell(TPrismBoard& Board, int32_t X, int32_t Y, int32_t Cell, int32_t Frame,
                                             bool Flash) {
  if (!Animation || Frame < 0 || Cell < 0) return;
  const TLcfAnimationPatternItem* Pattern = Animation->Frames.ItemAt(size_t(Frame));
  const TLcfAnimationCellItem* Item = Pattern ? Pattern->Cells.ItemAt(size_t(Cell)) : nullptr;
  // Cells of a negative pattern or below the image have no pixels to show.
  if (!Item || Item->Pattern < 0 || Item->Pattern / CellsPerRow >= Sheet.Height() / CellSide + 1) return;
  // Example: pattern 7 is column 2, row 1, so the source square runs from (192, 96) to (288, 192).
  const int32_t Left = (Item->Pattern % CellsPerRow) * CellSide, Top = (Item->Pattern / CellsPerRow) * CellSide;
  // The sheet is shared by all cells, so its flash is set or reset on every draw; otherwise one
  // cell's flash would carry over to the next.
  if (Flash)
    ApplyScreenFlash(Sheet, Frame);
  else
    Sheet.Color2.Reset(true);
  Sheet.Color1.SetTone(Item->Red, Item->Green, Item->Blue, Item->Saturation, true);
  // Transparency 0 gives 255, 50 gives 127, and anything above 100 clamps to 0.
  Sheet.Opacity = std::clamp(int32_t((100 - int64_t(Item->Transparency)) * 255 / 100), 0, 255);
  // The zoom is a percentage and the pivot is the cell centre (48, 48), so the cell scales around
  // its offset point.
  Board.DrawZoom(SaturatedSum(X, Item->X), SaturatedSum(Y, Item->Y), Item->Zoom / 100.0, CellSide / 2, CellSide / 2,
                 {Left, Top, Left + CellSide, Top + CellSide}, Sheet);
}

void TLcfAnimationGraphic::DrawAnimationFrame(TPrismBoard& Board, int32_t X, int32_t Y, int32_t Frame) {
  if (!Animation || Frame < 0) return;
  const TLcfAnimationPatternItem* Pattern = Animation->Frames.ItemAt(size_t(Frame));
  if (!Pattern) return;
  // Invisible cells are skipped but still count, so each drawn cell keeps its own index in the
  // pattern.
  for (size_t I = 0; I < Pattern->Cells.Count(); ++I)
    if (Pattern->Cells.ItemAt(I)->Visible) DrawAnimationCell(Board, X, Y, int32_t(I), Frame, true);
}

void TLcfAnimationGraphic::PlayFrameSounds(int32_t Frame) const {
  if (!Animation || !SoundPlayer) return;
  for (size_t I = 0; I < Animation->Timings.Count(); ++I) {
    const TLcfAnimationTimingItem& Timing = *Animation->Timings.ItemAt(I);
    // A timing at frame 1 sounds when Frame is 0. The name "(OFF)" marks a timing without a sound.
    if (int64_t(Timing.Frame) != int64_t(Frame) + 1 || Timing.Sound.Name == "(OFF)") continue;
    auto Path = Folder_.FindAsset(Timing.Sound.Name, "Sound", EAssetList::Sound);
    // When no file is found, nothing plays and no error is raised.
    if (Path) SoundPlayer->PlayAnimationSound(*Path, Timing.Sound.Volume, Timing.Sound.Tempo, Timing.Sound.Balance);
  }
}

int32_t TLcfAnimationGraphic::LastTimingFrame() const {
  if (!Animation || Animation->Timings.Empty()) return 0;
  // This takes the last timing in list order, not the largest frame, capped at 20.
  return std::min(LastTimingFrameLimit, Animation->Timings.ItemAt(Animation->Timings.Count() - 1)->Frame);
}
