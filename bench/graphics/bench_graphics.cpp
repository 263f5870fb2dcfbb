// Sheet drawing and picture decoding against the references they must beat: the platform
// library's 8-bit to 5-6-5 blits, libpng and a bare zlib inflate of the same data. Every
// drawing case runs with each kernel set the processor has, the automatic choice first.
#include "graphics/PrismBlit.h"
#include "graphics/PrismBoard.h"
#include "graphics/PrismPng.h"
#include "graphics/PrismSheet.h"
#include "graphics/PrismXyz.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace {

// Every drawing case uses a sheet and a board of this size, 320 x 240 = 76,800 pixels, so the
// kernels and the reference blits all move the same amount of data.
constexpr int ScreenW = 320, ScreenH = 240;

// A sheet of random colours with KeyedShare of its pixels at index 0, scattered.
void FillSheet(TPrismSheet& Sheet, int W, int H, double KeyedShare, uint32_t Seed) {
  // A fixed seed makes each sheet the same on every run, and DrawSheet and SdlBlit both pass seed
  // 1, so the two are timed on identical pixels.
  std::mt19937 Random(Seed);
  std::uniform_real_distribution<double> Share(0, 1);
  std::uniform_int_distribution<int> Index(1, 255), Channel(0, 255);
  Sheet.SetSize(W, H);
  // Index 0 is written only when the share test picks it, since the other draw starts at 1. With
  // KeyedShare 0.3, roughly 23,000 of the 76,800 pixels are keyed.
  for (uint8_t& P : Sheet.Pixels) P = Share(Random) < KeyedShare ? 0 : uint8_t(Index(Random));
  for (int I = 0; I < 256; ++I) Sheet.SetPaletteEntry(I, uint8_t(Channel(Random)), uint8_t(Channel(Random)), uint8_t(Channel(Random)));
  Sheet.UpdatePalette();
}

// Lets Surface free its SDL surface with SDL_FreeSurface when it leaves scope, including on early
// returns.
struct SurfaceDeleter {
  void operator()(SDL_Surface* S) const { SDL_FreeSurface(S); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface SdlCopyOf(const TPrismSheet& Sheet) {
  Surface S(SDL_CreateRGBSurfaceWithFormat(0, Sheet.Width(), Sheet.Height(), 8, SDL_PIXELFORMAT_INDEX8));
  SDL_Color Colours[256];
  // Every colour is given alpha 255, so the reference blit treats the palette as opaque, whatever
  // the sheet's own fourth channel holds.
  for (int I = 0; I < 256; ++I) Colours[I] = {Sheet.Palette[I].Red, Sheet.Palette[I].Green, Sheet.Palette[I].Blue, 255};
  SDL_SetPaletteColors(S->format->palette, Colours, 0, 256);
  // Copied one row at a time because an SDL surface's pitch can be wider than its width, so row Y
  // starts at Y * pitch rather than Y * Width.
  for (int Y = 0; Y < Sheet.Height(); ++Y)
    std::memcpy(static_cast<uint8_t*>(S->pixels) + Y * S->pitch, Sheet.ScanLine(Y), size_t(Sheet.Width()));
  return S;
}

void DrawSheet(benchmark::State& State, bool Keyed, int Opacity, const char* Kernel) {
  TPrismSheet Sheet;
  FillSheet(Sheet, ScreenW, ScreenH, 0.3, 1);
  Sheet.Transparent = Keyed;
  Sheet.Opacity = Opacity;
  TPrismBoard Board(ScreenW, ScreenH);
  // The kernel set is chosen before timing starts. After the loop it is set again with an empty
  // name, so this choice does not stay selected for the cases that run later.
  UseBlitKernel(Kernel);
  for (auto _ : State) {
    Board.Draw(0, 0, Sheet.GetBounds(), Sheet);
    // Reading the board's first row after each draw keeps the draw from being treated as work
    // without a result.
    benchmark::DoNotOptimize(Board.ScanLine(0));
  }
  UseBlitKernel("");
}

void SdlBlit(benchmark::State& State, bool Keyed) {
  TPrismSheet Sheet;
  FillSheet(Sheet, ScreenW, ScreenH, 0.3, 1);
  Surface Source = SdlCopyOf(Sheet);
  // Keying index 0 matches the pixels FillSheet scattered as see-through, so the keyed reference
  // skips the same pixels as BM_KeyedDraw.
  if (Keyed) SDL_SetColorKey(Source.get(), SDL_TRUE, 0);
  // A 16-bit 5-6-5 destination, the same pixel format the board's 16-bit rows hold.
  Surface Dest(SDL_CreateRGBSurfaceWithFormat(0, ScreenW, ScreenH, 16, SDL_PIXELFORMAT_RGB565));
  SDL_BlitSurface(Source.get(), nullptr, Dest.get(), nullptr);   // builds the blit map once
  for (auto _ : State) {
    SDL_BlitSurface(Source.get(), nullptr, Dest.get(), nullptr);
    benchmark::DoNotOptimize(Dest->pixels);
  }
}

// BM_KeyedDraw/<kernel set> and so on, each case followed by its reference blit.
const bool DrawingRegistered = [] {
  struct Case {
    const char* Name;
    bool Keyed;
    int Opacity;
    const char* Reference;
  } Cases[] = {{"BM_KeyedDraw", true, 255, "BM_SdlKeyedBlit"},
               {"BM_OpaqueDraw", false, 255, "BM_SdlOpaqueBlit"},
               {"BM_BlendDraw", false, 128, nullptr},
               {"BM_KeyedBlendDraw", true, 128, nullptr}};
  // Each case is registered once per kernel set BlitKernels returns, followed by its reference.
  // For example: BM_KeyedDraw/<first set>, BM_KeyedDraw/<second set>, then BM_SdlKeyedBlit.
  for (const Case& C : Cases) {
    for (const char* Kernel : BlitKernels())
      benchmark::RegisterBenchmark((std::string(C.Name) + "/" + Kernel).c_str(),
                                   [C, Kernel](benchmark::State& S) { DrawSheet(S, C.Keyed, C.Opacity, Kernel); });
    // The blending cases have no SDL reference, so only their kernel variants are registered.
    if (C.Reference) benchmark::RegisterBenchmark(C.Reference, [C](benchmark::State& S) { SdlBlit(S, C.Keyed); });
  }
  // The lambda runs during static initialisation, before the benchmark library lists its cases.
  // The true only gives the variable a value.
  return true;
}();

void BM_DrawRotate(benchmark::State& State) {
  TPrismSheet Sheet;
  FillSheet(Sheet, ScreenW, ScreenH, 0.3, 2);
  Sheet.Transparent = true;
  TPrismBoard Board(ScreenW, ScreenH);
  // Angle is a uint8_t, so adding 7 wraps at 256: after 36 frames it is 252, and the next frame
  // gives 3.
  uint8_t Angle = 0;
  for (auto _ : State) {
    Board.DrawRotate(160, 120, 1.0, Angle += 7, 120, 160, Sheet.GetBounds(), Sheet);
    benchmark::DoNotOptimize(Board.ScanLine(0));
  }
}

void BM_DrawWave(benchmark::State& State) {
  TPrismSheet Sheet;
  FillSheet(Sheet, ScreenW, ScreenH, 0.3, 3);
  Sheet.Transparent = true;
  TPrismBoard Board(ScreenW, ScreenH);
  int Phase = 0;
  for (auto _ : State) {
    Board.DrawWave(160, 120, 1.0, Phase += 8, 32, 8, 120, 160, Sheet.GetBounds(), Sheet);
    benchmark::DoNotOptimize(Board.ScanLine(0));
  }
}

// A 640x480 picture with the texture of game art: flat areas, gradients and some noise.
TPrismBitmap PictureForDecoding() {
  TPrismBitmap Bitmap;
  Bitmap.Allocate(640, 480, 8);
  std::mt19937 Random(7);
  for (int Y = 0; Y < 480; ++Y)
    for (int X = 0; X < 640; ++X) {
      // Bands of 40 x 30 pixels with steady values; for example, X = 85, Y = 65 gives 2 * 16 + 2 =
      // 34.
      uint8_t Value = uint8_t(((X / 40) * 16 + (Y / 30)) & 0xFF);
      // About one pixel in eleven gets a random value, mixing noise into the flat areas.
      if ((X * 7 + Y * 3) % 11 == 0) Value = uint8_t(Random() & 0xFF);
      Bitmap.ScanLine(Y)[X] = Value;
    }
  for (int I = 0; I < 256; ++I) Bitmap.Palette[I] = {uint8_t(I), uint8_t(255 - I), uint8_t(I * 3), 0};
  return Bitmap;
}

void BM_PngDecode(benchmark::State& State) {
  std::vector<uint8_t> File = EncodePng(PictureForDecoding());
  for (auto _ : State) benchmark::DoNotOptimize(DecodePng(File));
  // The encoded size is reported so decode times can be weighed against how much compressed data
  // each one reads.
  State.counters["file_bytes"] = double(File.size());
}

struct MemoryReader {
  const uint8_t* Data;
  size_t Size, Pos;
};

void ReadFromMemory(png_structp Png, png_bytep Out, png_size_t Length) {
  auto* Reader = static_cast<MemoryReader*>(png_get_io_ptr(Png));
  // Pos never passes Size, because it only grows after this check. Written as a subtraction, the
  // test cannot wrap. png_error jumps back to the setjmp in LibpngDecode.
  if (Reader->Size - Reader->Pos < Length) png_error(Png, "read past end");
  std::memcpy(Out, Reader->Data + Reader->Pos, Length);
  Reader->Pos += Length;
}

// libpng reading the same file into 8-bit rows with its palette, the work DecodePng does.
void LibpngDecode(const std::vector<uint8_t>& File, std::vector<uint8_t>& Pixels) {
  png_structp Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop Info = png_create_info_struct(Png);
  MemoryReader Reader{File.data(), File.size(), 0};
  // setjmp returns nonzero when libpng raises an error. The structures are then destroyed, and
  // Pixels keeps whatever it held.
  if (setjmp(png_jmpbuf(Png))) {
    png_destroy_read_struct(&Png, &Info, nullptr);
    return;
  }
  png_set_read_fn(Png, &Reader, ReadFromMemory);
  png_read_info(Png, Info);
  png_uint_32 W = png_get_image_width(Png, Info), H = png_get_image_height(Png, Info);
  png_colorp Palette;
  int Count;
  png_get_PLTE(Png, Info, &Palette, &Count);
  Pixels.resize(size_t(W) * H);
  std::vector<png_bytep> Rows(H);
  // Each row pointer points into one buffer of one byte per pixel; for 640 x 480 that is 307,200
  // bytes.
  for (png_uint_32 Y = 0; Y < H; ++Y) Rows[Y] = Pixels.data() + size_t(Y) * W;
  png_read_image(Png, Rows.data());
  png_read_end(Png, nullptr);
  png_destroy_read_struct(&Png, &Info, nullptr);
}

void BM_LibpngDecode(benchmark::State& State) {
  std::vector<uint8_t> File = EncodePng(PictureForDecoding());
  std::vector<uint8_t> Pixels;
  for (auto _ : State) {
    // Pixels is reused, so after the first iteration resize to the same size does no allocation.
    LibpngDecode(File, Pixels);
    benchmark::DoNotOptimize(Pixels.data());
  }
}

void BM_XyzDecode(benchmark::State& State) {
  std::vector<uint8_t> File = EncodeXyz(PictureForDecoding());
  for (auto _ : State) benchmark::DoNotOptimize(DecodeXyz(File));
}

// The floor for XYZ: one inflate of the same payload into a buffer allocated once.
void BM_RawInflate(benchmark::State& State) {
  std::vector<uint8_t> File = EncodeXyz(PictureForDecoding());
  // Room for 768 bytes plus one byte for each of the 640 x 480 pixels: 307,968 bytes.
  std::vector<uint8_t> Out(768 + 640 * 480);
  for (auto _ : State) {
    // A fresh stream is set up and torn down inside the timed loop, so that cost counts as it does
    // in a decode.
    z_stream Z{};
    inflateInit(&Z);
    // Inflating starts past the file's first eight bytes, reading only the payload after them.
    Z.next_in = File.data() + 8;
    Z.avail_in = uInt(File.size() - 8);
    Z.next_out = Out.data();
    Z.avail_out = uInt(Out.size());
    // A single call with Z_FINISH, since the output buffer is sized to take the whole payload at
    // once.
    inflate(&Z, Z_FINISH);
    inflateEnd(&Z);
    benchmark::DoNotOptimize(Out.data());
  }
}

}  // namespace

// These six are registered statically, unlike the drawing cases above, which are built at start-up
// from the kernel list.
BENCHMARK(BM_DrawRotate);
BENCHMARK(BM_DrawWave);
BENCHMARK(BM_PngDecode);
BENCHMARK(BM_LibpngDecode);
BENCHMARK(BM_XyzDecode);
BENCHMARK(BM_RawInflate);
