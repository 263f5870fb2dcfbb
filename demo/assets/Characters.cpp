// The people of the demo: walking sprites in four directions and portraits, both built from
// the same few shapes (a big round head, a small body) so every character is a set of colours
// and options rather than a drawing of its own.
#include "Characters.h"

#include <cmath>

namespace {

// Colours a mask of pixels with a ball shading centred on (CX, CY), so hair and hoods follow
// the round of the head instead of lying flat.
void ShadeInside(TCanvas& S, const std::function<bool(int, int)>& Mask, double CX, double CY,
                 double RX, double RY, ERamp Ramp, int Low, int High) {
  // The ball is shaded on a scratch canvas of the same size so each pixel's tone can be read back
  // by position. Mask pixels the ellipse does not reach stay Clear there and fall back to the Low
  // tone, so a mask larger than the ellipse is still filled.
  TCanvas Ball(S.Width(), S.Height());
  Ball.ShadeEllipse(CX, CY, RX, RY, Ramp, Low, High);
  for (int Y = 0; Y < S.Height(); ++Y)
    for (int X = 0; X < S.Width(); ++X)
      if (Mask(X, Y)) S.Put(X, Y, Ball.At(X, Y) != Clear ? Ball.At(X, Y) : Tone(Ramp, Low));
}

// Tests the pixel's centre, not its corner, against the ellipse, with the boundary counted as
// inside. Example: pixel (12, 4) against centre (12, 10) with radii 6.6 and 6.2 gives U = 0.5 /
// 6.6 and V = -5.5 / 6.2, a sum of squares near 0.79, so it is inside.
bool InEllipse(int X, int Y, double CX, double CY, double RX, double RY) {
  const double U = (X + 0.5 - CX) / RX, V = (Y + 0.5 - CY) / RY;
  return U * U + V * V <= 1.0;
}

// Shades a rectangle across its width: light on the left, dark on the right.
void Column(TCanvas& S, int X, int Y, int W, int H, ERamp Ramp, int Shade) {
  S.Paint(X, Y, W, H, [&](int Px, int) {
    // Step lightens only the first column and darkens the last two; widths of 2 or less stay flat.
    // Example: W = 3 at X = 8 gives Shade+1, Shade-1 and Shade-1 for columns 8, 9 and 10.
    const int Step = W <= 2 ? 0 : (Px - X == 0 ? 1 : Px - X >= W - 2 ? -1 : 0);
    return Tone(Ramp, Shade + Step);
  });
}

// Direction 0 is the view from behind and 1 or 3 the side view; any other value draws the front.
// Bob is the pixel drop applied to the body, arms, head and cape, but not to the feet.
struct TPose {
  int Direction, Frame, Bob;
  bool Side() const { return Direction == 1 || Direction == 3; }
  bool Back() const { return Direction == 0; }
};

void DrawLegs(TCanvas& S, const TLook& L, const TPose& P) {
  const ERamp Shoe = ERamp::DarkHair;
  if (P.Side()) {
    // Frame 1 is the standing frame with the legs together; frames 0 and 2 spread them 3 pixels
    // each way, putting the back leg at x 7 and the front leg at x 14.
    const int Spread = P.Frame == 1 ? 0 : 3;
    const bool FrontFirst = P.Frame == 0;
    const int BackX = 10 - Spread, FrontX = 11 + Spread;
    const int BackShade = 2, FrontShade = 3;
    // XA and SA are drawn first and XB and SB second, so the second leg covers the first where
    // they overlap. They only overlap in frame 1, where the leg at x 11 is drawn first and the one
    // at x 10 over it.
    const int XA = FrontFirst ? BackX : FrontX, XB = FrontFirst ? FrontX : BackX;
    const int SA = FrontFirst ? BackShade : FrontShade, SB = FrontFirst ? FrontShade : BackShade;
    // Under a robe the legs are skipped and only the shoes are drawn; DrawBody then paints the
    // robe over the leg rows.
    if (!L.Robe) {
      Column(S, XA, 23, 3, 6, L.Bottom, SA);
      Column(S, XB, 23, 3, 6, L.Bottom, SB);
    }
    S.FillRect(XA, 29, 4, 2, Tone(Shoe, 2));
    S.FillRect(XB, 29, 4, 2, Tone(Shoe, 3));
    return;
  }
  // Seen from the front or back the feet step up and down instead: frame 0 puts the left shoe at
  // row 30 and the right at 28, frame 2 the reverse, and frame 1 both at 29. Each leg column ends
  // where its shoe starts.
  const int LeftEnd = 29 + (P.Frame == 0 ? 1 : P.Frame == 2 ? -1 : 0);
  const int RightEnd = 29 + (P.Frame == 2 ? 1 : P.Frame == 0 ? -1 : 0);
  if (!L.Robe) {
    Column(S, 8, 23, 3, LeftEnd - 23, L.Bottom, 4);
    Column(S, 13, 23, 3, RightEnd - 23, L.Bottom, 3);
  }
  S.FillRect(8, LeftEnd, 3, 2, Tone(Shoe, 3));
  S.FillRect(13, RightEnd, 3, 2, Tone(Shoe, 2));
}

void DrawCape(TCanvas& S, const TLook& L, const TPose& P) {
  const int B = P.Bob;
  // From behind, the cape is drawn after the body and arms (see DrawFrame) and hangs from the
  // shoulders at row 16+Bob down to row 29.
  if (P.Back()) {
    S.FillPolygon({{6, 16.0 + B}, {18, 16.0 + B}, {19.5, 29}, {4.5, 29}}, Tone(L.Accent, 3));
    // Only pixels still in the cape's flat tone are restyled: every fourth column below row 19+Bob
    // becomes a darker fold, and the columns left of x 9 are lit.
    S.Recolor(0, 16, 24, 14, [&](int X, int Y, uint8_t C) {
      if (C != Tone(L.Accent, 3)) return C;
      return (X % 4 == 1 && Y > 19 + B) ? Tone(L.Accent, 2) : Tone(L.Accent, X < 9 ? 4 : 3);
    });
  } else if (P.Side()) {
    // In the stepping frames the trailing corner of the hem swings 1.5 pixels further back.
    const double Flow = P.Frame == 1 ? 0 : 1.5;
    S.FillPolygon({{9, 16.0 + B}, {12, 16.0 + B}, {11, 28}, {4.5 - Flow, 28}}, Tone(L.Accent, 2));
  } else {
    S.FillPolygon({{6, 16.0 + B}, {18, 16.0 + B}, {19, 27}, {5, 27}}, Tone(L.Accent, 2));
  }
}

void DrawBody(TCanvas& S, const TLook& L, const TPose& P) {
  const int B = P.Bob;
  // The side view uses a narrower body shifted right, 7 pixels wide from x 9, against 10 pixels
  // wide from x 7 from the front or back.
  const int Left = P.Side() ? 9 : 7, Width = P.Side() ? 7 : 10;
  if (L.Robe) {
    const double Hem = 30;
    S.FillPolygon({{double(Left), 16.0 + B}, {double(Left + Width), 16.0 + B},
                   {Left + Width + 2.0, Hem}, {Left - 2.0, Hem}},
                  Tone(L.Top, 4));
    S.Recolor(0, 16, 24, 15, [&](int X, int Y, uint8_t C) {
      if (C != Tone(L.Top, 4)) return C;
      // Rows from 29 down form a dark hem line.
      if (Y >= int(Hem) - 1) return Tone(L.Top, 2);
      // Across runs from 0 at the hem's left corner to 1 at its right one, so the dither shade
      // falls from 5.2 to 2.8. Example, front view: x 12 gives (12 - 5) / 14 = 0.5 and a shade of
      // 4.0.
      const double Across = (X - (Left - 2.0)) / (Width + 4.0);
      return DitherTone(L.Top, X, Y, 5.2 - Across * 2.4);
    });
  } else {
    // The tunic starts at row 16+Bob and is 8-Bob rows tall, so its bottom stays at row 23 in
    // every frame and only the shoulders drop. The belt at row 22 is drawn over it.
    Column(S, Left, 16 + B, Width, 8 - B, L.Top, 4);
    S.FillRect(Left, 22, Width, 1, Tone(L.Accent, 2));
  }
  // Aprons are drawn only on the front and side views, and they are longer over a robe.
  if (L.Apron && !P.Back())
    Column(S, P.Side() ? Left + 3 : Left + 2, 18 + B, P.Side() ? 3 : Width - 4, L.Robe ? 10 : 6, ERamp::Bone, 5);
  // Armour adds a breastplate on the front and side views, plus shoulder plates. From the side
  // only the near plate at x 12.5 shows; otherwise there are two, at x 7 and x 17, the right one
  // darker.
  if (L.Armour) {
    if (!P.Back()) Column(S, Left + 1, 17 + B, Width - 2, 4, ERamp::Steel, 5);
    S.ShadeEllipse(P.Side() ? 12.5 : 7, 17.5 + B, 2.5, 2, ERamp::Steel, 3, 7);
    if (!P.Side()) S.ShadeEllipse(17, 17.5 + B, 2.5, 2, ERamp::Steel, 2, 6);
  }
}

void DrawArms(TCanvas& S, const TLook& L, const TPose& P) {
  const int B = P.Bob;
  const ERamp Sleeve = L.Armour ? ERamp::Steel : L.Top;
  if (P.Side()) {
    // From the side a single arm swings: the hand sits at x 14, 11 or 9 for frames 0, 1 and 2,
    // joined to the shoulder by two one-pixel lines in different shades.
    const int HandX = P.Frame == 0 ? 14 : P.Frame == 2 ? 9 : 11;
    S.Line(12, 17 + B, HandX, 22 + B, Tone(Sleeve, 3));
    S.Line(13, 17 + B, HandX + 1, 22 + B, Tone(Sleeve, 4));
    S.FillRect(HandX, 22 + B, 2, 2, Tone(L.Skin, 4));
    return;
  }
  // From the front or back the arms swing against the feet: frame 0 makes the left arm 5 long and
  // the right 7, and frame 2 the reverse. The sleeve takes Length-2 rows from 17+Bob and the hand
  // sits right below it; for example, length 5 gives sleeve rows 17 to 19 and the hand at 20, plus
  // Bob.
  const int LeftLength = 6 + (P.Frame == 2 ? 1 : P.Frame == 0 ? -1 : 0);
  const int RightLength = 6 + (P.Frame == 0 ? 1 : P.Frame == 2 ? -1 : 0);
  Column(S, 5, 17 + B, 2, LeftLength - 2, Sleeve, 4);
  Column(S, 17, 17 + B, 2, RightLength - 2, Sleeve, 3);
  S.FillRect(5, 15 + B + LeftLength, 2, 2, Tone(L.Skin, 5));
  S.FillRect(17, 15 + B + RightLength, 2, 2, Tone(L.Skin, 3));
}

void DrawHead(TCanvas& S, const TLook& L, const TPose& P) {
  const double CX = 12, CY = 10.0 + P.Bob, RX = 6.6, RY = 6.2;
  const int B = P.Bob;
  // The skin ellipse comes first; hair, face details and hats are all painted over it.
  S.ShadeEllipse(CX, CY, RX, RY, L.Skin, 3, 6);

  // Hair: everything of the head outside the face, plus the style's extra locks.
  const bool Side = P.Side(), Back = P.Back();
  auto Hair = [&](int X, int Y) {
    // The hair's head shape sits 1.2 pixels above the skin ellipse and is 0.6 wider, so hair shows
    // past the top and edges of the skull.
    const bool Head = InEllipse(X, Y, CX, CY - 1.2, RX + 0.6, RY - 0.2);
    bool Face;
    // The face is the part the hair must leave bare: none from behind, the part right of x 12
    // below row 8 from the side, and from the front a band 5.2 pixels each side of the centre
    // below row 8. The top row of that band is notched every third column to make a fringe.
    if (Back) Face = false;
    else if (Side) Face = X >= 12 && Y >= 8 + B;
    else Face = Y >= 8 + B && std::abs(X + 0.5 - CX) < 5.2 && !(Y == 8 + B && (X % 3 == 0));
    bool Extra = false;
    switch (L.HairStyle) {
      case EHair::Long:
        // Long hair hangs over rows 10 to 19: a full curtain from behind, a band behind the face
        // at x 6 to 11 from the side, and two strands between 4.5 and 7.5 pixels from the centre
        // from the front.
        Extra = Y >= 10 + B && Y <= 19 + B &&
                (Back ? std::abs(X + 0.5 - CX) < 6.5
                      : Side ? (X >= 6 && X <= 11) : (std::abs(X + 0.5 - CX) >= 4.5 && std::abs(X + 0.5 - CX) < 7.5));
        break;
      case EHair::Ponytail:
        // A ponytail shows from behind as a strip less than 2 pixels from the centre, and from the
        // side as a tail at x 4 to 6; from the front it adds nothing.
        Extra = Back ? (std::abs(X + 0.5 - CX) < 2 && Y >= 12 + B && Y <= 18 + B)
                     : Side && X >= 4 && X <= 6 && Y >= 8 + B && Y <= 16 + B;
        break;
      case EHair::Spiky:
        // Spikes fill rows above the head. Noise for each column decides whether that column
        // starts at row 2 or row 3, which gives the jagged top.
        Extra = Y >= 1 + B && Y < 5 + B && (Noise(X, 0, 7) & 1 ? Y >= 2 + B : Y >= 3 + B) && X >= 6 && X <= 17;
        break;
      case EHair::Bun:
        // The bun is a small ellipse on top of the head, set back to x 8 in the side view.
        Extra = InEllipse(X, Y, Side ? 8 : CX, 2.5 + B, 3, 2.5);
        break;
      default:
        break;
    }
    // Bald ignores Extra and keeps only a fringe round the sides: from the front, head pixels
    // below row 7 that lie more than 4.5 pixels from the centre; otherwise the head below row 8
    // outside the face.
    if (L.HairStyle == EHair::Bald)
      return !Back && !Side ? (Head && !Face && Y >= 7 + B && std::abs(X + 0.5 - CX) > 4.5)
                            : (Head && Y >= 8 + B && !Face);
    return (Head && !Face) || Extra;
  };
  // Hoods and helmets replace the hair entirely. The hair ball is centred 2 pixels above the head
  // with radius 8, and hair it does not reach, such as the ends of long locks, takes tone 2.
  if (L.Hat != EHat::Hood && L.Hat != EHat::Helmet) ShadeInside(S, Hair, CX, CY - 2, 8, 8, L.Hair, 2, 6);

  if (!Back) {
    // Eyes are 2 pixels tall at row 11+Bob. The side view has one eye and a skin pixel at x 18 for
    // the nose; the front has two eyes and pink cheeks.
    const int EyeY = 11 + B;
    if (Side) {
      S.FillRect(15, EyeY, 1, 2, Ink);
      S.Put(18, EyeY + 2, Tone(L.Skin, 4));
    } else {
      S.FillRect(9, EyeY, 1, 2, Ink);
      S.FillRect(14, EyeY, 1, 2, Ink);
      S.Put(8, EyeY + 2, Tone(ERamp::Pink, 5));
      S.Put(15, EyeY + 2, Tone(ERamp::Pink, 5));
    }
    if (L.Beard) {
      // The beard repaints rows 12 to 17 (plus Bob) but returns the existing pixel outside its
      // ellipse, so only the chin changes. The (X+Y) % 3 pattern streaks it in two tones.
      S.Paint(0, 12 + B, 24, 6, [&](int X, int Y) {
        const bool In = InEllipse(X, Y, Side ? 14.5 : CX, 14.5 + B, Side ? 3.5 : 5, 3.5) && Y >= 13 + B;
        return In ? Tone(ERamp::Bone, (X + Y) % 3 ? 6 : 4) : S.At(X, Y);
      });
    }
  }

  switch (L.Hat) {
    case EHat::Wizard:
      // The wizard hat's tip leans to x 8 in the side view and to x 15 otherwise. The recolour
      // lights its left half, and the brim and gold band go on top.
      S.FillPolygon({{5.5, 6.0 + B}, {18.5, 6.0 + B}, {Side ? 8.0 : 15.0, 0}}, Tone(L.Accent, 3));
      S.Recolor(0, 0, 24, 7 + B, [&](int X, int, uint8_t C) {
        return C == Tone(L.Accent, 3) ? Tone(L.Accent, X < 12 ? 4 : 3) : C;
      });
      S.FillEllipse(12, 6.0 + B, 9, 1.6, Tone(L.Accent, 2));
      S.FillRect(7, 4 + B, 10, 1, Tone(ERamp::Gold, 5));
      break;
    case EHat::Helmet:
      ShadeInside(S, [&](int X, int Y) {
        // The helmet covers the head shape only above row 9 from the front; from the side it also
        // covers the back half left of x 11; from behind it covers all of it.
        return InEllipse(X, Y, CX, CY - 1, RX + 0.8, RY + 0.4) && (Back || Y < 9 + B || (Side && X < 11));
      }, CX, CY - 2, 8, 8, ERamp::Steel, 2, 7);
      // A dark visor line marks the helmet's lower edge except from behind; the accent block at
      // the top is the crest.
      if (!Back) S.FillRect(Side ? 11 : 6, 8 + B, Side ? 8 : 12, 1, Tone(ERamp::Steel, 1));
      S.FillRect(11, 2 + B, 2, 2, Tone(L.Accent, 4));
      break;
    case EHat::Hood:
      ShadeInside(S, [&](int X, int Y) {
        // The hood is an enlarged head shape plus a collar over rows 14 to 17, minus a face
        // opening; from behind there is no opening.
        const bool Hood = InEllipse(X, Y, CX, CY - 0.5, RX + 1.2, RY + 1.2) || (Y >= 14 + B && Y <= 17 + B && std::abs(X + 0.5 - CX) < 6);
        const bool Opening = Back ? false : Side ? InEllipse(X, Y, 15, 11.0 + B, 4, 4.2) : InEllipse(X, Y, CX, 11.5 + B, 4.8, 4.2);
        return Hood && !Opening;
      }, CX, CY - 1, 9, 9, L.Accent, 1, 5);
      break;
    case EHat::Crown:
      S.FillRect(7, 3 + B, 10, 2, Tone(ERamp::Gold, 5));
      // Four crown points at x 7, 10, 13 and 16 stand above the band.
      for (int X : {7, 10, 13, 16}) S.FillRect(X, 1 + B, 1, 2, Tone(ERamp::Gold, 6));
      S.Put(12, 3 + B, Tone(ERamp::Red, 5));
      break;
    case EHat::Bandana:
      S.FillRect(6, 5 + B, 12, 2, Tone(L.Accent, 4));
      // The bandana's knot hangs at the back of the head from behind, and at x 4 from the side.
      if (Back || Side) S.FillRect(Side ? 4 : 10, 7 + B, 3, 3, Tone(L.Accent, 3));
      break;
    case EHat::Straw:
      // The brim is drawn before the crown of the hat so the crown overlaps it.
      S.FillEllipse(12, 6.0 + B, 9.5, 2.2, Tone(ERamp::Sand, 4));
      S.ShadeEllipse(12, 4.0 + B, 5, 3, ERamp::Sand, 3, 6);
      S.FillRect(7, 5 + B, 10, 1, Tone(ERamp::Red, 4));
      break;
    case EHat::None:
      break;
  }
}

void DrawFrame(TCanvas& Out, int X, int Y, const TLook& L, int Direction, int Frame) {
  // Each frame is drawn on its own 24x32 canvas, so the outline traces only this character before
  // it is copied out.
  TCanvas S(24, 32);
  // Direction 3 is drawn as 1 and mirrored by the last Blit argument. Bob is 1 on frames 0 and 2,
  // so the body sinks a pixel on each step.
  const TPose P{Direction == 3 ? 1 : Direction, Frame, Frame == 1 ? 0 : 1};
  // Drawing goes back to front: a cape behind the body unless seen from behind, then legs, body
  // and arms, then a back-view cape over them, and the head last.
  if (L.Cape && !P.Back()) DrawCape(S, L, P);
  DrawLegs(S, L, P);
  DrawBody(S, L, P);
  DrawArms(S, L, P);
  if (L.Cape && P.Back()) DrawCape(S, L, P);
  DrawHead(S, L, P);
  S.Outline(0, 0, 24, 32, Ink);
  Out.Blit(S, 0, 0, 24, 32, X, Y, Direction == 3);
}

// Looks are positional. The trailing flags in each entry follow TLook's declaration, so an entry
// that needs a later flag has to spell out every earlier one, as the knight and guard do.
constexpr TLook Party[8] = {
    // the hero: spiky brown hair, blue tunic, red cape
    {ERamp::Skin, ERamp::Wood, ERamp::Navy, ERamp::Wood, ERamp::Red, EHair::Spiky, EHat::None, false, true},
    // the mage: long golden hair, purple robe and hat
    {ERamp::Skin, ERamp::Blonde, ERamp::Purple, ERamp::Wood, ERamp::Purple, EHair::Long, EHat::Wizard, true},
    // the knight: steel armour, red plume
    {ERamp::Skin, ERamp::DarkHair, ERamp::Slate, ERamp::Stone, ERamp::Red, EHair::Short, EHat::Helmet, false,
     false, false, true},
    // the ranger: red ponytail under a green hood
    {ERamp::Skin, ERamp::Brick, ERamp::Emerald, ERamp::Wood, ERamp::Moss, EHair::Ponytail, EHat::Hood},
    // a guard
    {ERamp::Skin, ERamp::DarkHair, ERamp::Navy, ERamp::Stone, ERamp::Navy, EHair::Short, EHat::Helmet, false,
     false, false, true},
    // the king
    {ERamp::Skin, ERamp::Bone, ERamp::Crimson, ERamp::Wood, ERamp::Gold, EHair::Short, EHat::Crown, true, true,
     true},
    // a priestess
    {ERamp::Skin, ERamp::Blonde, ERamp::Bone, ERamp::Wood, ERamp::Sky, EHair::Long, EHat::Hood, true},
    // the sage
    {ERamp::Skin, ERamp::Bone, ERamp::Teal, ERamp::Wood, ERamp::Teal, EHair::Bald, EHat::None, true, false, true},
};

constexpr TLook People[8] = {
    // an old man
    {ERamp::Skin, ERamp::Bone, ERamp::Moss, ERamp::Wood, ERamp::Wood, EHair::Bald, EHat::None, false, false, true},
    // a woman in a pink dress
    {ERamp::Skin, ERamp::DarkHair, ERamp::Pink, ERamp::Wood, ERamp::Red, EHair::Long, EHat::None, true},
    // a boy
    {ERamp::Skin, ERamp::Blonde, ERamp::Emerald, ERamp::Dirt, ERamp::Wood, EHair::Spiky},
    // a girl
    {ERamp::Skin, ERamp::Orange, ERamp::Red, ERamp::Wood, ERamp::Gold, EHair::Ponytail, EHat::None, true},
    // the merchant
    {ERamp::Skin, ERamp::DarkHair, ERamp::Orange, ERamp::Wood, ERamp::Teal, EHair::Short, EHat::Bandana, false,
     false, false, false, true},
    // the innkeeper
    {ERamp::Skin, ERamp::Wood, ERamp::Brick, ERamp::Wood, ERamp::Wood, EHair::Bun, EHat::None, true, false,
     false, false, true},
    // a farmer
    {ERamp::Skin, ERamp::Wood, ERamp::Moss, ERamp::Navy, ERamp::Red, EHair::Short, EHat::Straw},
    // a nun
    {ERamp::Skin, ERamp::DarkHair, ERamp::Night, ERamp::Wood, ERamp::Night, EHair::Short, EHat::Hood, true},
};

}  // namespace

// Both lists hold eight looks, and the returned pointer carries no size.
const TLook* PartyLooks() { return Party; }
const TLook* PeopleLooks() { return People; }

// Frame runs from 0 to 2, with 1 the standing frame. Direction 0 is the back, 1 the side, 3 the
// mirrored side, and anything else the front.
void DrawWalker(TCanvas& Canvas, int X, int Y, const TLook& Look, int Direction, int Frame) {
  DrawFrame(Canvas, X, Y, Look, Direction, Frame);
}

namespace {

// Works in the 48x48 portrait with the head centred at x 24. The shared cap ellipse is cut down to
// a fringe and sides: the fringe covers rows above 16 to 19, chosen for each group of three
// columns by noise, and the sides are cap pixels more than 10.5 pixels from the centre above row
// 30.
bool PortraitHair(const TLook& L, int X, int Y) {
  const double DX = X + 0.5 - 24;
  const bool Cap = InEllipse(X, Y, 24, 20, 13.5, 12.5);
  const bool Fringe = Y < 16 + (Noise(X / 3, 0, 5) % 4);
  const bool Sides = std::abs(DX) > 10.5 && Y < 30;
  switch (L.HairStyle) {
    case EHair::Bald:
      // Bald keeps only the cap's sides between rows 17 and 30, with no fringe.
      return Cap && std::abs(DX) > 10 && Y > 17 && Y < 30;
    case EHair::Long:
      // Long strands hang from row 18 to row 45, between 8.5 and 15.5 pixels each side of the
      // centre.
      if (std::abs(DX) > 8.5 && std::abs(DX) < 15.5 && Y >= 18 && Y < 46) return true;
      break;
    case EHair::Spiky:
      // Spikes make a zigzag with a period of 6 over rows 4 to 11. Example: at x 27, int(DX) is 3
      // and the right-hand term is 0, so the spike starts at row 5; at x 24 the term is 9, so it
      // starts at row 9.
      if (Y >= 4 && Y < 12 && std::abs(DX) < 12 && (Y - 4) * 2 > std::abs(int(DX) % 6 - 3) * 3) return true;
      break;
    case EHair::Ponytail:
      // The ponytail is an ellipse beside the head, on the right at x 38.
      if (InEllipse(X, Y, 38, 32, 4, 10)) return true;
      break;
    case EHair::Bun:
      if (InEllipse(X, Y, 24, 8, 6.5, 5.5)) return true;
      break;
    case EHair::Short:
      break;
  }
  // Every style except Bald also keeps the cap's fringe and sides.
  return Cap && (Fringe || Sides);
}

void PortraitHat(TCanvas& S, const TLook& L) {
  switch (L.Hat) {
    case EHat::Wizard:
      S.FillPolygon({{9, 14}, {39, 14}, {32, -2}}, Tone(L.Accent, 3));
      S.Recolor(0, 0, 48, 15, [&](int X, int, uint8_t C) {
        return C == Tone(L.Accent, 3) ? Tone(L.Accent, X < 26 ? 4 : 3) : C;
      });
      S.FillEllipse(24, 14, 21, 3.2, Tone(L.Accent, 2));
      S.FillRect(12, 10, 24, 2, Tone(ERamp::Gold, 5));
      break;
    case EHat::Helmet:
      // The helmet covers the upper half of the head shape, above row 20, with a rim at rows 19
      // and 20 and a crest at the top.
      ShadeInside(S, [&](int X, int Y) { return InEllipse(X, Y, 24, 20, 14.5, 14) && Y < 20; }, 24, 16, 16, 16,
                  ERamp::Steel, 2, 7);
      S.FillRect(9, 19, 30, 2, Tone(ERamp::Steel, 2));
      S.FillRect(22, 1, 4, 6, Tone(L.Accent, 4));
      break;
    case EHat::Hood:
      ShadeInside(S, [&](int X, int Y) {
        // The hood is a large oval plus a cloak below row 36, minus an oval face opening, and is
        // cut off at row 44.
        const bool Hood = InEllipse(X, Y, 24, 24, 16.5, 18) || (Y >= 36 && std::abs(X + 0.5 - 24) < 15);
        return Hood && !InEllipse(X, Y, 24, 27, 10.5, 12) && Y < 44;
      }, 24, 20, 18, 20, L.Accent, 1, 5);
      break;
    case EHat::Crown:
      S.FillRect(13, 6, 22, 5, Tone(ERamp::Gold, 5));
      S.FillRect(13, 10, 22, 1, Tone(ERamp::Gold, 2));
      // Four gold points rise from the top of the band, 6 pixels apart.
      for (int X : {13, 19, 25, 31}) S.FillPolygon({{double(X), 6}, {X + 4.0, 6}, {X + 2.0, 1}}, Tone(ERamp::Gold, 6));
      S.FillRect(23, 7, 3, 3, Tone(ERamp::Red, 5));
      break;
    case EHat::Bandana:
      S.FillRect(11, 11, 26, 4, Tone(L.Accent, 4));
      S.FillRect(11, 14, 26, 1, Tone(L.Accent, 2));
      break;
    case EHat::Straw:
      S.ShadeEllipse(24, 9, 10, 6, ERamp::Sand, 3, 6);
      S.FillEllipse(24, 13, 21, 4, Tone(ERamp::Sand, 4));
      S.FillRect(14, 11, 20, 2, Tone(ERamp::Red, 4));
      break;
    case EHat::None:
      break;
  }
}

}  // namespace

void DrawPortrait(TCanvas& Canvas, int X, int Y, const TLook& L) {
  TCanvas S(48, 48);
  // Shoulders and neck.
  S.FillPolygon({{3, 48}, {9, 39}, {39, 39}, {45, 48}}, Tone(L.Top, 4));
  // The shoulders are dithered from shade 5.3 at the left edge to about 2.7 at the right.
  S.Recolor(0, 38, 48, 10, [&](int Px, int Py, uint8_t C) {
    return C == Tone(L.Top, 4) ? DitherTone(L.Top, Px, Py, 5.3 - Px / 48.0 * 2.6) : C;
  });
  if (L.Armour) {
    S.ShadeEllipse(10, 44, 8, 6, ERamp::Steel, 2, 7);
    S.ShadeEllipse(38, 44, 8, 6, ERamp::Steel, 2, 6);
  }
  if (L.Cape) S.FillRect(5, 45, 38, 3, Tone(L.Accent, 3));
  // The neck and ears go down before the head, so the head ellipse covers the top of the neck and
  // the inner halves of the ears; the right ear is a shade darker.
  S.FillRect(19, 32, 10, 8, Tone(L.Skin, 3));
  // Head and ears.
  S.ShadeEllipse(12.5, 26, 2.5, 3.5, L.Skin, 3, 5);
  S.ShadeEllipse(35.5, 26, 2.5, 3.5, L.Skin, 2, 4);
  S.ShadeEllipse(24, 24, 11.5, 12.5, L.Skin, 3, 6);
  // Eyes, brows, nose, mouth.
  for (int EX : {17, 28}) {
    S.FillRect(EX, 24, 4, 1, Ink);
    S.FillRect(EX, 25, 4, 4, White);
    // Each eye is 4 pixels wide: a dark lid at row 24, white rows 25 to 28, a 2-wide iris and a
    // highlight pixel. Bone hair gets a Navy iris; any other hair ramp colours its own iris. The
    // brow sits at row 21.
    S.FillRect(EX + 1, 25, 2, 4, Tone(L.Hair == ERamp::Bone ? ERamp::Navy : L.Hair, 2));
    S.Put(EX + 1, 25, White);
    S.FillRect(EX, 21, 4, 1, Tone(L.Hair, 1));
  }
  S.Put(24, 30, Tone(L.Skin, 2));
  S.Put(23, 31, Tone(L.Skin, 3));
  S.FillRect(22, 34, 5, 1, Tone(ERamp::Red, 3));
  S.Put(16, 31, Tone(ERamp::Pink, 5));
  S.Put(31, 31, Tone(ERamp::Pink, 5));
  if (L.Beard)
    S.Paint(10, 29, 28, 14, [&](int Px, int Py) {
      // The beard skips rows above 33 within 4 pixels of the centre, so the nose pixels at rows 30
      // and 31 stay visible. Outside the ellipse, the existing pixel is kept.
      const bool In = InEllipse(Px, Py, 24, 34, 10, 8.5) && !(Py < 33 && std::abs(Px + 0.5 - 24) < 4);
      return In ? Tone(ERamp::Bone, (Px * 3 + Py) % 5 == 0 ? 4 : 6) : S.At(Px, Py);
    });
  if (L.Hat != EHat::Hood && L.Hat != EHat::Helmet)
    ShadeInside(S, [&](int Px, int Py) { return PortraitHair(L, Px, Py); }, 22, 16, 16, 18, L.Hair, 2, 6);
  PortraitHat(S, L);
  S.Outline(0, 0, 48, 48, Ink);
  // Portraits are never mirrored.
  Canvas.Blit(S, 0, 0, 48, 48, X, Y);
}
