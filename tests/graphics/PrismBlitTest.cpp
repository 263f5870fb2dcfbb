// Every kernel set the processor has must write exactly the words the portable kernels write:
// for every rule, for row widths across several steps of the widest kernel (so every tail
// length occurs), for rows starting at any alignment, and never a word outside the block.
#include "graphics/PrismBlit.h"

#include "graphics/PrismSheet.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct RuleCase {
  bool Keyed;
  int32_t Opacity;
};

const RuleCase Rules[] = {{false, 255}, {true, 255}, {false, 128}, {true, 128}, {false, 0}, {true, 254}};

// Seven rows: kernels that pack short rows two or four to a step also finish odd ones.
constexpr int32_t BoardPitch = 400, Rows = 7, MaxWidth = 200;

// Row 0 holds every index in order; the other rows are random with a quarter of index 0, so
// that keying, both halves of the table and all sixteen slices of each plane are exercised.
void FillSheet(TPrismSheet& Sheet, std::mt19937& Random) {
  Sheet.SetSize(MaxWidth + 64, Rows);
  for (int32_t X = 0; X < Sheet.Width(); ++X) Sheet.ScanLine(0)[X] = uint8_t(X);
  for (int32_t Y = 1; Y < Rows; ++Y)
    for (int32_t X = 0; X < Sheet.Width(); ++X) Sheet.ScanLine(Y)[X] = Random() % 4 == 0 ? 0 : uint8_t(Random());
  for (int I = 0; I < 256; ++I) Sheet.SetPaletteEntry(I, uint8_t(Random()), uint8_t(Random()), uint8_t(Random()));
  Sheet.UpdatePalette();
}

// Draws Width x Rows pixels from (SourceX, 0) of the sheet to (DestX, 0) of a copy of Board.
std::vector<uint16_t> Draw(const std::string& Kernel, std::vector<uint16_t> Board, int32_t DestX, const TPrismSheet& Sheet,
                           int32_t SourceX, int32_t Width, const TPixelRule& Rule) {
  EXPECT_TRUE(UseBlitKernel(Kernel));
  BlitRows({Board.data() + DestX, BoardPitch, Sheet.ScanLine(0) + SourceX, Sheet.Width(), Width, Rows}, Rule);
  UseBlitKernel("");
  return Board;
}

class KernelAgreement : public ::testing::TestWithParam<std::string> {};

TEST_P(KernelAgreement, DrawsWhatThePortableKernelsDraw) {
  std::mt19937 Random(11);
  TPrismSheet Sheet;
  FillSheet(Sheet, Random);
  std::vector<uint16_t> Board(size_t(BoardPitch) * Rows);
  for (uint16_t& Word : Board) Word = uint16_t(Random());
  for (const RuleCase& R : Rules) {
    const TPixelRule Rule{Sheet.ColorTable.data(), Sheet.ColorPlanes.data(), R.Keyed, R.Opacity};
    for (int32_t Width = 0; Width <= MaxWidth; ++Width) {
      const int32_t SourceX = int32_t(Random() % 64), DestX = int32_t(Random() % 64);
      EXPECT_EQ(Draw(GetParam(), Board, DestX, Sheet, SourceX, Width, Rule),
                Draw("portable", Board, DestX, Sheet, SourceX, Width, Rule))
          << (R.Keyed ? "keyed" : "plain") << ", opacity " << R.Opacity << ", width " << Width;
    }
  }
}

std::vector<std::string> KernelNames() {
  std::span<const char* const> Names = BlitKernels();
  return {Names.begin(), Names.end()};
}

INSTANTIATE_TEST_SUITE_P(Kernels, KernelAgreement, ::testing::ValuesIn(KernelNames()), [](const auto& I) {
  std::string Name = I.param;
  for (char& C : Name)
    if (!isalnum(uint8_t(C))) C = '_';
  return Name;
});

TEST(KernelChoice, PortableIsAlwaysThereAndUnknownSetsChangeNothing) {
  std::span<const char* const> Names = BlitKernels();
  ASSERT_FALSE(Names.empty());
  EXPECT_EQ(std::string(Names.back()), "portable");
  EXPECT_EQ(std::string(BlitKernelName()), Names.front());
  EXPECT_FALSE(UseBlitKernel("no-such-kernels"));
  EXPECT_EQ(std::string(BlitKernelName()), Names.front());
  EXPECT_TRUE(UseBlitKernel("portable"));
  EXPECT_EQ(std::string(BlitKernelName()), "portable");
  UseBlitKernel("");
  EXPECT_EQ(std::string(BlitKernelName()), Names.front());
}

}  // namespace
