/*
 * Turns image data into a TPrismBitmap. LoadImageFile reads a whole file and hands it to
 * DecodeImage. DecodeImage picks a decoder from the first four bytes (the PNG or XYZ signature),
 * falls back to BMP otherwise, and rejects an empty result. MaxInflatedSize caps how far
 * compressed data may claim to grow.
 */
#include "graphics/PrismImage.h"

#include "graphics/PrismPng.h"
#include "graphics/PrismXyz.h"
#include "platform/BmpDecoder.h"

#include <cstring>
#include <filesystem>
#include <fstream>

void TPrismBitmap::Allocate(int32_t W, int32_t H, int Bits) {
  Width = W, Height = H, BitsPerPixel = Bits;
  // Pixels start zeroed, and the buffer is Stride bytes per row.
  Pixels.assign(size_t(Stride()) * size_t(H), 0);
}

size_t MaxInflatedSize(size_t CompressedBytes) {
  constexpr size_t Ratio = 1032, Floor = size_t(1) << 20;
  // For 1000 compressed bytes the cap is 1,032,000 + 1,048,576 = 2,080,576. An input whose product
  // would overflow gets SIZE_MAX instead.
  return CompressedBytes > (SIZE_MAX - Floor) / Ratio ? SIZE_MAX : CompressedBytes * Ratio + Floor;
}

TPrismBitmap DecodeBmpImage(std::span<const uint8_t> Data) {
  BmpResult Result = DecodeBmp(Data, MaxImageSide);
  if (!Result.Ok) throw EInvalidGraphic("Invalid BMP Image");
  TPrismBitmap Bitmap;
  Bitmap.Width = Result.Image.Width, Bitmap.Height = Result.Image.Height;
  Bitmap.BitsPerPixel = Result.Image.BitsPerPixel;
  // Entries past 256 are ignored, and each entry's fourth byte is zero.
  for (size_t I = 0; I < Result.Image.Palette.size() && I < 256; ++I) {
    const auto& [R, G, B] = Result.Image.Palette[I];
    Bitmap.Palette[I] = {R, G, B, 0};
  }
  Bitmap.Pixels = std::move(Result.Image.Pixels);
  return Bitmap;
}

namespace {

using Decoder = TPrismBitmap (*)(std::span<const uint8_t>);

struct Format {
  uint8_t Magic[4];
  Decoder Decode;
};

constexpr Format Formats[] = {
    {{137, 'P', 'N', 'G'}, DecodePng},
    {{'X', 'Y', 'Z', '1'}, DecodeXyz},
};

}  // namespace

TPrismBitmap DecodeImage(std::span<const uint8_t> Data) {
  Decoder Decode = DecodeBmpImage;
  for (const Format& F : Formats)
    if (Data.size() >= 4 && std::memcmp(Data.data(), F.Magic, 4) == 0) Decode = F.Decode;
  TPrismBitmap Bitmap = Decode(Data);
  if (Bitmap.Empty()) throw EInvalidGraphic("A bitmap is empty");
  return Bitmap;
}

TPrismBitmap LoadImageFile(const std::string& FileName) {
  std::error_code Error;
  std::ifstream File(FileName, std::ios::binary | std::ios::ate);
  // Passing Error makes is_regular_file report failure instead of throwing; directories are
  // refused here.
  if (!std::filesystem::is_regular_file(FileName, Error) || !File) throw EPrismImageError("Cannot open file \"" + FileName + "\"");
  // The file was opened at its end, so this position is its size.
  std::streamoff Size = File.tellg();
  std::vector<uint8_t> Data(Size > 0 ? size_t(Size) : 0);
  File.seekg(0);
  if (Size < 0 || !File.read(reinterpret_cast<char*>(Data.data()), std::streamsize(Data.size())))
    throw EPrismImageError("Cannot read file \"" + FileName + "\"");
  return DecodeImage(Data);
}
