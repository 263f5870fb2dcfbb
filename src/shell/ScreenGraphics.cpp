#include "shell/ScreenGraphics.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <iterator>

#include "database/LD_Animation.h"
#include "graphics/PrismImage.h"
#include "state/LGD_Character.h"

namespace {

constexpr uint8_t SeeThrough = 0, White = 1;
constexpr int32_t SubPixels = 16;  // the effect offsets are kept in 16ths of a pixel

// The weather and whole-screen animations repeat as a grid: three copies across, one field
// width apart from one to the left, and four down, one field height apart from one above.
constexpr int32_t GridColumns[] = {-1, 0, 1};
constexpr int32_t GridRows[] = {-1, 0, 1, 2};

// How each kind of weather looks: the part of the weather sheet it shows, the longest life
// drawn, and the opacity a unit of life gives at strength 0 (each strength adds one).
struct TWeatherLook {
  TRect Source;
  int32_t MaxLife, OpacityBase;
};
using G = TGameScreenGraphics;
constexpr TWeatherLook WeatherLooks[] = {
    {{0, 0, 0, 0}, 0, 0},                                                         // none
    {{0, 0, G::WeatherSheetWidth, G::StreakHeight}, 12, 5},                       // rain
    {{0, G::StreakHeight, G::FlakeSide, G::StreakHeight + G::FlakeSide}, 30, 7},  // snow
};
constexpr int32_t FirstParticlesDrawn = 20, ParticlesPerStrength = 40;
constexpr int32_t MaxOpacity = 255;

// An animation's height above its target's anchor by the record's position byte: top, middle,
// and anything else the bottom.
int32_t AnimationLift(uint8_t Position) {
  constexpr int32_t Lifts[] = {24, 12};
  return Position < std::size(Lifts) ? Lifts[Position] : 0;
}

void ApplyScreenColors(TPrismColorControl& Control, const TScreenTone& Tone, const TScreenFlash& Flash) {
  Control.SetColor(Tone.Red, Tone.Green, Tone.Blue, Tone.Saturation, Flash.Red, Flash.Green, Flash.Blue, Flash.Level,
                   true);
}

// Whether a W x H area at (X, Y) touches the board at all.
bool Reaches(const TPrismBoard& Board, int64_t X, int64_t Y, int64_t W, int64_t H) {
  return X < Board.Width() && Y < Board.Height() && X + W > 0 && Y + H > 0;
}

// The offset of the weather and whole-screen animations in pixels, with the shake; a save may
// hold any value, so the sum is taken in 64 bits.
int64_t EffectOffset(int32_t Scroll, int32_t Shake) { return int64_t(Scroll) / SubPixels + Shake; }

// A position kept where sums with another 32-bit offset cannot overflow; whatever lies that
// far off is not drawn anyway.
int32_t NearBoard(int64_t Position) { return int32_t(std::clamp<int64_t>(Position, INT32_MIN / 2, INT32_MAX / 2)); }

void PaintWeatherSheet(TPrismSheet& Sheet) {
  Sheet.SetSize(G::WeatherSheetWidth, G::WeatherSheetHeight);
  Sheet.FillArea(Sheet.GetBounds(), SeeThrough);
  Sheet.SetPaletteEntry(White, 255, 255, 255);
  // The streak slants: a pixel a row, one column further left every four rows.
  for (int32_t Row = 0; Row < G::StreakHeight; ++Row) Sheet.ScanLine(Row)[G::WeatherSheetWidth - 1 - Row / 4] = White;
  for (int32_t Row = G::StreakHeight; Row < G::WeatherSheetHeight; ++Row) std::fill_n(Sheet.ScanLine(Row), G::FlakeSide, White);
  Sheet.Transparent = true;
  Sheet.UpdatePalette();
}

}  // namespace

TGameScreenGraphics::TGameScreenGraphics(const TGameFolder& Folder) : Animation(Folder), Folder_(Folder) {
  PaintWeatherSheet(WeatherSheet);
}

// ---- Weather ---------------------------------------------------------------------------------

void TGameScreenGraphics::DrawWeather(TPrismBoard& Board, const TLcfgScreen& Screen) {
  const int32_t Kind = Screen.ShownWeather();
  if (Kind == TLcfgScreen::WeatherNone) return;
  const TWeatherLook& Look = WeatherLooks[Kind];
  const int32_t Strength = Screen.ShownWeatherStrength();
  const int32_t Count = FirstParticlesDrawn + ParticlesPerStrength * Strength;
  const int64_t W = Look.Source.Right - Look.Source.Left, H = Look.Source.Bottom - Look.Source.Top;
  const int64_t OffsetX = EffectOffset(Screen.EffectScrollX, Screen.ShakeX);
  const int64_t OffsetY = EffectOffset(Screen.EffectScrollY, Screen.ShakeY);
  ApplyScreenColors(WeatherSheet.Color2, Screen.ShownTone(), Screen.ShownFlash());
  for (int32_t I = 0; I < Count; ++I) {
    const TWeatherParticle& P = Screen.Particles[size_t(I)];
    if (P.Life < 1 || P.Life > Look.MaxLife) continue;
    WeatherSheet.Opacity = std::min(MaxOpacity, P.Life * (Strength + Look.OpacityBase));
    for (const int32_t Row : GridRows)
      for (const int32_t Column : GridColumns) {
        const int64_t X = P.X + OffsetX + int64_t(Column) * TLcfgScreen::FieldWidth;
        const int64_t Y = P.Y + OffsetY + int64_t(Row) * TLcfgScreen::FieldHeight;
        if (Reaches(Board, X, Y, W, H)) Board.Draw(int32_t(X), int32_t(Y), Look.Source, WeatherSheet);
      }
  }
}

// ---- The animation on the map ----------------------------------------------------------------

void TGameScreenGraphics::FollowAnimation(const TLcfAnimationItem& Record) {
  if (Animation.Animation == &Record) return;
  try {
    Animation.SetAnimation(&Record, false);
  } catch (const std::exception&) {
    // The graphic keeps the record with its sheet cleared, so the frames draw nothing and the
    // missing file is not looked for on every frame.
  }
}

void TGameScreenGraphics::DrawAnimation(TPrismBoard& Board, const TMapWorld& World) {
  const TLcfgScreen& Screen = World.State.Screen;
  const TLcfAnimationItem* Record = Screen.PlayingAnimation(World);
  if (!Record) return;
  FollowAnimation(*Record);
  const int32_t Frame = Screen.AnimationFrame();
  if (Screen.AnimationGlobal) {
    const int64_t OffsetX = EffectOffset(Screen.EffectScrollX, Screen.ShakeX);
    const int64_t OffsetY = EffectOffset(Screen.EffectScrollY, Screen.ShakeY);
    for (const int32_t Row : GridRows)
      for (const int32_t Column : GridColumns)
        DrawAnimationCopy(Board, OffsetX + int64_t(Column) * TLcfgScreen::FieldWidth,
                          OffsetY + int64_t(Row) * TLcfgScreen::FieldHeight, Frame);
    return;
  }
  if (Record->Scope == AnimationOnScreen) {
    DrawAnimationCopy(Board, Board.Width() / 2 + int64_t(Screen.ShakeX), Board.Height() / 2 + int64_t(Screen.ShakeY),
                      Frame);
    return;
  }
  const TLcfgCharacter* Target = Screen.AnimationCharacter(World);
  if (!Target) return;
  DrawAnimationCopy(Board, int64_t(Target->ScreenX(World)) + Screen.ShakeX,
                    int64_t(Target->ScreenY(World)) + Screen.ShakeY - AnimationLift(Record->Position), Frame);
}

// The cells of the frame centred on (X, Y), leaving out those that fall wholly off the board:
// a whole-screen animation is drawn twelve times, and most copies of a cell are off it.
void TGameScreenGraphics::DrawAnimationCopy(TPrismBoard& Board, int64_t X, int64_t Y, int32_t Frame) {
  const TLcfAnimationPatternItem* Pattern = Frame >= 0 ? Animation.Animation->Frames.ItemAt(size_t(Frame)) : nullptr;
  if (!Pattern) return;
  constexpr int64_t HalfCell = TLcfAnimationGraphic::CellSide / 2;
  for (size_t I = 0; I < Pattern->Cells.Count(); ++I) {
    const TLcfAnimationCellItem& Cell = *Pattern->Cells.ItemAt(I);
    if (!Cell.Visible) continue;
    const int64_t Half = HalfCell * std::max(Cell.Zoom, 0) / 100 + 1;
    if (!Reaches(Board, X + Cell.X - Half, Y + Cell.Y - Half, 2 * Half, 2 * Half)) continue;
    Animation.DrawAnimationCell(Board, NearBoard(X), NearBoard(Y), int32_t(I), Frame, true);
  }
}

// ---- Pictures --------------------------------------------------------------------------------

TGameScreenGraphics::TPictureImage* TGameScreenGraphics::Image(int32_t Id) {
  return Id >= 1 && Id <= TLcfgPicture::SlotCount ? &Images_[size_t(Id - 1)] : nullptr;
}

const TPrismSheet* TGameScreenGraphics::PictureImage(int32_t Id) const {
  return Id >= 1 && Id <= TLcfgPicture::SlotCount ? &Images_[size_t(Id - 1)].Sheet : nullptr;
}

void TGameScreenGraphics::LoadPicture(int32_t Id, const std::string& Name) {
  TPictureImage* Slot = Image(Id);
  if (!Slot) return;
  Slot->Name = Name;
  Slot->Sheet.FreePixels();
  if (Name.empty()) return;
  try {
    const auto Path = Folder_.FindAsset(Name, "Picture", EAssetList::Image);
    if (!Path) return;
    const TPrismBitmap Bitmap = LoadImageFile(*Path);
    if (Bitmap.BitsPerPixel != 8) return;
    Slot->Sheet.SetSize(Bitmap.Width, Bitmap.Height);
    Slot->Sheet.AssignBitmap(Bitmap);
    // The colour controls keep what the last picture of the slot was drawn with; the new
    // colour table must be built from the new palette.
    Slot->Sheet.UpdatePalette();
  } catch (const std::exception&) {
    Slot->Sheet.FreePixels();
  }
}

void TGameScreenGraphics::ReloadPictures(const TLcfgPicture& Pictures) {
  for (int32_t Id = 1; Id <= TLcfgPicture::SlotCount; ++Id)
    if (const TLcfgPictureItem* Picture = Pictures.Slot(Id)) LoadPicture(Id, Picture->Name);
}

void TGameScreenGraphics::FollowPicture(const TLcfgPictureItem& Picture) {
  const TPictureImage* Slot = Image(Picture.Id);
  if (Slot && Slot->Name != Picture.Name) LoadPicture(Picture.Id, Picture.Name);
}

void TGameScreenGraphics::DrawPictures(TPrismBoard& Board, const TLcfgPicture& Pictures, const TLcfgScreen& Screen) {
  for (int32_t Id = 1; Id <= TLcfgPicture::SlotCount; ++Id)
    if (const TLcfgPictureItem* Picture = Pictures.Slot(Id)) DrawPicture(Board, *Picture, Screen);
}

void TGameScreenGraphics::DrawPicture(TPrismBoard& Board, const TLcfgPictureItem& Picture, const TLcfgScreen& Screen) {
  TPictureImage* Slot = Image(Picture.Id);
  if (!Slot || !Picture.Shown()) return;
  FollowPicture(Picture);
  TPrismSheet& Sheet = Slot->Sheet;
  const double Scale = Picture.ShownScale();
  if (Sheet.Width() <= 0 || Sheet.Height() <= 0 || Scale <= 0) return;
  Sheet.Transparent = Picture.UseTransparentColour != 0;
  Sheet.Opacity = Picture.ShownOpacity();
  ApplyScreenColors(Sheet.Color2, Picture.ShownTone(), Screen.ShownFlash());
  const int32_t X = NearBoard(int64_t(Picture.ShownX()) + Screen.ShakeX);
  const int32_t Y = NearBoard(int64_t(Picture.ShownY()) + Screen.ShakeY);
  const double HalfWidth = Sheet.Width() / 2.0, HalfHeight = Sheet.Height() / 2.0;
  const TRect Source = Sheet.GetBounds();
  switch (Picture.Drawing()) {
    case TLcfgPictureItem::EDrawing::Waved:
      Board.DrawWave(X, Y, Scale, Picture.WavePhase, TLcfgPictureItem::WavePeriod, Picture.WaveAmplitude(), HalfHeight,
                     HalfWidth, Source, Sheet);
      break;
    case TLcfgPictureItem::EDrawing::Rotated:
      Board.DrawRotate(X, Y, Scale, Picture.ShownAngle(), HalfHeight, HalfWidth, Source, Sheet);
      break;
    case TLcfgPictureItem::EDrawing::Zoomed:
      Board.DrawZoom(X, Y, Scale, HalfHeight, HalfWidth, Source, Sheet);
      break;
  }
}
