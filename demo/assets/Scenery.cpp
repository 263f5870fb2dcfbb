// Full-screen pictures: the title and game-over screens, the two panoramas and the battle
// backdrops. All are opaque: none of them uses the clear index.
#include "Assets.h"
#include "PixelFont.h"
#include "Textures.h"

#include <cmath>
#include <numbers>

namespace {

struct TStop {
  // The row at which this stop's colour is reached.
  double Y;
  ERamp Ramp;
  double Shade;
};

// A vertical gradient through colour stops, dithered between the shades of each stop's ramp.
void Gradient(TCanvas& C, int Top, int Bottom, const std::vector<TStop>& Stops) {
  C.Paint(0, Top, C.Width(), Bottom - Top, [&](int X, int Y) {
    size_t I = 0;
    while (I + 1 < Stops.size() && Stops[I + 1].Y <= Y) ++I;
    const TStop& A = Stops[I];
    const TStop& B = I + 1 < Stops.size() ? Stops[I + 1] : Stops[I];
    const double T = B.Y > A.Y ? std::clamp((Y - A.Y) / (B.Y - A.Y), 0.0, 1.0) : 0.0;
    // Between stops of different ramps, dither from one ramp to the other.
    if (A.Ramp != B.Ramp) return Dither(X, Y, int(T * 16)) ? Tone(B.Ramp, int(B.Shade)) : Tone(A.Ramp, int(A.Shade));
    // Same ramp: the shade is interpolated. The sky panorama at row 120 gets 3 + 3 × 0.5 = 4.5.
    return DitherTone(A.Ramp, X, Y, A.Shade + (B.Shade - A.Shade) * T);
  });
}

// A ridge line: everything below Base - noise height is filled; Period makes it wrap.
void Ridge(TCanvas& C, int Base, int Height, int Cell, int Seed, const std::function<uint8_t(int, int, int)>& Fill) {
  for (int X = 0; X < C.Width(); ++X) {
    // The second octave uses cells a third the size (+1 keeps them at least 1) at a third the
    // weight.
    const int N = SmoothNoise(X, 0, Cell, C.Width(), Seed) + SmoothNoise(X, 0, Cell / 3 + 1, C.Width(), Seed + 1) / 3;
    // Dividing by 340 matches the largest combined value if each SmoothNoise result stays in
    // 0..255 (255 + 85). Height is then the most the ridge rises above Base.
    const int Top = Base - N * Height / 340;
    // The fill callback also gets the depth below the ridge top, which callers use to light the
    // first two rows.
    for (int Y = std::max(0, Top); Y < C.Height(); ++Y) C.Put(X, Y, Fill(X, Y, Y - Top));
  }
}

void Stars(TCanvas& C, int Bottom, int Seed, int Chance) {
  for (int Y = 0; Y < Bottom; ++Y)
    for (int X = 0; X < C.Width(); ++X) {
      const int N = Noise(X, Y, Seed);
      // Noise below Chance places a star, and the lowest quarter of that range is white. With
      // Chance 5 that means only N = 0, since 5 / 4 = 1.
      if (N < Chance) C.Put(X, Y, N < Chance / 4 ? White : Tone(ERamp::Ice, 6));
    }
}

void Clouds(TCanvas& C, int Top, int Bottom, int Seed, ERamp Ramp) {
  for (int Y = Top; Y < Bottom; ++Y)
    for (int X = 0; X < C.Width(); ++X) {
      // Band is 0 at both edges of the strip and 1 in the middle, so clouds thin out toward Top
      // and Bottom.
      const double Band = std::sin(std::numbers::pi * (Y - Top) / (Bottom - Top));
      const int N = SmoothNoise(X, Y * 3, 24, C.Width(), Seed) * 2 / 3 + SmoothNoise(X, Y * 3, 8, C.Width(), Seed + 1) / 3;
      const double Cover = N / 255.0 * Band;
      // Only cover above 0.5 is drawn. Denser cover is lighter, and each row down darkens it by
      // 0.03.
      if (Cover > 0.5) C.Put(X, Y, DitherTone(Ramp, X, Y, 5.4 + (Cover - 0.5) * 5 - (Y - Top) * 0.03));
    }
}

// Large letters with an outline, a drop shadow and a fill that runs down a ramp.
void Title(TCanvas& C, std::string_view Text, int Y, int Scale, ERamp Ramp) {
  const int X = (C.Width() - TextWidth(Text, Scale)) / 2;
  // Glyphs are drawn 1 px down on a strip 7 × Scale + 4 tall, leaving room for the outline around
  // them.
  TCanvas Letters(C.Width(), 7 * Scale + 4);
  ForEachTextPixel(Text, X, 1, Scale, [&](int Px, int Py) {
    // T runs 0 to 1 down the letters, so the fill goes from shade 7 at the top to 3.5 at the
    // bottom.
    const double T = (Py - 1) / double(7 * Scale);
    Letters.Put(Px, Py, DitherTone(Ramp, Px, Py, 7.0 - T * 3.5));
  });
  Letters.Outline(0, 0, Letters.Width(), Letters.Height(), Ink);
  // The shadow is laid first: black wherever the outlined letters, shifted 2 px right and down,
  // are not clear. The letters are then blitted over it.
  C.Paint(0, Y + 2, C.Width(), Letters.Height(), [&](int Px, int Py) {
    return Letters.At(Px - 2, Py - Y - 2) != Clear ? Black : C.At(Px, Py);
  });
  C.Blit(Letters, 0, 0, Letters.Width(), Letters.Height(), 0, Y - 1);
}

// A floor receding toward the horizon, with Texture mapped on it: rows closer to the bottom are wider.
void RecedingFloor(TCanvas& C, int Horizon, const TTexture& Texture, double Darken) {
  for (int Y = Horizon; Y < C.Height(); ++Y) {
    // Depth is 10 at the horizon, about 2.86 ten rows down and 0.67 at 56 rows down. The texture
    // is squeezed near the horizon and spread out near the bottom.
    const double Depth = 40.0 / (Y - Horizon + 4);
    for (int X = 0; X < C.Width(); ++X) {
      // The +1000 keeps U positive on the left half. The far-left column at the horizon gives -160
      // × 10 × 0.5 = -800.
      const int U = int((X - C.Width() / 2) * Depth * 0.5 + 1000), V = int(Depth * 40);
      uint8_t Color = Texture(U, V);
      const int Shade = ShadeOf(Color);
      // Only ramp colours are darkened, by round(Darken × Depth) shades. With Darken 0.6 the
      // horizon row drops 6 shades, and rows whose product is 0.4 or less are left alone.
      if (Shade >= 0 && Darken * Depth > 0.4) Color = Tone(RampOf(Color), Shade - int(Darken * Depth + 0.5));
      C.Put(X, Y, Color);
    }
  }
}

void Castle(TCanvas& C, int X, int Base, uint8_t Color, uint8_t Window) {
  auto Tower = [&](int TX, int Width, int Height) {
    C.FillRect(TX, Base - Height, Width, Height, Color);
    // Merlons are 2 px wide every 4 px, standing 3 px above the tower top. The window sits 8 px
    // below the top.
    for (int Merlon = TX; Merlon < TX + Width; Merlon += 4) C.FillRect(Merlon, Base - Height - 3, 2, 3, Color);
    C.FillRect(TX + Width / 2 - 1, Base - Height + 8, 2, 3, Window);
  };
  Tower(X, 60, 34);
  Tower(X - 10, 14, 52);
  Tower(X + 56, 14, 52);
  Tower(X + 22, 16, 66);
  // A spire on the central 66 px tower, rising to 84 px above the base.
  C.FillPolygon({{X + 20.0, Base - 66.0}, {X + 40.0, Base - 66.0}, {X + 30.0, Base - 84.0}}, Color);
  for (int Row = 0; Row < 2; ++Row)
    for (int Col = 0; Col < 5; ++Col) C.FillRect(X + 6 + Col * 11, Base - 26 + Row * 10, 2, 3, Window);
}

void Tree(TCanvas& C, int X, int Base, int Height, ERamp Leaf) {
  C.FillRect(X - 2, Base - Height / 3, 5, Height / 3, Tone(ERamp::Wood, 1));
  for (int Layer = 0; Layer < 3; ++Layer) {
    // Each layer starts lower and spreads wider. With Height 100 the tops are at Base-100, -80 and
    // -60, the bottoms 50 below each top, and the half-widths 20, 23 and 26.
    const double Top = Base - Height + Layer * Height / 5.0, Bottom = Top + Height / 2.0, Half = Height / 5.0 + Layer * 3;
    C.FillPolygon({{double(X), Top}, {X + Half, Bottom}, {X - Half, Bottom}}, Tone(Leaf, 1));
  }
  // The box, Height wide and centred on the trunk, covers the canopy. Leaf-1 pixels get lighter to
  // the left: 2.2 at the trunk, falling 0.08 per pixel to the right.
  C.Recolor(X - Height / 2, Base - Height, Height, Height, [&](int Px, int Y, uint8_t Color) {
    return Color == Tone(Leaf, 1) ? DitherTone(Leaf, Px, Y, 2.2 - (Px - X) * 0.08) : Color;
  });
}

}  // namespace

TCanvas DrawTitle() {
  TCanvas C(320, 240);
  Gradient(C, 0, 240, {{0, ERamp::Night, 1}, {90, ERamp::Night, 4}, {130, ERamp::Purple, 3},
                       {165, ERamp::Pink, 4}, {190, ERamp::Orange, 5}});
  Stars(C, 120, 5, 5);
  // The far purple ridge goes before the castle and the near dark ridge after, so the castle
  // stands between them.
  Ridge(C, 190, 50, 64, 7, [](int X, int Y, int) { return DitherTone(ERamp::Purple, X, Y, 1.6); });
  Castle(C, 140, 182, Tone(ERamp::Night, 1), Tone(ERamp::Gold, 6));
  // The top two rows of the near ridge are lit to shade 3.
  Ridge(C, 214, 30, 48, 9, [](int X, int Y, int Depth) { return DitherTone(ERamp::Night, X, Y, Depth < 2 ? 3 : 1.2); });
  // The crown above the keep, with a ring of light.
  for (double R = 30; R > 10; R -= 2)
    C.Recolor(170 - int(R), 104 - int(R), int(R) * 2, int(R) * 2, [&](int X, int Y, uint8_t Color) {
      const double D = std::hypot(X - 170.0, Y - 104.0);
      return D < R && Dither(X, Y, int((30 - R) / 2)) ? Tone(ERamp::Gold, 4 + int((30 - R) / 8)) : Color;
    });
  C.FillRect(156, 100, 28, 8, Tone(ERamp::Gold, 5));
  for (int X : {156, 165, 174}) C.FillPolygon({{double(X), 101}, {X + 10.0, 101}, {X + 5.0, 90}}, Tone(ERamp::Gold, 6));
  for (int X : {160, 169, 178}) C.FillRect(X, 102, 3, 3, Tone(X == 169 ? ERamp::Red : ERamp::Ice, 6));
  Title(C, "THE", 22, 2, ERamp::Stone);
  Title(C, "TESSELLATED", 42, 3, ERamp::Gold);
  Title(C, "CROWN", 70, 3, ERamp::Gold);
  return C;
}

TCanvas DrawGameOver() {
  TCanvas C(320, 240);
  Gradient(C, 0, 240, {{0, ERamp::Crimson, 0}, {160, ERamp::Crimson, 2}, {240, ERamp::Night, 0}});
  // A sword planted in a mound, the crown dropped at its foot.
  C.FillEllipse(160, 200, 70, 18, Tone(ERamp::Cave, 1));
  C.FillRect(158, 120, 5, 78, Tone(ERamp::Steel, 3));
  C.FillRect(159, 120, 1, 78, Tone(ERamp::Steel, 6));
  C.FillRect(146, 130, 29, 4, Tone(ERamp::Wood, 2));
  C.FillRect(158, 112, 5, 18, Tone(ERamp::Wood, 3));
  C.FillRect(182, 190, 20, 5, Tone(ERamp::Gold, 3));
  for (int X : {182, 189, 196}) C.FillPolygon({{double(X), 190}, {X + 6.0, 190}, {X + 3.0, 184}}, Tone(ERamp::Gold, 4));
  Title(C, "GAME OVER", 52, 4, ERamp::Stone);
  return C;
}

TCanvas DrawSkyPanorama() {
  TCanvas C(320, 240);
  Gradient(C, 0, 240, {{0, ERamp::Sky, 3}, {240, ERamp::Sky, 6}});
  Clouds(C, 20, 90, 301, ERamp::Stone);
  Clouds(C, 110, 170, 311, ERamp::Stone);
  Clouds(C, 185, 235, 321, ERamp::Sky);
  return C;
}

TCanvas DrawStarPanorama() {
  TCanvas C(320, 240);
  Gradient(C, 0, 240, {{0, ERamp::Night, 0}, {240, ERamp::Night, 2}});
  // A faint band of nebula across the middle, then the stars over it.
  C.Recolor(0, 0, 320, 240, [](int X, int Y, uint8_t Color) {
    // A Gaussian band 40 rows wide around a sine wave centred on row 120, swinging 30 rows and
    // completing one period across the 320 px width.
    const double Band = std::exp(-std::pow((Y - 120 - 30 * std::sin(X * 2 * std::numbers::pi / 320)) / 40.0, 2));
    const int N = SmoothNoise(X, Y, 16, 320, 331);
    // Nebula appears only where noise times band exceeds 120. Its shade rises from 1 with density.
    return N * Band > 120 ? DitherTone(ERamp::Purple, X, Y, 1 + N * Band / 255.0) : Color;
  });
  Stars(C, 240, 341, 6);
  return C;
}

TCanvas DrawGrasslandBackdrop() {
  TCanvas C(320, 160);
  Gradient(C, 0, 90, {{0, ERamp::Sky, 4}, {90, ERamp::Sky, 7}});
  Clouds(C, 8, 50, 401, ERamp::Stone);
  Ridge(C, 80, 40, 80, 411, [](int X, int Y, int) { return DitherTone(ERamp::Sky, X, Y, 3.5); });
  Ridge(C, 92, 20, 40, 421, [](int X, int Y, int D) { return DitherTone(ERamp::Leaf, X, Y, D < 2 ? 4 : 3); });
  RecedingFloor(C, 100, GrassAt, 0.0);
  return C;
}

TCanvas DrawForestBackdrop() {
  TCanvas C(320, 160);
  Gradient(C, 0, 160, {{0, ERamp::Emerald, 4}, {100, ERamp::Sky, 6}});
  // A back row of Leaf trees on base 104, then a taller front row on base 118 that overlaps it.
  // The Noise terms jitter positions and heights.
  for (int I = 0; I < 14; ++I) Tree(C, 10 + I * 24 + Noise(I, 0, 501) % 12, 104, 80 + Noise(I, 1, 501) % 30, ERamp::Leaf);
  for (int I = 0; I < 8; ++I) Tree(C, I * 44 + Noise(I, 2, 501) % 20, 118, 110 + Noise(I, 3, 501) % 20, ERamp::Emerald);
  RecedingFloor(C, 112, DarkGrassAt, 0.0);
  return C;
}

TCanvas DrawCaveBackdrop() {
  TCanvas C(320, 160);
  C.Paint(0, 0, 320, 160, [](int X, int Y) { return DitherTone(ERamp::Cave, X, Y, 0.6 + SmoothNoise(X, Y, 16, 320, 601) / 255.0 * 1.4); });
  // Stalactites hanging from the ceiling, a lighter cavern mouth behind.
  C.FillEllipse(160, 96, 120, 60, Tone(ERamp::Cave, 2));
  C.Recolor(40, 36, 240, 120, [](int X, int Y, uint8_t Color) {
    // The box matches the ellipse's extent (x 40 to 280, y 36 to 156). Only the mouth's Cave-2
    // pixels are re-dithered.
    return Color == Tone(ERamp::Cave, 2) ? DitherTone(ERamp::Cave, X, Y, 1.6 + SmoothNoise(X, Y, 8, 320, 611) / 255.0) : Color;
  });
  for (int I = 0; I < 16; ++I) {
    const double X = 10 + I * 20 + Noise(I, 0, 621) % 10, Length = 20 + Noise(I, 1, 621) % 40;
    C.FillPolygon({{X - 6, 0}, {X + 6, 0}, {X, Length}}, Tone(ERamp::Cave, 3));
  }
  // The floor is drawn before the crystals so they stand on it.
  RecedingFloor(C, 110, CaveFloorAt, 0.6);
  for (int I = 0; I < 6; ++I) {
    const double X = 20 + I * 56 + Noise(I, 2, 621) % 20;
    C.FillPolygon({{X - 8, 124}, {X + 8, 124}, {X, 108.0 - Noise(I, 3, 621) % 20}}, Tone(ERamp::Ice, 4));
    // The lit left half repeats the same Noise call as the full crystal, so both share the apex.
    C.FillPolygon({{X - 8, 124}, {X, 124}, {X, 108 - Noise(I, 3, 621) % 20 + 0.0}}, Tone(ERamp::Ice, 6));
  }
  return C;
}

TCanvas DrawKeepBackdrop() {
  TCanvas C(320, 160);
  C.Paint(0, 0, 320, 104, [](int Px, int Y) {
    // Brick courses are 8 rows tall, and odd courses are offset 8 px. The last row of each course
    // and every 16th column are mortar.
    const int Course = Y / 8, Offset = (Course & 1) * 8;
    if (Y % 8 == 7 || (Px + Offset) % 16 == 15) return Tone(ERamp::Slate, 0);
    // Each brick gets its own tone from 1.4 to 2.0, taken from two noise bits of its brick index.
    return DitherTone(ERamp::Slate, Px, Y, 1.4 + (Noise((Px + Offset) / 16, Course, 701) & 3) * 0.2);
  });
  // Pillars and banners along the back wall.
  for (int X : {24, 104, 200, 280}) {
    // Each pillar is brightest 3 px left of its centre and falls off 0.3 per pixel.
    C.Paint(X - 10, 0, 20, 104, [&](int Px, int Y) { return DitherTone(ERamp::Slate, Px, Y, 4.5 - std::abs(Px - X + 3) * 0.3); });
    C.FillRect(X - 12, 96, 24, 8, Tone(ERamp::Slate, 3));
  }
  for (int X : {64, 152, 240}) {
    C.FillRect(X - 12, 10, 24, 60, Tone(ERamp::Crimson, 3));
    C.FillPolygon({{X - 12.0, 70}, {X + 12.0, 70}, {double(X), 80}}, Tone(ERamp::Crimson, 3));
    C.FillRect(X - 12, 10, 24, 3, Tone(ERamp::Gold, 5));
    C.FillEllipse(X, 36, 6, 6, Tone(ERamp::Gold, 5));
    C.FillEllipse(X, 36, 3, 3, Tone(ERamp::Crimson, 2));
  }
  RecedingFloor(C, 104, MosaicAt, 0.3);
  return C;
}
