#include "shell/MapGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

#include "state/LGD_Character.h"
#include "state/LGD_Map.h"
#include "state/LGD_Panorama.h"
#include "state/LGD_Screen.h"
#include "state/LGD_Ship.h"

namespace {

constexpr int32_t UpperChipBase = 10000;
constexpr int32_t NoTile = 20000;  // the first id the chipset draws nothing for
constexpr int32_t SpritesPerSheet = 8;
constexpr int32_t PatternCount = 4;
constexpr int32_t MaxTransparency = 7;
constexpr int32_t MaxBushMode = TLcfCharSetGraphic::BushWhole;
// A looping map this narrow (or low) shows some of its columns (rows) twice in the 20 x 15
// tile view, so a sprite near one edge also shows past the other.
constexpr int32_t MaxCopiedWidth = 21, MaxCopiedHeight = 16;
// Whatever lies further off the board than this is not drawn anyway; keeping positions inside
// it spares the drawing code positions near the ends of the integers.
constexpr int64_t FarOff = int64_t(1) << 20;

int32_t Pixel(int64_t Position) { return int32_t(std::clamp(Position, -FarOff, FarOff)); }

// Colour settings as a colour control takes them (tone percents 0..200, flash colour 0..31,
// weight 0..32). A save may hold any value, and a NaN or a huge double must not reach a
// conversion to an integer.
int32_t Rounded(double Value, int32_t Low, int32_t High) {
  if (!(Value >= Low)) return Low;
  if (Value >= High) return High;
  return int32_t(std::lround(Value));
}
int32_t ToneOf(double Percent) { return Rounded(Percent, 0, 200); }
int32_t FlashChannel(int32_t Value) { return std::clamp(Value, 0, 31); }
int32_t FlashWeight(double Level) { return Rounded(Level, 0, 32); }


// The border repeats the picture: column Width + i shows column i and row Height + j row j,
// taken round the picture again when it is smaller than the border.
void FillBorder(TPrismSheet& Sheet, int32_t Width, int32_t Height) {
  const int32_t Border = TGameMapGraphics::PanoramaBorder;
  for (int32_t Y = 0; Y < Height; ++Y) {
    uint8_t* Row = Sheet.ScanLine(Y);
    for (int32_t X = Width; X < Width + Border; ++X) Row[X] = Row[X % Width];
  }
  for (int32_t Y = Height; Y < Height + Border; ++Y)
    std::memcpy(Sheet.ScanLine(Y), Sheet.ScanLine(Y % Height), size_t(Width + Border));
}

}  // namespace

void ApplyScreenColors(TPrismColorControl& Control, const TLcfgScreen& Screen) {
  Control.SetColor(ToneOf(Screen.CurRed), ToneOf(Screen.CurGreen), ToneOf(Screen.CurBlue), ToneOf(Screen.CurSaturation),
                   FlashChannel(Screen.FlashRed), FlashChannel(Screen.FlashGreen), FlashChannel(Screen.FlashBlue),
                   FlashWeight(Screen.FlashLevel), true);
}

TGameMapGraphics::TGameMapGraphics(const TGameFolder& Folder) : ChipSet(Folder), CharSets(Folder), Folder_(Folder) {
  ChipSet.SetTransparent(true);
  CharSets.Transparent = true;
}

void TGameMapGraphics::SetChipSet(const TLcfChipSetItem* Record) {
  try {
    ChipSet.SetChipSet(Record);
  } catch (const std::exception&) {
    // The graphic has cleared itself: the map shows blank tiles where the picture is missing.
  }
}

void TGameMapGraphics::LoadCharSet(const std::string& Name) {
  if (Name.empty()) return;
  try {
    CharSets.Load(Name);
  } catch (const std::exception&) {
    // The sheet stays cached blank, so the missing file is not looked for on every frame.
  }
}

void TGameMapGraphics::PreloadCharSets(const std::vector<std::string>& Names) {
  CharSets.ClearUsed();
  for (const std::string& Name : Names) LoadCharSet(Name);
  CharSets.Purge();
}

TPanoramaSize TGameMapGraphics::LoadPanorama(const std::string& Name) {
  if (Name.empty()) {
    constexpr int32_t BlankSize = 16;
    Panorama.SetSize(BlankSize + PanoramaBorder, BlankSize + PanoramaBorder);
    Panorama.Clear();
    return {BlankSize, BlankSize};
  }
  try {
    if (const auto Path = Folder_.FindAsset(Name, "Panorama", EAssetList::Image))
      return AssignPanorama(LoadImageFile(*Path));
  } catch (const std::exception&) {
    // Shown as no panorama: the ground's transparent parts stay black.
  }
  Panorama.FreePixels();
  return {};
}

TPanoramaSize TGameMapGraphics::AssignPanorama(const TPrismBitmap& Bitmap) {
  if (Bitmap.BitsPerPixel != 8) throw EInvalidGraphic("An image format is illegal");
  if (Bitmap.Empty()) throw EInvalidGraphic("A bitmap is empty");
  Panorama.SetSize(Bitmap.Width + PanoramaBorder, Bitmap.Height + PanoramaBorder);
  Panorama.AssignBitmap(Bitmap);
  FillBorder(Panorama, Bitmap.Width, Bitmap.Height);
  return {Bitmap.Width, Bitmap.Height};
}

// A command may have changed the chipset since the map was entered, and a loaded game brings
// its own: the picture follows the record the map state has in use.
void TGameMapGraphics::FollowChipSet(const TLcfgMap& Map) {
  if (ChipSet.ChipSet != Map.ChipSet) SetChipSet(Map.ChipSet);
}

void TGameMapGraphics::DrawCharacter(TPrismBoard& Board, const TMapWorld& World, const TLcfgCharacter& Character,
                                     int32_t FrameCounter) {
  if (!Character.IsShownOnMap()) return;
  const TLcfgScreen& Screen = World.State.Screen;
  const int64_t X = int64_t(Character.ScreenX(World)) + Screen.ShakeX;
  const int64_t Y = int64_t(Character.ScreenY(World)) + Screen.ShakeY - Character.JumpHeight();
  if (Character.CharSetName.empty())
    DrawTileCharacter(Board, World, Character, X, Y, FrameCounter);
  else
    DrawSpriteCharacter(Board, World, Character, X, Y);
}

void TGameMapGraphics::DrawTileCharacter(TPrismBoard& Board, const TMapWorld& World, const TLcfgCharacter& Character,
                                         int64_t X, int64_t Y, int32_t FrameCounter) {
  if (Character.CharSetIndex < 0) return;  // no upper-layer chip has a negative index
  FollowChipSet(World.Map());
  ApplyScreenColors(ChipSet.Sheet.Color2, World.State.Screen);
  const int32_t Tile = int32_t(std::min<int64_t>(int64_t(UpperChipBase) + Character.CharSetIndex, NoTile));
  ChipSet.SetLevel(std::clamp(Character.Transparency, 0, MaxTransparency));
  ChipSet.DrawTile(Board, Pixel(X - TileSize / 2), Pixel(Y - TileSize), TileSize, Tile, FrameCounter);
  ChipSet.SetLevel(0);
}

void TGameMapGraphics::DrawSpriteCharacter(TPrismBoard& Board, const TMapWorld& World,
                                           const TLcfgCharacter& Character, int64_t X, int64_t Y, bool OwnFlash) {
  const int32_t Sprite = Character.CharSetIndex;
  if (Sprite < 0 || Sprite >= SpritesPerSheet) return;
  LoadCharSet(Character.CharSetName);
  const int32_t Index = CharSets.IndexOf(Character.CharSetName);
  TPrismSheet* Sheet = CharSets.SheetOf(Index);
  if (!Sheet) return;
  Sheet->Color1.SetFlash(FlashChannel(Character.FlashRed), FlashChannel(Character.FlashGreen),
                         FlashChannel(Character.FlashBlue), OwnFlash ? FlashWeight(Character.FlashLevel) : 0, true);
  ApplyScreenColors(Sheet->Color2, World.State.Screen);
  CharSets.Transparent = true;
  CharSets.Level = std::clamp(Character.Transparency, 0, MaxTransparency);
  const int32_t Bush = std::clamp(Character.BushDepth(World), 0, MaxBushMode);
  const int32_t Frame = ((Character.Pattern % PatternCount) + PatternCount) % PatternCount;
  auto DrawAt = [&](int64_t AtX, int64_t AtY) {
    CharSets.DrawFrame(Board, Pixel(AtX), Pixel(AtY), Bush, Frame, Character.SpriteDirection, Sprite, Index);
  };
  const TLcfgMap& Map = World.Map();
  const int64_t Across = int64_t(Map.Width()) * TileSize, Down = int64_t(Map.Height()) * TileSize;
  const bool CopyAcross = Map.LoopsHorizontally() && Map.Width() <= MaxCopiedWidth;
  const bool CopyDown = Map.LoopsVertically() && Map.Height() <= MaxCopiedHeight;
  DrawAt(X, Y);
  if (CopyAcross) DrawAt(X + Across, Y);
  if (CopyAcross && CopyDown) DrawAt(X + Across, Y + Down);
  if (CopyDown) DrawAt(X, Y + Down);
}

void TGameMapGraphics::DrawFlyingAirship(TPrismBoard& Board, const TMapWorld& World, const TLcfgShip& Airship,
                                         TLcfSystemGraphic& SystemGraphic) {
  if (!Airship.Flying || Airship.VehicleKind() != EVehicleKind::Airship || !Airship.IsOnScreen(World)) return;
  if (Airship.CharSetName.empty()) return;
  // A count as saved may hold anything; the lift and the shadow stay within a whole take-off.
  constexpr int32_t FullFlight = 256, PixelsPerLift = 16;
  const int32_t Sink = std::clamp(Airship.SinkCount, 0, FullFlight);
  const int32_t Rise = std::clamp(Airship.RiseCount, 0, FullFlight);
  const int32_t Strength = Sink > 0 ? Sink : FullFlight - Rise;
  const TLcfgScreen& Screen = World.State.Screen;
  const int64_t X = int64_t(Airship.ScreenX(World)) + Screen.ShakeX;
  const int64_t Y = int64_t(Airship.ScreenY(World)) + Screen.ShakeY - Airship.JumpHeight();
  // At the very start of a take-off there is no shadow yet.
  if (Strength > 0) SystemGraphic.DrawShadow(Board, Pixel(X - TileSize / 2), Pixel(Y - TileSize), Strength);
  DrawSpriteCharacter(Board, World, Airship, X, Y - Strength / PixelsPerLift, false);
}

void TGameMapGraphics::DrawPanoramaCell(TPrismBoard& Board, const TMapWorld& World, int32_t X, int32_t Y) {
  const TLcfgScreen& Screen = World.State.Screen;
  int32_t SourceX = 0, SourceY = 0;
  if (!World.State.Panorama.CellSource(World.Map(), X, Y, Screen.ShakeX, Screen.ShakeY, SourceX, SourceY)) return;
  ApplyScreenColors(Panorama.Color2, Screen);
  Board.Draw(X, Y, {SourceX, SourceY, SourceX + TileSize, SourceY + TileSize}, Panorama);
}

void TGameMapGraphics::ApplyScreenTone(const TLcfgScreen& Screen) {
  ApplyScreenColors(ChipSet.Sheet.Color2, Screen);
  ApplyScreenColors(Panorama.Color2, Screen);
}
