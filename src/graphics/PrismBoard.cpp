#include "graphics/PrismBoard.h"

#include "graphics/PrismBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

TPixelRule RuleOf(const TPrismSheet& Sheet) {
  return {Sheet.ColorTable.data(), Sheet.ColorPlanes.data(), Sheet.Transparent, std::clamp(Sheet.Opacity, 0, 255)};
}

// Calls Body<Keyed, Blended>(Colors, W) with the sheet's rule fixed at compile time, so that the
// per-pixel loops of the transforms carry no rule tests.
template <class Body>
void WithRule(const TPrismSheet& Sheet, Body&& Run) {
  TPixelRule Rule = RuleOf(Sheet);
  uint32_t W = uint32_t(Rule.Opacity) + 1;
  bool Blended = Rule.Opacity < 255;
  if (Rule.Keyed)
    Blended ? Run.template operator()<true, true>(Rule.Colors, W) : Run.template operator()<true, false>(Rule.Colors, W);
  else
    Blended ? Run.template operator()<false, true>(Rule.Colors, W) : Run.template operator()<false, false>(Rule.Colors, W);
}

uint8_t BrightChannel(uint8_t C, int32_t B) {
  if (B < 100) return uint8_t(std::max(0, C * B / 100));
  if (B > 100) return uint8_t(std::min(255, C + (B - 100) * (255 - C) / 100));
  return C;
}

// Trunc toward zero into 32 bits. Values beyond the 64-bit range (a zoom near zero) saturate;
// the low 32 bits are kept, as fixed-point steps wrap.
int32_t TruncWrap(double Value) {
  if (std::isnan(Value)) return 0;
  constexpr double Limit = 9.2e18;
  int64_t Whole = int64_t(std::clamp(std::trunc(Value), -Limit, Limit));
  return int32_t(uint32_t(uint64_t(Whole)));
}

// Trunc toward zero for coordinates, saturating at the 32-bit range.
int32_t TruncCoord(double Value) {
  if (std::isnan(Value)) return 0;
  return int32_t(std::clamp(std::trunc(Value), -2.0e9, 2.0e9));
}

// Extents of zoomed and waved pictures are worked out in 64 bits: a zoom of 10^8 spans more
// than the 32-bit range and must still map the board's pixels onto the right source pixels.
// Beyond 2^53 a double holds no exact integer, and such a picture is far off the board anyway.
constexpr double WideLimit = 9007199254740992.0;

int64_t TruncWide(double Value) {
  if (std::isnan(Value)) return 0;
  return int64_t(std::clamp(std::trunc(Value), -WideLimit, WideLimit));
}

int64_t RoundWide(double Value) {
  if (std::isnan(Value)) return 0;
  return int64_t(std::clamp(std::nearbyint(Value), -WideLimit, WideLimit));
}

// The part of SourceRect that lies on the sheet; transforms never read outside it.
TRect ReadableArea(const TRect& SourceRect, const TPrismSheet& Sheet) {
  return {std::max(SourceRect.Left, 0), std::max(SourceRect.Top, 0), std::min(SourceRect.Right, Sheet.Width()),
          std::min(SourceRect.Bottom, Sheet.Height())};
}

// Walks min(Cap, floor(Numerator * i / Denominator)) for i = First, First + 1, ... with one
// division at the start (all values non-negative, Denominator above 0): the wave's source
// columns, without a table as wide as the picture, which may be billions of pixels wide. The
// value never falls, so once it reaches Cap it stays there and the stepping stops.
class TRatioStepper {
 public:
  TRatioStepper(int64_t Numerator, int64_t Denominator, int64_t First, int64_t Cap)
      : D_(Denominator), StepQ_(Numerator / Denominator), StepR_(Numerator % Denominator), Limit_(Cap) {
    const __int128 Product = __int128(Numerator) * First;
    const __int128 Quotient = Product / D_;
    Q_ = Quotient >= Limit_ ? Limit_ : int64_t(Quotient);
    R_ = int64_t(Product % D_);
  }
  int64_t Next() {
    const int64_t Value = Q_;
    if (Q_ < Limit_) {
      Q_ += StepQ_, R_ += StepR_;
      if (R_ >= D_) R_ -= D_, ++Q_;
      Q_ = std::min(Q_, Limit_);
    }
    return Value;
  }

 private:
  int64_t D_, StepQ_, StepR_, Limit_, Q_, R_;
};

}  // namespace

void TPrismBoard::SetSize(int32_t W, int32_t H) {
  W = std::max(W, 0), H = std::max(H, 0);
  if (W != Width_ || H != Height_) {
    Bitmap_ = std::make_unique_for_overwrite<uint16_t[]>(size_t(W) * size_t(H));
    Width_ = W, Height_ = H;
    Pitch_ = H >= 2 ? W * 2 : 0;
  }
  Clear();
}

void TPrismBoard::Clear() {
  if (Bitmap_) std::memset(Bitmap_.get(), 0, PixelCount() * sizeof(uint16_t));
}

void TPrismBoard::SyncBrightness(TPrismSheet& Sheet) const {
  if (Sheet.Brightness == Brightness) return;
  Sheet.Brightness = Brightness;
  Sheet.UpdatePalette();
}

void TPrismBoard::FillRect(const TRect& Rect, TPrismRgb Color) {
  uint16_t Word = uint16_t((BrightChannel(Color.Red, Brightness) >> 3) << 11 |
                           (BrightChannel(Color.Green, Brightness) >> 2) << 5 | BrightChannel(Color.Blue, Brightness) >> 3);
  int32_t Left = std::max(Rect.Left, 0), Right = std::min(Rect.Right, Width_);
  for (int32_t Y = std::max(Rect.Top, 0); Y < std::min(Rect.Bottom, Height_); ++Y)
    if (Right > Left) std::fill(ScanLine(Y) + Left, ScanLine(Y) + Right, Word);
}

void TPrismBoard::CopyFrom(int32_t ToX, int32_t ToY, const TRect& SourceRect, const TPrismBoard& Source) {
  int64_t X = ToX, Y = ToY, SX = SourceRect.Left, SY = SourceRect.Top;
  int64_t W = Extent(SourceRect.Left, SourceRect.Right), H = Extent(SourceRect.Top, SourceRect.Bottom);
  ClipCopy(X, Y, SX, SY, W, H, Source.Width(), Source.Height(), Width_, Height_);
  if (W <= 0 || H <= 0) return;
  // memmove: a board may copy within itself.
  for (int32_t Py = 0; Py < H; ++Py) {
    int32_t Row = (&Source == this && Y > SY) ? int32_t(H) - 1 - Py : Py;
    std::memmove(ScanLine(int32_t(Y) + Row) + X, Source.ScanLine(int32_t(SY) + Row) + SX, size_t(W) * 2);
  }
}

void TPrismBoard::Draw(int32_t X, int32_t Y, const TRect& SourceRect, TPrismSheet& Sheet) { DrawAt(X, Y, SourceRect, Sheet); }

void TPrismBoard::DrawAt(int64_t X, int64_t Y, const TRect& SourceRect, TPrismSheet& Sheet) {
  SyncBrightness(Sheet);
  int64_t SX = SourceRect.Left, SY = SourceRect.Top;
  int64_t W = Extent(SourceRect.Left, SourceRect.Right), H = Extent(SourceRect.Top, SourceRect.Bottom);
  ClipCopy(X, Y, SX, SY, W, H, Sheet.Width(), Sheet.Height(), Width_, Height_);
  if (W <= 0 || H <= 0) return;
  BlitRows({ScanLine(int32_t(Y)) + X, Width_, Sheet.ScanLine(int32_t(SY)) + SX, Sheet.Width(), int32_t(W), int32_t(H)},
           RuleOf(Sheet));
}

void TPrismBoard::StretchDraw(const TRect& DestRect, TPrismSheet& Sheet, const TRect& SourceRect) {
  StretchTo(DestRect.Left, DestRect.Top, DestRect.Right, DestRect.Bottom, Sheet, SourceRect);
}

void TPrismBoard::StretchTo(int64_t DL, int64_t DT, int64_t DR, int64_t DB, TPrismSheet& Sheet, const TRect& SourceRect) {
  const int64_t DW = DR - DL, DH = DB - DT;
  const int64_t SW = Extent(SourceRect.Left, SourceRect.Right), SH = Extent(SourceRect.Top, SourceRect.Bottom);
  if (DW == SW && DH == SH) {
    DrawAt(DL, DT, SourceRect, Sheet);
    return;
  }
  SyncBrightness(Sheet);
  // An empty or inverted rectangle on either side has no pixels to map (and, for the
  // destination, nothing to divide by); an empty source would otherwise smear the column
  // or row just past it over the whole destination.
  if (DW <= 0 || DH <= 0 || SW <= 0 || SH <= 0) return;
  int64_t SX = SourceRect.Left, SY = SourceRect.Top, CSW = SW, CSH = SH;
  int64_t DX = DL, DY = DT, CDW = DW, CDH = DH;
  ClipAxisScaled(SX, CSW, DX, CDW, Sheet.Width());
  ClipAxisScaled(SY, CSH, DY, CDH, Sheet.Height());
  ClipAxisScaled(DX, CDW, SX, CSW, Width_);
  ClipAxisScaled(DY, CDH, SY, CSH, Height_);
  if (CSW < 0 || CSH == 0 || CDW <= 0 || CDH <= 0) return;
  // The proportional clip can round one pixel past the picture; such pixels are not drawn.
  const int32_t FirstX = int32_t(std::clamp<int64_t>(DX, 0, Width_)), EndX = int32_t(std::clamp<int64_t>(DX + CDW, 0, Width_));
  const int32_t FirstY = int32_t(std::clamp<int64_t>(DY, 0, Height_)), EndY = int32_t(std::clamp<int64_t>(DY + CDH, 0, Height_));
  if (EndX <= FirstX || EndY <= FirstY) return;
  // The source column of each board column rises with it, so the columns inside the picture
  // are one run. Each board row gathers its source pixels in board order once (rows repeated
  // by the zoom reuse them) and goes to the row kernels like a plain copy.
  const auto ColumnOf = [&](int32_t X) { return SourceRect.Left + MulDiv(X - DL, SW, DW); };
  const auto Inside = [&](int32_t X) { return uint64_t(ColumnOf(X)) < uint64_t(Sheet.Width()); };
  int32_t RunFirst = FirstX, RunEnd = EndX;
  while (RunFirst < RunEnd && !Inside(RunFirst)) ++RunFirst;
  while (RunEnd > RunFirst && !Inside(RunEnd - 1)) --RunEnd;
  if (RunFirst >= RunEnd) return;
  std::vector<int32_t> Columns(static_cast<size_t>(RunEnd - RunFirst));
  for (int32_t X = RunFirst; X < RunEnd; ++X) Columns[size_t(X - RunFirst)] = int32_t(ColumnOf(X));
  std::vector<uint8_t> Gathered(Columns.size());
  const TPixelRule Rule = RuleOf(Sheet);
  int64_t GatheredRow = -1;
  for (int32_t Y = FirstY; Y < EndY; ++Y) {
    const int64_t Row = SourceRect.Top + MulDiv(Y - DT, SH, DH);
    if (Row < 0 || Row >= Sheet.Height()) continue;
    if (Row != GatheredRow) {
      const uint8_t* Source = Sheet.ScanLine(int32_t(Row));
      for (size_t I = 0; I < Columns.size(); ++I) Gathered[I] = Source[Columns[I]];
      GatheredRow = Row;
    }
    BlitRows({ScanLine(Y) + RunFirst, Width_, Gathered.data(), ptrdiff_t(Gathered.size()), int32_t(Gathered.size()), 1}, Rule);
  }
}

void TPrismBoard::DrawZoom(int32_t CX, int32_t CY, double Zoom, double HalfHeight, double HalfWidth,
                           const TRect& SourceRect, TPrismSheet& Sheet) {
  if (Zoom == 1.0) {
    DrawAt(RoundWide(CX - HalfWidth), RoundWide(CY - HalfHeight), SourceRect, Sheet);
    return;
  }
  StretchTo(RoundWide(CX - Zoom * HalfWidth), RoundWide(CY - Zoom * HalfHeight), RoundWide(CX + Zoom * HalfWidth),
            RoundWide(CY + Zoom * HalfHeight), Sheet, SourceRect);
}

void TPrismBoard::DrawRotate(int32_t CX, int32_t CY, double Zoom, uint8_t Angle, double OriginY, double OriginX,
                             const TRect& SourceRect, TPrismSheet& Sheet) {
  if (!(Zoom > 0)) return;
  SyncBrightness(Sheet);
  const double S = SinTable[Angle], C = CosTable[Angle];
  const double W = double(Extent(SourceRect.Left, SourceRect.Right)), H = double(Extent(SourceRect.Top, SourceRect.Bottom));
  const int32_t X0 = TruncCoord(CX - Zoom * (OriginX * C - OriginY * S)), Y0 = TruncCoord(CY - Zoom * (OriginX * S + OriginY * C));
  const int32_t X1 = TruncCoord(Zoom * W * C + X0), Y1 = TruncCoord(Zoom * W * S + Y0);
  const int32_t X2 = TruncCoord(X0 - Zoom * H * S), Y2 = TruncCoord(Zoom * H * C + Y0);
  const int32_t X3 = TruncCoord(Zoom * W * C + X2), Y3 = TruncCoord(Zoom * W * S + Y2);
  const int32_t Left = std::max({0, std::min({X0, X1, X2, X3})}), Right = std::min({Width_, std::max({X0, X1, X2, X3})});
  const int32_t Top = std::max({0, std::min({Y0, Y1, Y2, Y3})}), Bottom = std::min({Height_, std::max({Y0, Y1, Y2, Y3})});
  if (Right <= Left || Bottom <= Top) return;
  const uint32_t DU = uint32_t(TruncWrap(C * 65536 / Zoom)), DV = uint32_t(TruncWrap(-S * 65536 / Zoom));
  const TRect Area = ReadableArea(SourceRect, Sheet);
  // Unsigned compares test both ends of the area at once.
  const uint32_t AreaW = uint32_t(std::max<int64_t>(0, Extent(Area.Left, Area.Right)));
  const uint32_t AreaH = uint32_t(std::max<int64_t>(0, Extent(Area.Top, Area.Bottom)));
  WithRule(Sheet, [&]<bool Keyed, bool Blended>(const uint16_t* Colors, uint32_t Weight) {
    for (int32_t Y = Top; Y < Bottom; ++Y) {
      const double DX = double(Left) - CX, DY = double(Y) - CY;
      uint32_t U = uint32_t(TruncWrap(((DX * C + DY * S) / Zoom + OriginX + SourceRect.Left) * 65536));
      uint32_t V = uint32_t(TruncWrap(((-S * DX + DY * C) / Zoom + OriginY + SourceRect.Top) * 65536));
      uint16_t* Dest = ScanLine(Y);
      for (int32_t X = Left; X < Right; ++X, U += DU, V += DV) {
        const uint32_t SX = (U >> 16) - uint32_t(Area.Left), SY = (V >> 16) - uint32_t(Area.Top);
        if (SX < AreaW && SY < AreaH)
          PlotPixel<Keyed, Blended>(Dest[X], Sheet.ScanLine(int32_t(SY) + Area.Top)[SX + Area.Left], Colors, Weight);
      }
    }
  });
}

void TPrismBoard::DrawWave(int32_t CX, int32_t CY, double Zoom, int32_t Phase, int32_t Period, int32_t Amplitude,
                           double HalfHeight, double HalfWidth, const TRect& SourceRect, TPrismSheet& Sheet) {
  if (Period <= 0) return;
  SyncBrightness(Sheet);
  const int64_t Left = CX - TruncWide(HalfWidth * Zoom), Top = CY - TruncWide(HalfHeight * Zoom);
  const int64_t Right = CX + TruncWide(HalfWidth * Zoom), Bottom = CY + TruncWide(HalfHeight * Zoom);
  const int64_t SW = Extent(SourceRect.Left, SourceRect.Right), SH = Extent(SourceRect.Top, SourceRect.Bottom);
  const int64_t DW = TruncWide(Zoom * double(SW)), DH = TruncWide(Zoom * double(SH));
  if (Right <= Left || Bottom <= Top || SW <= 0 || DW <= 0) return;
  int64_t SY = SourceRect.Top, CSH = SH, DY = Top, CDH = DH;
  ClipAxisScaled(SY, CSH, DY, CDH, Sheet.Height());
  ClipAxisScaled(DY, CDH, SY, CSH, Height_);
  if (CSH <= 0 || CDH <= 0) return;
  WithRule(Sheet, [&]<bool Keyed, bool Blended>(const uint16_t* Colors, uint32_t W) {
    // After clipping, DY + CDH lies inside the board, so this loop is at most its height.
    for (int64_t J = 0; J < CDH; ++J) {
      const int64_t BoardY = DY + J;
      if (BoardY < 0 || BoardY >= Height_) continue;
      const int64_t Row = SY + std::min<int64_t>(CSH - 1, MulDiv(SH, J + DY - Top, Bottom - Top) + SourceRect.Top - SY);
      if (Row < 0 || Row >= Sheet.Height()) continue;
      const int64_t Step = MulDiv(J * 256, CSH, CDH) / Period;
      const int64_t Shift = TruncWide(SinTable[uint8_t(Phase + Step)] * Amplitude * Zoom);
      const int64_t Start = Left + Shift;
      const int64_t First = std::max<int64_t>(0, -Start), End = std::min<int64_t>(DW, Width_ - Start);
      if (First >= End) continue;
      const uint8_t* Source = Sheet.ScanLine(int32_t(Row));
      uint16_t* Dest = ScanLine(int32_t(BoardY)) + (Start + First);
      TRatioStepper Columns(SW, Right - Left, First, SW - 1);
      for (int64_t I = First; I < End; ++I, ++Dest) {
        const int64_t Column = SourceRect.Left + Columns.Next();
        if (uint64_t(Column) < uint64_t(Sheet.Width())) PlotPixel<Keyed, Blended>(*Dest, Source[Column], Colors, W);
      }
    }
  });
}
