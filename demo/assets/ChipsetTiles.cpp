// The lower tiles (ground, walls, roofs: drawn under the characters) and the upper tiles
// (trees, furniture, signs: drawn over the ground with index 0 showing through).
#include "Chipset.h"
#include "Textures.h"

#include <cmath>

namespace {

using TKey = std::map<char, uint8_t>;

// Wraps a texture function as a tile painter. Paint hands the function canvas coordinates rather
// than local 0 to 15 ones, so a tile's pattern depends on where the tile sits on the chipset.
TTilePainter Texture(uint8_t (*Texture)(int, int)) {
  return [Texture](TCanvas& C, int X, int Y) { C.Paint(X, Y, 16, 16, Texture); };
}

// ---- Ground -----------------------------------------------------------------------------------

void Meadow(TCanvas& C, int X, int Y) {
  C.Paint(X, Y, 16, 16, GrassAt);
  const struct {
    int X, Y;
    ERamp Petal;
  } Flowers[] = {{3, 4, ERamp::Gold}, {11, 10, ERamp::Pink}};
  // Each flower is a gold centre with one petal pixel on each of its four sides.
  for (const auto& F : Flowers) {
    C.Put(X + F.X, Y + F.Y, Tone(ERamp::Gold, 7));
    for (auto [DX, DY] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) C.Put(X + F.X + DX, Y + F.Y + DY, Tone(F.Petal, 5));
  }
}

void TilledSoil(TCanvas& C, int X, int Y) {
  C.Paint(X, Y, 16, 16, [&](int Px, int Py) {
    // Furrows repeat every 4 rows of the tile: a dark row, a light row, then two dithered rows.
    const int LY = (Py - Y) & 3;
    return LY == 0 ? Tone(ERamp::Dirt, 1) : LY == 1 ? Tone(ERamp::Dirt, 4) : DitherTone(ERamp::Dirt, Px, Py, 2.6);
  });
}

void Crops(TCanvas& C, int X, int Y) {
  TilledSoil(C, X, Y);
  for (int Row = 0; Row < 4; ++Row)
    for (int Col = 0; Col < 4; ++Col) {
      // Sprouts sit on a 4x4 grid, with odd rows shifted a pixel right. Each is a moss stem from
      // SY+2 up to SY-1 with a two-pixel gold head above it.
      const int SX = X + Col * 4 + 1 + (Row & 1), SY = Y + Row * 4;
      C.Line(SX, SY + 2, SX, SY - 1, Tone(ERamp::Moss, 4));
      C.Put(SX, SY - 2, Tone(ERamp::Gold, 6));
      C.Put(SX + 1, SY - 1, Tone(ERamp::Gold, 4));
    }
}

void Bridge(TCanvas& C, int X, int Y, bool Horizontal) {
  C.Paint(X, Y, 16, 16, [&](int Px, int Py) {
    // Across and Along swap with the orientation so one body draws both bridges. Along 0 and 15
    // are ink edges and 1 and 14 dark rails; planks are 4 pixels across, with a dark last column
    // and a bright first one.
    const int Across = Horizontal ? Px - X : Py - Y, Along = Horizontal ? Py - Y : Px - X;
    if (Along == 0 || Along == 15) return Ink;
    if (Along == 1 || Along == 14) return Tone(ERamp::Wood, 2);
    if ((Across & 3) == 3) return Tone(ERamp::Wood, 1);
    if ((Across & 3) == 0) return Tone(ERamp::Wood, 6);
    // Noise for each plank (Across / 4) and row picks between two shades to give grain.
    return Tone(ERamp::Wood, Noise(Across / 4, Along, 161) < 90 ? 4 : 5);
  });
}

void Steps(TCanvas& C, int X, int Y, ERamp Ramp) {
  C.Paint(X, Y, 16, 16, [&](int Px, int Py) {
    // Steps repeat every 4 rows: a bright nose, rows 1 and 2 at shades 4 and 3, then a dark riser.
    // The two outer columns are dark.
    const int LY = (Py - Y) % 4;
    if (Px == X || Px == X + 15) return Tone(Ramp, 1);
    return LY == 0 ? Tone(Ramp, 6) : LY == 3 ? Tone(Ramp, 1) : Tone(Ramp, 4 - LY / 2);
  });
}

void Plaza(TCanvas& C, int X, int Y) {
  C.Paint(X, Y, 16, 16, [&](int Px, int Py) {
    const int LX = Px - X, LY = Py - Y;
    // Each tile is one slab: a dark line along its top and left, a bright line just inside it, and
    // a noisy fill between shades 4 and 5.
    if (LX == 0 || LY == 0) return Tone(ERamp::Sand, 2);
    if (LX == 1 || LY == 1) return Tone(ERamp::Sand, 6);
    return DitherTone(ERamp::Sand, Px, Py, 4.0 + SmoothNoise(Px, Py, 8, 16, 171) / 255.0);
  });
}

void Void(TCanvas& C, int X, int Y) { C.FillRect(X, Y, 16, 16, Black); }

void CrackedCave(TCanvas& C, int X, int Y) {
  C.Paint(X, Y, 16, 16, CaveFloorAt);
  const uint8_t Crack = Tone(ERamp::Cave, 0);
  // Three crack lines branch from local point (6, 7).
  C.Line(X + 2, Y + 3, X + 6, Y + 7, Crack);
  C.Line(X + 6, Y + 7, X + 5, Y + 12, Crack);
  C.Line(X + 6, Y + 7, X + 12, Y + 9, Crack);
}

void SealCircle(TCanvas& C, int X, int Y) {
  C.Paint(X, Y, 16, 16, MosaicAt);
  // The rings are painted over the mosaic, and pixels off the rings return C.At, the mosaic just
  // painted beneath. Distances are measured from local 7.5, so the rings lie evenly over the 16
  // pixels.
  C.Paint(X, Y, 16, 16, [&](int Px, int Py) {
    const double D = std::hypot(Px - X - 7.5, Py - Y - 7.5);
    if (std::abs(D - 6.5) < 0.6) return Tone(ERamp::Ice, 6);
    if (std::abs(D - 3.5) < 0.5) return Tone(ERamp::Ice, 5);
    if (D < 1.5) return Tone(ERamp::Ice, 7);
    return C.At(Px, Py);
  });
}

// ---- Roofs and walls ------------------------------------------------------------------------

// A roof seen from above and in front: rows of shingles, a ridge on the top row and the eave
// with its shadow on the bottom row. Column: 0 left end, 1 middle, 2 right end; Row likewise.
void Roof(TCanvas& C, int X, int Y, ERamp Ramp, int Column, int Row) {
  C.Paint(X, Y, 16, 16, [&](int Px, int Py) {
    const int LX = Px - X, LY = Py - Y;
    // The ridge takes the first three rows: ink, then shades 6 and 5.
    if (Row == 0 && LY < 3) return LY == 0 ? Ink : Tone(Ramp, LY == 1 ? 6 : 5);
    // The eave's last three rows are a dark shadow band ending in ink.
    if (Row == 2 && LY >= 13) return LY == 15 ? Ink : Tone(Ramp, 1);
    // End columns get an ink edge with a wooden trim line inside it.
    if (Column == 0 && LX == 0) return Ink;
    if (Column == 2 && LX == 15) return Ink;
    if (Column == 0 && LX == 1) return Tone(ERamp::Wood, 3);
    if (Column == 2 && LX == 14) return Tone(ERamp::Wood, 2);
    // Shingle courses are 4 rows tall, counted from LY + 1, so the first course is only 3 rows
    // tall. The last row of each course is a dark line, odd courses shift their joints by 3
    // pixels, and joints fall every 6 columns. Example: LY 4 is the first row of course 1, so the
    // offset puts joints at LX 3, 9 and 15, and the other pixels get shade 5.
    const int Course = (LY + 1) / 4;
    const int Offset = (Course & 1) * 3;
    if ((LY + 1) % 4 == 0) return Tone(Ramp, 2);
    if ((LX + Offset) % 6 == 0) return Tone(Ramp, 3);
    // The first row of each course is lit, and on the eave row everything below LY 9 is a shade
    // darker.
    const int Shade = 4 + ((LY + 1) % 4 == 1 ? 1 : 0) - (Row == 2 && LY > 9 ? 1 : 0);
    return Tone(Ramp, Shade);
  });
}

TTilePainter RoofTile(ERamp Ramp, int Column, int Row) {
  // Ramp, Column and Row are captured by value, so each painter keeps its own tile's settings.
  return [=](TCanvas& C, int X, int Y) { Roof(C, X, Y, Ramp, Column, Row); };
}

// Timber-framed plaster with a stone footing. Column: 0 left corner, 1 middle, 2 right corner.
void TimberWall(TCanvas& C, int X, int Y, int Column) {
  C.Paint(X, Y, 16, 16, [&](int Px, int Py) {
    const int LX = Px - X, LY = Py - Y;
    // Rows 12 to 15 are the stone footing: a dark line, a lit row, then mid-grey. Rows 0 and 1 are
    // the top beam, and corner tiles add a 2-pixel post on their outer side.
    if (LY >= 12) return LY == 12 ? Tone(ERamp::Stone, 1) : Tone(ERamp::Stone, LY == 13 ? 5 : 3);
    if (LY < 2) return LY == 0 ? Tone(ERamp::Wood, 1) : Tone(ERamp::Wood, 3);
    if ((Column == 0 && LX < 2) || (Column == 2 && LX > 13)) return Tone(ERamp::Wood, LX < 8 ? 3 : 2);
    // The plaster is dithered, darker in rows 2 and 3 just under the beam.
    return DitherTone(ERamp::Bone, Px, Py, 5.2 + (LY < 4 ? -0.8 : 0.0));
  });
}

void Window(TCanvas& C, int X, int Y) {
  // The window sits in an 8x8 frame at (4, 3): glass with a light glint on every fifth diagonal, a
  // cross of mullions and a sill at row 11. All of it is drawn over whatever wall is already
  // there.
  C.FillRect(X + 4, Y + 3, 8, 8, Tone(ERamp::Wood, 1));
  C.Paint(X + 5, Y + 4, 6, 6, [&](int Px, int Py) {
    return (Px - X + Py - Y) % 5 == 0 ? Tone(ERamp::Sky, 6) : Tone(ERamp::Navy, 3);
  });
  C.FillRect(X + 7, Y + 4, 2, 6, Tone(ERamp::Wood, 3));
  C.FillRect(X + 5, Y + 6, 6, 1, Tone(ERamp::Wood, 3));
  C.FillRect(X + 3, Y + 11, 10, 1, Tone(ERamp::Wood, 4));
}

void Door(TCanvas& C, int X, int Y, ERamp Ramp) {
  // The door fills an ink surround from row 1 to the bottom of the tile, with 3-pixel planks
  // (dark, light, mid), a lit top row and a two-pixel gold handle at x 10.
  C.FillRect(X + 2, Y + 1, 12, 15, Ink);
  C.Paint(X + 3, Y + 2, 10, 14, [&](int Px, int) {
    const int LX = Px - X - 3;
    return LX % 3 == 2 ? Tone(Ramp, 1) : Tone(Ramp, LX % 3 == 0 ? 4 : 3);
  });
  C.FillRect(X + 3, Y + 2, 10, 1, Tone(Ramp, 5));
  C.Put(X + 10, Y + 9, Tone(ERamp::Gold, 6));
  C.Put(X + 10, Y + 10, Tone(ERamp::Gold, 3));
}

void StoneBricks(TCanvas& C, int X, int Y, ERamp Ramp) {
  C.Paint(X, Y, 16, 16, [&](int Px, int Py) {
    const int LX = Px - X, LY = Py - Y;
    // Courses are 4 rows tall and bricks 8 wide, with odd courses shifted half a brick. The last
    // row of each course and the last column of each brick are mortar, and the first row is lit.
    // Example: LX 3 on course 1 gives (3 + 4) % 8 = 7, a mortar column.
    const int Course = LY / 4, Offset = (Course & 1) * 4;
    if (LY % 4 == 3) return Tone(Ramp, 1);
    if ((LX + Offset) % 8 == 7) return Tone(Ramp, 1);
    if (LY % 4 == 0) return Tone(Ramp, 5);
    // Noise for each brick adds 0 or 0.5 to its shade, so neighbouring bricks can differ.
    const int Brick = Noise((LX + Offset) / 8, Course, 181) & 1;
    return DitherTone(Ramp, Px, Py, 3.2 + Brick * 0.5);
  });
}

void WallTop(TCanvas& C, int X, int Y, ERamp Ramp) {
  C.Paint(X, Y, 16, 16, [&](int Px, int Py) {
    const int LY = Py - Y;
    // Wall tops are dark, noisy shades from 0.8 to 1.6, with a lit bottom row as the edge toward
    // the wall face below.
    if (LY == 15) return Tone(Ramp, 5);
    return DitherTone(Ramp, Px, Py, 0.8 + SmoothNoise(Px, Py, 4, 16, 191) / 255.0 * 0.8);
  });
}

void InnerWall(TCanvas& C, int X, int Y) {
  C.Paint(X, Y, 16, 16, [&](int Px, int Py) {
    const int LX = Px - X, LY = Py - Y;
    // Rows 13 to 15 are a wooden wainscot with a lit top and row 0 is a dark trim; the green wall
    // between them has a darker stripe every 4 columns.
    if (LY >= 13) return LY == 13 ? Tone(ERamp::Wood, 5) : Tone(ERamp::Wood, 2);
    if (LY < 1) return Tone(ERamp::Wood, 2);
    return (LX % 4 == 0) ? Tone(ERamp::Moss, 5) : Tone(ERamp::Moss, 6);
  });
}

void Counter(TCanvas& C, int X, int Y, int Column) {
  // The floor goes down first, so the two rows above the counter show floor.
  C.Paint(X, Y, 16, 16, WoodFloorAt);
  // From row 2 down: an ink top edge, a lit top surface in rows 3 to 6, a dark front edge at row
  // 7, a front panel with a groove every 5 columns, and an ink bottom row. End tiles close their
  // outer side with ink.
  C.Paint(X, Y + 2, 16, 14, [&](int Px, int Py) {
    const int LX = Px - X, LY = Py - Y;
    if ((Column == 0 && LX == 0) || (Column == 2 && LX == 15)) return Ink;
    if (LY == 2) return Ink;
    if (LY < 7) return Tone(ERamp::Wood, LY == 3 ? 6 : 5);
    if (LY == 7) return Tone(ERamp::Wood, 1);
    if (LY == 15) return Ink;
    return Tone(ERamp::Wood, (LX % 5 == 0) ? 2 : 3);
  });
}

void Fireplace(TCanvas& C, int X, int Y) {
  StoneBricks(C, X, Y, ERamp::Stone);
  C.FillRect(X + 3, Y + 5, 10, 11, Ink);
  C.Paint(X + 4, Y + 7, 8, 9, [&](int Px, int Py) {
    // H grows with the distance from the middle column and by 0.2 for each row below row 7. The
    // bright core is therefore widest at the top of the opening, and the fire shades to red at its
    // sides and bottom. Example: local x 7, row 7 gives H 0.5, the brightest tone.
    const double H = std::abs(Px - X - 7.5) + (Py - Y - 7) * 0.2;
    return H < 1.5 ? Tone(ERamp::Orange, 7) : H < 2.8 ? Tone(ERamp::Orange, 5) : Tone(ERamp::Red, 3);
  });
  // Logs cover the last two rows of the opening.
  C.FillRect(X + 4, Y + 14, 8, 2, Tone(ERamp::Wood, 2));
}

void Stairs(TCanvas& C, int X, int Y, bool Down, ERamp Ramp) {
  C.Paint(X, Y, 16, 16, [&](int Px, int Py) {
    const int LX = Px - X, LY = Py - Y;
    // Columns 0, 1, 14 and 15 are the stair's side walls.
    if (LX < 2 || LX > 13) return Tone(Ramp, 2);
    // Four steps of 4 rows each. Light goes 5, 4, 3, 2 down the tile for stairs going down and 2,
    // 3, 4, 5 for stairs going up. Each step has a lit first row and, at its foot, a row two
    // shades darker.
    const int Step = LY / 4, In = LY % 4;
    const int Light = Down ? 5 - Step : 2 + Step;
    return In == 0 ? Tone(Ramp, Light + 1) : In == 3 ? Tone(Ramp, Light - 2) : Tone(Ramp, Light);
  });
}

void CaveWall(TCanvas& C, int X, int Y) {
  C.Paint(X, Y, 16, 16, [&](int Px, int Py) {
    // N and M sample the same noise at this pixel and one pixel right and one row down; rows are
    // sampled twice as fast, which squashes features vertically. Their difference embosses the
    // rock: a lit rim where it is over 30 and a dark one where it is under -30.
    const int N = SmoothNoise(Px, Py * 2, 4, 16, 201);
    const int M = SmoothNoise(Px + 1, Py * 2 + 2, 4, 16, 201);
    if (N - M > 30) return Tone(ERamp::Cave, 5);
    if (N - M < -30) return Tone(ERamp::Cave, 0);
    return DitherTone(ERamp::Cave, Px, Py, 2.0 + N / 255.0 * 1.5);
  });
  // A dark bottom row separates the wall from the floor below.
  C.FillRect(X, Y + 15, 16, 1, Tone(ERamp::Cave, 0));
}

void CaveTorch(TCanvas& C, int X, int Y) {
  CaveWall(C, X, Y);
  // A wooden handle under a steel bracket, then an orange flame with a gold core drawn over them.
  C.FillRect(X + 7, Y + 7, 2, 6, Tone(ERamp::Wood, 2));
  C.FillRect(X + 6, Y + 6, 4, 2, Tone(ERamp::Steel, 3));
  C.FillEllipse(X + 8, Y + 4, 2.5, 3.2, Tone(ERamp::Orange, 5));
  C.FillEllipse(X + 8, Y + 4.5, 1.2, 2, Tone(ERamp::Gold, 7));
}

void CaveCracked(TCanvas& C, int X, int Y) {
  CaveWall(C, X, Y);
  // Three black crack lines over the cave rock, branching from local point (8, 7).
  C.Line(X + 4, Y + 2, X + 8, Y + 7, Black);
  C.Line(X + 8, Y + 7, X + 7, Y + 13, Black);
  C.Line(X + 8, Y + 7, X + 12, Y + 6, Black);
}

void Cliff(TCanvas& C, int X, int Y, bool Base) {
  C.Paint(X, Y, 16, 16, [&](int Px, int Py) {
    const int LX = Px - X, LY = Py - Y;
    // Rock columns are 4 pixels wide, and noise for each group of 4 shifts their boundary by one
    // pixel. Where (LX + Column) % 4 is 3, a dark crevice runs down the column.
    const int Column = (LX + (Noise(LX / 4, 0, 211) & 1)) / 4;
    if ((LX + Column) % 4 == 3) return Tone(ERamp::Dirt, 1);
    // Base tiles grow grass over rows 13 to 15, but the crevice test comes first, so crevices run
    // through the grass.
    if (Base && LY > 12) return Tone(ERamp::Grass, 2);
    // The first column of each rock is lit at 3.8 and the rest sit at 2.8, all darkening by 0.04
    // per row.
    const double Shade = 2.3 + ((LX + Column) % 4 == 0 ? 1.5 : 0.5) - LY * 0.04;
    return DitherTone(ERamp::Dirt, Px, Py, Shade);
  });
}

void CliffTop(TCanvas& C, int X, int Y) {
  C.Paint(X, Y, 16, 16, GrassAt);
  C.Paint(X, Y + 11, 16, 5, [&](int Px, int Py) {
    const int LY = Py - Y;
    // In the last five rows each column puts one grass-tone pixel at row 11 or 12, chosen by
    // noise; its other rows above 13 are dark dirt, and rows 13 to 15 are lighter dirt.
    if (LY == 11 + (Noise(Px - X, 0, 221) & 1)) return Tone(ERamp::Grass, 2);
    return LY < 13 ? Tone(ERamp::Dirt, 1) : Tone(ERamp::Dirt, 3);
  });
}

void CaveEntrance(TCanvas& C, int X, int Y) {
  Cliff(C, X, Y, false);
  // The opening is a dark-dirt rim ellipse with a black ellipse inside it, one pixel lower and
  // narrower.
  C.FillEllipse(X + 8, Y + 9, 6.5, 8, Tone(ERamp::Dirt, 1));
  C.FillEllipse(X + 8, Y + 10, 5.5, 7.5, Black);
}

void KeepDoor(TCanvas& C, int X, int Y) {
  StoneBricks(C, X, Y, ERamp::Slate);
  // An ink arch: an ellipse for the rounded top and a rectangle from row 8 down for the straight
  // sides.
  C.FillEllipse(X + 8, Y + 8, 7, 8, Ink);
  C.FillRect(X + 1, Y + 8, 14, 8, Ink);
  C.Paint(X + 2, Y + 2, 12, 14, [&](int Px, int Py) {
    // Taking min(0, dy) makes the distance purely horizontal from row 8 down, so the wooden leaf
    // has a round top and straight sides. Pixels more than 6 away keep the ink and bricks already
    // there.
    const double D = std::hypot(Px - X - 7.5, std::min(0.0, Py - Y - 8.0));
    if (D > 6) return C.At(Px, Py);
    return (Px - X) % 4 == 1 ? Tone(ERamp::Wood, 1) : Tone(ERamp::Wood, 3);
  });
  // A steel band across row 9, and a gold handle below it.
  C.FillRect(X + 2, Y + 9, 12, 1, Tone(ERamp::Steel, 3));
  C.Put(X + 9, Y + 11, Tone(ERamp::Gold, 6));
}


// ---- Upper-layer objects, drawn in text art ---------------------------------------------------

const TKey& ObjectKey() {
  // Maps the letters in Art rows to palette colours, built once on first use. Greens, browns and
  // greys get four letters each, at shades 1, 3, 5 and 7; the other ramps get fewer. '.' has no
  // entry.
  static const TKey Key = {
      {'k', Ink},
      {'w', White},
      // greens
      {'1', Tone(ERamp::Leaf, 1)}, {'2', Tone(ERamp::Leaf, 3)}, {'3', Tone(ERamp::Leaf, 5)},
      {'4', Tone(ERamp::Leaf, 7)},
      // browns
      {'a', Tone(ERamp::Wood, 1)}, {'b', Tone(ERamp::Wood, 3)}, {'c', Tone(ERamp::Wood, 5)},
      {'d', Tone(ERamp::Wood, 7)},
      // greys
      {'e', Tone(ERamp::Stone, 1)}, {'f', Tone(ERamp::Stone, 3)}, {'g', Tone(ERamp::Stone, 5)},
      {'h', Tone(ERamp::Stone, 7)},
      // golds and reds
      {'i', Tone(ERamp::Gold, 2)}, {'j', Tone(ERamp::Gold, 5)}, {'l', Tone(ERamp::Gold, 7)},
      {'r', Tone(ERamp::Red, 2)}, {'s', Tone(ERamp::Red, 4)}, {'t', Tone(ERamp::Red, 6)},
      // blues and purples
      {'u', Tone(ERamp::Navy, 2)}, {'v', Tone(ERamp::Navy, 4)}, {'x', Tone(ERamp::Ice, 5)},
      {'y', Tone(ERamp::Ice, 7)}, {'p', Tone(ERamp::Purple, 3)}, {'q', Tone(ERamp::Purple, 6)},
      // bone, orange, pink
      {'m', Tone(ERamp::Bone, 3)}, {'n', Tone(ERamp::Bone, 6)}, {'o', Tone(ERamp::Orange, 5)},
      {'z', Tone(ERamp::Pink, 5)},
  };
  return Key;
}

TTilePainter Art(std::vector<std::string_view> Rows) {
  // The rows are moved into the painter, which draws them with ObjectKey at the tile's corner. The
  // string_views point at string literals, which last for the whole program.
  return [Rows = std::move(Rows)](TCanvas& C, int X, int Y) { C.Art(X, Y, Rows, ObjectKey()); };
}

// Leaves its cell as it is.
void Empty(TCanvas&, int, int) {}

}  // namespace

const std::vector<TTilePainter>& LowerTilePainters() {
  // Built once on first call. Each entry's position in this list is the index LowerTilePosition
  // turns into its place on the chipset, so inserting an entry moves every later tile; DrawChipset
  // paints at most the first 144. Entries that join two calls with a comma run them left to right,
  // so windows and doors land on top of the wall, and the inner-wall window is drawn one pixel
  // higher than the others.
  static const std::vector<TTilePainter> Tiles = {
      // 0..5 open ground
      Texture(GrassAt), Meadow, Texture(DarkGrassAt), Texture(DirtAt), Texture(SandAt), Texture(CobbleAt),
      // 6..11 floors
      Texture(WoodFloorAt), Texture(CaveFloorAt), CrackedCave, Texture(MosaicAt), Texture(CarpetAt), TilledSoil,
      // 12..17
      [](TCanvas& C, int X, int Y) { Bridge(C, X, Y, true); },
      [](TCanvas& C, int X, int Y) { Bridge(C, X, Y, false); },
      [](TCanvas& C, int X, int Y) { Steps(C, X, Y, ERamp::Stone); }, Crops, Void, Plaza,
      // 18..26 red roof, 27..35 blue roof: top row, middle row, eave row; left, middle, right
      RoofTile(ERamp::Brick, 0, 0), RoofTile(ERamp::Brick, 1, 0), RoofTile(ERamp::Brick, 2, 0),
      RoofTile(ERamp::Brick, 0, 1), RoofTile(ERamp::Brick, 1, 1), RoofTile(ERamp::Brick, 2, 1),
      RoofTile(ERamp::Brick, 0, 2), RoofTile(ERamp::Brick, 1, 2), RoofTile(ERamp::Brick, 2, 2),
      RoofTile(ERamp::Navy, 0, 0), RoofTile(ERamp::Navy, 1, 0), RoofTile(ERamp::Navy, 2, 0),
      RoofTile(ERamp::Navy, 0, 1), RoofTile(ERamp::Navy, 1, 1), RoofTile(ERamp::Navy, 2, 1),
      RoofTile(ERamp::Navy, 0, 2), RoofTile(ERamp::Navy, 1, 2), RoofTile(ERamp::Navy, 2, 2),
      // 36..41 house walls
      [](TCanvas& C, int X, int Y) { TimberWall(C, X, Y, 0); },
      [](TCanvas& C, int X, int Y) { TimberWall(C, X, Y, 1); },
      [](TCanvas& C, int X, int Y) { TimberWall(C, X, Y, 2); },
      [](TCanvas& C, int X, int Y) { TimberWall(C, X, Y, 1), Window(C, X, Y); },
      [](TCanvas& C, int X, int Y) { TimberWall(C, X, Y, 1), Door(C, X, Y, ERamp::Wood); },
      [](TCanvas& C, int X, int Y) { StoneBricks(C, X, Y, ERamp::Stone); },
      // 42..47 stone walls and rooms
      [](TCanvas& C, int X, int Y) { StoneBricks(C, X, Y, ERamp::Stone), Window(C, X, Y); },
      [](TCanvas& C, int X, int Y) { StoneBricks(C, X, Y, ERamp::Stone), Door(C, X, Y, ERamp::Brick); },
      [](TCanvas& C, int X, int Y) { WallTop(C, X, Y, ERamp::Wood); }, InnerWall,
      [](TCanvas& C, int X, int Y) { InnerWall(C, X, Y), Window(C, X, Y - 1); }, Fireplace,
      // 48..53 counters and stairs
      [](TCanvas& C, int X, int Y) { Counter(C, X, Y, 0); },
      [](TCanvas& C, int X, int Y) { Counter(C, X, Y, 1); },
      [](TCanvas& C, int X, int Y) { Counter(C, X, Y, 2); },
      [](TCanvas& C, int X, int Y) { Stairs(C, X, Y, true, ERamp::Wood); },
      [](TCanvas& C, int X, int Y) { Stairs(C, X, Y, false, ERamp::Wood); },
      [](TCanvas& C, int X, int Y) { Stairs(C, X, Y, true, ERamp::Cave); },
      // 54..59 cave
      [](TCanvas& C, int X, int Y) { WallTop(C, X, Y, ERamp::Cave); }, CaveWall, CaveTorch, CaveCracked,
      [](TCanvas& C, int X, int Y) { Stairs(C, X, Y, false, ERamp::Cave); }, CaveEntrance,
      // 60..65 cliffs and the keep
      CliffTop, [](TCanvas& C, int X, int Y) { Cliff(C, X, Y, false); },
      [](TCanvas& C, int X, int Y) { Cliff(C, X, Y, true); },
      [](TCanvas& C, int X, int Y) { StoneBricks(C, X, Y, ERamp::Slate); },
      [](TCanvas& C, int X, int Y) { WallTop(C, X, Y, ERamp::Slate); }, KeepDoor,
      // 66
      SealCircle,
  };
  return Tiles;
}

namespace {

// Objects taller than a tile are drawn whole on a scratch canvas, outlined, then cut in two.
TTilePainter Half(const std::function<void(TCanvas&)>& Draw, int Part) {
  // Each half draws the whole object on a 16x32 scratch canvas and outlines it whole, so the
  // outline runs on unbroken across the cut. Part 0 copies the top 16 rows and Part 1 the bottom
  // 16, and the object is drawn once for each half. Draw is captured by value.
  return [=](TCanvas& C, int X, int Y) {
    TCanvas Scratch(16, 32);
    Draw(Scratch);
    Scratch.Outline(0, 0, 16, 32, Ink);
    C.Blit(Scratch, 0, Part * 16, 16, 16, X, Y);
  };
}

TTilePainter Single(const std::function<void(TCanvas&)>& Draw) {
  // Does the same for objects that fit in one tile: each is drawn and outlined on its own 16x16
  // canvas, so the outline traces only this object.
  return [=](TCanvas& C, int X, int Y) {
    TCanvas Scratch(16, 16);
    Draw(Scratch);
    Scratch.Outline(0, 0, 16, 16, Ink);
    C.Blit(Scratch, 0, 0, 16, 16, X, Y);
  };
}

void RoundTree(TCanvas& S) {
  // A 16x32 tree: trunk rows 20 to 29 with a lit column and roots at rows 29 and 30, then a large
  // dark canopy with three smaller, lighter clumps painted over it toward the top.
  S.FillRect(6, 20, 4, 10, Tone(ERamp::Wood, 2));
  S.FillRect(7, 20, 1, 10, Tone(ERamp::Wood, 4));
  S.FillRect(5, 29, 6, 2, Tone(ERamp::Wood, 2));
  S.ShadeEllipse(8, 14, 7.5, 8, ERamp::Leaf, 1, 5);
  S.ShadeEllipse(5.5, 10, 4.5, 4.5, ERamp::Leaf, 2, 6);
  S.ShadeEllipse(10.5, 9, 4.5, 5, ERamp::Leaf, 2, 6);
  S.ShadeEllipse(8, 5.5, 4.5, 4.5, ERamp::Leaf, 3, 7);
}

void Pine(TCanvas& S) {
  S.FillRect(7, 26, 3, 5, Tone(ERamp::Wood, 2));
  for (int Layer = 0; Layer < 4; ++Layer) {
    // Four stacked triangles, each starting 6 rows lower and reaching 5 rows further down, with
    // half-widths 3, 4.6, 6.2 and 7.8. The trunk is drawn first, so the lowest layer, ending at
    // row 26, overlaps its top.
    const double Top = 1 + Layer * 6, Bottom = 11 + Layer * 5, Half = 3.0 + Layer * 1.6;
    S.FillPolygon({{8, Top}, {8 + Half, Bottom}, {8 - Half, Bottom}}, Tone(ERamp::Leaf, 2));
    // Each layer is filled flat and then dithered only within its own rows and only where the flat
    // tone remains. The light falls off to the right and downward; for example, Layer 0 at x 8,
    // row 1 gets Light 4.0.
    S.Recolor(0, int(Top), 16, int(Bottom - Top) + 1, [&](int X, int Y, uint8_t C) {
      if (C != Tone(ERamp::Leaf, 2)) return C;
      const double Light = 4.0 - (X - 8) * 0.45 - (Y - Top) * 0.12;
      return DitherTone(ERamp::Leaf, X, Y, Light);
    });
  }
}

void Bush(TCanvas& S) {
  S.ShadeEllipse(8, 10, 7, 5.5, ERamp::Leaf, 1, 5);
  S.ShadeEllipse(5, 8, 4, 4, ERamp::Leaf, 2, 6);
  S.ShadeEllipse(11, 8, 4, 4, ERamp::Leaf, 2, 6);
  // Three red berries.
  S.Put(5, 9, Tone(ERamp::Red, 5));
  S.Put(11, 11, Tone(ERamp::Red, 5));
  S.Put(9, 7, Tone(ERamp::Red, 6));
}

void Boulder(TCanvas& S) {
  S.ShadeEllipse(8, 10, 7, 5.5, ERamp::Stone, 1, 6);
  // One dark crack line across the stone.
  S.Line(6, 8, 9, 11, Tone(ERamp::Stone, 2));
}

void Stalagmite(TCanvas& S) {
  S.FillPolygon({{8, 1}, {13, 15}, {3, 15}}, Tone(ERamp::Cave, 3));
  // On the fresh scratch canvas every non-Clear pixel belongs to the triangle, so all of it is
  // dithered, lit on the left and darker to the right.
  S.Recolor(0, 0, 16, 16, [](int X, int Y, uint8_t C) {
    return C == Clear ? C : DitherTone(ERamp::Cave, X, Y, 4.5 - (X - 5) * 0.45);
  });
}

void Crystal(TCanvas& S) {
  // A six-sided crystal, its left face drawn over in a lighter tone, a small darker shard at the
  // left and a white glint.
  S.FillPolygon({{8, 1}, {11, 5}, {11, 13}, {8, 15}, {5, 13}, {5, 5}}, Tone(ERamp::Ice, 4));
  S.FillPolygon({{8, 1}, {8, 15}, {5, 13}, {5, 5}}, Tone(ERamp::Ice, 6));
  S.FillPolygon({{3, 8}, {5, 10}, {5, 15}, {2, 14}}, Tone(ERamp::Ice, 3));
  S.Put(6, 4, White);
}

}  // namespace

const std::vector<TTilePainter>& UpperTilePainters() {
  // Built once on first call. Index 0 paints nothing, UpperTilePosition places each index on the
  // chipset, and DrawChipset paints at most 144. Objects two tiles tall take consecutive indices,
  // top half first: the Half pairs for the trees and the Art pairs for the bed, bookshelf, lamp
  // post and throne. Art tiles carry their own ink outlines in the 'k' letters and are not passed
  // through Outline.
  static const std::vector<TTilePainter> Tiles = {
      Empty,                              // 0: nothing, the upper layer's blank
      Half(RoundTree, 0), Half(RoundTree, 1), Half(Pine, 0), Half(Pine, 1), Single(Bush),
      // 6..11
      Single(Boulder),
      Art({"................", "................", "....t......s....", "...tlt....sls...",
           "....t..t...s....", "....2.tlt..2....", "...22..t..22....", "....2..2..2.....",
           "....22.2.22.....", ".....2222.......", "................", ".......z........",
           "......zlz.....t.", ".......2.....tlt", ".......2......2.", "......22......2."}),
      Art({"................", "................", "..j.....j.......", ".jlj...jlj......",
           "..j..j..j.......", "..2.jlj.2...j...", "..2..j..2..jlj..", "..22.2.22...j...",
           "...2.2.2....2...", "...22222...22...", "................", "................",
           "........j.......", ".......jlj......", "........2.......", "........2......."}),
      Art({"................", "................", "..3...3.....3...", "..3..32....32...",
           "..23.2...3.2....", "...2.2..32.2..3.", "...232..2..2.32.", "...22...2.22.2..",
           "....2..22.2..2..", "....22.2..2.22..", ".....222.22.2...", "......2222222...",
           "................", "................", "................", "................"}),
      Art({"................", "................", "................", "................",
           "................", "................", "....kkkkkkk.....", "...kcccccccck...",
           "...kbcbbbcbbk...", "...kcbccccbck...", "...kbbbbbbbbk...", "...kbabbbabbk...",
           "..kkbabbbabbkk..", ".kaakbbbbbbkaak.", "..kk.kkkkkk.kk..", "................"}),
      Art({"................", "................", "................", "................",
           "................", "................", "................", "......kk........",
           ".....kttk..kk...", "....kttltkkssk..", "....kskssknmnk..", ".....knnk.knk...",
           ".....knnk.kmk...", "......kk...k....", "................", "................"}),
      // 12..17 fences, signpost, well
      Art({"................", "................", "................", "................",
           "..kk............", ".kcck...........", ".kbbkkkkkkkkkkkk", ".kbbkcccccccccc.",
           ".kbbkbbbbbbbbbb.", ".kbbkkkkkkkkkkkk", ".kbbkcccccccccc.", ".kbbkbbbbbbbbbb.",
           ".kabkkkkkkkkkkkk", ".kaak...........", "..kk............", "................"}),
      Art({"................", "................", "................", "................",
           "................", "................", "kkkkkkkkkkkkkkkk", "cccccccccccccccc",
           "bbbbbbbbbbbbbbbb", "kkkkkkkkkkkkkkkk", "cccccccccccccccc", "bbbbbbbbbbbbbbbb",
           "kkkkkkkkkkkkkkkk", "................", "................", "................"}),
      Art({"................", "................", "................", "................",
           "............kk..", "...........kcck.", "kkkkkkkkkkkkbbk.", "cccccccccckbbk..",
           "bbbbbbbbbbkbbk..", "kkkkkkkkkkkkbbk.", "cccccccccckbbk..", "bbbbbbbbbbkbbk..",
           "kkkkkkkkkkkabk..", "...........kaak.", "............kk..", "................"}),
      Art({"................", "................", "................", "................",
           "......kk........", ".....kcck.......", ".....kbbk.......", ".....kbbk.......",
           ".....kbbk.......", ".....kbbk.......", ".....kbbk.......", ".....kbbk.......",
           ".....kabk.......", ".....kaak.......", "......kk........", "................"}),
      Art({"................", "................", "..kkkkkkkkkkkk..", ".kddddddddddddk.",
           ".kcbbbbbbbbbbck.", ".kcbaaaaaabbbck.", ".kcbbbbbbbbbbck.", ".kcbaaaabbbbbck.",
           ".kbbbbbbbbbbbbk.", "..kkkkkbbkkkkk..", "......kbbk......", "......kbbk......",
           "......kabk......", ".....kaabak.....", "......kkkk......", "................"}),
      Art({"................", "..kk........kk..", ".kbbkkkkkkkkbbk.", ".kbkrrrrrrrrkbk.",
           ".kbkssssssssk.bk", ".kbk........kbk.", ".kbk........kbk.", "..kkkkkkkkkkkk..",
           ".kffffffffffffk.", "kgfkkkkkkkkkkfgk", "kgfkuuuuuuuukfgk", "kgffkkkkkkkkffgk",
           "kgfffgffgfffgfgk", "kfeffeffeffeffek", ".keeeeeeeeeeeek.", "..kkkkkkkkkkkk.."}),
      // 18..23 barrel, crate, pot, sack, table, chair
      Art({"................", "................", "....kkkkkkkk....", "...kbccccccbk...",
           "...kccddddcck...", "..kaffffffffak..", "..kbbccccccbbk..", "..kbbccccccbbk..",
           "..kbbccccccbbk..", "..kaffffffffak..", "..kbbccccccbbk..", "..kbbbcccccbbk..",
           "..kaffffffffak..", "...kaabbbbaak...", "....kkkkkkkk....", "................"}),
      Art({"................", "................", "..kkkkkkkkkkkk..", "..kdddddddddck..",
           "..kcbbbbbbbbak..", "..kcbcbbbbcbak..", "..kcbbcbbcbbak..", "..kcbbbccbbbak..",
           "..kcbbbccbbbak..", "..kcbbcbbcbbak..", "..kcbcbbbbcbak..", "..kcbbbbbbbbak..",
           "..kcaaaaaaaaak..", "..kkkkkkkkkkkk..", "................", "................"}),
      Art({"................", "................", "................", ".....kkkkkk.....",
           "....ksttttsk....", ".....kssssk.....", "....ksttttssk...", "...kstttssssrk..",
           "...ksttsssssrk..", "...ksssssssrrk..", "...kssssssrrrk..", "....ksssrrrrk...",
           ".....krrrrrk....", "......kkkkk.....", "................", "................"}),
      Art({"................", "................", "................", ".......kk.......",
           "......knnk......", ".....kkmmkk.....", "....knnnnnnk....", "...knnnnnnmmk...",
           "...knnnnnmmmk...", "..knnnnnnmmmmk..", "..knnnnnmmmmmk..", "..knnnnmmmmmmk..",
           "...kmmmmmmmmk...", "....kkkkkkkk....", "................", "................"}),
      Art({"................", "................", "................", ".kkkkkkkkkkkkkk.",
           "kddddddddddddddk", "kcccccccccccccck", "kccccccccccccbck", "kbbbbbbbbbbbbbbk",
           "kaaaaaaaaaaaaaak", ".kbk........kbk.", ".kbk........kbk.", ".kak........kak.",
           ".kak........kak.", ".kkk........kkk.", "................", "................"}),
      Art({"................", "................", "................", "....kkkkkkkk....",
           "....kccccccck...", "...kbccccccbk...", "....kbbbbbbbk...", "....kkkkkkkk....",
           "....kdddddddk...", "....kccccccck...", "....kbbbbbbbk...", "....kkkkkkkkk...",
           "....kbk...kbk...", "....kak...kak...", "....kkk...kkk...", "................"}),
      // 24..29 bed, bookshelf, lamp post: top halves then bottom halves
      Art({"................", "..kkkkkkkkkkkk..", "..kbccccccccbk..", "..kbkkkkkkkkbk..",
           "..kbkwwwwwwkbk..", "..kbkwwwwwwkbk..", "..kbkknnnnkkbk..", "..kbkvvvvvvkbk..",
           "..kbkvvvvvvkbk..", "..kbkvvvvvvkbk..", "..kbkuvvvvukbk..", "..kbkvvvvvvkbk..",
           "..kbkvvvvvvkbk..", "..kbkvvvvvvkbk..", "..kbkvvvvvvkbk..", "..kbkuuuuuukbk.."}),
      Art({"..kbkvvvvvvkbk..", "..kbkvvvvvvkbk..", "..kbkvvvvvvkbk..", "..kbkuuuuuukbk..",
           "..kbkkkkkkkkbk..", "..kbccccccccbk..", "..kaaaaaaaaaak..", "..kkkkkkkkkkkk..",
           "..kak......kak..", "..kkk......kkk..", "................", "................",
           "................", "................", "................", "................"}),
      Art({"kkkkkkkkkkkkkkkk", "kddddddddddddddk", "kakkkkkkkkkkkkak", "kaksvtujsvpuvkak",
           "kaksvtujsvpuvkak", "kaksvtujsvpuvkak", "kakkkkkkkkkkkkak", "kddddddddddddddk",
           "kakkkkkkkkkkkkak", "kakpujsutvsjukak", "kakpujsutvsjukak", "kakpujsutvsjukak",
           "kakkkkkkkkkkkkak", "kddddddddddddddk", "kakkkkkkkkkkkkak", "kakjsvpuvjtsvkak"}),
      Art({"kakjsvpuvjtsvkak", "kakjsvpuvjtsvkak", "kakkkkkkkkkkkkak", "kddddddddddddddk",
           "kakkkkkkkkkkkkak", "kakusjtvpusjvkak", "kakusjtvpusjvkak", "kakusjtvpusjvkak",
           "kakkkkkkkkkkkkak", "kcccccccccccccck", "kaaaaaaaaaaaaaak", "kkkkkkkkkkkkkkkk",
           "................", "................", "................", "................"}),
      Art({"................", "................", "................", "......kkkk......",
           ".....kffffk.....", "....kkkkkkkk....", "....kjllllljk...", "....kjlwwljk....",
           "....kjllllljk...", "....kkkkkkkk....", ".....kffffk.....", "......kffk......",
           "......kefk......", "......kefk......", "......kefk......", "......kefk......"}),
      Art({"......kefk......", "......kefk......", "......kefk......", "......kefk......",
           "......kefk......", "......kefk......", "......kefk......", "......kefk......",
           ".....kkefkk.....", "....kfffffffk...", "....keeeeeeek...", ".....kkkkkkk....",
           "................", "................", "................", "................"}),
      // 30..35 shop signs, chest, gravestone, statue
      Art({"................", "...kkkkkkkkkk...", "...kaaaaaaaaak..", "...k.........k..",
           "..kkkkkkkkkkkkk.", "..kddddddddddck.", "..kdcccchcccbck.", "..kdcccghccccbk.",
           "..kdccghcccccbk.", "..kdcjkcccccbck.", "..kdjjcccccccck.", "..kbbbbbbbbbbbk.",
           "..kkkkkkkkkkkkk.", "................", "................", "................"}),
      Art({"................", "...kkkkkkkkkk...", "...kaaaaaaaaak..", "...k.........k..",
           "..kkkkkkkkkkkkk.", "..kddddddddddck.", "..kdccckkccccck.", "..kdcccknccccck.",
           "..kdcckttkcccck.", "..kdckttttkccck.", "..kdckssssrkccck", "..kbbbkkkkbbbbk.",
           "..kkkkkkkkkkkkk.", "................", "................", "................"}),
      Art({"................", "...kkkkkkkkkk...", "...kaaaaaaaaak..", "...k.........k..",
           "..kkkkkkkkkkkkk.", "..kddddddddddck.", "..kdccccccccccck", "..kdckwwkcccccck",
           "..kdckvvvvvvkcck", "..kdckvvvvvvvkck", "..kdckkkkkkkkkck", "..kbbbbbbbbbbbbk",
           "..kkkkkkkkkkkkkk", "................", "................", "................"}),
      Art({"................", "................", "................", "...kkkkkkkkkk...",
           "..kbcccccccccbk.", "..kbcjjjjjjjcbk.", "..kkkkkkkkkkkkk.", "..kbbbbjjjbbbbk.",
           "..kbbbbjljbbbbk.", "..kjjjjjijjjjjk.", "..kbbbbbbbbbbbk.", "..kbbbbbbbbbbbk.",
           "..kaaaaaaaaaaak.", "..kkkkkkkkkkkkk.", "................", "................"}),
      Art({"................", "................", ".....kkkkkk.....", "....kgggggfk....",
           "...kgghhhggfk...", "...kghgggggfk...", "...kgggkkggfk...", "...kggkggkgfk...",
           "...kgggkkggfk...", "...kgggggggfk...", "...kgggggggfk...", "...kffffffffk...",
           "..k22kkkkkk22k..", "..k2222222222k..", "...kkkkkkkkkk...", "................"}),
      Art({"................", ".......kk.......", "......kjlk......", ".....kkjjkk.....",
           "......kjjk......", "....kkgghgkk....", "...kgghhhggfk...", "...kghggggffk...",
           "....kgggfffk....", ".....kggffk.....", ".....kgfffk.....", "....kkgfffkk....",
           "...kffffffffk...", "..kgggggggggfk..", "..keeeeeeeeeek..", "...kkkkkkkkkk..."}),
      // 36..41 bones, cobweb, stalagmite, crystal, brazier, banner
      Art({"................", "................", "................", "................",
           "................", ".....kkkkk......", "....knnnnnk.....", "...knkknkknk....",
           "...knkknkknk....", "....knnnnnk..kk.", ".....knkmk..knnk", "..kk..kkk..knk..",
           ".knnkkkkkkkkk...", "..kmnnnnnnnnk...", "...kk.kkkkk.....", "................"}),
      Art({"g.......g......g", ".g......g.....g.", "..g.....g....g..", "...gggggggggg...",
           "...g.g..g..g.g..", "....g.g.g.g.g...", "....gggggggg....", "....g.g.g.g.g...",
           ".....g.ggg.g....", ".....ggggggg....", "......g.g.g.....", "......ggggg.....",
           ".......ggg......", "........g.......", "................", "................"}),
      Single(Stalagmite), Single(Crystal),
      Art({"................", "......o.........", ".....oloo.......", ".....olllo......",
           "....oollllo.....", "....olllllo.....", "...kkkkkkkkkk...", "...kggggggggk...",
           "....kffffffk....", ".....kffffk.....", "......kffk......", "......kffk......",
           ".....kffffk.....", "....kffffffk....", "....keeeeeek....", ".....kkkkkk....."}),
      Art({"..kkkkkkkkkkkk..", "..kjjjjjjjjjjk..", "..kkkkkkkkkkkk..", "...krrrrrrrrk...",
           "...krssssssrk...", "...krsjjjjsrk...", "...krsjlljsrk...", "...krsjjjjsrk...",
           "...krssjjssrk...", "...krssssssrk...", "...krssssssrk...", "...krrssssrrk...",
           "...krrrkkrrrk...", "...krrk..krrk...", "...kkk....kkk...", "................"}),
      // 42..43 throne top and bottom
      Art({"................", "......kkkk......", ".....kjlljk.....", "....kjjlljjk....",
           "...kkjjjjjjkk...", "..kjkrrrrrrkjk..", "..kjkrssssrkjk..", "..kjkrssssrkjk..",
           "..kjkrssssrkjk..", "..kjkrssssrkjk..", "..kjkrssssrkjk..", "..kjkrssssrkjk..",
           "..kjkrrrrrrkjk..", "..kjkkkkkkkkjk..", ".kjjjjjjjjjjjjk.", ".kiiiiiiiiiiiik."}),
      Art({".kjssssssssssjk.", ".kjsttttttttsjk.", ".kjssssssssssjk.", ".kiiiiiiiiiiiik.",
           "..kjk......kjk..", "..kik......kik..", "..kkk......kkk..", "................",
           "................", "................", "................", "................",
           "................", "................", "................", "................"}),
  };
  return Tiles;
}
