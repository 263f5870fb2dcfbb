/*
 * Holds an 8-bit indexed picture and derives from its 256-entry RGB palette the 5-6-5 colour table
 * it is drawn with. UpdatePalette rebuilds that table: the two colour controls' tones are
 * combined, then saturation, tone, both flashes and brightness are applied to each entry, and the
 * packed result is split into byte planes. The colour controls call back into their sheet only
 * when asked to update, so several settings can change before one recompute. Loading clears the
 * sheet, copies pixels and palette from a decoded 8-bit bitmap and recomputes the table. The area
 * operations work on pixels only, and the 64-bit clipping helpers serve scaled copies.
 */
#include "graphics/PrismSheet.h"

#include "graphics/PrismXyz.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// Samples Function at 256 equal steps of one turn, I * pi / 128 radians; index 64, for example, is
// a quarter turn.
std::array<double, 256> MakeTable(double (*Function)(double)) {
  std::array<double, 256> Table{};
  for (int I = 0; I < 256; ++I) Table[I] = Function(I * std::numbers::pi / 128);
  return Table;
}

// Bounds Value to 0..High; every clamp in this file has 0 as its lower end.
int32_t Clamp(int32_t Value, int32_t High) { return std::clamp(Value, 0, High); }

// Settings from game data may hold any value; the colour sums stay in range only for tones of
// 0..200 percent, flash colours of 0..31 and flash weights of 0..32.
int32_t ToneOf(int32_t Percent) { return Clamp(Percent, 200); }
int32_t FlashOf(int32_t Channel) { return Clamp(Channel, 31); }
int32_t FlashWeightOf(int32_t Level) { return Clamp(Level, 32); }

// The tone of both controls together for one channel, kept inside 0..200.
int32_t CombinedTone(int32_t First, int32_t Second) { return Clamp(First + Second - 100, 200); }

// A colour at the table's depth: red and blue 0..31, green 0..63. Intermediate results may leave
// these ranges until the final clamp in UpdatePalette.
struct Rgb565 {
  int32_t R, G, B;
};

constexpr Rgb565 MaxChannel{31, 63, 31};

// S is a percent, 100 leaving the colour as is. Grey is a 5-bit luminance, so green, held at twice
// that scale, mixes with 2 * Grey. Below 100 the colour is mixed towards grey and stays in range;
// above 100 it is pushed away from grey and clamped, reaching C + 2 * (C - Grey) at 200. White
// {31, 63, 31} gives Grey = 313 / 10 = 31, so at S = 0 it becomes {31, 62, 31}.
Rgb565 ApplySaturation(Rgb565 C, int32_t S) {
  int32_t Grey = (3 * C.R + 3 * C.G + C.B) / 10;
  if (S < 100)
    return {((100 - S) * Grey + S * C.R) / 100, ((100 - S) * 2 * Grey + S * C.G) / 100,
            ((100 - S) * Grey + S * C.B) / 100};
  if (S > 100)
    return {Clamp(((200 - S) * C.R + (S - 100) * (3 * C.R - 2 * Grey)) / 100, 31),
            Clamp(((200 - S) * C.G + (S - 100) * (3 * C.G - 4 * Grey)) / 100, 63),
            Clamp(((200 - S) * C.B + (S - 100) * (3 * C.B - 2 * Grey)) / 100, 31)};
  return C;
}

// Towards the channel's maximum above 100 percent, towards black below.
int32_t ScaleChannel(int32_t C, int32_t Percent, int32_t Max) {
  // Example: C = 10, Percent = 150, Max = 31 gives 10 + 21 * 50 / 100 = 20.
  if (Percent > 100) return C + (Max - C) * (Percent - 100) / 100;
  if (Percent < 100) return C * Percent / 100;
  return C;
}

// Mixes the control's flash colour over C with weight FlashLevel out of 32, where 32 replaces the
// colour entirely. The flash green is 0..31, so it is doubled to match the 6-bit channel. Example:
// level 16, flash red 31 over red 0 gives 496 / 32 = 15.
Rgb565 ApplyFlash(Rgb565 C, const TPrismColorControl& Control) {
  int32_t L = Control.FlashLevel;
  if (L <= 0) return C;
  return {(L * Control.FlashRed + (32 - L) * C.R) / 32, (L * 2 * Control.FlashGreen + (32 - L) * C.G) / 32,
          (L * Control.FlashBlue + (32 - L) * C.B) / 32};
}

// Value and saturation on a 0..255 scale, with hue in degrees from 0 up to but not including 360.
struct HueInput {
  int32_t V, S;
  double H;
};

// Greys, black included, return with saturation 0 and hue 0 before any division by the channel
// spread. Pure red 255, 0, 0 gives V = 255, S = 255, H = 0.
HueInput ToHsv(const TPrismPaletteEntry& E) {
  int32_t Max = std::max({E.Red, E.Green, E.Blue}), Min = std::min({E.Red, E.Green, E.Blue});
  HueInput Out{Max, Max == 0 ? 0 : (Max - Min) * 255 / Max, 0.0};
  if (Out.S == 0) return Out;
  double Delta = Max - Min;
  if (E.Red == Max)
    Out.H = 60 * ((E.Green - E.Blue) / Delta);
  else if (E.Green == Max)
    Out.H = 60 * ((E.Blue - E.Red) / Delta + 2);
  else
    Out.H = 60 * ((E.Red - E.Green) / Delta + 4);
  // The red sector yields -60..0 when blue exceeds green; this wraps such hues into 300..360.
  if (Out.H < 0) Out.H += 360;
  return Out;
}

uint8_t RoundChannel(double Value) { return uint8_t(std::clamp(std::nearbyint(Value), 0.0, 255.0)); }

// Inverse of ToHsv: L is the chroma, C the smallest channel and M the share of the chroma reached
// within the 60-degree sector. Example: V = 255, S = 255, H = 90 gives L = 255, C = 0, sector 1
// and M = 128, so the entry is 127, 255, 0. The fourth field is always 0.
TPrismPaletteEntry FromHsv(int32_t V, int32_t S, int32_t H) {
  auto Entry = [](double R, double G, double B) {
    return TPrismPaletteEntry{RoundChannel(R), RoundChannel(G), RoundChannel(B), 0};
  };
  if (S <= 0) return Entry(V, V, V);
  double L = double(V) * S / 255, C = V - L;
  double Sector = std::trunc(H / 60.0);
  double M = std::nearbyint((H / 60.0 - Sector) * L);
  switch (int(Sector)) {
    case 0: return Entry(V, C + M, C);
    case 1: return Entry(V - M, V, C);
    case 2: return Entry(C, V, C + M);
    case 3: return Entry(C, V - M, V);
    case 4: return Entry(C + M, C, V);
    case 5: return Entry(V, C, V - M);
    // A hue outside 0..359 falls into no sector and yields grey.
    default: return Entry(V, V, V);
  }
}

}  // namespace

const std::array<double, 256> SinTable = MakeTable([](double A) { return std::sin(A); });
const std::array<double, 256> CosTable = MakeTable([](double A) { return std::cos(A); });

int64_t MulDiv(int64_t A, int64_t B, int64_t C) {
  // Two factors that fit in 32 bits give a product within 64 bits, so plain 64-bit arithmetic is
  // exact there.
  auto Small = [](int64_t V) { return V >= INT32_MIN && V <= INT32_MAX; };
  if (Small(A) && Small(B)) return A * B / C;   // the usual case, without 128-bit division
  // The quotient may still exceed 64 bits (a huge length scaled by a tiny one's inverse);
  // it saturates, which every caller treats as "far outside".
  __int128 Q = __int128(A) * B / C;
  return int64_t(std::clamp<__int128>(Q, INT64_MIN, INT64_MAX));
}

// P and N are the position and length on the side clipped against 0..Limit; Q and K are the
// partner's position and length, scaled by the same ratio. A cut at the low end moves Q on by the
// partner's share: P = -10, N = 40, Q = 0, K = 80 keeps 30, so K becomes 60 and Q becomes 20. When
// nothing is kept, N ends at 0 or below and Q and K stay as they were.
void ClipAxisScaled(int64_t& P, int64_t& N, int64_t& Q, int64_t& K, int64_t Limit) {
  if (P < 0) {
    int64_t Kept = N + P;
    if (Kept > 0) {
      K = MulDiv(K, Kept, N);
      Q -= MulDiv(K, P, Kept);
    }
    N = Kept;
    P = 0;
  }
  // The N != 0 test keeps MulDiv from dividing by zero, and K never drops below 1. Example: P = 0,
  // N = 40, K = 80, Limit = 30 leaves N = 30 and K = 60.
  if (P + N > Limit && N != 0) {
    int64_t Old = N;
    N = Limit - P;
    K = std::max<int64_t>(1, MulDiv(K, Limit - P, Old));
  }
}

// ---- TPrismColorControl ----

void TPrismColorControl::Changed(bool Update) {
  // Without Update, or without an owning sheet, the new values wait for the next UpdatePalette.
  if (Update && Sheet) Sheet->UpdatePalette();
}

// Tone and saturation of 100 and a flash weight of 0 make this control contribute nothing to
// UpdatePalette's result.
void TPrismColorControl::Reset(bool Update) { SetColor(100, 100, 100, 100, 0, 0, 0, 0, Update); }

void TPrismColorControl::SetTone(int32_t R, int32_t G, int32_t B, int32_t S, bool Update) {
  R = ToneOf(R), G = ToneOf(G), B = ToneOf(B), S = ToneOf(S);
  // Values are compared after clamping, so a repeat of the current settings, or one that clamps to
  // them, triggers no recompute.
  if (R == Red && G == Green && B == Blue && S == Saturation) return;
  Red = R, Green = G, Blue = B, Saturation = S;
  Changed(Update);
}

void TPrismColorControl::SetFlash(int32_t R, int32_t G, int32_t B, int32_t Level, bool Update) {
  R = FlashOf(R), G = FlashOf(G), B = FlashOf(B), Level = FlashWeightOf(Level);
  if (R == FlashRed && G == FlashGreen && B == FlashBlue && Level == FlashLevel) return;
  FlashRed = R, FlashGreen = G, FlashBlue = B, FlashLevel = Level;
  Changed(Update);
}

// Sets tone and flash together, so at most one recompute follows.
void TPrismColorControl::SetColor(int32_t R, int32_t G, int32_t B, int32_t S, int32_t FR, int32_t FG,
                                  int32_t FB, int32_t Level, bool Update) {
  R = ToneOf(R), G = ToneOf(G), B = ToneOf(B), S = ToneOf(S);
  FR = FlashOf(FR), FG = FlashOf(FG), FB = FlashOf(FB), Level = FlashWeightOf(Level);
  if (R == Red && G == Green && B == Blue && S == Saturation && FR == FlashRed && FG == FlashGreen &&
      FB == FlashBlue && Level == FlashLevel)
    return;
  Red = R, Green = G, Blue = B, Saturation = S;
  FlashRed = FR, FlashGreen = FG, FlashBlue = FB, FlashLevel = Level;
  Changed(Update);
}

// ---- TPrismSheet ----

TPrismSheet::TPrismSheet() { UpdatePalette(); }

// Negative sizes become 0. An unchanged size keeps the pixels; any other size replaces them with
// Width * Height zero indices.
void TPrismSheet::SetSize(int32_t W, int32_t H) {
  W = std::max(W, 0), H = std::max(H, 0);
  if (W == Width_ && H == Height_) return;
  Width_ = W, Height_ = H;
  Pixels.assign(size_t(W) * H, 0);
}

void TPrismSheet::FreePixels() {
  Pixels = {};
  Width_ = Height_ = 0;
}

// Keeps the size but zeros pixels, palette and both colour tables directly, so until the next
// UpdatePalette every index draws as colour 0 whatever the tone, flash and brightness.
void TPrismSheet::Clear() {
  std::fill(Pixels.begin(), Pixels.end(), 0);
  Palette.fill({});
  ColorTable.fill(0);
  ColorPlanes.fill(0);
}

// Indices outside 0..255 are ignored. The colour table is not rebuilt here, so callers set entries
// and then call UpdatePalette once.
void TPrismSheet::SetPaletteEntry(int Index, uint8_t R, uint8_t G, uint8_t B) {
  if (Index < 0 || Index > 255) return;
  Palette[Index].Red = R, Palette[Index].Green = G, Palette[Index].Blue = B;
}

void TPrismSheet::UpdatePalette() {
  // The two controls' tones add around 100: 150 and 80 combine to 130, clamped to 0..200.
  const int32_t ToneR = CombinedTone(Color1.Red, Color2.Red), ToneG = CombinedTone(Color1.Green, Color2.Green),
                ToneB = CombinedTone(Color1.Blue, Color2.Blue),
                Saturation = CombinedTone(Color1.Saturation, Color2.Saturation);
  for (int I = 0; I < 256; ++I) {
    // Drops the low bits to reach 5-6-5 depth; 255 becomes 31 for red and blue and 63 for green.
    Rgb565 C{Palette[I].Red >> 3, Palette[I].Green >> 2, Palette[I].Blue >> 3};
    C = ApplySaturation(C, Saturation);
    C = {ScaleChannel(C.R, ToneR, 31), ScaleChannel(C.G, ToneG, 63), ScaleChannel(C.B, ToneB, 31)};
    // Color1's flash is mixed first and Color2's over it; brightness comes afterwards, so it
    // scales the flash colours too.
    C = ApplyFlash(ApplyFlash(C, Color1), Color2);
    C = {ScaleChannel(C.R, Brightness, MaxChannel.R), ScaleChannel(C.G, Brightness, MaxChannel.G),
         ScaleChannel(C.B, Brightness, MaxChannel.B)};
    // Out-of-range settings (a flash colour above 31, say) must not spill into a neighbour.
    ColorTable[I] = uint16_t((Clamp(C.R, 31) << 11) | (Clamp(C.G, 63) << 5) | Clamp(C.B, 31));
  }
  SplitColorPlanes();
}

void TPrismSheet::SplitColorPlanes() {
  for (int I = 0; I < 256; ++I) {
    ColorPlanes[I] = uint8_t(ColorTable[I]);
    ColorPlanes[256 + I] = uint8_t(ColorTable[I] >> 8);
  }
}

// Entry 0 keeps its colour, and rotated entries get a fourth field of 0 from FromHsv. A turn of 0
// skips the conversion but still rebuilds the table. Example: Degrees = -30 on a hue of 10 gives
// -20 % 360 = -20, then 340.
void TPrismSheet::RotateHue(int32_t Degrees) {
  if (Degrees != 0) {
    for (int I = 1; I < 256; ++I) {
      HueInput In = ToHsv(Palette[I]);
      // A negative turn is the same turn the other way round, never a grey palette.
      int32_t H = int32_t(std::nearbyint(Degrees + In.H)) % 360;
      if (H < 0) H += 360;
      Palette[I] = FromHsv(In.V, In.S, H);
    }
  }
  UpdatePalette();
}

void TPrismSheet::AssignPixels(const TPrismBitmap& Bitmap, TPoint Offset) {
  // Columns and rows of the image that fall outside it (a negative or too large offset) are
  // simply not copied.
  int32_t FirstX = std::max(0, -Offset.X), FirstY = std::max(0, -Offset.Y);
  // Columns and Rows are exclusive ends in sheet coordinates. Offset.X = 3 on an image 10 wide and
  // a sheet 20 wide gives 7, so sheet columns 0..6 take image columns 3..9; Offset.X = -5 makes
  // FirstX 5, so sheet column 5 takes image column 0.
  int32_t Columns = std::min(int64_t(Bitmap.Width) - Offset.X, int64_t(Width_));
  int32_t Rows = std::min(int64_t(Bitmap.Height) - Offset.Y, int64_t(Height_));
  for (int32_t Y = FirstY; Y < Rows; ++Y)
    if (Columns > FirstX)
      std::memcpy(ScanLine(Y) + FirstX, Bitmap.ScanLine(Y + Offset.Y) + FirstX + Offset.X, size_t(Columns - FirstX));
}

void TPrismSheet::AssignBitmap(const TPrismBitmap& Bitmap, TPoint Offset) {
  // With AutoSize the sheet is resized first, which zeros the pixels on any size change; without
  // it, pixels the image does not cover keep their old values. The palette is replaced whole and
  // the table recomputed.
  if (Bitmap.BitsPerPixel != 8) throw EInvalidGraphic("An image format is illegal");
  if (AutoSize) SetSize(Bitmap.Width, Bitmap.Height);
  AssignPixels(Bitmap, Offset);
  Palette = Bitmap.Palette;
  UpdatePalette();
}

namespace {

// Clears the sheet before running Loader, so a failed load leaves zeroed pixels and colour table;
// a std::exception is rethrown only with RaiseErrors and is otherwise swallowed.
template <class Load>
void LoadGuarded(TPrismSheet& Sheet, bool RaiseErrors, Load&& Loader) {
  Sheet.Clear();
  try {
    Loader();
  } catch (const std::exception&) {
    if (RaiseErrors) throw;
  }
}

}  // namespace

void TPrismSheet::LoadFromFile(const std::string& FileName, TPoint Offset, bool RaiseErrors) {
  LoadGuarded(*this, RaiseErrors, [&] {
    // An empty file name leaves the sheet cleared without an error.
    if (!FileName.empty()) AssignBitmap(LoadImageFile(FileName), Offset);
  });
}

void TPrismSheet::LoadXyzData(std::span<const uint8_t> Data, bool RaiseErrors) {
  LoadGuarded(*this, RaiseErrors, [&] { AssignBitmap(DecodeXyz(Data)); });
}

TPrismBitmap TPrismSheet::ToBitmap() const {
  TPrismBitmap Bitmap;
  // The copy takes palette and pixels as they are, without the tone or flash effects.
  Bitmap.Width = Width_, Bitmap.Height = Height_, Bitmap.BitsPerPixel = 8;
  Bitmap.Palette = Palette;
  Bitmap.Pixels = Pixels;
  return Bitmap;
}

void TPrismSheet::Mirror() {
  // Reverses each row, flipping the picture left to right.
  for (int32_t Y = 0; Y < Height_; ++Y) std::reverse(ScanLine(Y), ScanLine(Y) + Width_);
}

namespace {

bool Inside(const TRect& R, int32_t W, int32_t H) {
  return R.Left >= 0 && R.Top >= 0 && R.Right <= W && R.Bottom <= H;
}

TRect ClipToSheet(const TRect& R, int32_t W, int32_t H) {
  return {std::max(R.Left, 0), std::max(R.Top, 0), std::min(R.Right, W), std::min(R.Bottom, H)};
}

}  // namespace

// Areas of different size never match; equal-sized empty areas always do, wherever they lie.
bool TPrismSheet::SameArea(const TRect& R1, const TRect& R2) const {
  if (R1.Width() != R2.Width() || R1.Height() != R2.Height()) return false;
  if (R1.Height() <= 0 || R1.Width() <= 0) return true;
  // Areas reaching outside the sheet hold no bytes to compare; they never match.
  if (!Inside(R1, Width_, Height_) || !Inside(R2, Width_, Height_)) return false;
  for (int32_t Y = 0; Y < R1.Height(); ++Y)
    if (std::memcmp(ScanLine(R1.Top + Y) + R1.Left, ScanLine(R2.Top + Y) + R2.Left, size_t(R1.Width())) != 0)
      return false;
  return true;
}

template <class Test>
bool TPrismSheet::EveryPixel(const TRect& R, Test&& Check) const {
  // Only the part inside the sheet is tested; an area wholly outside passes every test, so it
  // counts as both empty and full.
  TRect C = ClipToSheet(R, Width_, Height_);
  for (int32_t Y = C.Top; Y < C.Bottom; ++Y)
    for (int32_t X = C.Left; X < C.Right; ++X)
      if (!Check(ScanLine(Y)[X])) return false;
  return true;
}

bool TPrismSheet::IsAreaEmpty(const TRect& R) const {
  return EveryPixel(R, [](uint8_t Index) { return Index == 0; });
}

// Full means no pixel in the area holds index 0.
bool TPrismSheet::IsAreaFull(const TRect& R) const {
  return EveryPixel(R, [](uint8_t Index) { return Index != 0; });
}

void TPrismSheet::FillArea(const TRect& R, uint8_t Index) {
  // Clipped like EveryPixel; parts outside the sheet are skipped.
  TRect C = ClipToSheet(R, Width_, Height_);
  for (int32_t Y = C.Top; Y < C.Bottom; ++Y)
    if (C.Right > C.Left) std::memset(ScanLine(Y) + C.Left, Index, size_t(C.Right - C.Left));
}

namespace {

// Eight bytes at a time: a byte's high bit of Marked is set exactly when the byte is not 0, and
// that bit widened to the whole byte selects the source byte. Rows of two different sheets
// never overlap. This select is most of the cost of a window's scroll step.
void CopyNonZeroBytes(uint8_t* To, const uint8_t* From, size_t Count) {
  constexpr uint64_t Low7 = 0x7f7f7f7f7f7f7f7full, High = 0x8080808080808080ull;
  size_t I = 0;
  for (; I + 8 <= Count; I += 8) {
    uint64_t Source, Target;
    std::memcpy(&Source, From + I, 8);
    std::memcpy(&Target, To + I, 8);
    // Adding 0x7f to a byte's low seven bits sets its high bit exactly when they are not all zero
    // and cannot carry into the next byte; OR-ing Source adds bytes whose own high bit is set.
    const uint64_t Marked = (((Source & Low7) + Low7) | Source) & High;
    // Each marked byte becomes 0x01, and multiplying by 0xff turns it into 0xff without carries
    // between bytes.
    const uint64_t Select = (Marked >> 7) * 0xff;
    Target = (Target & ~Select) | (Source & Select);
    std::memcpy(To + I, &Target, 8);
  }
  // The last Count % 8 bytes take the same select one at a time.
  for (; I < Count; ++I) To[I] = From[I] ? From[I] : To[I];
}

}  // namespace

void TPrismSheet::CopyFrom(int32_t ToX, int32_t ToY, const TRect& SourceRect, const TPrismSheet& Source) {
  int64_t X = ToX, Y = ToY, SX = SourceRect.Left, SY = SourceRect.Top;
  int64_t W = Extent(SourceRect.Left, SourceRect.Right), H = Extent(SourceRect.Top, SourceRect.Bottom);
  // ClipCopy moves source and destination positions together, so afterwards every row read and
  // written lies inside both sheets.
  ClipCopy(X, Y, SX, SY, W, H, Source.Width(), Source.Height(), Width_, Height_);
  if (W <= 0 || H <= 0) return;
  for (int32_t Py = 0; Py < H; ++Py) {
    const uint8_t* From = Source.ScanLine(int32_t(SY) + Py) + SX;
    uint8_t* To = ScanLine(int32_t(Y) + Py) + X;
    // An opaque source copies rows whole; memmove stays correct when Source is this sheet and the
    // areas overlap.
    if (!Source.Transparent) {
      std::memmove(To, From, size_t(W));
      continue;
    }
    // CopyNonZeroBytes relies on rows that do not overlap, so a transparent copy within one sheet
    // selects byte by byte instead. Index 0 is skipped on both paths.
    if (&Source != this) {
      CopyNonZeroBytes(To, From, size_t(W));
      continue;
    }
    for (int32_t Px = 0; Px < W; ++Px) To[Px] = From[Px] ? From[Px] : To[Px];
  }
}
