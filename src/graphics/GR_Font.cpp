#include "graphics/GR_Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>

namespace {

// Which file serves which role. All are 12-pixel bitmap fonts whose only charmap is the raw
// code of their character set, which FreeType does not pick by itself.
constexpr std::string_view HalfWidthFile = "shnm6x12r.pcf.gz";
constexpr std::string_view GothicFile = "shnmk12.pcf.gz";
constexpr std::string_view MinchoFile = "shnmk12min.pcf.gz";

constexpr int GlyphSize = 12;
// Rows above the baseline in these fonts, used when a face does not report its ascent.
constexpr int FallbackAscent = 10;

}  // namespace

struct TGlyphFont::TFace {
  FT_Face Handle = nullptr;
  int Ascent = FallbackAscent;
  ~TFace() {
    if (Handle) FT_Done_Face(Handle);
  }
};

namespace {

std::string JoinPath(std::string_view Folder, std::string_view File) {
  std::string Path(Folder);
  if (!Path.empty() && Path.back() != '/') Path += '/';
  Path += File;
  return Path;
}

// Opens one bitmap font and selects its raw charmap and its one strike; nothing on failure,
// with the reason appended to Errors.
template <class TFace>
std::unique_ptr<TFace> OpenFace(FT_Library Library, const std::string& Path, std::vector<std::string>& Errors) {
  auto Face = std::make_unique<TFace>();
  if (!Library || FT_New_Face(Library, Path.c_str(), 0, &Face->Handle) != 0) {
    Face->Handle = nullptr;
    Errors.push_back("Font file not found or unreadable: " + Path);
    return nullptr;
  }
  FT_Face F = Face->Handle;
  if (F->num_charmaps < 1 || FT_Set_Charmap(F, F->charmaps[0]) != 0) {
    Errors.push_back("Font has no usable charmap: " + Path);
    return nullptr;
  }
  if (F->num_fixed_sizes > 0) FT_Select_Size(F, 0);
  if (F->size && F->size->metrics.ascender > 0)
    Face->Ascent = std::clamp(int(F->size->metrics.ascender >> 6), 0, GlyphSize);
  return Face;
}

// Opening a font reads and unpacks its whole file, over a megabyte for each kanji font. A process
// that makes more than one game (the tests, the tools, the fuzzers) opens each file once: the
// faces stay open for the life of the process and every font shares them. A file that failed to
// open is tried again by the next font. Fonts are used from one thread.
class TOpenFaces {
 public:
  static TOpenFaces& Instance() {
    // Never destroyed, so no font outliving it can reach a closed library.
    static TOpenFaces* const Faces = new TOpenFaces;
    return *Faces;
  }

  bool Started() const { return Library_ != nullptr; }

  template <class TFace>
  std::shared_ptr<const TFace> Open(const std::string& Path, std::vector<std::string>& Errors) {
    auto& Slot = Faces_[Path];
    if (!Slot) Slot = OpenFace<TFace>(Library_, Path, Errors);
    return std::static_pointer_cast<const TFace>(Slot);
  }

 private:
  TOpenFaces() {
    if (FT_Init_FreeType(&Library_) != 0) Library_ = nullptr;
  }

  FT_Library Library_ = nullptr;
  std::map<std::string, std::shared_ptr<const void>> Faces_;
};

// Renders the glyph at Index as the platform draws a character at the top-left of a 12x12
// cell: the font's baseline Ascent rows down, everything outside the cell cut off.
TGlyphMask RenderGlyph(FT_Face Face, int Ascent, FT_UInt Index) {
  TGlyphMask Mask;
  if (FT_Load_Glyph(Face, Index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return Mask;
  const FT_Bitmap& Bitmap = Face->glyph->bitmap;
  const int Top = Ascent - Face->glyph->bitmap_top, Left = Face->glyph->bitmap_left;
  const bool Mono = Bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  for (unsigned Y = 0; Y < Bitmap.rows; ++Y) {
    int Row = Top + int(Y);
    if (Row < 0 || Row >= GlyphSize) continue;
    const uint8_t* Line = Bitmap.buffer + ptrdiff_t(Y) * Bitmap.pitch;
    for (unsigned X = 0; X < Bitmap.width; ++X) {
      int Column = Left + int(X);
      if (Column < 0 || Column >= GlyphSize) continue;
      bool Inked = Mono ? (Line[X / 8] >> (7 - X % 8)) & 1 : Line[X] >= 128;
      if (Inked) Mask.Rows[Row] |= uint16_t(1u << Column);
    }
  }
  return Mask;
}

}  // namespace

TGlyphFont::TGlyphFont(std::string_view FontFolder) {
  TOpenFaces& Faces = TOpenFaces::Instance();
  if (!Faces.Started()) Errors_.push_back("The font rasteriser could not start");
  HalfWidth_ = Faces.Open<TFace>(JoinPath(FontFolder, HalfWidthFile), Errors_);
  FullWidth_[Gothic] = Faces.Open<TFace>(JoinPath(FontFolder, GothicFile), Errors_);
  FullWidth_[Mincho] = Faces.Open<TFace>(JoinPath(FontFolder, MinchoFile), Errors_);
}

TGlyphFont::~TGlyphFont() = default;

void TGlyphFont::SetFace(std::string_view FaceName) {
  CurrentName_ = std::string(FaceName);
  Current_ = FaceName == MinchoFaceName ? Mincho : Gothic;
}

const TGlyphMask& TGlyphFont::Glyph(uint16_t Code) {
  auto& Page = Pages_[Current_][Code >> 8];
  if (!Page) Page = std::make_unique<TGlyphPage>();
  const uint8_t Slot = uint8_t(Code);
  if (!Page->Loaded[Slot]) {
    Page->Masks[Slot] = Rasterise(Code);
    Page->Loaded[Slot] = true;
  }
  return Page->Masks[Slot];
}

TGlyphMask TGlyphFont::Rasterise(uint16_t Code) const {
  // A single byte is JIS X 0201 (ASCII and half-width katakana) in the half-width font; a pair
  // is looked up by its JIS X 0208 code. Index 0 is the font's default glyph.
  const bool Single = Code < 0x100;
  const TFace* Face = Single ? HalfWidth_.get() : FullWidth_[Current_].get();
  if (!Face) return {};
  FT_ULong CharCode = Single ? Code : ShiftJisToJis(uint8_t(Code >> 8), uint8_t(Code));
  return RenderGlyph(Face->Handle, Face->Ascent, FT_Get_Char_Index(Face->Handle, CharCode));
}
