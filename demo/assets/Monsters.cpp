// The five enemies. Each is built from shaded ellipses and polygons, then outlined; index 0 is
// the clear background the battle draws them over.
#include "Assets.h"
#include "Textures.h"

#include <cmath>

namespace {

// A stroke Width pixels wide, for bones and wing struts.
void ThickLine(TCanvas& C, double X0, double Y0, double X1, double Y1, double Width, uint8_t Color) {
  // Steps puts two dabs per pixel of length, so neighbouring discs overlap and leave no gaps;
  // max(1) keeps a zero-length stroke from dividing by zero. Example: (0,0) to (3,4) has length 5,
  // giving 10 steps and 11 dabs half a pixel apart.
  const double Length = std::hypot(X1 - X0, Y1 - Y0);
  const int Steps = std::max(1, int(Length * 2));
  for (int I = 0; I <= Steps; ++I) {
    const double T = double(I) / Steps;
    C.FillEllipse(X0 + (X1 - X0) * T, Y0 + (Y1 - Y0) * T, Width / 2, Width / 2, Color);
  }
}

// Shades every pixel of one colour by its position in the box, light at the upper left.
void ShadeRegion(TCanvas& C, uint8_t Marker, ERamp Ramp, double Light, double Dark) {
  // The box starts inverted (Left at the width, Right at 0) so the first matching pixel sets all
  // four edges. The scan covers the whole canvas, so every pixel already in the marker colour
  // joins the region, not only the shape just filled.
  int Left = C.Width(), Top = C.Height(), Right = 0, Bottom = 0;
  for (int Y = 0; Y < C.Height(); ++Y)
    for (int X = 0; X < C.Width(); ++X)
      if (C.At(X, Y) == Marker) Left = std::min(Left, X), Right = std::max(Right, X), Top = std::min(Top, Y), Bottom = std::max(Bottom, Y);
  // With no marker pixel, Right stays 0 and Left stays at the width, so nothing is shaded. A
  // single marker pixel at X = 0 gives Left = Right = 0 and still passes.
  if (Right < Left) return;
  C.Recolor(Left, Top, Right - Left + 1, Bottom - Top + 1, [&](int X, int Y, uint8_t Color) {
    // Other colours inside the box, such as struts or shapes drawn earlier, are returned
    // unchanged.
    if (Color != Marker) return Color;
    // T averages the horizontal and vertical fractions of the box. In a 10x10 box, pixel (5,5)
    // gives (0.5 + 0.5) / 2 = 0.5, halfway from Light to Dark. The lower-right pixel reaches only
    // 0.9, so Dark itself is never fully reached.
    const double T = ((X - Left) / double(Right - Left + 1) + (Y - Top) / double(Bottom - Top + 1)) / 2;
    return DitherTone(Ramp, X, Y, Light + (Dark - Light) * T);
  });
}

void Eye(TCanvas& C, double X, double Y, double R, ERamp Iris) {
  // The white is 1.2 times taller than wide. The iris sits 0.2R down and right, and a single white
  // highlight goes up and left. For R = 4 the iris is 2.4 by 3.2 and the highlight lands at
  // (X-1.2, Y-1.6), truncated to whole pixels.
  C.FillEllipse(X, Y, R, R * 1.2, White);
  C.FillEllipse(X + R * 0.2, Y + R * 0.2, R * 0.6, R * 0.8, Tone(Iris, 2));
  C.Put(int(X - R * 0.3), int(Y - R * 0.4), White);
}

TCanvas Finish(TCanvas C) {
  // The canvas arrives by value, so callers move it in. Outlining over the whole canvas comes last
  // so the outline follows the final silhouette.
  C.Outline(0, 0, C.Width(), C.Height(), Ink);
  return C;
}

}  // namespace

TCanvas DrawSlime() {
  TCanvas C(64, 52);
  // Drawn first so the body covers all of the puddle but its rim.
  C.FillEllipse(32, 46, 24, 4, Tone(ERamp::Emerald, 1));  // its shadow puddle
  // The pointed tip is filled in Emerald 5, which then serves as a marker for the recolour below.
  C.FillPolygon({{32, 4}, {42, 18}, {22, 18}}, Tone(ERamp::Emerald, 5));
  C.ShadeEllipse(32, 32, 26, 17, ERamp::Emerald, 1, 6);
  C.Recolor(0, 0, 64, 20, [](int X, int Y, uint8_t Color) {
    // Every Emerald-5 pixel in the top 20 rows, including any from the body's shading, is
    // re-dithered from shade 6 at X = 22 down toward 3.6 at X = 42.
    return Color == Tone(ERamp::Emerald, 5) ? DitherTone(ERamp::Emerald, X, Y, 6.0 - (X - 22) * 0.12) : Color;
  });
  // Clears rows 46 to 51 so the body ends in a flat line. The thin base ellipse that follows is
  // drawn over the cleared band.
  C.FillRect(6, 46, 52, 6, Clear);
  C.FillEllipse(32, 46, 26, 2.5, Tone(ERamp::Emerald, 2));
  C.FillEllipse(20, 22, 5, 3, Tone(ERamp::Emerald, 7));
  C.FillEllipse(18, 21, 2, 1.2, White);
  Eye(C, 24, 32, 4, ERamp::Night);
  Eye(C, 40, 32, 4, ERamp::Night);
  C.Line(27, 41, 37, 41, Tone(ERamp::Emerald, 0));
  // The two raised end pixels turn the straight mouth line into a smile.
  C.Put(26, 40, Tone(ERamp::Emerald, 0));
  C.Put(38, 40, Tone(ERamp::Emerald, 0));
  return Finish(std::move(C));
}

TCanvas DrawBat() {
  TCanvas C(96, 60);
  // Wings: a fan of struts with scalloped membrane between them, mirrored.
  for (int Side : {-1, 1}) {
    // The shoulder sits 6 px off the centre line. Side mirrors every x offset about column 48.
    const double X0 = 48 + Side * 6;
    std::vector<TPointF> Wing = {{X0, 20}, {48 + Side * 30.0, 6}, {48 + Side * 46.0, 14}};
    for (int Scallop = 0; Scallop <= 4; ++Scallop) {
      const double T = Scallop / 4.0;
      // Five trailing-edge points run from offset 46 back to 8 and from row 14 down to 34. Odd
      // ones drop 8 px to form the scallops. Example: Scallop 1 gives T = 0.25, offset 36.5 and
      // row 14 + 5 + 8 = 27.
      Wing.push_back({48 + Side * (46 - T * 38), 14 + T * 20 + (Scallop % 2 ? 8 : 0)});
    }
    C.FillPolygon(Wing, Tone(ERamp::Purple, 2));
    // Each wing is shaded right after it is filled, before the struts are drawn in other tones.
    // The left wing starts lighter (4.0) than the right (3.0).
    ShadeRegion(C, Tone(ERamp::Purple, 2), ERamp::Purple, Side < 0 ? 4.0 : 3.0, 1.2);
    for (double T : {0.0, 0.5, 1.0})
      ThickLine(C, X0, 20, 48 + Side * (46 - T * 30), 14 + T * 22, 1.5, Tone(ERamp::Purple, 0));
    // The thicker leading bone runs to the wing tip at (48 ± 30, 6), the same point as the
    // polygon's second vertex.
    ThickLine(C, X0, 20, 48 + Side * 30.0, 6, 2, Tone(ERamp::Purple, 1));
  }
  // The body is drawn after both wings so it hides the wing roots.
  C.ShadeEllipse(48, 28, 10, 12, ERamp::Purple, 2, 6);
  C.FillPolygon({{40, 20}, {42, 6}, {46, 17}}, Tone(ERamp::Purple, 4));
  C.FillPolygon({{56, 20}, {54, 6}, {50, 17}}, Tone(ERamp::Purple, 3));
  C.FillEllipse(44, 26, 2.5, 2, Tone(ERamp::Red, 6));
  C.FillEllipse(52, 26, 2.5, 2, Tone(ERamp::Red, 6));
  C.Put(44, 26, White);
  C.Put(52, 26, White);
  C.FillPolygon({{45, 33}, {47, 33}, {46, 37}}, White);
  C.FillPolygon({{49, 33}, {51, 33}, {50, 37}}, White);
  C.FillEllipse(44, 41, 2, 2, Tone(ERamp::Purple, 2));
  C.FillEllipse(52, 41, 2, 2, Tone(ERamp::Purple, 2));
  return Finish(std::move(C));
}

TCanvas DrawWolf() {
  TCanvas C(112, 80);
  const ERamp Fur = ERamp::Slate;
  // Far legs first, darker.
  ThickLine(C, 74, 48, 80, 72, 6, Tone(Fur, 1));
  ThickLine(C, 40, 48, 36, 72, 6, Tone(Fur, 1));
  // Tail.
  C.FillPolygon({{86, 36}, {104, 18}, {110, 22}, {96, 44}}, Tone(Fur, 3));
  // At this point only the tail uses Fur 3, because the far legs are Fur 1. The near leg drawn
  // later in Fur 3 is therefore not reshaded.
  ShadeRegion(C, Tone(Fur, 3), Fur, 5, 2);
  C.ShadeEllipse(62, 44, 28, 15, Fur, 1, 6);
  // Near legs.
  ThickLine(C, 82, 50, 88, 74, 7, Tone(Fur, 3));
  ThickLine(C, 46, 50, 46, 74, 7, Tone(Fur, 4));
  for (int X : {34, 44, 78, 86}) C.FillEllipse(X + 2, 75, 4.5, 2.5, Tone(Fur, 2));
  // Head: skull, snout, ears, jaw.
  C.FillPolygon({{22, 14}, {28, 2}, {34, 16}}, Tone(Fur, 4));
  C.FillPolygon({{32, 14}, {40, 2}, {42, 18}}, Tone(Fur, 3));
  C.ShadeEllipse(32, 28, 14, 13, Fur, 2, 7);
  C.FillPolygon({{24, 24}, {4, 32}, {6, 38}, {26, 38}}, Tone(Fur, 5));
  // The box spans every Fur-5 pixel on the canvas, not only the snout.
  ShadeRegion(C, Tone(Fur, 5), Fur, 6, 3);
  C.FillPolygon({{8, 38}, {26, 38}, {24, 44}, {12, 42}}, Tone(ERamp::Crimson, 3));
  // Four teeth, each a 2 px wide triangle hanging 3 px below the jaw line.
  for (int X : {10, 14, 18, 22}) C.FillPolygon({{double(X), 38}, {X + 2.0, 38}, {X + 1.0, 41}}, White);
  C.FillEllipse(5, 32, 2.5, 2, Ink);
  C.FillEllipse(28, 24, 3, 2, Tone(ERamp::Gold, 6));
  C.Put(28, 24, Ink);
  C.Line(24, 20, 32, 22, Tone(Fur, 0));
  // A pale belly.
  C.Recolor(40, 50, 44, 10, [&](int X, int Y, uint8_t Color) {
    // Only Fur-ramp colours (non-negative ShadeOf) below row 52 turn pale. Ink, White and other
    // ramps inside the box stay as they are.
    return ShadeOf(Color) >= 0 && RampOf(Color) == Fur && Y > 52 ? DitherTone(ERamp::Stone, X, Y, 5) : Color;
  });
  return Finish(std::move(C));
}

TCanvas DrawSkeleton() {
  TCanvas C(72, 104);
  // Bone marks the near (left) limbs and BoneDark the far (right) ones.
  const uint8_t Bone = Tone(ERamp::Bone, 5), BoneDark = Tone(ERamp::Bone, 3);
  // Legs and pelvis.
  ThickLine(C, 30, 62, 26, 80, 4, Bone);
  ThickLine(C, 26, 80, 24, 98, 3.5, Bone);
  ThickLine(C, 42, 62, 46, 80, 4, BoneDark);
  ThickLine(C, 46, 80, 48, 98, 3.5, BoneDark);
  C.FillEllipse(22, 100, 5, 2.5, Bone);
  C.FillEllipse(50, 100, 5, 2.5, BoneDark);
  C.FillEllipse(36, 60, 10, 5, Bone);
  // Clears a hole in the pelvis to the background index.
  C.FillEllipse(36, 61, 3, 2, Clear);
  // Spine and ribs.
  for (int Y = 30; Y < 58; Y += 3) C.FillEllipse(36, Y, 2, 1.3, BoneDark);
  for (int Rib = 0; Rib < 4; ++Rib) {
    // The ribs sit 5 rows apart (33, 38, 43, 48) and narrow downward: half-widths are 13, 11.5, 10
    // and 8.5.
    const double Y = 33 + Rib * 5, Half = 13 - Rib * 1.5;
    for (int Side : {-1, 1}) {
      ThickLine(C, 36, Y, 36 + Side * Half, Y + 2, 2, Side < 0 ? Bone : BoneDark);
      // A second segment bends each rib 4 px back toward the spine.
      ThickLine(C, 36 + Side * Half, Y + 2, 36 + Side * (Half - 4), Y + 5, 2, Side < 0 ? Bone : BoneDark);
    }
  }
  // Arms: one hangs, one raises a rusty blade.
  ThickLine(C, 24, 32, 16, 48, 3.5, Bone);
  ThickLine(C, 16, 48, 14, 62, 3, Bone);
  ThickLine(C, 48, 32, 58, 42, 3.5, BoneDark);
  ThickLine(C, 58, 42, 60, 28, 3, BoneDark);
  C.FillPolygon({{58, 28}, {62, 28}, {64, 2}, {60, 0}}, Tone(ERamp::Brick, 4));
  // Brick 4 serves only as a marker here. The blade ends up in Steel shades from 6 down to 2, and
  // the crossguard drawn after it is not touched.
  ShadeRegion(C, Tone(ERamp::Brick, 4), ERamp::Steel, 6, 2);
  C.FillRect(55, 26, 11, 3, Tone(ERamp::Wood, 3));
  // Skull.
  C.ShadeEllipse(36, 16, 11, 12, ERamp::Bone, 3, 7);
  // The jaw overlaps the lower part of the skull, which reaches row 28.
  C.FillRect(29, 24, 14, 5, Tone(ERamp::Bone, 5));
  C.FillEllipse(31, 16, 3.5, 4, Black);
  C.FillEllipse(41, 16, 3.5, 4, Black);
  C.Put(31, 16, Tone(ERamp::Red, 6));
  C.Put(41, 16, Tone(ERamp::Red, 6));
  C.FillPolygon({{35, 21}, {37, 21}, {36, 24}}, Black);
  // Five teeth lines at X = 30, 33, 36, 39 and 42.
  for (int X = 30; X <= 42; X += 3) C.Line(X, 25, X, 28, Tone(ERamp::Bone, 2));
  return Finish(std::move(C));
}

TCanvas DrawGolem() {
  TCanvas C(176, 150);
  // Every block of the golem is paved with the keep's mosaic, lit along its top and left edges.
  auto Block = [&](int X, int Y, int W, int H) {
    C.Paint(X, Y, W, H, [&](int Px, int Py) {
      // The lit top and left edges are tested first, so corner pixels such as (X, Y+H-1) come out
      // gold rather than dark. Example Block(52,108,26,38): column 52 and row 108 are gold, column
      // 77 and row 145 are dark, and column 53 and row 109 are teal.
      if (Px == X || Py == Y) return Tone(ERamp::Gold, 6);
      if (Px == X + W - 1 || Py == Y + H - 1) return Tone(ERamp::Slate, 0);
      if (Px == X + 1 || Py == Y + 1) return Tone(ERamp::Teal, 6);
      // MosaicAt takes canvas coordinates, so the pattern lines up across neighbouring blocks.
      return MosaicAt(Px, Py);
    });
  };
  // Legs, arms, then the trunk over them.
  Block(52, 108, 26, 38);
  Block(98, 108, 26, 38);
  Block(10, 52, 30, 40);
  Block(6, 92, 38, 30);
  Block(136, 52, 30, 40);
  Block(132, 92, 38, 30);
  // The trunk is drawn after the arms and legs so it covers their inner ends.
  Block(38, 44, 100, 70);
  // A glowing seal in its chest.
  for (double R = 14; R > 0; R -= 1)
    C.FillEllipse(88, 78, R, R, Tone(ERamp::Ice, int(7 - R / 2.5)));
  C.FillEllipse(88, 78, 4, 4, White);
  // Head with burning eyes, and on it the crown the game is named for.
  Block(64, 14, 48, 34);
  C.FillRect(72, 28, 12, 6, Black);
  C.FillRect(92, 28, 12, 6, Black);
  C.FillRect(74, 29, 8, 4, Tone(ERamp::Ice, 6));
  C.FillRect(94, 29, 8, 4, Tone(ERamp::Ice, 6));
  C.FillRect(76, 30, 3, 2, White);
  C.FillRect(96, 30, 3, 2, White);
  C.FillRect(66, 6, 44, 9, Tone(ERamp::Gold, 5));
  C.FillRect(66, 13, 44, 2, Tone(ERamp::Gold, 2));
  for (int X : {66, 77, 88, 99})
    C.FillPolygon({{double(X), 7}, {X + 11.0, 7}, {X + 5.5, 0}}, Tone(ERamp::Gold, 6));
  // Odd X values take Red: 71 and 93 are red, 82 and 104 are ice.
  for (int X : {71, 82, 93, 104}) C.FillRect(X, 8, 3, 3, Tone(X % 2 ? ERamp::Red : ERamp::Ice, 5));
  return Finish(std::move(C));
}
