/*
 * Tests the picture decoders (XYZ, PNG and BMP) and DecodeImage, which chooses among them. Each
 * test builds a file byte by byte with the GraphicsTestUtil helpers, decodes it, and compares
 * sizes, depth, pixels and palette with values worked out by hand. Failures are checked by the
 * exact message of the EPrismImageError raised, caught through ErrorOf. The encoders are tested by
 * decoding their output again, and size limits by sides of 16384 that load beside 16385 that are
 * refused.
 */
#include "GraphicsTestUtil.h"
#include "graphics/PrismBoard.h"
#include "graphics/PrismImage.h"
#include "graphics/PrismPng.h"
#include "graphics/PrismXyz.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The message of the image error Decode raises, or "" when it raises none.
std::string ErrorOf(const std::function<void()>& Decode) {
  // Only EPrismImageError is caught here; any other exception leaves the lambda and fails the test
  // as an error.
  try {
    Decode();
  } catch (const EPrismImageError& E) {
    return E.what();
  }
  return "";
}

TPrismBitmap Numbered(int W, int H, int Bits = 8) {
  TPrismBitmap B;
  B.Allocate(W, H, Bits);
  for (size_t I = 0; I < B.Pixels.size(); ++I) B.Pixels[I] = uint8_t(I * 37 + 11);
  for (int I = 0; I < 256; ++I) B.Palette[I] = {uint8_t(I), uint8_t(I ^ 0x55), uint8_t(255 - I), 0};
  return B;
}

// The palette is left out; tests that care about it compare it themselves.
void ExpectSameImage(const TPrismBitmap& A, const TPrismBitmap& B) {
  EXPECT_EQ(A.Width, B.Width);
  EXPECT_EQ(A.Height, B.Height);
  EXPECT_EQ(A.BitsPerPixel, B.BitsPerPixel);
  EXPECT_EQ(A.Pixels, B.Pixels);
}

// ---- XYZ ----

std::vector<uint8_t> XyzFile(uint16_t W, uint16_t H, const std::vector<uint8_t>& Stream) {
  // The file as built here: the magic "XYZ1", width and height as 16-bit little-endian words, then
  // the compressed stream of 768 palette bytes (256 entries of three) followed by one byte a
  // pixel.
  std::vector<uint8_t> F{'X', 'Y', 'Z', '1'};
  PutLe(F, W, 2);
  PutLe(F, H, 2);
  F.insert(F.end(), Stream.begin(), Stream.end());
  return F;
}

TEST(Xyz, RoundTrips) {
  TPrismBitmap In = Numbered(13, 7);
  TPrismBitmap Out = DecodeXyz(EncodeXyz(In));
  ExpectSameImage(In, Out);
  EXPECT_EQ(Out.Palette, In.Palette);
}

TEST(Xyz, ShortStreamLeavesTheRestZero) {
  // The whole palette but only 2 of the 6 pixel bytes; byte 3 is the red of entry 1 because entry
  // 0 fills bytes 0 to 2.
  std::vector<uint8_t> Raw(768 + 2, 0);
  Raw[3] = 9;                      // entry 1 red
  Raw[768] = 5, Raw[769] = 6;      // first two of the six pixels
  TPrismBitmap B = DecodeXyz(XyzFile(3, 2, Compress(Raw)));
  EXPECT_EQ(B.Pixels, (std::vector<uint8_t>{5, 6, 0, 0, 0, 0}));
  EXPECT_EQ(B.Palette[1], (TPrismPaletteEntry{9, 0, 0, 0}));
  // A stream ending inside the palette leaves the rest of it black as well.
  B = DecodeXyz(XyzFile(1, 1, Compress(std::vector<uint8_t>(10, 7))));
  // Ten bytes of 7 fill entries 0 to 2 (nine bytes) and the red of entry 3 (byte 9), so entry 3 is
  // (7, 0, 0) and entry 4 stays zero.
  EXPECT_EQ(B.Palette[3], (TPrismPaletteEntry{7, 0, 0, 0}));
  EXPECT_EQ(B.Palette[4], TPrismPaletteEntry{});
}

TEST(Xyz, Errors) {
  std::vector<uint8_t> Good = EncodeXyz(Numbered(4, 4));
  std::vector<uint8_t> BadMagic = Good;
  BadMagic[3] = '2';
  // Dropping the last 6 bytes cuts into the end of the deflate stream, so zlib reports it.
  std::vector<uint8_t> Truncated(Good.begin(), Good.end() - 6);
  std::vector<uint8_t> Broken = Good;
  // Byte 8 is the first byte of the stream, just after the 4-byte magic and the two 2-byte sides,
  // so the zlib header is spoiled.
  Broken[8] ^= 0xFF;
  // 65535 x 65535 promised by a few bytes: refused before anything is allocated.
  std::vector<uint8_t> Huge = XyzFile(0xFFFF, 0xFFFF, Compress(std::vector<uint8_t>(768)));
  // The same from a 4 MB file, which a deflate stream could honestly inflate to 4 GB: the side
  // limit refuses it before the size of the data is even considered.
  std::vector<uint8_t> HugeAndLong = XyzFile(0xFFFF, 0xFFFF, std::vector<uint8_t>(size_t(4) << 20));
  // One side past the limit, with every byte the picture needs really there.
  std::vector<uint8_t> TooWide = XyzFile(16385, 1, Compress(std::vector<uint8_t>(768 + 16385, 1)));
  // Each has all 768 + 16385 bytes, so only the side limit can refuse them.
  std::vector<uint8_t> TooTall = XyzFile(1, 16385, Compress(std::vector<uint8_t>(768 + 16385, 1)));
  struct Case {
    std::vector<uint8_t> File;
    const char* Message;
  } Cases[] = {{BadMagic, "Invalid XYZ Image"}, {{'X', 'Y'}, "Invalid XYZ Image"}, {Truncated, "Zlib Error"},
               {Broken, "Zlib Error"},          {Huge, "Invalid XYZ Image"},       {HugeAndLong, "Invalid XYZ Image"},
               {TooWide, "Invalid XYZ Image"},  {TooTall, "Invalid XYZ Image"}};
  // {'X', 'Y'} is too short even for the magic.
  for (const Case& C : Cases) EXPECT_EQ(ErrorOf([&] { DecodeXyz(C.File); }), C.Message);
}

// 16384 is the largest side that loads, tested on each axis with a one-pixel other side.
TEST(Xyz, SidesUpToTheLimitLoad) {
  for (auto [W, H] : {std::pair{16384, 1}, {1, 16384}}) {
    TPrismBitmap B = DecodeXyz(XyzFile(uint16_t(W), uint16_t(H), Compress(std::vector<uint8_t>(768 + 16384, 1))));
    EXPECT_EQ(B.Width, W);
    EXPECT_EQ(B.Height, H);
    EXPECT_EQ(B.Pixels, std::vector<uint8_t>(16384, 1));
  }
}

TEST(LoadImage, EmptyPictureIsRefused) {
  // The stream holds only the palette; with no pixels DecodeImage refuses the picture itself.
  EXPECT_EQ(ErrorOf([] { DecodeImage(XyzFile(0, 0, Compress(std::vector<uint8_t>(768)))); }), "A bitmap is empty");
}

// ---- PNG ----

// 3 x 5 palette rows, one per filter, with the values worked out by hand:
// none 10 20 30 | sub 5 10 15 | up 6 11 9 | average 13 22 25 | Paeth 14 24 28.
const std::vector<uint8_t> FilteredRaw = {0, 10, 20, 30, 1, 5, 5, 5, 2, 1, 1, 250, 3, 10, 10, 10, 4, 1, 2, 3};
// Worked examples: the up row's third byte is 250 + 15 = 265, wrapping to 9; Paeth's middle byte
// has left 14, up 22 and upper-left 13, so the predictor 23 is nearest to up and 2 + 22 = 24.
const std::vector<uint8_t> Unfiltered = {10, 20, 30, 5, 10, 15, 6, 11, 9, 13, 22, 25, 14, 24, 28};

std::vector<uint8_t> PaletteEntries(int Count) {
  std::vector<uint8_t> P;
  for (int I = 0; I < Count; ++I) P.insert(P.end(), {uint8_t(I), uint8_t(2 * I), uint8_t(3 * I)});
  return P;
}

// A palette PNG of FilteredRaw whose compressed data is cut into IDAT chunks at Cuts, with
// Between (if any) placed after the first chunk.
std::vector<uint8_t> FilteredPng(const std::vector<uint8_t>& Stream, std::vector<size_t> Cuts,
                                 const std::string& Between = "") {
  std::vector<uint8_t> F = PngSignature();
  AppendChunk(F, "IHDR", Ihdr(3, 5, 8, 3));
  AppendChunk(F, "PLTE", PaletteEntries(16));
  // The stream's length closes the last chunk; equal cuts, or a cut at 0 or at the end, give empty
  // IDAT chunks.
  Cuts.push_back(Stream.size());
  size_t From = 0;
  for (size_t I = 0; I < Cuts.size(); ++I) {
    AppendChunk(F, "IDAT", std::vector<uint8_t>(Stream.begin() + long(From), Stream.begin() + long(Cuts[I])));
    // Between is written with three bytes of data after the first IDAT only, so the image data is
    // split around it.
    if (I == 0 && !Between.empty()) AppendChunk(F, Between, {1, 2, 3});
    From = Cuts[I];
  }
  AppendChunk(F, "IEND", {});
  return F;
}

TEST(Png, UndoesEveryFilter) {
  TPrismBitmap B = DecodePng(FilteredPng(Compress(FilteredRaw), {}));
  EXPECT_EQ(B.Width, 3);
  EXPECT_EQ(B.Height, 5);
  EXPECT_EQ(B.Pixels, Unfiltered);
  // A 16-entry palette: the rest is black.
  EXPECT_EQ(B.Palette[15], (TPrismPaletteEntry{15, 30, 45, 0}));
  EXPECT_EQ(B.Palette[16], TPrismPaletteEntry{});
}

TEST(Png, ImageDataSplitAnywhereDecodesTheSame) {
  std::vector<uint8_t> Stream = Compress(FilteredRaw);
  // Every split point, both ends included; the second cut steps by 3 to keep the number of files
  // moderate.
  for (size_t A = 0; A <= Stream.size(); ++A) {
    EXPECT_EQ(DecodePng(FilteredPng(Stream, {A})).Pixels, Unfiltered) << A;
    for (size_t B = A; B <= Stream.size(); B += 3) EXPECT_EQ(DecodePng(FilteredPng(Stream, {A, B})).Pixels, Unfiltered);
  }
}

TEST(Png, OtherChunksMayOnlyFollowWholeRows) {
  // Stored deflate: 2 bytes of zlib header and 5 of block header, then the raw rows, so the
  // end of the first row (4 bytes with its filter byte) is byte 11 of the stream.
  std::vector<uint8_t> Stream = Compress(FilteredRaw, 0);
  EXPECT_EQ(DecodePng(FilteredPng(Stream, {11}, "tEXt")).Pixels, Unfiltered);
  // One byte earlier the other chunk falls inside the first row, which the decoder refuses.
  EXPECT_EQ(ErrorOf([&] { DecodePng(FilteredPng(Stream, {10}, "tEXt")); }), "Invalid PNG Image");
}

// The palette image of FilteredRaw with the chunks a file may carry besides the needed ones.
std::vector<uint8_t> PngWith(const std::function<void(std::vector<uint8_t>&)>& Extra) {
  std::vector<uint8_t> F = PngSignature();
  AppendChunk(F, "IHDR", Ihdr(3, 5, 8, 3));
  AppendChunk(F, "PLTE", PaletteEntries(16));
  // Extra chunks go between PLTE and IDAT.
  Extra(F);
  AppendChunk(F, "IDAT", Compress(FilteredRaw));
  AppendChunk(F, "IEND", {});
  return F;
}

TEST(Png, ChecksumsAreNotChecked) {
  std::vector<uint8_t> F = FilteredPng(Compress(FilteredRaw), {5});
  // Chunks are walked from byte 8, past the signature: 4 bytes of length, 4 of type, the data,
  // then 4 of checksum, which are zeroed here for every chunk, IHDR and IEND included.
  for (size_t Pos = 8; Pos < F.size();) {
    const size_t Length = size_t(F[Pos]) << 24 | size_t(F[Pos + 1]) << 16 | size_t(F[Pos + 2]) << 8 | F[Pos + 3];
    std::fill_n(F.begin() + long(Pos + 8 + Length), 4, 0);
    Pos += 12 + Length;
  }
  EXPECT_EQ(DecodePng(F).Pixels, Unfiltered);
}

TEST(Png, TransparencyIsSkipped) {
  // Index 0 fully transparent: the picture and its palette come out as without the chunk.
  TPrismBitmap B = DecodePng(PngWith([](std::vector<uint8_t>& F) { AppendChunk(F, "tRNS", {0, 128}); }));
  EXPECT_EQ(B.Pixels, Unfiltered);
  // tRNS gave entry 1 alpha 128; its alpha still reads 0, so the chunk was passed over.
  EXPECT_EQ(B.Palette[1], (TPrismPaletteEntry{1, 2, 3, 0}));
}

TEST(Png, EndBeforeTheRowsLeavesThemBlack) {
  // No image data at all: every row stays index 0.
  std::vector<uint8_t> F = PngSignature();
  AppendChunk(F, "IHDR", Ihdr(3, 5, 8, 3));
  AppendChunk(F, "IEND", {});
  AppendChunk(F, "IDAT", Compress(FilteredRaw));   // after the end: never read
  TPrismBitmap Nothing = DecodePng(F);
  EXPECT_EQ(Nothing.Width, 3);
  // A file with neither PLTE nor IDAT still decodes, to all index 0.
  EXPECT_EQ(Nothing.Pixels, std::vector<uint8_t>(15, 0));
  // The end after two whole rows of a stored stream (2 bytes of zlib header, 5 of block
  // header, 4 bytes a row): the rest is black.
  std::vector<uint8_t> Stream = Compress(FilteredRaw, 0);
  F = PngSignature();
  AppendChunk(F, "IHDR", Ihdr(3, 5, 8, 3));
  // 15 bytes is the 7 header bytes plus two 4-byte rows: the stream stops between rows, without
  // its closing checksum, and that is accepted.
  AppendChunk(F, "IDAT", std::vector<uint8_t>(Stream.begin(), Stream.begin() + 15));
  AppendChunk(F, "IEND", {});
  std::vector<uint8_t> TwoRows(Unfiltered.begin(), Unfiltered.begin() + 6);
  TwoRows.resize(15, 0);
  EXPECT_EQ(DecodePng(F).Pixels, TwoRows);
}

TEST(Png, ZeroWideImageIsEmpty) {
  std::vector<uint8_t> F = PngSignature();
  AppendChunk(F, "IHDR", Ihdr(0, 2, 8, 3));
  // Each row holds only its filter byte; DecodePng accepts it, but DecodeImage below refuses the
  // empty picture.
  AppendChunk(F, "IDAT", Compress({0, 0}));   // two rows of a filter byte each
  AppendChunk(F, "IEND", {});
  EXPECT_EQ(DecodePng(F).Height, 2);
  EXPECT_EQ(ErrorOf([&] { DecodeImage(F); }), "A bitmap is empty");
}

TEST(Png, TrueColourComesOutBlueGreenRed) {
  std::vector<uint8_t> F = PngSignature();
  AppendChunk(F, "IHDR", Ihdr(2, 1, 8, 2));
  // Colour type 2; the sub filter adds the byte three back, so 1 + 10 = 11, 2 + 20 = 22, 3 + 30 =
  // 33.
  AppendChunk(F, "IDAT", Compress({1, 10, 20, 30, 1, 2, 3}));   // sub filter: second pixel 11 22 33
  AppendChunk(F, "IEND", {});
  TPrismBitmap B = DecodePng(F);
  EXPECT_EQ(B.BitsPerPixel, 24);
  EXPECT_EQ(B.Pixels, (std::vector<uint8_t>{30, 20, 10, 33, 22, 11}));
}

TEST(Png, RoundTripsBothDepths) {
  for (int Bits : {8, 24}) {
    TPrismBitmap In = Numbered(17, 9, Bits);
    // The palette is not compared, so at 24 bits only sizes and pixel bytes count.
    TPrismBitmap Out = DecodePng(EncodePng(In));
    ExpectSameImage(In, Out);
  }
}

TEST(Png, WrittenChecksumsAreReal) {
  std::vector<uint8_t> F = EncodePng(Numbered(4, 4));
  size_t Pos = 8;
  while (Pos < F.size()) {
    uint32_t Length = uint32_t(F[Pos]) << 24 | F[Pos + 1] << 16 | F[Pos + 2] << 8 | F[Pos + 3];
    uint32_t Stored = uint32_t(F[Pos + 8 + Length]) << 24 | F[Pos + 9 + Length] << 16 | F[Pos + 10 + Length] << 8 |
                      F[Pos + 11 + Length];
    // The stored checksum covers the type and the data, not the length.
    EXPECT_EQ(Stored, crc32(0, &F[Pos + 4], Length + 4));
    Pos += 12 + Length;
  }
  // Ending exactly at the file's size shows the chunks cover the file with nothing left over.
  EXPECT_EQ(Pos, F.size());
}

struct PngErrorCase {
  const char* Name;
  std::function<std::vector<uint8_t>()> Make;
  const char* Message;
};

std::vector<uint8_t> WithHeader(std::vector<uint8_t> Header, bool AddImage = true) {
  std::vector<uint8_t> F = PngSignature();
  AppendChunk(F, "IHDR", Header);
  // Two rows of a filter byte 0 and one pixel, matching a 1 x 2 eight-bit header.
  if (AddImage) AppendChunk(F, "IDAT", Compress({0, 1, 0, 1}));
  AppendChunk(F, "IEND", {});
  return F;
}

// Each case names its file, how to build it, and the message expected; the names become test
// names.
const PngErrorCase PngErrors[] = {
    {"signature", [] { return std::vector<uint8_t>{137, 80, 78, 71, 13, 10, 26, 11}; }, "Invalid PNG Image"},
    {"long header", [] { auto H = Ihdr(1, 2, 8, 3); H.push_back(0); return WithHeader(H); }, "Invalid PNG Image"},
    {"short header", [] { auto H = Ihdr(1, 2, 8, 3); H.pop_back(); return WithHeader(H); }, "Invalid PNG Image"},
    {"grey", [] { return WithHeader(Ihdr(1, 2, 8, 0)); }, "Unsupported PNG Image"},
    {"four-bit palette", [] { return WithHeader(Ihdr(1, 2, 4, 3)); }, "Unsupported PNG Image"},
    {"sixteen-bit truecolour", [] { return WithHeader(Ihdr(1, 2, 16, 2)); }, "Unsupported PNG Image"},
    {"alpha", [] { return WithHeader(Ihdr(1, 2, 8, 6)); }, "Unsupported PNG Image"},
    {"interlaced", [] { return WithHeader(Ihdr(1, 2, 8, 3, 1)); }, "Unsupported PNG Image"},
    {"too wide", [] { return WithHeader(Ihdr(16385, 1, 8, 3)); }, "Invalid PNG Image"},
    {"more rows than the file can hold", [] { return WithHeader(Ihdr(16384, 16384, 8, 2)); }, "Invalid PNG Image"},
    {"long palette",
     [] {
       auto F = PngSignature();
       // 771 bytes are 257 entries of three, one more than an 8-bit index reaches.
       AppendChunk(F, "PLTE", std::vector<uint8_t>(771));
       return F;
     },
     "Invalid PNG Image"},
    {"end with data",
     [] {
       auto F = PngSignature();
       AppendChunk(F, "IHDR", Ihdr(1, 1, 8, 3));
       // IEND carries one byte of data.
       AppendChunk(F, "IEND", {0});
       return F;
     },
     "Invalid PNG Image"},
    {"chunk past the end",
     [] {
       auto F = WithHeader(Ihdr(1, 2, 8, 3));
       // Byte 8 + 3 is the low byte of IHDR's big-endian length, right after the 8-byte signature:
       // 13 becomes 200, past the file's end.
       F[8 + 3] = 200;   // IHDR claims 200 bytes
       return F;
     },
     "Invalid PNG Image"},
    {"no end chunk",
     [] {
       auto F = WithHeader(Ihdr(1, 2, 8, 3));
       // 12 bytes are the empty IEND chunk: length, type and checksum.
       F.resize(F.size() - 12);
       return F;
     },
     "Invalid PNG Image"},
    {"image data before the header",
     [] {
       auto F = PngSignature();
       AppendChunk(F, "IDAT", Compress({0, 1}));
       return F;
     },
     "Invalid PNG Image"},
    {"broken deflate data",
     [] {
       auto F = PngSignature();
       AppendChunk(F, "IHDR", Ihdr(1, 2, 8, 3));
       // A valid zlib header followed by bytes that are no valid deflate block.
       AppendChunk(F, "IDAT", {0x78, 0x9C, 0xFF, 0xFF, 0xFF});
       AppendChunk(F, "IEND", {});
       return F;
     },
     "Invalid PNG Image"},
    {"image data stops inside a row",
     [] {
       auto F = PngSignature();
       AppendChunk(F, "IHDR", Ihdr(4, 2, 8, 3));
       // Rows of a 4-wide image take 5 bytes with the filter byte; 3 bytes stop inside the first
       // row, unlike the stream that ends between rows above.
       AppendChunk(F, "IDAT", Compress({0, 1, 2}));
       AppendChunk(F, "IEND", {});
       return F;
     },
     "Invalid PNG Image"},
    {"unknown filter", [] {
       auto F = PngSignature();
       AppendChunk(F, "IHDR", Ihdr(1, 1, 8, 3));
       // Filter byte 5; the filters run from 0 to 4.
       AppendChunk(F, "IDAT", Compress({5, 1}));
       AppendChunk(F, "IEND", {});
       return F;
     }, "Invalid PNG Image"},
};

class PngError : public ::testing::TestWithParam<PngErrorCase> {};

TEST_P(PngError, RaisesItsMessage) {
  EXPECT_EQ(ErrorOf([] { DecodePng(GetParam().Make()); }), GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(Cases, PngError, ::testing::ValuesIn(PngErrors), [](const auto& Info) {
  // Test names may hold only letters, digits and underscores, so each other character becomes an
  // underscore.
  std::string N = Info.param.Name;
  for (char& C : N)
    if (!isalnum(uint8_t(C))) C = '_';
  return N;
});

TEST(Png, BoardBecomesPaletteOrTrueColour) {
  TPrismBoard Board(20, 20);
  // Two colours (red left, black right) give a palette image; red 255 comes back as 255 after
  // passing through the board's 5-6-5 words.
  Board.FillRect({0, 0, 10, 20}, {255, 0, 0});
  TPrismBitmap Few = DecodePng(EncodeBoardPng(Board));
  ASSERT_EQ(Few.BitsPerPixel, 8);
  EXPECT_EQ(Few.Palette[Few.Pixels[0]], (TPrismPaletteEntry{255, 0, 0, 0}));
  EXPECT_EQ(Few.Palette[Few.Pixels[19]], TPrismPaletteEntry{});
  for (int I = 0; I < 400; ++I) Board.ScanLine(I / 20)[I % 20] = uint16_t(I * 97);
  TPrismBitmap Many = DecodePng(EncodeBoardPng(Board));
  ASSERT_EQ(Many.BitsPerPixel, 24);
  // Word 97 * 1 = (0, 3, 1): widened to (0, 12, 8), stored blue first.
  EXPECT_EQ(std::vector<uint8_t>(Many.Pixels.begin() + 3, Many.Pixels.begin() + 6), (std::vector<uint8_t>{8, 12, 0}));
}

// ---- BMP ----

// An uncompressed BMP with a 40-byte header; Rows are given top-down and stored bottom-up.
std::vector<uint8_t> BmpFile(int W, int H, int Bits, int Colours, const std::vector<std::vector<uint8_t>>& Rows) {
  // Rows are padded to 4 bytes: 5 pixels at 4 bits are 20 bits and take 4 bytes; 2 pixels at 24
  // bits take 8.
  int RowBytes = ((W * Bits + 31) / 32) * 4;
  std::vector<uint8_t> Pixels;
  for (int Y = H - 1; Y >= 0; --Y) {
    std::vector<uint8_t> Row(size_t(RowBytes), 0);
    for (int X = 0; X < W; ++X) {
      if (Bits == 24) {
        for (int C = 0; C < 3; ++C) Row[size_t(3 * X + C)] = Rows[size_t(Y)][size_t(3 * X + C)];
        continue;
      }
      int PerByte = 8 / Bits;
      // Pixels are packed high bits first: at 4 bits, even columns take the high nibble.
      Row[size_t(X / PerByte)] |= uint8_t(Rows[size_t(Y)][size_t(X)] << ((PerByte - 1 - X % PerByte) * Bits));
    }
    Pixels.insert(Pixels.end(), Row.begin(), Row.end());
  }
  std::vector<uint8_t> F{'B', 'M'};
  // 14 bytes of file header, 40 of info header, 4 per palette entry.
  uint32_t Offset = 14 + 40 + 4 * uint32_t(Colours);
  PutLe(F, Offset + uint32_t(Pixels.size()), 4);
  PutLe(F, 0, 4);
  PutLe(F, Offset, 4);
  // A positive height, so the rows are stored bottom-up, as the loop above writes them.
  for (uint32_t V : {40u, uint32_t(W), uint32_t(H)}) PutLe(F, V, 4);
  PutLe(F, 1, 2);
  PutLe(F, uint32_t(Bits), 2);
  // No compression, the pixel bytes' size, resolution, colours used, and 0 important colours.
  for (uint32_t V : {0u, uint32_t(Pixels.size()), 2835u, 2835u, uint32_t(Colours), 0u}) PutLe(F, V, 4);
  // Stored blue first, so entry 1 decodes as red 1, green 2, blue 3.
  for (int I = 0; I < Colours; ++I) F.insert(F.end(), {uint8_t(3 * I), uint8_t(2 * I), uint8_t(I), 0});   // B G R
  F.insert(F.end(), Pixels.begin(), Pixels.end());
  return F;
}

TEST(Bmp, IndexedDepthsBecomeEightBitImages) {
  struct Case {
    int Bits, Colours;
  } Cases[] = {{8, 256}, {4, 16}, {1, 2}};
  for (const Case& C : Cases) {
    // The highest index each depth can hold: 255, 15 or 1.
    int Top = C.Colours - 1;
    std::vector<std::vector<uint8_t>> Rows = {{0, uint8_t(Top), 1, 0, 1}, {1, 1, 0, uint8_t(Top), 0}};
    TPrismBitmap B = DecodeImage(BmpFile(5, 2, C.Bits, C.Colours, Rows));
    EXPECT_EQ(B.BitsPerPixel, 8) << C.Bits;
    EXPECT_EQ(B.Pixels, (std::vector<uint8_t>{0, uint8_t(Top), 1, 0, 1, 1, 1, 0, uint8_t(Top), 0})) << C.Bits;
    EXPECT_EQ(B.Palette[1], (TPrismPaletteEntry{1, 2, 3, 0})) << C.Bits;
  }
}

TEST(Bmp, TrueColourDecodesButCannotBecomeASheet) {
  TPrismBitmap B = DecodeImage(BmpFile(2, 1, 24, 0, {{1, 2, 3, 4, 5, 6}}));
  EXPECT_EQ(B.BitsPerPixel, 24);
  // The 24-bit pixels come out in the file's stored byte order, unchanged.
  EXPECT_EQ(B.Pixels, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  TPrismSheet Sheet;
  EXPECT_EQ(ErrorOf([&] { Sheet.AssignBitmap(B); }), "An image format is illegal");
}

TEST(Bmp, HostileFilesAreRefused) {
  std::vector<uint8_t> Truncated = BmpFile(8, 8, 8, 256, std::vector<std::vector<uint8_t>>(8, std::vector<uint8_t>(8)));
  Truncated.resize(Truncated.size() - 10);
  std::vector<uint8_t> Huge = BmpFile(1, 1, 8, 2, {{1}});
  // Bytes 18 to 20 are the low three bytes of the width, after the 14-byte file header and the
  // 4-byte header size.
  Huge[18] = 0xFF, Huge[19] = 0xFF, Huge[20] = 0xFF;   // width 16 million
  // Even five bytes without the BM mark are refused with the BMP message.
  for (const auto& F : {Truncated, Huge, std::vector<uint8_t>{'B', 'M', 0}, std::vector<uint8_t>{1, 2, 3, 4, 5}})
    EXPECT_EQ(ErrorOf([&] { DecodeImage(F); }), "Invalid BMP Image");
}

TEST(LoadImage, ChoosesTheDecoderByItsMagic) {
  TPrismBitmap In = Numbered(3, 2);
  ExpectSameImage(DecodeImage(EncodePng(In)), In);
  ExpectSameImage(DecodeImage(EncodeXyz(In)), In);
  // A one-pixel 8-bit BMP with index 1 decodes to that index.
  EXPECT_EQ(DecodeImage(BmpFile(1, 1, 8, 2, {{1}})).Pixels, std::vector<uint8_t>{1});
}

}  // namespace
