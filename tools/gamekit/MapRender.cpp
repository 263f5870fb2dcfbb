/*
 * Renders one map of a game folder as a PNG for the "gamekit render" command, drawing what the
 * field scene would show at one animation frame. RenderMapCommand loads the folder, database and
 * map, and RenderMap checks the size and picks the chipset. TMapPainter then paints onto one board
 * in a fixed order: the tiles that are not above the characters, then each event layer, with the
 * above-character tiles slipped in just before the top layer. Failures with images become
 * deduplicated warnings rather than errors, so a picture is still written.
 */
#include "MapRender.h"

#include "data/GameFolder.h"
#include "database/LD_DataBase.h"
#include "graphics/GR_CharSet.h"
#include "graphics/GR_ChipSet.h"
#include "graphics/PrismPng.h"
#include "maps/LD_Map.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace {

// Side of one tile in pixels, used for both the board size and event positions.
constexpr int32_t Tile = 16;
constexpr int32_t PageTransparencyLevel = 3;  // a transparent page shows its sprite at level 3
constexpr int32_t LayerCount = 3;             // below, at and above the player's level

// One event as its first page shows it, standing on its tile.
struct TShownEvent {
  // ScreenX is the middle of the event's tile and ScreenY its bottom edge, where a sprite stands:
  // an event at tile (3, 2) gets ScreenX 3*16+8 = 56 and ScreenY 2*16+16 = 48.
  int32_t ScreenX, ScreenY, Layer;
  // Points into the map's own events, so it is valid only while the map lives.
  const TLcfEventPageItem* Page;
};

// Only the first page is used, whatever its conditions; events without pages are skipped.
std::vector<TShownEvent> ShownEvents(const TLcfMap& Map) {
  std::vector<TShownEvent> Shown;
  for (size_t I = 0; I < Map.Events.Count(); ++I) {
    const TLcfEventItem& Event = *Map.Events.Items(I);
    const TLcfEventPageItem* Page = Event.Pages.Items(0);
    if (!Page) continue;
    // The layer is clamped into 0..2, so a page layer of 5 paints as 2 and -1 as 0.
    Shown.push_back({Event.X * Tile + Tile / 2, Event.Y * Tile + Tile, std::clamp<int32_t>(Page->Layer, 0, LayerCount - 1), Page});
  }
  // The field scene's order: by layer, then from the top of the screen down, then left to right.
  std::stable_sort(Shown.begin(), Shown.end(), [](const TShownEvent& A, const TShownEvent& B) {
    // The sort is stable, so events that tie on all three keys keep the map's order.
    if (A.Layer != B.Layer) return A.Layer < B.Layer;
    if (A.ScreenY != B.ScreenY) return A.ScreenY < B.ScreenY;
    return A.ScreenX < B.ScreenX;
  });
  return Shown;
}

// Keeps references to the map and the warning list, so both must outlive the painter.
class TMapPainter {
 public:
  TMapPainter(const TGameFolder& Game, const TLcfMap& Map, const TLcfChipSetItem* ChipSet, int32_t Frame,
              std::vector<std::string>& Warnings)
      : Map_(Map), ChipSet_(ChipSet), Frame_(Frame), Warnings_(Warnings), Chips_(Game), Sprites_(Game),
        Board_(Map.Width * Tile, Map.Height * Tile) {
    // A chipset image that fails to load is only a warning; the painter is still built and
    // painting goes on.
    try {
      Chips_.SetChipSet(ChipSet);
    } catch (const std::exception& E) {
      Warn("chipset image: ", E.what());
    }
    Chips_.SetTransparent(true);
    Sprites_.Transparent = true;
  }

  TPrismBoard Paint() {
    const std::vector<TShownEvent> Events = ShownEvents(Map_);
    PaintTiles(false);
    for (int32_t Layer = 0; Layer < LayerCount; ++Layer) {
      // The above-character tiles go over the events of layers 0 and 1 but under those of layer 2.
      if (Layer == 2) PaintTiles(true);
      for (const TShownEvent& Event : Events)
        if (Event.Layer == Layer) PaintEvent(Event);
    }
    // The board is moved out, so each painter serves one Paint.
    return std::move(Board_);
  }

 private:
  bool Above(int32_t TileId, bool Upper) const {
    // Without a chipset no tile counts as above, so every tile is painted in the first pass.
    if (!ChipSet_) return false;
    return ((Upper ? ChipSet_->UpperFlagsOf(TileId) : ChipSet_->LowerFlagsOf(TileId)) & ChipAbove) != 0;
  }

  // The tiles of both layers that are drawn above the characters, or all the others.
  void PaintTiles(bool AboveCharacters) {
    for (int32_t Y = 0; Y < Map_.Height; ++Y)
      for (int32_t X = 0; X < Map_.Width; ++X) {
        // Negative tile ids are left unpainted.
        const int32_t Lower = Map_.LowerLayer.TileAt(X, Y), Upper = Map_.UpperLayer.TileAt(X, Y);
        if (Lower >= 0 && Above(Lower, false) == AboveCharacters) Chips_.DrawTile(Board_, X * Tile, Y * Tile, Tile, Lower, Frame_);
        if (Upper >= 0 && Above(Upper, true) == AboveCharacters) Chips_.DrawTile(Board_, X * Tile, Y * Tile, Tile, Upper, Frame_);
      }
  }

  void PaintEvent(const TShownEvent& Event) {
    const TLcfEventPageItem& Page = *Event.Page;
    const int32_t Level = Page.Transparent ? PageTransparencyLevel : 0;
    // An event without a sprite sheet shows chipset tile 10000 + CharSetIndex, placed back at its
    // tile's top-left corner (ScreenX - 8, ScreenY - 16). The level is reset afterwards so later
    // tiles are not drawn faded.
    if (Page.CharSetName.empty()) {
      Chips_.SetLevel(Level);
      Chips_.DrawTile(Board_, Event.ScreenX - Tile / 2, Event.ScreenY - Tile, Tile, 10000 + Page.CharSetIndex, Frame_);
      Chips_.SetLevel(0);
      return;
    }
    // Each sheet is loaded once and then found by name. A failed load is retried for every event,
    // but Warn prints its message only once.
    int32_t Index = Sprites_.IndexOf(Page.CharSetName);
    if (Index < 0) {
      try {
        Index = Sprites_.Load(Page.CharSetName);
      } catch (const std::exception& E) {
        Warn("sprite sheet: ", E.what());
        return;
      }
    }
    Sprites_.Level = Level;
    Sprites_.DrawFrame(Board_, Event.ScreenX, Event.ScreenY, TLcfCharSetGraphic::BushNone, Page.Pattern, Page.Direction,
                      Page.CharSetIndex, Index);
  }

  void Warn(const char* What, const char* Why) {
    std::string Line = std::string(What) + Why;
    // The same warning is kept only once, however many events or tiles raise it.
    if (std::find(Warnings_.begin(), Warnings_.end(), Line) == Warnings_.end()) Warnings_.push_back(std::move(Line));
  }

  const TLcfMap& Map_;
  const TLcfChipSetItem* ChipSet_;
  const int32_t Frame_;
  std::vector<std::string>& Warnings_;
  TLcfChipSetGraphic Chips_;
  TLcfCharSetGraphic Sprites_;
  TPrismBoard Board_;
};

const char RenderUsage[] = "usage: gamekit render GAME MAPID OUT.png [--frame N]\n";

// Accepts only a whole decimal int32: "", "12x", " 5" and values out of range all fail.
bool ParseInt(const std::string& Text, int32_t& Value) {
  const char* End = Text.data() + Text.size();
  auto Result = std::from_chars(Text.data(), End, Value);
  return Result.ec == std::errc() && Result.ptr == End;
}

}  // namespace

TPrismBoard RenderMap(const TGameFolder& Game, const TLcfDataBase& Data, const TLcfMap& Map, int32_t Frame,
                      std::vector<std::string>& Warnings) {
  // Each side may be at most MaxRenderSide / Tile tiles, which also rejects empty or negative
  // sizes.
  if (Map.Width <= 0 || Map.Height <= 0 || Map.Width > MaxRenderSide / Tile || Map.Height > MaxRenderSide / Tile)
    throw std::runtime_error("map of " + std::to_string(Map.Width) + "x" + std::to_string(Map.Height) +
                             " tiles cannot be rendered");
  // A chipset the map already holds wins over looking up its id in the database.
  const TLcfChipSetItem* ChipSet = Map.ChipSet ? Map.ChipSet : Data.ChipSets.Find(Map.ChipSetId);
  if (!ChipSet) Warnings.push_back("no chipset " + std::to_string(Map.ChipSetId) + " in the database");
  return TMapPainter(Game, Map, ChipSet, Frame, Warnings).Paint();
}

int RenderMapCommand(const std::vector<std::string>& Args) {
  std::vector<std::string> Positional;
  int32_t Frame = 0;
  for (size_t I = 0; I < Args.size(); ++I) {
    if (Args[I] == "--frame") {
      // --frame may stand anywhere among the arguments; a missing, malformed or negative value
      // prints the usage and returns 2.
      if (I + 1 >= Args.size() || !ParseInt(Args[++I], Frame) || Frame < 0) return std::cerr << RenderUsage, 2;
    } else {
      Positional.push_back(Args[I]);
    }
  }
  int32_t MapId = 0;
  if (Positional.size() != 3 || !ParseInt(Positional[1], MapId)) return std::cerr << RenderUsage, 2;
  const std::string& Out = Positional[2];
  try {
    TGameFolder Game(Positional[0]);
    TLcfDataBase Data;
    Data.Load(Game);
    TLcfMap Map;
    Map.Load(Game, MapId);
    std::vector<std::string> Warnings;
    const TPrismBoard Board = RenderMap(Game, Data, Map, Frame, Warnings);
    for (const auto& Line : Warnings) std::cerr << "gamekit render: " << Line << "\n";
    const std::vector<uint8_t> Png = EncodeBoardPng(Board);
    // The file is opened only after the PNG is encoded, so a failed render leaves an existing
    // output untouched.
    std::ofstream File(Out, std::ios::binary | std::ios::trunc);
    if (!File.write(reinterpret_cast<const char*>(Png.data()), std::streamsize(Png.size())) || !File.flush())
      throw std::runtime_error("cannot write \"" + Out + "\"");
    return 0;
  } catch (const std::exception& E) {
    std::cerr << "gamekit render: " << E.what() << "\n";
  }
  return 1;
}
