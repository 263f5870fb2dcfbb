/*
 * An 8-bit canvas of palette indices for the demo's generated art, with the noise and dithering
 * helpers the drawings share. Every drawing method ends in Put, one pixel at a time, so shapes can
 * be layered in any order and later calls paint over earlier ones. Outline and RimLight first read
 * the whole area, then write, so their result does not depend on scan order. ToBitmap hands the
 * finished pixels to the graphics side with the demo palette. Noise hashes coordinates,
 * SmoothNoise blends it into tiling value noise, and DitherTone splits a fractional shade between
 * two neighbouring ramp tones with a 4x4 Bayer pattern.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

// Pixels are stored row by row, and the size is computed in size_t so the product does not
// overflow int.
TCanvas::TCanvas(int Width, int Height, uint8_t Fill)
    : Width_(Width), Height_(Height), Pixels_(size_t(Width) * size_t(Height), Fill) {}

void TCanvas::FillRect(int X, int Y, int W, int H, uint8_t Color) {
  for (int Py = Y; Py < Y + H; ++Py)
    for (int Px = X; Px < X + W; ++Px) Put(Px, Py, Color);
}

// Four one-pixel strips; corners are written twice, which is harmless.
void TCanvas::FrameRect(int X, int Y, int W, int H, uint8_t Color) {
  FillRect(X, Y, W, 1, Color);
  FillRect(X, Y + H - 1, W, 1, Color);
  FillRect(X, Y, 1, H, Color);
  FillRect(X + W - 1, Y, 1, H, Color);
}

// Integer Bresenham with DY kept negative. Tracing (0,0) to (3,1) gives DX 3, DY -1 and error 2,
// and puts (0,0), (1,0), (2,1), (3,1).
void TCanvas::Line(int X0, int Y0, int X1, int Y1, uint8_t Color) {
  const int DX = std::abs(X1 - X0), DY = -std::abs(Y1 - Y0);
  const int SX = X0 < X1 ? 1 : -1, SY = Y0 < Y1 ? 1 : -1;
  int Error = DX + DY;
  for (;;) {
    Put(X0, Y0, Color);
    if (X0 == X1 && Y0 == Y1) return;
    const int E2 = 2 * Error;
    if (E2 >= DY) Error += DY, X0 += SX;
    if (E2 <= DX) Error += DX, Y0 += SY;
  }
}

// A pixel is filled when its centre, at +0.5, lies inside the unit ellipse. A zero or negative
// radius draws nothing.
void TCanvas::FillEllipse(double CX, double CY, double RX, double RY, uint8_t Color) {
  if (RX <= 0 || RY <= 0) return;
  for (int Y = int(std::floor(CY - RY)); Y <= int(std::ceil(CY + RY)); ++Y)
    for (int X = int(std::floor(CX - RX)); X <= int(std::ceil(CX + RX)); ++X) {
      const double U = (X + 0.5 - CX) / RX, V = (Y + 0.5 - CY) / RY;
      if (U * U + V * V <= 1.0) Put(X, Y, Color);
    }
}

// Scanline fill with the even-odd rule: edges are cut at each row's pixel centre, and the sorted
// crossings pair into spans.
void TCanvas::FillPolygon(const std::vector<TPointF>& Points, uint8_t Color) {
  if (Points.size() < 3) return;
  double Top = Points[0].Y, Bottom = Points[0].Y;
  for (const TPointF& P : Points) Top = std::min(Top, P.Y), Bottom = std::max(Bottom, P.Y);
  for (int Y = int(std::floor(Top)); Y <= int(std::ceil(Bottom)); ++Y) {
    const double SY = Y + 0.5;
    std::vector<double> Crossings;
    for (size_t I = 0; I < Points.size(); ++I) {
      const TPointF& A = Points[I];
      const TPointF& B = Points[(I + 1) % Points.size()];
      // The half-open test skips horizontal edges, so there is never a division by zero, and it
      // counts a shared vertex once.
      if ((A.Y <= SY && B.Y > SY) || (B.Y <= SY && A.Y > SY))
        Crossings.push_back(A.X + (SY - A.Y) * (B.X - A.X) / (B.Y - A.Y));
    }
    std::sort(Crossings.begin(), Crossings.end());
    // Fills pixels whose centres fall in [left, right). Crossings 2.3 and 5.7 give pixels 2 to 5.
    for (size_t I = 0; I + 1 < Crossings.size(); I += 2)
      for (int X = int(std::ceil(Crossings[I] - 0.5)); X < int(std::ceil(Crossings[I + 1] - 0.5)); ++X)
        Put(X, Y, Color);
  }
}

void TCanvas::Paint(int X, int Y, int W, int H, const std::function<uint8_t(int, int)>& Paint) {
  for (int Py = Y; Py < Y + H; ++Py)
    for (int Px = X; Px < X + W; ++Px) Put(Px, Py, Paint(Px, Py));
}

void TCanvas::Recolor(int X, int Y, int W, int H,
                      const std::function<uint8_t(int, int, uint8_t)>& Recolor) {
  // Inside is checked before At reads the old colour.
  for (int Py = Y; Py < Y + H; ++Py)
    for (int Px = X; Px < X + W; ++Px)
      if (Inside(Px, Py)) Put(Px, Py, Recolor(Px, Py, At(Px, Py)));
}

// Treats the ellipse as a hemisphere. Z comes from the distance to the centre, and the dot product
// with the light vector, clamped to 0..1, picks a shade between Low and High. At the centre, Light
// is 0.52.
void TCanvas::ShadeEllipse(double CX, double CY, double RX, double RY, ERamp Ramp, int Low, int High) {
  if (RX <= 0 || RY <= 0) return;
  // Light from the upper left and a little toward the viewer.
  const double LX = -0.55, LY = -0.65, LZ = 0.52;
  for (int Y = int(std::floor(CY - RY)); Y <= int(std::ceil(CY + RY)); ++Y)
    for (int X = int(std::floor(CX - RX)); X <= int(std::ceil(CX + RX)); ++X) {
      const double U = (X + 0.5 - CX) / RX, V = (Y + 0.5 - CY) / RY;
      const double R2 = U * U + V * V;
      if (R2 > 1.0) continue;
      const double Z = std::sqrt(1.0 - R2);
      const double Light = std::clamp(U * LX + V * LY + Z * LZ, 0.0, 1.0);
      Put(X, Y, DitherTone(Ramp, X, Y, Low + (High - Low) * Light));
    }
}

// Only clear pixels next to a pixel in the rectangle that is neither clear nor Color are marked.
// Collecting the marks first stops the new outline from feeding itself within the same pass.
void TCanvas::Outline(int X, int Y, int W, int H, uint8_t Color) {
  std::vector<std::pair<int, int>> Marks;
  for (int Py = Y; Py < Y + H; ++Py)
    for (int Px = X; Px < X + W; ++Px) {
      if (At(Px, Py) != Clear) continue;
      auto Solid = [&](int NX, int NY) {
        if (NX < X || NY < Y || NX >= X + W || NY >= Y + H) return false;
        const uint8_t C = At(NX, NY);
        return C != Clear && C != Color;
      };
      if (Solid(Px - 1, Py) || Solid(Px + 1, Py) || Solid(Px, Py - 1) || Solid(Px, Py + 1))
        Marks.emplace_back(Px, Py);
    }
  for (auto [MarkX, MarkY] : Marks) Put(MarkX, MarkY, Color);
}

// Works from a full copy, so brightened pixels do not change their neighbours' tests. Clear and
// Ink both count as open.
void TCanvas::RimLight(int X, int Y, int W, int H) {
  const TCanvas Before = *this;
  for (int Py = Y; Py < Y + H; ++Py)
    for (int Px = X; Px < X + W; ++Px) {
      const uint8_t C = Before.At(Px, Py);
      if (ShadeOf(C) < 0) continue;
      const bool OpenAbove = Before.At(Px - 1, Py) == Clear || Before.At(Px, Py - 1) == Clear ||
                             Before.At(Px - 1, Py) == Ink || Before.At(Px, Py - 1) == Ink;
      const bool OpenBelow = Before.At(Px + 1, Py) == Clear || Before.At(Px, Py + 1) == Clear ||
                             Before.At(Px + 1, Py) == Ink || Before.At(Px, Py + 1) == Ink;
      // A pixel open only toward the upper left rises one shade, and one open only toward the
      // lower right drops one. A pixel open on both sides, or on neither, is left as it is.
      if (OpenAbove && !OpenBelow) Put(Px, Py, Tone(RampOf(C), ShadeOf(C) + 1));
      else if (OpenBelow && !OpenAbove) Put(Px, Py, Tone(RampOf(C), ShadeOf(C) - 1));
    }
}

void TCanvas::Art(int X, int Y, const std::vector<std::string_view>& Rows,
                  const std::map<char, uint8_t>& Key, bool Mirror) {
  for (size_t Row = 0; Row < Rows.size(); ++Row) {
    const std::string_view Line = Rows[Row];
    for (size_t Col = 0; Col < Line.size(); ++Col) {
      const char C = Line[Col];
      // Mirroring flips each row within its own length, so rows of different lengths flip around
      // different axes.
      const int PX = Mirror ? X + int(Line.size()) - 1 - int(Col) : X + int(Col);
      // Characters missing from Key leave the pixel untouched.
      if (auto Found = Key.find(C); Found != Key.end()) Put(PX, Y + int(Row), Found->second);
    }
  }
}

void TCanvas::Blit(const TCanvas& Source, int SX, int SY, int W, int H, int DX, int DY, bool Mirror,
                   bool SkipClear) {
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) {
      // Mirror reads the source columns from the right edge of the W-wide block.
      const uint8_t C = Source.At(SX + (Mirror ? W - 1 - X : X), SY + Y);
      if (SkipClear && C == Clear) continue;
      Put(DX + X, DY + Y, C);
    }
}

TPrismBitmap TCanvas::ToBitmap() const {
  TPrismBitmap Bitmap;
  Bitmap.Allocate(Width_, Height_, 8);
  Bitmap.Palette = DemoPalette();
  Bitmap.Pixels = Pixels_;
  return Bitmap;
}

int Noise(int X, int Y, int Seed) {
  // The unsigned arithmetic wraps modulo 2^32, and the result is masked to 0..255.
  uint32_t H = uint32_t(X) * 374761393u + uint32_t(Y) * 668265263u + uint32_t(Seed) * 2246822519u;
  H = (H ^ (H >> 13)) * 1274126177u;
  H ^= H >> 16;
  return int(H & 255u);
}

// Value noise on a grid of Cell pixels, wrapped every Period/Cell cells so the pattern tiles, with
// at least one cell.
int SmoothNoise(int X, int Y, int Cell, int Period, int Seed) {
  const int Cells = std::max(1, Period / Cell);
  auto Wrap = [&](int V) { return ((V % Cells) + Cells) % Cells; };
  // Floors toward minus infinity for negative coordinates. With X -1 and Cell 8, CX is -1 and FX
  // is 0.875.
  const int CX = X >= 0 ? X / Cell : (X - Cell + 1) / Cell;
  const int CY = Y >= 0 ? Y / Cell : (Y - Cell + 1) / Cell;
  const double FX = double(X - CX * Cell) / Cell, FY = double(Y - CY * Cell) / Cell;
  auto Corner = [&](int DX, int DY) { return double(Noise(Wrap(CX + DX), Wrap(CY + DY), Seed)); };
  // Smoothstep easing, so the blend has no visible creases at cell borders.
  auto Ease = [](double T) { return T * T * (3 - 2 * T); };
  const double SX = Ease(FX), SY = Ease(FY);
  const double Top = Corner(0, 0) + (Corner(1, 0) - Corner(0, 0)) * SX;
  const double Bottom = Corner(0, 1) + (Corner(1, 1) - Corner(0, 1)) * SX;
  return int(Top + (Bottom - Top) * SY);
}

bool Dither(int X, int Y, int Level) {
  static constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // Level 0 is never set and 16 is always set. Level 8 sets half of each 4x4 block.
  return Bayer[Y & 3][X & 3] < Level;
}

// Shade 3.25 gives Base 3 and Fraction 4, so 4 pixels of every 4x4 block take tone 4 and the rest
// take tone 3.
uint8_t DitherTone(ERamp Ramp, int X, int Y, double Shade) {
  const int Base = int(std::floor(Shade));
  const int Fraction = int((Shade - Base) * 16.0);
  return Tone(Ramp, Dither(X, Y, Fraction) ? Base + 1 : Base);
}
