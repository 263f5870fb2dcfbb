/*
 * Reads and writes PNG images holding 8-bit indexed or 8-bit truecolour pixels without
 * interlacing. DecodePng walks the chunks after the signature. IHDR sizes the bitmap and creates a
 * TRowDecoder, PLTE fills the palette, and each IDAT is fed in order to that decoder, which
 * inflates and unfilters rows into the bitmap, storing truecolour as blue, green, red. IEND stops
 * the walk, and other chunk types are passed over. EncodePng writes the same two kinds with no
 * filtering, and BoardToBitmap turns a 16-bit board into indexed pixels when it uses at most 256
 * colours, else truecolour.
 */
#include "graphics/PrismPng.h"

#include "graphics/PrismBoard.h"
#include "graphics/PrismZlib.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr uint8_t Signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

[[noreturn]] void Invalid() { throw EInvalidGraphic("Invalid PNG Image"); }
[[noreturn]] void Unsupported() { throw EInvalidGraphic("Unsupported PNG Image"); }

// Reads a big-endian 32-bit value, as PNG stores its lengths and sizes.
uint32_t Big32(const uint8_t* P) { return uint32_t(P[0]) << 24 | uint32_t(P[1]) << 16 | uint32_t(P[2]) << 8 | P[3]; }

// Picks the neighbour closest to A + B - C, with ties going to A, then B. For A=10, B=20, C=15:
// P=15, distances 5, 5, 0, so C.
uint8_t Paeth(int A, int B, int C) {
  int P = A + B - C, PA = std::abs(P - A), PB = std::abs(P - B), PC = std::abs(P - C);
  return uint8_t(PA <= PB && PA <= PC ? A : PB <= PC ? B : C);
}

// Undoes one row's filter in place. Row excludes the filter byte; Prior is the previous row
// already unfiltered (zeros above the first row).
void Unfilter(uint8_t Filter, uint8_t* Row, const uint8_t* Prior, size_t Bytes, size_t Bpp) {
  switch (Filter) {
    case 0: return;
    case 1:
      // The first Bpp bytes have no left neighbour and stay as they are.
      for (size_t I = Bpp; I < Bytes; ++I) Row[I] = uint8_t(Row[I] + Row[I - Bpp]);
      return;
    case 2:
      for (size_t I = 0; I < Bytes; ++I) Row[I] = uint8_t(Row[I] + Prior[I]);
      return;
    case 3:
      // The sum is taken in int before halving, so left 200 and up 100 add 150 without wrapping.
      for (size_t I = 0; I < Bytes; ++I) Row[I] = uint8_t(Row[I] + (((I >= Bpp ? Row[I - Bpp] : 0) + Prior[I]) >> 1));
      return;
    case 4:
      // For the first pixel the left and upper-left neighbours are zero, and Paeth then yields the
      // byte above.
      for (size_t I = 0; I < Bpp && I < Bytes; ++I) Row[I] = uint8_t(Row[I] + Prior[I]);
      for (size_t I = Bpp; I < Bytes; ++I) Row[I] = uint8_t(Row[I] + Paeth(Row[I - Bpp], Prior[I], Prior[I - Bpp]));
      return;
    default: Invalid();
  }
}

// The image data of one PNG: rows are inflated one by one from however many "IDAT" chunks
// carry them. Only the current and the previous row are held besides the bitmap.
class TRowDecoder {
 public:
  // Bpp is 1 or 3, as ReadHeader allows; Current_ holds a row's filter byte followed by its
  // pixels.
  TRowDecoder(TPrismBitmap& Target) : Bitmap_(Target), Bpp_(size_t(Target.BitsPerPixel / 8)), Bytes_(size_t(Target.Stride())) {
    Current_.assign(Bytes_ + 1, 0);
    Prior_.assign(Bytes_, 0);
  }

  // Feeds one chunk's data. Returns true when the data ran out inside a row, so that the next
  // chunk must continue the image data.
  bool Feed(std::span<const uint8_t> Data) {
    // Data arriving after the last row is ignored.
    if (Done()) return false;
    Inflater_.SetInput(Data);
    while (!Done()) {
      size_t Produced;
      TInflater::Result R = Inflater_.Fill(Current_.data() + Filled_, Current_.size() - Filled_, Produced);
      Filled_ += Produced;
      // A row completed by the last bytes is finished before the result is checked, so it is kept
      // even when the stream then ends or starves.
      if (Filled_ == Current_.size()) FinishRow();
      if (R == TInflater::Result::Failed) Invalid();
      // True means a partial row is pending; DecodePng then requires the next chunk to be IDAT.
      if (R == TInflater::Result::Starved) return Filled_ != 0;
      if (R == TInflater::Result::Ended) {
        // A stream that stops inside a row has lost data; one that stops between rows leaves
        // the missing rows black.
        if (Filled_ != 0) Invalid();
        // The rows not yet filled stay zero, as Allocate left them.
        Rows_ = Bitmap_.Height;
      }
    }
    return false;
  }

 private:
  bool Done() const { return Rows_ >= Bitmap_.Height; }

  void FinishRow() {
    Filled_ = 0;
    ++Rows_;
    // A zero-wide image has 1-byte rows holding just the filter byte.
    if (Bytes_ == 0) return;   // a zero-wide image still has its filter bytes
    uint8_t* Row = Current_.data() + 1;
    Unfilter(Current_[0], Row, Prior_.data(), Bytes_, Bpp_);
    uint8_t* Out = Bitmap_.ScanLine(Rows_ - 1);
    if (Bpp_ == 1) {
      std::memcpy(Out, Row, Bytes_);
    } else {
      // PNG's red, green, blue becomes the bitmap's blue, green, red.
      for (size_t I = 0; I < Bytes_; I += 3) Out[I] = Row[I + 2], Out[I + 1] = Row[I + 1], Out[I + 2] = Row[I];
    }
    // The unfiltered row is what the next row's filters refer to.
    std::memcpy(Prior_.data(), Row, Bytes_);
  }

  TPrismBitmap& Bitmap_;
  size_t Bpp_, Bytes_;
  std::vector<uint8_t> Current_, Prior_;
  size_t Filled_ = 0;
  int32_t Rows_ = 0;
  TInflater Inflater_;
};

struct Chunk {
  std::string_view Type;
  std::span<const uint8_t> Data;
};

void ReadHeader(std::span<const uint8_t> Data, size_t BytesLeft, TPrismBitmap& Bitmap) {
  // Shorter headers cannot hold the fields they must.
  if (Data.size() != 13) Invalid();
  uint32_t Width = Big32(Data.data()), Height = Big32(Data.data() + 4);
  uint8_t Depth = Data[8], ColourType = Data[9], Interlace = Data[12];
  // Colour type 3 is indexed and 2 is truecolour; every other type leaves Bits at 0.
  int Bits = ColourType == 3 ? 8 : ColourType == 2 ? 24 : 0;
  if (Bits == 0 || Depth != 8 || Interlace != 0) Unsupported();
  if (Width > uint32_t(MaxImageSide) || Height > uint32_t(MaxImageSide)) Invalid();
  // Every row is at least its filter byte plus its pixels; the file must be able to hold that.
  if ((uint64_t(Width) * (Bits / 8) + 1) * Height > MaxInflatedSize(BytesLeft)) Invalid();
  Bitmap.Allocate(int32_t(Width), int32_t(Height), Bits);
}

void ReadPalette(std::span<const uint8_t> Data, TPrismBitmap& Bitmap) {
  // A palette may hold at most 256 entries; a shorter one leaves the remaining entries black.
  if (Data.size() > 768) Invalid();
  uint8_t Table[768] = {};
  std::memcpy(Table, Data.data(), Data.size());
  for (int I = 0; I < 256; ++I) Bitmap.Palette[I] = {Table[3 * I], Table[3 * I + 1], Table[3 * I + 2], 0};
}

}  // namespace

TPrismBitmap DecodePng(std::span<const uint8_t> Data) {
  if (Data.size() < 8 || std::memcmp(Data.data(), Signature, 8) != 0) Invalid();
  TPrismBitmap Bitmap;
  Bitmap.Width = Bitmap.Height = 0;
  std::unique_ptr<TRowDecoder> Rows;
  bool InsideRow = false;
  size_t Pos = 8;
  for (;;) {
    // Length, type, data and checksum must all lie inside the file.
    if (Data.size() - Pos < 12) Invalid();
    uint32_t Length = Big32(&Data[Pos]);
    // The length is checked against the bytes left rather than added to Pos, so a huge length
    // cannot overflow.
    if (Length > Data.size() - Pos - 12) Invalid();
    Chunk C{std::string_view(reinterpret_cast<const char*>(&Data[Pos + 4]), 4), Data.subspan(Pos + 8, Length)};
    Pos += 12 + size_t(Length);
    // Image data that stopped inside a row must continue in the very next chunk.
    if (InsideRow && C.Type != "IDAT") Invalid();
    if (C.Type == "IHDR") {
      if (Rows) Invalid();
      // The bytes left are those after the header chunk, which bound the image data.
      ReadHeader(C.Data, Data.size() - Pos, Bitmap);
      Rows = std::make_unique<TRowDecoder>(Bitmap);
    } else if (C.Type == "PLTE") {
      ReadPalette(C.Data, Bitmap);
    } else if (C.Type == "IDAT") {
      if (!Rows) Invalid();
      InsideRow = Rows->Feed(C.Data);
    } else if (C.Type == "IEND") {
      // IEND must be empty.
      if (Length != 0) Invalid();
      break;
    }
  }
  // Without an IHDR the bitmap stays 0 by 0, and DecodeImage rejects it as empty.
  return Bitmap;
}

namespace {

void PutBig32(std::vector<uint8_t>& Out, uint32_t Value) {
  for (int Shift = 24; Shift >= 0; Shift -= 8) Out.push_back(uint8_t(Value >> Shift));
}

void PutChunk(std::vector<uint8_t>& Out, const char (&Type)[5], std::span<const uint8_t> Data) {
  PutBig32(Out, uint32_t(Data.size()));
  size_t Start = Out.size();
  Out.insert(Out.end(), Type, Type + 4);
  Out.insert(Out.end(), Data.begin(), Data.end());
  // The checksum covers the type and the data but not the length.
  PutBig32(Out, uint32_t(crc32(0, &Out[Start], uInt(Out.size() - Start))));
}

}  // namespace

std::vector<uint8_t> EncodePng(const TPrismBitmap& Bitmap) {
  if ((Bitmap.BitsPerPixel != 8 && Bitmap.BitsPerPixel != 24) || Bitmap.Empty())
    throw EInvalidGraphic("An image format is illegal");
  const bool Indexed = Bitmap.BitsPerPixel == 8;
  const size_t Stride = size_t(Bitmap.Stride());
  std::vector<uint8_t> Out(Signature, Signature + 8);

  std::vector<uint8_t> Header;
  PutBig32(Header, uint32_t(Bitmap.Width));
  PutBig32(Header, uint32_t(Bitmap.Height));
  // Depth 8 and colour type 3 or 2, followed by zero compression, filter and interlace bytes.
  Header.insert(Header.end(), {8, uint8_t(Indexed ? 3 : 2), 0, 0, 0});
  PutChunk(Out, "IHDR", Header);

  if (Indexed) {
    // The palette is written only up to the highest index used: if the highest is 5, 6 entries,
    // which is 18 bytes.
    uint8_t Highest = *std::max_element(Bitmap.Pixels.begin(), Bitmap.Pixels.end());
    std::vector<uint8_t> Palette;
    for (int I = 0; I <= Highest; ++I)
      Palette.insert(Palette.end(), {Bitmap.Palette[I].Red, Bitmap.Palette[I].Green, Bitmap.Palette[I].Blue});
    PutChunk(Out, "PLTE", Palette);
  }

  // Filter "none" on every row; truecolour rows go back from blue, green, red to RGB.
  std::vector<uint8_t> Raw;
  // Each row carries one filter byte in addition to its pixels.
  Raw.reserve((Stride + 1) * size_t(Bitmap.Height));
  for (int32_t Y = 0; Y < Bitmap.Height; ++Y) {
    const uint8_t* Row = Bitmap.ScanLine(Y);
    Raw.push_back(0);
    if (Indexed) {
      Raw.insert(Raw.end(), Row, Row + Stride);
      continue;
    }
    for (size_t I = 0; I < Stride; I += 3) Raw.insert(Raw.end(), {Row[I + 2], Row[I + 1], Row[I]});
  }
  PutChunk(Out, "IDAT", Deflate(Raw));
  PutChunk(Out, "IEND", {});
  return Out;
}

TPrismBitmap BoardToBitmap(const TPrismBoard& Board) {
  auto Widen = [](uint16_t Word) {
    // Each 5- or 6-bit field is widened by repeating its top bits: red 31 becomes 255, and red 16
    // becomes 128 | 4 = 132.
    uint8_t R = uint8_t(Word >> 11), G = uint8_t((Word >> 5) & 63), B = uint8_t(Word & 31);
    return TPrismPaletteEntry{uint8_t(R << 3 | R >> 2), uint8_t(G << 2 | G >> 4), uint8_t(B << 3 | B >> 2), 0};
  };
  TPrismBitmap Bitmap;
  // -1 marks a colour not yet seen, and the table covers every 16-bit value.
  std::vector<int16_t> IndexOf(65536, -1);
  int Colours = 0;
  for (uint16_t Word : Board.Pixels()) {
    if (IndexOf[Word] >= 0) continue;
    // Finding a 257th distinct colour ends the scan, and the board is stored as truecolour.
    if (Colours == 256) {
      Colours = 257;
      break;
    }
    IndexOf[Word] = int16_t(Colours);
    Bitmap.Palette[Colours++] = Widen(Word);
  }
  if (Colours <= 256) {
    Bitmap.Allocate(Board.Width(), Board.Height(), 8);
    std::transform(Board.Pixels().begin(), Board.Pixels().end(), Bitmap.Pixels.begin(),
                   [&](uint16_t Word) { return uint8_t(IndexOf[Word]); });
    return Bitmap;
  }
  // The palette entries set during the scan are cleared, since truecolour has no palette.
  Bitmap.Palette.fill({});
  Bitmap.Allocate(Board.Width(), Board.Height(), 24);
  uint8_t* Out = Bitmap.Pixels.data();
  for (uint16_t Word : Board.Pixels()) {
    TPrismPaletteEntry E = Widen(Word);
    *Out++ = E.Blue, *Out++ = E.Green, *Out++ = E.Red;
  }
  return Bitmap;
}

std::vector<uint8_t> EncodeBoardPng(const TPrismBoard& Board) { return EncodePng(BoardToBitmap(Board)); }
