/*
 * Turns the bytes of a BMP file into a DecodedBmp: either indexed pixels, one byte each, with
 * their palette, or 24-bit BGR rows without padding. DecodeBmp first checks the header against the
 * data size and MaxSide with CheckHeader, then lets SDL parse the bytes from memory, then copies
 * the surface out through CopyIndexed or CopyTrueColour. Every failure sets Error, either to a
 * fixed message or to SDL's, and leaves Ok false.
 */
#include "platform/BmpDecoder.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* Surface) const { SDL_FreeSurface(Surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Little-endian unsigned value of Bytes bytes (at most 4) at Offset; the caller must already know
// that the bytes exist. Example: the bytes 0x36 0x04 give 0x0436.
uint32_t ReadLe(std::span<const uint8_t> Data, size_t Offset, size_t Bytes) {
  uint32_t Value = 0;
  for (size_t I = 0; I < Bytes; ++I) Value |= uint32_t(Data[Offset + I]) << (8 * I);
  return Value;
}

// The loader allocates the whole surface before reading pixels, so a header that promises more
// than the file holds is refused here. Run-length files cannot be bounded exactly (one escape
// can skip many rows), so they get a generous bound: 4 Mi pixels plus 1024 per file byte.
const char* CheckHeader(std::span<const uint8_t> Data, int32_t MaxSide) {
  constexpr size_t FileHeader = 14;
  // 26 bytes is the 14-byte file header plus a 12-byte core header, the smallest size that holds
  // the fields read for that layout.
  if (Data.size() < FileHeader + 12 || Data[0] != 'B' || Data[1] != 'M') return "not a BMP file";
  uint32_t PixelOffset = ReadLe(Data, 10, 4);
  uint32_t InfoSize = ReadLe(Data, FileHeader, 4);
  int64_t Width, Height;
  uint32_t Bits, Compression = 0;
  // InfoSize 12 is the core header with 16-bit signed sizes; any other size is read as the later
  // layout with 32-bit sizes.
  if (InfoSize == 12) {
    Width = int16_t(ReadLe(Data, FileHeader + 4, 2));
    Height = int16_t(ReadLe(Data, FileHeader + 6, 2));
    Bits = ReadLe(Data, FileHeader + 10, 2);
  } else {
    if (InfoSize < 16 || Data.size() < FileHeader + 20) return "truncated BMP header";
    Width = int32_t(ReadLe(Data, FileHeader + 4, 4));
    Height = int32_t(ReadLe(Data, FileHeader + 8, 4));
    Bits = ReadLe(Data, FileHeader + 14, 2);
    // A header too short to hold a compression field counts as uncompressed.
    if (InfoSize >= 20 && Data.size() >= FileHeader + 20) Compression = ReadLe(Data, FileHeader + 16, 4);
  }
  // A negative height marks rows stored top-down; only its magnitude bounds the surface.
  if (Height < 0) Height = -Height;
  if (Width <= 0 || Height <= 0 || Width > MaxSide || Height > MaxSide) return "BMP size out of range";
  if (Bits == 0 || Bits > 32) return "unsupported BMP depth";
  constexpr uint32_t BiRgb = 0, BiBitfields = 3;
  if (Compression == BiRgb || Compression == BiBitfields) {
    // Rows are padded to whole 32-bit words: Width 3 at 24 bits is 72 bits, rounded up to 96, so
    // 12 bytes per row.
    uint64_t RowBytes = ((uint64_t(Width) * Bits + 31) / 32) * 4;
    if (PixelOffset > Data.size() || RowBytes * uint64_t(Height) > Data.size() - PixelOffset)
      return "BMP pixel data truncated";
  } else if (uint64_t(Width) * uint64_t(Height) > (uint64_t(4) << 20) + 1024 * uint64_t(Data.size())) {
    return "BMP run-length data too short for its size";
  }
  return nullptr;
}

// Copies a paletted surface of 1, 2, 4 or 8 bits into one byte per pixel, keeps at most 256
// palette entries, and drops the padding at the end of each surface row.
void CopyIndexed(const SDL_Surface& Surface, DecodedBmp& Image) {
  const SDL_Palette* Palette = Surface.format->palette;
  if (Palette)
    for (int I = 0; I < Palette->ncolors && I < 256; ++I)
      Image.Palette.push_back({Palette->colors[I].r, Palette->colors[I].g, Palette->colors[I].b});
  int Bits = Surface.format->BitsPerPixel;
  Image.BitsPerPixel = 8;
  Image.Pixels.resize(size_t(Image.Width) * Image.Height);
  for (int Y = 0; Y < Image.Height; ++Y) {
    const uint8_t* Row = static_cast<const uint8_t*>(Surface.pixels) + size_t(Y) * Surface.pitch;
    uint8_t* Out = Image.Pixels.data() + size_t(Y) * Image.Width;
    if (Bits == 8) {
      std::memcpy(Out, Row, size_t(Image.Width));
      continue;
    }
    // Packed 1- or 4-bit rows, most significant bits first.
    int PerByte = 8 / Bits, Mask = (1 << Bits) - 1;
    // Example at 4 bits: PerByte is 2 and Mask is 15, so pixel 3 comes from byte 1 with a shift of
    // 0, which is its low nibble.
    for (int X = 0; X < Image.Width; ++X)
      Out[X] = uint8_t((Row[X / PerByte] >> ((PerByte - 1 - X % PerByte) * Bits)) & Mask);
  }
}

// Any other layout is first converted by SDL to BGR24, so the output is always three bytes per
// pixel; the result is false when that conversion fails.
bool CopyTrueColour(SDL_Surface& Surface, DecodedBmp& Image) {
  SurfacePtr Converted(SDL_ConvertSurfaceFormat(&Surface, SDL_PIXELFORMAT_BGR24, 0));
  if (!Converted) return false;
  Image.BitsPerPixel = 24;
  size_t RowBytes = size_t(Image.Width) * 3;
  Image.Pixels.resize(RowBytes * Image.Height);
  // Rows are copied one at a time because the converted surface's pitch can exceed Width * 3.
  for (int Y = 0; Y < Image.Height; ++Y)
    std::memcpy(Image.Pixels.data() + Y * RowBytes,
                static_cast<const uint8_t*>(Converted->pixels) + size_t(Y) * Converted->pitch, RowBytes);
  return true;
}

}  // namespace

BmpResult DecodeBmp(std::span<const uint8_t> Data, int32_t MaxSide) {
  BmpResult Result;
  if (const char* Problem = CheckHeader(Data, MaxSide)) {
    Result.Error = Problem;
    return Result;
  }
  // SDL_RWFromConstMem takes an int size, so larger spans are refused before the cast.
  if (Data.size() > size_t(INT32_MAX)) {
    Result.Error = "BMP file too large";
    return Result;
  }
  SDL_RWops* Stream = SDL_RWFromConstMem(Data.data(), int(Data.size()));
  // A non-zero second argument makes SDL_LoadBMP_RW close the stream, whether it succeeds or
  // fails.
  SurfacePtr Surface(Stream ? SDL_LoadBMP_RW(Stream, 1) : nullptr);
  if (!Surface) {
    Result.Error = SDL_GetError();
    return Result;
  }
  DecodedBmp& Image = Result.Image;
  Image.Width = Surface->w;
  Image.Height = Surface->h;
  // This is the depth stored in the file, read at offset 24 for a core header and at 28 otherwise;
  // CheckHeader has already made sure those bytes exist.
  Image.SourceBitsPerPixel = int(ReadLe(Data, 14, 4)) == 12 ? int(ReadLe(Data, 24, 2)) : int(ReadLe(Data, 28, 2));
  // The size of the surface SDL built is checked against MaxSide again, not only the size in the
  // header.
  if (Image.Width > MaxSide || Image.Height > MaxSide) {
    Result.Error = "BMP size out of range";
    return Result;
  }
  // Only depths that divide 8 (1, 2, 4 and 8) stay indexed; any other surface goes through the
  // true-colour path.
  if (SDL_ISPIXELFORMAT_INDEXED(Surface->format->format) && Surface->format->BitsPerPixel <= 8 &&
      8 % Surface->format->BitsPerPixel == 0) {
    CopyIndexed(*Surface, Image);
  } else if (!CopyTrueColour(*Surface, Image)) {
    Result.Error = SDL_GetError();
    return Result;
  }
  Result.Ok = true;
  return Result;
}
